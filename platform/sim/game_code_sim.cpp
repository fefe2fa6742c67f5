// Gripwise: calls into the game's code in the simulated game: the testbed's own model of the game
// function at the address (common/game_suspension.h); a call that faults there throws GameCodeFault.
#include "seams/game_code.h"

#include "common/game_suspension.h"
#include "sim_game.h"

namespace gw::game_code {

void CallMethod(uint32_t function, uint32_t object) {
    if (!seed::RunGameFunction(function, object))
        throw sim::GameCodeFault{function};
}

} // namespace gw::game_code
