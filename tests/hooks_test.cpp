// The render and input callbacks: the window-message decision table, the cursor, device resets.
#include "menu_test_support.h"

#include "handling/handling_store.h"
#include "menu/menu_state.h"
#include "plugin/hooks.h"
#include "plugin/lifecycle.h"
#include "seams/win32_messages.h"
#include "sim_game.h"
#include "sim_gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>

using namespace gw;

namespace {

// Drives the plug-in's window-message, present and reset callbacks through the simulated game.
// Message tests are tables of Step rows that Play sends in order. After each row it checks the
// pass-on result, the menu's visibility and the running cursor show and hide counts, which trail
// each visibility change by one message. Other tests cover font-texture rebuilds after a device
// reset, typed bytes and quick taps reaching the GUI, and the callbacks after game shutdown.
constexpr uint32_t kKeyDown = win32::kWmKeyDown;
constexpr uint32_t kSysKeyDown = win32::kWmSysKeyDown;
constexpr uint32_t kMouseMove = win32::kWmMouseMove;
constexpr uintptr_t kF9 = win32::kVkF9;
constexpr uintptr_t kF10 = win32::kVkF10;
constexpr uintptr_t kEscape = win32::kVkEscape;

void BootAndInitialise() {
    sim::Boot();
    sim::Frame();
    ASSERT_TRUE(Lifecycle().initialised);
}

// One window message and what must follow from it.
struct Step {
    const char* what;
    uint32_t message;
    uintptr_t wParam;
    bool passedOn;   // the callback's result
    bool visible;    // MenuState.visible afterwards
    int shows;       // ToggleCursor(true) calls so far
    int hides;       // ToggleCursor(false) calls so far
};

// The cursor counters are cumulative since boot, so each row states the totals so far. The last
// check keeps the loader's cursor flag and CursorShown() in step.
void Play(const Step* steps, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.what);
        EXPECT_EQ(sim::SendWindowMessage(step.message, step.wParam, 0), step.passedOn);
        EXPECT_EQ(g_menu->visible, step.visible);
        EXPECT_EQ(sim::GetLoader().cursorShowCalls, step.shows);
        EXPECT_EQ(sim::GetLoader().cursorHideCalls, step.hides);
        EXPECT_EQ(sim::GetLoader().cursorShown, CursorShown());
    }
}

} // namespace

TEST(WindowMessages, ToggleKeyEscapeAndCursorOneMessageLate) {
    BootAndInitialise();
    // A toggle press that opens the menu is dropped (false), and one that closes it is passed on.
    // The cursor follows on the next message. wParam bits above 32 are ignored. Escape straight
    // after opening needs no hide call, as the cursor was never shown.
    const Step steps[] = {
        {"a message while hidden does nothing", kMouseMove, 0, true, false, 0, 0},
        {"escape while hidden is passed on", kKeyDown, kEscape, true, false, 0, 0},
        {"toggle key opens and is dropped", kKeyDown, kF9, false, true, 0, 0},
        {"next message shows the cursor", kMouseMove, 0, true, true, 1, 0},
        {"once per visible period", kMouseMove, 0, true, true, 1, 0},
        {"other keys go to the game as well", kKeyDown, 0x41, true, true, 1, 0},
        {"toggle key closes and is passed on", kKeyDown, kF9, true, false, 1, 0},
        {"next message hides the cursor", kMouseMove, 0, true, false, 1, 1},
        {"once per hidden period", kMouseMove, 0, true, false, 1, 1},
        {"reopen", kKeyDown, kF9, false, true, 1, 1},
        {"cursor shown again", kMouseMove, 0, true, true, 2, 1},
        {"escape closes and is passed on", kKeyDown, kEscape, true, false, 2, 1},
        {"escape while hidden hides the cursor still shown", kKeyDown, kEscape, true, false, 2, 2},
        {"toggle key compared as 32 bits", kKeyDown, uintptr_t{1} << 32 | kF9, false, true, 2, 2},
        {"escape straight after opening: no cursor call", kKeyDown, kEscape, true, false, 2, 2},
        {"and none when the next message arrives", kMouseMove, 0, true, false, 2, 2},
    };
    Play(steps, sizeof steps / sizeof steps[0]);
}

TEST(WindowMessages, AutoRepeatSysKeysAndEscapeAsToggleKey) {
    BootAndInitialise();
    // Every auto-repeated toggle key-down toggles again. System key-downs are never matched
    // against the toggle key or Escape, yet they still carry the late cursor update, hence the
    // show counted in the fourth row.
    const Step repeat[] = {
        {"held toggle key: opens", kKeyDown, kF9, false, true, 0, 0},
        {"auto-repeat closes", kKeyDown, kF9, true, false, 0, 0},
        {"auto-repeat opens again, dropped", kKeyDown, kF9, false, true, 0, 0},
        {"system key-down of the toggle key is not looked at", kSysKeyDown, kF9, true, true, 1, 0},
        {"system key-down of escape does not close", kSysKeyDown, kEscape, true, true, 1, 0},
        {"close", kKeyDown, kF9, true, false, 1, 0},
    };
    Play(repeat, sizeof repeat / sizeof repeat[0]);

    // F10 comes as a system key-down, so as the toggle key it never toggles. The hide counted here
    // is the late update for the previous table's close.
    g_menu->toggleKey = static_cast<int32_t>(kF10);
    const Step sysToggle[] = {
        {"F10 arrives as a system key and toggles nothing", kSysKeyDown, kF10, true, false, 1, 1},
    };
    Play(sysToggle, 1);

    // As the toggle key, Escape opens the menu too, so the toggle check comes first. Opening then
    // closing with no message between makes no cursor call.
    g_menu->toggleKey = static_cast<int32_t>(kEscape);
    const Step escapeToggle[] = {
        {"escape as toggle key opens", kKeyDown, kEscape, false, true, 1, 1},
        {"and closes", kKeyDown, kEscape, true, false, 1, 1},
        {"F9 is an ordinary key now", kKeyDown, kF9, true, false, 1, 1},
    };
    Play(escapeToggle, sizeof escapeToggle / sizeof escapeToggle[0]);
}

