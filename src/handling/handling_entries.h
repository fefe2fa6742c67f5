// Gripwise: HandlingRecord read from and written into the game's handling entries.
#pragma once

#include "game/game_handling.h"
#include "handling/handling_record.h"

#include <cstdint>

namespace gw {

struct HandlingTableInfo;   // handling_tables.h

static_assert(sizeof(GameBikeEntry::values) == sizeof(HandlingRecord::Bike));
static_assert(sizeof(GameFlyingEntry::values) == sizeof(HandlingRecord::Flight));
static_assert(sizeof(GameBoatEntry::values) == sizeof(HandlingRecord::Boat));

// The two values the game derives from a record and keeps in the entry beside it.
struct DerivedEntryValues {
    float inverseMass = 0;                   // 1 / Mass
    float buoyancyConstant = 0;              // 100 / nPercentSubmerged x 0.008 (gravity per frame) x Mass
};

// The derived values of a record. A value that would divide by zero (Mass 0, nPercentSubmerged 0)
// keeps its previous one.
DerivedEntryValues DeriveEntryValues(const HandlingRecord& record, const DerivedEntryValues& previous);

// The record of model index i (0..211) from the game, with the values of the bike, flying and boat
// entries it uses (TableEntryOf); a model without an entry reads as all zero, a table it does not
// use as zero.
HandlingRecord ReadGameHandling(int modelIndex);
// The same for the entry of handling index 0..209, whatever model uses it.
HandlingRecord ReadGameEntry(int handlingIndex);
// The derived values the entry of model index i holds now.
DerivedEntryValues ReadGameDerivedValues(int modelIndex);

// Stores the record and its derived values into the game's entry of model index i; false (nothing
// written) when the model has no entry.
bool WriteGameHandling(int modelIndex, const HandlingRecord& record, const DerivedEntryValues& derived);
// The same into the entry at `entryAddress` (HandlingEntryOf's, not 0).
void WriteGameHandlingAt(uint32_t entryAddress, const HandlingRecord& record, const DerivedEntryValues& derived);
// The record's values of one table into the bike, flying or boat entry at `entryAddress`
// (TableEntryOf's, not 0), from its +0x04 on: the entry's handling index is never written.
void WriteGameTableAt(uint32_t entryAddress, const HandlingRecord& record, const HandlingTableInfo& table);

} // namespace gw
