// Gripwise: the render and input callbacks registered with the loader: Present draws the menu,
// Reset releases the renderer's device objects, window messages open and close the menu and feed
// the GUI while it is open. None lets an exception escape into the host.
#pragma once

#include <cstdint>

namespace gw {

// Runs one menu frame; always true.
bool OnPresent();
// Releases the renderer's buffers and font texture; the next drawn menu frame rebuilds them. Always true.
bool OnDeviceReset();
// True passes the message on to the game; false drops it (only the key-down that opens the menu).
bool OnWindowMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// Whether the plug-in has shown the client's cursor and not hidden it again.
bool CursorShown();

} // namespace gw
