// The game's bike, flying and boat entries: which models have them, the per-frame write into their
// own bytes, shared entries, paste between kinds, a modified game. Checked through the testbed's own
// view of the game's memory.
#include <gtest/gtest.h>

#include "common/testbed_memory.h"
#include "handling/handling_store.h"
#include "handling/handling_tables.h"
#include "plugin/setting_bindings.h"
#include "test_support.h"

#include <algorithm>
#include <iterator>
#include <string>

using namespace gw;

namespace {

int Index(int modelId) { return modelId - kFirstModelId; }

double GameValue(int modelId, const char* name) {
    const testbed::EntryField* field = testbed::FindEntryField(name);
    return testbed::ReadField(testbed::EntryAddress(modelId, testbed::ArrayOfField(*field)), *field);
}

class HandlingTables : public ::testing::Test {
protected:
    void SetUp() override { sim::Boot(); }
};

} // namespace

TEST_F(HandlingTables, EveryModelHasTheEntriesTheGameGivesIt) {
    CaptureFactoryHandling();
    const std::pair<HandlingTable, const testbed::HandlingArray*> tables[] = {
        {HandlingTable::Bike, &testbed::kBikes}, {HandlingTable::Flight, &testbed::kFlying}, {HandlingTable::Boat, &testbed::kBoats}};
    int counts[3] = {};
    for (int model = 0; model < kModelCount; ++model)
        for (int t = 0; t < 3; ++t) {
            SCOPED_TRACE(std::to_string(model + kFirstModelId) + " " + tables[t].second->name);
            const bool has = testbed::EntryAddress(model + kFirstModelId, *tables[t].second) != 0;
            EXPECT_EQ(ModelUsesTable(model, tables[t].first), has);
            counts[t] += has ? 1 : 0;
        }
    EXPECT_EQ(counts[0], 14);   // 448 and 462 share one
    EXPECT_EQ(counts[1], 24);
    EXPECT_EQ(counts[2], 11);   // nobody uses boats[3]
    EXPECT_TRUE(ModelUsesTable(Index(460), HandlingTable::Flight) && ModelUsesTable(Index(460), HandlingTable::Boat));
    EXPECT_TRUE(ModelUsesTable(Index(471), HandlingTable::Bike));   // the quad bike
    EXPECT_FALSE(ModelUsesTable(Index(411), HandlingTable::Flight)); // flying[0] is the Skimmer's
}

TEST_F(HandlingTables, AnEditReachesItsEntryAndNothingElse) {
    CaptureFactoryHandling();
    ApplyToGame();
    Live(Index(522)).Bike[4] = 0.5f;             // MaxLean, 30 degrees
    Live(Index(487)).Flight[0] = 1.25f;          // Thrust
    Live(Index(460)).Boat[7] = 6.0f;             // LookLRBehindCamHeight, +0x20
    Live(Index(48 + 400)).Bike[13] = 0.9f;       // 448, whose bike entry 462 shares
    ApplyToGame();
    EXPECT_EQ(GameValue(522, "Bike.MaxLean"), 0.5);
    EXPECT_EQ(GameValue(487, "Flight.Thrust"), 1.25);
    EXPECT_EQ(GameValue(460, "Boat.LookLRBehindCamHeight"), 6.0);
    EXPECT_EQ(GameValue(462, "Bike.WheelieStabMult"), static_cast<double>(0.9f));
    EXPECT_EQ(Live(Index(462)).Bike[13], 0.9f);
    EXPECT_TRUE(testbed::StrayWrites().empty());  // an entry's handling index is not among the listed bytes
    RestoreAll();
    ApplyToGame();
    for (int model = 0; model < kModelCount; ++model)
        EXPECT_TRUE(test::GameHoldsFactory(model, Factory(model))) << model + kFirstModelId;
}

TEST_F(HandlingTables, PasteTakesTheTablesBothModelsHave) {
    CaptureFactoryHandling();
    const HandlingRecord bike = Live(Index(461));
    CopyModel(Index(411));                       // a car into a bike: the bike keeps its bike values
    PasteInto(Index(461));
    EXPECT_EQ(Live(Index(461)).Mass, Factory(Index(411)).Mass);
    EXPECT_TRUE(std::equal(std::begin(bike.Bike), std::end(bike.Bike), std::begin(Live(Index(461)).Bike)));
    CopyModel(Index(522));                       // a bike into a bike
    PasteInto(Index(461));
    EXPECT_EQ(Live(Index(461)).Bike[4], Factory(Index(522)).Bike[4]);
    CopyModel(Index(461));                       // a bike into a car: nothing of the bike's table
    PasteInto(Index(411));
    EXPECT_EQ(Live(Index(411)).Bike[4], 0.0f);
}

TEST_F(HandlingTables, AModelOutsideTheArraysOrAnEntryOutOfPlaceHasNoTable) {
    testbed::SetHandlingIndex(461, 20);                                   // a modified game: a car's index
    testbed::Write<int32_t>(testbed::kBoatArray + 0 * testbed::kBoatEntrySize, 999);   // 430's boat entry moved
    testbed::TakeReference({{testbed::kHandlingTable, testbed::kHandlingArraysEnd}});
    CaptureFactoryHandling();
    EXPECT_FALSE(ModelUsesTable(Index(461), HandlingTable::Bike));
    EXPECT_FALSE(ModelUsesTable(Index(430), HandlingTable::Boat));
    Live(Index(430)).Boat[0] = 5.0f;
    Live(Index(461)).Bike[0] = 5.0f;
    ApplyToGame();
    EXPECT_NE(testbed::Read<float>(testbed::kBoatArray + 4), 5.0f);
    EXPECT_NE(testbed::Read<float>(testbed::kBikeArray + 4), 5.0f);
    EXPECT_TRUE(testbed::StrayWrites().empty());
    for (const SettingEntry& entry : AllSettings())
        EXPECT_TRUE(entry.key.rfind("veh.61.Bike.", 0) != 0 && entry.key.rfind("veh.30.Boat.", 0) != 0) << entry.key;
}
