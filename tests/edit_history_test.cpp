// The edit history: steps gathered from whatever changed the live table, undo, redo, bounds, marks;
// and "Drive factory handling" in the per-frame write.
#include <gtest/gtest.h>

#include "handling/edit_history.h"
#include "game/game_handling.h"
#include "handling/handling_store.h"
#include "test_support.h"

#include <cmath>
#include <limits>

using namespace gw;
using gw::test::GameHoldsFactory;
using gw::test::SameRecord;

namespace {

// Each test starts from a freshly booted game with the factory handling captured; the one
// TrackEdits(false) here sets the table every later tracking compares against, so no test begins
// with a step to undo.
class EditHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Boot();
        CaptureFactoryHandling();
        TrackEdits(false); // takes note of the table
    }
};

} // namespace

// Each row changes the table by a different route, and each change must become exactly one step.
// Undo must bring back every record, not only the row's model, and redo must bring back the whole
// edited table.
TEST_F(EditHistoryTest, EveryPathThatChangesTheTableIsOneStepUndoneAndRedoneWhole) {
    const HandlingRecord factory11 = Factory(11);
    struct Row {
        const char* name;
        void (*edit)();
        int model;   // a model the step changes
    };
    // The rows share one table and run in order: "restore" brings model 11 back after the field
    // edit. "Restore all" at the end returns it to the factory record that the test's last
    // expectation checks.
    const Row rows[] = {
        {"field", [] { Live(11).Mass = 2000.0f; Live(11).nDriveType = 'X'; }, 11},
        {"restore", [] { RestoreModel(11); }, 11},
        {"paste", [] { CopyModel(160); PasteInto(11); }, 11},
        {"two models at once", [] { Live(0).fSteeringLock = 1.0f; Live(211).nPercentSubmerged = 3; }, 211},
        {"restore all", [] { RestoreAll(); }, 0},
    };
    std::vector<HandlingRecord> before, after;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole table is copied before and after, so a step that also touched some other model
        // shows up in the comparisons below.
        before.assign(&Live(0), &Live(0) + kModelCount);
        const size_t depth = UndoDepth();
        row.edit();
        // Editing alone adds no step; the step is formed when TrackEdits compares the table with
        // what it last took note of.
        TrackEdits(false);   // with the values that follow from the edit
        after.assign(&Live(0), &Live(0) + kModelCount);
        // Without this guard, a row whose edit left its model unchanged would still pass the undo
        // and redo checks.
        ASSERT_FALSE(SameRecord(before[row.model], after[row.model]));
        EXPECT_EQ(UndoDepth(), depth + 1);

        ASSERT_TRUE(UndoEdit());
        for (int i = 0; i < kModelCount; ++i)
            ASSERT_TRUE(SameRecord(Live(i), before[i])) << i;
        ASSERT_TRUE(RedoEdit());
        for (int i = 0; i < kModelCount; ++i)
            ASSERT_TRUE(SameRecord(Live(i), after[i])) << i;
        // Tracking after the redo must find the table as the history expects it, so the redo does
        // not count as a new change.
        TrackEdits(false);
        EXPECT_EQ(UndoDepth(), depth + 1) << "an undo or redo is not a step of its own";
    }
    EXPECT_TRUE(SameRecord(Live(11), factory11));
}

// While TrackEdits(true) holds a step, the changes only gather; TrackEdits(false) closes them into
// one step that undoes to the value from before the first change.
TEST_F(EditHistoryTest, AHeldStepGathersEveryChangeUntilReleasedAndAChangeBroughtBackIsNoStep) {
    const float mass = Live(0).Mass;
    for (float value : {100.0f, 200.0f, 300.0f}) { // a slider dragged over three frames
        Live(0).Mass = value;
        TrackEdits(true);
    }
    EXPECT_EQ(UndoDepth(), 0u);
    TrackEdits(false);
    EXPECT_EQ(UndoDepth(), 1u);
    ASSERT_TRUE(UndoEdit());
    EXPECT_EQ(Live(0).Mass, mass) << "the value from before the drag, not an intermediate one";

    // A change brought back to its old value before release adds nothing, and the redo left by the
    // undo above survives it.
    Live(0).Mass = 5.0f;
    TrackEdits(true);
    Live(0).Mass = mass;
    TrackEdits(false);
    EXPECT_EQ(UndoDepth(), 0u);
    EXPECT_EQ(RedoDepth(), 1u);
}

