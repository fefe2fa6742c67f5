// Gripwise: the game's handling data: where it lies and how its entries are laid out.
//
// Index
// - [SECTION] Fixed addresses of the game's data
// - [SECTION] GameHandlingEntry, the 224-byte entry as the plug-in touches it
// - [SECTION] The bike, flying and boat entries
// - [SECTION] Finding a model's entries
#pragma once

#include "game/game_models.h"

#include <cstddef>
#include <cstdint>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] Fixed addresses of the game's data
//-----------------------------------------------------------------------------

constexpr uint32_t kModelInfoTableAddress = 0xA9B0C8;   // uint32 pointer per model ID
constexpr uint32_t kModelInfoHandlingIndexOffset = 0x4A; // int16 in a model-information record
constexpr uint32_t kHandlingTableAddress = 0xC2B9DC;    // GameHandlingEntry[handling index]
constexpr uint32_t kHandlingEntrySize = 0xE0;
constexpr int kHandlingEntryCount = 210;                 // handling indexes 0..209
// The handling manager's other arrays, right after the car entries; each entry holds its handling
// index at +0x00 and its values from +0x04 on (GameTableLayout says which model uses which entry).
constexpr uint32_t kBikeTableAddress = 0xC3719C;        // GameBikeEntry[13], handling indexes 162..174
constexpr int kBikeEntryCount = 13;
constexpr uint32_t kFlyingTableAddress = 0xC374DC;      // GameFlyingEntry[24], handling indexes 186..209
constexpr int kFlyingEntryCount = 24;
constexpr uint32_t kBoatTableAddress = 0xC37D1C;        // GameBoatEntry[12], handling indexes 175..186
constexpr int kBoatEntryCount = 12;
constexpr uint32_t kHandlingNameTableAddress = 0x8D3978; // char[210][14] identifiers by handling index
constexpr uint32_t kHandlingNameRowSize = 14;            // NUL-padded
constexpr uint32_t kHandlingManagerAddress = 0xC2B9C8;   // the manager that holds the entry table
constexpr uint32_t kHandlingManagerLoadAddress = 0x5BFA95; // the game's `mov ecx, imm32` of the manager's address
constexpr uint8_t kMovEcxImmediate = 0xB9;
// Model-information pointers below this lie in the first 64 KiB, which Windows never maps.
constexpr uint32_t kLowestModelInfoAddress = 0x10000;
constexpr uint32_t kVehiclePoolPointerAddress = 0xB74494; // -> GameVehiclePool (game_vehicles.h)
constexpr uint32_t kPlayerPedPointerAddress = 0xB7CD98;  // -> the local player's ped (game_driving.h)
constexpr uint32_t kGameTimeAddress = 0xB7CB84;          // uint32 ms of game time; stands while paused

// The vtables of the game's vehicle classes (a vehicle's first dword points at its class's) and the
// function each holds in slot 48, the vehicle's suspension set-up (`__thiscall`, no arguments); 0 for
// a class whose set-up does nothing (boats, trains) and for the base vehicle's table, whose vehicle is
// being made or destroyed. Helicopters and planes use the car's set-up, BMX the bike's.
constexpr uint32_t kSuspensionSetupSlotOffset = 48 * 4;  // 0xC0 into the vtable
struct VehicleClassCode {
    uint32_t vtable;
    uint32_t suspensionSetup;
};
inline constexpr VehicleClassCode kVehicleClassCode[] = {
    {0x871120, 0x6A65D0},   // car
    {0x871360, 0x6B89B0},   // bike
    {0x871528, 0x6B89B0},   // BMX
    {0x871AE8, 0x6CDCA0},   // quad bike (then the car's)
    {0x8717D8, 0x6C7FB0},   // monster truck
    {0x871C28, 0x6CF1A0},   // trailer
    {0x871680, 0x6A65D0},   // helicopter
    {0x871948, 0x6A65D0},   // plane
    {0x8721A0, 0},          // boat
    {0x872370, 0},          // train
    {0x871E80, 0},          // the base vehicle
};

