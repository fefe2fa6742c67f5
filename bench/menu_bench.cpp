// The menu's cost per Present, side by side: hidden (no GUI work), a full frame with the Handling
// tab, and a frame of the GUI library's demo window through the same back ends.
#include <benchmark/benchmark.h>

#include "host/gui_backend.h"
#include "host/hooks.h"
#include "host/lifecycle.h"
#include "host/menu_state.h"
#include "sim_game.h"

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
