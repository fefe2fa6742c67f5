// The plug-in's life in the simulated game: waiting, initialisation, per-frame work, teardown.
#include <gtest/gtest.h>

#include "game/game_handling.h"
#include "handling/handling_store.h"
#include "menu/menu_state.h"
#include "plugin/lifecycle.h"
#include "seams/host_layouts.h"
#include "test_support.h"

#include <imgui.h>

#include <cstring>
#include <string>

using namespace gw;

namespace {

// Runs the plug-in's frame callback in the simulated game to check when it initialises, what it
// does each frame and what shutdown leaves. Tests set the loader's game state, tick, version and
// vehicle, then run frames. They compare the game's handling entry table, the chat lines and the
// menu's selection with what each stage should produce. The startup and credits tests are
// parameterised with one row per test, since only one plug-in lives in a process.
const char* const kWelcome = "{42f480}[Gripwise]{ffffff} Loaded Successfuly. Version: {42f480}1.1";
const char* const kVersionWarning =
    "{42f480}[Gripwise]{f48f42} Your {ffffff}SAMP{ff0000}FUNCS{f48f42} version doesnt match recommended! "
    "{ff0000}Plugin may crash.";

// Overwrites one 32-bit word of the seeded game data in place, with memcpy so no alignment is
// assumed. The address must lie in memory the seed set up.
void PutAddress(uint32_t address, uint32_t value) {
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), &value, sizeof value);
}

// Runs frames until the plug-in has initialised; returns the tick of the initialising frame.
uint32_t BootAndInitialise() {
    sim::Boot();
    const uint32_t tick = sim::GetLoader().tick;
    sim::Frame();
    EXPECT_TRUE(Lifecycle().initialised);
    return tick;
}

} // namespace

TEST(Lifecycle, WaitsForGameStateAndClientBeforeAnything) {
    struct Row { const char* name; bool game; uint32_t state; bool client; };
    // Each row breaks exactly one of the three conditions: a game object, game state 9 and an
    // initialised client.
    const Row rows[] = {{"no game object", false, 9, true}, {"game loading", true, 8, true},
                        {"client not ready", true, 9, false}};
    sim::Boot();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sim::Loader& loader = sim::GetLoader();
        loader.gameObject = row.game;
        loader.gameState = row.state;
        loader.clientInitialized = row.client;
        // Until initialisation, nothing may be written to the handling entries, no destructor
        // hooked and no chat line sent, however long the wait.
        const auto before = sim::EntryTableBytes();
        sim::Frames(200);              // more than 3 s of frames
        EXPECT_FALSE(Lifecycle().initialised);
        EXPECT_EQ(loader.gameDestructor, nullptr);
        EXPECT_TRUE(loader.chat.empty());
        EXPECT_EQ(sim::EntryTableBytes(), before);
    }
}

TEST(Lifecycle, InitialisesOnceAndAppliesFromTheNextFrame) {
    sim::Boot();
    sim::GetLoader().gameState = 8;
    sim::Frames(3);
    sim::GetLoader().gameState = 9;
    const auto before = sim::EntryTableBytes();
    sim::Frame();
    ASSERT_TRUE(Lifecycle().initialised);
    EXPECT_NE(sim::GetLoader().gameDestructor, nullptr);
    EXPECT_NE(ImGui::GetCurrentContext(), nullptr);
    EXPECT_EQ(ImGui::GetIO().IniFilename, nullptr);
    EXPECT_EQ(sim::EntryTableBytes(), before) << "the initialising call must not apply";
    for (int i = 0; i < kModelCount; ++i)
        ASSERT_TRUE(test::SameRecord(Live(i), Factory(i)));

    // Live index 11 is model 411, as model IDs start at 400. One frame later its mass sits at
    // entry offset 0x04, and offset 0x84 holds Live's max_speed.
    Live(11).Mass = 2000.0f;
    sim::Frame();
    EXPECT_EQ(test::EntryValue<float>(sim::EntryOfModel(411), 0x04), 2000.0f);
    EXPECT_EQ(test::EntryValue<float>(sim::EntryOfModel(411), 0x84), Live(11).max_speed);
}

