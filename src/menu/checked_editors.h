// Gripwise: sliders and text fields on fields of the plug-in's records whose typed values are
// checked.
//
// Ctrl+click turns a slider of the GUI library into a text field without range limits. What is
// typed there is taken only when all of it reads as one value of the field (a finite number of a
// float field within its domain; digits only for an integer field): "1e39", "1e-400", "0x1p3",
// "12 kg" or 0 for a mass are refused, and the field keeps the value it had when the typing began,
// so no such value reaches the game or a profile. The same holds for the text fields of integer
// fields ("1e5" is no monetary value, 200 no anim group).
#pragma once

#include "menu/editor_tools.h"

#include <cstdint>

namespace gw {

// ImGui::SliderFloat on `shown`, a value of `field` as the editors show it (AcceptsShownValue says
// which values it takes); true when it changed.
bool CheckedSliderFloat(const char* label, float& shown, float min, float max, const char* format, const HandlingField& field);
// ImGui::SliderInt on `field`, whose values `domain` gives; true when the field changed.
bool CheckedSliderInt(const char* label, int32_t& field, int32_t min, int32_t max, const char* format, FieldDomain domain);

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
