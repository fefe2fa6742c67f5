// Gripwise: the settings section.
#include "menu/settings_section.h"

#include "handling/handling_store.h"
#include "language/language.h"
#include "menu/menu_style.h"
#include "menu/toggle_key.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace gw {

namespace {

// Pixels. The combo gives up what its label needs beyond the column ("Язык / Language").
constexpr float kLanguageWidth = 140.0f;
constexpr float kColumnWidth = 200.0f;
const ImVec2 kRestoreAllSize(kColumnWidth, 25.0f);

// A component typed into the editor is not range-checked by the library (1e39 gives infinity, "nan"
// not-a-number): each is kept to 0..1, and one that is not a number keeps its value before the edit.
void KeepColourComponents(ImVec4& colour, const ImVec4& before) {
    float* const components[4] = {&colour.x, &colour.y, &colour.z, &colour.w};
    const float previous[4] = {before.x, before.y, before.z, before.w};
    for (int k = 0; k < 4; ++k) {
        float& value = *components[k];
        if (std::isnan(value))
            value = previous[k];
        value = std::clamp(value, 0.0f, 1.0f);
    }
}

} // namespace

void DrawSettingsControls() {
    const float labelWidth = ImGui::CalcTextSize(Text(TextId::LanguageCombo)).x + ImGui::GetStyle().ItemInnerSpacing.x;
    ImGui::PushItemWidth(std::min(kLanguageWidth, kColumnWidth - labelWidth));
    int32_t& language = LanguageSetting();
    if (language < 0 || language >= kLanguageCount) // a profile's number that names no language
        language = static_cast<int32_t>(Language::English);
    ImGui::Combo(Label(TextId::LanguageCombo), &language, LanguageNames(), kLanguageCount, -1);
    DrawMenuKeyPicker(kRestoreAllSize.x);
    // A label wider than the column (Russian) stands on two rows, broken at the space nearest its
    // middle, the button as tall as they are.
    const float padding = ImGui::GetStyle().FramePadding.x;
    std::string label = Text(TextId::RestoreAll);
    if (ImGui::CalcTextSize(label.c_str()).x + 2.0f * padding > kRestoreAllSize.x) {
        size_t space = label.rfind(' ', label.size() / 2);
        const size_t after = label.find(' ', label.size() / 2);
        if (space == std::string::npos || (after != std::string::npos && after - label.size() / 2 < label.size() / 2 - space))
            space = after;
        if (space != std::string::npos)
            label[space] = '\n';
    }
    label += std::string("###") + EnglishText(TextId::RestoreAll);
    const float labelHeight = ImGui::CalcTextSize(label.c_str(), nullptr, true).y;
    const float height = std::max(kRestoreAllSize.y, labelHeight + 2.0f * ImGui::GetStyle().FramePadding.y);
    if (ImGui::Button(label.c_str(), ImVec2(kRestoreAllSize.x, height)))
        RestoreAll();
}

void DrawStyleEditor() {
    if (ImGui::Button(Label(TextId::DarkStyle), ImVec2(0.0f, 0.0f)))
        ImGui::StyleColorsDark(nullptr);
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::WhiteStyle), ImVec2(0.0f, 0.0f)))
        ImGui::StyleColorsLight(nullptr);

    ImGui::BeginChild("##vstyleeditor", ImVec2(0.0f, 0.0f), false, 0);
    ImGuiStyle& style = ImGui::GetStyle();
    std::string label;
    for (int i = 0; i < kMenuColorCount; ++i) {
        const ImGuiCol slot = MenuColorSlot(i);
        const char* name = ImGui::GetStyleColorName(slot);
        label.assign("##color_").append(name);
        ImVec4& colour = style.Colors[slot];
        const ImVec4 before = colour;
        if (ImGui::ColorEdit4(label.c_str(), &colour.x, ImGuiColorEditFlags_AlphaBar))
            KeepColourComponents(colour, before);
        ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
        ImGui::TextUnformatted(name);
    }
    ImGui::EndChild();
}

} // namespace gw
