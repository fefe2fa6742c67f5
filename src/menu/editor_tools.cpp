// Gripwise: editor highlights, the editor menu and the factory-handling comparison.
//
// Index
// - [SECTION] Highlight
// - [SECTION] Editor menu
// - [SECTION] Factory handling
#include "menu/editor_tools.h"

#include "handling/handling_store.h"
#include "language/language.h"
#include "menu/menu_tooltip.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gw {

namespace {

constexpr ImGuiCol kHighlightColor = ImGuiCol_PlotLinesHovered; // legible on the dark and the white style

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Highlight
//-----------------------------------------------------------------------------

void BeginEditedHighlight(bool edited) {
    if (edited)
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(kHighlightColor));
}

void EndEditedHighlight(bool edited) {
    if (edited)
        ImGui::PopStyleColor();
}

//-----------------------------------------------------------------------------
// [SECTION] Editor menu
//-----------------------------------------------------------------------------

std::string FormatFieldValue(float value) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value)
            break;
    }
    return text;
}

bool ParseFieldValue(const char* text, double& value) {
    if (text == nullptr)
        return false;
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);
    if (end == text)
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')
        ++end;
    if (*end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

namespace {

enum class MenuChoice { None, Reset, Copy, Paste };

// The menu of the last item drawn. Paste yields the clipboard's number in `pasted`.
MenuChoice DrawMenuOfLastItem(double& pasted) {
    const ImGuiID id = ImGui::GetItemID();
    if (!ImGui::IsItemActive() && ImGui::IsItemHovered(0) && ImGui::IsMouseReleased(ImGuiMouseButton_Right))
        ImGui::OpenPopupEx(id, ImGuiPopupFlags_None);
    if (!ImGui::BeginPopupEx(id, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar |
                                     ImGuiWindowFlags_NoSavedSettings))
        return MenuChoice::None;
    MenuChoice choice = MenuChoice::None;
    if (ImGui::MenuItem(Label(TextId::ResetToDefault)))
        choice = MenuChoice::Reset;
    if (ImGui::MenuItem(Label(TextId::CopyValue)))
        choice = MenuChoice::Copy;
    if (ImGui::MenuItem(Label(TextId::PasteValue)) && ParseFieldValue(ImGui::GetClipboardText(), pasted))
        choice = MenuChoice::Paste;
    ImGui::EndPopup();
    return choice;
}

} // namespace

void EditorMenu(float& live, float factory) {
    double pasted = 0;
    switch (DrawMenuOfLastItem(pasted)) {
    case MenuChoice::Reset: live = factory; break;
    case MenuChoice::Copy: ImGui::SetClipboardText(FormatFieldValue(live).c_str()); break;
    case MenuChoice::Paste:
        if (std::fabs(pasted) <= FLT_MAX)
            live = static_cast<float>(pasted);
        break;
    case MenuChoice::None: break;
    }
}

void EditorMenu(int32_t& live, int32_t factory) {
    double pasted = 0;
    switch (DrawMenuOfLastItem(pasted)) {
    case MenuChoice::Reset: live = factory; break;
    case MenuChoice::Copy: ImGui::SetClipboardText(std::to_string(live).c_str()); break;
    case MenuChoice::Paste:
        pasted = std::round(pasted);
        if (pasted >= INT32_MIN && pasted <= INT32_MAX)
            live = static_cast<int32_t>(pasted);
        break;
    case MenuChoice::None: break;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Factory handling
//-----------------------------------------------------------------------------

void DrawFactoryHandlingSwitch(int selectedIndex) {
    bool on = FactoryDrivenModel() != kNoModel;
    if (ImGui::Checkbox(Label(TextId::DriveFactoryHandling), &on))
        DriveFactoryHandling(on ? selectedIndex : kNoModel);
    ItemTooltip("%s", Text(TextId::DriveFactoryHandlingTooltip));
}

void DrawFactoryHandlingNotice() {
    if (FactoryDrivenModel() == kNoModel)
        return;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImRect title = window->TitleBarRect();
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    window->DrawList->PushClipRect(title.Min, title.Max, false);
    window->DrawList->AddText(ImVec2(title.Min.x + padding.x, title.Min.y + padding.y),
                              ImGui::GetColorU32(kHighlightColor), Text(TextId::FactoryHandlingActive));
    window->DrawList->PopClipRect();
}

} // namespace gw
