// The handling store: capture, apply, restore, copy and paste over the simulated game.
#include <gtest/gtest.h>

#include "game/game_handling.h"
#include "handling/handling_store.h"
#include "test_support.h"

#include <cstring>
#include <stdexcept>

using namespace gw;
using gw::test::EntryValue;
using gw::test::SameRecord;

namespace {

class HandlingStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Boot();
        CaptureFactoryHandling();
    }
};

} // namespace

TEST_F(HandlingStoreTest, CaptureFillsBothTablesWithTheGameValues) {
    for (int i = 0; i < kModelCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameRecord(Live(i), Factory(i)));
        EXPECT_EQ(Live(i).Mass, EntryValue<float>(sim::EntryOfModel(400 + i), 0x04));
    }
    EXPECT_THROW(Live(kModelCount), std::out_of_range);
    EXPECT_THROW(Factory(-1), std::out_of_range);
    EXPECT_EQ(CopyBuffer(), kNoModel);
}

TEST_F(HandlingStoreTest, ApplyWritesEveryModelAndModelsSharingAnEntryAgree) {
    Live(11).Mass = 4321.0f;          // Infernus, an entry of its own
    Live(94).Mass = 1.0f;             // 494, 502 and 503 share one entry: of two edits of a field
    Live(103).Mass = 3.0f;            // the highest model index wins, as when the last write won
    Live(94).fSteeringLock = 12.0f;   // an edit of one member reaches all of them
    ApplyToGame();
    EXPECT_EQ(EntryValue<float>(sim::EntryOfModel(411), 0x04), 4321.0f);
    EXPECT_EQ(EntryValue<float>(sim::EntryOfModel(494), 0x04), 3.0f);
    EXPECT_EQ(EntryValue<float>(sim::EntryOfModel(494), 0xA0), 12.0f);
    for (int i : {94, 102, 103}) {
        EXPECT_EQ(Live(i).Mass, 3.0f);
        EXPECT_EQ(Live(i).fSteeringLock, 12.0f);
    }
    EXPECT_EQ(ModelsSharingEntry(102), (std::vector<int>{94, 102, 103}));
    EXPECT_TRUE(ModelsSharingEntry(11).empty());

    // A restore of one member (any path that replaces a record) reaches the others too.
    RestoreModel(102);
    ApplyToGame();
    for (int i : {94, 102, 103})
        EXPECT_TRUE(SameRecord(Live(i), Factory(i)));

    // Whatever else puts into a written field is replaced on the next apply.
    std::memset(sim::EntryOfModel(411) + 0x04, 0, 4);
    ApplyToGame();
    EXPECT_EQ(EntryValue<float>(sim::EntryOfModel(411), 0x04), 4321.0f);
}

TEST_F(HandlingStoreTest, TheGamesSharedEntriesAreFoundAndNoOthers) {
    const std::vector<std::vector<int>> groups = {
        {407, 544}, {466, 604}, {489, 505}, {494, 502, 503}, {543, 605}, {569, 590}, {448, 462},
    };
    std::vector<int> expectedGroupOf(kModelCount, -1);
    for (size_t g = 0; g < groups.size(); ++g)
        for (int model : groups[g])
            expectedGroupOf[static_cast<size_t>(model - 400)] = static_cast<int>(g);
    for (int i = 0; i < kModelCount; ++i) {
        SCOPED_TRACE(400 + i);
        const int g = expectedGroupOf[static_cast<size_t>(i)];
        std::vector<int> members;
        if (g >= 0)
            for (int model : groups[static_cast<size_t>(g)])
                members.push_back(model - 400);
        EXPECT_EQ(ModelsSharingEntry(i), members);
    }
}

TEST_F(HandlingStoreTest, PasteGivesTheFactoryRecordOfTheCopiedModel) {
    Live(11).Mass = 9999.0f;
    CopyModel(11);
    PasteInto(20);
    EXPECT_TRUE(SameRecord(Live(20), Factory(11)));
    EXPECT_EQ(CopyBuffer(), 11);
    PasteInto(21);
    EXPECT_TRUE(SameRecord(Live(21), Factory(11)));
    PasteInto(11);                    // onto itself: restores it
    EXPECT_TRUE(SameRecord(Live(11), Factory(11)));
}

TEST_F(HandlingStoreTest, PasteWithEmptyBufferDoesNothing) {
    Live(5).Mass = 77.0f;
    PasteInto(5);
    EXPECT_EQ(Live(5).Mass, 77.0f);
}

TEST_F(HandlingStoreTest, RestoreOneAndAllReplaceWholeRecordsWithoutTouchingTheGame) {
    Live(3).nEngineType = 0x45;
    Live(3).handlingFlags = 1;
    RestoreModel(3);
    EXPECT_TRUE(SameRecord(Live(3), Factory(3)));

    for (int i = 0; i < kModelCount; ++i)
        Live(i).Mass = 5.0f;
    ApplyToGame();
    CopyModel(7);
    const auto before = sim::EntryTableBytes();
    RestoreAll();
    EXPECT_EQ(sim::EntryTableBytes(), before);
    for (int i = 0; i < kModelCount; ++i)
        EXPECT_TRUE(SameRecord(Live(i), Factory(i)));
    EXPECT_EQ(CopyBuffer(), 7);
    ApplyToGame();
    EXPECT_EQ(EntryValue<float>(sim::EntryOfModel(400), 0x04), Factory(0).Mass);
}
