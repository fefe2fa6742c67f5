// Gripwise: the game's handling identifiers, the first word of a line of its handling file
// (INFERNUS, LANDSTAL, POLICE_LA, ...): which entry a line names, and how Copy line names one.
#pragma once

#include <string>
#include <string_view>

namespace gw {

constexpr int kHandlingIdentifierMax = 13;   // a row of the game's table: 13 characters and a NUL

// Reads the game's table of identifiers; a row that is not printable ASCII ending within the row
// keeps our own copy of the game's name. Runs at capture, with the handling.
void CaptureHandlingIdentifiers();

// The identifier of a handling entry (0..209), as captured.
const char* HandlingIdentifier(int handlingIndex);

// The model's identifier in a line: its entry's identifier; for a model without an entry, its
// former identifier.
std::string HandlingLineIdentifier(int modelIndex);

// The identifier Copy line wrote before it used the game's: the catalogue name in capitals without
// spaces ("LANDSTALKER", "BFINJECTION").
std::string FormerHandlingIdentifier(int modelIndex);

// The handling index a line's first word names: one of the game's identifiers (letters in either
// case), else a former identifier (the first model that carries it); -1 when it names none.
int FindHandlingIdentifier(std::string_view word);

} // namespace gw