TEST_F(EditHistoryTest, EmptyHistoryAndRedoAfterANewEditAreHarmless) {
    EXPECT_FALSE(UndoEdit());
    EXPECT_FALSE(RedoEdit());
    Live(5).Mass = 1.0f;
    // The edit was never tracked, yet UndoEdit closes it into a step first and then undoes it, so
    // Mass goes back to the factory value.
    ASSERT_TRUE(UndoEdit()) << "pending changes are a step of their own";
    Live(5).DragMult = 2.0f;
    TrackEdits(false);
    // The DragMult edit is tracked after that undo, which drops the redo the undo had made
    // possible.
    EXPECT_EQ(RedoDepth(), 0u) << "a new edit drops what could be redone";
    EXPECT_FALSE(RedoEdit());
    EXPECT_EQ(Live(5).Mass, Factory(5).Mass);
    EXPECT_EQ(Live(5).DragMult, 2.0f);
}

// There are 10000 one-field steps that cycle through the models, more than the history keeps, so
// the oldest ones are dropped.
TEST_F(EditHistoryTest, BoundedToTheNewestStepsWithMemoryByFieldsNotRecords) {
    const size_t empty = EditHistoryBytes();
    for (int n = 0; n < 10000; ++n) {
        Live(n % kModelCount).Mass = static_cast<float>(n + 1);
        TrackEdits(false);
    }
    EXPECT_EQ(UndoDepth(), kMaxUndoSteps);
    // A bound of 64 bytes a step can only hold if a step stores the changed fields rather than
    // whole records.
    EXPECT_LT(EditHistoryBytes() - empty, kMaxUndoSteps * 64) << "one field a step";
    for (size_t n = 0; n < kMaxUndoSteps; ++n)
        ASSERT_TRUE(UndoEdit());
    EXPECT_FALSE(UndoEdit());
    // Steps 9000..9999 were kept; step 8904 was the last dropped one for model 0.
    EXPECT_EQ(Live(0).Mass, 8905.0f);
}

// Each step changes three fields in every model, so steps are large; the depth must still reach
// kMinUndoSteps, and the loop makes 20 steps more than that.
TEST_F(EditHistoryTest, FullTableStepsKeepAtLeastTheMinimumDepth) {
    for (int n = 0; n < static_cast<int>(kMinUndoSteps) + 20; ++n) {
        for (int i = 0; i < kModelCount; ++i)
            for (float* field : {&Live(i).max_speed, &Live(i).Mass, &Live(i).TurnMass})
                *field += 1.0f;
        TrackEdits(false);
    }
    EXPECT_GE(UndoDepth(), kMinUndoSteps);
}

// Negating a float always flips its sign bit, even for 0, so a bitwise comparison sees a change
// whatever the factory bias is.
TEST_F(EditHistoryTest, MarksFollowEditsUndoAndBitsOfTheValue) {
    EXPECT_FALSE(ModelModified(11));
    Live(11).fBrakeBias = -Live(11).fBrakeBias;
    EXPECT_FALSE(ModelModified(11)) << "as of the last tracking";
    TrackEdits(false);
    EXPECT_TRUE(ModelModified(11));
    UndoEdit();
    EXPECT_FALSE(ModelModified(11));

    // NaN is never equal to itself under ==, so only a bitwise comparison can find it unchanged at
    // the second tracking.
    Live(12).fTractionBias = std::numeric_limits<float>::quiet_NaN();
    TrackEdits(false);
    EXPECT_TRUE(ModelModified(12));
    TrackEdits(false);
    EXPECT_EQ(UndoDepth(), 1u) << "a NaN left alone is no new change";
    EXPECT_FALSE(ModelModified(-1));
    EXPECT_FALSE(ModelModified(kModelCount));
}

// The Mass edits on 94, 102 and 103 (models 494, 502 and 503) make the shared entry easy to tell
// apart: 1234 while tuned, the factory Mass while factory handling is driven.
TEST_F(EditHistoryTest, DrivingFactoryHandlingCoversTheSharedEntryAndLeavesTheLiveTable) {
    for (int model : {494, 502, 503})
        Live(model - 400).Mass = 1234.0f;
    Live(11).Mass = 999.0f;
    DriveFactoryHandling(502 - 400);
    ApplyToGame();
    EXPECT_EQ(FactoryDrivenModel(), 102);
    EXPECT_TRUE(GameHoldsFactory(94, Factory(94))) << "494, 502 and 503 share one entry";
    EXPECT_EQ(ReadGameHandling(11).Mass, 999.0f) << "other models keep their tuned handling";
    EXPECT_EQ(Live(102).Mass, 1234.0f);

    DriveFactoryHandling(kNoModel);
    ApplyToGame();
    EXPECT_EQ(ReadGameHandling(94).Mass, 1234.0f);
    // An index out of range throws, and the model driven before the call (kNoModel here) stays in
    // place.
    EXPECT_THROW(DriveFactoryHandling(kModelCount), std::out_of_range);
    EXPECT_EQ(FactoryDrivenModel(), kNoModel);
}
