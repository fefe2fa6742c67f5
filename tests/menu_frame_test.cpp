// The menu frame: the fade on the tick clock, no GUI work while hidden, the window.
#include <gtest/gtest.h>

#include "menu/menu_frame.h"
#include "menu/menu_state.h"
#include "plugin/lifecycle.h"
#include "seams/win32_messages.h"
#include "sim_game.h"
#include "sim_gui.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <cstring>

using namespace gw;

namespace {

constexpr uint32_t kKeyDown = win32::kWmKeyDown;
constexpr uintptr_t kF9 = win32::kVkF9;

// Sends a key-down of F9 with lParam 0 through the simulated window messages; each call turns the
// menu's fade around, toward open or toward closed, starting from the current alpha.
void ToggleMenu() { sim::SendWindowMessage(kKeyDown, kF9, 0); }

// Boots and initialises; the initialising frame's Present is the last one, `gapMs` ago.
void BootWithLastPresent(uint32_t gapMs) {
    sim::Boot();
    sim::Frame(gapMs);
    ASSERT_TRUE(Lifecycle().initialised);
}

// Whether a child window whose name starts with `prefix` was drawn in the last frame.
bool ChildDrawn(const char* prefix) {
    // Active is set only on windows submitted in the current frame, so a child left from earlier
    // frames does not count; a child's name starts with its parent's name and a slash.
    for (ImGuiWindow* window : GImGui->Windows)
        if (window->Active && std::strncmp(window->Name, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

// The alpha one Present moves over a gap of ms; e.g. Step(16) + Step(60) is where two Presents,
// after gaps of 16 and 60 ms, leave an opening fade.
float Step(uint32_t ms) { return static_cast<float>(static_cast<double>(ms)) * kFadeStepPerMs; }

} // namespace

// The first Present after load only initialises: no GUI frame is begun and alpha stays 0 even with
// the tick far from zero; frames is 0 when no GUI context exists yet.
TEST(MenuFade, FirstPresentAfterLoadStaysHiddenWhateverTheTick) {
    sim::Boot();
    sim::GetLoader().tick = 0xFFFFFF00u;
    const int frames = ImGui::GetCurrentContext() ? ImGui::GetFrameCount() : 0;
    sim::Frame();
    EXPECT_EQ(g_menu->alpha, 0.0f);
    EXPECT_EQ(ImGui::GetFrameCount(), frames);
}

// sim::Frame(ms) advances the tick by ms after its Present, so each Present's step uses the gap
// left by the frame before it; here one full-duration gap takes alpha from 0 to 1, and the next
// from 1 to 0.
TEST(MenuFade, OneGapOf120MsCompletesAFadeEitherWay) {
    BootWithLastPresent(kFadeDurationMs);
    ToggleMenu();
    sim::Frame(kFadeDurationMs);
    EXPECT_EQ(g_menu->alpha, 1.0f);
    ToggleMenu();
    sim::Frame();
    EXPECT_EQ(g_menu->alpha, 0.0f);
}

TEST(MenuFade, StepsFollowTheTickAndReverseFromTheCurrentAlpha) {
    BootWithLastPresent(16);
    ToggleMenu();
    sim::Frame(60);                            // 16 ms since the last Present
    EXPECT_EQ(g_menu->alpha, Step(16));
    sim::Frame(30);                            // 60 ms
    const float open = Step(16) + Step(60);
    EXPECT_EQ(g_menu->alpha, open);
    ToggleMenu();                              // reversed mid-fade
    // The step uses the 30 ms gap left by the previous frame, while lastPresentTick is this
    // Present's tick, 1000 below the tick it then advanced to.
    sim::Frame(1000);                          // 30 ms
    EXPECT_EQ(g_menu->alpha, open - Step(30));
    EXPECT_EQ(MenuFrame().lastPresentTick, sim::GetLoader().tick - 1000);
    sim::Frame();                              // 1000 ms: clamped
    EXPECT_EQ(g_menu->alpha, 0.0f);
}

TEST(MenuFade, TickWrapBetweenPresentsIsAShortGap) {
    sim::Boot();
    // Just below the 32-bit wrap: the gap is the unsigned difference of the ticks, so 0x10 minus
    // 0xFFFFFFF0 counts as 32 ms and not as a huge gap.
    sim::GetLoader().tick = 0xFFFFFFF0u;
    sim::Frame(32);                            // initialises; next Present at 0x10 after the wrap
    ToggleMenu();
    sim::Frame();
    EXPECT_EQ(g_menu->alpha, Step(32));
}

TEST(MenuFade, NoGuiFrameWhileFullyHidden) {
    BootWithLastPresent(16);
    const int start = ImGui::GetFrameCount();
    const int begun = sim::GetRendererStats().newFrames;
    sim::Frames(20);
    EXPECT_EQ(ImGui::GetFrameCount(), start) << "hidden: no GUI frame at all";
    EXPECT_EQ(sim::GetRendererStats().newFrames, begun) << "the renderer is not touched";

    ToggleMenu();
    sim::Frames(20);
    EXPECT_EQ(ImGui::GetFrameCount(), start + 20);

    ToggleMenu();                              // fading out still draws: 16 + 4 x 30 ms
    sim::Frames(5, 30);
    EXPECT_EQ(g_menu->alpha, 0.0f);
    const int afterFade = ImGui::GetFrameCount();
    // The five fading-out Presents add 4 to the frame count, not 5.
    EXPECT_EQ(afterFade, start + 24) << "the Present that reaches 0 draws nothing";
    // Once fully hidden, further Presents render nothing and begin no GUI frame.
    const int renderedAfterFade = sim::GetRendererStats().framesRendered;
    sim::Frames(20);
    EXPECT_EQ(ImGui::GetFrameCount(), afterFade);
    EXPECT_EQ(sim::GetRendererStats().framesRendered, renderedAfterFade);
}

TEST(MenuWindow, FixedSizeTitleAndStyleAlpha) {
    BootWithLastPresent(60);
    ToggleMenu();
    sim::Frame();                              // alpha 0.5
    EXPECT_EQ(ImGui::GetStyle().Alpha, g_menu->alpha);
    // The window is found by its title; its size is fixed at 700 by 414, with resizing and
    // collapsing both turned off.
    ImGuiWindow* window = ImGui::FindWindowByName("Gripwise [1.1]");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Size.x, 700.0f);
    EXPECT_EQ(window->Size.y, 414.0f);
    EXPECT_EQ(window->Flags & (ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse),
              ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
    EXPECT_TRUE(ChildDrawn("Gripwise [1.1]/Handling_")) << "the Handling tab is the first one shown";
}
