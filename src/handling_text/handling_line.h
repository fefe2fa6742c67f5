// Gripwise: handling lines, the modders' exchange format: one car line of the game's handling file
// (an identifier and 35 values in the file's own units), read into a record and written from one.
//
// Columns, numbered from 1 after the identifier: mass, turn mass, drag, centre of mass x/y/z,
// percent submerged, traction multiplier, loss, bias, number of gears, max velocity (km/h),
// engine acceleration, engine inertia, drive type (4 F R), engine type (P D E), brake deceleration,
// brake bias, ABS, steering lock, suspension force, damping, high-speed damping, upper limit,
// lower limit, bias, anti-dive, seat offset, collision damage, monetary value, model flags (hex),
// handling flags (hex), front lights, rear lights, anim group.
//
// The bike, flying and boat entries have lines of their own, marked `!`, `$` and `%`: the marker,
// the identifier, then the table's values in the file's order and units (handling_tables.h).
#pragma once

#include "handling/handling_fields.h"
#include "handling/handling_record.h"
#include "numbers/number_text.h"
#include "language/language.h"

#include <string>
#include <string_view>

namespace gw {

constexpr int kHandlingLineColumns = 35;

// The record as a line of the game's file for model index `modelIndex` (under its identifier,
// handling_identifiers.h): every load-time conversion undone (computed in double), each number in
// a short text that reads back exactly to the same record value. The max velocity is the figure from
// which the game's drag balance lands on the record's top gear velocity; where the drag lets no
// figure land there, the line ends with kUnreachableVelocityComment and `velocityReachable`, when
// given, is set false.
std::string FormatHandlingLine(int modelIndex, const HandlingRecord& record, bool* velocityReachable = nullptr);
constexpr const char* kUnreachableVelocityComment =
    " ; max velocity: the drag stops the game's balance below this top gear velocity, the game loads it slower";

// Why the model's live record cannot be written as lines that read back, naming the model and the
// column: the store's reason (UnwritableRecordProblem), or a value whose file form the game's
// loader would read beyond the float's range (collision damage x mass / 2000 with a huge mass);
// empty when it can.
TranslatedText UnwritableLinesProblem(int modelIndex);

struct ParsedHandlingLine {
    bool ok = false;
    TranslatedText error;     // why the line was refused: one line naming the column and the text found
    HandlingRecord record;    // on success: `base` with every column of the line applied
};

// Reads one handling line (a trailing `;` comment, surrounding blank lines and CR LF line ends
// allowed) over `base`, for the entry of handling index `handlingIndex`, as the game loads it: its
// drag balance runs from the max velocity and gives the top gear velocity. Whole or nothing: any bad
// column refuses the line, and so does a balance that would take more than 100,000 steps, end at 0
// or below, or run with a negative drag, and, for a vehicle with wheels (not a `boat`), suspension
// limits that change and are not apart.
ParsedHandlingLine ParseHandlingLine(std::string_view text, const HandlingRecord& base, int handlingIndex, bool boat);

struct HandlingTableInfo;

// The record's values of one table as its line for model index `modelIndex` ("!\tBIKE\t0.35 ..."),
// each number a short text that reads back exactly to the record's value.
std::string FormatTableLine(int modelIndex, const HandlingRecord& record, const HandlingTableInfo& table);

struct UnusedEntry;

// A line of an entry no model uses (handling_store.h), under its identifier: its car line, or its
// line of a bike, flying or boat table it has.
std::string FormatUnusedEntryLine(const UnusedEntry& entry, HandlingTable table);

// The model's car line, then the line of each bike, flying or boat entry it has, '\n' between them.
std::string FormatModelLines(int modelIndex, const HandlingRecord& record, bool* velocityReachable = nullptr);

// Reads one line of a table (its marker, an identifier, the table's values; a `;` comment allowed)
// over `base`, whole or nothing, as ParseHandlingLine does. A value of the game's own file written
// with letters after its number ("0.1s") reads as the number, as the game reads it.
ParsedHandlingLine ParseTableLine(std::string_view line, const HandlingRecord& base, const HandlingTableInfo& table);

} // namespace gw
