// Gripwise: how the simulated GUI back end frames the widget records of widget_lookup.cpp.
#pragma once

namespace gw::sim {

void BeginWidgetRecords();     // a GUI frame begins: start a fresh record
void PublishWidgetRecords();   // the frame is drawn: its record becomes the one lookups answer from
void ResetWidgetRecords();     // back ends initialised or shut down: forget everything

} // namespace gw::sim
