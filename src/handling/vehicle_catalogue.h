// Gripwise: display names of the 212 vehicle models, by model index.
#pragma once

namespace gw {

extern const char* const VehicleCatalogue[212];

} // namespace gw
