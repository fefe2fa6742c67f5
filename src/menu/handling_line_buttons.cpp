// Gripwise: "Copy line" and "Paste line" in the Handling tab.
#include "menu/handling_line_buttons.h"

#include "handling_text/handling_line.h"
#include "handling/handling_store.h"
#include "handling_text/handling_text.h"
#include "handling/vehicle_catalogue.h"
#include "language/language.h"
#include "menu/menu_tooltip.h"

#include <imgui.h>

#include <string>

namespace gw {

namespace {

// Kept across frames until the next press replaces it; every frame draws it in the current
// language.
TranslatedText g_lineOutcome;   // the last button's outcome, shown under the buttons

} // namespace

TranslatedText CopyLineToClipboard(int modelIndex) {
    // A non-empty problem text refuses the copy before anything reaches the clipboard.
    const TranslatedText unwritable = UnwritableLinesProblem(modelIndex);
    if (!IsEmpty(unwritable))
        return Translate(TextId::LineNotCopied, {unwritable});
    // Starts true, so only the formatter can clear it; a cleared flag adds the
    // unreachable-velocity note to the outcome.
    bool reachable = true;
    ImGui::SetClipboardText(FormatModelLines(modelIndex, Live(modelIndex), &reachable).c_str());
    TranslatedText outcome = Translate(TextId::LineCopied, {Untranslated(VehicleCatalogue[modelIndex])});
    if (!reachable)
        Append(outcome, Translate(TextId::LineVelocityUnreachable));
    return outcome;
}

TranslatedText PasteLineFromClipboard(int modelIndex) {
    const char* text = ImGui::GetClipboardText();
    // A null or empty clipboard is refused before any parsing.
    if (text == nullptr || *text == '\0')
        return Translate(TextId::LineNoText);
    // More than one handling line, or a table line, goes whole to the block reader, which may pick
    // its model by identifier; its own text becomes the outcome, wrapped as a refusal when not ok.
    if (CountHandlingLines(text) > 1 || HoldsTableLine(text)) {
        const HandlingTextOutcome block = TakeHandlingText(text, modelIndex, HandlingTextTarget::SelectedOrByIdentifier);
        return block.ok ? block.text : Translate(TextId::LineNotPasted, {block.text});
    }
    HandlingRecord& live = Live(modelIndex);
    // Parsed against a copy of the live record; nothing is written until the parse succeeds.
    const ParsedHandlingLine parsed = ParseHandlingLine(text, live, CapturedHandlingIndex(modelIndex), ModelUsesTable(modelIndex, HandlingTable::Boat));
    if (!parsed.ok)
        return Translate(TextId::LineNotPasted, {parsed.error});
    // Replaced whole only here, so a refused line leaves the live record as it was.
    live = parsed.record;
    TakeGivenValues(modelIndex);
    return Translate(TextId::LinePasted, {Untranslated(VehicleCatalogue[modelIndex])});
}

void DrawLineButtons(int modelIndex) {
    if (ImGui::Button(Label(TextId::CopyLine), ImVec2(0.0f, 0.0f)))
        g_lineOutcome = CopyLineToClipboard(modelIndex);
    ButtonTooltip("%s", Text(TextId::CopyLineTooltip));
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::PasteLine), ImVec2(0.0f, 0.0f)))
        g_lineOutcome = PasteLineFromClipboard(modelIndex);
    ButtonTooltip("%s", Text(TextId::PasteLineTooltip));
    const std::string& outcome = InCurrentLanguage(g_lineOutcome);
    const float width = ImGui::GetContentRegionAvail().x;
    // At least one row even when the outcome is empty, so the editors below keep their place.
    OutcomeBox(outcome, outcome.size(), width, std::max(1, OutcomeRows(outcome, outcome.size(), width)));
}

} // namespace gw
