// Gripwise: the settings a profile holds, bound to the plug-in's variables: the menu's toggle key,
// its 48 colours, the 212 live handling records and the menu's language.
#pragma once

#include "profiles/setting_registry.h"

#include <cstddef>

namespace gw {

// The values of the bike, flying and boat entries of the models that have one in the game: 14 bike
// models x 15, 24 flying x 21, 11 boat x 14 (a game whose models map otherwise registers otherwise).
constexpr size_t kGameTableSettingCount = 14 * 15 + 24 * 21 + 11 * 14;
// "menu.key", 4 x 48 colour components, 212 x 34 vehicle fields, the table values, "menu.language".
constexpr size_t kFullRegistrySize = 8482;

// Appends every setting to `registry`, in this order: "menu.key" (MenuState.toggleKey), the 192
// "menu.clr." components bound to the current GUI context's style colours, the 34 fields of each of
// the 212 live records with its table values, then "menu.language" (the menu's language). Colours are skipped when no GUI
// context is current, vehicles when the live table has not been captured; neither happens in the
// start-up sequence.
void RegisterAllSettings(SettingRegistry& registry);

// A registry of every setting, as RegisterAllSettings appends them.
SettingRegistry AllSettings();

} // namespace gw
