// Gripwise: the "Tuning" tab, the test bench: the live read-out of the driven vehicle, the runs of
// the selected model (last and best, factory against tuned) and their plots.
#pragma once

namespace gw {

// Draws the tab's content; called between BeginTabItem("Tuning") and EndTabItem.
void DrawTuningTab();

} // namespace gw
