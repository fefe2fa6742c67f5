// Gripwise: the tooltip every menu item shows while it is hovered.
#include "menu/menu_tooltip.h"

#include <cstdarg>

namespace gw {

void ItemTooltip(const char* format, ...) {
    if (!ImGui::IsItemHovered(0))
        return;
    ImGui::BeginTooltip();
    va_list args;
    va_start(args, format);
    ImGui::TextV(format, args);
    va_end(args);
    ImGui::EndTooltip();
}

} // namespace gw
