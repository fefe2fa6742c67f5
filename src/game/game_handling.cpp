// Gripwise: finding a model's entries in the game's handling data. Every read goes through
// game_memory::Read.
#include "game/game_handling.h"

#include "seams/game_memory.h"

namespace gw {

int HandlingIndexOf(uint16_t modelId) {
    // The pointer is taken from the model-information table at 4 bytes per model ID. A value below
    // 0x10000, including null, counts as no model.
    const uint32_t modelInfo = game_memory::Read<uint32_t>(kModelInfoTableAddress + 4u * modelId);
    if (modelInfo < kLowestModelInfoAddress)
        return -1;
    // The index is read as int16 and sign-extended, so a negative value fails the range check.
    const int32_t index = game_memory::Read<int16_t>(modelInfo + kModelInfoHandlingIndexOffset);
    return index >= 0 && index < kHandlingEntryCount ? index : -1;
}

uint32_t HandlingEntryOf(uint16_t modelId) {
    const int index = HandlingIndexOf(modelId);
    if (index < 0)
        return 0;
    return HandlingEntryAt(index);
}

// When the model has no valid entry, the −1 index makes TableEntryIndex fail, and the result is 0.
uint32_t TableEntryOf(const GameTableLayout& layout, uint16_t modelId) { return TableEntryAt(layout, HandlingIndexOf(modelId)); }

uint32_t TableEntryAt(const GameTableLayout& layout, int handlingIndex) {
    const int k = TableEntryIndex(layout, handlingIndex);
    if (k < 0)
        return 0;
    const uint32_t address = layout.arrayAddress + static_cast<uint32_t>(k) * layout.entrySize;
    // The entry is returned only if its own handling index at +0x00 matches the one expected.
    return game_memory::Read<int32_t>(address) == handlingIndex ? address : 0;
}

} // namespace gw
