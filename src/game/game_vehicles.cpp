// Gripwise: bringing the game's existing vehicles up to date after an edit. Every read and write of
// the pool and the vehicles goes through game_memory::Read/Write.
#include "game/game_vehicles.h"

#include "seams/game_memory.h"

namespace gw {

namespace {

#define GW_VEHICLE_OFFSET(field) static_cast<uint32_t>(offsetof(GameVehicle, field))
#define GW_POOL_OFFSET(field) static_cast<uint32_t>(offsetof(GameVehiclePool, field))

constexpr uint32_t kHandlingTableEnd = kHandlingTableAddress + static_cast<uint32_t>(kHandlingEntryCount) * kHandlingEntrySize;

bool IsHandlingEntry(uint32_t address) {
    return address >= kHandlingTableAddress && address < kHandlingTableEnd &&
           (address - kHandlingTableAddress) % kHandlingEntrySize == 0;
}

void UpdateVehicle(uint32_t vehicle, const VehicleUpdate& update) {
    const uint8_t vehicleClass = game_memory::Read<uint8_t>(vehicle + GW_VEHICLE_OFFSET(vehicleClass));
    game_memory::Write(vehicle + GW_VEHICLE_OFFSET(fMass), update.mass);
    game_memory::Write(vehicle + GW_VEHICLE_OFFSET(fTurnMass), vehicleClass == kVehicleClassBoat ? update.turnMass * 0.5f : update.turnMass);
    game_memory::Write(vehicle + GW_VEHICLE_OFFSET(fAirResistance), AirResistanceOf(update.dragMult));
    game_memory::Write(vehicle + GW_VEHICLE_OFFSET(fBuoyancyConstant), update.buoyancyConstant);
    const uint32_t centre = vehicle + GW_VEHICLE_OFFSET(vecCentreOfMass);
    game_memory::Write(centre + 0, update.centreOfMass[0]);
    game_memory::Write(centre + 4, update.centreOfMass[1]);
    if (vehicleClass != kVehicleClassBike && vehicleClass != kVehicleClassBmx) // bikes keep the game's own Z
        game_memory::Write(centre + 8, update.centreOfMass[2]);
    const uint32_t flags = game_memory::Read<uint32_t>(vehicle + GW_VEHICLE_OFFSET(handlingFlags));
    game_memory::Write(vehicle + GW_VEHICLE_OFFSET(handlingFlags),
                       (update.handlingFlags & ~kRuntimeHandlingFlags) | (flags & kRuntimeHandlingFlags));
}

struct PoolWalk {
    const VehicleUpdate* updates;
    int count;
};

void WalkPool(void* context) {
    const PoolWalk& walk = *static_cast<const PoolWalk*>(context);
    const uint32_t pool = game_memory::Read<uint32_t>(kVehiclePoolPointerAddress);
    if (pool == 0)
        return;
    const uint32_t slots = game_memory::Read<uint32_t>(pool + GW_POOL_OFFSET(slots));
    const uint32_t byteMap = game_memory::Read<uint32_t>(pool + GW_POOL_OFFSET(byteMap));
    const int32_t slotCount = game_memory::Read<int32_t>(pool + GW_POOL_OFFSET(slotCount));
    if (slots == 0 || byteMap == 0 || slotCount <= 0 || slotCount > kMaxVehicleSlots)
        return;
    const uint32_t count = static_cast<uint32_t>(slotCount);
    if (slots > UINT32_MAX - count * kVehicleSlotSize || byteMap > UINT32_MAX - count) // would wrap the address space
        return;
    for (uint32_t i = 0; i < count; ++i) {
        if (game_memory::Read<uint8_t>(byteMap + i) & kVehicleSlotFree)
            continue;
        const uint32_t vehicle = slots + i * kVehicleSlotSize;
        const uint32_t entry = game_memory::Read<uint32_t>(vehicle + GW_VEHICLE_OFFSET(handlingEntry));
        if (!IsHandlingEntry(entry))
            continue;
        for (int k = 0; k < walk.count; ++k)
            if (walk.updates[k].entryAddress == entry) {
                UpdateVehicle(vehicle, walk.updates[k]);
                break;
            }
    }
}

#undef GW_POOL_OFFSET
#undef GW_VEHICLE_OFFSET

} // namespace

bool UpdateVehicles(const VehicleUpdate* updates, int count) {
    PoolWalk walk{updates, count};
    return game_memory::RunGuarded(&WalkPool, &walk);
}

} // namespace gw
