// Gripwise: the tooltip every menu item shows while it is hovered.
#pragma once

#include <imgui.h>

namespace gw {

// A tooltip on the previous item while it is hovered: the formatted text, nothing else.
void ItemTooltip(const char* format, ...) IM_FMTARGS(1);

} // namespace gw
