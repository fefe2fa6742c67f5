// Gripwise: the profile controls of the "Profiles" tab: name field, profile list, "Load", "Save",
// "Delete" and the line that tells the outcome of the last profile action.
#pragma once

#include <string>
#include <vector>

namespace gw {

// Draws the section for one frame from the file names that ListProfiles() just gave.
void DrawProfilesSection(const std::vector<std::string>& list);

} // namespace gw
