// Gripwise: what the "Handling" tab's editors offer beyond editing: edited fields drawn in a
// highlight colour of the current style, the right-click menu of each editor ("Reset to default",
// "Copy value", "Paste value"), and the factory-handling comparison ("Drive factory handling").
#pragma once

#include <cstdint>
#include <string>

namespace gw {

// Around an editor or a label: its text in the style's highlight colour while `edited`.
void BeginEditedHighlight(bool edited);
void EndEditedHighlight(bool edited);

// Right after an editor: opens its menu on a right click (not while it is being dragged) and draws
// the menu while open. The float and integer forms set the live value from the menu's choice.
void EditorMenu(float& live, float factory);
void EditorMenu(int32_t& live, int32_t factory);

// The shortest text that reads back as the same float; an integer as itself.
std::string FormatFieldValue(float value);
// One finite number, spaces around it allowed; false for anything else.
bool ParseFieldValue(const char* text, double& value);

// The checkbox "Drive factory handling" for the selected model.
void DrawFactoryHandlingSwitch(int selectedIndex);

// "Factory handling active" in the window's title bar while the game drives factory handling.
// Called right after the window's Begin.
void DrawFactoryHandlingNotice();

} // namespace gw
