// Gripwise: the tooltip every menu item shows while it is hovered.
#pragma once

#include <imgui.h>

#include <string>

namespace gw {

// A tooltip on the previous item while it is hovered: the formatted text, nothing else.
void ItemTooltip(const char* format, ...) IM_FMTARGS(1);

// An outcome text in a box of `rows` rows, `width` pixels wide, whatever its length, so that nothing
// around it moves: the text before `reasonAt` on the first row, the rest word-wrapped on the rows
// after it (or after the first row's text when `rows` is 1), everything clipped to the box; the
// whole text in a tooltip while the box is hovered.
void OutcomeBox(const std::string& text, size_t reasonAt, float width, int rows);

} // namespace gw
