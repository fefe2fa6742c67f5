// Suspension edits reach the vehicles on the road: after an edit of the suspension limits or force
// level the plug-in runs the game's own suspension set-up (vtable slot 48) of every vehicle using the
// entry, once per change; vehicles and set-up calls are read through the testbed's own offsets and
// counts (common/game_suspension.h), the expected values from the game's recipe.
#include <gtest/gtest.h>

#include "common/game_suspension.h"
#include "common/testbed_memory.h"
#include "handling/edit_history.h"
#include "handling/handling_store.h"
#include "test_support.h"

#include <string>

using namespace gw;

namespace {

// The chat is read only after this much simulated time has passed. ChatAfterWelcome then drops the
// first two lines, so only the lines the plug-in posted itself stay.
constexpr uint32_t kWelcomeDelayMs = 2500;
constexpr int kLandstalker = 400, kMaverick = 487, kQuad = 471, kDodo = 593, kNrg500 = 522, kBmx = 481,
              kMonster = 444, kTrailer = 435, kSpeeder = 452, kFreight = 537;

// Looks up the field by name in the testbed's table and reads it for one wheel. An unknown name
// fails the test but still reads with the zeroed field description.
double Car(uint32_t vehicle, const char* field, int wheel = 0) {
    seed::VehicleField f{};
    EXPECT_TRUE(seed::FindVehicleField(field, f)) << field;
    return seed::VehicleValue(vehicle, f, wheel);
}

// Model ids start at kFirstModelId, while the handling store is indexed from zero.
HandlingRecord& LiveOf(int modelId) { return Live(modelId - kFirstModelId); }

// What the game's car set-up makes of the limits and force level for a model's wheels.
struct Setup {
    float spring, heightFront, heightRear;
};
// Example: upper 0.42, lower -0.31 and force 2.25 give spring 0.73 and compressed 1 - 1/9 ≈ 0.889.
// The front height is then ≈ 0.649 + frontSize/2 - (frontZ + 0.42), and the rear height uses the
// rear wheel size and position.
Setup Recipe(int modelId, float upper, float lower, float force) {
    const seed::ModelWheels w = seed::WheelsOfModel(modelId);
    const float spring = upper - lower;
    const float compressed = 1.0f - 1.0f / (4.0f * force);
    return {spring, compressed * spring + w.frontSize / 2 - (w.frontZ + upper),
            compressed * spring + w.rearSize / 2 - (w.rearZ + upper)};
}

// Rebuilds the expected set-up from the record's three suspension values. It checks the spring
// length of all four wheels and both heights, within EXPECT_FLOAT_EQ's few-ULP tolerance.
void ExpectSetUpFrom(uint32_t vehicle, int modelId, const HandlingRecord& r) {
    const Setup want = Recipe(modelId, r.SuspensionUpperLimit, r.SuspensionLowerLimit, r.fSuspensionForceLevel);
    for (int wheel = 0; wheel < 4; ++wheel)
        EXPECT_FLOAT_EQ(static_cast<float>(Car(vehicle, "springLength", wheel)), want.spring) << "wheel " << wheel;
    EXPECT_FLOAT_EQ(static_cast<float>(Car(vehicle, "heightFront")), want.heightFront);
    EXPECT_FLOAT_EQ(static_cast<float>(Car(vehicle, "heightRear")), want.heightRear);
}

class SuspensionSetup : public ::testing::Test {
protected:
    // Every test needs the handling already captured, so the first frame runs before any spawn or
    // edit. ASSERT stops the test if the capture did not happen.
    void SetUp() override {
        sim::Boot();
        sim::Frame();   // initialises: the handling is captured
        ASSERT_TRUE(HandlingCaptured());
    }
    // The chat after the welcome lines.
    static std::vector<std::string> ChatAfterWelcome() {
        // Two frames after the delay let the posted lines land. std::min keeps the begin iterator
        // inside the vector when the chat holds fewer than two lines.
        sim::Advance(kWelcomeDelayMs);
        sim::Frames(2);
        const std::vector<std::string>& chat = sim::GetLoader().chat;
        return std::vector<std::string>(chat.begin() + std::min<size_t>(chat.size(), 2), chat.end());
    }
};

} // namespace

// One model from each of four classes is spawned and checked against the factory record. Each of
// the three values is then edited in turn, one frame apart, and checked against the live record.
TEST_F(SuspensionSetup, EachOfTheThreeValuesReachesSpawnedCarsHelicoptersPlanesAndQuads) {
    struct Edit { const char* what; float HandlingRecord::*field; float value; };
    const Edit edits[] = {
        {"upper limit", &HandlingRecord::SuspensionUpperLimit, 0.42f},
        {"lower limit", &HandlingRecord::SuspensionLowerLimit, -0.31f},
        {"force level", &HandlingRecord::fSuspensionForceLevel, 2.25f},
    };
    for (int model : {kLandstalker, kMaverick, kDodo, kQuad}) {
        SCOPED_TRACE(model);
        const uint32_t vehicle = seed::SpawnVehicle(model);
        ExpectSetUpFrom(vehicle, model, Factory(model - kFirstModelId));   // the game's own call at creation
        for (const Edit& edit : edits) {
            SCOPED_TRACE(edit.what);
            // Writes through a pointer to member, so one loop covers all three fields.
            LiveOf(model).*edit.field = edit.value;
            sim::Frame();
            ExpectSetUpFrom(vehicle, model, LiveOf(model));
        }
        // The count is one call at creation plus one per edit. An edit that did not trigger a call
        // would leave 3.
        EXPECT_EQ(seed::SuspensionSetupCalls(model), 1 + 3);
    }
}

