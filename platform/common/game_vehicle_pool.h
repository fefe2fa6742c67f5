// Gripwise testbed: the game's vehicle pool and its vehicles, as the simulated and the stand-in game
// hold them. Written from the game's facts with literal offsets of its own (never the plug-in's
// structures), so that a wrong offset in the plug-in fails a check.
#pragma once

#include "testbed_memory.h"

#include <cstdint>
#include <string>

namespace gw::seed {

// The game's pointer to its vehicle pool object.
constexpr uint32_t kVehiclePoolPointer = 0xB74494;
constexpr uint32_t kVehicleSlotBytes = 0xA18;

// Where a game keeps its pool: the pool object (12 bytes), the slot array and the byte map, each
// ending where the game's memory ends (guard pages behind them fault a read past the pool).
struct PoolMemory {
    uint32_t poolObject = 0;
    uint32_t slots = 0;
    uint32_t byteMap = 0;
    int32_t capacity = 0;
};

// Installs an empty pool (every slot free) and points kVehiclePoolPointer at it.
void InstallVehiclePool(const PoolMemory& memory);

// Creates a vehicle of the model in the first free slot, as the game does: its entry pointer, its
// pointers to its flying entry (every vehicle; flying[0] for a model of no flying entry), its bike
// entry (bikes, BMX, the quad bike) and its boat entry (boats), its class, and mass, turn mass, air resistance, buoyancy constant, centre of mass and handling flags
// copied from its entry class by class. Returns its address, 0 when the pool is full.
uint32_t SpawnVehicle(int modelId);
// Empty when the vehicle holds what the game would copy into it from its entry now (the run-time
// flag bits apart), else the first difference.
std::string VehicleDiffersFromEntry(uint32_t vehicle);
// Frees the slot of every vehicle of the model; returns how many there were.
int DespawnVehicles(int modelId);
// The first vehicle of the model in the pool, 0 when there is none.
uint32_t FindVehicle(int modelId);
// ORs run-time bits into the handling-flags copy of every vehicle of the model (nitro, hydraulics).
void OrVehicleFlags(int modelId, uint32_t bits);

// The copied values of a vehicle, read through the testbed's own offsets.
enum class VehicleField { Mass, TurnMass, AirResistance, Buoyancy, ComX, ComY, ComZ, HandlingFlags };
bool FindVehicleField(const char* name, VehicleField& field);   // "mass", "turnMass", ..., "handlingFlags"
double VehicleValue(uint32_t vehicle, VehicleField field);
bool VehicleFieldIsFloat(VehicleField field);

// The entry of the array (cars, bikes, flying, boats) the vehicle points at; 0 when a vehicle of its
// class keeps no pointer into that array, or its model has no entry there.
uint32_t VehicleArrayEntry(uint32_t vehicle, const testbed::HandlingArray& array);

// The handling entry of a model as the game finds it, and a float of it.
uint32_t HandlingEntryOfModel(int modelId);
float EntryFloat(int modelId, uint32_t offset);

// Calls visit(vehicle address) for every vehicle of the model in the pool.
template <typename Visit>
void ForEachVehicle(int modelId, Visit visit);

// The pool as the testbed installed it, for the walk below.
const PoolMemory& InstalledPool();
uint16_t VehicleModel(uint32_t vehicle);
bool SlotInUse(int slot);

template <typename Visit>
void ForEachVehicle(int modelId, Visit visit) {
    const PoolMemory& pool = InstalledPool();
    for (int i = 0; i < pool.capacity; ++i) {
        const uint32_t vehicle = pool.slots + static_cast<uint32_t>(i) * kVehicleSlotBytes;
        if (SlotInUse(i) && VehicleModel(vehicle) == modelId)
            visit(vehicle);
    }
}

} // namespace gw::seed
