// Gripwise: the game's vehicles and the copies of handling values they keep.
//
// Index
// - [SECTION] The vehicle pool and the vehicle, as the plug-in touches them
// - [SECTION] Bringing existing vehicles up to date
// - [SECTION] Redoing the suspension set-up
//
// When the game creates a vehicle it copies mass, turn mass, air resistance, the buoyancy constant,
// the centre of mass and the handling flags from the handling entry into the vehicle, and reads the
// copies afterwards; an entry's edit alone reaches only vehicles created later.
#pragma once

#include "game/game_handling.h"

#include <cstddef>
#include <cstdint>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] The vehicle pool and the vehicle
//-----------------------------------------------------------------------------

#pragma pack(push, 1)
// The pool object that kVehiclePoolPointerAddress points to.
struct GameVehiclePool {
    uint32_t slots;                          // 0x00 -> slot array, kVehicleSlotSize apart
    uint32_t byteMap;                        // 0x04 -> one byte per slot; bit 7 set = slot free
    int32_t slotCount;                       // 0x08
};

// The fields of a vehicle (the game's CVehicle, at the start of its pool slot) that the plug-in reads
// or writes. Padding bytes belong to the game and are never touched.
struct GameVehicle {
    uint32_t vtable;                         // 0x00 -> its class's vtable (kVehicleClassCode)
    uint8_t _unused004[0x14 - 0x04];
    uint32_t matrix;                         // 0x14 -> GameMatrix, may be null
    uint8_t _unused018[0x22 - 0x18];
    uint16_t modelId;                        // 0x22
    uint8_t _unused024[0x44 - 0x24];
    float moveSpeed[3];                      // 0x44 metres per 1/50 s (km/h = length x 180)
    uint8_t _unused050[0x8C - 0x50];
    float fMass;                             // 0x8C kg, from the entry's fMass
    float fTurnMass;                         // 0x90 boats: half the entry's
    uint8_t _unused094[4];
    float fAirResistance;                    // 0x98 from fDragMult (AirResistanceOf)
    uint8_t _unused09C[4];
    float fBuoyancyConstant;                 // 0xA0 from the entry's fBuoyancyConstant
    float vecCentreOfMass[3];                // 0xA4 X, 0xA8 Y, 0xAC Z metres; bikes keep their own Z
    uint8_t _unused0B0[0x384 - 0xB0];
    uint32_t handlingEntry;                  // 0x384 -> GameHandlingEntry the vehicle was made from
    uint8_t _unused388[4];
    uint32_t handlingFlags;                  // 0x38C the entry's flags plus the game's run-time bits
    uint8_t _unused390[0x460 - 0x390];
    uint32_t driver;                         // 0x460 -> the driver's ped
    uint8_t _unused464[0x49C - 0x464];
    float gasPedal;                          // 0x49C
    float brakePedal;                        // 0x4A0
    uint8_t _unused4A4[0x4B4 - 0x4A4];
    uint8_t gear;                            // 0x4B4 current gear
    uint8_t _unused4B5[0x590 - 0x4B5];
    uint8_t vehicleClass;                    // 0x590 VehicleClass (low byte)
    uint8_t _unused591[0x804 - 0x591];
    uint8_t bikeWheelsTouching;              // 0x804 bikes and BMX
    uint8_t bikeWheelsOnGround;              // 0x805 bikes and BMX
    uint8_t _unused806[0x960 - 0x806];
    uint8_t carWheelsTouching;               // 0x960 cars
    uint8_t carWheelsOnGround;               // 0x961 cars
};

// The vehicle's placement (the game's matrix): axes and position in metres.
struct GameMatrix {
    float right[3];                          // 0x00
    uint8_t _unused0C[4];
    float forward[3];                        // 0x10
    uint8_t _unused1C[0x30 - 0x1C];
    float position[3];                       // 0x30
};
#pragma pack(pop)

