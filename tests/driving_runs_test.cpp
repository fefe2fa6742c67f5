// The test bench: the testbed's clock and moving vehicle, and runs measured from them through the
// game's player record, against traces with known answers. The testbed's side is read through its
// own view of game memory (common/testbed_memory.h).
#include <gtest/gtest.h>

#include "common/game_drive.h"
#include "common/game_seed.h"
#include "common/game_vehicle_pool.h"
#include "common/testbed_memory.h"
#include "test_bench/driving_runs.h"
#include "handling/handling_store.h"
#include "sim_game.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace gw;

namespace {

constexpr int kInfernus = 411, kBanshee = 429;

class DrivingRuns : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }

    // A fresh game, the plug-in initialised, no results, and an Infernus driven from standstill.
    static void Restart() {
        sim::Boot();
        sim::Frame();
        ASSERT_TRUE(HandlingCaptured());
        ClearAllResults();
        ResetDrivingBench();
        DriveFactoryHandling(kNoModel);
        sim::Drive(kInfernus);
        sim::Frames(2);
    }

    static void Trace(const char* text) {
        std::vector<seed::TracePoint> points;
        ASSERT_EQ(seed::ParseSpeedTrace(text, points), "");
        seed::SetSpeedTrace(points);
    }
    static void Seconds(double seconds) { sim::Frames(static_cast<int>(std::lround(seconds * 1000.0 / seed::FrameMs()))); }

    // Constant 2.5 m/s^2 (9 km/h per second) from standstill for `seconds`, then the gas released.
    static void Accelerate(double seconds = 20.0) {
        seed::SetPedals(1, 0);
        Trace("0:0 100:900");
        Seconds(seconds);
        seed::SetPedals(0, 0);
        Trace("0:180");   // holds its speed: the run ends when the gas is off for more than a second
        Seconds(1.5);
    }

    static const MeasureResult& Result(int model, Measure m) { return ResultsOf(model)->measures[m]; }
};

float Vehicle(uint32_t offset) { return testbed::Read<float>(sim::SeatVehicle() + offset); }
float MatrixY() { return testbed::Read<float>(testbed::Read<uint32_t>(sim::SeatVehicle() + testbed::kVehicleMatrix) + testbed::kMatrixPosition + 4); }

} // namespace

