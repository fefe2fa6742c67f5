// Gripwise: one menu frame per Present: the fade, the window "Gripwise [1.1]" and its tab bar.
#pragma once

#include "menu/menu_state.h"

#include <cstdint>

namespace gw {

constexpr uint32_t kFadeDurationMs = 120;
constexpr float kFadeStepPerMs = 1.0f / 120.0f; // single precision: 0.008333334

// Runs one menu frame: moves the fade towards MenuState.visible and, unless the menu is fully
// transparent, builds and draws the GUI frame. While hidden it makes no GUI call at all.
void RunMenuFrame();

// Sets the GUI's keys and modifiers from the keyboard as it is now (platform::KeyIsDown): keys pressed
// or released while the menu was hidden never reached the GUI, and what still waited for it is
// forgotten. Called when the menu opens.
void StartKeysFromKeyboard();

// Closes every open popup of the menu (a right-click menu, a combo's list), as Escape does before
// it closes the window; false when none was open.
bool CloseOpenPopups();

} // namespace gw
