// Gripwise testbed: the game's clock and the moving vehicle.
#include "game_drive.h"

#include "testbed_memory.h"

#include <cmath>
#include <cstdlib>

namespace gw::seed {

namespace {

using namespace testbed;

constexpr uint32_t kBootGameTime = 1000;       // ms, like the testbed's tick
// At 16 ms the time step written by ResetGameClock is 16 / 20 = 0.8.
constexpr uint32_t kDefaultFrameMs = 16;

// Every piece of mutable clock and vehicle state lives here, so ResetGameClock can restore all of
// it at once by assigning a fresh Drive.
struct Drive {
    uint32_t frameMs = kDefaultFrameMs;
    uint32_t gameTime = kBootGameTime;         // ms
    uint32_t frameCounter = 0;
    bool paused = false;
    std::vector<TracePoint> trace;             // empty: standing still
    uint32_t traceStart = kBootGameTime;       // game time of the trace's 0 s
    // The position is `base` plus the trace's distance from `baseTime` to now, along `forward`.
    double base[3] = {0, 0, 0};
    uint32_t baseTime = kBootGameTime;
    // Defaults to +y, the same facing that PrepareVehicle gives a new matrix.
    double forward[3] = {0, 1, 0};
    float gas = 0, brake = 0;
    // 0 means on foot, and then WriteInstant writes only the game time.
    uint32_t vehicle = 0;
};

Drive g_drive;

// The trace's speed (km/h) at `s` seconds after its start.
double TraceKmh(const std::vector<TracePoint>& trace, double s) {
    if (trace.empty())
        return 0;
    // Before the first point the speed holds at the first value, and after the last point it holds
    // at the last value.
    if (s <= trace.front().seconds)
        return trace.front().kmh;
    for (size_t i = 1; i < trace.size(); ++i)
        if (s <= trace[i].seconds) {
            const TracePoint& a = trace[i - 1];
            const TracePoint& b = trace[i];
            const double span = b.seconds - a.seconds;
            // Linear interpolation between neighbours, e.g. points (0 s, 0) and (10 s, 36): s = 5
            // gives 18 km/h; equal times give the later point's speed.
            return span > 0 ? a.kmh + (b.kmh - a.kmh) * (s - a.seconds) / span : b.kmh;
        }
    return trace.back().kmh;
}

// Metres covered from the trace's start to `s` seconds after it.
double TraceMetres(const std::vector<TracePoint>& trace, double s) {
    if (trace.empty())
        return 0;
    // km/h to m/s.
    const double toMs = 1.0 / 3.6;
    // Breakpoints: 0, the trace's times, s; the speed is linear between neighbours.
    std::vector<double> at{0.0};
    // Points at or before 0 are skipped because 0 is already the first breakpoint; a negative s
    // gives a negative distance at the first point's speed.
    for (const TracePoint& p : trace)
        if (p.seconds > 0 && p.seconds < s)
            at.push_back(p.seconds);
    at.push_back(s);
    double metres = 0;
    for (size_t i = 1; i < at.size(); ++i)
        metres += (at[i] - at[i - 1]) * (TraceKmh(trace, at[i - 1]) + TraceKmh(trace, at[i])) * 0.5 * toMs;
    return metres;
}

// The unsigned difference is cast to int32_t so a time before traceStart turns negative instead of
// wrapping, e.g. 1000 - 1500 gives -0.5 s.
double TraceSeconds(uint32_t gameTime) { return static_cast<int32_t>(gameTime - g_drive.traceStart) / 1000.0; }

void Position(double out[3]) {
    // Only the distance covered since baseTime is added, so base holds everything travelled before
    // it.
    const double metres = TraceMetres(g_drive.trace, TraceSeconds(g_drive.gameTime)) -
                          TraceMetres(g_drive.trace, TraceSeconds(g_drive.baseTime));
    for (int k = 0; k < 3; ++k)
        out[k] = g_drive.base[k] + g_drive.forward[k] * metres;
}

// Takes the current position as the new base, so that a new trace or a teleport moves on from it.
void Rebase() {
    // Must run while the old trace is still in place, so its distance is folded into base before
    // the trace or base changes.
    Position(g_drive.base);
    g_drive.baseTime = g_drive.gameTime;
}

void WriteVector(uint32_t address, const double v[3]) {
    for (uint32_t k = 0; k < 3; ++k)
        Write(address + 4 * k, static_cast<float>(v[k]));
}

// A 0 result means the vehicle has no matrix.
uint32_t MatrixOf(uint32_t vehicle) { return Read<uint32_t>(vehicle + kVehicleMatrix); }

} // namespace

void ResetGameClock() {
    g_drive = Drive{};
    // Advances nothing and writes the boot instant; the vehicle is 0 after the reset.
    PassTime(0);
    Write(kTimeStep, static_cast<float>(kDefaultFrameMs) / 20.0f);
    Write(kFrameCounter, 0u);
}

void SetFrameMs(uint32_t ms) { g_drive.frameMs = ms; }
uint32_t FrameMs() { return g_drive.frameMs; }

void SetSpeedTrace(const std::vector<TracePoint>& points) {
    // Rebasing under the old trace and then starting both times at now makes the new trace's
    // distance begin at zero from the current position.
    Rebase();
    g_drive.trace = points;
    g_drive.traceStart = g_drive.gameTime;
    g_drive.baseTime = g_drive.gameTime;
    WriteInstant();
}

// Points are separated only by spaces, e.g. "0:0 10:36" gives two points; "5:10 5:20" fails
// because times must strictly ascend, and points may hold a partial list on failure.
std::string ParseSpeedTrace(const std::string& text, std::vector<TracePoint>& points) {
    points.clear();
    const char* p = text.c_str();
    while (*p != '\0') {
        while (*p == ' ')
            ++p;
        if (*p == '\0')
            break;
        char* end = nullptr;
        const double seconds = std::strtod(p, &end);
        if (end == p || *end != ':')
            return "'" + text + "' is not a list of T:V (seconds:km/h)";
        p = end + 1;
        const double kmh = std::strtod(p, &end);
        if (end == p || (*end != ' ' && *end != '\0'))
            return "'" + text + "' is not a list of T:V (seconds:km/h)";
        p = end;
        if (!std::isfinite(seconds) || !std::isfinite(kmh) || seconds < 0 || kmh < 0)
            return "a trace point needs a time and a speed of 0 or more";
        if (!points.empty() && seconds <= points.back().seconds)
            return "the trace's times must ascend";
        points.push_back({seconds, kmh});
    }
    return points.empty() ? "an empty speed trace" : "";
}

void SetPedals(float gas, float brake) {
    g_drive.gas = gas;
    g_drive.brake = brake;
    WriteInstant();
}

void PauseGame(bool paused) { g_drive.paused = paused; }

void Teleport(double x, double y, double z) {
    // No Rebase here: distance travelled before the teleport is dropped and the new base starts at
    // now.
    g_drive.base[0] = x;
    g_drive.base[1] = y;
    g_drive.base[2] = z;
    g_drive.baseTime = g_drive.gameTime;
    WriteInstant();
}

void SetMovingVehicle(uint32_t vehicle) {
    // Rebase keeps the position reached so far; a vehicle with a matrix takes its own position and
    // facing only when no trace is running.
    Rebase();
    g_drive.vehicle = vehicle;
    const uint32_t matrix = vehicle != 0 ? MatrixOf(vehicle) : 0;
    if (matrix != 0 && g_drive.trace.empty()) { // a parked vehicle: where it stands
        for (uint32_t k = 0; k < 3; ++k) {
            g_drive.base[k] = Read<float>(matrix + kMatrixPosition + 4 * k);
            g_drive.forward[k] = Read<float>(matrix + kMatrixForward + 4 * k);
        }
    }
    WriteInstant();
}

void WriteInstant() {
    Write(kGameTime, g_drive.gameTime);
    const uint32_t vehicle = g_drive.vehicle;
    if (vehicle == 0)
        return;
    // Speed at the current instant, converted from km/h to move units along forward.
    const double moveUnits = TraceKmh(g_drive.trace, TraceSeconds(g_drive.gameTime)) / kKmhPerMoveUnit;
    double move[3];
    for (int k = 0; k < 3; ++k)
        move[k] = g_drive.forward[k] * moveUnits;
    WriteVector(vehicle + kVehicleMoveSpeed, move);
    Write(vehicle + kVehicleGasPedal, g_drive.gas);
    Write(vehicle + kVehicleBrakePedal, g_drive.brake);
    // Position and facing are written only when the vehicle has a matrix.
    if (const uint32_t matrix = MatrixOf(vehicle); matrix != 0) {
        double position[3];
        Position(position);
        WriteVector(matrix + kMatrixPosition, position);
        WriteVector(matrix + kMatrixForward, g_drive.forward);
    }
}

void PassFrame(uint32_t ms) {
    // The counter advances even while paused, while the time step keeps its last value.
    Write(kFrameCounter, ++g_drive.frameCounter);
    if (!g_drive.paused)
        Write(kTimeStep, static_cast<float>(ms) / 20.0f);
    PassTime(ms);
}

void PassTime(uint32_t ms) {
    if (!g_drive.paused)
        g_drive.gameTime += ms;
    WriteInstant();
}

void PrepareVehicle(uint32_t vehicle, int matrixIndex, bool isBike) {
    // Indexes outside 0 to kMatrixSlots - 1 leave a null matrix pointer; index 2 maps to
    // kVehicleMatricesAddress + 2 * kMatrixBytes.
    const uint32_t matrix = matrixIndex >= 0 && matrixIndex < kMatrixSlots
                                ? kVehicleMatricesAddress + static_cast<uint32_t>(matrixIndex) * kMatrixBytes
                                : 0;
    Write(vehicle + kVehicleMatrix, matrix);
    if (matrix != 0) {
        const double right[3] = {1, 0, 0}, forward[3] = {0, 1, 0}, up[3] = {0, 0, 1}, origin[3] = {0, 0, 0};
        WriteVector(matrix + kMatrixRight, right);
        WriteVector(matrix + kMatrixForward, forward);
        WriteVector(matrix + kMatrixUp, up);
        WriteVector(matrix + kMatrixPosition, origin);
    }
    const double still[3] = {0, 0, 0};
    WriteVector(vehicle + kVehicleMoveSpeed, still);
    WriteVector(vehicle + kVehicleTurnSpeed, still);
    Write(vehicle + kVehicleGasPedal, 0.0f);
    Write(vehicle + kVehicleBrakePedal, 0.0f);
    Write(vehicle + kVehicleGear, uint8_t{1});
    Write(vehicle + kVehicleHealth, 1000.0f);
    const auto wheels = static_cast<uint8_t>(isBike ? 2 : 4);
    // Cars and bikes keep their wheel counts at different offsets.
    Write(vehicle + (isBike ? kBikeWheelsTouching : kCarWheelsTouching), wheels);
    Write(vehicle + (isBike ? kBikeWheelsOnGround : kCarWheelsOnGround), wheels);
}

} // namespace gw::seed
