// Gripwise: the seam to the game's handling memory. One implementation per platform, chosen at link
// time. Addresses are the game's own 32-bit addresses (game_handling.h); the simulated game maps its
// memory at the same addresses.
#pragma once

#include <cstdint>

namespace gw::game_memory {

// The model-information pointer of a model ID, from the pointer table; 0 when the model has none.
uint32_t ModelInfoPointer(uint16_t modelId);

// The signed 16-bit handling index held in a model-information record.
int16_t HandlingIndex(uint32_t modelInfo);

// The bytes of the handling entry at a game address. Every read and write of an entry goes through
// the pointer this returns (see game_handling.cpp, the only caller).
uint8_t* EntryBytes(uint32_t entryAddress);

} // namespace gw::game_memory
