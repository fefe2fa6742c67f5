// Gripwise: handling lines, the modders' exchange format: one car line of the game's handling file
// (an identifier and 35 values in the file's own units), read into a record and written from one.
//
// Columns, numbered from 1 after the identifier: mass, turn mass, drag, centre of mass x/y/z,
// percent submerged, traction multiplier, loss, bias, number of gears, max velocity (km/h),
// engine acceleration, engine inertia, drive type (4 F R), engine type (P D E), brake deceleration,
// brake bias, ABS, steering lock, suspension force, damping, high-speed damping, upper limit,
// lower limit, bias, anti-dive, seat offset, collision damage, monetary value, model flags (hex),
// handling flags (hex), front lights, rear lights, anim group.
#pragma once

#include "handling/handling_record.h"
#include "handling/number_text.h"
#include "language/language.h"

#include <string>
#include <string_view>

namespace gw {

constexpr int kHandlingLineColumns = 35;

// The record as a line of the game's file for model index `modelIndex` (under its identifier,
// handling_identifiers.h): every load-time
// conversion undone (computed in double), each number in the shortest text that reads back to the
// same record value.
std::string FormatHandlingLine(int modelIndex, const HandlingRecord& record);

struct ParsedHandlingLine {
    bool ok = false;
    TranslatedText error;     // why the line was refused: one line naming the column and the text found
    HandlingRecord record;    // on success: `base` with every column of the line applied
    int lineGears = 0;        // the line's number of gears (the record keeps the base's)
};

// Reads one handling line (a trailing `;` comment, surrounding blank lines and CR LF line ends
// allowed) over `base`. Whole or nothing: any bad column refuses the line. The record keeps base's
// number of gears and the bytes of nEngineType beyond the engine type letter.
ParsedHandlingLine ParseHandlingLine(std::string_view text, const HandlingRecord& base);

} // namespace gw
