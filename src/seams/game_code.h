// Gripwise: the seam to the game's code, the one way the plug-in calls a function of the game. Beside
// game_memory.h, its twin for the game's data; nothing else in the plug-in calls game code.
//
// On Windows the call is a real `__thiscall` to the address (platform/win32/game_code_win32.cpp); in
// the simulated game it runs the testbed's own model of the game function at that address
// (platform/sim/game_code_sim.cpp). Run it under game_memory::RunGuarded: a fault inside the game's
// function ends the guarded call, nothing more.
#pragma once

#include <cstdint>

namespace gw::game_code {

// Calls the game's `__thiscall` function at `function` with `object` in ECX and no arguments (a
// virtual method read from the object's vtable).
void CallMethod(uint32_t function, uint32_t object);

} // namespace gw::game_code
