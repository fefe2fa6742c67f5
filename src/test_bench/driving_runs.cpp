// Gripwise: the test bench's run detection and results.
//
// Index
// - [SECTION] State
// - [SECTION] Results
// - [SECTION] Acceleration runs
// - [SECTION] Braking runs
// - [SECTION] Feeding frames
// - [SECTION] Text
#include "test_bench/driving_runs.h"

#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "language/language.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

namespace {

// Compared with unsigned subtraction of system ticks, so a wrap of the tick count still gives the
// right gap. When the game clock has stood for more than this, the runs in progress are dropped.
constexpr uint32_t kMaxPauseMs = 1000;            // system time the game clock may stand within a run
// Two accepted frames whose positions lie further apart than this are taken as a jump, and the
// runs are dropped.
constexpr float kTeleportMetres = 50.0f;          // per frame
// Faster than this no vehicle gains or loses speed (a script's launch, a stop against a wall).
constexpr float kMaxSpeedChangeG = 10.0f;
// An acceleration run that reaches this length is ended and kept. A braking run that reaches it is
// dropped.
constexpr uint32_t kMaxRunMs = 60000;
// An acceleration run ends once gas has read zero for more than this, counted from the first frame
// without gas.
constexpr uint32_t kGasReleaseMs = 1000;
// An acceleration run ends when speed falls this far below its top. A braking run is dropped when
// speed climbs this far above its lowest.
constexpr float kTopSpeedDropKmh = 5.0f;
// A braking run starts on the frame pair whose speed crosses below this while the brake is
// pressed.
constexpr float kBrakeStartKmh = 100.0f;
// The time constant of UpdateG's exponential smoothing. A 20 ms frame keeps exp(-0.1) ≈ 0.905 of
// the old value.
constexpr float kGSmoothingSeconds = 0.2f;
constexpr float kStandardGravity = 9.80665f;
// AddPoint stops adding at this count. Begin reserves it, so a run's curve never reallocates while
// it grows.
constexpr size_t kMaxCurvePoints = 4096;          // 60 s of 15 ms frames

// A frame the runs work with: a trusted reading of the driven vehicle.
struct Frame {
    // Game clock in milliseconds. Differences are taken unsigned, through Seconds.
    uint32_t timeMs;
    float kmh;
    float position[3];
};

// What acceleration and braking runs share: start, tag and the handling they started with.
struct RunInProgress {
    bool active = false;
    uint32_t startMs = 0;
    // Acceleration gives zero or a negative value: the start is carried back before prev. Braking
    // gives a positive fraction of the first frame. Every run time is Seconds(startMs, t) -
    // startOffset.
    float startOffset = 0;                        // seconds after startMs at which the run began (before it: below 0)
    float distance = 0;                           // metres from positions
    // Copied from the conditions at Begin. Continue drops the run as soon as the conditions
    // disagree.
    bool factory = false;
    // Set once the live record differs by any byte from the snapshot. A mixed run updates last
    // values but never a best.
    bool mixed = false;
    // Taken only when the conditions carry a live record; otherwise it keeps what it held.
    HandlingRecord handling{};                    // the live record at the start
    Run run;
};

// `top` is the highest speed of the run. `gasReleasedMs` is the game time of the first frame
// without gas since gas was last pressed.
struct AccelerationState {
    RunInProgress progress;
    float top = 0;
    bool gasReleased = false;
    uint32_t gasReleasedMs = 0;
};

// `lowest` is the slowest speed since the run began. `beforePrevious` is updated even while no run
// is active, so that StopSeconds has two earlier frames at the stop.
struct BrakingState {
    RunInProgress progress;
    float lowest = 0;
    bool hasBeforePrevious = false;
    Frame beforePrevious{};
};

// All bench state, one instance. `results` is indexed by modelId - kFirstModelId. `previous`,
// `vehicle` and `modelId` describe the last accepted frame.
struct Bench {
    std::vector<ModelResults> results = std::vector<ModelResults>(kModelCount);
    LiveReadout readout;
    bool hasPrevious = false;
    Frame previous{};
    uint32_t vehicle = 0;
    int modelId = 0;
    uint32_t clockMovedSystemMs = 0;              // system time when the game clock last moved
    float previousVelocity[3] = {};
    AccelerationState acceleration;
    BrakingState braking;
};

// Allocated on first use and never deleted, so no destructor runs for it at exit.
Bench& TheBench() {
    static Bench* bench = new Bench();
    return *bench;
}

float Distance(const float a[3], const float b[3]) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Unsigned subtraction: a clock wrap between the two times still yields the elapsed time.
float Seconds(uint32_t fromMs, uint32_t toMs) { return static_cast<float>(toMs - fromMs) / 1000.0f; }

// Where `target` lies between a and b, 0..1.
float Fraction(float a, float b, float target) { return b != a ? (target - a) / (b - a) : 1.0f; }

// `x` is run seconds for acceleration curves and metres for braking curves.
void AddPoint(Run& run, float x, float kmh) {
    if (run.curve.size() < kMaxCurvePoints)
        run.curve.push_back({x, kmh});
}

void Set(Run& run, Measure measure, float value) {
    run.has[measure] = true;
    run.value[measure] = value;
}

// Resets the run and ties its clock to startMs. Callers then set startOffset and distance for
// their kind of run.
void Begin(RunInProgress& p, uint32_t startMs, const RunConditions& c, bool braking) {
    p.active = true;
    p.startMs = startMs;
    p.startOffset = 0;
    p.distance = 0;
    p.factory = c.factoryHandling;
    p.mixed = false;
    if (c.live != nullptr)
        p.handling = *c.live;
    p.run = Run{};
    p.run.braking = braking;
    p.run.curve.reserve(kMaxCurvePoints);
}

// False when the run must be dropped: "Drive factory handling" switched.
bool Continue(RunInProgress& p, const RunConditions& c) {
    // A switch drops the run unrecorded, unlike a handling change, which only marks it mixed.
    if (c.factoryHandling != p.factory)
        return false;
    // Only a missing live record skips the check. The run goes on after a change.
    if (c.live != nullptr && std::memcmp(c.live, &p.handling, sizeof(HandlingRecord)) != 0)
        p.mixed = true;
    return true;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Results
//-----------------------------------------------------------------------------

bool HigherIsBetter(Measure measure) { return measure == kMeasureQuarterSpeed || measure == kMeasureTopSpeed; }

namespace {

// Strict comparison: an equal value never replaces the held best.
bool Better(Measure measure, float candidate, float held) {
    return HigherIsBetter(measure) ? candidate > held : candidate < held;
}

// The measure that ranks acceleration runs: 0-100 km/h when both have it, else 402 m.
bool BetterAcceleration(const Run& candidate, const Run& held) {
    // The first measure either run has decides. For example, a candidate at 6.1 s to 100 beats a
    // held 6.4 s. A candidate without it loses to a held run that has it. When neither has either
    // measure, the candidate does not win.
    for (Measure m : {kMeasureTo100, kMeasureQuarterTime})
        if (candidate.has[m] || held.has[m])
            return candidate.has[m] && (!held.has[m] || candidate.value[m] < held.value[m]);
    return false;
}

// IDs outside the table are ignored. For every measure the run has, the last value and tag are
// replaced. Each tag's best is replaced only when the new value is better. Mixed runs skip the
// bests.
void Record(int modelId, RunInProgress& p) {
    if (modelId < kFirstModelId || modelId >= kFirstModelId + kModelCount)
        return;
    ModelResults& r = TheBench().results[static_cast<size_t>(modelId - kFirstModelId)];
    Run& run = p.run;
    // Mixed outranks factory: a changed record makes the tag Mixed whatever the factory flag.
    run.tag = p.mixed ? RunTag::Mixed : p.factory ? RunTag::Factory : RunTag::Tuned;
    for (int i = 0; i < kMeasureCount; ++i) {
        if (!run.has[i])
            continue;
        const auto m = static_cast<Measure>(i);
        MeasureResult& result = r.measures[i];
        result.hasLast = true;
        result.last = run.value[i];
        result.lastTag = run.tag;
        if (run.tag == RunTag::Mixed)
            continue;
        // The tag's value indexes the per-tag best arrays.
        const int kind = static_cast<int>(run.tag);
        if (!result.hasBest[kind] || Better(m, run.value[i], result.best[kind])) {
            result.hasBest[kind] = true;
            result.best[kind] = run.value[i];
        }
    }
    // Braking keeps only the last whole run. The per-measure bests above still apply.
    if (run.braking) {
        r.hasLastBraking = true;
        r.lastBraking = run;
        return;
    }
    if (run.tag != RunTag::Mixed) {
        const int kind = static_cast<int>(run.tag);
        if (!r.hasBestAcceleration[kind] || BetterAcceleration(run, r.bestAcceleration[kind])) {
            r.hasBestAcceleration[kind] = true;
            r.bestAcceleration[kind] = run;
        }
    }
    r.hasLastAcceleration = true;
    // Moved out; Begin rebuilds p.run before it is used again.
    r.lastAcceleration = std::move(run);
}

} // namespace

// Null for an ID outside the table.
const ModelResults* ResultsOf(int modelId) {
    if (modelId < kFirstModelId || modelId >= kFirstModelId + kModelCount)
        return nullptr;
    return &TheBench().results[static_cast<size_t>(modelId - kFirstModelId)];
}

void ClearResults(int modelId) {
    if (modelId >= kFirstModelId && modelId < kFirstModelId + kModelCount)
        TheBench().results[static_cast<size_t>(modelId - kFirstModelId)] = ModelResults{};
}

void ClearAllResults() {
    for (ModelResults& r : TheBench().results)
        r = ModelResults{};
}

const LiveReadout& DrivingReadout() { return TheBench().readout; }

//-----------------------------------------------------------------------------
// [SECTION] Acceleration runs
//-----------------------------------------------------------------------------

namespace {

// Even a kept run is recorded only if it reached 100 km/h or 402 m; otherwise it is discarded.
void EndAcceleration(Bench& b, bool keep) {
    RunInProgress& p = b.acceleration.progress;
    if (keep && (p.run.has[kMeasureTo100] || p.run.has[kMeasureQuarterTime]))
        Record(b.modelId, p);
    p.active = false;
}

void StepAcceleration(Bench& b, const Frame& prev, const Frame& cur, float gas, const RunConditions& c) {
    AccelerationState& a = b.acceleration;
    RunInProgress& p = a.progress;
    if (!p.active) {
        // Start rule: the previous frame is under standstill speed, the current one is at or above
        // it, and gas is pressed.
        if (prev.kmh < kStandstillKmh && cur.kmh >= kStandstillKmh && gas > 0) {
            // The last frame below 0.1 km/h may be moving already (short frames): the start is where
            // the speed of these two frames, carried back, reaches 0.
            Begin(p, prev.timeMs, c, false);
            // Example: prev 0.05 km/h, cur 2.05 km/h, 20 ms apart. The offset is -0.02 × 0.05 /
            // 2.0 = -0.0005 s, so times count from 0.5 ms before prev.
            p.startOffset = -Seconds(prev.timeMs, cur.timeMs) * prev.kmh / (cur.kmh - prev.kmh);
            a.top = prev.kmh;
            a.gasReleased = false;
            // The curve starts at (0 s, 0 km/h). When the start lies before prev, prev's own point
            // follows.
            AddPoint(p.run, 0.0f, 0.0f);
            if (p.startOffset < 0)
                AddPoint(p.run, -p.startOffset, prev.kmh);
        } else {
            return;
        }
    } else if (!Continue(p, c)) {
        p.active = false;
        return;
    }
    // Run seconds of both frames, measured from the extrapolated start.
    const float t0 = Seconds(p.startMs, prev.timeMs) - p.startOffset, t1 = Seconds(p.startMs, cur.timeMs) - p.startOffset;
    const float d0 = p.distance, d1 = p.distance + Distance(prev.position, cur.position);
    p.distance = d1;
    // Linear interpolation of the crossing. For example, prev 95 km/h at 5.0 s and cur 105 km/h at
    // 5.1 s give 5.05 s. Each mark is set once.
    for (auto [measure, kmh] : {std::pair{kMeasureTo100, 100.0f}, std::pair{kMeasureTo160, 160.0f}})
        if (!p.run.has[measure] && prev.kmh < kmh && cur.kmh >= kmh)
            Set(p.run, measure, t0 + (t1 - t0) * Fraction(prev.kmh, cur.kmh, kmh));
    // 402 m is found on distance summed from positions. The speed there is interpolated at the
    // same fraction.
    if (!p.run.has[kMeasureQuarterTime] && d0 < kQuarterMileMetres && d1 >= kQuarterMileMetres) {
        const float f = Fraction(d0, d1, kQuarterMileMetres);
        Set(p.run, kMeasureQuarterTime, t0 + (t1 - t0) * f);
        Set(p.run, kMeasureQuarterSpeed, prev.kmh + (cur.kmh - prev.kmh) * f);
    }
    a.top = std::max(a.top, cur.kmh);
    // Set on every frame, so any recorded run carries its top speed.
    Set(p.run, kMeasureTopSpeed, a.top);
    AddPoint(p.run, t1, cur.kmh);

    // Pressing gas restarts the release timer.
    if (gas > 0) {
        a.gasReleased = false;
    } else if (!a.gasReleased) {
        a.gasReleased = true;
        a.gasReleasedMs = cur.timeMs;
    }
    const bool gasOff = a.gasReleased && cur.timeMs - a.gasReleasedMs > kGasReleaseMs;
    // All three endings keep the run; EndAcceleration still requires a recorded mark.
    if (gasOff || cur.kmh < a.top - kTopSpeedDropKmh || cur.timeMs - p.startMs >= kMaxRunMs)
        EndAcceleration(b, true);
}

//-----------------------------------------------------------------------------
// [SECTION] Braking runs
//-----------------------------------------------------------------------------

// Game time (seconds after `prev`) at which the vehicle came to rest: extrapolated from the deceleration
// of the last two frames that moved, never after `cur`.
float StopSeconds(const BrakingState& s, const Frame& prev, const Frame& cur) {
    // First case: cur is still slowly moving, so the slope of prev to cur is carried on to zero.
    // Example: prev 3.0, cur 0.05, dt 0.02 gives 0.02 + 0.05 × 0.02 / 2.95 ≈ 0.0203 s.
    const float dt = Seconds(prev.timeMs, cur.timeMs);
    if (cur.kmh > 0.0f && prev.kmh > cur.kmh) // still rolling slowly: on to zero at the same rate
        return dt + cur.kmh * dt / (prev.kmh - cur.kmh);
    // Second case: cur has stopped, so the slowing from beforePrevious to prev gives the rate.
    // Example: 6 km/h to 3 km/h over 20 ms is 150 km/h per second, and 3 / 150 = 0.02 s, capped at
    // dt.
    if (s.hasBeforePrevious && s.beforePrevious.kmh > prev.kmh) {
        const float rate = (s.beforePrevious.kmh - prev.kmh) / Seconds(s.beforePrevious.timeMs, prev.timeMs);
        return std::min(dt, prev.kmh / rate);
    }
    return dt;
}

void StepBraking(Bench& b, const Frame& prev, const Frame& cur, float brake, const RunConditions& c) {
    BrakingState& s = b.braking;
    RunInProgress& p = s.progress;
    if (!p.active) {
        // Outside a run, each frame only shifts prev into beforePrevious.
        if (!(prev.kmh >= kBrakeStartKmh && cur.kmh < kBrakeStartKmh && brake > 0)) {
            s.hasBeforePrevious = true;
            s.beforePrevious = prev;
            return;
        }
        // The run starts where the speed crossed 100 km/h between the two frames.
        const float f = Fraction(prev.kmh, cur.kmh, kBrakeStartKmh);
        float start[3];
        for (int k = 0; k < 3; ++k)
            start[k] = prev.position[k] + (cur.position[k] - prev.position[k]) * f;
        Begin(p, prev.timeMs, c, true);
        // Positive offset: run times subtract it, so they count from the crossing and not from
        // prev.
        p.startOffset = Seconds(prev.timeMs, cur.timeMs) * f;
        p.distance = Distance(start, cur.position);
        s.lowest = cur.kmh;
        // Braking curves use metres on x, starting at exactly 100 km/h.
        AddPoint(p.run, 0.0f, kBrakeStartKmh);
        AddPoint(p.run, p.distance, cur.kmh);
    } else {
        if (!Continue(p, c)) {
            p.active = false;
            return;
        }
        p.distance += Distance(prev.position, cur.position);
        AddPoint(p.run, p.distance, cur.kmh);
        s.lowest = std::min(s.lowest, cur.kmh);
    }
    if (cur.kmh < kStandstillKmh) {
        // Time from startMs to prev, plus the extrapolated stop after prev, minus the offset into
        // the first frame.
        Set(p.run, kMeasureBrakeTime, Seconds(p.startMs, prev.timeMs) + StopSeconds(s, prev, cur) - p.startOffset);
        // The distance ends at cur's position, with no extrapolation.
        Set(p.run, kMeasureBrakeDistance, p.distance);
        Record(b.modelId, p);
        p.active = false;
    } else if (cur.kmh > s.lowest + kTopSpeedDropKmh || cur.timeMs - p.startMs >= kMaxRunMs) {
        p.active = false;
    }
    // Shifted after every step, the ending frame included.
    s.hasBeforePrevious = true;
    s.beforePrevious = prev;
}

//-----------------------------------------------------------------------------
// [SECTION] Feeding frames
//-----------------------------------------------------------------------------

void DropRuns(Bench& b) {
    // Only runs in progress are dropped; recorded results stay. Clearing beforePrevious keeps stop
    // extrapolation from using a frame before the gap.
    b.acceleration.progress.active = false;
    b.braking.progress.active = false;
    b.braking.hasBeforePrevious = false;
}

// Velocity change per second in units of g, projected on the forward and right vectors, then
// smoothed. After hasG went false, the first value is taken whole (keep 0).
void UpdateG(Bench& b, const DrivingSample& s, float seconds) {
    LiveReadout& r = b.readout;
    float change[3];
    for (int k = 0; k < 3; ++k)
        change[k] = (s.velocity[k] - b.previousVelocity[k]) / (seconds * kStandardGravity);
    const float longitudinal = change[0] * s.forward[0] + change[1] * s.forward[1] + change[2] * s.forward[2];
    const float lateral = change[0] * s.right[0] + change[1] * s.right[1] + change[2] * s.right[2];
    const float keep = r.hasG ? std::exp(-seconds / kGSmoothingSeconds) : 0.0f;
    r.longitudinalG = r.longitudinalG * keep + longitudinal * (1.0f - keep);
    r.lateralG = r.lateralG * keep + lateral * (1.0f - keep);
    // A non-finite result, such as from a zero `seconds`, clears the readout rather than keeping
    // NaN in the filter.
    r.hasG = std::isfinite(r.longitudinalG) && std::isfinite(r.lateralG);
    if (!r.hasG)
        r.longitudinalG = r.lateralG = 0;
}

} // namespace

// The readout always shows the latest sample. Frames are used only from the driver's seat with
// speed and placement known. A change of vehicle drops runs and starts over from this frame.
void FeedDrivingFrame(const DrivingSample& sample, uint32_t systemMs, const RunConditions& conditions) {
    Bench& b = TheBench();
    b.readout.sample = sample;
    const bool trusted = sample.seat == Seat::Driver && sample.hasSpeed && sample.hasPlacement;
    if (!trusted || (b.hasPrevious && sample.vehicle != b.vehicle)) {
        DropRuns(b);
        b.hasPrevious = false;
        b.readout.hasG = false;
        if (!trusted)
            return;
    }
    const Frame cur{sample.gameTimeMs, sample.kmh, {sample.position[0], sample.position[1], sample.position[2]}};
    if (b.hasPrevious) {
        const Frame& prev = b.previous;
        // A standing clock returns before `previous` and clockMovedSystemMs are updated. Repeated
        // equal frames therefore measure the pause from the last movement.
        if (cur.timeMs == prev.timeMs) { // the clock stands: nothing to measure, a long pause drops the runs
            if (systemMs - b.clockMovedSystemMs > kMaxPauseMs) {
                DropRuns(b);
                b.readout.hasG = false;
            }
            return;
        }
        // The signed view of the unsigned difference catches a clock that went back, while a
        // forward wrap stays positive.
        const bool backwards = static_cast<int32_t>(cur.timeMs - prev.timeMs) < 0;
        // The clock moved now, but it had stood for more than the allowed system time before.
        const bool paused = systemMs - b.clockMovedSystemMs > kMaxPauseMs;
        // km/h over 3.6 gives m/s, divided by the frame's seconds. The limit is about 98 m/s².
        // Going 0 to 40 km/h in 20 ms gives about 555 m/s² and is rejected.
        const float metresPerSecondSquared = std::fabs(cur.kmh - prev.kmh) / 3.6f / Seconds(prev.timeMs, cur.timeMs);
        const bool impossible = metresPerSecondSquared > kMaxSpeedChangeG * kStandardGravity;
        // After a drop the frame still becomes `previous`, so measuring resumes from here.
        if (backwards || paused || impossible || Distance(prev.position, cur.position) > kTeleportMetres) {
            DropRuns(b);
            b.readout.hasG = false;
        } else {
            UpdateG(b, sample, Seconds(prev.timeMs, cur.timeMs));
            StepAcceleration(b, prev, cur, sample.gas, conditions);
            StepBraking(b, prev, cur, sample.brake, conditions);
        }
    }
    // Reached by every accepted frame, dropped or stepped.
    b.hasPrevious = true;
    b.previous = cur;
    b.vehicle = sample.vehicle;
    b.modelId = sample.modelId;
    b.clockMovedSystemMs = systemMs;
    std::memcpy(b.previousVelocity, sample.velocity, sizeof b.previousVelocity);
}

// The live record is given only for the driver's seat, a model inside the table, and captured
// handling. Factory handling counts when the factory-driven model is this model or shares its
// handling entry. Otherwise the conditions stay at their defaults.
void UpdateDrivingBench(uint32_t systemMs) {
    const DrivingSample sample = ReadDrivingSample();
    RunConditions conditions;
    const int modelIndex = sample.modelId - kFirstModelId;
    if (sample.seat == Seat::Driver && modelIndex >= 0 && modelIndex < kModelCount && HandlingCaptured()) {
        conditions.live = &Live(modelIndex);
        const int factoryModel = FactoryDrivenModel();
        if (factoryModel != kNoModel) {
            const std::vector<int>& sharing = ModelsSharingEntry(factoryModel);
            conditions.factoryHandling = factoryModel == modelIndex ||
                                         std::find(sharing.begin(), sharing.end(), modelIndex) != sharing.end();
        }
    }
    FeedDrivingFrame(sample, systemMs, conditions);
}

// Recorded results survive. Only runs, the previous frame and the readout are reset.
void ResetDrivingBench() {
    Bench& b = TheBench();
    DropRuns(b);
    b.hasPrevious = false;
    b.readout = LiveReadout{};
}

//-----------------------------------------------------------------------------
// [SECTION] Text
//-----------------------------------------------------------------------------

int RoundedKmh(float kmh) { return static_cast<int>(std::lround(kmh)); }
// 1.609344 km per mile: 100 km/h prints as 62 mph.
int RoundedMph(float kmh) { return static_cast<int>(std::lround(kmh / 1.609344f)); }

namespace {

// The format comes from the language table. Text beyond 63 bytes is cut off by snprintf.
std::string Printed(TextId format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, Text(format), value);
    return text;
}

std::string Printed(TextId format, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, Text(format), a, b);
    return text;
}

// Indexed by Measure value, so the order must follow the enum.
const TextId kMeasureNames[kMeasureCount] = {TextId::BenchTo100,        TextId::BenchTo160,   TextId::BenchQuarterTime,
                                             TextId::BenchQuarterSpeed, TextId::BenchTopSpeed, TextId::BenchBrakeTime,
                                             TextId::BenchBrakeDistance};

} // namespace

