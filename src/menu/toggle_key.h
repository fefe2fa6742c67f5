// Gripwise: the key that opens and closes the menu: which keys may be it, their names, and the
// "Menu key" picker of the settings section.
#pragma once

#include "language/language.h"

#include <cstdint>
#include <string>

namespace gw {

// Why `key` cannot be the toggle key, or empty when it can. Refused: codes no key sends (0,
// negative, above 254), the mouse buttons (1, 2, 4, 5, 6), the left and right modifier codes
// (0xA0..0xA5: Windows reports those keys as Shift, Ctrl and Alt), the system keys F10 and Alt,
// which Windows never reports as a key-down the menu sees, and the keys the menu needs for typing
// and its shortcuts (Shift, Ctrl, Backspace, Enter, Tab, Delete, the arrows). Escape is allowed.
TranslatedText ToggleKeyProblem(int64_t key);

// Whether a key-down of `vk` opens or closes the menu: the toggle key does, except a key that types a
// character (a letter, a digit, space, punctuation) while a text field of the open menu has the focus.
bool TogglesMenu(uintptr_t vk);

// The name of a key as the keyboard shows it ("F9", "A", "Page Up"); empty for keys without a short name.
std::string KeyName(int32_t vk);

// The "Menu key" button and its label, `rowWidth` pixels wide together: the button shows the toggle
// key; a click makes it wait for the next key, which becomes the toggle key when ToggleKeyProblem
// allows it.
void DrawMenuKeyPicker(float rowWidth);

// While the picker waits, takes a key message of the game window (before anything else sees it):
// a key-down of an allowed key sets the toggle key, Escape stops the wait, a refused key leaves a
// reason beside the picker; a mouse button stops the wait and goes on. True when the message was
// taken and must reach nothing else.
bool PickerTakesMessage(uint32_t message, uintptr_t wParam);

// Whether the picker waits for a key.
bool PickerWaiting();

} // namespace gw
