// Gripwise: the loader's and the game's records that the vehicle tracking reads, described once.
// Pointers inside them are the game's 32-bit addresses. Only the fields named here are touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gw {

#pragma pack(push, 1)
struct PlayerPoolLayout {            // stPlayerPool
    uint8_t _unused00[0x22];
    uint32_t localPlayer;            // 0x22 -> LocalPlayerLayout
};
struct LocalPlayerLayout {           // the local player record
    uint32_t clientPed;              // 0x00 -> ClientPedLayout
};
struct ClientPedLayout {             // the client's ped record
    uint8_t _unused000[0x2A4];
    uint32_t gamePed;                // 0x2A4 -> GamePedLayout
};
struct GamePedLayout {               // the game's ped structure
    uint8_t _unused000[0x530];
    uint32_t state;                  // 0x530 kPedStateInVehicle while in a vehicle
    uint8_t _unused534[0x58C - 0x534];
    uint32_t vehicle;                // 0x58C -> GameVehicleLayout
};
struct GameVehicleLayout {           // the game's vehicle structure
    uint8_t _unused000[0x460];
    uint32_t driver;                 // 0x460 -> GamePedLayout of the driver
};
#pragma pack(pop)

static_assert(offsetof(PlayerPoolLayout, localPlayer) == 0x22);
static_assert(offsetof(LocalPlayerLayout, clientPed) == 0x00);
static_assert(offsetof(ClientPedLayout, gamePed) == 0x2A4);
static_assert(offsetof(GamePedLayout, state) == 0x530);
static_assert(offsetof(GamePedLayout, vehicle) == 0x58C);
static_assert(offsetof(GameVehicleLayout, driver) == 0x460);

constexpr uint32_t kPedStateInVehicle = 50;

// Reads one field of a host record at a game address; the caller has checked the address for null.
template <typename T>
T ReadHostField(uint32_t recordAddress, size_t offset) {
    T value;
    std::memcpy(&value, reinterpret_cast<const void*>(static_cast<uintptr_t>(recordAddress) + offset), sizeof(T));
    return value;
}

} // namespace gw
