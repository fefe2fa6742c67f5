// Gripwise: the handling store: live table, factory table and copy buffer, one for the process.
#pragma once

#include "game/game_vehicles.h"
#include "handling/handling_entries.h"
#include "handling/handling_fields.h"
#include "handling/handling_record.h"
#include "language/language.h"

#include <vector>

namespace gw {

// Reads every model's handling from the game into the live and the factory table. Runs once, at
// start-up; the tables are never resized afterwards, so addresses of live fields stay valid.
void CaptureFactoryHandling();
// How many captures were made: the edit history starts afresh after each.
uint64_t FactoryCaptureCount();

// The per-frame work: brings models that share an entry in line (SyncSharedEntries), composes the
// entries of every model whose record changed (only records handed out by Live or given whole since
// the last call are looked at; its factory record gives the bytes captured at start,
// any other the record's values and what the game derives from them), copies every model's entries
// into the game (all but the game's scratch at car entry +0x90) stretch by stretch, in the tables'
// order (models sharing an entry give it once, with the same bytes), and,
// for the models whose copied fields (mass, turn mass, drag, centre of mass, percent submerged,
// handling flags) changed, brings the game's existing vehicles up to date. No allocation.
// A model without a valid entry in the game (at capture or now), or whose handling index changed
// since capture, is skipped from then on. Once the game reads another handling table
// (CheckHandlingTableMoved), writes nothing at all.
void ApplyToGame();
// Model indexes skipped since the last call, ascending.
std::vector<int> TakeNewlySkippedModels();

// After an edit of the suspension upper or lower limit or force level, ApplyToGame runs the game's
// suspension set-up of every vehicle on the road that uses the entry (once per change, after the
// entry is written). The problems it met since the last call, each model and problem once a session.
struct SuspensionSetupProblem {
    int modelIndex;
    SetupProblem problem;
};
std::vector<SuspensionSetupProblem> TakeSuspensionSetupProblems();
// From now on ApplyToGame runs no set-up (the game is shutting down: its vehicles go with it).
void StopSuspensionSetups();

// Gives a field edited in one model of a shared entry to every model sharing it (any path: menu,
// profile load, restore, paste). ApplyToGame calls it first.
void SyncSharedEntries();
// The model indexes sharing the entry of a model, itself included, ascending; empty when unshared.
const std::vector<int>& ModelsSharingEntry(int modelIndex);
// An edit's following values: a live record changed since this last looked gets the values that
// follow from what changed (DeriveFollowingValues: collision damage after mass, engine acceleration
// after drive type) unless the same change gave them. The edit history calls it before it gathers
// a step, so that they join the edit's step; ApplyToGame covers any other path.
void DeriveEditedValues();
// An operation that sets whole records (a profile, a handling line, Paste, Restore, undo) gives
// every value it holds: nothing of the model's live record (of every model) is derived from it.
void TakeGivenValues(int modelIndex);
void TakeGivenValues();

// Table access by model index; an index outside the table throws std::out_of_range.
// Live marks the record as handed out for writing: the next ApplyToGame compares it with what it last
// saw. That is how an edit is found, so write through the reference before that ApplyToGame; a
// reference kept longer is asked for again before a later write (a path writing through pointers of
// its own, as a profile load, calls TakeGivenValues after it).
HandlingRecord& Live(int modelIndex);
// The live table, by model index, to read (nothing is marked).
const HandlingRecord* LiveRecords();
// Puts into `models` the models whose live record was handed out (Live) or given whole
// (TakeGivenValues) since the last call, ascending (every model after a capture), and returns how
// many. The edit history, which keeps its own copy of the live table, compares only these.
int TakeMarkedRecords(int models[kModelCount]);
const HandlingRecord& Factory(int modelIndex);
bool HandlingCaptured();
// The handling index of a model's entry at capture (before capture, as the game gives it now); -1
// for none.
int CapturedHandlingIndex(int modelIndex);
// Whether a model has its own entry of a table (every captured model has a car entry); the values of
// a table it has none of stay 0 in its records and are never written, shown or saved.
bool ModelUsesTable(int modelIndex, HandlingTable table);

// Why a model's live record cannot be written out whole (a handling line, a profile), naming the
// model, or empty. Whatever is written must read back in a fresh session, which refuses a record
// whose suspension limits lie closer than the factory's; the editors, changing one limit at a time,
// leave such limits with a warning only.
TranslatedText UnwritableRecordProblem(int modelIndex);
// The same for the first model of the live table that cannot be written; empty before capture.
TranslatedText UnwritableTableProblem();

// An entry no model uses (the game's file still has its lines): as the game held it at capture,
// never written.
struct UnusedEntry {
    int handlingIndex = 0;
    HandlingRecord record;
    bool usesTable[kHandlingTableCount] = {};   // by HandlingTable: it has its own entry of that table
};
// Every such entry, by handling index, ascending; empty before capture.
const std::vector<UnusedEntry>& UnusedEntries();

void RestoreModel(int modelIndex);   // live[i] = factory[i]
void RestoreAll();                   // every live record = its factory record
void CopyModel(int modelIndex);      // copy buffer = i; no record is copied now
// live[i] = factory[copy buffer], when the buffer holds a model: the car values, and the values of
// each table both models have; the model keeps its own values of the others.
void PasteInto(int modelIndex);
int CopyBuffer();                    // kNoModel or a model index

// While set, the game receives the factory record of this model and of every model sharing its
// handling entry instead of their live records, which stay as they are; kNoModel ends it.
void DriveFactoryHandling(int modelIndex);
int FactoryDrivenModel();            // kNoModel or the model given when it was turned on

} // namespace gw
