// Gripwise test fixture: the game-memory seam with every entry four bytes off, as a plug-in with
// wrong offsets would reach the game. Linked into gripwise-sandbox-misplaced in place of
// platform/common/game_memory_fixed.cpp.
#include "handling/game_handling.h"
#include "seams/game_memory.h"

#include <cstring>

namespace gw::game_memory {

uint32_t ModelInfoPointer(uint16_t modelId) {
    uint32_t pointer;
    std::memcpy(&pointer, reinterpret_cast<const void*>(static_cast<uintptr_t>(kModelInfoTableAddress + 4u * modelId)),
                sizeof pointer);
    return pointer;
}

int16_t HandlingIndex(uint32_t modelInfo) {
    int16_t index;
    std::memcpy(&index, reinterpret_cast<const void*>(static_cast<uintptr_t>(modelInfo + kModelInfoHandlingIndexOffset)),
                sizeof index);
    return index;
}

uint8_t* EntryBytes(uint32_t entryAddress) { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(entryAddress + 4)); }

} // namespace gw::game_memory
