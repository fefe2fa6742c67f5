// Gripwise: the handling store.
//
// Index
// - [SECTION] The store
// - [SECTION] Capture
// - [SECTION] Models sharing one entry
// - [SECTION] The per-frame write
// - [SECTION] Table operations
#include "handling/handling_identifiers.h"
#include "handling/handling_store.h"

#include "game/game_handling.h"
#include "game/game_vehicles.h"
#include "seams/game_memory.h"
#include "handling/handling_fields.h"
#include "game/handling_table_check.h"
#include "handling/handling_tables.h"
#include "handling/vehicle_catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] The store
//-----------------------------------------------------------------------------

namespace {

// The record fields a vehicle copies from its entry at creation (and the buoyancy constant derives
// from): what the game's existing vehicles were last given. Mass .. CentreOfMassZ lie side by side
// in the record.
struct CopiedFields {
    float massToCentreOfMassZ[6];
    int32_t nPercentSubmerged;
    uint32_t handlingFlags;
};
static_assert(offsetof(HandlingRecord, CentreOfMassZ) - offsetof(HandlingRecord, Mass) == 5 * sizeof(float));

// The record fields the game's suspension set-up reads: what the vehicles' set-ups were last run with.
struct SetupFields {
    float suspensionForceLevel, upperLimit, lowerLimit;
};

SetupFields SetupFieldsOf(const HandlingRecord& r) {
    return {r.fSuspensionForceLevel, r.SuspensionUpperLimit, r.SuspensionLowerLimit};
}

bool SameSetupFields(const SetupFields& a, const SetupFields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Which record a model's bytes in the shadow were composed from.
enum class ComposedFrom : uint8_t { Nothing, Live, Factory };

struct AppliedModel {
    CopiedFields copied;            // what the game's vehicles were last given
    ComposedFrom from = ComposedFrom::Nothing;
    uint8_t stale = 1;              // the live record changed by a path that updated `derivedFrom`
    uint32_t carOffset = 0;         // its car entry within the tables' bytes
    std::array<uint32_t, kExtraTableCount> tableOffset{};  // its bike, flying and boat entries (0 for none)
    int handlingIndex = -1;
    SetupFields setup;              // the values the vehicles' set-ups were last run with
};

struct HandlingStore {
    std::vector<HandlingRecord> live;
    std::vector<HandlingRecord> factory;
    // By model index: the model had no valid entry at capture or at some write, or its handling
    // index changed since capture (its record belongs to another entry); it is never read or
    // written again. `reported` marks the skips already handed out; `unreported` counts the others,
    // so that asking for new skips costs nothing in the frames without one.
    std::vector<uint32_t> capturedEntry;          // by model index: its entry at capture, 0 for none
    // By model index: its bike, flying and boat entries (kExtraTables' order) at capture, 0 for none.
    // They follow from the handling index, so they stay right while capturedEntry does.
    std::vector<std::array<uint32_t, kExtraTableCount>> tableEntry;
    std::vector<uint8_t> skipped;
    std::vector<uint8_t> reported;
    int unreported = 0;
    int copyBuffer = kNoModel;
    uint64_t captures = 0;
    std::vector<AppliedModel> applied;            // by model index
    // The four tables as the game's load left them (read at capture), and as the game is to hold
    // them: each model's bytes composed from its record when the record changes, the captured
    // bytes whenever the record equals its factory record. Copied into the game every frame.
    std::vector<uint8_t> captured;
    std::vector<uint8_t> shadow;
    // The stretches of the shadow the per-frame write copies: the entries of every model still
    // written (WrittenSpans), neighbours joined; found again when a model is skipped.
    std::vector<TablesSpan> writtenSpans;
    // By model index: the live record as the derivation of following values last saw it.
    std::vector<HandlingRecord> derivedFrom;
    // By model index: the live record was handed out for writing (Live) since the last write into
    // the game. Only these records are compared with what was last seen, so that a frame without
    // edits reads no record at all.
    std::vector<uint8_t> handedOut;
    // Some record was handed out or given, or the models driving factory handling changed, since the
    // last write into the game: without it a frame composes nothing.
    bool marked = true;
    // By model index: the live record was handed out or given since the last TakeMarkedRecords.
    std::vector<uint8_t> markedForReader;
    std::vector<std::vector<int>> sharedGroups;   // model indexes sharing one entry, ascending
    std::vector<int> sharedGroupOf;               // by model index: its group, or -1
    std::vector<HandlingRecord> sharedSynced;     // by group: the record all members were last given
    int factoryDriven = kNoModel;           // the model "Drive factory handling" was turned on for
    std::vector<uint8_t> drivesFactory;     // per model: the game receives its factory record
    std::vector<UnusedEntry> unusedEntries;
    // Set-up problems met on the road, by model index and problem: each named once (`setupReported`),
    // the new ones waiting in `setupProblems` until taken.
    std::vector<std::array<uint8_t, kSetupProblemCount>> setupReported;
    std::vector<SuspensionSetupProblem> setupProblems;
    bool redoesSetups = true;
};

HandlingStore g_store;

CopiedFields CopiedFieldsOf(const HandlingRecord& r) {
    CopiedFields copied;
    std::memcpy(copied.massToCentreOfMassZ, &r.Mass, sizeof copied.massToCentreOfMassZ);
    copied.nPercentSubmerged = r.nPercentSubmerged;
    copied.handlingFlags = r.handlingFlags;
    return copied;
}

bool SameCopiedFields(const HandlingRecord& r, const CopiedFields& copied) {
    return std::memcmp(copied.massToCentreOfMassZ, &r.Mass, sizeof copied.massToCentreOfMassZ) == 0 &&
           copied.nPercentSubmerged == r.nPercentSubmerged && copied.handlingFlags == r.handlingFlags;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Capture
//-----------------------------------------------------------------------------

namespace {

void FindSharedEntries() {
    g_store.sharedGroups.clear();
    g_store.sharedSynced.clear();
    g_store.sharedGroupOf.assign(kModelCount, -1);
    uint32_t entries[kModelCount];
    for (int i = 0; i < kModelCount; ++i)
        entries[i] = HandlingEntryOf(static_cast<uint16_t>(i + kFirstModelId));
    for (int i = 0; i < kModelCount; ++i) {
        if (entries[i] == 0 || g_store.sharedGroupOf[i] >= 0)
            continue;
        std::vector<int> group{i};
        for (int k = i + 1; k < kModelCount; ++k)
            if (entries[k] == entries[i])
                group.push_back(k);
        if (group.size() < 2)
            continue;
        for (int member : group)
            g_store.sharedGroupOf[member] = static_cast<int>(g_store.sharedGroups.size());
        g_store.sharedGroups.push_back(group);
        g_store.sharedSynced.push_back(g_store.live[i]);
    }
}

// The entries no model uses, as the game holds them now.
void CaptureUnusedEntries() {
    g_store.unusedEntries.clear();
    std::vector<uint8_t> used(kHandlingEntryCount, 0);
    for (int i = 0; i < kModelCount; ++i) {
        const int index = HandlingIndexOf(static_cast<uint16_t>(i + kFirstModelId));
        if (index >= 0)
            used[static_cast<size_t>(index)] = 1;
    }
    for (int index = 0; index < kHandlingEntryCount; ++index) {
        if (used[static_cast<size_t>(index)])
            continue;
        UnusedEntry entry;
        entry.handlingIndex = index;
        entry.record = ReadGameEntry(index);
        entry.usesTable[static_cast<int>(HandlingTable::Car)] = true;
        for (const HandlingTableInfo& info : kExtraTables)
            entry.usesTable[static_cast<int>(info.table)] = TableEntryAt(info.layout, index) != 0;
        g_store.unusedEntries.push_back(entry);
    }
}

} // namespace

uint64_t FactoryCaptureCount() { return g_store.captures; }

namespace {

constexpr int kMostSpans = kModelCount * (kCarEntrySpanCount + kExtraTableCount);

// The stretches of the tables that the entries of the models not skipped cover, in order, those
// that touch joined (models sharing an entry give it once). Allocates nothing after capture.
void FindWrittenSpans() {
    TablesSpan spans[kMostSpans];
    int count = 0;
    for (size_t i = 0; i < g_store.applied.size(); ++i) {
        if (g_store.skipped[i])
            continue;
        const AppliedModel& applied = g_store.applied[i];
        CarEntrySpans(applied.carOffset, spans + count);
        count += kCarEntrySpanCount;
        for (int t = 0; t < kExtraTableCount; ++t)
            if (applied.tableOffset[static_cast<size_t>(t)] != 0)
                spans[count++] = TableEntrySpan(applied.tableOffset[static_cast<size_t>(t)], kExtraTables[t]);
    }
    std::sort(spans, spans + count, [](const TablesSpan& a, const TablesSpan& b) { return a.begin < b.begin; });
    std::vector<TablesSpan>& joined = g_store.writtenSpans;
    joined.clear();
    for (int k = 0; k < count; ++k) {
        if (!joined.empty() && spans[k].begin <= joined.back().end)
            joined.back().end = std::max(joined.back().end, spans[k].end);
        else
            joined.push_back(spans[k]);
    }
}

} // namespace

namespace {

// Keeps the bytes of a model's entries as the game holds them now, at their place in the tables.
void CaptureEntryBytes(AppliedModel& applied, uint32_t carEntry, const std::array<uint32_t, kExtraTableCount>& tableEntries) {
    if (carEntry == 0)
        return;
    applied.carOffset = carEntry - kHandlingTableAddress;
    std::memcpy(&g_store.captured[applied.carOffset], game_memory::EntryBytes(carEntry), kHandlingEntrySize);
    for (int t = 0; t < kExtraTableCount; ++t) {
        const uint32_t entry = tableEntries[static_cast<size_t>(t)];
        if (entry == 0)
            continue;
        applied.tableOffset[static_cast<size_t>(t)] = entry - kHandlingTableAddress;
        std::memcpy(&g_store.captured[entry - kHandlingTableAddress], game_memory::EntryBytes(entry), kExtraTables[t].layout.entrySize);
    }
}

} // namespace

void CaptureFactoryHandling() {
    g_store.live.clear();
    g_store.factory.clear();
    g_store.applied.clear();
    g_store.factoryDriven = kNoModel;
    g_store.drivesFactory.assign(kModelCount, 0);
    ++g_store.captures;
    g_store.live.reserve(kModelCount);
    g_store.factory.reserve(kModelCount);
    g_store.applied.reserve(kModelCount);
    g_store.writtenSpans.reserve(kMostSpans);
    g_store.captured.assign(kHandlingTablesBytes, 0);
    g_store.capturedEntry.assign(kModelCount, 0);
    g_store.tableEntry.assign(kModelCount, {});
    g_store.skipped.assign(kModelCount, 0);
    g_store.reported.assign(kModelCount, 0);
    g_store.unreported = 0;
    g_store.setupReported.assign(kModelCount, {});
    g_store.setupProblems.clear();
    g_store.redoesSetups = true;
    CaptureHandlingIdentifiers();
    ResetHandlingTableCheck();
    for (int i = 0; i < kModelCount; ++i) {
        g_store.capturedEntry[static_cast<size_t>(i)] = HandlingEntryOf(static_cast<uint16_t>(i + kFirstModelId));
        for (int t = 0; t < kExtraTableCount; ++t)
            g_store.tableEntry[static_cast<size_t>(i)][static_cast<size_t>(t)] =
                TableEntryOf(kExtraTables[t].layout, static_cast<uint16_t>(i + kFirstModelId));
        if (g_store.capturedEntry[static_cast<size_t>(i)] == 0) {
            g_store.skipped[static_cast<size_t>(i)] = 1;
            ++g_store.unreported;
        }
        g_store.live.push_back(ReadGameHandling(i));
        g_store.factory.push_back(g_store.live.back());
        AppliedModel applied;
        applied.copied = CopiedFieldsOf(g_store.live.back());
        applied.setup = SetupFieldsOf(g_store.live.back());
        applied.handlingIndex = HandlingIndexOf(static_cast<uint16_t>(i + kFirstModelId));
        CaptureEntryBytes(applied, g_store.capturedEntry[static_cast<size_t>(i)], g_store.tableEntry[static_cast<size_t>(i)]);
        g_store.applied.push_back(applied);
    }
    g_store.shadow = g_store.captured;
    g_store.derivedFrom = g_store.live;
    g_store.handedOut.assign(kModelCount, 0);
    g_store.markedForReader.assign(kModelCount, 1);
    g_store.marked = true;
    FindWrittenSpans();
    FindSharedEntries();
    CaptureUnusedEntries();
}

//-----------------------------------------------------------------------------
// [SECTION] Models sharing one entry
//-----------------------------------------------------------------------------

// A field changed in any member of a group is given to every member, so the entry holds the edit
// whichever member is written last. When members changed one field differently, the highest model
// index wins, as it did when the last write won.
namespace {

// A live record that may differ from what was last seen of it: handed out for writing, or set by an
// operation that gave its values, since the last write into the game.
bool MayHaveChanged(int modelIndex) {
    const size_t i = static_cast<size_t>(modelIndex);
    return g_store.handedOut[i] || g_store.applied[i].stale;
}

} // namespace

void SyncSharedEntries() {
    if (!g_store.marked)
        return;
    for (size_t g = 0; g < g_store.sharedGroups.size(); ++g) {
        const std::vector<int>& group = g_store.sharedGroups[g];
        HandlingRecord& synced = g_store.sharedSynced[g];
        bool edited = false;
        for (int member : group)
            edited = edited || (MayHaveChanged(member) && !SameFields(g_store.live[static_cast<size_t>(member)], synced));
        if (!edited)
            continue;
        DeriveEditedValues();   // each member's edit with what follows from it, before members share it
        for (const HandlingField& field : kHandlingFields) {
            for (auto member = group.rbegin(); member != group.rend(); ++member) {
                const HandlingRecord& record = g_store.live[static_cast<size_t>(*member)];
                if (SameField(record, synced, field))
                    continue;
                CopyField(synced, record, field);
                for (int other : group)
                    CopyField(g_store.live[static_cast<size_t>(other)], synced, field);
                break;
            }
        }
        for (int member : group)
            TakeGivenValues(member);   // what a member received came with what follows from it
    }
}

const std::vector<int>& ModelsSharingEntry(int modelIndex) {
    static const std::vector<int> kNone;
    const int group = g_store.sharedGroupOf.at(static_cast<size_t>(modelIndex));
    return group < 0 ? kNone : g_store.sharedGroups[static_cast<size_t>(group)];
}

std::vector<int> TakeNewlySkippedModels() {
    std::vector<int> models;
    if (g_store.unreported == 0)
        return models;
    g_store.unreported = 0;
    for (size_t i = 0; i < g_store.skipped.size(); ++i)
        if (g_store.skipped[i] && !g_store.reported[i]) {
            g_store.reported[i] = 1;
            models.push_back(static_cast<int>(i));
        }
    return models;
}

//-----------------------------------------------------------------------------
// [SECTION] The per-frame write
//-----------------------------------------------------------------------------

namespace {

// The game's suspension set-up of every vehicle on the road that uses one of the entries, after they
// were written; the problems met, each model and problem once, kept for the chat.
void RedoSetups(const uint32_t* entries, int count) {
    SetupReports reports;
    RedoSuspensionSetups(entries, count, reports);
    for (int k = 0; k < reports.count; ++k) {
        const int modelIndex = static_cast<int>(reports.reports[k].modelId) - kFirstModelId;
        const auto problem = static_cast<size_t>(reports.reports[k].problem);
        if (modelIndex < 0 || modelIndex >= kModelCount || g_store.setupReported[static_cast<size_t>(modelIndex)][problem])
            continue;
        g_store.setupReported[static_cast<size_t>(modelIndex)][problem] = 1;
        g_store.setupProblems.push_back({modelIndex, reports.reports[k].problem});
    }
}


// Puts a model's bytes into the shadow: the captured ones when the record equals its factory record
// (recomputing could not promise the game's own rounding), else the record's values with what the
// game derives from those that differ from the factory record.
void ComposeModel(int modelIndex, const HandlingRecord& record) {
    const AppliedModel& applied = g_store.applied[static_cast<size_t>(modelIndex)];
    uint8_t* shadow = g_store.shadow.data();
    const uint8_t* captured = g_store.captured.data();
    const HandlingRecord& factoryRecord = g_store.factory[static_cast<size_t>(modelIndex)];
    const bool factory = SameFields(record, factoryRecord);
    if (factory)
        std::memcpy(shadow + applied.carOffset, captured + applied.carOffset, kHandlingEntrySize);
    else
        ComposeEntry(shadow + applied.carOffset, captured + applied.carOffset, record, factoryRecord, applied.handlingIndex);
    for (int t = 0; t < kExtraTableCount; ++t) {
        const uint32_t offset = applied.tableOffset[static_cast<size_t>(t)];
        if (offset == 0)
            continue;
        if (factory)
            std::memcpy(shadow + offset, captured + offset, kExtraTables[t].layout.entrySize);
        else
            ComposeTableEntry(shadow + offset, record, kExtraTables[t]);
    }
}

// A live record changed since the derivation of following values saw it: its following values
// derived, unless the change gave them.
bool FollowLiveRecord(size_t i) {
    HandlingRecord& live = g_store.live[i];
    HandlingRecord& seen = g_store.derivedFrom[i];
    if (std::memcmp(&live, &seen, sizeof live) == 0)
        return false;
    DeriveFollowingValues(live, seen);
    seen = live;
    return true;
}

} // namespace

std::vector<SuspensionSetupProblem> TakeSuspensionSetupProblems() {
    std::vector<SuspensionSetupProblem> problems;
    problems.swap(g_store.setupProblems);
    return problems;
}

void StopSuspensionSetups() { g_store.redoesSetups = false; }

void DeriveEditedValues() {
    if (!g_store.marked)
        return;
    for (size_t i = 0; i < g_store.live.size(); ++i)
        if (g_store.handedOut[i] && FollowLiveRecord(i))
            g_store.applied[i].stale = 1;
}

void TakeGivenValues(int modelIndex) {
    const size_t i = static_cast<size_t>(modelIndex);
    g_store.derivedFrom.at(i) = g_store.live.at(i);
    g_store.applied[i].stale = 1;
    g_store.markedForReader[i] = 1;
    g_store.marked = true;
}

void TakeGivenValues() {
    for (int i = 0; i < static_cast<int>(g_store.live.size()); ++i)
        TakeGivenValues(i);
}

namespace {

// Skips, from now on, every model whose entry is gone or moved since capture; true when one was.
bool SkipMovedModels() {
    uint8_t* skipped = g_store.skipped.data();
    const uint32_t* capturedEntry = g_store.capturedEntry.data();
    const int count = static_cast<int>(g_store.live.size());
    bool newlySkipped = false;
    for (int i = 0; i < count; ++i) {
        if (skipped[i])
            continue;
        const uint32_t entry = HandlingEntryOf(static_cast<uint16_t>(i + kFirstModelId));
        if (entry == 0 || entry != capturedEntry[i]) {
            skipped[i] = 1;
            ++g_store.unreported;
            newlySkipped = true;
        }
    }
    return newlySkipped;
}

// What composing the changed models found: the models whose vehicles need their copies, the entries
// whose vehicles need their suspension set up again.
struct ComposedChanges {
    int vehicleModels[kModelCount];
    int vehicleModelCount = 0;
    uint32_t setupEntries[kModelCount];
    int setupEntryCount = 0;
};

// Composes the shadow bytes of every model whose live record changed or whose source (live or
// factory record) was switched.
void ComposeChangedModels(ComposedChanges& changes) {
    const uint8_t* drivesFactory = g_store.factoryDriven != kNoModel ? g_store.drivesFactory.data() : nullptr;
    const int count = static_cast<int>(g_store.live.size());
    for (int i = 0; i < count; ++i) {
        if (g_store.skipped[static_cast<size_t>(i)])
            continue;
        AppliedModel& model = g_store.applied[static_cast<size_t>(i)];
        const bool liveChanged = (g_store.handedOut[static_cast<size_t>(i)] && FollowLiveRecord(static_cast<size_t>(i))) || model.stale;
        const bool fromFactory = drivesFactory != nullptr && drivesFactory[i];
        const ComposedFrom from = fromFactory ? ComposedFrom::Factory : ComposedFrom::Live;
        if (model.from == from && (!liveChanged || fromFactory))
            continue;
        const HandlingRecord& record = fromFactory ? g_store.factory[static_cast<size_t>(i)] : g_store.live[static_cast<size_t>(i)];
        ComposeModel(i, record);
        model.from = from;
        model.stale = 0;
        if (!SameCopiedFields(record, model.copied)) {
            model.copied = CopiedFieldsOf(record);
            changes.vehicleModels[changes.vehicleModelCount++] = i;
        }
        if (!SameSetupFields(SetupFieldsOf(record), model.setup)) {
            model.setup = SetupFieldsOf(record);
            const uint32_t entry = g_store.capturedEntry[static_cast<size_t>(i)];
            uint32_t* setupEnd = changes.setupEntries + changes.setupEntryCount;
            if (std::find(changes.setupEntries, setupEnd, entry) == setupEnd)
                changes.setupEntries[changes.setupEntryCount++] = entry;   // models sharing the entry: one set-up per vehicle
        }
    }
    std::fill(g_store.handedOut.begin(), g_store.handedOut.end(), uint8_t{0});
    g_store.marked = false;
}

// Gives the vehicles on the road of each model whose copied fields changed their new copies.
void UpdateChangedVehicles(const ComposedChanges& changes) {
    VehicleUpdate updates[kModelCount];
    for (int k = 0; k < changes.vehicleModelCount; ++k) {
        const size_t i = static_cast<size_t>(changes.vehicleModels[k]);
        const bool fromFactory = g_store.factoryDriven != kNoModel && g_store.drivesFactory[i];
        const HandlingRecord& r = fromFactory ? g_store.factory[i] : g_store.live[i];
        GameHandlingEntry composed;
        std::memcpy(&composed, g_store.shadow.data() + g_store.applied[i].carOffset, sizeof composed);
        updates[k] = {g_store.capturedEntry[i], r.Mass, r.TurnMass, r.DragMult, composed.fBuoyancyConstant,
                      {r.CentreOfMassX, r.CentreOfMassY, r.CentreOfMassZ}, r.handlingFlags};
    }
    UpdateVehicles(updates, changes.vehicleModelCount);
}

} // namespace

void ApplyToGame() {
    SyncSharedEntries();
    if (CheckHandlingTableMoved())
        return; // the game reads another table: nothing goes into game handling memory
    if (SkipMovedModels())
        FindWrittenSpans();
    ComposedChanges changes;
    if (g_store.marked)
        ComposeChangedModels(changes);
    WriteTablesSpans(g_store.writtenSpans.data(), static_cast<int>(g_store.writtenSpans.size()), g_store.shadow.data());
    if (changes.setupEntryCount > 0 && g_store.redoesSetups)
        RedoSetups(changes.setupEntries, changes.setupEntryCount);
    if (changes.vehicleModelCount > 0)
        UpdateChangedVehicles(changes);
}

//-----------------------------------------------------------------------------
// [SECTION] Table operations
//-----------------------------------------------------------------------------

HandlingRecord& Live(int modelIndex) {
    HandlingRecord& live = g_store.live.at(static_cast<size_t>(modelIndex));
    g_store.handedOut[static_cast<size_t>(modelIndex)] = 1;
    g_store.markedForReader[static_cast<size_t>(modelIndex)] = 1;
    g_store.marked = true;
    return live;
}
const HandlingRecord* LiveRecords() { return g_store.live.data(); }

int TakeMarkedRecords(int models[kModelCount]) {
    int count = 0;
    for (size_t i = 0; i < g_store.markedForReader.size(); ++i)
        if (g_store.markedForReader[i]) {
            models[count++] = static_cast<int>(i);
            g_store.markedForReader[i] = 0;
        }
    return count;
}
const HandlingRecord& Factory(int modelIndex) { return g_store.factory.at(static_cast<size_t>(modelIndex)); }
bool HandlingCaptured() { return !g_store.live.empty(); }
int CapturedHandlingIndex(int modelIndex) {
    if (!HandlingCaptured())
        return HandlingIndexOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    return g_store.applied.at(static_cast<size_t>(modelIndex)).handlingIndex;
}

bool ModelUsesTable(int modelIndex, HandlingTable table) {
    if (table == HandlingTable::Car)
        return true;
    const std::array<uint32_t, kExtraTableCount>& entries = g_store.tableEntry.at(static_cast<size_t>(modelIndex));
    for (int t = 0; t < kExtraTableCount; ++t)
        if (kExtraTables[t].table == table)
            return entries[static_cast<size_t>(t)] != 0;
    return false;
}

TranslatedText UnwritableRecordProblem(int modelIndex) {
    const HandlingRecord& live = Live(modelIndex);
    const HandlingRecord& factory = Factory(modelIndex);
    const bool factoryLimits = live.SuspensionUpperLimit == factory.SuspensionUpperLimit &&
                               live.SuspensionLowerLimit == factory.SuspensionLowerLimit;
    if (factoryLimits || SuspensionLimitsFit(live, ModelUsesTable(modelIndex, HandlingTable::Boat)))
        return {};
    TranslatedText problem = Untranslated(std::string(VehicleCatalogue[modelIndex]) + ", ");
    Append(problem, Translate(TextId::ColumnUpperLimit));
    Append(problem, SuspensionLimitsProblem(live));
    return problem;
}

TranslatedText UnwritableTableProblem() {
    for (size_t i = 0; i < g_store.live.size(); ++i) {
        TranslatedText problem = UnwritableRecordProblem(static_cast<int>(i));
        if (!IsEmpty(problem))
            return problem;
    }
    return {};
}

const std::vector<UnusedEntry>& UnusedEntries() { return g_store.unusedEntries; }

void RestoreModel(int modelIndex) {
    Live(modelIndex) = Factory(modelIndex);
    TakeGivenValues(modelIndex);
}

void RestoreAll() {
    for (size_t i = 0; i < g_store.live.size(); ++i)
        g_store.live[i] = g_store.factory[i];
    TakeGivenValues();
}

void CopyModel(int modelIndex) { g_store.copyBuffer = modelIndex; }

void PasteInto(int modelIndex) {
    if (g_store.copyBuffer == kNoModel)
        return;
    HandlingRecord pasted = Factory(g_store.copyBuffer);
    HandlingRecord& live = Live(modelIndex);
    for (const HandlingTableInfo& info : kExtraTables)
        if (!ModelUsesTable(modelIndex, info.table) || !ModelUsesTable(g_store.copyBuffer, info.table))
            std::memcpy(TableValues(pasted, info), TableValues(live, info), static_cast<size_t>(info.valueCount) * sizeof(float));
    live = pasted;
    TakeGivenValues(modelIndex);
}

int CopyBuffer() { return g_store.copyBuffer; }

void DriveFactoryHandling(int modelIndex) {
    g_store.marked = true;
    g_store.drivesFactory.assign(kModelCount, 0);
    g_store.factoryDriven = kNoModel;
    if (modelIndex == kNoModel)
        return;
    Factory(modelIndex); // checks the index
    // Models sharing one handling entry are written one after another into it: all of them drive factory.
    const uint32_t entry = HandlingEntryOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    for (int i = 0; i < kModelCount; ++i)
        g_store.drivesFactory[static_cast<size_t>(i)] =
            i == modelIndex || (entry != 0 && HandlingEntryOf(static_cast<uint16_t>(i + kFirstModelId)) == entry);
    g_store.factoryDriven = modelIndex;
}

int FactoryDrivenModel() { return g_store.factoryDriven; }

} // namespace gw
