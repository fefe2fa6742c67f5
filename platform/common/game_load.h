// Gripwise testbed: the game's load of its handling file, as the testbed models it. At start the game
// reads its file once: every car line is stored in file units into the entry of its identifier and
// then converted (inverse mass, buoyancy, collision damage x 2000 / mass, engine acceleration x 0.4 /
// 2500 / driven wheels, the drag balance that sets the top gear, AI and reverse velocities, the
// gear table); bike lines get their angles as sines and radians; flying and boat lines are stored as
// read. Written from the game's published recipe in the testbed's own code, never the plug-in's.
#pragma once

#include "testbed_memory.h"

#include <cstdint>
#include <string>

namespace gw::seed {

// The data lines of the game's own handling file (platform/common/data/game-handling-factory.txt,
// built in as text).
extern const char kFactoryHandlingFile[];

// Where a data line goes: its section's array and the handling index of its identifier. No array
// for a comment, an animation-group line (`^`) or an identifier the game does not know.
struct LineTarget {
    const testbed::HandlingArray* array = nullptr;
    int index = -1;
};
LineTarget TargetOfLine(const std::string& line);

// Loads a data line into `entry` (target.array->entrySize bytes) as the game's load does. The bytes
// no field covers keep what `entry` held.
void LoadLine(const std::string& line, const LineTarget& target, uint8_t* entry);

// Loads every line of the factory file into the game's four arrays (through testbed::Write).
void LoadFactoryHandling();

} // namespace gw::seed