// One call per vehicle and edit for the classes with a set-up; none for boats and trains, none for a
// car with hydraulics installed, none in frames without a change.
TEST_F(SuspensionSetup, EveryVehicleOfTheEntryGetsOneCallPerChange) {
    // runtimeFlags is ORed into the spawned vehicles before any frame. atCreation and perEdit are
    // the expected call counts. The hydraulics row expects no call per edit, while the nitro row
    // still expects one.
    struct Row { const char* what; int model; uint32_t runtimeFlags; int atCreation; int perEdit; };
    const Row rows[] = {
        {"car", kLandstalker, 0, 1, 1},
        {"car with nitro", 401, 0x80000, 1, 1},
        {"car with hydraulics", 402, 0x20000, 1, 0},
        {"bike", kNrg500, 0, 1, 1},
        {"BMX", kBmx, 0, 1, 1},
        {"monster truck", kMonster, 0, 1, 1},
        {"trailer", kTrailer, 0, 1, 1},
        {"boat", kSpeeder, 0, 0, 0},
        {"train", kFreight, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        seed::SpawnVehicle(row.model);
        seed::OrVehicleFlags(row.model, row.runtimeFlags);
        // Only the creation call can have happened here, because no frame has run since the spawn.
        EXPECT_EQ(seed::SuspensionSetupCalls(row.model), row.atCreation);
        for (int edit = 1; edit <= 3; ++edit) {
            LiveOf(row.model).SuspensionUpperLimit += 0.01f;
            sim::Frame();
            // The expected count after edit n is atCreation + n * perEdit. For example, the car
            // after its second edit expects 1 + 2 = 3, and the boat stays at 0.
            EXPECT_EQ(seed::SuspensionSetupCalls(row.model), row.atCreation + edit * row.perEdit);
        }
        LiveOf(row.model).fSuspensionDampingLevel += 0.1f;   // read live by the game: no set-up
        sim::Frames(3);
        // Three more frames, with only a damping change, must leave the count exactly where the
        // third edit left it.
        EXPECT_EQ(seed::SuspensionSetupCalls(row.model), row.atCreation + 3 * row.perEdit);
    }
}

// Model 494 is spawned twice, so it starts with two creation calls. The edit is made through 502's
// entry, yet every vehicle of all three models gets exactly one more call.
TEST_F(SuspensionSetup, ModelsSharingAnEntryCallEachVehicleOnce) {
    for (int model : {494, 502, 503})
        seed::SpawnVehicle(model);
    seed::SpawnVehicle(494);
    LiveOf(502).SuspensionLowerLimit = -0.2f;   // given to every model of the entry
    sim::Frame();
    EXPECT_EQ(seed::SuspensionSetupCalls(494), 2 + 2);
    EXPECT_EQ(seed::SuspensionSetupCalls(502), 1 + 1);
    EXPECT_EQ(seed::SuspensionSetupCalls(503), 1 + 1);
}

// calls starts at 1 for the creation call. Each path in the table must add exactly one call in the
// frame that follows it.
TEST_F(SuspensionSetup, EveryPathThatChangesTheValuesCounts) {
    const int sel = kLandstalker - kFirstModelId;
    const uint32_t car = seed::SpawnVehicle(kLandstalker);
    int calls = 1;
    struct Row { const char* what; void (*change)(int sel); };
    const Row rows[] = {
        {"edit", [](int s) { Live(s).SuspensionUpperLimit = 0.5f; }},
        {"undo", [](int) { UndoEdit(); }},
        {"redo", [](int) { RedoEdit(); }},
        {"restore", [](int s) { RestoreModel(s); }},
        {"paste another model", [](int s) { CopyModel(s + 1); PasteInto(s); }},
        {"drive factory handling", [](int s) { DriveFactoryHandling(s); }},
        {"stop driving factory handling", [](int) { DriveFactoryHandling(kNoModel); }},
        {"restore every vehicle", [](int) { RestoreAll(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TrackEdits(false);
        row.change(sel);
        TrackEdits(false);
        sim::Frame();
        EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), ++calls);
    }
    // The last path restores every vehicle, so the car must end up set up from the factory record.
    ExpectSetUpFrom(car, kLandstalker, Factory(sel));
}

// Two fields change in each of five frames. The expected 1 + 5 shows that the changes are merged
// into one call per frame rather than one per field.
TEST_F(SuspensionSetup, ADragCallsAtMostOnceAFrame) {
    seed::SpawnVehicle(kLandstalker);
    for (int frame = 1; frame <= 5; ++frame) {
        LiveOf(kLandstalker).SuspensionUpperLimit += 0.01f;
        LiveOf(kLandstalker).fSuspensionForceLevel += 0.1f;
        sim::Frame();
    }
    EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), 1 + 5);
}

