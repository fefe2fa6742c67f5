// Gripwise: when the game acts on each car value, and what a boat makes of the car values it reads
// with another meaning: the last lines of the editors' tooltips.
#pragma once

#include <imgui.h>

#include <cstddef>

namespace gw {

// A tooltip on the previous item while it is hovered: the formatted text, then when the game acts on
// the record field at `recordOffset` (within HandlingRecord) and, for a boat (`boat`), what that
// field means to a boat.
void FieldTooltip(size_t recordOffset, bool boat, const char* format, ...) IM_FMTARGS(3);

// The line that ends the tooltip of the field at `recordOffset` (empty for a field the game does not
// act on in any known way), and what it means to a boat (null when the same as for a car).
const char* EffectLine(size_t recordOffset, bool boat);
const char* BoatMeaning(size_t recordOffset);

} // namespace gw
