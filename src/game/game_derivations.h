// Gripwise: what the game derives from a handling entry when it loads its handling file, once, and
// never again: the drag balance that sets the top gear velocity, the AI's and the reverse
// velocities, the gear table, the engine force divided for the driven wheels, 1 / mass, the
// buoyancy, the collision damage scaled by mass and the transmission's copy of the handling flags.
// Whoever changes an entry's values afterwards must derive these itself.
//
// Index
// - [SECTION] The game's load-time constants
// - [SECTION] The drag balance and the speeds
// - [SECTION] The gear table and the other derived values
#pragma once

#include "game/game_handling.h"

#include <cstdint>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] The game's load-time constants
//-----------------------------------------------------------------------------

// The file's km/h times this is the entry's top gear velocity in speed units (0.277778 / 50, single
// precision 0x3BB60B6A; the game keeps it at 0xC2B9BC).
constexpr float kFileVelocityScale = 0.00555556f;
// The file's engine acceleration times this, times kAccelerationWriteScale, before the division for
// the driven wheels.
constexpr float kFileAccelerationScale = 0.4f;
// The file's collision damage times this, divided by the mass, is the entry's.
constexpr float kFileCollisionScale = 2000.0f;
// The file's percent submerged turns the mass into the buoyancy constant: (mass x 0.8) / percent.
constexpr float kBuoyancyMassScale = 0.8f;
// The top gear velocity of an ordinary vehicle is where its balance ended times this.
constexpr float kTopGearOverBalance = 1.2f;
constexpr int kRcBanditHandlingIndex = 38;                // its top gear velocity is the file's, its reverse -v
constexpr uint32_t kUseMaxSpeedLimitFlag = 0x01000000;    // handling flag USE_MAXSP_LIMIT: the file's top gear velocity
constexpr int kFirstBikeHandlingIndex = 162;              // 162..174 reverse at -0.05
constexpr int kLastBikeHandlingIndex = 174;
constexpr int kMinGearCount = 1;
constexpr int kMaxGearCount = 5;
// The game's balance has no limit (a huge start never ends); ours refuses a start this many steps
// above its end.
constexpr int kMaxDragBalanceSteps = 100000;

//-----------------------------------------------------------------------------
// [SECTION] The drag balance and the speeds
//-----------------------------------------------------------------------------

// The number the engine acceleration is divided by for the driven wheels: 4 for '4', else 2.
float DrivenWheelsDivisor(int8_t driveType);

// Whether the game keeps the file's top gear velocity for this entry (the RC Bandit and
// USE_MAXSP_LIMIT), rather than setting it from the balance's end.
bool KeepsFileTopGearVelocity(int handlingIndex, uint32_t handlingFlags);

enum class BalanceOutcome { Ended, TooManySteps, EndsAtZero, NegativeDrag, NotFinite };

struct DragBalance {
    BalanceOutcome outcome = BalanceOutcome::NotFinite;
    float velocity = 0;                      // speed units, where it ended
    int steps = 0;
};

// The drag force at speed `v` (speed units), as the balance computes it.
float BalanceDragForce(float v, float drag);
// From `start` down in steps of 0.01 until the drag force no longer exceeds `forceLimit` (the engine
// acceleration before the division for the driven wheels, / 6). Refused when it would take more than
// kMaxDragBalanceSteps steps, end at 0 or below, or the drag is negative.
DragBalance RunDragBalance(float start, float drag, float forceLimit);
// The limit a balance runs to for an entry's stored (already divided) engine acceleration.
float BalanceForceLimit(float storedAcceleration, int8_t driveType);

// The three speeds the game keeps (speed units).
struct GameSpeeds {
    float topGear = 0;                       // +0x84
    float max = 0;                           // +0x88
    float reverse = 0;                       // +0x8C
};

// The speeds the load sets from the balance's end `v`; `fileTop` is the file's top gear velocity,
// which the RC Bandit and USE_MAXSP_LIMIT keep.
GameSpeeds SpeedsFromBalance(float v, float fileTop, int handlingIndex, uint32_t handlingFlags);

//-----------------------------------------------------------------------------
// [SECTION] The gear table and the other derived values
//-----------------------------------------------------------------------------

// The six gears as the load builds them from the top gear velocity, the number of gears (1..5) and
// the reverse velocity; gears above the count are 0.
void BuildGearTable(GameGear (&gears)[6], float topGear, int gearCount, float reverse);

// 1 / mass, buoyancy from mass and percent submerged.
float InverseMass(float mass);
float BuoyancyConstant(float mass, uint32_t percentSubmerged);

// Derives in `entry` (of handling index `handlingIndex`) what the load derives from the values in
// which it differs from `loaded`, the entry as the game's load left it (what follows from unchanged
// values keeps the load's own bytes): 1 / mass, the buoyancy, the flags copy, and the AI's and the
// reverse velocities with the gear table for its top gear velocity as it stands, which is the
// player's and is kept. For an ordinary vehicle the balance is taken to have ended at top / 1.2; for
// the RC Bandit and USE_MAXSP_LIMIT it runs from the top gear velocity as the load does (so their
// drag, engine acceleration and drive type count too). A value that would not be finite keeps its
// value in `previous` (what the game held before); false when the balance is refused or the gear
// count lies outside 1..5 (the speeds and gears then keep theirs from `previous`).
bool DeriveEntry(GameHandlingEntry& entry, const GameHandlingEntry& loaded, const GameHandlingEntry& previous, int handlingIndex);

//-----------------------------------------------------------------------------
// [SECTION] A line of the handling file
//-----------------------------------------------------------------------------

// What the load makes of a line's max velocity (km/h) with its drag and engine acceleration (file
// units): the balance and the speeds.
struct LoadedSpeeds {
    DragBalance balance;
    GameSpeeds speeds;                       // valid when balance.outcome is Ended
};
LoadedSpeeds LoadLineSpeeds(double fileKmh, float drag, double fileAcceleration, int handlingIndex, uint32_t handlingFlags);

// The file's max velocity (km/h) from which the load lands on an entry's top gear velocity: the
// RC Bandit's and USE_MAXSP_LIMIT's is the file's own figure; an ordinary vehicle's is one balance
// step above top / 1.2, which is `reachable` only when the drag lets the balance stop there.
struct LineVelocity {
    double fileKmh = 0;
    bool reachable = false;
};
LineVelocity LineVelocityFor(float topGear, float drag, float storedAcceleration, int8_t driveType, int handlingIndex,
                             uint32_t handlingFlags);

} // namespace gw