static_assert(offsetof(GameVehiclePool, slots) == 0x00);
static_assert(offsetof(GameVehicle, vtable) == 0x00);
static_assert(offsetof(GameVehiclePool, byteMap) == 0x04);
static_assert(offsetof(GameVehiclePool, slotCount) == 0x08);
static_assert(offsetof(GameVehicle, matrix) == 0x14);
static_assert(offsetof(GameVehicle, modelId) == 0x22);
static_assert(offsetof(GameVehicle, moveSpeed) == 0x44);
static_assert(offsetof(GameVehicle, fMass) == 0x8C);
static_assert(offsetof(GameVehicle, fTurnMass) == 0x90);
static_assert(offsetof(GameVehicle, fAirResistance) == 0x98);
static_assert(offsetof(GameVehicle, fBuoyancyConstant) == 0xA0);
static_assert(offsetof(GameVehicle, vecCentreOfMass) == 0xA4);
static_assert(offsetof(GameVehicle, handlingEntry) == 0x384);
static_assert(offsetof(GameVehicle, handlingFlags) == 0x38C);
static_assert(offsetof(GameVehicle, driver) == 0x460);
static_assert(offsetof(GameVehicle, gasPedal) == 0x49C);
static_assert(offsetof(GameVehicle, brakePedal) == 0x4A0);
static_assert(offsetof(GameVehicle, gear) == 0x4B4);
static_assert(offsetof(GameVehicle, vehicleClass) == 0x590);
static_assert(offsetof(GameVehicle, bikeWheelsOnGround) == 0x805);
static_assert(offsetof(GameVehicle, carWheelsOnGround) == 0x961);
static_assert(offsetof(GameMatrix, right) == 0x00);
static_assert(offsetof(GameMatrix, forward) == 0x10);
static_assert(offsetof(GameMatrix, position) == 0x30);

constexpr uint32_t kVehicleSlotSize = 0xA18;     // the largest vehicle class
static_assert(sizeof(GameVehicle) <= kVehicleSlotSize);
constexpr uint8_t kVehicleSlotFree = 0x80;       // bit of the byte map
constexpr int32_t kMaxVehicleSlots = 20000;      // more slots than any limit adjuster sets: not a pool

enum VehicleClass : uint8_t { kVehicleClassCar = 0, kVehicleClassBoat = 5, kVehicleClassBike = 9, kVehicleClassBmx = 10 };

// Bits of a vehicle's handling flags that the game sets at run time (nitro and hydraulics
// installed); a vehicle keeps them whatever its entry says.
constexpr uint32_t kHydraulicsInstalled = 0x20000;
constexpr uint32_t kRuntimeHandlingFlags = 0x80000 | kHydraulicsInstalled;

// The game's rule: drag x 0.0005 above 0.01, else the drag itself.
inline float AirResistanceOf(float dragMult) { return dragMult > 0.01f ? dragMult * 0.0005f : dragMult; }

//-----------------------------------------------------------------------------
// [SECTION] Bringing existing vehicles up to date
//-----------------------------------------------------------------------------

// The values an entry gives its vehicles, as the entry holds them.
struct VehicleUpdate {
    uint32_t entryAddress = 0;
    float mass = 0;                          // kg
    float turnMass = 0;
    float dragMult = 0;
    float buoyancyConstant = 0;
    float centreOfMass[3] = {};              // X, Y, Z metres
    uint32_t handlingFlags = 0;
};

// Walks the game's vehicle pool once and gives every vehicle whose entry is one of `updates` that
// entry's copies: mass, turn mass, air resistance, buoyancy constant, centre of mass and handling
// flags, class by class as the game does at creation. A pool that is not there or does not look like
// one (null pointers, a slot count of 0 or above kMaxVehicleSlots) and vehicles whose entry pointer
// is not an entry of the handling table are skipped. False when the platform's guard stopped a fault.
bool UpdateVehicles(const VehicleUpdate* updates, int count);

//-----------------------------------------------------------------------------
// [SECTION] Redoing the suspension set-up
//-----------------------------------------------------------------------------
// The suspension limits and force level reach a vehicle only through its suspension set-up, which
// the game runs when it creates the vehicle: it turns them into the vehicle's spring and line lengths
// and ride heights, and the model's collision lines (shared by every vehicle of the model).

// Why a vehicle's set-up was not run.
enum class SetupProblem : uint8_t {
    NotTheGames,   // its vtable is none of the game's, or its slot 48 holds another function (hooked)
    Faulted,       // the call faulted; never made again for that vehicle
};
constexpr size_t kSetupProblemCount = 2;
struct SetupReport {
    uint16_t modelId;
    SetupProblem problem;
};
constexpr int kMaxSetupReports = 16;   // per walk; further problems of the same walk go unnamed
struct SetupReports {
    SetupReport reports[kMaxSetupReports];
    int count = 0;
};

// Walks the game's vehicle pool once and runs, through game_code::CallMethod, the suspension set-up
// of every vehicle whose entry is one of `entries`, each call under its own guard. Left alone: boats
// and trains (no set-up), a vehicle with hydraulics installed (it runs on a private copy of its
// collision lines that the set-up does not update), a vehicle whose vtable or slot is not the game's,
// a vehicle whose set-up faulted before. The problems met go into `reports`. False when the platform's
// guard stopped a fault in the walk itself.
bool RedoSuspensionSetups(const uint32_t* entries, int count, SetupReports& reports);

} // namespace gw
