// Gripwise: undo and redo from the keyboard (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z) while the menu is
// open, and the points of each menu frame at which edits are gathered into undo steps.
#pragma once

#include <cstdint>

namespace gw {

// Sees every window message of the game, the menu open or not, so that Ctrl and Shift are known
// when Z or Y goes down; undoes or redoes while the menu is open, no text field has focus and no
// editor is held.
void ObserveUndoKeys(uint32_t message, uintptr_t wParam);

// At the start of each menu frame: gathers the live table's changes since the last frame (the marks
// drawn in this frame then show them); a step stays open while an item of the menu is held (a
// slider dragged, a value typed).
void TrackMenuEdits();

} // namespace gw
