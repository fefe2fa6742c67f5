// Gripwise: the game's memory as raw memory of the process at the game's fixed addresses (the real
// game, the stand-in game, the simulated game). Included through seams/game_memory.h only.
#pragma once

#include <cstdint>
#include <cstring>

namespace gw::game_memory {

inline void* At(uint32_t address) { return reinterpret_cast<void*>(static_cast<uintptr_t>(address)); }

template <typename T>
T Read(uint32_t address) {
    T value;
    std::memcpy(&value, At(address), sizeof(T));
    return value;
}

template <typename T>
void Write(uint32_t address, const T& value) {
    std::memcpy(At(address), &value, sizeof(T));
}

// The bytes of the handling entry at a game address (game_memory_fixed.cpp: linked, so that a test
// can put a misplaced one in its place).
uint8_t* EntryBytes(uint32_t entryAddress);

bool RunGuarded(void (*call)(void*), void* context);

} // namespace gw::game_memory
