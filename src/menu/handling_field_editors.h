// Gripwise: the Handling tab's editors of the fields beyond the sliders: drive type, engine type,
// ABS, monetary value, lights, anim group, the number of gears (shown only) and the flag sections.
#pragma once

#include "handling/handling_record.h"
#include "language/language.h"

#include <cstdint>

namespace gw {

// One named bit of a flag field.
struct FlagBit {
    uint32_t bit;          // 0..31
    const char* name;      // the game's name, shown in the tooltip
    TextId label;          // the checkbox's readable label
};

// The named bits of modelFlags and of handlingFlags, bit 0 upward.
extern const FlagBit kModelFlagBits[32];
extern const FlagBit kHandlingFlagBits[28];

// Draws the editors under the sliders, on the selected model's live record.
void DrawRecordFieldEditors(HandlingRecord& live, const HandlingRecord& factory);

} // namespace gw
