// Gripwise: seeded game data for the simulated game and the stand-in game.
#include "game_seed.h"

#include "handling/game_handling.h"
#include "handling/handling_record.h"
#include "seams/host_layouts.h"

#include <cstddef>
#include <cstring>

namespace gw::seed {

namespace {

uint8_t* At(uint32_t address) { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address)); }

template <typename T>
void Put(uint32_t address, const T& value) {
    std::memcpy(At(address), &value, sizeof(T));
}

template <typename T>
void PutField(uint8_t* entry, size_t offset, const T& value) {
    std::memcpy(entry + offset, &value, sizeof(T));
}

#define GW_SEED_OFFSET(field) offsetof(GameHandlingEntry, field)

void SeedEntry(uint8_t* e, int h) {
    for (uint32_t i = 0; i < kHandlingEntrySize; ++i)
        e[i] = static_cast<uint8_t>(0x5A ^ (h * 7) ^ (i * 13));
    const auto f = [](int v) { return static_cast<float>(v); };
    const float mass = 100.0f + f((h * 7919) % 500) * 100.0f;                 // 100 kg .. 50,000 kg
    const float maxVelocity = 0.3f + f(h % 40) * 0.02f;
    PutField(e, GW_SEED_OFFSET(fMass), mass);
    PutField(e, GW_SEED_OFFSET(fTurnMass), mass * 2.5f);                       // beyond 100,000 for the heaviest
    PutField(e, GW_SEED_OFFSET(fDragMult), 1.0f + f(h % 30) * 0.1f);
    PutField(e, GW_SEED_OFFSET(vecCentreOfMass) + 0, 0.0f);
    PutField(e, GW_SEED_OFFSET(vecCentreOfMass) + 4, f(h % 5 - 2) * 0.1f);
    PutField(e, GW_SEED_OFFSET(vecCentreOfMass) + 8, -0.1f * f(h % 4));        // below the editors' minimum
    PutField(e, GW_SEED_OFFSET(nPercentSubmerged), static_cast<uint32_t>(50 + h % 50));
    PutField(e, GW_SEED_OFFSET(fTractionMultiplier), 0.6f + f(h % 8) * 0.1f);
    PutField(e, GW_SEED_OFFSET(fMaxVelocityCopy1), maxVelocity * 0.9f);
    PutField(e, GW_SEED_OFFSET(fMaxVelocityCopy2), maxVelocity * 1.1f);
    PutField(e, GW_SEED_OFFSET(nDriveType), static_cast<int8_t>("4RF"[h % 3]));
    const uint8_t engine[4] = {static_cast<uint8_t>("PDE"[h % 3]), static_cast<uint8_t>(4 + h % 2), 0x00,
                               static_cast<uint8_t>(0x40 | (h & 0x0F))};      // type, then the game's next bytes
    std::memcpy(e + GW_SEED_OFFSET(nEngineType), engine, sizeof engine);
    PutField(e, GW_SEED_OFFSET(fEngineAcceleration), f(8 + h % 20) * 0.0004f);
    PutField(e, GW_SEED_OFFSET(fEngineInertia), 5.0f + f(h % 40));
    PutField(e, GW_SEED_OFFSET(fMaxVelocity), maxVelocity);
    PutField(e, GW_SEED_OFFSET(fBrakeDeceleration), f(4 + h % 8) * 0.0004f);
    PutField(e, GW_SEED_OFFSET(fBrakeBias), 0.45f + f(h % 10) * 0.01f);
    PutField(e, GW_SEED_OFFSET(bABS), static_cast<int8_t>(h % 2));
    PutField(e, GW_SEED_OFFSET(fSteeringLock), h == 130 ? 200.0f : 25.0f + f(h % 20));
    PutField(e, GW_SEED_OFFSET(fTractionLoss), 0.7f + f(h % 6) * 0.05f);
    PutField(e, GW_SEED_OFFSET(fTractionBias), 0.45f + f(h % 11) * 0.01f);
    PutField(e, GW_SEED_OFFSET(fSuspensionForceLevel), 1.0f + f(h % 9) * 0.1f);
    PutField(e, GW_SEED_OFFSET(fSuspensionDampingLevel), 0.05f + f(h % 10) * 0.02f);
    PutField(e, GW_SEED_OFFSET(fSuspensionHighSpdComDamp), f(h % 3) * 0.1f);
    PutField(e, GW_SEED_OFFSET(fSuspensionUpperLimit), 0.25f + f(h % 5) * 0.02f);
    PutField(e, GW_SEED_OFFSET(fSuspensionLowerLimit), -0.15f - f(h % 5) * 0.02f);
    PutField(e, GW_SEED_OFFSET(fSuspensionBiasBetweenFrontAndRear), 0.5f);
    PutField(e, GW_SEED_OFFSET(fSuspensionAntiDive), 0.3f);
    PutField(e, GW_SEED_OFFSET(fCollisionDamageMultiplier), 0.5f + f(h % 7) * 0.1f);
    PutField(e, GW_SEED_OFFSET(modelFlags), 0x40000000u | static_cast<uint32_t>(h) << 4);
    PutField(e, GW_SEED_OFFSET(handlingFlags), 0x10000000u | static_cast<uint32_t>(h));
    PutField(e, GW_SEED_OFFSET(fSeatOffsetDistance), 0.2f + f(h % 4) * 0.05f);
    PutField(e, GW_SEED_OFFSET(nMonetaryValue), 10000u + static_cast<uint32_t>(h) * 250u);
    PutField(e, GW_SEED_OFFSET(frontLights), static_cast<int8_t>(h % 4));
    PutField(e, GW_SEED_OFFSET(rearLights), static_cast<int8_t>((h + 1) % 4));
    PutField(e, GW_SEED_OFFSET(animGroup), static_cast<int8_t>(h % 30));
}

