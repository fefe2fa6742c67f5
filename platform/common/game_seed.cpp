// Gripwise: seeded game data for the simulated game and the stand-in game.
#include "game_seed.h"

#include "game_drive.h"
#include "game_load.h"
#include "game_vehicle_pool.h"
#include "testbed_memory.h"

#include <cstring>

namespace gw::seed {

namespace {

// Every byte of a car entry gets a pattern of its handling index and offset before the game's load
// fills the fields, so the bytes no field covers show a stray write.
void FillEntryPattern(uint32_t e, int h) {
    for (uint32_t i = 0; i < testbed::kEntrySize; ++i)
        testbed::Write(e + i, static_cast<uint8_t>(0x5A ^ (h * 7) ^ (i * 13)));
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
        FillEntryPattern(kHandlingTable + static_cast<uint32_t>(h) * kEntrySize, h);
    LoadFactoryHandling();
    KeepAsLoaded();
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
