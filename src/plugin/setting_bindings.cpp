// Gripwise: the settings a profile holds, bound to the plug-in's variables.
#include "plugin/setting_bindings.h"

#include "handling/handling_record.h"
#include "language/language.h"
#include "menu/menu_state.h"
#include "menu/menu_style.h"
#include "menu/toggle_key.h"

#include <imgui.h>

#include <string>

namespace gw {

namespace {

// A toggle key that could never open the menu would lock it out until the file is edited by hand.
bool CheckToggleKey(const void* value, TranslatedText& why) {
    why = ToggleKeyProblem(*static_cast<const int32_t*>(value));
    return IsEmpty(why);
}

} // namespace

static_assert(kFullRegistrySize == 1 + 4 * kMenuColorCount + kModelCount * kVehicleSettingCount + kGameTableSettingCount + 1);

void RegisterAllSettings(SettingRegistry& registry) {
    registry.reserve(registry.size() + kFullRegistrySize);

    RegisterSetting(g_menu->toggleKey, "menu.key", registry, CheckToggleKey);

    if (ImGui::GetCurrentContext() != nullptr) {
        ImGuiStyle& style = ImGui::GetStyle();
        static const char* const kComponentSuffixes[4] = {"[0]", "[1]", "[2]", "[3]"};
        // The menu's 48 colours by their names; the library's five table colours are not settings.
        for (int i = 0; i < kMenuColorCount; ++i) {
            const ImGuiCol slot = MenuColorSlot(i);
            const char* const name = ImGui::GetStyleColorName(slot);
            ImVec4& colour = style.Colors[slot];
            float* const components[4] = {&colour.x, &colour.y, &colour.z, &colour.w};
            for (int k = 0; k < 4; ++k)
                RegisterSetting(*components[k], std::string("menu.clr.") + name + kComponentSuffixes[k], registry);
        }
    }

    RegisterVehicleSettings(registry);

    RegisterSetting(LanguageSetting(), "menu.language", registry);
}

SettingRegistry AllSettings() {
    SettingRegistry registry;
    RegisterAllSettings(registry);
    return registry;
}

} // namespace gw
