// Gripwise: the tooltip every menu item shows while it is hovered.
#include "menu/menu_tooltip.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdarg>

namespace gw {

namespace {

ImGuiID g_clickedButton = 0;   // the button clicked last while the mouse has not left it since

void TooltipV(const char* format, va_list args) {
    ImGui::BeginTooltip();
    ImGui::TextV(format, args);
    ImGui::EndTooltip();
}

} // namespace

void ItemTooltip(const char* format, ...) {
    if (!ImGui::IsItemHovered(0))
        return;
    va_list args;
    va_start(args, format);
    TooltipV(format, args);
    va_end(args);
}

void ButtonTooltip(const char* format, ...) {
    const ImGuiID id = ImGui::GetItemID();
    if (ImGui::IsItemActive())
        g_clickedButton = id;
    if (!ImGui::IsItemHovered(0)) {
        if (g_clickedButton == id)
            g_clickedButton = 0;
        return;
    }
    if (g_clickedButton == id)
        return;
    va_list args;
    va_start(args, format);
    TooltipV(format, args);
    va_end(args);
}

namespace {

// Rows of the text between `begin` and `end` wrapped at `width` pixels; 0 for no text.
int WrappedRows(const char* begin, const char* end, float width) {
    if (begin == end)
        return 0;
    const float height = ImGui::CalcTextSize(begin, end, false, width).y;
    return std::max(1, static_cast<int>(height / ImGui::GetFontSize() + 0.5f));
}

} // namespace

int OutcomeRows(const std::string& text, size_t reasonAt, float width) {
    const char* const begin = text.c_str();
    const char* const reason = begin + std::min(reasonAt, text.size());
    return WrappedRows(begin, reason, width) + WrappedRows(reason, begin + text.size(), width);
}

void OutcomeBox(const std::string& text, size_t reasonAt, float width, int rows) {
    const float rowHeight = ImGui::GetTextLineHeightWithSpacing();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(width, rowHeight * static_cast<float>(rows) - ImGui::GetStyle().ItemSpacing.y));
    if (text.empty())
        return;
    ImDrawList* drawList = ImGui::GetWindowDrawList();
    const ImU32 colour = ImGui::GetColorU32(ImGuiCol_Text);
    const char* const begin = text.c_str();
    const char* const end = begin + text.size();
    const char* const reason = begin + std::min(reasonAt, text.size());
    // Wrapped rows are a font size apart, as CalcTextSize counts them; the reason starts a row of its own.
    drawList->AddText(nullptr, 0.0f, at, colour, begin, reason, width);
    const float reasonTop = at.y + ImGui::GetFontSize() * static_cast<float>(WrappedRows(begin, reason, width));
    drawList->AddText(nullptr, 0.0f, ImVec2(at.x, reasonTop), colour, reason, end, width);
}

} // namespace gw
