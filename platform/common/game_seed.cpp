// Gripwise: seeded game data for the simulated game and the stand-in game.
#include "game_seed.h"

#include "game_drive.h"
#include "game_vehicle_pool.h"
#include "testbed_memory.h"

#include <cstring>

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
    for (int h = 0; h < kEntryCount; ++h) {
        char row[kHandlingNameRowSize] = {};
        std::strncpy(row, kHandlingIdentifiers[h], sizeof row - 1);
        WriteBytes(kHandlingNameTable + static_cast<uint32_t>(h) * kHandlingNameRowSize, row, sizeof row);
    }
    WriteBytes(kHandlingManagerLoad, kHandlingManagerLoadBytes, sizeof kHandlingManagerLoadBytes);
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