// The game holds fEngineAcceleration and fBrakeDeceleration at 1/2500 of the record's value.
constexpr float kAccelerationReadScale = 2500.0f;
constexpr float kAccelerationWriteScale = 0.0004f;       // bit pattern 0x39D1B717

//-----------------------------------------------------------------------------
// [SECTION] GameHandlingEntry
//-----------------------------------------------------------------------------

#pragma pack(push, 1)
// One gear of the transmission, in speed units.
struct GameGear {
    float maxVelocity;
    float changeUpVelocity;
    float changeDownVelocity;
};
// One entry of the game's handling table. Padding bytes belong to the game and are never touched.
struct GameHandlingEntry {
    uint8_t _unused00[4];
    float fMass;                             // 0x04 kg
    float fInverseMass;                      // 0x08 1 / fMass, derived
    float fTurnMass;                         // 0x0C
    float fDragMult;                         // 0x10
    float vecCentreOfMass[3];                // 0x14 X, 0x18 Y, 0x1C Z, metres
    uint32_t nPercentSubmerged;              // 0x20
    float fBuoyancyConstant;                 // 0x24 derived from fMass and nPercentSubmerged
    float fTractionMultiplier;               // 0x28
    GameGear gears[6];                       // 0x2C the transmission: gear 0 reverse, 1..5 forward; derived
    int8_t nDriveType;                       // 0x74 '4', 'R', 'F'
    uint8_t nEngineType;                     // 0x75 'P', 'D', 'E'
    uint8_t nNumberOfGears;                  // 0x76 1..5
    uint8_t _unused77;
    uint32_t handlingFlagsCopy;              // 0x78 the transmission's copy of handlingFlags (1G_BOOST, 2G_BOOST); derived
    float fEngineAcceleration;               // 0x7C 1/2500 of the record's value, divided for the driven wheels
    float fEngineInertia;                    // 0x80
    float fTopGearVelocity;                  // 0x84 speed units; drive stops above it
    float fMaxVelocity;                      // 0x88 speed units, the AI's; derived
    float fMaxReverseVelocity;               // 0x8C speed units, negative; derived
    float fCurrentVelocity;                  // 0x90 the game's scratch, written every frame while driving: never written
    float fBrakeDeceleration;                // 0x94 1/2500 of the record's value
    float fBrakeBias;                        // 0x98
    int8_t bABS;                             // 0x9C 0 or 1
    uint8_t _unused9D[3];
    float fSteeringLock;                     // 0xA0 degrees
    float fTractionLoss;                     // 0xA4
    float fTractionBias;                     // 0xA8
    float fSuspensionForceLevel;             // 0xAC
    float fSuspensionDampingLevel;           // 0xB0
    float fSuspensionHighSpdComDamp;         // 0xB4
    float fSuspensionUpperLimit;             // 0xB8
    float fSuspensionLowerLimit;             // 0xBC
    float fSuspensionBiasBetweenFrontAndRear; // 0xC0
    float fSuspensionAntiDive;               // 0xC4
    float fCollisionDamageMultiplier;        // 0xC8
    uint32_t modelFlags;                     // 0xCC
    uint32_t handlingFlags;                  // 0xD0
    float fSeatOffsetDistance;               // 0xD4
    uint32_t nMonetaryValue;                 // 0xD8
    int8_t frontLights;                      // 0xDC
    int8_t rearLights;                       // 0xDD
    int8_t animGroup;                        // 0xDE
    uint8_t _unusedDF;
};
#pragma pack(pop)

