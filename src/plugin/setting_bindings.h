// Gripwise: the settings a profile holds, bound to the plug-in's variables: the menu's toggle key,
// its 48 colours, the 212 live handling records and the menu's language.
#pragma once

#include "profiles/setting_registry.h"

#include <cstddef>

namespace gw {

// "menu.key", 4 x 48 colour components, 212 x 34 vehicle fields, "menu.language".
constexpr size_t kFullRegistrySize = 7402;

// Appends every setting to `registry`, in this order: "menu.key" (MenuState.toggleKey), the 192
// "menu.clr." components bound to the current GUI context's style colours, the 34 fields of each of
// the 212 live records, then "menu.language" (the menu's language). Colours are skipped when no GUI
// context is current, vehicles when the live table has not been captured; neither happens in the
// start-up sequence.
void RegisterAllSettings(SettingRegistry& registry);

// A registry of every setting, as RegisterAllSettings appends them.
SettingRegistry AllSettings();

} // namespace gw
