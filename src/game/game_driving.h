// Gripwise: what the game tells about the vehicle the local player drives, read once a frame: the
// game clock, speed, position and axes, pedals, gear and wheels on the ground.
//
// The vehicle is found through the game's own player record (the local player's ped, its vehicle,
// the in-vehicle flag, the vehicle's driver) and trusted only when it is a used slot of the game's
// vehicle pool. Every read goes through game_memory, under the platform's guard.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gw {

#pragma pack(push, 1)
// The fields of the game's ped that the plug-in reads.
struct GamePed {
    uint8_t _unused000[0x46C];
    uint32_t flags;                          // 0x46C kPedFlagInVehicle while in a vehicle
    uint8_t _unused470[0x530 - 0x470];
    uint32_t state;                          // 0x530 50 driving, 51 passenger
    uint8_t _unused534[0x58C - 0x534];
    uint32_t vehicle;                        // 0x58C -> GameVehicle, 0 on foot
};
#pragma pack(pop)
static_assert(offsetof(GamePed, flags) == 0x46C);
static_assert(offsetof(GamePed, state) == 0x530);
static_assert(offsetof(GamePed, vehicle) == 0x58C);

constexpr uint32_t kPedFlagInVehicle = 0x100;
constexpr float kKmhPerMoveSpeed = 180.0f;   // move speed is in metres per 1/50 s
constexpr float kMaxTrustedKmh = 2000.0f;    // beyond this a speed is garbage

enum class Seat : uint8_t { OnFoot, Passenger, Driver };

// One frame's reading. A field the game did not give in a trustworthy form has its `has...` false.
struct DrivingSample {
    uint32_t gameTimeMs = 0;
    Seat seat = Seat::OnFoot;
    uint32_t vehicle = 0;                    // the driven vehicle (Seat::Driver only)
    uint32_t handlingEntry = 0;              // the driven vehicle's +0x384, its car entry
    int modelId = 0;
    uint8_t vehicleClass = 0;
    bool hasSpeed = false;
    float kmh = 0;
    float velocity[3] = {};                  // m/s
    bool hasPlacement = false;               // position and axes
    float position[3] = {};                  // metres
    float forward[3] = {};
    float right[3] = {};
    float gas = 0, brake = 0;
    uint8_t gear = 0;
    int wheelsOnGround = -1;                 // -1: not a car or bike
    bool readFailed = false;                 // the guard stopped a fault
};

// Reads the local player's seat and, when he drives a used slot of the pool, his vehicle.
DrivingSample ReadDrivingSample();
// The same without the vehicle's motion: seat, vehicle and its handling entry pointer only.
DrivingSample ReadDrivingSeat();

} // namespace gw
