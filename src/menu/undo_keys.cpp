// Gripwise: undo and redo keys.
#include "menu/undo_keys.h"

#include "handling/edit_history.h"
#include "menu/menu_state.h"
#include "seams/win32_messages.h"

#include <imgui.h>

namespace gw {

namespace {

struct ModifierKeys {
    bool ctrl = false;
    bool shift = false;
};

ModifierKeys g_modifiers;

bool IsControl(uintptr_t key) {
    return key == win32::kVkControl || key == win32::kVkLControl || key == win32::kVkRControl;
}

bool IsShift(uintptr_t key) { return key == win32::kVkShift || key == win32::kVkLShift || key == win32::kVkRShift; }

bool EditorHeld() { return ImGui::IsAnyItemActive(); }

} // namespace

void ObserveUndoKeys(uint32_t message, uintptr_t wParam) {
    if (message == win32::kWmKillFocus) { // key-ups sent while the game is in the background never arrive
        g_modifiers = ModifierKeys{};
        return;
    }
    const bool down = message == win32::kWmKeyDown || message == win32::kWmSysKeyDown;
    if (!down && message != win32::kWmKeyUp && message != win32::kWmSysKeyUp)
        return;
    if (IsControl(wParam))
        g_modifiers.ctrl = down;
    if (IsShift(wParam))
        g_modifiers.shift = down;
    if (!down || !g_modifiers.ctrl || !g_menu->visible || (wParam != 'Z' && wParam != 'Y'))
        return;
    if (ImGui::GetIO().WantTextInput || EditorHeld())
        return;
    if (wParam == 'Z' && !g_modifiers.shift)
        UndoEdit();
    else
        RedoEdit();
}

void TrackMenuEdits() { TrackEdits(EditorHeld()); }

} // namespace gw
