// Gripwise: seeded game data for the simulated game and the stand-in game.
#include "game_seed.h"

#include "game_drive.h"
#include "game_suspension.h"
#include "game_vehicle_pool.h"
#include "testbed_memory.h"

#include <cstring>
#include <iterator>

namespace gw::seed {

namespace {

using testbed::Write;

// One field of the entry at `entry`, by its name in the testbed's table, in the game's units.
template <typename T>
void PutField(uint32_t entry, const char* name, const T& value) {
    const testbed::EntryField* field = testbed::FindEntryField(name);
    Write(entry + field->offset, value);
}

void SeedEntry(uint32_t e, int h) {
    for (uint32_t i = 0; i < testbed::kEntrySize; ++i)
        Write(e + i, static_cast<uint8_t>(0x5A ^ (h * 7) ^ (i * 13)));
    const auto f = [](int v) { return static_cast<float>(v); };
    const float mass = 100.0f + f((h * 7919) % 500) * 100.0f;                 // 100 kg .. 50,000 kg
    const float maxVelocity = 0.3f + f(h % 40) * 0.02f;
    PutField(e, "Mass", mass);
    PutField(e, "TurnMass", mass * 2.5f);                                      // beyond 100,000 for the heaviest
    PutField(e, "DragMult", 1.0f + f(h % 30) * 0.1f);
    PutField(e, "CentreOfMassX", 0.0f);
    PutField(e, "CentreOfMassY", f(h % 5 - 2) * 0.1f);
    PutField(e, "CentreOfMassZ", -0.1f * f(h % 4));                            // below the editors' minimum
    const uint32_t percentSubmerged = 50 + static_cast<uint32_t>(h % 50);
    PutField(e, "nPercentSubmerged", percentSubmerged);
    // What the game derives at load, so that a vehicle made before the plug-in's first frame copies
    // the value the plug-in keeps there (the same float operations as the plug-in's).
    Write(e + kEntryInverseMass, 1.0f / mass);
    Write(e + kEntryBuoyancyConstant, 100.0f / static_cast<float>(percentSubmerged) * 0.008f * mass);
    PutField(e, "fTractionMultiplier", 0.6f + f(h % 8) * 0.1f);
    Write(e + testbed::kMaxSpeedCopies[0], maxVelocity * 0.9f);
    Write(e + testbed::kMaxSpeedCopies[1], maxVelocity * 1.1f);
    PutField(e, "nDriveType", static_cast<int8_t>("4RF"[h % 3]));
    const uint8_t engine[4] = {static_cast<uint8_t>("PDE"[h % 3]), static_cast<uint8_t>(4 + h % 2), 0x00,
                               static_cast<uint8_t>(0x40 | (h & 0x0F))};      // type, then the game's next bytes
    PutField(e, "nEngineType", engine);
    PutField(e, "fEngineAcceleration", f(8 + h % 20) * 0.0004f);
    PutField(e, "fEngineInertia", 5.0f + f(h % 40));
    PutField(e, "max_speed", maxVelocity);
    PutField(e, "fBrakeDeceleration", f(4 + h % 8) * 0.0004f);
    PutField(e, "fBrakeBias", 0.45f + f(h % 10) * 0.01f);
    PutField(e, "ABS", static_cast<int8_t>(h % 2));
    PutField(e, "fSteeringLock", h == 130 ? 200.0f : 25.0f + f(h % 20));
    PutField(e, "fTractionLoss", 0.7f + f(h % 6) * 0.05f);
    PutField(e, "fTractionBias", 0.45f + f(h % 11) * 0.01f);
    PutField(e, "fSuspensionForceLevel", 1.0f + f(h % 9) * 0.1f);
    PutField(e, "fSuspensionDampingLevel", 0.05f + f(h % 10) * 0.02f);
    PutField(e, "fSuspensionHighSpdComDamp", f(h % 3) * 0.1f);
    PutField(e, "SuspensionUpperLimit", 0.25f + f(h % 5) * 0.02f);
    PutField(e, "SuspensionLowerLimit", -0.15f - f(h % 5) * 0.02f);
    PutField(e, "SuspensionBiasBetweenFrontandRear", 0.5f);
    PutField(e, "SuspensionAntiDiveMultiplier", 0.3f);
    PutField(e, "fCollisionDamageMultiplier", 0.5f + f(h % 7) * 0.1f);
    PutField(e, "modelFlags", 0x40000000u | static_cast<uint32_t>(h) << 4);
    PutField(e, "handlingFlags", 0x10000000u | static_cast<uint32_t>(h));
    PutField(e, "fSeatOffsetDistance", 0.2f + f(h % 4) * 0.05f);
    PutField(e, "nMonetaryValue", 10000u + static_cast<uint32_t>(h) * 250u);
    PutField(e, "FrontLights", static_cast<int8_t>(h % 4));
    PutField(e, "RearLights", static_cast<int8_t>((h + 1) % 4));
    PutField(e, "VehicleAnimGroup", static_cast<int8_t>(h % 30));
}

// The bike entry k (handling index 162 + k), values near the game's own lines; the angles as the game
// holds them: MaxLean, WheelieAng and StoppieAng sines (the last negative), FullAnimLean radians.
void SeedBikeEntry(uint32_t e, int k) {
    const float f = static_cast<float>(k);
    Write(e, static_cast<int32_t>(testbed::kFirstBikeIndex + k));
    PutField(e, "Bike.LeanFwdCOM", 0.30f + f * 0.01f);
    PutField(e, "Bike.LeanFwdForce", 0.15f + f * 0.01f);
    PutField(e, "Bike.LeanBakCOM", 0.25f + f * 0.01f);
    PutField(e, "Bike.LeanBackForce", 0.04f + f * 0.005f);
    PutField(e, "Bike.MaxLean", 0.55f + f * 0.02f);            // 33 to 53 degrees
    PutField(e, "Bike.FullAnimLean", 0.45f + f * 0.03f);       // 26 to 47 degrees
    PutField(e, "Bike.DesLean", 0.88f + f * 0.005f);
    PutField(e, "Bike.SpeedSteer", 0.65f + f * 0.01f);
    PutField(e, "Bike.SlipSteer", 0.4f + f * 0.05f);
    PutField(e, "Bike.NoPlayerCOMz", 0.1f + f * 0.01f);
    PutField(e, "Bike.WheelieAng", 0.50f + f * 0.02f);         // 30 to 50 degrees
    PutField(e, "Bike.StoppieAng", -0.60f - f * 0.02f);        // -37 to -60 degrees
    PutField(e, "Bike.WheelieSteer", -0.004f - f * 0.001f);
    PutField(e, "Bike.WheelieStabMult", 0.6f + f * 0.02f);
    PutField(e, "Bike.StoppieStabMult", 0.5f + f * 0.03f);
}

// An entry of the flying or boat array: its handling index, then every field from a line of the
// game's own file (memory order), scaled down a little by entry and by field so that no two fields
// of an entry hold the same value.
void SeedScaledEntry(const testbed::HandlingArray& array, int k, const float* base) {
    const uint32_t e = array.address + static_cast<uint32_t>(k) * array.entrySize;
    Write(e, static_cast<int32_t>(array.firstIndex + k));
    for (size_t field = 0; field < array.fieldCount; ++field)
        Write(e + array.fields[field].offset, base[field] * (1.0f - 0.004f * static_cast<float>(static_cast<size_t>(k) + field)));
}

// The Rustler's and the Maverick's lines: the first twelve flying entries (SEAPLANE to DODO) are
// planes, most of the others helicopters.
constexpr float kPlaneLine[] = {0.5f, 0.30f, -0.0001f, 0.004f, 0.10f, 0.002f, -0.002f, 0.0002f, 0.002f, 0.008f, 0.10f,
                                0.2f, 1.2f, 0.2f, 1.0f, 0.998f, 0.998f, 0.990f, 10.0f, 20.0f, 0.0f};
constexpr float kHelicopterLine[] = {0.60f, 0.85f, -0.0005f, 0.005f, 0.03f, 0.0010f, 1.5f, 0.0010f, 1.5f, 0.6f, 0.002f,
                                     0.2f, 1.0f, 0.2f, 0.9985f, 0.992f, 0.992f, 0.996f, 0.5f, 0.5f, 10.0f};
constexpr int kFirstHelicopterEntry = 12;   // SPARROW, handling index 198
// The Predator's line in memory order (the camera height, last in the file, at +0x20).
constexpr float kBoatLine[] = {0.79f, 0.5f, 0.6f, 7.0f, 0.60f, -1.9f, 4.0f, 4.0f, 0.8f, 0.998f, 0.998f, 0.85f, 0.98f, 0.97f};
static_assert(std::size(kPlaneLine) == std::size(testbed::kFlyingFields) &&
              std::size(kHelicopterLine) == std::size(testbed::kFlyingFields) &&
              std::size(kBoatLine) == std::size(testbed::kBoatFields));

} // namespace

int16_t HandlingIndexOfModel(int modelId) { return testbed::kHandlingIndexByModel[modelId - testbed::kFirstModelId]; }

void SeedGameData() {
    using namespace testbed;
    for (int i = 0; i < kModelCount; ++i) {
        const int modelId = kFirstModelId + i;
        const uint32_t record = kModelInfoRecordsAddress + static_cast<uint32_t>(i) * kModelInfoRecordSize;
        std::memset(At(record), 0xC3, kModelInfoRecordSize);
        Write(record + kModelInfoHandlingIndex, HandlingIndexOfModel(modelId));
        Write(kModelInfoTable + 4u * static_cast<uint32_t>(modelId), record);
    }
    for (int h = 0; h < kEntryCount; ++h)
        SeedEntry(kHandlingTable + static_cast<uint32_t>(h) * kEntrySize, h);
    for (int k = 0; k < kBikeCount; ++k)
        SeedBikeEntry(kBikeArray + static_cast<uint32_t>(k) * kBikeEntrySize, k);
    for (int k = 0; k < kFlyingCount; ++k)
        SeedScaledEntry(kFlying, k, k < kFirstHelicopterEntry ? kPlaneLine : kHelicopterLine);
    for (int k = 0; k < kBoatCount; ++k)
        SeedScaledEntry(kBoats, k, kBoatLine);
    for (int h = 0; h < kEntryCount; ++h) {
        char row[kHandlingNameRowSize] = {};
        std::strncpy(row, kHandlingIdentifiers[h], sizeof row - 1);
        WriteBytes(kHandlingNameTable + static_cast<uint32_t>(h) * kHandlingNameRowSize, row, sizeof row);
    }
    WriteBytes(kHandlingManagerLoad, kHandlingManagerLoadBytes, sizeof kHandlingManagerLoadBytes);
    SeedVehicleVtables();
    ResetSuspensionSetups();
    Write(kPlayerPoolAddress + kPlayerPoolLocalPlayer, kLocalPlayerAddress);
    Write(kLocalPlayerAddress + kLocalPlayerClientPed, kClientPedAddress);
    Write(kClientPedAddress + kClientPedGamePed, kLocalPedAddress);
    Write(kPlayerPedPointer, kLocalPedAddress);
    Write(kLocalPedAddress + kPedFlags, 0u);
    PrepareVehicle(kVehicleAddress, kMatrixSlots - 1, false);   // the vehicle of models outside the catalogue
    ResetGameClock();
    SeatLocalPlayer(Seat::None);
}

void SeatLocalPlayer(Seat seat, uint32_t vehicle) {
    using namespace testbed;
    const uint32_t state = seat == Seat::None ? kPedStateOnFoot : seat == Seat::Driver ? kPedStateInVehicle : kPedStatePassenger;
    Write(kLocalPedAddress + kPedState, state);
    Write(kLocalPedAddress + kPedVehicle, seat == Seat::None ? 0u : vehicle);
    const uint32_t flags = Read<uint32_t>(kLocalPedAddress + kPedFlags);
    Write(kLocalPedAddress + kPedFlags, seat == Seat::None ? flags & ~kPedFlagInVehicle : flags | kPedFlagInVehicle);
    Write(vehicle + kVehicleDriver, seat == Seat::Driver ? kLocalPedAddress : kOtherDriverPedAddress);
    SetMovingVehicle(seat == Seat::None ? 0u : vehicle);
}

} // namespace gw::seed