const char* MeasureName(Measure measure) { return Text(kMeasureNames[measure]); }

// An empty string for a value outside the three tags.
const char* TagName(RunTag tag) {
    switch (tag) {
    case RunTag::Factory: return Text(TextId::BenchFactory);
    case RunTag::Tuned: return Text(TextId::BenchTuned);
    case RunTag::Mixed: return Text(TextId::BenchMixed);
    }
    return "";
}

std::string FormatMeasure(Measure measure, float value) {
    switch (measure) {
    // Speeds print in whole km/h and mph. Times and distances go through the floating-point
    // formats.
    case kMeasureQuarterSpeed: case kMeasureTopSpeed: return Printed(TextId::BenchSpeed, RoundedKmh(value), RoundedMph(value));
    case kMeasureBrakeDistance: return Printed(TextId::BenchMetres, static_cast<double>(value));
    default: return Printed(TextId::BenchSeconds, static_cast<double>(value));
    }
}

// Zero is judged by the printed text. For example, a speed difference of 0.4 km/h rounds to 0 and
// shows "±". Negatives take U+2212 rather than a hyphen.
std::string FormatDifference(Measure measure, float difference) {
    const bool speed = HigherIsBetter(measure);   // a speed difference in whole km/h only
    const auto text = [&](float value) {
        return speed ? Printed(TextId::BenchSpeedDifference, std::abs(RoundedKmh(value))) : FormatMeasure(measure, std::fabs(value));
    };
    const std::string magnitude = text(difference);
    if (magnitude == text(0.0f))
        return "\u00B1" + magnitude;
    return (difference < 0 ? "\u2212" : "+") + magnitude;
}

