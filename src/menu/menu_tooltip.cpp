// Gripwise: the tooltip every menu item shows while it is hovered.
#include "menu/menu_tooltip.h"

#include <algorithm>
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

void OutcomeBox(const std::string& text, size_t reasonAt, float width, int rows) {
    const float rowHeight = ImGui::GetTextLineHeightWithSpacing();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size(width, rowHeight * static_cast<float>(rows) - ImGui::GetStyle().ItemSpacing.y);
    ImGui::Dummy(size);
    if (text.empty())
        return;
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    // Clipped a row's spacing lower than the box, so that descenders ('p', 'g') stay whole.
    const ImVec4 box(at.x, at.y, at.x + size.x, at.y + rowHeight * static_cast<float>(rows));
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    const char* const begin = text.c_str();
    const char* const end = begin + text.size();
    const char* const reason = begin + std::min(reasonAt, text.size());
    if (rows == 1 || reason == begin) {
        drawList->AddText(nullptr, 0.0f, at, colour, begin, end, rows == 1 ? 0.0f : width, &box);
    } else {
        const ImVec4 firstRow(box.x, box.y, box.z, box.y + rowHeight);
        drawList->AddText(nullptr, 0.0f, at, colour, begin, reason, 0.0f, &firstRow);
        drawList->AddText(nullptr, 0.0f, ImVec2(at.x, at.y + rowHeight), colour, reason, end, width, &box);
    }
    if (ImGui::IsItemHovered(0)) {
        ImGui::BeginTooltip();
        ImGui::TextUnformatted(begin, end);
        ImGui::EndTooltip();
    }
}

} // namespace gw
