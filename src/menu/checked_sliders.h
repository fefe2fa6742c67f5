// Gripwise: sliders on fields of the plug-in's records whose typed values are checked.
//
// Ctrl+click turns a slider of the GUI library into a text field without range limits. What is
// typed there must be a finite number of the field's type; anything else (1e39 for a float, which
// the library turns into infinity; 99999999999 for a 32-bit integer) is refused and the field keeps
// its value, so no such value reaches the game or a profile.
#pragma once

#include <cstdint>

namespace gw {

// ImGui::SliderFloat on `field`; true when the field changed.
bool CheckedSliderFloat(const char* label, float& field, float min, float max, const char* format);
// ImGui::SliderInt on `field`; true when the field changed.
bool CheckedSliderInt(const char* label, int32_t& field, int32_t min, int32_t max, const char* format);

} // namespace gw
