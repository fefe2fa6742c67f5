// Gripwise: undo and redo of edits to the live table, and which models differ from their factory
// handling.
//
// The history does not need to be told what changed: TrackEdits() compares the live table with the
// table it saw last and gathers the differences, whatever made them (editors, restore, paste, a
// profile load). Changes gathered between two calls with `holdStep` false form one step; while a
// step is held (a slider still dragged, a value still typed) the changes keep joining it.
// A step keeps only the fields it changed, each with its value before and after.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gw {

// At least this many steps are kept, whatever their size; older ones are dropped first.
constexpr size_t kMinUndoSteps = 100;
constexpr size_t kMaxUndoSteps = 1000;

// Gathers the changes made to the live table since the last call; closes the step unless held.
// The first call after a capture only takes note of the table.
void TrackEdits(bool holdStep);

// Closes pending changes as a step of their own, then undoes the last step / redoes the last undone
// one; false when there is nothing to undo / redo. A new step drops what could be redone. Callers
// do not undo while an editor holds a step.
bool UndoEdit();
bool RedoEdit();

size_t UndoDepth();
size_t RedoDepth();
size_t EditHistoryBytes();   // heap memory of the history: its copy of the live table, the marks, the steps

// Whether the live record differs from the factory record in any field, as of the last tracking.
bool ModelModified(int modelIndex);
// Counts the trackings, undos and redos that found or made a change, so that views of the marks
// can be kept until it moves.
uint64_t EditGeneration();

// Forgets everything, as every new capture of the factory handling does.
void ResetEditHistory();

} // namespace gw
