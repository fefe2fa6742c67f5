// Gripwise: the simulated game has no guard against faults in game memory: a stray access faults at
// once (its unused pages are PROT_NONE), which is what its tests want to see.
#include "seams/game_memory.h"

namespace gw::game_memory {

bool RunGuarded(void (*call)(void*), void* context) {
    call(context);
    return true;
}

} // namespace gw::game_memory
