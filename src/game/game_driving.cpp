// Gripwise: reading the driven vehicle. Every read goes through game_memory::Read.
#include "game/game_driving.h"

#include "game/game_handling.h"
#include "game/game_vehicles.h"
#include "seams/game_memory.h"

#include <cmath>
#include <cstddef>

namespace gw {

namespace {

// Gives a field's offset in the mirrored struct as a uint32, to be added to a game address; it is
// undefined again after use.
#define GW_OFFSET(type, field) static_cast<uint32_t>(offsetof(type, field))

template <typename T>
T ReadAt(uint32_t address) { return game_memory::Read<T>(address); }

// True when `vehicle` is the start of a used slot of the game's vehicle pool.
bool IsPoolVehicle(uint32_t vehicle) {
    const uint32_t pool = ReadAt<uint32_t>(kVehiclePoolPointerAddress);
    if (pool == 0)
        return false;
    const uint32_t slots = ReadAt<uint32_t>(pool + GW_OFFSET(GameVehiclePool, slots));
    const uint32_t byteMap = ReadAt<uint32_t>(pool + GW_OFFSET(GameVehiclePool, byteMap));
    const int32_t count = ReadAt<int32_t>(pool + GW_OFFSET(GameVehiclePool, slotCount));
    // `vehicle < slots` is rejected first, so the subtraction below cannot wrap.
    if (slots == 0 || byteMap == 0 || count <= 0 || count > kMaxVehicleSlots || vehicle < slots)
        return false;
    const uint32_t offset = vehicle - slots;
    // The vehicle must start exactly on a slot whose index is below the count. For example, slots
    // + 2 × kVehicleSlotSize gives slot 2 and byteMap[2].
    if (offset % kVehicleSlotSize != 0 || offset / kVehicleSlotSize >= static_cast<uint32_t>(count))
        return false;
    // A clear free bit in the slot's byte-map entry means the slot is used.
    return (ReadAt<uint8_t>(byteMap + offset / kVehicleSlotSize) & kVehicleSlotFree) == 0;
}

// Reads three floats laid out 4 bytes apart.
void ReadVector(uint32_t address, float out[3]) {
    for (uint32_t k = 0; k < 3; ++k)
        out[k] = ReadAt<float>(address + 4 * k);
}

bool Finite(const float v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

void ReadVehicle(DrivingSample& s) {
    const uint32_t v = s.vehicle;
    s.modelId = ReadAt<uint16_t>(v + GW_OFFSET(GameVehicle, modelId));
    s.vehicleClass = ReadAt<uint8_t>(v + GW_OFFSET(GameVehicle, vehicleClass));
    float move[3];
    ReadVector(v + GW_OFFSET(GameVehicle, moveSpeed), move);
    if (Finite(move)) {
        // The speed is the length of the move vector times 180. For a move of (0.1, 0, 0) that is
        // 18 km/h and a velocity of 5 m/s. A speed that is not finite or is above 2000 km/h leaves
        // hasSpeed false and both fields at zero.
        const float kmh = std::sqrt(move[0] * move[0] + move[1] * move[1] + move[2] * move[2]) * kKmhPerMoveSpeed;
        if (kmh <= kMaxTrustedKmh) {
            s.hasSpeed = true;
            s.kmh = kmh;
            for (int k = 0; k < 3; ++k)
                s.velocity[k] = move[k] * 50.0f;
        }
    }
    // A null matrix leaves hasPlacement false.
    if (const uint32_t matrix = ReadAt<uint32_t>(v + GW_OFFSET(GameVehicle, matrix)); matrix != 0) {
        ReadVector(matrix + GW_OFFSET(GameMatrix, position), s.position);
        ReadVector(matrix + GW_OFFSET(GameMatrix, forward), s.forward);
        ReadVector(matrix + GW_OFFSET(GameMatrix, right), s.right);
        s.hasPlacement = Finite(s.position) && Finite(s.forward) && Finite(s.right);
    }
    s.gas = ReadAt<float>(v + GW_OFFSET(GameVehicle, gasPedal));
    s.brake = ReadAt<float>(v + GW_OFFSET(GameVehicle, brakePedal));
    if (!std::isfinite(s.gas))
        s.gas = 0;
    if (!std::isfinite(s.brake))
        s.brake = 0;
    s.gear = ReadAt<uint8_t>(v + GW_OFFSET(GameVehicle, gear));
    // wheelsOnGround stays −1 for other classes; bike and BMX read the same field.
    if (s.vehicleClass == kVehicleClassCar)
        s.wheelsOnGround = ReadAt<uint8_t>(v + GW_OFFSET(GameVehicle, carWheelsOnGround));
    else if (s.vehicleClass == kVehicleClassBike || s.vehicleClass == kVehicleClassBmx)
        s.wheelsOnGround = ReadAt<uint8_t>(v + GW_OFFSET(GameVehicle, bikeWheelsOnGround));
}

// The game time is read even when no one drives. A driver mismatch yields Passenger without any
// pool check. A driver whose vehicle is not a used pool slot stays OnFoot with vehicle 0.
void ReadSeat(void* context) {
    DrivingSample& s = *static_cast<DrivingSample*>(context);
    s.gameTimeMs = ReadAt<uint32_t>(kGameTimeAddress);
    const uint32_t ped = ReadAt<uint32_t>(kPlayerPedPointerAddress);
    if (ped == 0)
        return;
    const uint32_t vehicle = ReadAt<uint32_t>(ped + GW_OFFSET(GamePed, vehicle));
    if (vehicle == 0 || (ReadAt<uint32_t>(ped + GW_OFFSET(GamePed, flags)) & kPedFlagInVehicle) == 0)
        return;
    if (ReadAt<uint32_t>(vehicle + GW_OFFSET(GameVehicle, driver)) != ped) {
        s.seat = Seat::Passenger;
        return;
    }
    if (!IsPoolVehicle(vehicle))
        return;
    s.seat = Seat::Driver;
    s.vehicle = vehicle;
    s.handlingEntry = ReadAt<uint32_t>(vehicle + GW_OFFSET(GameVehicle, handlingEntry));
}

// The vehicle is read only once the seat has proved to be the driver's and the slot a used one.
void ReadSample(void* context) {
    ReadSeat(context);
    DrivingSample& s = *static_cast<DrivingSample*>(context);
    if (s.seat == Seat::Driver)
        ReadVehicle(s);
}

#undef GW_OFFSET

} // namespace

namespace {

DrivingSample ReadGuarded(void (*read)(void*)) {
    DrivingSample sample;
    // On a fault the partly filled sample is discarded, so only readFailed is set.
    if (!game_memory::RunGuarded(read, &sample)) {
        sample = DrivingSample{};
        sample.readFailed = true;
    }
    return sample;
}

} // namespace

DrivingSample ReadDrivingSample() { return ReadGuarded(&ReadSample); }
DrivingSample ReadDrivingSeat() { return ReadGuarded(&ReadSeat); }

} // namespace gw
