// Gripwise: "Copy line" and "Paste line" in the Handling tab: the selected model's handling as a
// line of the game's handling file, through the system's clipboard.
#pragma once

#include "language/language.h"

namespace gw {

// The selected model's live record as a handling line on the clipboard; returns the outcome text.
TranslatedText CopyLineToClipboard(int modelIndex);
// The clipboard's handling line into the model's live record, whole or not at all; returns the
// outcome text (why the line was refused, or what was kept).
TranslatedText PasteLineFromClipboard(int modelIndex);

// The two buttons on a row of their own under the model's header (their place does not depend on
// the length of the model's name), and under them a row for the outcome of the last one pressed
// (empty before the first press; the row is there all the same, so nothing below it moves).
void DrawLineButtons(int modelIndex);

} // namespace gw
