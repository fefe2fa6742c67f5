// Gripwise testbed: the game's vehicle vtables and its suspension set-up, as the simulated and the
// stand-in game hold them. Written from the game's facts with literal addresses and offsets of its
// own (never the plug-in's), so that a wrong vtable, slot or offset in the plug-in fails a check.
//
// The set-up (slot 48 of a vehicle's vtable, `__thiscall`, no arguments) turns the vehicle's entry's
// suspension upper and lower limits and force level into its spring and line lengths, ride heights
// and wheel positions. The testbed models the car's version (helicopters, planes and the quad bike
// use it too) from the game's recipe; the bike's, the monster truck's and the trailer's are not
// described publicly, so their calls are only counted. Boats and trains have no set-up.
#pragma once

#include <cstdint>

namespace gw::seed {

// The game's vtables by vehicle class (+0x590 of a vehicle), and the functions in their slot 48.
constexpr uint32_t kSetupSlot = 0xC0;                    // slot 48, 4 bytes each
constexpr uint32_t kCarSetup = 0x6A65D0;                 // cars, helicopters, planes
constexpr uint32_t kQuadSetup = 0x6CDCA0;                // then the car's
constexpr uint32_t kMonsterTruckSetup = 0x6C7FB0;
constexpr uint32_t kTrailerSetup = 0x6CF1A0;
constexpr uint32_t kBikeSetup = 0x6B89B0;                // bikes and BMX
inline constexpr uint32_t kSetupFunctions[] = {kCarSetup, kQuadSetup, kMonsterTruckSetup, kTrailerSetup, kBikeSetup};
// The vtable of a vehicle class, 0 for a class the testbed makes no vehicle of.
uint32_t VtableOfClass(uint32_t vehicleClass);
// The game memory the vtables lie in (slots 0..48 of each).
constexpr uint32_t kVtablesBegin = 0x871120;             // the car's, the lowest
constexpr uint32_t kVtablesEnd = 0x872370 + kSetupSlot + 4;   // the train's, the highest

// The vehicle's fields the set-up writes (4 floats each, wheels front left, rear left, front right,
// rear right), metres.
constexpr uint32_t kWheelPositions = 0x838, kSpringLengths = 0x878, kLineLengths = 0x888;
constexpr uint32_t kHeightFront = 0x898, kHeightRear = 0x89C;   // float, the body above the road

// Writes every vtable: slot 48 its class's set-up, slots 0..47 a pattern that is no function's.
void SeedVehicleVtables();

// The game function at `function` run on `vehicle`, as the game would: a set-up of the vehicle's
// class runs the model below and counts the call. False when the call faults: an address where the
// testbed holds no function, or a vehicle whose model's set-up was made to fault.
bool RunGameFunction(uint32_t function, uint32_t vehicle);
// The game's own call at the vehicle's creation (never faults).
void SetUpSuspensionAtCreation(uint32_t vehicle);

// Set-up calls made on vehicles of the model since start-up, creation included.
int SuspensionSetupCalls(int modelId);
// Start-up: no calls made, no set-up faulting.
void ResetSuspensionSetups();
// The set-up calls of vehicles of the model fault (an access violation inside the game's function).
void MakeSuspensionSetupFault(int modelId, bool faults);
// Another modification hooks the vehicles of the model: their vtable pointer (first dword) leads to
// `vtable` instead of their class's.
void SetVehiclesVtable(int modelId, uint32_t vtable);

// The wheels the testbed gives a model (its own plausible values: the game's wheel positions and
// sizes come from the model files, which the notes do not give), metres.
struct ModelWheels {
    float frontZ, rearZ;          // wheel positions' height relative to the body
    float frontSize, rearSize;    // wheel diameters
};
ModelWheels WheelsOfModel(int modelId);

} // namespace gw::seed
