// Gripwise: "Copy line" and "Paste line" in the Handling tab.
#include "menu/handling_line_buttons.h"

#include "handling/handling_line.h"
#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "language/language.h"
#include "menu/menu_tooltip.h"

#include <imgui.h>

#include <cstdio>

namespace gw {

namespace {

std::string g_lineOutcome;   // the last button's outcome, shown under the buttons

template <typename... Args>
std::string Formatted(TextId format, Args... args) {
    char text[512];
    std::snprintf(text, sizeof text, Text(format), args...);
    return text;
}

} // namespace

std::string CopyLineToClipboard(int modelIndex) {
    ImGui::SetClipboardText(FormatHandlingLine(modelIndex, Live(modelIndex)).c_str());
    return Formatted(TextId::LineCopied, VehicleCatalogue[modelIndex]);
}

std::string PasteLineFromClipboard(int modelIndex) {
    const char* text = ImGui::GetClipboardText();
    if (text == nullptr || *text == '\0')
        return Text(TextId::LineNoText);
    HandlingRecord& live = Live(modelIndex);
    const ParsedHandlingLine parsed = ParseHandlingLine(text, live);
    if (!parsed.ok)
        return Formatted(TextId::LineNotPasted, parsed.error.c_str());
    live = parsed.record;
    std::string outcome = Formatted(TextId::LinePasted, VehicleCatalogue[modelIndex]);
    if (parsed.lineGears != GearCount(live))
        outcome += Formatted(TextId::LineGearsKept, GearCount(live), parsed.lineGears);
    return outcome;
}

void DrawLineButtons(int modelIndex) {
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::CopyLine), ImVec2(0.0f, 0.0f)))
        g_lineOutcome = CopyLineToClipboard(modelIndex);
    ItemTooltip("%s", Text(TextId::CopyLineTooltip));
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button(Label(TextId::PasteLine), ImVec2(0.0f, 0.0f)))
        g_lineOutcome = PasteLineFromClipboard(modelIndex);
    ItemTooltip("%s", Text(TextId::PasteLineTooltip));
    if (g_lineOutcome.empty())
        return;
    ImGui::TextUnformatted(g_lineOutcome.c_str());
    ItemTooltip("%s", g_lineOutcome.c_str());
}

} // namespace gw