// A title line with the catalogue name and ID. Then, for each measure with a last value: the bests
// of both tags, their difference when both exist, and the last run. An empty string for an ID
// outside the table.
std::string FormatResults(int modelId) {
    const ModelResults* r = ResultsOf(modelId);
    if (r == nullptr)
        return "";
    char title[128];
    std::snprintf(title, sizeof title, Text(TextId::BenchResultsOf), VehicleCatalogue[modelId - kFirstModelId], modelId);
    std::string text = std::string(title) + "\n";
    for (int i = 0; i < kMeasureCount; ++i) {
        const auto m = static_cast<Measure>(i);
        const MeasureResult& result = r->measures[i];
        if (!result.hasLast)
            continue;
        text += std::string(MeasureName(m)) + ":";
        const char* separator = " ";
        for (RunTag tag : {RunTag::Factory, RunTag::Tuned})
            if (result.hasBest[static_cast<int>(tag)]) {
                text += separator + FormatMeasure(m, result.best[static_cast<int>(tag)]) + " " + TagName(tag);
                separator = ", ";
            }
        // The difference is best[1] minus best[0], the two tags' bests.
        if (result.hasBest[0] && result.hasBest[1])
            text += ", " + FormatDifference(m, result.best[1] - result.best[0]);
        // "; " separates the last run from bests before it; with no best, a single space does.
        text += std::string(result.hasBest[0] || result.hasBest[1] ? "; " : " ") + Text(TextId::BenchLastRun) + " " +
                FormatMeasure(m, result.last) + " " + TagName(result.lastTag) + "\n";
    }
    return text;
}

} // namespace gw
