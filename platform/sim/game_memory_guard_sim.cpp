// Gripwise: the simulated game's guard stops a fault inside the game's code (sim::GameCodeFault), as
// the Windows guard does. It has none against faults in game memory: a stray access faults at once
// (its unused pages are PROT_NONE), which is what its tests want to see.
#include "seams/game_memory.h"

#include "sim_game.h"

namespace gw::game_memory {

bool RunGuarded(void (*call)(void*), void* context) {
    try {
        call(context);
        return true;
    } catch (const sim::GameCodeFault&) {
        return false;
    }
}

} // namespace gw::game_memory
