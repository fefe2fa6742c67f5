// The menu's cost per Present, side by side: hidden (no GUI work), a full frame with the Handling
// tab (also with a bike's, an aircraft's and a boat's section in view, and with a search, change
// marks and an undo history of 10,000 slider drags), and a frame of the GUI library's demo window
// through the same back ends.
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "handling/edit_history.h"
#include "handling/handling_record.h"
#include "menu/menu_state.h"
#include "plugin/hooks.h"
#include "plugin/lifecycle.h"
#include "seams/gui_backend.h"
#include "sim_game.h"
#include "widget_lookup.h"

#include <imgui.h>

namespace {

constexpr uint32_t kFrameMs = 16;

// The plug-in initialised once per process; the callbacks are called directly, so that other
// benchmarks re-booting the simulated loader do not unhook them.
void EnsurePlugin() { gw::bench::Game(); }

// One frame of the loops below, apart so that an instruction count can take the loops alone
// (`valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredMenuFrame*'`).
[[gnu::noinline]] void MeasuredMenuFrame() {
    gw::OnPresent();
    gw::sim::Advance(kFrameMs);
}

// Frames as the game makes them, its loop then its Present, past the fade and until the window is
// laid out; the measured frames below are the Present alone.
void ShowMenu(bool visible) {
    gw::g_menu->visible = visible;
    for (int i = 0; i < 20; ++i) {
        gw::MainLoop();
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
    for (auto _ : state)
        MeasuredMenuFrame();
    gw::bench::CountDrawn(state);
    ShowMenu(false);
}
BENCHMARK(BM_MenuFrameHandlingTab);

// The Handling tab with a vehicle of another table selected, its editors scrolled to their end: the
// section of that table in view, the car editors above it out of view.
void HandlingTabAtTheEnd(benchmark::State& state, int modelId, const char* valueInView) {
    EnsurePlugin();
    ShowMenu(true);
    gw::g_menu->selectedIndex = modelId - gw::kFirstModelId;
    gw::sim::Frame();
    const ImVec2 editors = gw::sim::FindWidget("Max Speed").Centre();
    gw::sim::Wheel(editors, -60);
    gw::sim::MoveMouse(ImVec2(1.0f, 1.0f)); // off the window: no tooltip
    if (!gw::sim::FindWidget(valueInView).visible)
        state.SkipWithError("the section's values are not in view");
    for (auto _ : state)
        MeasuredMenuFrame();
    gw::bench::CountDrawn(state);
    gw::sim::Wheel(editors, 60);
    gw::g_menu->selectedIndex = 0;
    ShowMenu(false);
}

// NRG-500: the "Bike" section's 15 sliders.
void BM_MenuFrameHandlingTabBike(benchmark::State& state) { HandlingTabAtTheEnd(state, 522, "Bike.MaxLean"); }
BENCHMARK(BM_MenuFrameHandlingTabBike);
// Maverick: the end of the "Flight" section.
void BM_MenuFrameHandlingTabFlight(benchmark::State& state) { HandlingTabAtTheEnd(state, 487, "Flight.SpeedResZ"); }
BENCHMARK(BM_MenuFrameHandlingTabFlight);
// Predator: the "Boat" section.
void BM_MenuFrameHandlingTabBoat(benchmark::State& state) { HandlingTabAtTheEnd(state, 430, "Boat.LookLRBehindCamHeight"); }
BENCHMARK(BM_MenuFrameHandlingTabBoat);

// 10,000 slider drags through window messages, each on the selected model's "Mass" with models
// taking turns, then a search for "a" (most names hold one): the history is full and many rows are
// marked. Reports the history's heap memory and its steps.
void BM_MenuFrameHandlingTabAfter10000Drags(benchmark::State& state) {
    EnsurePlugin();
    ShowMenu(true);
    gw::ResetEditHistory(); // a history of these drags alone, beside the heap it takes
    const size_t heapBefore = gw::bench::HeapInUse();
    for (int drag = 0; drag < 10000; ++drag) {
        gw::g_menu->selectedIndex = drag % gw::kModelCount;
        if (!gw::sim::DragSlider("Mass", (drag / gw::kModelCount) % 2 == 0 ? 5000.0f : 10000.0f, 0.001f, 15000.0f)) {
            state.SkipWithError("the \"Mass\" slider cannot be dragged");
            return;
        }
    }
    const size_t steps = gw::UndoDepth();
    const size_t bytes = gw::EditHistoryBytes();
    const size_t heapGrowth = gw::bench::HeapInUse() - heapBefore;
    gw::sim::Click("Search");
    gw::sim::TypeText("a");
    gw::sim::Click("Drive factory handling"); // the focus away from the field
    gw::sim::Click("Drive factory handling");
    gw::sim::MoveMouse(ImVec2(1.0f, 1.0f)); // off the window: no tooltip
    for (auto _ : state)
        MeasuredMenuFrame();
    gw::bench::CountDrawn(state);
    state.counters["undo_steps"] = static_cast<double>(steps);
    state.counters["history_bytes"] = static_cast<double>(bytes);
    state.counters["heap_growth_bytes"] = static_cast<double>(heapGrowth);
    gw::sim::Click("x");
    ShowMenu(false);
}
BENCHMARK(BM_MenuFrameHandlingTabAfter10000Drags);

// The Profiles tab over a folder of 10 and of 1,000 profiles, frames 16 ms apart: the folder is
// read again twice a second and only the rows in the list's view are drawn, so the two should
// cost about the same.
void BM_MenuFrameProfilesTab(benchmark::State& state) {
    gw::bench::Game().FolderWithEntries(static_cast<int>(state.range(0)));
    ShowMenu(true);
    if (!gw::sim::Click("Profiles"))
        state.SkipWithError("the Profiles tab cannot be clicked");
    for (auto _ : state)
        MeasuredMenuFrame();
    gw::bench::CountDrawn(state);
    gw::sim::Click("Handling");
    ShowMenu(false);
}
BENCHMARK(BM_MenuFrameProfilesTab)->Arg(10)->Arg(1000);

[[gnu::noinline]] void MeasuredDemoFrame() {
    gw::gui::NewFrame();
    ImGui::NewFrame();
    ImGui::ShowDemoWindow(nullptr);
    ImGui::EndFrame();
    ImGui::Render();
    gw::gui::RenderDrawData(ImGui::GetDrawData());
    gw::sim::Advance(kFrameMs);
}

void BM_DemoWindowFrame(benchmark::State& state) {
    EnsurePlugin();
    ShowMenu(false);
    for (auto _ : state)
        MeasuredDemoFrame();
    gw::bench::CountDrawn(state);
}
BENCHMARK(BM_DemoWindowFrame);

} // namespace
