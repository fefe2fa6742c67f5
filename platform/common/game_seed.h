// Gripwise: the game's factory handling (its own handling file, loaded as the game loads it) and
// host records for the simulated game and the Windows stand-in game, laid out at the game's fixed
// addresses (the memory must be writable).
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

// Writes the pointer table, the model-information records, the four handling arrays as the game's
// load makes them of its factory file (game_load.h; the car entries' bytes no field covers with a
// recognisable pattern) and keeps that image (testbed::KeepAsLoaded), the game's handling
// identifiers, its unmodified code that loads the handling manager, and the host records with
// nobody in a vehicle.
void SeedGameData();

enum class Seat { None, Driver, Passenger };
// Puts the local player on foot, at the wheel, or in the passenger seat of a vehicle (the seeded
// vehicle record, or a vehicle of the pool), as the game keeps it: the ped's vehicle, state and
// in-vehicle flag, the vehicle's driver; the vehicle is the one that moves (game_drive.h).
void SeatLocalPlayer(Seat seat, uint32_t vehicle = kVehicleAddress);

} // namespace gw::seed
