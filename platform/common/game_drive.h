// Gripwise testbed: the game's clock and the vehicle the local player sits in, moving as a scenario
// tells it. Shared by the simulated and the stand-in game; every write goes through the testbed's own
// view of game memory (testbed_memory.h).
//
// In every frame the game clock that the per-frame call reads and the vehicle's speed and position
// describe the same instant: game memory always holds the current instant (every change writes it),
// and a game moves it on after each frame (PassFrame) and wait (PassTime).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw::seed {

// Where the testbed keeps its vehicles' matrices (the game allocates them on its heap), inside the
// seeded host records: one for each of the first kMatrixSlots - 1 pool slots (vehicles of later
// slots have none: a null matrix pointer), the last for the seeded vehicle record.
constexpr uint32_t kVehicleMatricesAddress = 0xB46000;
constexpr int kMatrixSlots = 128;

// The clock at boot: game time, time step and frame counter; frames 16 ms apart; nothing moves.
void ResetGameClock();

// Frames are `ms` apart from now on: each advances the game clock by `ms` (unless paused) and sets
// the time step to ms / 20.
void SetFrameMs(uint32_t ms);
uint32_t FrameMs();

// A point of a speed trace: `seconds` of game time from when the trace was given, speed in km/h.
struct TracePoint {
    double seconds;
    double kmh;
};
// From now on the vehicle the player sits in moves along its forward axis with the speed of this
// piecewise-linear trace (held at the first value before it and at the last after it); its position
// is the exact integral of the trace.
void SetSpeedTrace(const std::vector<TracePoint>& points);
// "T:V T:V ...", T ascending; empty when it parses, else why not.
std::string ParseSpeedTrace(const std::string& text, std::vector<TracePoint>& points);

void SetPedals(float gas, float brake);
void PauseGame(bool paused);
void Teleport(double x, double y, double z);

// The vehicle the local player sits in, 0 on foot: it moves from its current position.
void SetMovingVehicle(uint32_t vehicle);

// Writes the game clock and the moving vehicle's speed, position and pedals for the current instant.
void WriteInstant();
// After a frame `ms` long: the frame counter, the time step, and the clock moved on by `ms`.
void PassFrame(uint32_t ms);
// Time passing without frames (a scenario's wait): the clock moves unless paused.
void PassTime(uint32_t ms);

// Gives a new vehicle matrix number `matrixIndex` (-1: none; position at the origin, facing +y) and
// the driving fields a parked vehicle holds: no speed, no pedals, first gear, full health, wheels on
// the ground (cars 4, bikes 2).
void PrepareVehicle(uint32_t vehicle, int matrixIndex, bool isBike);

} // namespace gw::seed
