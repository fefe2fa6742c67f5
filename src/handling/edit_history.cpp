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
#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

namespace gw {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Fields as raw bits
//-----------------------------------------------------------------------------
// Fields are compared and restored by their bits, so a NaN equals itself and -0 differs from 0.
// Padding bytes of a record are never compared.

uint32_t FieldBits(const HandlingRecord& record, size_t field) {
    uint32_t bits = 0;
    std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&record) + kHandlingFields[field].offset,
                FieldSize(kHandlingFields[field]));
    return bits;
}

void SetFieldBits(HandlingRecord& record, size_t field, uint32_t bits) {
    std::memcpy(reinterpret_cast<unsigned char*>(&record) + kHandlingFields[field].offset, &bits,
                FieldSize(kHandlingFields[field]));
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
static_assert(kModelCount <= 256 && kHandlingFieldCount <= 256);

// Every step holds at most one change per field of every model, so this keeps kMinUndoSteps steps.
constexpr size_t kMaxChanges = kMinUndoSteps * kModelCount * kHandlingFieldCount;

// Bytes the history's containers hold on the heap, counted as they allocate: what it reports is what
// it holds, the containers' own blocks included.
size_t g_heapBytes = 0;

template <typename T>
struct CountedAllocator {
    using value_type = T;
    CountedAllocator() = default;
    template <typename U>
    CountedAllocator(const CountedAllocator<U>&) {}
    T* allocate(size_t count) {
        T* block = std::allocator<T>().allocate(count);
        g_heapBytes += count * sizeof(T);
        return block;
    }
    void deallocate(T* block, size_t count) {
        g_heapBytes -= count * sizeof(T);
        std::allocator<T>().deallocate(block, count);
    }
    template <typename U>
    bool operator==(const CountedAllocator<U>&) const { return true; }
    template <typename U>
    bool operator!=(const CountedAllocator<U>&) const { return false; }
};

template <typename T>
using CountedVector = std::vector<T, CountedAllocator<T>>;
template <typename T>
using CountedDeque = std::deque<T, CountedAllocator<T>>;

// The steps' changes lie back to back in one container, oldest step first: a step of one field
// costs its 12 bytes, not a block of its own.
struct EditHistory {
    CountedVector<HandlingRecord> seen;                 // the live table at the last tracking
    CountedVector<bool> modified;                       // per model: differs from its factory record
    CountedVector<std::pair<int, HandlingRecord>> open; // models the open step touched, as they were before it
    CountedDeque<FieldChange> changes;                  // every step's changes
    CountedDeque<uint32_t> stepSizes;                   // changes per step, oldest first
    size_t applied = 0;                                 // steps [0, applied) can be undone
    size_t appliedChanges = 0;                          // the changes of those steps
    uint64_t generation = 0;                            // moves with every change seen or made
    uint64_t capture = 0;                               // the capture of the factory handling it follows
};

EditHistory g_history;

void NoteModel(int model) {
    g_history.modified[static_cast<size_t>(model)] = !SameFields(LiveRecords()[model], Factory(model));
}

bool Started() {
    if (!g_history.seen.empty())
        return true;
    if (!HandlingCaptured())
        return false;
    g_history.seen.assign(LiveRecords(), LiveRecords() + kModelCount);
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
    DeriveEditedValues();   // an edit's following values join its step
    const HandlingRecord* live = LiveRecords();
    HandlingRecord* seen = g_history.seen.data();
    int marked[kModelCount];
    const int markedCount = TakeMarkedRecords(marked);
    for (int k = 0; k < markedCount; ++k) {
        const int model = marked[k];
        if (std::memcmp(&live[model], &seen[model], sizeof(HandlingRecord)) == 0)
            continue;
        ++g_history.generation;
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
    while (g_history.stepSizes.size() > kMaxUndoSteps || g_history.changes.size() > kMaxChanges) {
        const size_t count = g_history.stepSizes.front();
        g_history.changes.erase(g_history.changes.begin(), g_history.changes.begin() + static_cast<std::ptrdiff_t>(count));
        g_history.stepSizes.pop_front();
        --g_history.applied;
        g_history.appliedChanges -= count;
    }
}

void CloseStep() {
    size_t count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [model, before] : g_history.open) {
            const HandlingRecord& after = g_history.seen[static_cast<size_t>(model)];
            for (size_t field = 0; field < kHandlingFieldCount; ++field) {
                const uint32_t from = FieldBits(before, field);
                const uint32_t to = FieldBits(after, field);
                if (from == to)
                    continue;
                if (pass == 0)
                    ++count;
                else
                    g_history.changes.push_back(FieldChange{from, to, static_cast<uint8_t>(model), static_cast<uint8_t>(field)});
            }
        }
        if (count == 0)
            break; // edited and brought back: nothing to undo, nothing dropped
        if (pass == 0) {
            // A new step drops what could be redone.
            g_history.changes.resize(g_history.appliedChanges);
            g_history.stepSizes.resize(g_history.applied);
        }
    }
    g_history.open.clear();
    if (count == 0)
        return;
    g_history.stepSizes.push_back(static_cast<uint32_t>(count));
    ++g_history.applied;
    g_history.appliedChanges += count;
    DropOldestSteps();
}

