// Gripwise: the "Handling" tab: the vehicle list and the editors of the selected model's handling.
#pragma once

#include <string>

namespace gw {

// A slider of the tab: its label and range.
struct HandlingSlider {
    const char* label;
    float min;
    float max;
    bool integer;   // SliderInt
};

// The slider drawn with this label or editing the field of this name (kHandlingFields), for scripted
// input that must place a value on it. With a model index, its range as drawn for that model
// (widened to the model's factory value).
bool FindHandlingSlider(const std::string& label, HandlingSlider& slider, int modelIndex = -1);

// Draws the tab's content; called between BeginTabItem("Handling") and EndTabItem.
void DrawHandlingTab();

} // namespace gw