// Another modification's vtable, or the game's set-up slot hooked: nothing is called for those
// vehicles, the model is named once, the others go on.
TEST_F(SuspensionSetup, AVehicleWhoseSetupIsNotTheGamesIsLeftAloneAndNamedOnce) {
    const uint32_t hooked = seed::SpawnVehicle(kLandstalker);
    seed::SpawnVehicle(kMaverick);
    const uint32_t other = seed::SpawnVehicle(kQuad);
    seed::SetVehiclesVtable(kLandstalker, 0x10001000);                  // no vtable of the game's
    testbed::Write(0x871680 + seed::kSetupSlot, 0x10002000u);           // the helicopter's slot 48 hooked
    const float heightBefore = static_cast<float>(Car(hooked, "heightFront"));
    for (int edit = 0; edit < 3; ++edit) {
        for (int model : {kLandstalker, kMaverick, kQuad})
            LiveOf(model).SuspensionUpperLimit += 0.05f;
        sim::Frame();
    }
    // Both skipped models keep only their creation call, while the quad gets one call for each of
    // its three edits.
    EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), 1);
    EXPECT_EQ(seed::SuspensionSetupCalls(kMaverick), 1);
    EXPECT_EQ(seed::SuspensionSetupCalls(kQuad), 1 + 3);
    // Compared exactly, since nothing may be written to the skipped car.
    EXPECT_EQ(static_cast<float>(Car(hooked, "heightFront")), heightBefore);
    ExpectSetUpFrom(other, kQuad, LiveOf(kQuad));
    // Three edits of each skipped model still give just one chat line per model.
    const std::vector<std::string> chat = ChatAfterWelcome();
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_NE(chat[0].find("400 Landstalker"), std::string::npos) << chat[0];
    EXPECT_NE(chat[1].find("487 Maverick"), std::string::npos) << chat[1];
    EXPECT_NE(chat[0].find("another modification"), std::string::npos) << chat[0];
}

// The faulting call is made once, on the first edit. The two later edits must not call it again,
// so the count stays at creation plus one.
TEST_F(SuspensionSetup, AFaultingCallIsCaughtNamedOnceAndNotRepeatedForThatVehicle) {
    seed::SpawnVehicle(kLandstalker);
    seed::MakeSuspensionSetupFault(kLandstalker, true);
    for (int edit = 0; edit < 3; ++edit) {
        LiveOf(kLandstalker).SuspensionUpperLimit += 0.05f;
        sim::Frame();
    }
    EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), 1 + 1);
    const std::vector<std::string> chat = ChatAfterWelcome();
    ASSERT_EQ(chat.size(), 1u);
    EXPECT_NE(chat[0].find("400 Landstalker"), std::string::npos) << chat[0];
    EXPECT_NE(chat[0].find("failed"), std::string::npos) << chat[0];

    // A new vehicle of the model (in the freed slot) is called again.
    seed::MakeSuspensionSetupFault(kLandstalker, false);
    // With the model's vehicle despawned, this edit has nothing to call. The respawn then adds a
    // creation call and the next edit one more, giving 2 + 2.
    sim::DespawnVehicles(kLandstalker);
    LiveOf(kLandstalker).SuspensionUpperLimit += 0.05f;
    sim::Frame();
    const uint32_t again = seed::SpawnVehicle(kLandstalker);
    LiveOf(kLandstalker).SuspensionUpperLimit += 0.05f;
    sim::Frame();
    EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), 2 + 2);
    ExpectSetUpFrom(again, kLandstalker, LiveOf(kLandstalker));
}

// An edit made after the only vehicle is despawned must call nothing, so the count stays at the
// creation call.
TEST_F(SuspensionSetup, FreedSlotsAndABrokenPoolCallNothing) {
    seed::SpawnVehicle(kLandstalker);
    sim::DespawnVehicles(kLandstalker);
    LiveOf(kLandstalker).SuspensionUpperLimit = 0.5f;
    sim::Frame();
    EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), 1);

    seed::SpawnVehicle(kLandstalker);
    const uint32_t pool = seed::InstalledPool().poolObject;
    // test::Put changes game memory without updating the testbed's reference image. The plug-in's
    // next pool walk therefore sees a pool with no slots.
    test::Put(pool + 0x08, 0u);   // no slots
    LiveOf(kLandstalker).SuspensionUpperLimit = 0.6f;
    sim::Frame();
    EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), 2);
}

// One creation call and one edit give 2. DestroyGame must add none, and it must leave the factory
// upper limit in the game's entry at offset 0xB8.
TEST_F(SuspensionSetup, ShutdownCallsNothing) {
    seed::SpawnVehicle(kLandstalker);
    LiveOf(kLandstalker).SuspensionUpperLimit = 0.5f;
    sim::Frame();
    sim::DestroyGame();
    EXPECT_EQ(seed::SuspensionSetupCalls(kLandstalker), 2);
    EXPECT_EQ(seed::EntryFloat(kLandstalker, 0xB8), Factory(0).SuspensionUpperLimit);
}