//-----------------------------------------------------------------------------
// [SECTION] Undo and redo
//-----------------------------------------------------------------------------

// Puts each changed field of the step whose changes start at `first` back to its value before
// (undo) or after (redo) the step; the history sees the result as its own, so it does not become a step.
void ApplyStep(size_t first, size_t count, bool undo) {
    for (size_t n = 0; n < count; ++n) {
        const FieldChange& change = g_history.changes[first + (undo ? count - 1 - n : n)];
        const uint32_t bits = undo ? change.before : change.after;
        SetFieldBits(Live(change.model), change.field, bits);
        SetFieldBits(g_history.seen[change.model], change.field, bits);
    }
    for (size_t n = 0; n < count; ++n) {
        NoteModel(g_history.changes[first + n].model);
        TakeGivenValues(g_history.changes[first + n].model);
    }
    ++g_history.generation;
}

// The history of one capture: a new capture of the factory handling forgets everything.
void FollowCapture() {
    if (g_history.capture != FactoryCaptureCount()) {
        ResetEditHistory();
        g_history.capture = FactoryCaptureCount();
    }
}

} // namespace

void TrackEdits(bool holdStep) {
    FollowCapture();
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
    const size_t count = g_history.stepSizes[--g_history.applied];
    g_history.appliedChanges -= count;
    ApplyStep(g_history.appliedChanges, count, true);
    return true;
}

bool RedoEdit() {
    TrackEdits(false);
    if (g_history.applied == g_history.stepSizes.size())
        return false;
    const size_t count = g_history.stepSizes[g_history.applied++];
    ApplyStep(g_history.appliedChanges, count, false);
    g_history.appliedChanges += count;
    return true;
}

size_t UndoDepth() {
    FollowCapture();
    return g_history.applied;
}
size_t RedoDepth() {
    FollowCapture();
    return g_history.stepSizes.size() - g_history.applied;
}

size_t EditHistoryBytes() {
    FollowCapture();
    return g_heapBytes;
}

bool ModelModified(int modelIndex) {
    FollowCapture();
    if (!Started() || modelIndex < 0 || modelIndex >= kModelCount)
        return false;
    return g_history.modified[static_cast<size_t>(modelIndex)];
}

uint64_t EditGeneration() {
    FollowCapture();
    return g_history.generation;
}

void ResetEditHistory() {
    const uint64_t generation = g_history.generation + 1;
    const uint64_t capture = g_history.capture;
    g_history = EditHistory{};
    g_history.generation = generation;
    g_history.capture = capture;
}

} // namespace gw
