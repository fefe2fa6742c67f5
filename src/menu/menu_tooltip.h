// Gripwise: the tooltip every menu item shows while it is hovered.
#pragma once

#include <imgui.h>

#include <string>

namespace gw {

// A tooltip on the previous item while it is hovered: the formatted text, nothing else.
void ItemTooltip(const char* format, ...) IM_FMTARGS(1);
// The same for a button, hidden from its click until the mouse leaves it: the outcome the click
// shows near the button stays in view.
void ButtonTooltip(const char* format, ...) IM_FMTARGS(1);

// An outcome text in a box `width` pixels wide and `rows` rows high, so that nothing around it moves:
// the text before `reasonAt` (what was done) wrapped from the first row, the rest (why) wrapped on
// the rows after it, nothing of it cut (the caller reserves OutcomeRows, at least from the next frame
// on).
void OutcomeBox(const std::string& text, size_t reasonAt, float width, int rows);
// The rows OutcomeBox needs for the text at `width`.
int OutcomeRows(const std::string& text, size_t reasonAt, float width);

} // namespace gw
