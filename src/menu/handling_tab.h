// Gripwise: the "Handling" tab: the vehicle list and the editors of the selected model's handling.
#pragma once

namespace gw {

// Draws the tab's content; called between BeginTabItem("Handling") and EndTabItem.
void DrawHandlingTab();

} // namespace gw