struct StartupLinesRow {
    const char* name;
    uint32_t startTick;
    uint32_t version;
    size_t lines;
};

// One plug-in per process: each row is a test of its own.
class StartupLines : public ::testing::TestWithParam<StartupLinesRow> {};

TEST_P(StartupLines, OnceAfter2500MsByLoaderVersion) {
    const StartupLinesRow& row = GetParam();
    sim::Boot();
    sim::GetLoader().tick = row.startTick;
    sim::GetLoader().version = row.version;
    sim::Frame(0);                          // initialises at startTick
    // 2499 ms after the initialising tick nothing is said. At 2500 ms the lines arrive, once, and
    // 300 more frames add none.
    sim::Advance(2499);
    sim::Frame(0);
    EXPECT_TRUE(sim::GetLoader().chat.empty());
    sim::Advance(1);
    sim::Frame(0);
    const auto& chat = sim::GetLoader().chat;
    ASSERT_EQ(chat.size(), row.lines);
    EXPECT_EQ(chat[0], kWelcome);
    EXPECT_EQ(chat[1].rfind("{42f480}[Gripwise]", 0), 0u);
    if (row.lines == 3) {
        EXPECT_EQ(chat[2], kVersionWarning);
    }
    sim::Frames(300);
    EXPECT_EQ(chat.size(), row.lines);
}

// Loader version 21 gets two lines, and any other version gets a third, the warning. TickWraps
// starts 1001 ticks before the 32-bit wrap, so the 2500 ms land at tick 1499, which only an
// unsigned difference measures right.
INSTANTIATE_TEST_SUITE_P(Lifecycle, StartupLines,
                         ::testing::Values(StartupLinesRow{"Version21", 1000, 21, 2},
                                           StartupLinesRow{"OtherVersion", 1000, 20, 3},
                                           StartupLinesRow{"TickWraps", 0xFFFFFFFFu - 1000u, 21, 2}),
                         [](const auto& row) { return std::string(row.param.name); });

struct CreditsKeyRow {
    const char* name;
    int32_t toggleKey;
    const char* press;   // what the credits line says after the team, "" for nothing
};

// One plug-in per process: each row is a test of its own.
class CreditsLine : public ::testing::TestWithParam<CreditsKeyRow> {};

TEST_P(CreditsLine, NamesTheToggleKeyInForce) {
    const CreditsKeyRow& row = GetParam();
    BootAndInitialise();
    g_menu->toggleKey = row.toggleKey;      // as the default profile sets it during initialisation
    sim::Advance(2500);
    sim::Frame();
    const auto& chat = sim::GetLoader().chat;
    ASSERT_GE(chat.size(), 2u);
    EXPECT_EQ(chat[1], std::string("{42f480}[Gripwise]{ffffff} Vehicle handling editor by the Gripwise team.") + row.press);
}