#undef GW_SEED_OFFSET

} // namespace

int16_t HandlingIndexOfModel(int modelId) {
    for (const SharedGroup& group : kSharedGroups)
        for (int k = 0; k < group.count; ++k)
            if (group.modelIds[k] == modelId)
                return static_cast<int16_t>(group.modelIds[0] - kFirstModelId);
    return static_cast<int16_t>(modelId - kFirstModelId);
}

void SeedGameData() {
    for (int i = 0; i < kModelCount; ++i) {
        const int modelId = kFirstModelId + i;
        const uint32_t record = kModelInfoRecordsAddress + static_cast<uint32_t>(i) * kModelInfoRecordSize;
        std::memset(At(record), 0xC3, kModelInfoRecordSize);
        Put(record + kModelInfoHandlingIndexOffset, HandlingIndexOfModel(modelId));
        Put(kModelInfoTableAddress + 4u * static_cast<uint32_t>(modelId), record);
        SeedEntry(At(kHandlingTableAddress + static_cast<uint32_t>(i) * kHandlingEntrySize), i);
    }
    Put(kPlayerPoolAddress + offsetof(PlayerPoolLayout, localPlayer), kLocalPlayerAddress);
    Put(kLocalPlayerAddress + offsetof(LocalPlayerLayout, clientPed), kClientPedAddress);
    Put(kClientPedAddress + offsetof(ClientPedLayout, gamePed), kLocalPedAddress);
    Put(kVehicleAddress + offsetof(GameVehicleLayout, driver), kOtherDriverPedAddress);
    SeatLocalPlayer(Seat::None);
}

void SeatLocalPlayer(Seat seat, uint32_t vehicle) {
    constexpr uint32_t kPedStateOnFoot = 1;
    Put(kLocalPedAddress + offsetof(GamePedLayout, state), seat == Seat::None ? kPedStateOnFoot : kPedStateInVehicle);
    Put(kLocalPedAddress + offsetof(GamePedLayout, vehicle), seat == Seat::None ? 0u : vehicle);
    Put(vehicle + offsetof(GameVehicleLayout, driver), seat == Seat::Driver ? kLocalPedAddress : kOtherDriverPedAddress);
}

} // namespace gw::seed
