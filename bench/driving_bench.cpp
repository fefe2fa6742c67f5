// The test bench's cost, side by side: the per-frame call while the player drives through a run
// (the driven vehicle read and the runs detected, menu closed) against the same frame's other work
// (the seat check and the handling write), and the Tuning tab's frame with results and plots
// against the library's demo window, per vertex (BM_DemoWindowFrame in menu_bench.cpp).
#include <benchmark/benchmark.h>

#include "bench_game.h"
#include "common/game_drive.h"
#include "test_bench/driving_runs.h"
#include "handling/handling_store.h"
#include "menu/menu_state.h"
#include "plugin/hooks.h"
#include "plugin/lifecycle.h"
#include "sim_game.h"
#include "widget_lookup.h"

#include <imgui.h>

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr int kFramesPerRun = 1500;   // 24 s: a new run from standstill, so that one is mostly in progress

// The driven vehicle accelerating from standstill again every kFramesPerRun frames.
struct Driving {
    int frame = 0;
    Driving() {
        gw::bench::Game();
        gw::g_menu->visible = false;
        gw::sim::Drive(411);
        gw::seed::SetPedals(1, 0);
    }
    void NextFrame() {
        if (frame++ % kFramesPerRun == 0) {
            gw::seed::SetSpeedTrace({{0, 0}});
            gw::seed::PassFrame(kFrameMs);
            gw::seed::SetSpeedTrace({{0, 0}, {100, 900}});
        }
        gw::seed::PassFrame(kFrameMs);
    }
    ~Driving() { gw::sim::Leave(); }
};

void BM_PerFrameCallWithTheBench(benchmark::State& state) {
    Driving driving;
    for (auto _ : state) {
        gw::MainLoop();
        driving.NextFrame();
    }
}
BENCHMARK(BM_PerFrameCallWithTheBench);

// The same frame without the bench: what the per-frame call does besides it.
void BM_PerFrameCallWithoutTheBench(benchmark::State& state) {
    Driving driving;
    for (auto _ : state) {
        if (gw::IsLocalPlayerDriving())
            benchmark::DoNotOptimize(gw::LocalVehicleModel());
        gw::ApplyToGame();
        driving.NextFrame();
    }
}
BENCHMARK(BM_PerFrameCallWithoutTheBench);

// The Tuning tab of a model with an acceleration and a braking run of each kind: read-out, table,
// two plots.
void BM_MenuFrameTuningTab(benchmark::State& state) {
    gw::bench::Game();
    gw::sim::Drive(411);
    gw::ClearAllResults();
    const auto run = [](std::vector<gw::seed::TracePoint> accelerate) {
        gw::seed::SetSpeedTrace({{0, 0}});
        gw::sim::Frames(2);
        gw::seed::SetPedals(1, 0);
        gw::seed::SetSpeedTrace(accelerate);
        gw::sim::Frames(1250);
        gw::seed::SetPedals(0, 1);
        gw::seed::SetSpeedTrace({{0, 180}, {6, 0}});
        gw::sim::Frames(450);
    };
    gw::DriveFactoryHandling(411 - gw::kFirstModelId);
    run({{0, 0}, {100, 900}});
    gw::DriveFactoryHandling(gw::kNoModel);
    run({{0, 0}, {100, 1080}});
    gw::g_menu->visible = true;
    gw::sim::Frames(20);
    if (!gw::sim::Click("Tuning"))
        state.SkipWithError("the Tuning tab cannot be clicked");
    gw::sim::MoveMouse(ImVec2(1.0f, 1.0f));
    for (auto _ : state) {
        gw::OnPresent();
        gw::sim::Advance(kFrameMs);
    }
    gw::bench::CountDrawn(state);
    gw::sim::Click("Handling");
    gw::g_menu->visible = false;
    gw::sim::Frames(20);
    gw::sim::Leave();
}
BENCHMARK(BM_MenuFrameTuningTab);

} // namespace
