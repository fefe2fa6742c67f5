// Gripwise: sliders and text fields on fields of the plug-in's records whose typed values are
// checked.
//
// Ctrl+click turns a slider of the GUI library into a text field without range limits. What is
// typed there must be a finite number of the field's type; anything else (1e39 for a float, which
// the library turns into infinity; 99999999999 for a 32-bit integer) is refused and the field keeps
// its value, so no such value reaches the game or a profile. The same holds for the text fields of
// integer fields (the library would wrap 99999999999 into 32 bits and clamp 200 to 127 for a
// signed byte).
#pragma once

#include "menu/editor_tools.h"

#include <cstdint>

namespace gw {

// ImGui::SliderFloat on `field`; true when the field changed.
bool CheckedSliderFloat(const char* label, float& field, float min, float max, const char* format);
// ImGui::SliderInt on `field`; true when the field changed.
bool CheckedSliderInt(const char* label, int32_t& field, int32_t min, int32_t max, const char* format);

// A text field on an integer field, shown and read as `values` (FormatValue, ParseValue): each
// change of the text that reads as one of them sets the field; any other text puts the field back
// to its value when the edit began. True when the field changed.
bool CheckedInput(const char* label, int64_t& field, const FieldValues& values);
template <typename Field>
bool CheckedInput(const char* label, Field& field, const FieldValues& values) {
    int64_t value = field;
    if (!CheckedInput(label, value, values))
        return false;
    field = static_cast<Field>(value);
    return true;
}

} // namespace gw