static_assert(sizeof(GameHandlingEntry) == kHandlingEntrySize);
static_assert(offsetof(GameHandlingEntry, fMass) == 0x04);
static_assert(offsetof(GameHandlingEntry, fInverseMass) == 0x08);
static_assert(offsetof(GameHandlingEntry, fTurnMass) == 0x0C);
static_assert(offsetof(GameHandlingEntry, fDragMult) == 0x10);
static_assert(offsetof(GameHandlingEntry, vecCentreOfMass) == 0x14);
static_assert(offsetof(GameHandlingEntry, nPercentSubmerged) == 0x20);
static_assert(offsetof(GameHandlingEntry, fBuoyancyConstant) == 0x24);
static_assert(offsetof(GameHandlingEntry, fTractionMultiplier) == 0x28);
static_assert(sizeof(GameGear) == 12);
static_assert(offsetof(GameHandlingEntry, gears) == 0x2C);
static_assert(offsetof(GameHandlingEntry, gears) + 3 * sizeof(GameGear) == 0x50); // gear 3: 0x50, 0x54, 0x58
static_assert(offsetof(GameHandlingEntry, nDriveType) == 0x74);
static_assert(offsetof(GameHandlingEntry, nEngineType) == 0x75);
static_assert(offsetof(GameHandlingEntry, nNumberOfGears) == 0x76);
static_assert(offsetof(GameHandlingEntry, handlingFlagsCopy) == 0x78);
static_assert(offsetof(GameHandlingEntry, fEngineAcceleration) == 0x7C);
static_assert(offsetof(GameHandlingEntry, fEngineInertia) == 0x80);
static_assert(offsetof(GameHandlingEntry, fTopGearVelocity) == 0x84);
static_assert(offsetof(GameHandlingEntry, fMaxVelocity) == 0x88);
static_assert(offsetof(GameHandlingEntry, fMaxReverseVelocity) == 0x8C);
static_assert(offsetof(GameHandlingEntry, fCurrentVelocity) == 0x90);
static_assert(offsetof(GameHandlingEntry, fBrakeDeceleration) == 0x94);
static_assert(offsetof(GameHandlingEntry, fBrakeBias) == 0x98);
static_assert(offsetof(GameHandlingEntry, bABS) == 0x9C);
static_assert(offsetof(GameHandlingEntry, fSteeringLock) == 0xA0);
static_assert(offsetof(GameHandlingEntry, fTractionLoss) == 0xA4);
static_assert(offsetof(GameHandlingEntry, fTractionBias) == 0xA8);
static_assert(offsetof(GameHandlingEntry, fSuspensionForceLevel) == 0xAC);
static_assert(offsetof(GameHandlingEntry, fSuspensionDampingLevel) == 0xB0);
static_assert(offsetof(GameHandlingEntry, fSuspensionHighSpdComDamp) == 0xB4);
static_assert(offsetof(GameHandlingEntry, fSuspensionUpperLimit) == 0xB8);
static_assert(offsetof(GameHandlingEntry, fSuspensionLowerLimit) == 0xBC);
static_assert(offsetof(GameHandlingEntry, fSuspensionBiasBetweenFrontAndRear) == 0xC0);
static_assert(offsetof(GameHandlingEntry, fSuspensionAntiDive) == 0xC4);
static_assert(offsetof(GameHandlingEntry, fCollisionDamageMultiplier) == 0xC8);
static_assert(offsetof(GameHandlingEntry, modelFlags) == 0xCC);
static_assert(offsetof(GameHandlingEntry, handlingFlags) == 0xD0);
static_assert(offsetof(GameHandlingEntry, fSeatOffsetDistance) == 0xD4);
static_assert(offsetof(GameHandlingEntry, nMonetaryValue) == 0xD8);
static_assert(offsetof(GameHandlingEntry, frontLights) == 0xDC);
static_assert(offsetof(GameHandlingEntry, rearLights) == 0xDD);
static_assert(offsetof(GameHandlingEntry, animGroup) == 0xDE);

//-----------------------------------------------------------------------------
// [SECTION] The bike, flying and boat entries
//-----------------------------------------------------------------------------
// Their values are all floats, from +0x04 on.

#pragma pack(push, 1)
struct GameBikeEntry {
    int32_t handlingIndex;                   // 0x00 never written
    float values[15];                        // 0x04 LeanFwdCOM .. 0x3C StoppieStabMult; 0x14 MaxLean,
                                             // 0x2C WheelieAng, 0x30 StoppieAng: sine; 0x18 FullAnimLean: radians
};
struct GameFlyingEntry {
    int32_t handlingIndex;                   // 0x00 never written
    float values[21];                        // 0x04 Thrust .. 0x3C MoveRes, 0x40 TurnRes x y z, 0x4C SpeedRes x y z
};
struct GameBoatEntry {
    int32_t handlingIndex;                   // 0x00 never written
    float values[14];                        // 0x04 ThrustY .. 0x20 LookLRBehindCamHeight, 0x24 MoveRes x y z, 0x30 TurnRes x y z
};
#pragma pack(pop)

