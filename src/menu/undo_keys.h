// Gripwise: undo and redo from the keyboard (Ctrl+Z; Ctrl+Y and Ctrl+Shift+Z) while the menu is
// open, and the points of each menu frame at which edits are gathered into undo steps.
#pragma once

namespace gw {

// In each menu frame, once the frame's keys reached the GUI (input_queue.h): undoes or redoes when
// Ctrl+Z (Ctrl+Y, Ctrl+Shift+Z) went down, the menu is open, no text field has focus and no editor
// is held. Decided in the frame, in the keys' order, so that Ctrl+Z right after the Enter that
// closed a typed value finds the value taken.
void DecideUndoKeys();

// At the start of each menu frame: gathers the live table's changes since the last frame (the marks
// drawn in this frame then show them); a step stays open while an item of the menu is held (a
// slider dragged, a value typed).
void TrackMenuEdits();

} // namespace gw
