// Gripwise: the game's load-time derivations, in single precision, step for step as the game takes
// them (its x87 may round differently: results agree to about 1e-6).
#include "game/game_derivations.h"

#include <cmath>
#include <cstring>

namespace gw {

// The drive type is compared with the character '4' only, so 'R', 'F' and any other value give 2.
float DrivenWheelsDivisor(int8_t driveType) { return driveType == '4' ? 4.0f : 2.0f; }

// Either the RC Bandit's handling index or the flag bit alone is enough; the flags are not looked
// at for the RC Bandit.
bool KeepsFileTopGearVelocity(int handlingIndex, uint32_t handlingFlags) {
    return handlingIndex == kRcBanditHandlingIndex || (handlingFlags & kUseMaxSpeedLimitFlag) != 0;
}

// The formula depends on the drag. At 0.01 and above it is v² × drag / 2 / 1000, so v = 0.5 with
// drag 2 gives 0.00025. Below 0.01 it is (1 / (v² × drag + 1) − 1) × −v, which is 0 at drag 0. A
// zero drag therefore stops after the first step whenever the limit is not negative.
float BalanceDragForce(float v, float drag) {
    if (drag >= 0.01f)
        return (v * v * (drag / 2.0f)) / 1000.0f;
    return (1.0f / (v * v * drag + 1.0f) - 1.0f) * -v;
}

// A non-finite input returns at once with the default outcome NotFinite, and the negative-drag
// check comes before the step limit.
DragBalance RunDragBalance(float start, float drag, float forceLimit) {
    DragBalance balance;
    if (!std::isfinite(start) || !std::isfinite(drag) || !std::isfinite(forceLimit))
        return balance;
    if (drag < 0.0f) {
        balance.outcome = BalanceOutcome::NegativeDrag;
        return balance;
    }
    // Refused before it runs: a start that far above 0 takes more steps than we allow (and one
    // where v - 0.01 no longer changes a float would never end).
    if (start > 0.01f * static_cast<float>(kMaxDragBalanceSteps + 1)) {
        balance.outcome = BalanceOutcome::TooManySteps;
        return balance;
    }
    float v = start;
    // The step is taken before the force is tested, so the first speed tested is start − 0.01 and
    // the balance never ends at `start` itself. LineVelocityFor relies on this.
    while (v > 0.0f) {
        v -= 0.01f;
        ++balance.steps;
        if (balance.steps > kMaxDragBalanceSteps) {
            balance.outcome = BalanceOutcome::TooManySteps;
            return balance;
        }
        if (BalanceDragForce(v, drag) <= forceLimit)
            break;
    }
    balance.velocity = v;
    // The outcome depends only on the sign of v. A stop at v ≤ 0 counts as EndsAtZero even if the
    // force test broke the loop.
    balance.outcome = v > 0.0f ? BalanceOutcome::Ended : BalanceOutcome::EndsAtZero;
    return balance;
}

float BalanceForceLimit(float storedAcceleration, int8_t driveType) {
    return storedAcceleration * DrivenWheelsDivisor(driveType) / 6.0f;
}

// fmin picks the more negative value, so the reverse speed is never above −0.2 outside the RC
// Bandit and bikes. For an ordinary vehicle, v = 0.5 gives top 0.6, max 0.5 and reverse −0.2. With
// USE_MAXSP_LIMIT, v = 1.2 gives max 1.0 and reverse −0.25.
GameSpeeds SpeedsFromBalance(float v, float fileTop, int handlingIndex, uint32_t handlingFlags) {
    GameSpeeds speeds;
    speeds.topGear = fileTop;
    if (handlingIndex == kRcBanditHandlingIndex) {
        speeds.max = v;
        speeds.reverse = -v;
    } else if ((handlingFlags & kUseMaxSpeedLimitFlag) != 0) {
        speeds.max = v / kTopGearOverBalance;
        speeds.reverse = std::fmin(-speeds.max / 4.0f, -0.2f);
    } else {
        speeds.topGear = v * kTopGearOverBalance;
        speeds.max = v;
        const bool bike = handlingIndex >= kFirstBikeHandlingIndex && handlingIndex <= kLastBikeHandlingIndex;
        speeds.reverse = bike ? -0.05f : std::fmin(-0.3f * v, -0.2f);
    }
    return speeds;
}

// Gear 0 is zeroed here and only set after the loop, so gear 1's step is measured from 0. With top
// 0.6 and 3 gears: half = 0.1 and spread = 0.5, so the max speeds are 0.2667, 0.4333 and 0.6. Gear
// 1 changes up at 0.6667 × 0.2667 = 0.178, and gear 2 changes down at 0.42 × 0.2667 = 0.112. The
// loop writes gears[gearCount], so a count above 5 would write past the array.
void BuildGearTable(GameGear (&gears)[6], float topGear, int gearCount, float reverse) {
    for (GameGear& gear : gears)
        gear = {};
    const float n = static_cast<float>(gearCount);
    const float half = (0.5f * topGear) / n;
    const float spread = topGear - half;
    for (int i = 1; i <= gearCount; ++i) {
        gears[i].maxVelocity = (static_cast<float>(i) * spread) / n + half;
        const float step = gears[i].maxVelocity - gears[i - 1].maxVelocity;
        if (i == gearCount) {
            gears[i].changeUpVelocity = topGear;
        } else {
            gears[i + 1].changeDownVelocity = 0.42f * step + gears[i - 1].maxVelocity;
            gears[i].changeUpVelocity = 0.6667f * step + gears[i - 1].maxVelocity;
        }
    }
    // Reverse takes the reverse velocity as both its max and its change-down speed. Gear 1's
    // change-down speed, never set in the loop, becomes −0.01.
    gears[0] = {reverse, -0.01f, reverse};
    gears[1].changeDownVelocity = -0.01f;
}

float InverseMass(float mass) { return 1.0f / mass; }

// A percent of 0 would divide by zero; DeriveEntry passes NAN in that case instead of calling
// this. For example, mass 1000 with 80 percent gives 800 / 80 = 10.
float BuoyancyConstant(float mass, uint32_t percentSubmerged) {
    return (mass * kBuoyancyMassScale) / static_cast<float>(percentSubmerged);
}

namespace {

// `value` when finite, else what the game held before.
void SetIfFinite(float& field, float value, float previous) { field = std::isfinite(value) ? value : previous; }

// Only the derived speeds and gears are restored; fTopGearVelocity keeps the caller's value.
void KeepSpeedsAndGears(GameHandlingEntry& e, const GameHandlingEntry& previous) {
    e.fMaxVelocity = previous.fMaxVelocity;
    e.fMaxReverseVelocity = previous.fMaxReverseVelocity;
    std::memcpy(e.gears, previous.gears, sizeof e.gears);
}

// Checks all 18 floats of the six gears.
bool Finite(const GameGear (&gears)[6]) {
    for (const GameGear& gear : gears)
        if (!std::isfinite(gear.maxVelocity) || !std::isfinite(gear.changeUpVelocity) || !std::isfinite(gear.changeDownVelocity))
            return false;
    return true;
}

} // namespace

bool DeriveEntry(GameHandlingEntry& e, const GameHandlingEntry& loaded, const GameHandlingEntry& previous, int handlingIndex) {
    // The comparison is by bit pattern. So −0.0 differs from 0.0, and a NaN that is left unchanged
    // counts as unchanged.
    const auto differs = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) != 0; };
    const bool mass = differs(e.fMass, loaded.fMass);
    if (mass)
        SetIfFinite(e.fInverseMass, InverseMass(e.fMass), previous.fInverseMass);
    if (mass || e.nPercentSubmerged != loaded.nPercentSubmerged)
        SetIfFinite(e.fBuoyancyConstant, e.nPercentSubmerged != 0 ? BuoyancyConstant(e.fMass, e.nPercentSubmerged) : NAN,
                    previous.fBuoyancyConstant);
    // The copy is written only when the flags changed, so an unchanged entry keeps the load's
    // bytes.
    if (e.handlingFlags != loaded.handlingFlags)
        e.handlingFlagsCopy = e.handlingFlags;
    const bool fileTop = KeepsFileTopGearVelocity(handlingIndex, e.handlingFlags);
    const bool speedRule = fileTop != KeepsFileTopGearVelocity(handlingIndex, loaded.handlingFlags);
    const bool balanceInputs = differs(e.fDragMult, loaded.fDragMult) ||
                               differs(e.fEngineAcceleration, loaded.fEngineAcceleration) || e.nDriveType != loaded.nDriveType;
    // An ordinary vehicle never runs the balance, so its drag, acceleration and drive type do not
    // matter here. Only for file-top entries do they force the speeds and gears to be derived
    // again.
    if (!speedRule && !differs(e.fTopGearVelocity, loaded.fTopGearVelocity) && e.nNumberOfGears == loaded.nNumberOfGears &&
        !(fileTop && balanceInputs))
        return true;
    // For an ordinary vehicle the balance is taken to have ended at top / 1.2, so that
    // SpeedsFromBalance gives back `top` as its top gear.
    const float top = e.fTopGearVelocity;
    float v = top / kTopGearOverBalance;
    if (fileTop) {
        const DragBalance balance = RunDragBalance(top, e.fDragMult, BalanceForceLimit(e.fEngineAcceleration, e.nDriveType));
        // Any outcome other than Ended, including EndsAtZero, keeps the previous speeds and gears.
        if (balance.outcome != BalanceOutcome::Ended) {
            KeepSpeedsAndGears(e, previous);
            return false;
        }
        v = balance.velocity;
    }
    const GameSpeeds speeds = SpeedsFromBalance(v, top, handlingIndex, e.handlingFlags);
    GameGear gears[6];
    const int gearCount = e.nNumberOfGears;
    // The gear count is checked before BuildGearTable, which indexes gears[count]. `top` is used
    // rather than speeds.topGear, so fTopGearVelocity is never rewritten.
    if (!std::isfinite(speeds.max) || !std::isfinite(speeds.reverse) || gearCount < kMinGearCount || gearCount > kMaxGearCount) {
        KeepSpeedsAndGears(e, previous);
        return false;
    }
    BuildGearTable(gears, top, gearCount, speeds.reverse);
    if (!Finite(gears)) {
        KeepSpeedsAndGears(e, previous);
        return false;
    }
    e.fMaxVelocity = speeds.max;
    e.fMaxReverseVelocity = speeds.reverse;
    static_assert(sizeof gears == sizeof e.gears);
    std::memcpy(e.gears, gears, sizeof gears);
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] A line of the handling file
//-----------------------------------------------------------------------------