static_assert(sizeof(GameBikeEntry) == 0x40 && offsetof(GameBikeEntry, values) == 0x04);
static_assert(sizeof(GameFlyingEntry) == 0x58 && offsetof(GameFlyingEntry, values) == 0x04);
static_assert(sizeof(GameBoatEntry) == 0x3C && offsetof(GameBoatEntry, values) == 0x04);
static_assert(kBikeTableAddress == kHandlingTableAddress + kHandlingEntryCount * kHandlingEntrySize);
static_assert(kFlyingTableAddress == kBikeTableAddress + kBikeEntryCount * sizeof(GameBikeEntry));
static_assert(kBoatTableAddress == kFlyingTableAddress + kFlyingEntryCount * sizeof(GameFlyingEntry));
// The four arrays lie side by side: 50,704 bytes from kHandlingTableAddress on.
constexpr uint32_t kHandlingTablesBytes = kBoatTableAddress + kBoatEntryCount * sizeof(GameBoatEntry) - kHandlingTableAddress;
static_assert(kHandlingTablesBytes == 50704);

//-----------------------------------------------------------------------------
// [SECTION] Finding a model's entries
//-----------------------------------------------------------------------------

// Where one of the bike, flying and boat arrays lies and which handling indexes use it.
struct GameTableLayout {
    uint32_t arrayAddress;         // entries of entrySize bytes, the handling index at +0x00
    int entryCount;
    uint32_t entrySize;
    int firstHandlingIndex;        // entry k belongs to handling index firstHandlingIndex + k
};
inline constexpr GameTableLayout kBikeTableLayout{kBikeTableAddress, kBikeEntryCount, sizeof(GameBikeEntry), 162};
inline constexpr GameTableLayout kFlyingTableLayout{kFlyingTableAddress, kFlyingEntryCount, sizeof(GameFlyingEntry), 186};
inline constexpr GameTableLayout kBoatTableLayout{kBoatTableAddress, kBoatEntryCount, sizeof(GameBoatEntry), 175};
// The values of a bike, flying or boat entry start after its handling index.
constexpr size_t kTableValuesOffset = offsetof(GameBikeEntry, values);
static_assert(offsetof(GameFlyingEntry, values) == kTableValuesOffset && offsetof(GameBoatEntry, values) == kTableValuesOffset);

// A model's handling index, looked up afresh; -1 when the model has no valid entry (see below).
int HandlingIndexOf(uint16_t modelId);

// Address of a model's entry, looked up afresh; 0 when the model has no valid entry: no (or a
// null-page) model-information pointer, or a handling index outside 0..209. Such a model is never
// read or written.
uint32_t HandlingEntryOf(uint16_t modelId);
// Address of the entry of handling index 0..209, whatever model uses it.
inline uint32_t HandlingEntryAt(int handlingIndex) {
    return kHandlingTableAddress + static_cast<uint32_t>(handlingIndex) * kHandlingEntrySize;
}

// The entry of a table a handling index uses for its own: bike 162..174, flying 186..209, boat
// 175..186 (the Skimmer, 186, has a flying and a boat entry); -1 otherwise. (The game gives every
// other vehicle flying[0] and boats[0], the Skimmer's, which are not theirs to edit.)
inline int TableEntryIndex(const GameTableLayout& layout, int handlingIndex) {
    const int k = handlingIndex - layout.firstHandlingIndex;
    return k >= 0 && k < layout.entryCount ? k : -1;
}

// Address of the table's entry the model uses, looked up afresh; 0 when it uses none or when the
// entry's +0x00 does not hold the model's handling index (then the table is not where the game's
// layout puts it, and nothing of it is read or written).
uint32_t TableEntryOf(const GameTableLayout& layout, uint16_t modelId);
// The same for a handling index (0..209), whatever model uses it.
uint32_t TableEntryAt(const GameTableLayout& layout, int handlingIndex);

} // namespace gw
