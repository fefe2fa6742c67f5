// Gripwise: the seam to the game's memory, the one way the plug-in reads and writes the game's data
// (handling entries, the vehicle pool, vehicles). Addresses are the game's own 32-bit addresses
// (game_handling.h, game_vehicles.h); the simulated game maps its memory at the same addresses.
//
// The accessors are inline, so the per-frame write costs no call per field: each platform brings
// `game_memory_access.h`, chosen by the build (an include folder of its own), which defines in
// namespace gw::game_memory:
//   T Read<T>(uint32_t address)                    one value of the game's memory
//   void Write<T>(uint32_t address, const T&)      one value into the game's memory
// and declares (linked, one call per model and frame)
//   uint8_t* EntryBytes(uint32_t entryAddress)     the bytes of the handling entry at an address
//   bool RunGuarded(void (*call)(void*), void* context)
// which runs call(context) under the platform's guard against faults in the game's memory (a
// structured-exception frame on Windows) and returns false when a fault ended it.
#pragma once

#include <game_memory_access.h>