namespace {

// The engine acceleration the load holds before its division for the driven wheels (in double: a
// file value beyond the float range still gives one).
float LoadedAcceleration(double fileAcceleration) {
    // The value stays undivided for the driven wheels. For example, a file value of 10 gives 10 ×
    // 0.4 × 0.0004 = 0.0016.
    return static_cast<float>(fileAcceleration * static_cast<double>(kFileAccelerationScale) *
                              static_cast<double>(kAccelerationWriteScale));
}

} // namespace

LoadedSpeeds LoadLineSpeeds(double fileKmh, float drag, double fileAcceleration, int handlingIndex, uint32_t handlingFlags) {
    LoadedSpeeds loaded;
    const float fileTop = static_cast<float>(fileKmh) * kFileVelocityScale;
    // The undivided acceleration / 6 is the same limit BalanceForceLimit rebuilds from a stored
    // value. A file value of 200 km/h starts the balance at about 1.111.
    loaded.balance = RunDragBalance(fileTop, drag, LoadedAcceleration(fileAcceleration) / 6.0f);
    if (loaded.balance.outcome == BalanceOutcome::Ended)
        loaded.speeds = SpeedsFromBalance(loaded.balance.velocity, fileTop, handlingIndex, handlingFlags);
    return loaded;
}

// This inverts LoadLineSpeeds. Because the balance tests start − 0.01 first, a file speed one step
// above top / 1.2 lands on it. For top 0.6, end = 0.5 and the file speed is 0.51 / 0.00555556 ≈
// 91.8 km/h. `reachable` says whether the force at `end` already meets the limit, so that the
// balance stops at that first step.
LineVelocity LineVelocityFor(float topGear, float drag, float storedAcceleration, int8_t driveType, int handlingIndex,
                             uint32_t handlingFlags) {
    LineVelocity line;
    if (KeepsFileTopGearVelocity(handlingIndex, handlingFlags)) {
        line.fileKmh = static_cast<double>(topGear) / static_cast<double>(kFileVelocityScale);
        line.reachable = true;
        return line;
    }
    const float end = topGear / kTopGearOverBalance;
    line.fileKmh = (static_cast<double>(end) + 0.01) / static_cast<double>(kFileVelocityScale);
    line.reachable = end > 0.0f && BalanceDragForce(end, drag) <= BalanceForceLimit(storedAcceleration, driveType);
    return line;
}

} // namespace gw