TEST(DeviceReset, NextDrawnFrameRebuildsTheFontTexture) {
    BootAndInitialise();
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    sim::SendWindowMessage(kKeyDown, kF9, 0);
    sim::Frames(3);
    ASSERT_NE(atlas->TexID, ImTextureID{});

    sim::ResetDevice();
    EXPECT_EQ(atlas->TexID, ImTextureID{}) << "released by the reset callback";
    sim::Frame();
    EXPECT_NE(atlas->TexID, ImTextureID{}) << "rebuilt by the next drawn frame";

    // Once the menu is closed and faded to zero alpha, a reset leaves the texture and buffers
    // unbuilt however many hidden frames pass. The first drawn frame after reopening builds the
    // texture exactly once.
    sim::SendWindowMessage(kKeyDown, kF9, 0);
    sim::Frames(10, 50); // faded out
    ASSERT_EQ(g_menu->alpha, 0.0f);
    sim::ResetDevice();
    const int builds = sim::GetRendererStats().fontTextureBuilds;
    sim::Frames(10);
    EXPECT_EQ(atlas->TexID, ImTextureID{}) << "nothing is rebuilt while hidden";
    EXPECT_EQ(sim::GetRendererStats().fontTextureBuilds, builds);
    EXPECT_FALSE(sim::GetRendererStats().buffers);
    sim::SendWindowMessage(kKeyDown, kF9, 0);
    sim::Frame();
    EXPECT_NE(atlas->TexID, ImTextureID{});
    EXPECT_EQ(sim::GetRendererStats().fontTextureBuilds, builds + 1);
    EXPECT_TRUE(sim::GetRendererStats().buffers);
}

TEST(WindowMessages, TypedBytesReachTheGuiFromTheAnsiCodePage) {
    gw::test::BootWithMenuOpen();
    gw::test::ClickOrFail("Search");
    struct Row { int codePage; ImWchar expected; };
    // The byte 0xE0 must become U+0430 under code page 1251 and U+00E0 under 1252, so the
    // conversion uses the code page in force when the message arrives.
    for (const Row& row : {Row{1251, 0x0430}, Row{1252, 0x00E0}}) {
        ASSERT_TRUE(sim::SetAnsiCodePage(row.codePage));
        sim::SendWindowMessage(win32::kWmChar, 0xE0, 1);
        sim::Frame();
        const ImGuiInputTextState& field = ImGui::GetCurrentContext()->InputTextState;   // the search field's
        ASSERT_GT(field.CurLenW, 0) << row.codePage;
        EXPECT_EQ(field.TextW[field.CurLenW - 1], row.expected) << row.codePage;
    }
}

// A key pressed and released between two frames (a quick tap at a low frame rate) reaches the GUI:
// the release waits for the next frame. A modifier held and released around it is held in the frame
// that sees the key, and text typed in the same gap follows in the frame after.
TEST(WindowMessages, KeysTappedBetweenTwoFramesReachTheGui) {
    gw::test::BootWithMenuOpen();
    // Key-ups carry 0xC0000001: the previous-state and transition bits of a real release, plus a
    // repeat count of one.
    const auto send = [](uint32_t message, uintptr_t key) {
        sim::SendWindowMessage(message, key, message == kKeyDown ? 1 : static_cast<intptr_t>(0xC0000001u));
    };
    gw::test::TypeOverDragFieldAt(sim::FindWidget("Mass").Centre(), "2500");
    send(kKeyDown, win32::kVkReturn);
    send(win32::kWmKeyUp, win32::kVkReturn);
    sim::Frames(2);
    EXPECT_EQ(Live(0).Mass, 2500.0f);
    EXPECT_TRUE(sim::TextOnScreen("2500.00 kg")) << "Enter closed the typed value\n" << sim::ScreenText();

    gw::test::ClickOrFail("Search");
    sim::TypeText("zzz");
    // Everything up to the typed text arrives before one frame. Ctrl must count as held when A is
    // seen, so that "zzz" gets selected and replaced. The last two checks show both releases were
    // delivered.
    send(kKeyDown, win32::kVkControl);
    send(kKeyDown, 'A');
    sim::SendWindowMessage(win32::kWmChar, 0x01, 1);                   // Ctrl+A's own character
    send(win32::kWmKeyUp, 'A');
    send(win32::kWmKeyUp, win32::kVkControl);
    for (const char c : std::string("fern"))
        sim::SendWindowMessage(win32::kWmChar, static_cast<uint8_t>(c), 1);
    sim::Frames(3);
    EXPECT_TRUE(sim::FindWidget("Infernus").found) << "\"zzz\" selected and replaced\n" << sim::ScreenText();
    EXPECT_FALSE(sim::FindWidget("Landstalker").found);
    EXPECT_FALSE(ImGui::GetIO().KeyCtrl);
    EXPECT_FALSE(ImGui::GetIO().KeysDown['A']);
}

TEST(Hooks, DoNothingAfterGameShutdown) {
    BootAndInitialise();
    sim::DestroyGame();
    // With the game gone, F9 is passed on and opens nothing. Present and reset still return true
    // to the loader.
    EXPECT_TRUE(sim::SendWindowMessage(kKeyDown, kF9, 0));
    EXPECT_FALSE(g_menu->visible);
    EXPECT_TRUE(sim::GetLoader().present());
    EXPECT_TRUE(sim::GetLoader().reset());
}
