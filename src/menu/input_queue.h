// Gripwise: the keyboard's window messages on their way to the GUI, at most one change of each key
// per frame.
//
// The GUI library reads its key states once a frame, so a key pressed and released between two
// frames (a quick tap at a low frame rate) would never reach it. The messages wait here and are
// handed over at the start of each GUI frame, in order, until one must wait for the next frame (as
// the library's later versions trickle their input queue):
// - a key's second change in a frame (its release after its press) waits, and so does everything
//   after it;
// - a key-down after text typed in the same frame waits;
// - a typed character waits after a key-down of the same frame that typed no character (a shortcut
//   such as Ctrl+A, Enter, Tab), so that the text reaches a field in the frame after the shortcut.
// Shift, Ctrl and Alt are taken with the state of their left and right keys when the message
// arrives, so a modifier held around a tapped key is held in the frame that sees the key.
#pragma once

#include <cstdint>

namespace gw {

// A key message of the game window (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP), queued; false
// for any other message.
bool QueueKeyMessage(uint32_t message, uintptr_t wParam);
// A typed character (a UTF-16 unit), queued.
void QueueCharacter(uint16_t unit);
// Forgets what waits (the window lost the focus, the menu opened anew).
void ClearQueuedInput();
// Before each GUI frame: hands over what may reach the GUI in this frame.
void FeedQueuedInput();

} // namespace gw
