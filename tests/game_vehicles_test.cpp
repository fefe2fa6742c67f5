// Every edit reaches the game: the values the entry derives, the game's existing vehicles (found in
// its vehicle pool), defensive reads of a pool that is not what it should be. Vehicles and entries
// are read through the testbed's own offsets (common/game_vehicle_pool.h).
#include <gtest/gtest.h>

#include "handling/handling_store.h"
#include "test_support.h"
#include "common/testbed_memory.h"

#include <cstring>
#include <set>
#include <vector>

using namespace gw;

namespace {

using test::Put;

std::vector<uint8_t> Bytes(uint32_t address, size_t size) {
    const auto* begin = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(address));
    return std::vector<uint8_t>(begin, begin + size);
}

double Car(uint32_t vehicle, const char* field) {
    seed::VehicleField f{};
    EXPECT_TRUE(seed::FindVehicleField(field, f)) << field;
    return seed::VehicleValue(vehicle, f);
}

class GameVehicles : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Boot();
        sim::Frame();   // initialises: the handling is captured
        ASSERT_TRUE(HandlingCaptured());
    }
};

constexpr int kInfernus = 411, kSpeeder = 452, kNrg500 = 522;

} // namespace

TEST_F(GameVehicles, EntryKeepsInverseMassAndBuoyancyConstantConsistent) {
    for (int i = 0; i < kModelCount; ++i)   // values of no record: the next frame derives them anew
        testbed::Write(seed::HandlingEntryOfModel(i + kFirstModelId) + testbed::kEntryInverseMass, -1.0f);
    sim::Frame();
    // Right after start every entry holds values derived from its captured record.
    for (int i = 0; i < kModelCount; ++i)
        EXPECT_FLOAT_EQ(seed::EntryFloat(i + kFirstModelId, testbed::kEntryInverseMass), 1.0f / Factory(i).Mass);
    struct Row { const char* what; float mass; int32_t percent; float inverseMass; float buoyancy; };
    const Row rows[] = {
        {"mass and percent", 2000.0f, 50, 1.0f / 2000.0f, 32.0f},
        {"percent only", 2000.0f, 80, 1.0f / 2000.0f, 20.0f},
        {"percent 0 keeps the last constant", 1000.0f, 0, 1.0f / 1000.0f, 20.0f},
        {"mass 0 is refused: the collision damage would not be finite", 0.0f, 0, 1.0f / 1000.0f, 20.0f},
        {"valid again", 500.0f, 100, 1.0f / 500.0f, 4.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Live(kInfernus - kFirstModelId).Mass = row.mass;
        Live(kInfernus - kFirstModelId).nPercentSubmerged = row.percent;
        sim::Frame();
        EXPECT_FLOAT_EQ(seed::EntryFloat(kInfernus, testbed::kEntryInverseMass), row.inverseMass);
        EXPECT_FLOAT_EQ(seed::EntryFloat(kInfernus, testbed::kEntryBuoyancy), row.buoyancy);
    }
}

TEST_F(GameVehicles, AnEditReachesExistingVehiclesClassByClass) {
    const uint32_t car = seed::SpawnVehicle(kInfernus);
    const uint32_t boat = seed::SpawnVehicle(kSpeeder);
    const uint32_t bike = seed::SpawnVehicle(kNrg500);
    const uint32_t other = seed::SpawnVehicle(400);
    const float bikeZ = static_cast<float>(Car(bike, "comZ"));
    ASSERT_EQ(bikeZ, 0.1f);
    const std::vector<uint8_t> otherBefore = Bytes(other, seed::kVehicleSlotBytes);
    seed::OrVehicleFlags(kInfernus, 0x80000);            // nitro installed by the game
    const std::vector<uint8_t> carBefore = Bytes(car, seed::kVehicleSlotBytes);

    for (int model : {kInfernus, kSpeeder, kNrg500}) {
        HandlingRecord& r = Live(model - kFirstModelId);
        r.Mass = 1500.0f;
        r.TurnMass = 3000.0f;
        r.DragMult = model == kSpeeder ? 0.005f : 2.0f;  // at or below 0.01 the drag is the air resistance
        r.CentreOfMassX = -0.5f;
        r.CentreOfMassY = 0.25f;
        r.CentreOfMassZ = -0.75f;
        r.nPercentSubmerged = 60;
        r.handlingFlags = 0x10000001;                    // no nitro bit in the entry
    }
    sim::Frame();

    struct Expected { const char* what; uint32_t vehicle; double turnMass, airResistance, comZ; };
    const Expected rows[] = {
        {"car", car, 3000.0, 0.001, -0.75},
        {"boat: half the turn mass", boat, 1500.0, 0.005, -0.75},
        {"bike: keeps its own centre-of-mass z", bike, 3000.0, 0.001, bikeZ},
    };
    for (const Expected& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FLOAT_EQ(static_cast<float>(Car(row.vehicle, "mass")), 1500.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(Car(row.vehicle, "turnMass")), static_cast<float>(row.turnMass));
        EXPECT_FLOAT_EQ(static_cast<float>(Car(row.vehicle, "airResistance")), static_cast<float>(row.airResistance));
        EXPECT_FLOAT_EQ(static_cast<float>(Car(row.vehicle, "buoyancy")), 100.0f / 60.0f * 0.008f * 1500.0f);
        EXPECT_FLOAT_EQ(static_cast<float>(Car(row.vehicle, "comX")), -0.5f);
        EXPECT_FLOAT_EQ(static_cast<float>(Car(row.vehicle, "comY")), 0.25f);
        EXPECT_FLOAT_EQ(static_cast<float>(Car(row.vehicle, "comZ")), static_cast<float>(row.comZ));
    }
    EXPECT_EQ(Car(car, "handlingFlags"), 0x10080001);   // the game's nitro bit kept
    EXPECT_EQ(Car(boat, "handlingFlags"), 0x10000001);
    EXPECT_EQ(Bytes(other, seed::kVehicleSlotBytes), otherBefore);

    // Only the copied fields of the vehicle change.
    const std::set<size_t> copied = {0x8C, 0x90, 0x98, 0xA0, 0xA4, 0xA8, 0xAC, 0x38C};
    const std::vector<uint8_t> carAfter = Bytes(car, seed::kVehicleSlotBytes);
    for (size_t offset : test::ChangedBytes(carBefore, carAfter))
        EXPECT_TRUE(copied.count(offset & ~size_t{3})) << "vehicle byte 0x" << std::hex << offset << " changed";
}

TEST_F(GameVehicles, VehiclesAreWrittenOnlyWhenACopiedFieldChanges) {
    const uint32_t car = seed::SpawnVehicle(kInfernus);
    Put(car + 0x8C, 1.0f);                     // the game's own business from now on
    Live(kInfernus - kFirstModelId).fSteeringLock = 10.0f;   // read live from the entry by the game
    sim::Frames(3);
    EXPECT_EQ(Car(car, "mass"), 1.0);

    // Every path that changes a record counts: a restore brings the factory mass back.
    Live(kInfernus - kFirstModelId).Mass = 2.0f;
    sim::Frame();
    RestoreModel(kInfernus - kFirstModelId);
    sim::Frame();
    EXPECT_FLOAT_EQ(static_cast<float>(Car(car, "mass")), Factory(kInfernus - kFirstModelId).Mass);
}

TEST_F(GameVehicles, AnEditOfOneModelReachesTheVehiclesOfEveryModelSharingItsEntry) {
    const uint32_t hotring494 = seed::SpawnVehicle(494);
    const uint32_t hotring503 = seed::SpawnVehicle(503);
    Live(502 - kFirstModelId).Mass = 3333.0f;
    sim::Frame();
    EXPECT_EQ(Car(hotring494, "mass"), 3333.0);
    EXPECT_EQ(Car(hotring503, "mass"), 3333.0);
    EXPECT_EQ(seed::EntryFloat(494, 0x04), 3333.0f);
}

TEST_F(GameVehicles, TheDrivenCarIsAPoolVehicleAndShutdownRestoresIt) {
    sim::Drive(kInfernus);
    sim::Frame();
    const uint32_t car = sim::SeatVehicle();
    ASSERT_NE(car, 0u);
    EXPECT_EQ(seed::FindVehicle(kInfernus), car);
    Live(kInfernus - kFirstModelId).Mass = 2222.0f;
    sim::Frame();
    EXPECT_EQ(Car(car, "mass"), 2222.0);
    sim::DestroyGame();
    EXPECT_EQ(Car(car, "mass"), Factory(kInfernus - kFirstModelId).Mass);
}

// The pool as the game might hold it before it exists or after something broke it: nothing is
// written into any vehicle, and nothing faults (each part of the pool ends at a PROT_NONE page).
TEST_F(GameVehicles, APoolThatDoesNotLookLikeOneIsSkipped) {
    const seed::PoolMemory pool = seed::InstalledPool();
    const uint32_t car = seed::SpawnVehicle(kInfernus);
    struct Row { const char* what; uint32_t address; uint32_t value; };
    const Row rows[] = {
        {"no pool", seed::kVehiclePoolPointer, 0},
        {"no slot array", pool.poolObject + 0x00, 0},
        {"no byte map", pool.poolObject + 0x04, 0},
        {"no slots", pool.poolObject + 0x08, 0},
        {"a negative count", pool.poolObject + 0x08, 0xFFFFFFFF},
        {"more than 20,000 slots", pool.poolObject + 0x08, 20001},
        {"slots wrapping the address space", pool.poolObject + 0x00, 0xFFFFF000},
        {"an entry pointer before the table", car + 0x384, 0xC2B9DC - 0xE0},
        {"an entry pointer past the table", car + 0x384, 0xC2B9DC + 210 * 0xE0},
        {"an entry pointer inside an entry", car + 0x384, 0xC2B9DC + 11 * 0xE0 + 4},
        {"a null entry pointer", car + 0x384, 0},
    };
    float mass = 100.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const uint32_t saved = testbed::Read<uint32_t>(row.address);
        Put(row.address, row.value);
        const std::vector<uint8_t> before = Bytes(car, seed::kVehicleSlotBytes);
        Live(kInfernus - kFirstModelId).Mass = mass += 1.0f;
        sim::Frame();
        EXPECT_EQ(Bytes(car, seed::kVehicleSlotBytes), before);
        EXPECT_EQ(seed::EntryFloat(kInfernus, 0x04), mass);   // the entry still gets the edit
        Put(row.address, saved);
    }
    Live(kInfernus - kFirstModelId).Mass = 4444.0f;
    sim::Frame();
    EXPECT_EQ(Car(car, "mass"), 4444.0);
}

TEST_F(GameVehicles, AFullPoolIsWalkedToItsLastSlotAndNoFurther) {
    for (int capacity : {1, sim::kDefaultVehicleSlots, 2000}) {
        SCOPED_TRACE(capacity);
        sim::CreateVehiclePool(capacity);
        for (int i = 0; i < capacity; ++i)
            ASSERT_NE(seed::SpawnVehicle(i == capacity - 1 ? kInfernus : 400), 0u);
        EXPECT_EQ(seed::SpawnVehicle(400), 0u);
        Live(kInfernus - kFirstModelId).Mass = static_cast<float>(capacity);
        sim::Frame();
        EXPECT_EQ(Car(seed::FindVehicle(kInfernus), "mass"), capacity);
    }
}
