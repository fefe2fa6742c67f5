// Gripwise: the settings section of the "Profiles" tab: language, menu key, restore-all, colour presets and
// the editor of the 48 menu colours.
#pragma once

namespace gw {

// "Language", "Menu key" and "Restore every vehicle data", in the tab's left group below the profile
// controls.
void DrawSettingsControls();
// "Dark Style", "White Style" and the colour editor "##vstyleeditor", in the tab's right group.
void DrawStyleEditor();

} // namespace gw
