// Gripwise: deterministic, plausible factory handling and host records for the simulated game and
// the Windows stand-in game, laid out at the game's fixed addresses (the memory must be writable).
#pragma once

#include <cstdint>

namespace gw::seed {

// Where the seeded records lie, besides the game's own pointer table and entry table.
constexpr uint32_t kModelInfoRecordsAddress = 0xB00000;   // one record per model
constexpr uint32_t kModelInfoRecordSize = 0x60;
constexpr uint32_t kPlayerPoolAddress = 0xB40000;
constexpr uint32_t kLocalPlayerAddress = 0xB41000;
constexpr uint32_t kClientPedAddress = 0xB42000;
constexpr uint32_t kLocalPedAddress = 0xB43000;
constexpr uint32_t kVehicleAddress = 0xB44000;
constexpr uint32_t kOtherDriverPedAddress = 0xB45000;
// 0xB46000: the vehicles' matrices (game_drive.h)
constexpr uint32_t kHostRecordsEnd = 0xB49000;

// The model's handling index, as the game sets it (the testbed's table).
int16_t HandlingIndexOfModel(int modelId);

// Writes the pointer table, the model-information records, all car handling entries (every byte, the
// untouched ones with a recognisable pattern), the bike, flying and boat entries (their handling
// index, then every field), the game's handling identifiers, its unmodified code
// that loads the handling manager, the vehicle classes' vtables (no set-up called yet), and the host
// records with nobody in a vehicle.
void SeedGameData();

enum class Seat { None, Driver, Passenger };
// Puts the local player on foot, at the wheel, or in the passenger seat of a vehicle (the seeded
// vehicle record, or a vehicle of the pool), as the game keeps it: the ped's vehicle, state and
// in-vehicle flag, the vehicle's driver; the vehicle is the one that moves (game_drive.h).
void SeatLocalPlayer(Seat seat, uint32_t vehicle = kVehicleAddress);

} // namespace gw::seed
