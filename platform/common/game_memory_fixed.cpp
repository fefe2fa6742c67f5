// Gripwise: game memory as raw memory of the process at the game's fixed addresses. The real game
// holds its data there; the simulated game maps its memory at the same addresses.
#include "handling/game_handling.h"
#include "seams/game_memory.h"

#include <cstring>

namespace gw::game_memory {

namespace {

const void* At(uint32_t address) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(address)); }

} // namespace

uint32_t ModelInfoPointer(uint16_t modelId) {
    uint32_t pointer;
    std::memcpy(&pointer, At(kModelInfoTableAddress + 4u * modelId), sizeof pointer);
    return pointer;
}

int16_t HandlingIndex(uint32_t modelInfo) {
    int16_t index;
    std::memcpy(&index, At(modelInfo + kModelInfoHandlingIndexOffset), sizeof index);
    return index;
}

uint8_t* EntryBytes(uint32_t entryAddress) { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(entryAddress)); }

} // namespace gw::game_memory
