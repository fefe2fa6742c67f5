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

// The record of model index i (0..211) from the game, with the values of the bike, flying and boat
// entries it uses (TableEntryOf); a model without an entry reads as all zero, a table it does not
// use as zero.
HandlingRecord ReadGameHandling(int modelIndex);
// The same for the entry of handling index 0..209, whatever model uses it.
HandlingRecord ReadGameEntry(int handlingIndex);
// The record's car values as a car entry's bytes hold them.
HandlingRecord RecordFromEntry(const uint8_t* entry);

// The values that follow from an edit of a live record from `before` to `now`, in `now`: the
// collision damage (held scaled by 1 / mass) keeps its file value when only the mass changed, the
// engine acceleration (held divided for the driven wheels) when only the drive type changed. A
// change whose following value would not be finite is refused (the record keeps `before`'s value).
void DeriveFollowingValues(HandlingRecord& now, const HandlingRecord& before);

// The bytes of a car entry of handling index `handlingIndex` for `record`, into `entry` (which holds
// what the game was given before: a value that cannot be derived keeps it): `loaded`, the entry as
// the game's load left it for the record `factory`, with the record's values and what the game
// derives from those that differ (DeriveEntry, game_derivations.h). A scaled value (engine
// acceleration, brake deceleration) equal to the factory record's keeps the load's bytes (x 2500 and
// back can change the last bit). False when a derived value could not be given (the speeds and
// gears then stay as they were).
bool ComposeEntry(uint8_t* entry, const uint8_t* loaded, const HandlingRecord& record, const HandlingRecord& factory,
                  int handlingIndex);
// The record's values of one table into the bytes of a bike, flying or boat entry, from its +0x04 on.
void ComposeTableEntry(uint8_t* entry, const HandlingRecord& record, const HandlingTableInfo& table);

// Copies a car entry's bytes into the game's entry at `entryAddress`, all but the game's own scratch
// at +0x90 (its current velocity, written while driving).
void WriteEntryBytes(uint32_t entryAddress, const uint8_t* bytes);

// A stretch of the four tables' bytes, as offsets from kHandlingTableAddress (end excluded).
struct TablesSpan {
    uint32_t begin, end;
};
// The stretches of an entry the per-frame write gives the game: a car entry at `offset` all but the
// game's scratch at +0x90 (two of them); a bike, flying or boat entry its values, from +0x04 on.
constexpr int kCarEntrySpanCount = 2;
void CarEntrySpans(uint32_t offset, TablesSpan spans[kCarEntrySpanCount]);
TablesSpan TableEntrySpan(uint32_t offset, const HandlingTableInfo& table);
// Copies the stretches of `tables` (bytes laid out as the game's four tables) into the game's tables.
void WriteTablesSpans(const TablesSpan* spans, int count, const uint8_t* tables);

// Composes the record into the game's own entry of model index i as ComposeEntry does, taking the
// entry as it is for the load's; false (nothing written) when the model has no entry.
bool WriteGameHandling(int modelIndex, const HandlingRecord& record);

} // namespace gw