TEST_F(DrivingRuns, TheTestbedKeepsThePlayerRecordAndTheClock) {
    const uint32_t ped = testbed::Read<uint32_t>(testbed::kPlayerPedPointer);
    ASSERT_EQ(ped, seed::kLocalPedAddress);
    struct Row { const char* what; void (*seat)(); uint32_t state; bool inVehicle; bool driver; };
    const Row rows[] = {
        {"drive", [] { sim::Drive(kInfernus); }, testbed::kPedStateInVehicle, true, true},
        {"ride", [] { sim::Ride(kInfernus); }, testbed::kPedStatePassenger, true, false},
        {"leave", [] { sim::Leave(); }, testbed::kPedStateOnFoot, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.seat();
        const uint32_t vehicle = testbed::Read<uint32_t>(ped + testbed::kPedVehicle);
        EXPECT_EQ(testbed::Read<uint32_t>(ped + testbed::kPedState), row.state);
        EXPECT_EQ((testbed::Read<uint32_t>(ped + testbed::kPedFlags) & testbed::kPedFlagInVehicle) != 0, row.inVehicle);
        EXPECT_EQ(vehicle != 0, row.inVehicle);
        if (vehicle != 0) {
            EXPECT_EQ(testbed::Read<uint32_t>(vehicle + testbed::kVehicleDriver) == ped, row.driver);
        }
    }

    // Each frame moves the clock by the frame time and sets the time step; a paused clock stands.
    const uint32_t start = testbed::Read<uint32_t>(testbed::kGameTime);
    const uint32_t frames = testbed::Read<uint32_t>(testbed::kFrameCounter);
    sim::Frames(2);
    seed::SetFrameMs(40);
    sim::Frames(3);
    EXPECT_EQ(testbed::Read<uint32_t>(testbed::kGameTime), start + 2 * 16 + 3 * 40);
    EXPECT_EQ(testbed::Read<float>(testbed::kTimeStep), 2.0f);
    EXPECT_EQ(testbed::Read<uint32_t>(testbed::kFrameCounter), frames + 5);
    seed::PauseGame(true);
    sim::Frames(3);
    EXPECT_EQ(testbed::Read<uint32_t>(testbed::kGameTime), start + 152);
    EXPECT_EQ(testbed::Read<uint32_t>(testbed::kFrameCounter), frames + 8);
}

TEST_F(DrivingRuns, TheVehicleFollowsTheTraceExactly) {
    seed::SetFrameMs(20);
    Trace("0:0 2:36 4:36");   // 5 m/s^2 to 10 m/s, then held: 10 m, 20 m more
    sim::Frames(100);        // 2 s
    EXPECT_NEAR(MatrixY(), 10.0f, 1e-4f);
    EXPECT_NEAR(Vehicle(testbed::kVehicleMoveSpeed + 4) * 180.0f, 36.0f, 1e-4f);
    sim::Frames(150);        // 3 s more: held at the last value
    EXPECT_NEAR(MatrixY(), 40.0f, 1e-4f);
    seed::Teleport(0, 500, 0);
    EXPECT_EQ(MatrixY(), 500.0f);
    sim::Frames(50);
    EXPECT_NEAR(MatrixY(), 510.0f, 1e-3f);
}

TEST_F(DrivingRuns, ConstantAccelerationGivesTheKnownAnswers) {
    Accelerate();
    // 2.5 m/s^2: 100 km/h after 11.11 s, 160 km/h after 17.78 s, 402 m after 17.93 s at 161.4 km/h.
    EXPECT_NEAR(Result(kInfernus, kMeasureTo100).last, 100.0 / 9.0, 0.002);
    EXPECT_NEAR(Result(kInfernus, kMeasureTo160).last, 160.0 / 9.0, 0.002);
    EXPECT_NEAR(Result(kInfernus, kMeasureQuarterTime).last, std::sqrt(2 * 402 / 2.5), 0.002);
    EXPECT_NEAR(Result(kInfernus, kMeasureQuarterSpeed).last, std::sqrt(2 * 402 / 2.5) * 9.0, 0.02);
    EXPECT_NEAR(Result(kInfernus, kMeasureTopSpeed).last, 180.0, 0.2);
    EXPECT_EQ(FormatMeasure(kMeasureTo100, Result(kInfernus, kMeasureTo100).last), "11.11 s");
    EXPECT_EQ(FormatMeasure(kMeasureQuarterTime, Result(kInfernus, kMeasureQuarterTime).last), "17.93 s");
    EXPECT_EQ(FormatMeasure(kMeasureQuarterSpeed, Result(kInfernus, kMeasureQuarterSpeed).last), "161 km/h (100 mph)");
    EXPECT_EQ(Result(kInfernus, kMeasureTo100).lastTag, RunTag::Tuned);
    EXPECT_TRUE(ResultsOf(kInfernus)->hasLastAcceleration);
    EXPECT_FALSE(Result(kInfernus, kMeasureBrakeTime).hasLast);
}

// Short frames leave standstill a frame before the last one read below 0.1 km/h: the start is
// found back at 0 km/h as the crossings are.
TEST_F(DrivingRuns, OddAndShortFrameTimesCrossAtTheSameInstant) {
    for (const uint32_t frameMs : {37u, 7u, 3u}) {
        SCOPED_TRACE(frameMs);
        Restart();
        seed::SetFrameMs(frameMs);
        Accelerate();
        EXPECT_NEAR(Result(kInfernus, kMeasureTo100).last, 100.0 / 9.0, 0.002);
        EXPECT_NEAR(Result(kInfernus, kMeasureQuarterTime).last, std::sqrt(2 * 402 / 2.5), 0.002);
        EXPECT_EQ(ResultsOf(kInfernus)->lastAcceleration.curve.front().kmh, 0.0f);
    }
}

TEST_F(DrivingRuns, BrakingFromHundredToStandstill) {
    seed::SetPedals(0, 1);
    Trace("0:120 0.5:120 4.6667:0");   // 8 m/s^2 from 120 km/h: through 100 km/h at 1.194 s
    Seconds(6);
    const double v = 100 / 3.6;
    EXPECT_NEAR(Result(kInfernus, kMeasureBrakeTime).last, v / 8.0, 0.003);
    EXPECT_NEAR(Result(kInfernus, kMeasureBrakeDistance).last, v * v / 16.0, 0.01);
    EXPECT_EQ(FormatMeasure(kMeasureBrakeDistance, Result(kInfernus, kMeasureBrakeDistance).last), "48.2 m");
    EXPECT_TRUE(ResultsOf(kInfernus)->hasLastBraking);
}

TEST_F(DrivingRuns, InterruptedRunsAreDropped) {
    struct Row { const char* what; void (*interrupt)(); };
    const Row rows[] = {
        {"a pause over a second", [] { seed::PauseGame(true); sim::Frames(70); seed::PauseGame(false); }},
        {"a teleport", [] { seed::Teleport(0, 1000, 0); }},
        {"another vehicle", [] { sim::Drive(kBanshee); }},
        {"leaving", [] { sim::Leave(); sim::Frames(2); sim::Drive(kInfernus); }},
        {"factory handling switched on", [] { DriveFactoryHandling(kInfernus - kFirstModelId); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        seed::SetPedals(1, 0);
        Trace("0:0 100:900");
        Seconds(5);
        row.interrupt();
        Seconds(15);
        seed::SetPedals(0, 0);
        Seconds(2);
        EXPECT_FALSE(Result(kInfernus, kMeasureTo100).hasLast);
        EXPECT_FALSE(Result(kBanshee, kMeasureTo100).hasLast);
    }
}

// No vehicle gains or loses 100 km/h in a frame: a launch by a script, a stop against a wall.
TEST_F(DrivingRuns, ImpossibleChangesOfSpeedAreDropped) {
    struct Row { const char* what; float gas, brake; const char* trace; Measure measure; };
    const Row rows[] = {
        {"launched", 1, 0, "0:0 0.016:1000", kMeasureTo100},
        {"launched mid-run", 1, 0, "0:0 5:45 5.016:400", kMeasureTo100},
        {"stopped by a wall", 0, 1, "0:120 1:110 1.016:0", kMeasureBrakeTime},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        seed::SetPedals(row.gas, row.brake);
        Trace(row.trace);
        Seconds(8);
        seed::SetPedals(0, 0);
        Trace("0:0");
        Seconds(7);
        EXPECT_FALSE(Result(kInfernus, row.measure).hasLast) << Result(kInfernus, row.measure).last;
    }
}

TEST_F(DrivingRuns, AShortPauseKeepsTheRunInGameTime) {
    seed::SetPedals(1, 0);
    Trace("0:0 100:900");
    Seconds(5);
    seed::PauseGame(true);
    sim::Frames(40);   // 0.64 s of frames with the clock standing
    seed::PauseGame(false);
    Seconds(15);
    seed::SetPedals(0, 0);
    Seconds(2);
    EXPECT_NEAR(Result(kInfernus, kMeasureTo100).last, 100.0 / 9.0, 0.002);
}

TEST_F(DrivingRuns, FactoryTunedAndMixedRuns) {
    DriveFactoryHandling(kInfernus - kFirstModelId);
    Accelerate();
    DriveFactoryHandling(kNoModel);
    Trace("0:0");
    sim::Frames(2);
    seed::SetPedals(1, 0);
    Trace("0:0 100:1000");   // tuned: faster
    Seconds(20);
    seed::SetPedals(0, 0);
    Seconds(1.5);
    const MeasureResult& to100 = Result(kInfernus, kMeasureTo100);
    ASSERT_TRUE(to100.hasBest[0] && to100.hasBest[1]);
    EXPECT_NEAR(to100.best[static_cast<int>(RunTag::Factory)], 100.0 / 9.0, 0.002);
    EXPECT_NEAR(to100.best[static_cast<int>(RunTag::Tuned)], 10.0, 0.002);
    EXPECT_EQ(FormatDifference(kMeasureTo100, to100.best[1] - to100.best[0]), "\u22121.11 s");

    // A handling edit during a run: shown as the last, never the best.
    Trace("0:0");
    sim::Frames(2);
    seed::SetPedals(1, 0);
    Trace("0:0 100:1200");
    Seconds(2);
    Live(kInfernus - kFirstModelId).Mass += 100.0f;
    Seconds(18);
    seed::SetPedals(0, 0);
    Seconds(1.5);
    EXPECT_EQ(to100.lastTag, RunTag::Mixed);
    EXPECT_NEAR(to100.last, 100.0 / 12.0, 0.002);
    EXPECT_NEAR(to100.best[static_cast<int>(RunTag::Tuned)], 10.0, 0.002);
}

TEST_F(DrivingRuns, UntrustworthyReadingsRecordNothing) {
    struct Row { const char* what; void (*spoil)(); };
    const Row rows[] = {
        {"null matrix", [] { testbed::Write(sim::SeatVehicle() + testbed::kVehicleMatrix, 0u); }},
        {"speed not finite", [] { testbed::Write(sim::SeatVehicle() + testbed::kVehicleMoveSpeed, std::numeric_limits<float>::quiet_NaN()); }},
        {"speed above 2,000 km/h", [] { testbed::Write(sim::SeatVehicle() + testbed::kVehicleMoveSpeed, 12.0f); }},
        {"vehicle outside the pool", [] { testbed::Write(seed::kLocalPedAddress + testbed::kPedVehicle, seed::kVehicleAddress); }},
        {"vehicle in a free slot", [] { seed::DespawnVehicles(kInfernus); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Restart();
        seed::SetPedals(1, 0);
        Trace("0:0 100:900");
        sim::Frames(1);
        for (int frame = 0; frame < 1300; ++frame) {   // spoiled in every frame the per-frame call reads
            row.spoil();
            sim::Frame();
        }
        EXPECT_FALSE(DrivingReadout().sample.hasSpeed && DrivingReadout().sample.hasPlacement);
        seed::SetPedals(0, 0);
        Seconds(2);
        EXPECT_FALSE(Result(kInfernus, kMeasureTo100).hasLast);
    }
}
