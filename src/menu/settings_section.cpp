// Gripwise: the settings section.
#include "menu/settings_section.h"

#include "handling/handling_store.h"
#include "language/language.h"
#include "menu/menu_style.h"

#include <imgui.h>

#include <string>

namespace gw {

namespace {

// Pixels.
constexpr float kLanguageWidth = 140.0f;
const ImVec2 kRestoreAllSize(200.0f, 25.0f);

} // namespace

void DrawSettingsControls() {
    ImGui::PushItemWidth(kLanguageWidth);
    int32_t& language = LanguageSetting();
    if (language < 0 || language >= kLanguageCount) // a profile's number that names no language
        language = static_cast<int32_t>(Language::English);
    ImGui::Combo(Label(TextId::LanguageCombo), &language, LanguageNames(), kLanguageCount, -1);
    if (ImGui::Button(Label(TextId::RestoreAll), kRestoreAllSize))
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
        ImGui::ColorEdit4(label.c_str(), &style.Colors[slot].x, ImGuiColorEditFlags_AlphaBar);
        ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
        ImGui::TextUnformatted(name);
    }
    ImGui::EndChild();
}

} // namespace gw
