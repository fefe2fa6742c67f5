// Gripwise: "Copy line" and "Paste line" in the Handling tab.
#include "menu/handling_line_buttons.h"

#include "handling/handling_line.h"
#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "menu/menu_tooltip.h"

#include <imgui.h>

namespace gw {

namespace {

std::string g_lineOutcome;   // the last button's outcome, shown under the buttons

} // namespace

std::string CopyLineToClipboard(int modelIndex) {
    ImGui::SetClipboardText(FormatHandlingLine(modelIndex, Live(modelIndex)).c_str());
    return std::string("Copied the handling line of ") + VehicleCatalogue[modelIndex] + ".";
}

std::string PasteLineFromClipboard(int modelIndex) {
    const char* text = ImGui::GetClipboardText();
    if (text == nullptr || *text == '\0')
        return "Not pasted: the clipboard holds no text.";
    HandlingRecord& live = Live(modelIndex);
    const ParsedHandlingLine parsed = ParseHandlingLine(text, live);
    if (!parsed.ok)
        return "Not pasted: " + parsed.error;
    live = parsed.record;
    std::string outcome = std::string("Pasted the line into ") + VehicleCatalogue[modelIndex] + ".";
    if (parsed.lineGears != GearCount(live))
        outcome += " Gears kept at " + std::to_string(GearCount(live)) + ", the line has " +
                   std::to_string(parsed.lineGears) + ": the game sets gears only when it loads.";
    return outcome;
}

void DrawLineButtons(int modelIndex) {
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Copy line", ImVec2(0.0f, 0.0f)))
        g_lineOutcome = CopyLineToClipboard(modelIndex);
    ItemTooltip("Copy this car's handling to the clipboard as a line of the game's handling.cfg.\n\n"
                "Max velocity is what the game holds: when it loads a line, the game may lower it\n"
                "until drag balances the engine, so it can be below what the file said.");
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Paste line", ImVec2(0.0f, 0.0f)))
        g_lineOutcome = PasteLineFromClipboard(modelIndex);
    ItemTooltip("Paste a line of the game's handling.cfg from the clipboard into this car:\n"
                "identifier and 35 values. The identifier does not choose the car.\n"
                "A line with any bad value changes nothing; the number of gears is kept.");
    if (g_lineOutcome.empty())
        return;
    ImGui::TextUnformatted(g_lineOutcome.c_str());
    ItemTooltip("%s", g_lineOutcome.c_str());
}

} // namespace gw
