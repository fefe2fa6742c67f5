// Gripwise: how the menu looks: the start-up style metrics, the menu font and the 48 menu colours.
#pragma once

#include <imgui.h>

namespace gw {

// The menu's colours, in the order the colour editor lists them and profiles hold them ("menu.clr.").
constexpr int kMenuColorCount = 48;
// The library's colour slot of menu colour `index` (0..47). This release of the library has five
// table colours between "PlotHistogramHovered" and "TextSelectedBg" that are not menu colours.
ImGuiCol MenuColorSlot(int index);

// Sets the 16 style metrics of the menu; once, after the GUI back ends are initialised.
void ApplyMenuMetrics();

// Adds the TrueType font at `path` (13 px; Latin-1, Cyrillic and the general punctuation: dashes,
// quotes, the ellipsis) and makes it the default font. `advance`, when not 0, sets every glyph's
// advance to that many pixels per pixel of font size, each glyph centred in it. A missing or
// unreadable file keeps the library's built-in font; false then.
bool LoadMenuFont(const char* path, float advance = 0.0f);

} // namespace gw
