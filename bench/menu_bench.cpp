// The menu's cost per Present, side by side: hidden (no GUI work), a full frame with the Handling
// tab, and a frame of the GUI library's demo window through the same back ends.
#include <benchmark/benchmark.h>

#include "host/gui_backend.h"
#include "host/hooks.h"
#include "host/lifecycle.h"
#include "host/menu_state.h"
#include "sim_game.h"
#include "widget_lookup.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <imgui.h>

namespace {

constexpr uint32_t kFrameMs = 16;

// The plug-in booted and initialised once per process; the callbacks are called directly, so that
// other benchmarks re-booting the simulated loader do not unhook them.
void EnsurePlugin() {
    if (gw::Lifecycle().initialised)
        return;
    gw::sim::Boot();
    gw::sim::Frame();
}

void ShowMenu(bool visible) {
    gw::g_menu->visible = visible;
    for (int i = 0; i < 20; ++i) { // past the fade, and the window laid out
        gw::OnPresent();
        gw::sim::Advance(kFrameMs);
    }
}

void BM_PresentHidden(benchmark::State& state) {
    EnsurePlugin();
    ShowMenu(false);
    const int frames = ImGui::GetFrameCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(gw::OnPresent());
        gw::sim::Advance(kFrameMs);
    }
    if (ImGui::GetFrameCount() != frames)
        state.SkipWithError("a GUI frame was made while hidden");
}
BENCHMARK(BM_PresentHidden);

void BM_MenuFrameHandlingTab(benchmark::State& state) {
    EnsurePlugin();
    ShowMenu(true);
    for (auto _ : state) {
        gw::OnPresent();
        gw::sim::Advance(kFrameMs);
    }
    ShowMenu(false);
}
BENCHMARK(BM_MenuFrameHandlingTab);

// The Profiles tab over a folder of 1,000 profiles, read anew on every frame as the tab does.
void BM_MenuFrameProfilesTab(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "gripwise-bench-profiles";
    fs::remove_all(root);
    fs::create_directories(root / "SAMPFUNCS" / "Gripwise");
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    for (int i = 0; i < 1000; ++i)
        std::ofstream(root / "SAMPFUNCS" / "Gripwise" / ("profile " + std::to_string(i) + ".gripwise")) << "{}";
    EnsurePlugin();
    ShowMenu(true);
    if (!gw::sim::Click("Profiles"))
        state.SkipWithError("the Profiles tab cannot be clicked");
    for (auto _ : state) {
        gw::OnPresent();
        gw::sim::Advance(kFrameMs);
    }
    gw::sim::Click("Handling");
    ShowMenu(false);
    fs::current_path(previous);
    fs::remove_all(root);
}
BENCHMARK(BM_MenuFrameProfilesTab);

void BM_DemoWindowFrame(benchmark::State& state) {
    EnsurePlugin();
    ShowMenu(false);
    for (auto _ : state) {
        gw::gui::NewFrame();
        ImGui::NewFrame();
        ImGui::ShowDemoWindow(nullptr);
        ImGui::EndFrame();
        ImGui::Render();
        gw::gui::RenderDrawData(ImGui::GetDrawData());
        gw::sim::Advance(kFrameMs);
    }
}
BENCHMARK(BM_DemoWindowFrame);

} // namespace
