// Gripwise test fixture: the game-memory seam with every entry four bytes off, as a plug-in with
// wrong offsets would reach the game. Linked into gripwise-sandbox-misplaced in place of
// platform/common/game_memory_fixed.cpp.
#include "seams/game_memory.h"

namespace gw::game_memory {

uint8_t* EntryBytes(uint32_t entryAddress) { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(entryAddress + 4)); }

} // namespace gw::game_memory
