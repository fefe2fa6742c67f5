// Gripwise testbed: the game's vehicle vtables and the testbed's model of its suspension set-up.
#include "game_suspension.h"

#include "game_vehicle_pool.h"
#include "testbed_memory.h"

#include <array>

namespace gw::seed {

namespace {

using testbed::Read;
using testbed::Write;

// The game's addresses and offsets, written here from the game's facts.
constexpr uint32_t kVehicleModel = 0x22, kVehicleEntry = 0x384, kVehicleVtable = 0x00;
constexpr uint32_t kEntrySuspensionForce = 0xAC, kEntryUpperLimit = 0xB8, kEntryLowerLimit = 0xBC;

struct ClassVtable {
    uint32_t vehicleClass;
    uint32_t vtable;
    uint32_t setup;           // slot 48; 0: the class's set-up is not a function the testbed holds
};
const ClassVtable kClassVtables[] = {
    {0, 0x871120, kCarSetup},           {9, 0x871360, kBikeSetup},  {10, 0x871528, kBikeSetup},
    {2, 0x871AE8, kQuadSetup},          {1, 0x8717D8, kMonsterTruckSetup}, {11, 0x871C28, kTrailerSetup},
    {3, 0x871680, kCarSetup},           {4, 0x871948, kCarSetup},   {5, 0x8721A0, 0},
    {6, 0x872370, 0},
};
constexpr uint32_t kBaseVehicleVtable = 0x871E80;
constexpr uint32_t kNoFunctionPattern = 0x0BAD0000;   // the testbed's filler of the other slots

struct SetupState {
    std::array<int, testbed::kModelCount> calls{};
    std::array<bool, testbed::kModelCount> faults{};
};
SetupState g_setups;

size_t ModelSlot(int modelId) { return static_cast<size_t>(modelId - testbed::kFirstModelId); }
bool InCatalogue(int modelId) { return modelId >= testbed::kFirstModelId && modelId < testbed::kFirstModelId + testbed::kModelCount; }

// The car's set-up, from the game's recipe: for wheel i (0 front left, 1 rear left, 2 front right,
// 3 rear right) of position z and size s: spring length upper - lower; line length that + s/2;
// heights above the road from the front and the rear left wheels; every wheel's position from the
// front height. The model's collision lines are not modelled (no check reads them).
void CarSetup(uint32_t vehicle, int modelId) {
    const uint32_t entry = Read<uint32_t>(vehicle + kVehicleEntry);
    const float upper = Read<float>(entry + kEntryUpperLimit);
    const float lower = Read<float>(entry + kEntryLowerLimit);
    const float force = Read<float>(entry + kEntrySuspensionForce);
    const ModelWheels wheels = WheelsOfModel(modelId);
    const auto isFront = [](int wheel) { return wheel % 2 == 0; };
    const float spring = upper - lower;
    for (int i = 0; i < 4; ++i) {
        const float size = isFront(i) ? wheels.frontSize : wheels.rearSize;
        Write(vehicle + kSpringLengths + 4u * static_cast<uint32_t>(i), spring);
        Write(vehicle + kLineLengths + 4u * static_cast<uint32_t>(i), spring + size / 2.0f);
    }
    const float compressed = 1.0f - 1.0f / (4.0f * force);
    const float heightFront = compressed * spring + wheels.frontSize / 2.0f - (wheels.frontZ + upper);
    const float heightRear = compressed * spring + wheels.rearSize / 2.0f - (wheels.rearZ + upper);
    Write(vehicle + kHeightFront, heightFront);
    Write(vehicle + kHeightRear, heightRear);
    for (int i = 0; i < 4; ++i)
        Write(vehicle + kWheelPositions + 4u * static_cast<uint32_t>(i),
              (isFront(i) ? wheels.frontSize : wheels.rearSize) / 2.0f - heightFront);
}

void RunSetup(uint32_t function, uint32_t vehicle) {
    const int modelId = Read<uint16_t>(vehicle + kVehicleModel);
    if (InCatalogue(modelId))
        ++g_setups.calls[ModelSlot(modelId)];
    if (function == kCarSetup || function == kQuadSetup)
        CarSetup(vehicle, modelId);
}

bool IsSetupFunction(uint32_t function) {
    for (uint32_t setup : kSetupFunctions)
        if (setup == function)
            return true;
    return false;
}

} // namespace

uint32_t VtableOfClass(uint32_t vehicleClass) {
    for (const ClassVtable& row : kClassVtables)
        if (row.vehicleClass == vehicleClass)
            return row.vtable;
    return 0;
}

void SeedVehicleVtables() {
    const auto seed = [](uint32_t vtable, uint32_t setup) {
        for (uint32_t slot = 0; slot < kSetupSlot; slot += 4)
            Write(vtable + slot, kNoFunctionPattern | slot);
        Write(vtable + kSetupSlot, setup == 0 ? kNoFunctionPattern | kSetupSlot : setup);
    };
    for (const ClassVtable& row : kClassVtables)
        seed(row.vtable, row.setup);
    seed(kBaseVehicleVtable, 0);
}

bool RunGameFunction(uint32_t function, uint32_t vehicle) {
    if (!IsSetupFunction(function))
        return false;
    const int modelId = Read<uint16_t>(vehicle + kVehicleModel);
    if (InCatalogue(modelId) && g_setups.faults[ModelSlot(modelId)]) {
        ++g_setups.calls[ModelSlot(modelId)];   // made, and faulting before it sets anything
        return false;
    }
    RunSetup(function, vehicle);
    return true;
}

void SetUpSuspensionAtCreation(uint32_t vehicle) {
    const uint32_t vtable = Read<uint32_t>(vehicle + kVehicleVtable);
    for (const ClassVtable& row : kClassVtables)
        if (row.vtable == vtable && row.setup != 0)
            RunSetup(row.setup, vehicle);
}

int SuspensionSetupCalls(int modelId) { return InCatalogue(modelId) ? g_setups.calls[ModelSlot(modelId)] : 0; }

void ResetSuspensionSetups() { g_setups = SetupState{}; }

void MakeSuspensionSetupFault(int modelId, bool faults) {
    if (InCatalogue(modelId))
        g_setups.faults[ModelSlot(modelId)] = faults;
}

void SetVehiclesVtable(int modelId, uint32_t vtable) {
    ForEachVehicle(modelId, [&](uint32_t vehicle) { Write(vehicle + kVehicleVtable, vtable); });
}

ModelWheels WheelsOfModel(int modelId) {
    const auto step = [&](int period, float size) { return static_cast<float>(modelId % period) * size; };
    ModelWheels wheels;
    wheels.frontSize = 0.62f + step(7, 0.02f);     // 0.62 .. 0.74 m
    wheels.rearSize = wheels.frontSize + step(3, 0.02f);
    wheels.frontZ = -0.30f - step(5, 0.02f);        // -0.30 .. -0.38 m
    wheels.rearZ = wheels.frontZ + step(4, 0.01f);
    return wheels;
}

} // namespace gw::seed
