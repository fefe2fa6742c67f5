// Reading and writing the game's handling entries, byte for byte.
#include <gtest/gtest.h>

#include "handling/handling_entries.h"
#include "handling/handling_record.h"
#include "test_support.h"

#include <cstring>
#include <set>

using namespace gw;
using gw::test::ChangedBytes;
using gw::test::EntryValue;

namespace {

// Every offset of an entry that WriteGameHandling may store: the record's fields and what the game
// derives from them (1/mass, buoyancy, the gear table 0x2C..0x73, the flags copy 0x78, the AI's and
// the reverse velocities 0x88, 0x8C); never the game's scratch at 0x90.
std::set<size_t> WrittenOffsets() {
    // Offsets 0x00..0x03, 0x77, 0x90..0x93, 0x9D..0x9F and 0xDF fall in no span, so a write that
    // touches any of them fails the test below; for example {0x2C, 0x48} ends at 0x73 and {0x78,
    // 0x18} ends at 0x8F.
    const std::pair<size_t, size_t> spans[] = {
        {0x04, 8}, {0x0C, 4}, {0x10, 4}, {0x14, 12}, {0x20, 8}, {0x28, 4}, {0x2C, 0x48}, {0x74, 3},
        {0x78, 0x18}, {0x94, 8}, {0x9C, 1}, {0xA0, 0x3C}, {0xDC, 3}};
    std::set<size_t> offsets;
    // Each (begin, size) span is expanded byte by byte: {0x74, 3} adds 0x74, 0x75 and 0x76.
    for (auto [begin, size] : spans)
        for (size_t k = 0; k < size; ++k)
            offsets.insert(begin + k);
    return offsets;
}

class GameHandling : public ::testing::Test {
protected:
    // Each test boots the simulated game first, so the entry table and model information it reads
    // are in place.
    void SetUp() override { sim::Boot(); }
};

} // namespace

TEST(GameHandlingConstants, ExactSinglePrecisionConstants) {
    // The bit patterns are compared rather than the float values, so a constant off by a single
    // unit in the last place fails.
    EXPECT_EQ(gw::test::FloatBits(kKmhPerSpeedUnit), 0x4333FC51u);
    EXPECT_EQ(gw::test::FloatBits(kAccelerationWriteScale), 0x39D1B717u);
    EXPECT_FLOAT_EQ(0.5f * kKmhPerSpeedUnit, 89.992805f);
}

TEST_F(GameHandling, WritingBackTheRecordReadChangesNoByte) {
    for (int i : {0, 11, 38, 130, 211}) {
        SCOPED_TRACE(i);
        const auto before = sim::EntryTableBytes();
        // A read followed by a write must round-trip byte for byte, including the scaled and
        // derived fields the write recomputes.
        WriteGameHandling(i, ReadGameHandling(i));
        EXPECT_EQ(sim::EntryTableBytes(), before);
    }
}

