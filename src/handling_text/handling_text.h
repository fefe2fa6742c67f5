// Gripwise: blocks of handling lines, as a forum post or the game's whole handling file holds them,
// taken into the live table whole or not at all.
//
// A line's first character chooses its section, as in the game: a car line (identifier and 35
// values), `!` bike, `$` flying, `%` boat (handling_line.h), `^` an animation group (not handling:
// skipped and counted). `;` starts a comment; the line `;the end` ends the text. Lines end in LF,
// CR LF or CR alone; a UTF-8 byte-order mark before the first line is skipped. A bike, flying or
// boat line for a model without that entry is a fault.
#pragma once

#include "language/language.h"

#include <cstddef>
#include <string_view>

namespace gw {

// Larger texts are refused before reading (the game's own file is about 60 KB).
constexpr size_t kMaxHandlingTextBytes = 1024 * 1024;

enum class HandlingTextTarget {
    SelectedOrByIdentifier,   // one identifier throughout: the selected model; several: by identifier
    ByIdentifier,             // every line goes to the entry its identifier names
};

struct HandlingTextOutcome {
    bool ok = false;
    TranslatedText text;      // the first fault with its line and the count of faulty lines, or what was taken
};

// Reads every line of `text`; when all are good, puts them into the live table (every model sharing
// an entry named); otherwise changes nothing. Needs the captured handling.
HandlingTextOutcome TakeHandlingText(std::string_view text, int selectedModel, HandlingTextTarget target);

// The number of car, bike, flying and boat lines in `text` (comments, blank lines and animation
// groups not counted).
int CountHandlingLines(std::string_view text);
// Whether `text` holds a bike, flying or boat line.
bool HoldsTableLine(std::string_view text);

} // namespace gw
