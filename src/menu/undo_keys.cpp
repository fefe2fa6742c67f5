// Gripwise: undo and redo keys.
#include "menu/undo_keys.h"

#include "handling/edit_history.h"
#include "menu/menu_state.h"

#include <imgui.h>

namespace gw {

namespace {

bool EditorHeld() { return ImGui::IsAnyItemActive(); }

} // namespace

void DecideUndoKeys() {
    // A focused text field is the active item; the library's "wants text" lags a frame behind the
    // Enter that closed one.
    const ImGuiIO& io = ImGui::GetIO();
    if (!g_menu->visible || !io.KeyCtrl || EditorHeld())
        return;
    if (ImGui::IsKeyPressed('Z', true) && !io.KeyShift)
        UndoEdit();
    else if (ImGui::IsKeyPressed('Y', true) || ImGui::IsKeyPressed('Z', true))
        RedoEdit();
}

void TrackMenuEdits() { TrackEdits(EditorHeld()); }

} // namespace gw
