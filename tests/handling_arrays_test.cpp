// The game's bike, flying and boat arrays in the simulated game, read at the game's literal
// addresses (never through the testbed's table or the plug-in's): their seeded entries, the
// pointers spawned vehicles hold to them, and which of their bytes `expect written-only` accepts.
#include <gtest/gtest.h>

#include "common/game_vehicle_pool.h"
#include "common/testbed_memory.h"
#include "sim_game.h"

#include <cmath>
#include <string>

using namespace gw;

namespace {

using testbed::Read;

constexpr uint32_t kBikes = 0xC3719C, kFlying = 0xC374DC, kBoats = 0xC37D1C, kArraysEnd = 0xC37FEC;

struct Array {
    const char* name;
    uint32_t address;
    int count;
    uint32_t entrySize;
    int firstIndex;
};
constexpr Array kArrays[] = {
    {"bikes", kBikes, 13, 0x40, 162},
    {"flying", kFlying, 24, 0x58, 186},
    {"boats", kBoats, 12, 0x3C, 175},
};

} // namespace

TEST(HandlingArrays, EntriesHoldTheirHandlingIndexAndFiniteValuesInTheGamesForm) {
    sim::Boot();
    for (const Array& array : kArrays) {
        for (int k = 0; k < array.count; ++k) {
            SCOPED_TRACE(std::string(array.name) + "[" + std::to_string(k) + "]");
            const uint32_t entry = array.address + static_cast<uint32_t>(k) * array.entrySize;
            EXPECT_EQ(Read<int32_t>(entry), array.firstIndex + k);
            for (uint32_t offset = 4; offset < array.entrySize; offset += 4)
                EXPECT_TRUE(std::isfinite(Read<float>(entry + offset))) << "+0x" << std::hex << offset;
        }
    }
    constexpr float kHalfPi = 1.5707964f;
    for (int k = 0; k < 13; ++k) {
        SCOPED_TRACE("bikes[" + std::to_string(k) + "]");
        const uint32_t bike = kBikes + static_cast<uint32_t>(k) * 0x40;
        for (uint32_t sine : {0x14u, 0x2Cu, 0x30u}) {   // MaxLean, WheelieAng, StoppieAng
            EXPECT_GE(Read<float>(bike + sine), -1.0f);
            EXPECT_LE(Read<float>(bike + sine), 1.0f);
        }
        EXPECT_LT(Read<float>(bike + 0x30), 0.0f);
        EXPECT_LE(std::fabs(Read<float>(bike + 0x18)), kHalfPi);   // FullAnimLean, radians
    }
    // The Speeder's wave sound (3.0) and camera height (4.0, the file's last column) differ, so that a
    // plug-in taking the file's column order for the memory's shows.
    EXPECT_EQ(Read<float>(kBoats + 1 * 0x3C + 0x1C), 3.0f);
    EXPECT_EQ(Read<float>(kBoats + 1 * 0x3C + 0x20), 4.0f);
}

TEST(HandlingArrays, SpawnedVehiclesPointAtTheirEntries) {
    sim::Boot();
    struct Row { const char* what; int model; uint32_t offset; uint32_t entry; };
    const Row rows[] = {
        {"NRG-500: its bike entry (index 166)", 522, 0x63C, kBikes + 4 * 0x40},
        {"NRG-500: the Skimmer's flying entry", 522, 0x388, kFlying},
        {"Pizzaboy shares the Faggio's bike entry (163)", 448, 0x63C, kBikes + 1 * 0x40},
        {"BMX (172)", 481, 0x63C, kBikes + 9 * 0x40},
        {"Quad: its bike entry at its own offset (170)", 471, 0x988, kBikes + 8 * 0x40},
        {"Speeder: its boat entry (176)", 452, 0x5F8, kBoats + 1 * 0x3C},
        {"Maverick: its flying entry (200)", 487, 0x388, kFlying + 14 * 0x58},
        {"RC Raider: the last flying entry (209)", 465, 0x388, kFlying + 23 * 0x58},
        {"Skimmer: flying[0] (186)", 460, 0x388, kFlying},
        {"Infernus: the Skimmer's flying entry", 411, 0x388, kFlying},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const uint32_t vehicle = seed::SpawnVehicle(row.model);
        ASSERT_NE(vehicle, 0u);
        EXPECT_EQ(Read<uint32_t>(vehicle + row.offset), row.entry);
    }
    // A car keeps no bike or boat pointer: those bytes stay as the game's creation leaves them.
    const uint32_t car = seed::FindVehicle(411);
    EXPECT_EQ(Read<uint32_t>(car + 0x63C), 0xE7E7E7E7u);
    EXPECT_EQ(Read<uint32_t>(car + 0x5F8), 0xE7E7E7E7u);
    EXPECT_EQ(Read<uint32_t>(seed::FindVehicle(471) + 0x63C), 0xE7E7E7E7u);
}

// A byte changed behind the testbed's back: accepted in an entry's fields, flagged in its handling
// index and past the last array.
TEST(HandlingArrays, WrittenOnlyAcceptsFieldBytesAndFlagsHandlingIndexes) {
    sim::Boot();
    struct Row { const char* what; uint32_t address; bool flagged; };
    const Row rows[] = {
        {"bikes[0] handling index", kBikes, true},
        {"bikes[3] handling index, last byte", kBikes + 3 * 0x40 + 3, true},
        {"bikes[0] LeanFwdCOM", kBikes + 4, false},
        {"bikes[12] StoppieStabMult, last byte", kFlying - 1, false},
        {"flying[0] handling index", kFlying, true},
        {"flying[23] SpeedResZ", kBoats - 4, false},
        {"boats[0] handling index", kBoats + 1, true},
        {"boats[11] TurnResZ, last byte", kArraysEnd - 1, false},
        {"past the boats", kArraysEnd, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        uint8_t* byte = testbed::At(row.address);
        const uint8_t seeded = *byte;
        *byte = static_cast<uint8_t>(seeded ^ 0x5A);
        EXPECT_EQ(!testbed::StrayWrites().empty(), row.flagged);
        *byte = seeded;
    }
}