// The credits line names the key set when it is printed. A key without a name, 0x05 here, drops
// the press sentence entirely.
INSTANTIATE_TEST_SUITE_P(
    Lifecycle, CreditsLine,
    ::testing::Values(CreditsKeyRow{"F9", 0x78, " Press {42f480}F9{ffffff} to open the menu."},
                      CreditsKeyRow{"F10", 0x79, " Press {42f480}F10{ffffff} to open the menu."},
                      CreditsKeyRow{"Letter", 'K', " Press {42f480}K{ffffff} to open the menu."},
                      CreditsKeyRow{"Insert", 0x2D, " Press {42f480}Insert{ffffff} to open the menu."},
                      CreditsKeyRow{"Unnamed", 0x05, ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Lifecycle, DrivingSelectsTheVehicleModel) {
    BootAndInitialise();
    struct Step { const char* what; void (*act)(); int selectedAfter; uint32_t lastModelAfter; };
    // The selection follows the model only when the driven model changes. A pick made while
    // driving stays. Leaving, or riding as a passenger, sets the last model to 0 without touching
    // the selection. Getting back into the same model selects it again. Model 612 is recorded but
    // selects nothing, and 611 maps to the last index, 211.
    const Step steps[] = {
        {"drive Infernus", [] { sim::Drive(411); }, 11, 411},
        {"user picks another model", [] { g_menu->selectedIndex = 5; }, 5, 411},
        {"leave", [] { sim::Leave(); }, 5, 0},
        {"drive Infernus again", [] { sim::Drive(411); }, 11, 411},
        {"switch to a Sultan", [] { sim::Drive(560); }, 160, 560},
        {"ride as a passenger", [] { sim::Ride(522); }, 160, 0},
        {"drive a model outside the catalogue", [] { sim::Drive(612); }, 160, 612},
        {"drive the last model", [] { sim::Drive(611); }, 211, 611},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        sim::Frame();
        EXPECT_EQ(g_menu->selectedIndex, step.selectedAfter);
        EXPECT_EQ(Lifecycle().lastVehicleModel, step.lastModelAfter);
    }
}

TEST(Lifecycle, MissingRecordOnTheDrivingChainMeansNotDriving) {
    // These are the four links of the pointer chain from player pool to vehicle. Zeroing any one
    // must read as not driving, and the next frame must leave the selection alone.
    const std::pair<const char*, uint32_t> links[] = {
        {"player pool's local player", seed::kPlayerPoolAddress + offsetof(PlayerPoolLayout, localPlayer)},
        {"local player's client ped", seed::kLocalPlayerAddress + offsetof(LocalPlayerLayout, clientPed)},
        {"client ped's game ped", seed::kClientPedAddress + offsetof(ClientPedLayout, gamePed)},
        {"ped's vehicle", seed::kLocalPedAddress + offsetof(GamePedLayout, vehicle)},
    };
    BootAndInitialise();
    for (const auto& [name, address] : links) {
        SCOPED_TRACE(name);
        // Re-seeding restores the link the previous row zeroed.
        seed::SeedGameData();
        sim::Drive(411);
        EXPECT_TRUE(IsLocalPlayerDriving());
        PutAddress(address, 0);
        EXPECT_FALSE(IsLocalPlayerDriving());
        g_menu->selectedIndex = 0;
        sim::Frame();
        EXPECT_EQ(g_menu->selectedIndex, 0);
    }
}

TEST(Lifecycle, ShutdownLeavesFactoryHandlingAndLaterCallsDoNothing) {
    BootAndInitialise();
    for (int i = 0; i < kModelCount; ++i)
        Live(i).Mass += 100.0f;
    Live(196).nDriveType = 'X';
    sim::Frames(2);
    // Destroying the game puts every model's factory record back in the game and destroys the GUI
    // context.
    sim::DestroyGame();
    for (int i = 0; i < kModelCount; ++i)
        EXPECT_TRUE(test::GameHoldsFactory(i, Factory(i))) << "model " << 400 + i;
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);

    // Disturb one entry, then run frames, a second destroy, a reset and an F9 key-down (0x0100,
    // 120). No callback may write the table after shutdown.
    std::memset(sim::EntryOfModel(400) + 0x04, 0, 4);
    const auto before = sim::EntryTableBytes();
    sim::Frames(3);
    sim::DestroyGame();
    sim::ResetDevice();
    sim::SendWindowMessage(0x0100, 120, 0);
    EXPECT_EQ(sim::EntryTableBytes(), before);
}

TEST(Lifecycle, NothingThrownEscapesIntoTheLoader) {
    BootAndInitialise();
    // The chat call throws when the startup lines are due. The frame must swallow it, and the next
    // frame must still apply edits.
    sim::GetLoader().chatThrows = true;
    sim::Advance(3000);
    EXPECT_NO_THROW(sim::Frame());
    sim::GetLoader().chatThrows = false;
    Live(11).Mass = 1234.0f;
    sim::Frame();
    EXPECT_EQ(test::EntryValue<float>(sim::EntryOfModel(411), 0x04), 1234.0f);
}
