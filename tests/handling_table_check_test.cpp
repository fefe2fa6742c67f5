// Another modification moved the game's handling table: the plug-in sees it in the game's code that
// loads the handling manager or in the driven vehicle's entry pointer, says so once, and from then on
// writes nothing into game handling memory (entries and vehicles). Addresses are the testbed's own.
#include <gtest/gtest.h>

#include "common/testbed_memory.h"
#include "handling/handling_store.h"
#include "menu_test_support.h"
#include "plugin/lifecycle.h"
#include "test_support.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace gw;

namespace {

constexpr int kInfernus = 411;
constexpr uint32_t kVehicleEntryPointer = 0x384;
constexpr uint32_t kVehicleMass = 0x8C;
const char* const kMovedText = "Another modification moved the handling table: Gripwise cannot edit it";
const std::string kMovedChatLine = std::string("{42f480}[Gripwise]{f48f42} ") + kMovedText;

using test::Put;

void PutGameCode(const std::vector<uint8_t>& bytes) {
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(testbed::kHandlingManagerLoad)), bytes.data(), bytes.size());
}

long MovedChatLines() {
    const auto& chat = sim::GetLoader().chat;
    return std::count(chat.begin(), chat.end(), kMovedChatLine);
}

// How the move shows: planted before the plug-in starts or while it runs.
enum class When { BeforeStart, WhileRunning };

struct Row {
    const char* name;
    When when;
    std::vector<uint8_t> code;      // the game's code at the manager's load; empty: unmodified
    uint32_t drivenEntry;           // the driven car's entry pointer; 0: the game's own
    bool moved;
};

// The game's own bytes with one part changed, and entry pointers on both sides of the table's ends.
const Row kRows[] = {
    {"another manager's address, from the start", When::BeforeStart, {0xB9, 0x00, 0x00, 0x40, 0x00}, 0, true},
    {"another manager's address, while running", When::WhileRunning, {0xB9, 0x00, 0x00, 0x40, 0x00}, 0, true},
    {"another instruction, the address kept", When::WhileRunning, {0xE8, 0xC8, 0xB9, 0xC2, 0x00}, 0, true},
    {"the game's own code again", When::WhileRunning, {0xB9, 0xC8, 0xB9, 0xC2, 0x00}, 0, false},
    {"entry pointer before the table", When::WhileRunning, {}, testbed::kHandlingTable - testbed::kEntrySize, true},
    {"entry pointer just past the table", When::WhileRunning, {}, testbed::kHandlingTableEnd, true},
    {"entry pointer into a moved table", When::BeforeStart, {}, 0x20400000, true},
    {"entry pointer to the last entry", When::WhileRunning, {}, testbed::kHandlingTableEnd - testbed::kEntrySize, false},
    {"entry pointer to the first entry", When::WhileRunning, {}, testbed::kHandlingTable, false},
};

} // namespace

// The plug-in lives once in a process: each row boots in a process of its own.
class HandlingTableCheck : public testing::TestWithParam<Row> {};

TEST_P(HandlingTableCheck, AMovedTableStopsEveryWriteAndIsNamedOnce) {
    const int infernus = kInfernus - kFirstModelId;
    const Row& row = GetParam();
    SCOPED_TRACE(row.name);
    sim::Boot();
    sim::Drive(kInfernus);
    const uint32_t car = sim::SeatVehicle();
    ASSERT_NE(car, 0u);
    const uint32_t ownEntry = testbed::Read<uint32_t>(car + kVehicleEntryPointer);
    const auto plant = [&] {
        if (!row.code.empty())
            PutGameCode(row.code);
        if (row.drivenEntry != 0)
            Put(car + kVehicleEntryPointer, row.drivenEntry);
    };
    if (row.when == When::BeforeStart)
        plant();
    sim::Frame();
    ASSERT_TRUE(Lifecycle().initialised);
    if (row.when == When::WhileRunning) {
        Live(infernus).Mass = 2000.0f;
        sim::Frame();
        ASSERT_EQ(testbed::Read<float>(car + kVehicleMass), 2000.0f);
        plant();
    }

    const std::vector<uint8_t> entries = sim::EntryTableBytes();
    const float carMass = testbed::Read<float>(car + kVehicleMass);
    for (int i = 0; i < kModelCount; ++i)      // whichever entry the car follows
        Live(i).Mass = 3000.0f;
    sim::Frames(200);                 // past the welcome lines
    EXPECT_EQ(sim::EntryTableBytes() == entries, row.moved);
    EXPECT_EQ(testbed::Read<float>(car + kVehicleMass) == carMass, row.moved);
    EXPECT_EQ(MovedChatLines(), row.moved ? 1 : 0);

    // Put back as the game had it, the table stays left alone: the finding holds for the session.
    PutGameCode({testbed::kHandlingManagerLoadBytes, testbed::kHandlingManagerLoadBytes + 5});
    Put(car + kVehicleEntryPointer, ownEntry);
    RestoreAll();
    sim::DestroyGame();
    EXPECT_EQ(sim::EntryTableBytes() == entries, row.moved) << "the shutdown's restore";
    EXPECT_EQ(MovedChatLines(), row.moved ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, HandlingTableCheck, testing::ValuesIn(kRows));

TEST(HandlingTableCheckMenu, TheHandlingTabNamesTheMove) {
    test::BootWithMenuOpen();
    test::ClickOrFail("Handling");
    sim::Frame();
    EXPECT_FALSE(sim::TextOnScreen(kMovedText));
    PutGameCode({0xB9, 0x00, 0x00, 0x40, 0x00});
    sim::Frames(2);
    EXPECT_TRUE(sim::TextOnScreen(kMovedText));
}
