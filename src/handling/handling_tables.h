// Gripwise: the game's bike, flying and boat tables as data: where each array lies, which models use
// which entry, the marker of their lines in the game's handling file, and their values (a run of
// kHandlingFields). Everything that handles these values (the store, the profiles, the handling
// lines, the editors, undo and the marks) walks these descriptions.
#pragma once

#include "game/game_handling.h"
#include "handling/handling_fields.h"
#include "handling/handling_record.h"
#include "language/language.h"

#include <cstddef>
#include <cstdint>

namespace gw {

struct HandlingTableInfo {
    HandlingTable table;
    const char* name;              // "Bike": its values' names start with it and a dot
    TextId title;                  // the editors' section
    char lineMarker;               // first character of its lines in the game's handling file
    GameTableLayout layout;        // where its entries lie in the game
    size_t recordOffset;           // its values in HandlingRecord, as in the entry from +0x04 on
    size_t firstField;             // its values in kHandlingFields: firstField .. firstField + valueCount - 1
    int valueCount;
};

inline constexpr HandlingTableInfo kExtraTables[] = {
    {HandlingTable::Bike, "Bike", TextId::TableBike, '!', kBikeTableLayout,
     offsetof(HandlingRecord, Bike), kCarFieldCount, 15},
    {HandlingTable::Flight, "Flight", TextId::TableFlight, '$', kFlyingTableLayout, offsetof(HandlingRecord, Flight), kCarFieldCount + 15, 21},
    {HandlingTable::Boat, "Boat", TextId::TableBoat, '%', kBoatTableLayout,
     offsetof(HandlingRecord, Boat), kCarFieldCount + 15 + 21, 14},
};
constexpr int kExtraTableCount = 3;
static_assert(sizeof(kExtraTables) / sizeof(kExtraTables[0]) == kExtraTableCount);
static_assert(kExtraTables[0].valueCount * sizeof(float) == sizeof(GameBikeEntry::values));
static_assert(kExtraTables[1].valueCount * sizeof(float) == sizeof(GameFlyingEntry::values));
static_assert(kExtraTables[2].valueCount * sizeof(float) == sizeof(GameBoatEntry::values));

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

} // namespace gw
