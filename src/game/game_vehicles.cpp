// Gripwise: bringing the game's existing vehicles up to date after an edit. Every read and write of
// the pool and the vehicles goes through game_memory::Read/Write, every call of the game's code
// through game_code::CallMethod.
#include "game/game_vehicles.h"

#include "seams/game_code.h"
#include "seams/game_memory.h"

#include <algorithm>
#include <vector>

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

// Calls visit(vehicle address) for every used slot of the game's vehicle pool, when there is a pool
// that looks like one, and visitFree(slot address) for every free slot.
template <typename Visit, typename VisitFree>
void ForEachSlot(Visit visit, VisitFree visitFree) {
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
        const uint32_t vehicle = slots + i * kVehicleSlotSize;
        if (game_memory::Read<uint8_t>(byteMap + i) & kVehicleSlotFree)
            visitFree(vehicle);
        else
            visit(vehicle);
    }
}

// Runs `work()` under the platform's guard; false when a fault ended it.
template <typename Work>
bool RunGuardedWork(Work& work) {
    return game_memory::RunGuarded([](void* context) { (*static_cast<Work*>(context))(); }, &work);
}

// The entry a vehicle was made from, 0 when it is no entry of the handling table.
uint32_t EntryOfVehicle(uint32_t vehicle) {
    const uint32_t entry = game_memory::Read<uint32_t>(vehicle + GW_VEHICLE_OFFSET(handlingEntry));
    return IsHandlingEntry(entry) ? entry : 0;
}

} // namespace

bool UpdateVehicles(const VehicleUpdate* updates, int count) {
    auto walk = [&] {
        ForEachSlot(
            [&](uint32_t vehicle) {
                const uint32_t entry = EntryOfVehicle(vehicle);
                for (int k = 0; entry != 0 && k < count; ++k)
                    if (updates[k].entryAddress == entry) {
                        UpdateVehicle(vehicle, updates[k]);
                        break;
                    }
            },
            [](uint32_t) {});
    };
    return RunGuardedWork(walk);
}

//-----------------------------------------------------------------------------
// [SECTION] Redoing the suspension set-up
//-----------------------------------------------------------------------------

namespace {

// Vehicles whose set-up faulted: never called again while they stand in their slot.
struct FaultedVehicle {
    uint32_t vehicle;
    uint16_t modelId;
};
std::vector<FaultedVehicle> g_faulted;

bool SetupFaultedBefore(uint32_t vehicle, uint16_t modelId) {
    return std::any_of(g_faulted.begin(), g_faulted.end(),
                       [&](const FaultedVehicle& f) { return f.vehicle == vehicle && f.modelId == modelId; });
}

// A slot freed (or taken by a vehicle of another model) holds that vehicle no longer.
void ForgetFaulted(uint32_t vehicle) {
    g_faulted.erase(std::remove_if(g_faulted.begin(), g_faulted.end(), [&](const FaultedVehicle& f) { return f.vehicle == vehicle; }),
                    g_faulted.end());
}

const VehicleClassCode* ClassCodeOf(uint32_t vtable) {
    for (const VehicleClassCode& code : kVehicleClassCode)
        if (code.vtable == vtable)
            return &code;
    return nullptr;
}

void Report(SetupReports& reports, uint16_t modelId, SetupProblem problem) {
    if (reports.count < kMaxSetupReports)
        reports.reports[reports.count++] = {modelId, problem};
}

void RedoSetup(uint32_t vehicle, SetupReports& reports) {
    const uint16_t modelId = game_memory::Read<uint16_t>(vehicle + GW_VEHICLE_OFFSET(modelId));
    if (game_memory::Read<uint32_t>(vehicle + GW_VEHICLE_OFFSET(handlingFlags)) & kHydraulicsInstalled)
        return;
    if (!g_faulted.empty() && SetupFaultedBefore(vehicle, modelId))
        return;
    const uint32_t vtable = game_memory::Read<uint32_t>(vehicle + GW_VEHICLE_OFFSET(vtable));
    const VehicleClassCode* code = ClassCodeOf(vtable);
    if (code == nullptr)
        return Report(reports, modelId, SetupProblem::NotTheGames);
    if (code->suspensionSetup == 0)
        return; // boats, trains: nothing to set up
    if (game_memory::Read<uint32_t>(vtable + kSuspensionSetupSlotOffset) != code->suspensionSetup)
        return Report(reports, modelId, SetupProblem::NotTheGames);
    auto call = [&] { game_code::CallMethod(code->suspensionSetup, vehicle); };
    if (RunGuardedWork(call))
        return;
    ForgetFaulted(vehicle);
    g_faulted.push_back({vehicle, modelId});
    Report(reports, modelId, SetupProblem::Faulted);
}

} // namespace

bool RedoSuspensionSetups(const uint32_t* entries, int count, SetupReports& reports) {
    reports.count = 0;
    auto walk = [&] {
        ForEachSlot(
            [&](uint32_t vehicle) {
                const uint32_t entry = EntryOfVehicle(vehicle);
                if (entry != 0 && std::find(entries, entries + count, entry) != entries + count)
                    RedoSetup(vehicle, reports);
            },
            [](uint32_t slot) {
                if (!g_faulted.empty())
                    ForgetFaulted(slot);
            });
    };
    return RunGuardedWork(walk);
}

#undef GW_POOL_OFFSET
#undef GW_VEHICLE_OFFSET

} // namespace gw
