// Gripwise: render and input hooks.
#include "plugin/hooks.h"

#include "menu/menu_frame.h"
#include "menu/menu_state.h"
#include "menu/undo_keys.h"
#include "plugin/lifecycle.h"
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
    ObserveUndoKeys(message, wParam);
    if (message == win32::kWmKeyDown) {
        if (static_cast<uint32_t>(wParam) == static_cast<uint32_t>(g_menu->toggleKey)) {
            g_menu->visible = !g_menu->visible;
            return !g_menu->visible; // the key-down that opens the menu is dropped
        }
        if (wParam == win32::kVkEscape && g_menu->visible) {
            g_menu->visible = false;
            return true;
        }
    }
    if (g_menu->visible) {
        if (!g_cursorShown)
            host::ToggleCursor(true);
        g_cursorShown = true;
        // A typed byte of the ANSI code page reaches the GUI as its UTF-16 character.
        if (message == win32::kWmChar)
            wParam = platform::AnsiByteToUtf16(static_cast<uint8_t>(wParam & 0xFF));
        gui::WndProcHandler(window, message, wParam, lParam);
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
