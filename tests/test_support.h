// Gripwise tests: helpers over the simulated game.
#pragma once

#include "handling/game_handling.h"
#include "sim_game.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace gw::test {

// Reads a value of an entry at an offset, bounded by the entry's size.
template <typename T>
T EntryValue(const uint8_t* entry, size_t offset) {
    EXPECT_LE(offset + sizeof(T), kHandlingEntrySize);
    T value;
    std::memcpy(&value, entry + offset, sizeof(T));
    return value;
}

// Offsets (into the entry table) of the bytes that differ between two snapshots.
inline std::vector<size_t> ChangedBytes(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after) {
    std::vector<size_t> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(i);
    return changed;
}

inline uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

} // namespace gw::test
