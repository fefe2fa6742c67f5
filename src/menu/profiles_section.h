// Gripwise: the profile controls of the "Profiles" tab: name field, profile list, "Load", "Save",
// "Delete" and the line that tells the outcome of the last profile action.
#pragma once

namespace gw {

// Draws the section for one frame. The profile list is the folder's listing, sorted, read again
// when the section shows after a frame without it, after each of its buttons and twice a second.
void DrawProfilesSection();

} // namespace gw
