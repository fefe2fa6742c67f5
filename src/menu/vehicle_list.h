// Gripwise: the vehicle list of the "Handling" tab: the "Search" field above it, the " *" mark of
// models whose handling differs from the factory's, and the "Modified only" filter.
#pragma once

#include <string>

namespace gw {

// Whether the model (index 0..211) passes the search text: its name contains the text, or its model
// ID starts with it, ignoring case. An empty text passes every model.
bool VehicleMatchesSearch(int modelIndex, const std::string& search);

// The search field, the list and the checkbox "Modified only" below it (which keeps the list to the
// marked models), `width` pixels wide and together as tall as a list box of `heightInItems` rows.
// A click on a row selects its model; the selection stays when the model is filtered out.
void DrawVehicleList(float width, int heightInItems);

} // namespace gw
