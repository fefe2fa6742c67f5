// Gripwise: the game's bike, flying and boat tables as data: where each array lies, which models use
// which entry, the marker of their lines in the game's handling file, and their values (a run of
// kHandlingFields). Everything that handles these values (the store, the profiles, the handling
// lines, the editors, undo and the marks) walks these descriptions.
#pragma once

#include "handling/game_handling.h"
#include "handling/handling_fields.h"
#include "language/language.h"

#include <cstddef>
#include <cstdint>

namespace gw {

struct HandlingTableInfo {
    HandlingTable table;
    const char* name;              // "Bike": its values' names start with it and a dot
    TextId title;                  // the editors' section
    char lineMarker;               // first character of its lines in the game's handling file
    uint32_t arrayAddress;         // entries of entrySize bytes, the handling index at +0x00
    int entryCount;
    uint32_t entrySize;
    int firstHandlingIndex;        // entry k belongs to handling index firstHandlingIndex + k
    size_t recordOffset;           // its values in HandlingRecord, as in the entry from +0x04 on
    size_t firstField;             // its values in kHandlingFields: firstField .. firstField + valueCount - 1
    int valueCount;
};

inline constexpr HandlingTableInfo kExtraTables[] = {
    {HandlingTable::Bike, "Bike", TextId::TableBike, '!', kBikeTableAddress, kBikeEntryCount, sizeof(GameBikeEntry), 162,
     offsetof(HandlingRecord, Bike), kCarFieldCount, 15},
    {HandlingTable::Flight, "Flight", TextId::TableFlight, '$', kFlyingTableAddress, kFlyingEntryCount, sizeof(GameFlyingEntry),
     186, offsetof(HandlingRecord, Flight), kCarFieldCount + 15, 21},
    {HandlingTable::Boat, "Boat", TextId::TableBoat, '%', kBoatTableAddress, kBoatEntryCount, sizeof(GameBoatEntry), 175,
     offsetof(HandlingRecord, Boat), kCarFieldCount + 15 + 21, 14},
};
constexpr int kExtraTableCount = 3;
static_assert(sizeof(kExtraTables) / sizeof(kExtraTables[0]) == kExtraTableCount);

// The description of a bike, flying or boat table; null for the car table.
inline const HandlingTableInfo* ExtraTableInfo(HandlingTable table) {
    for (const HandlingTableInfo& info : kExtraTables)
        if (info.table == table)
            return &info;
    return nullptr;
}

// The table's values of a record, as many as the table has.
inline float* TableValues(HandlingRecord& record, const HandlingTableInfo& info) {
    return reinterpret_cast<float*>(reinterpret_cast<unsigned char*>(&record) + info.recordOffset);
}
inline const float* TableValues(const HandlingRecord& record, const HandlingTableInfo& info) {
    return reinterpret_cast<const float*>(reinterpret_cast<const unsigned char*>(&record) + info.recordOffset);
}

// The entry of a table a handling index uses for its own: bike 162..174, flying 186..209, boat
// 175..186 (the Skimmer, 186, has a flying and a boat entry); -1 otherwise. (The game gives every
// other vehicle flying[0] and boats[0], the Skimmer's, which are not theirs to edit.)
inline int TableEntryIndex(const HandlingTableInfo& info, int handlingIndex) {
    const int k = handlingIndex - info.firstHandlingIndex;
    return k >= 0 && k < info.entryCount ? k : -1;
}

// Address of the table's entry the model uses, looked up afresh; 0 when it uses none or when the
// entry's +0x00 does not hold the model's handling index (then the table is not where the game's
// layout puts it, and nothing of it is read or written).
uint32_t TableEntryOf(const HandlingTableInfo& info, uint16_t modelId);

} // namespace gw
