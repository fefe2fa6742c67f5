// Gripwise: the handling record of one vehicle model.
#pragma once

#include "game/game_models.h"

#include <cstdint>

namespace gw {

// The handling of one model as the plug-in holds it, copied whole. Field names are the game's own
// and the suffixes of the profile keys.
struct HandlingRecord {
    float max_speed = 0;                          // game speed unit; x kKmhPerSpeedUnit for km/h
    float Mass = 0;                               // kg
    float TurnMass = 0;
    float DragMult = 0;
    float CentreOfMassX = 0;                      // metres from the car's centre
    float CentreOfMassY = 0;
    float CentreOfMassZ = 0;
    float fTractionMultiplier = 0;                // multiplier of tyre surface friction
    float fEngineAcceleration = 0;                // 2500 x the game's stored value
    float fEngineInertia = 0;
    float fBrakeDeceleration = 0;                 // 2500 x the game's stored value
    float fBrakeBias = 0;
    float fSteeringLock = 0;                      // degrees
    float fTractionLoss = 0;
    float fTractionBias = 0;
    float fSuspensionForceLevel = 0;
    float fSuspensionDampingLevel = 0;
    float fSuspensionHighSpdComDamp = 0;
    float SuspensionUpperLimit = 0;
    float SuspensionLowerLimit = 0;
    float SuspensionBiasBetweenFrontandRear = 0;
    float SuspensionAntiDiveMultiplier = 0;
    float fCollisionDamageMultiplier = 0;
    float fSeatOffsetDistance = 0;
    int32_t nPercentSubmerged = 0;                // percent of the height
    int8_t nDriveType = 0;                        // '4', 'R' or 'F'
    int8_t nEngineType = 0;                       // 'P', 'D' or 'E' (entry 0x75)
    int8_t nNumberOfGears = 0;                    // 1..5 (entry 0x76)
    int8_t FrontLights = 0;                       // carried unchanged
    int8_t RearLights = 0;                        // carried unchanged
    int8_t VehicleAnimGroup = 0;                  // carried unchanged
    uint32_t nMonetaryValue = 0;                  // carried unchanged
    uint32_t modelFlags = 0;                      // carried unchanged
    uint32_t handlingFlags = 0;                   // carried unchanged
    int8_t ABS = 0;                               // entry 0x9C: 0 or 1
    // The values of the model's bike, flying and boat entries (handling_tables.h), as the game holds
    // them from the entry's +0x04 on, in the entry's order; all 0 for a model without that table.
    float Bike[15] = {};                          // MaxLean, WheelieAng, StoppieAng: sine; FullAnimLean: radians
    float Flight[21] = {};
    float Boat[14] = {};
};

inline uint8_t EngineTypeCode(const HandlingRecord& record) { return static_cast<uint8_t>(record.nEngineType); }
inline int GearCount(const HandlingRecord& record) { return record.nNumberOfGears; }

// km/h shown for one game speed unit (single precision, bit pattern 0x4333FC51).
constexpr float kKmhPerSpeedUnit = 179.98561f;

} // namespace gw