TEST_F(GameHandling, WriteStoresEveryFieldAtItsOffsetAndNothingElse) {
    HandlingRecord r;
    r.max_speed = 1.25f; r.Mass = 1234.5f; r.TurnMass = 2000.0f; r.DragMult = 2.5f;
    r.CentreOfMassX = 0.1f; r.CentreOfMassY = -0.2f; r.CentreOfMassZ = 0.3f; r.fTractionMultiplier = 0.8f;
    r.fEngineAcceleration = 25.0f; r.fEngineInertia = 12.0f; r.fBrakeDeceleration = 10.0f; r.fBrakeBias = 0.55f;
    r.fSteeringLock = 33.0f; r.fTractionLoss = 0.9f; r.fTractionBias = 0.51f; r.fSuspensionForceLevel = 1.4f;
    r.fSuspensionDampingLevel = 0.11f; r.fSuspensionHighSpdComDamp = 0.21f; r.SuspensionUpperLimit = 0.31f;
    r.SuspensionLowerLimit = -0.41f; r.SuspensionBiasBetweenFrontandRear = 0.61f;
    r.SuspensionAntiDiveMultiplier = 0.71f; r.fCollisionDamageMultiplier = 0.81f; r.fSeatOffsetDistance = 0.91f;
    r.nPercentSubmerged = 77; r.nDriveType = 'X'; r.nEngineType = 'E'; r.nNumberOfGears = 4; r.FrontLights = 3; r.RearLights = -2;
    r.VehicleAnimGroup = 17; r.nMonetaryValue = 4000000000u; r.modelFlags = 0xDEADBEEF; r.handlingFlags = 0x00420304;
    r.ABS = 1;

    const int index = 20;
    // This arbitrary pattern is planted at 0x90 before the write so the check further down can
    // prove the write left it alone.
    const uint8_t scratch[4] = {0x12, 0x34, 0x56, 0x78};
    std::memcpy(sim::EntryOfModel(400 + index) + 0x90, scratch, 4);
    const auto before = sim::EntryTableBytes();
    WriteGameHandling(index, r);
    const auto after = sim::EntryTableBytes();
    // ChangedBytes reports positions in the whole table, so subtracting base turns them into
    // offsets within this entry; the two ASSERTs confine every change to the one entry written.
    const size_t base = static_cast<size_t>(sim::EntryOfModel(400 + index) - sim::EntryOfModel(400));   // entry 19
    const std::set<size_t> allowed = WrittenOffsets();
    for (size_t offset : ChangedBytes(before, after)) {
        ASSERT_GE(offset, base);
        ASSERT_LT(offset, base + kHandlingEntrySize);
        EXPECT_TRUE(allowed.count(offset - base)) << "byte 0x" << std::hex << offset - base << " changed";
    }

    const uint8_t* e = sim::EntryOfModel(400 + index);
    EXPECT_EQ(EntryValue<float>(e, 0x84), 1.25f);
    EXPECT_EQ(EntryValue<float>(e, 0x04), 1234.5f);
    // The inverse mass is 1/1234.5, and the buoyancy is 1234.5 x 0.8 / 77 = 987.6 / 77, about
    // 12.826.
    EXPECT_EQ(EntryValue<float>(e, 0x08), 1.0f / 1234.5f);
    EXPECT_EQ(EntryValue<float>(e, 0x24), 1234.5f * 0.8f / 77.0f);
    EXPECT_EQ(EntryValue<uint32_t>(e, 0x78), 0x00420304u) << "the transmission's copy of the flags";
    EXPECT_EQ(std::memcmp(e + 0x90, scratch, 4), 0) << "the game's scratch is never written";
    // Gear 3 of four, from the top gear velocity; the AI's maximum velocity top / 1.2.
    EXPECT_FLOAT_EQ(EntryValue<float>(e, 0x50), 3.0f * (1.25f - 1.25f * 0.5f / 4.0f) / 4.0f + 1.25f * 0.5f / 4.0f);
    // With a top gear of 1.25, the AI maximum is 1.25 / 1.2 ≈ 1.041667, and the reverse below is
    // -0.3 times that, -0.3125.
    EXPECT_FLOAT_EQ(EntryValue<float>(e, 0x88), 1.25f / 1.2f);
    EXPECT_FLOAT_EQ(EntryValue<float>(e, 0x8C), -0.3f * 1.25f / 1.2f);
    // Acceleration and brake are stored scaled by 0.0004: 25 becomes 0.01 and 10 becomes 0.004.
    EXPECT_EQ(EntryValue<float>(e, 0x7C), 25.0f * 0.0004f);
    EXPECT_EQ(EntryValue<float>(e, 0x94), 10.0f * 0.0004f);
    EXPECT_EQ(EntryValue<int8_t>(e, 0x74), 'X');
    EXPECT_EQ(e[0x75], 'E');
    EXPECT_EQ(e[0x76], 4);
    EXPECT_EQ(EntryValue<uint32_t>(e, 0xD8), 4000000000u);
    // RearLights -2 is held as a signed byte at 0xDD.
    EXPECT_EQ(EntryValue<int8_t>(e, 0xDD), -2);
    EXPECT_EQ(e[0x9C], 1);

    // Reading back gives the record again (the scaled fields through their two products).
    const HandlingRecord back = ReadGameHandling(index);
    EXPECT_EQ(back.nEngineType, 'E');
    EXPECT_EQ(back.nNumberOfGears, 4);
    EXPECT_EQ(back.nDriveType, 'X');
    EXPECT_EQ(back.handlingFlags, 0x00420304u);
    EXPECT_EQ(back.ABS, 1);
    // The acceleration passes through the 0.0004 scale and back, so only a near match is expected.
    EXPECT_NEAR(back.fEngineAcceleration, 25.0f, 1e-4f);
}

TEST_F(GameHandling, SharedEntryHoldsTheRecordWrittenLast) {
    // Index i is model 400 + i, so indices 94 and 103 write the same shared entry, and the later
    // write's 2222 wins.
    ASSERT_EQ(sim::EntryOfModel(494), sim::EntryOfModel(503));
    HandlingRecord a = ReadGameHandling(94);
    HandlingRecord b = a;
    a.Mass = 1111.0f;
    b.Mass = 2222.0f;
    WriteGameHandling(94, a);
    WriteGameHandling(103, b);
    EXPECT_EQ(EntryValue<float>(sim::EntryOfModel(494), 0x04), 2222.0f);
}

TEST_F(GameHandling, ModelWithoutModelInformationIsSkipped) {
    // With model 411's model-information pointer zeroed, it has no entry: a read gives a zeroed
    // record and a write to index 11 changes nothing, while index 12 is still written.
    sim::SetModelInfoPointer(411, 0);
    EXPECT_EQ(HandlingEntryOf(411), 0u);
    const HandlingRecord empty = ReadGameHandling(11);
    EXPECT_EQ(empty.Mass, 0.0f);

    const auto before = sim::EntryTableBytes();
    HandlingRecord r = ReadGameHandling(12);
    r.Mass = 999.0f;
    WriteGameHandling(11, r);
    EXPECT_EQ(sim::EntryTableBytes(), before);
    WriteGameHandling(12, r);
    EXPECT_EQ(EntryValue<float>(sim::EntryOfModel(412), 0x04), 999.0f);
}

TEST_F(GameHandling, StrayAccessOutsideTheMappedDataFaults) {
    // A model-information pointer into a page the simulated game keeps inaccessible.
    sim::SetModelInfoPointer(400, 0xA00000);
    EXPECT_DEATH(ReadGameHandling(0), "");
}
