// Gripwise: the test bench's numbers. A live read-out of the driven vehicle, acceleration and braking
// runs detected by themselves from one reading a frame (game time only), and each model's results.
//
// Index
// - [SECTION] Measures, tags and results
// - [SECTION] The live read-out
// - [SECTION] Feeding frames
// - [SECTION] Text
//
// Acceleration: starts when the vehicle leaves standstill (below 0.1 km/h) with the gas pressed, its
// clock where the speed of the first two frames, carried back, reaches 0 (short frames find the last
// one below 0.1 km/h already moving); 0-100 km/h, 0-160 km/h, time and speed at 402 m (distance
// from positions), top speed; each crossing interpolated between the two frames around it. It ends
// when the gas is released for more than 1 s, the speed falls more than 5 km/h below the run's top,
// or at 60 s, and is kept when it reached 100 km/h or 402 m.
// Braking: starts when the speed falls through 100 km/h with the brake pressed (the crossing
// interpolated), ends at standstill: time (the stop extrapolated from the last deceleration) and
// distance (from positions). Dropped when the speed rises 5 km/h above its lowest, or after 60 s.
// Either is dropped when the player leaves or changes vehicle, the game clock stands for more than
// 1 s of the system's time (a pause) or jumps backwards, the vehicle moves more than 50 m in a frame
// (a teleport) or its speed changes by more than 10 g between two frames (no vehicle can: a script's
// launch, a stop against a wall), a reading cannot be trusted, or "Drive factory handling" is switched. A handling
// edit during a run keeps it as "mixed": shown as last, never compared.
#pragma once

#include "game/game_driving.h"
#include "handling/handling_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] Measures, tags and results
//-----------------------------------------------------------------------------

enum Measure : int {
    kMeasureTo100,          // s
    kMeasureTo160,          // s
    kMeasureQuarterTime,    // s at 402 m
    kMeasureQuarterSpeed,   // km/h at 402 m
    kMeasureTopSpeed,       // km/h
    kMeasureBrakeTime,      // s from 100 km/h to standstill
    kMeasureBrakeDistance,  // m
    kMeasureCount
};
enum class RunTag : uint8_t { Factory, Tuned, Mixed };

constexpr float kQuarterMileMetres = 402.0f;
constexpr float kStandstillKmh = 0.1f;

bool HigherIsBetter(Measure measure);   // speeds; times and distances: lower

// A point of a run's curve: seconds since the start (acceleration) or metres (braking), and km/h.
struct CurvePoint {
    float x;
    float kmh;
};

struct Run {
    bool braking = false;
    RunTag tag = RunTag::Tuned;
    bool has[kMeasureCount] = {};
    float value[kMeasureCount] = {};
    std::vector<CurvePoint> curve;
};

struct MeasureResult {
    bool hasLast = false;
    float last = 0;
    RunTag lastTag = RunTag::Tuned;
    bool hasBest[2] = {};                // by RunTag::Factory, RunTag::Tuned
    float best[2] = {};
};

struct ModelResults {
    MeasureResult measures[kMeasureCount];
    bool hasLastAcceleration = false, hasLastBraking = false;
    Run lastAcceleration, lastBraking;
    bool hasBestAcceleration[2] = {};    // the best acceleration run of each kind (by 0-100 km/h, else 402 m)
    Run bestAcceleration[2];
};

// Results of a model ID 400..611 (kept for the session); null outside the catalogue.
const ModelResults* ResultsOf(int modelId);
void ClearResults(int modelId);
void ClearAllResults();

//-----------------------------------------------------------------------------
// [SECTION] The live read-out
//-----------------------------------------------------------------------------

struct LiveReadout {
    DrivingSample sample;                // the last frame's reading
    bool hasG = false;
    float longitudinalG = 0, lateralG = 0;   // smoothed over about 0.2 s of game time
};
const LiveReadout& DrivingReadout();

//-----------------------------------------------------------------------------
// [SECTION] Feeding frames
//-----------------------------------------------------------------------------

// What a run depends on besides the reading: whether the game drives the factory handling of the
// vehicle's model, and its live record (an edit during a run makes it mixed; null: never mixed).
struct RunConditions {
    bool factoryHandling = false;
    const HandlingRecord* live = nullptr;
};

// One frame: `sample` read at game time sample.gameTimeMs, `systemMs` the system's clock (a pause
// is measured in it, as game time stands still).
void FeedDrivingFrame(const DrivingSample& sample, uint32_t systemMs, const RunConditions& conditions);

// The per-frame work of the plug-in: reads the game and feeds the frame with the handling store's
// conditions.
void UpdateDrivingBench(uint32_t systemMs);

// Forgets the run in progress and the last reading (tests, a new session).
void ResetDrivingBench();

//-----------------------------------------------------------------------------
// [SECTION] Text
//-----------------------------------------------------------------------------

// In the current language.
const char* MeasureName(Measure measure);                   // "0–100 km/h"
const char* TagName(RunTag tag);                            // "factory", "tuned", "mixed"
std::string FormatMeasure(Measure measure, float value);   // "11.11 s", "46.3 m", "161 km/h (100 mph)"
std::string FormatDifference(Measure measure, float tunedMinusFactory);   // "−0.81 s", "+3 km/h", "±0.00 s"
int RoundedKmh(float kmh);
int RoundedMph(float kmh);
// The model's results as plain text, a line per measure that has one:
// "0–100 km/h: 5.12 s factory, 4.31 s tuned, −0.81 s; last 4.31 s tuned".
std::string FormatResults(int modelId);

} // namespace gw
