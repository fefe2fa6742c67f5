// Gripwise: the edit history.
//
// Index
// - [SECTION] Fields as raw bits
// - [SECTION] State
// - [SECTION] Tracking
// - [SECTION] Undo and redo
#include "handling/edit_history.h"

#include "handling/handling_fields.h"
#include "handling/handling_store.h"

#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace gw {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Fields as raw bits
//-----------------------------------------------------------------------------
// Fields are compared and restored by their bits, so a NaN equals itself and -0 differs from 0.
// Padding bytes of a record are never compared.

constexpr size_t kFieldCount = sizeof(kHandlingFields) / sizeof(kHandlingFields[0]);

size_t FieldSize(FieldType type) { return type == FieldType::Int8 ? 1 : 4; }

uint32_t FieldBits(const HandlingRecord& record, size_t field) {
    uint32_t bits = 0;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&record) + kHandlingFields[field].offset,
                FieldSize(kHandlingFields[field].type));
    return bits;
}

void SetFieldBits(HandlingRecord& record, size_t field, uint32_t bits) {
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + kHandlingFields[field].offset, &bits,
                FieldSize(kHandlingFields[field].type));
}

bool SameFields(const HandlingRecord& a, const HandlingRecord& b) {
    for (size_t field = 0; field < kFieldCount; ++field)
        if (FieldBits(a, field) != FieldBits(b, field))
            return false;
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

struct FieldChange {
    uint32_t before;   // the field's bits
    uint32_t after;
    uint8_t model;     // model index
    uint8_t field;     // index into kHandlingFields
};
static_assert(kModelCount <= 256 && kFieldCount <= 256);

using EditStep = std::vector<FieldChange>;

// Every step holds at most one change per field of every model, so this keeps kMinUndoSteps steps.
constexpr size_t kMaxChanges = kMinUndoSteps * kModelCount * kFieldCount;

struct EditHistory {
    std::vector<HandlingRecord> seen;                 // the live table at the last tracking
    std::vector<bool> modified;                       // per model: differs from its factory record
    std::vector<std::pair<int, HandlingRecord>> open; // models the open step touched, as they were before it
    std::deque<EditStep> steps;
    size_t applied = 0;                               // steps[0, applied) can be undone
    size_t changes = 0;                               // field changes held by all steps
    uint64_t generation = 0;                          // moves with every change seen or made
};

EditHistory g_history;

HandlingRecord* LiveTable() { return &Live(0); }

void NoteModel(int model) {
    g_history.modified[static_cast<size_t>(model)] = !SameFields(Live(model), Factory(model));
}

bool Started() {
    if (!g_history.seen.empty())
        return true;
    if (!HandlingCaptured())
        return false;
    g_history.seen.assign(LiveTable(), LiveTable() + kModelCount);
    g_history.modified.assign(kModelCount, false);
    for (int model = 0; model < kModelCount; ++model)
        NoteModel(model);
    ++g_history.generation;
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Tracking
//-----------------------------------------------------------------------------

void GatherChanges() {
    HandlingRecord* live = LiveTable();
    HandlingRecord* seen = g_history.seen.data();
    if (std::memcmp(live, seen, kModelCount * sizeof(HandlingRecord)) == 0)
        return;
    ++g_history.generation;
    for (int model = 0; model < kModelCount; ++model) {
        if (std::memcmp(&live[model], &seen[model], sizeof(HandlingRecord)) == 0)
            continue;
        bool touched = false;
        for (const auto& entry : g_history.open)
            touched = touched || entry.first == model;
        if (!touched)
            g_history.open.emplace_back(model, seen[model]);
        seen[model] = live[model];
        NoteModel(model);
    }
}

void DropOldestSteps() {
    while (g_history.steps.size() > kMaxUndoSteps || g_history.changes > kMaxChanges) {
        g_history.changes -= g_history.steps.front().size();
        g_history.steps.pop_front();
        --g_history.applied;
    }
}

void CloseStep() {
    EditStep step;
    for (const auto& [model, before] : g_history.open) {
        const HandlingRecord& after = g_history.seen[static_cast<size_t>(model)];
        for (size_t field = 0; field < kFieldCount; ++field) {
            const uint32_t from = FieldBits(before, field);
            const uint32_t to = FieldBits(after, field);
            if (from != to)
                step.push_back(FieldChange{from, to, static_cast<uint8_t>(model), static_cast<uint8_t>(field)});
        }
    }
    g_history.open.clear();
    if (step.empty())
        return; // edited and brought back: nothing to undo
    step.shrink_to_fit();
    while (g_history.steps.size() > g_history.applied) {
        g_history.changes -= g_history.steps.back().size();
        g_history.steps.pop_back();
    }
    g_history.changes += step.size();
    g_history.steps.push_back(std::move(step));
    ++g_history.applied;
    DropOldestSteps();
}

//-----------------------------------------------------------------------------
// [SECTION] Undo and redo
//-----------------------------------------------------------------------------

// Puts each changed field back to its value before (undo) or after (redo) the step; the history
// sees the result as its own, so it does not become a step.
void ApplyStep(const EditStep& step, bool undo) {
    for (size_t n = 0; n < step.size(); ++n) {
        const FieldChange& change = undo ? step[step.size() - 1 - n] : step[n];
        const uint32_t bits = undo ? change.before : change.after;
        SetFieldBits(Live(change.model), change.field, bits);
        SetFieldBits(g_history.seen[change.model], change.field, bits);
    }
    for (const FieldChange& change : step)
        NoteModel(change.model);
    ++g_history.generation;
}

} // namespace

void TrackEdits(bool holdStep) {
    if (!Started())
        return;
    GatherChanges();
    if (!holdStep && !g_history.open.empty())
        CloseStep();
}

bool UndoEdit() {
    TrackEdits(false);
    if (g_history.applied == 0)
        return false;
    ApplyStep(g_history.steps[--g_history.applied], true);
    return true;
}

bool RedoEdit() {
    TrackEdits(false);
    if (g_history.applied == g_history.steps.size())
        return false;
    ApplyStep(g_history.steps[g_history.applied++], false);
    return true;
}

size_t UndoDepth() { return g_history.applied; }
size_t RedoDepth() { return g_history.steps.size() - g_history.applied; }

size_t EditHistoryBytes() {
    size_t bytes = g_history.seen.capacity() * sizeof(HandlingRecord) + g_history.modified.capacity() / 8 +
                   g_history.open.capacity() * sizeof(g_history.open[0]);
    for (const EditStep& step : g_history.steps)
        bytes += sizeof(EditStep) + step.capacity() * sizeof(FieldChange);
    return bytes;
}

bool ModelModified(int modelIndex) {
    if (!Started() || modelIndex < 0 || modelIndex >= kModelCount)
        return false;
    return g_history.modified[static_cast<size_t>(modelIndex)];
}

uint64_t EditGeneration() { return g_history.generation; }

void ResetEditHistory() {
    const uint64_t generation = g_history.generation + 1;
    g_history = EditHistory{};
    g_history.generation = generation;
}

} // namespace gw
