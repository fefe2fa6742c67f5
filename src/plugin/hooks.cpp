// Gripwise: render and input hooks.
#include "plugin/hooks.h"

#include "menu/input_queue.h"
#include "menu/menu_frame.h"
#include "menu/menu_state.h"
#include "menu/toggle_key.h"
#include "plugin/lifecycle_state.h"
#include "seams/gui_backend.h"
#include "seams/host_interface.h"
#include "seams/platform_services.h"
#include "seams/win32_messages.h"

namespace gw {

namespace {

bool g_cursorShown = false;

// Once the game has shut the GUI down, the callbacks do nothing but pass everything on.
bool GuiAlive() { return Lifecycle().initialised && !Lifecycle().tornDown; }

bool HandleWindowMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (PickerTakesMessage(message, wParam))
        return false;                        // the key pressed for the picker reaches nothing else
    if (message == win32::kWmKeyDown) {
        if (TogglesMenu(wParam)) {
            g_menu->visible = !g_menu->visible;
            if (g_menu->visible)
                StartKeysFromKeyboard();
            return !g_menu->visible; // the key-down that opens the menu is dropped
        }
        if (wParam == win32::kVkEscape && g_menu->visible) {
            if (!CloseOpenPopups())          // Escape closes an open popup first, then the window
                g_menu->visible = false;
            return true;
        }
    }
    if (g_menu->visible) {
        if (!g_cursorShown)
            host::ToggleCursor(true);
        g_cursorShown = true;
        // Keys and typed characters reach the GUI through the queue, at most one change of a key a
        // frame; a typed byte of the ANSI code page as its UTF-16 character.
        if (message == win32::kWmChar)
            QueueCharacter(platform::AnsiByteToUtf16(static_cast<uint8_t>(wParam & 0xFF)));
        else if (!QueueKeyMessage(message, wParam)) {
            if (message == win32::kWmKillFocus)
                ClearQueuedInput();          // key-ups sent while the game is in the background never arrive
            gui::WndProcHandler(window, message, wParam, lParam);
        }
        return true;
    }
    if (g_cursorShown) {
        g_cursorShown = false;
        host::ToggleCursor(false);
    }
    return true;
}

} // namespace

bool CursorShown() { return g_cursorShown; }

bool OnPresent() {
    try {
        if (GuiAlive())
            RunMenuFrame();
    } catch (...) {
    }
    return true;
}

bool OnDeviceReset() {
    try {
        if (GuiAlive())
            gui::InvalidateDeviceObjects();
    } catch (...) {
    }
    return true;
}

bool OnWindowMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    try {
        if (GuiAlive())
            return HandleWindowMessage(window, message, wParam, lParam);
    } catch (...) {
    }
    return true;
}

} // namespace gw
