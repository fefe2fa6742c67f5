// Gripwise tests: helpers over the simulated game.
#pragma once

#include "handling/handling_entries.h"
#include "handling/handling_store.h"
#include "handling/handling_tables.h"
#include "sim_game.h"

#include <cstdint>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <vector>

namespace gw::test {

// Reads a value of an entry at an offset, bounded by the entry's size.
template <typename T>
T EntryValue(const uint8_t* entry, size_t offset) {
    EXPECT_LE(offset + sizeof(T), kHandlingEntrySize);
    T value;
    std::memcpy(&value, entry + offset, sizeof(T));
    return value;
}

// Offsets (into the entry table) of the bytes that differ between two snapshots.
inline std::vector<size_t> ChangedBytes(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(i);
    return changed;
}

// Writes a value of game memory at its fixed address straight, leaving the testbed's reference
// image as it was (testbed::Write is the game's own write, which the image follows).
template <typename T>
void Put(uint32_t address, const T& value) {
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(address)), &value, sizeof(T));
}

inline uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}


// All 34 fields equal (floats compared exactly).
inline bool SameRecord(const HandlingRecord& a, const HandlingRecord& b) {
    return a.max_speed == b.max_speed &&
           a.Mass == b.Mass &&
           a.TurnMass == b.TurnMass &&
           a.DragMult == b.DragMult &&
           a.CentreOfMassX == b.CentreOfMassX &&
           a.CentreOfMassY == b.CentreOfMassY &&
           a.CentreOfMassZ == b.CentreOfMassZ &&
           a.fTractionMultiplier == b.fTractionMultiplier &&
           a.fEngineAcceleration == b.fEngineAcceleration &&
           a.fEngineInertia == b.fEngineInertia &&
           a.fBrakeDeceleration == b.fBrakeDeceleration &&
           a.fBrakeBias == b.fBrakeBias &&
           a.fSteeringLock == b.fSteeringLock &&
           a.fTractionLoss == b.fTractionLoss &&
           a.fTractionBias == b.fTractionBias &&
           a.fSuspensionForceLevel == b.fSuspensionForceLevel &&
           a.fSuspensionDampingLevel == b.fSuspensionDampingLevel &&
           a.fSuspensionHighSpdComDamp == b.fSuspensionHighSpdComDamp &&
           a.SuspensionUpperLimit == b.SuspensionUpperLimit &&
           a.SuspensionLowerLimit == b.SuspensionLowerLimit &&
           a.SuspensionBiasBetweenFrontandRear == b.SuspensionBiasBetweenFrontandRear &&
           a.SuspensionAntiDiveMultiplier == b.SuspensionAntiDiveMultiplier &&
           a.fCollisionDamageMultiplier == b.fCollisionDamageMultiplier &&
           a.fSeatOffsetDistance == b.fSeatOffsetDistance &&
           a.nPercentSubmerged == b.nPercentSubmerged &&
           a.nDriveType == b.nDriveType &&
           a.nEngineType == b.nEngineType &&
           a.nNumberOfGears == b.nNumberOfGears &&
           a.FrontLights == b.FrontLights &&
           a.RearLights == b.RearLights &&
           a.VehicleAnimGroup == b.VehicleAnimGroup &&
           a.nMonetaryValue == b.nMonetaryValue &&
           a.modelFlags == b.modelFlags &&
           a.handlingFlags == b.handlingFlags &&
           a.ABS == b.ABS &&
           std::equal(std::begin(a.Bike), std::end(a.Bike), std::begin(b.Bike)) &&
           std::equal(std::begin(a.Flight), std::end(a.Flight), std::begin(b.Flight)) &&
           std::equal(std::begin(a.Boat), std::end(a.Boat), std::begin(b.Boat));
}

// A record read back from a handling line: every field the same, the top gear velocity within 1e-6
// (the game's balance lands near it: many figures land near one entry).
inline bool SameRecordLanded(const HandlingRecord& read, const HandlingRecord& expected) {
    if (!(std::fabs(read.max_speed - expected.max_speed) <= 1e-6f * std::fabs(expected.max_speed)))
        return false;
    HandlingRecord landed = read;
    landed.max_speed = expected.max_speed;
    return SameRecord(landed, expected);
}

// The game's entry of model index i holds the factory record (the two scaled floats within their
// round trip through x0.0004 and x2500).
inline bool GameHoldsFactory(int modelIndex, const HandlingRecord& factory) {
    HandlingRecord game = ReadGameHandling(modelIndex);
    const auto close = [](float a, float b) { return a == b || std::fabs(a - b) <= std::fabs(b) * 1e-6f; };
    if (!close(game.fEngineAcceleration, factory.fEngineAcceleration) ||
        !close(game.fBrakeDeceleration, factory.fBrakeDeceleration))
        return false;
    game.fEngineAcceleration = factory.fEngineAcceleration;
    game.fBrakeDeceleration = factory.fBrakeDeceleration;
    return SameRecord(game, factory);
}

// A factory boat whose suspension limits a vehicle with wheels could not hold (lower >= upper), its
// live limits changed to another such pair: the boat reads them with other meanings.
inline int BoatWithLimitsNotApart() {
    int boat = 0;
    while (!ModelUsesTable(boat, HandlingTable::Boat) || Factory(boat).SuspensionUpperLimit > Factory(boat).SuspensionLowerLimit)
        ++boat;
    Live(boat).SuspensionUpperLimit = 0.1f;
    Live(boat).SuspensionLowerLimit = 0.5f;
    return boat;
}

} // namespace gw::test
