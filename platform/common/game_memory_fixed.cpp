// Gripwise: the handling entries as raw memory of the process at the game's fixed addresses. The
// one accessor of the seam that is linked, not inlined (one call per model and frame), so that a test
// can link a deliberately misplaced one in its place (tests/misplaced_game_memory.cpp).
#include "seams/game_memory.h"

namespace gw::game_memory {

uint8_t* EntryBytes(uint32_t entryAddress) { return static_cast<uint8_t*>(At(entryAddress)); }

} // namespace gw::game_memory
