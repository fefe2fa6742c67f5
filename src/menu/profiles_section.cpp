// Gripwise: the profile controls.
#include "menu/profiles_section.h"

#include "language/language.h"
#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "profiles/handling_files.h"
#include "profiles/profile_library.h"
#include "seams/platform_services.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace gw {

namespace {

struct ProfilesSectionState {
    std::string selectedFile;              // file name of the clicked row, extension included
    std::string profileName = "my profile"; // the name field
    bool buttonActed = false;              // a button of this section ran a profile operation
    bool changedOnly = false;              // "Changed only": Export writes the changed entries only
    // Rows kept for the outcome since the section showed: they grow with a longer outcome and do not
    // shrink with a shorter one, so that the buttons above stay under the mouse for the next press.
    int outcomeRows = 0;
};

ProfilesSectionState g_section;

// The folder's profile files as last listed. The folder is listed when the section shows again
// after a frame without it (the tab opened, the menu opened), after each of its buttons, and
// otherwise every kRelistIntervalMs, so that files added or removed by hand show within a second.
struct ProfileListing {
    std::vector<std::string> listed;       // as the folder yielded them
    std::vector<std::string> names;        // the same, sorted (ProfileNameBefore)
    uint32_t listedTick = 0;               // ms, TickCount() when listed
    uint32_t drawnPresent = 0;             // MenuFrame().presents when the section was last drawn
};

ProfileListing g_listing;

constexpr uint32_t kRelistIntervalMs = 500;

// Pixels.
constexpr float kFieldWidth = 200.0f;
const ImVec2 kProfileButtonSize(61.2f, 15.0f);
// The list gives up the height of the outcome rows below the buttons and of the "Menu key" row of the
// settings below, so that the left column keeps its height and everything under the buttons stays
// inside the window.
constexpr float kListWidth = 200.0f;
constexpr float kListAndOutcomeHeight = 286.0f;
// The outcome: what was done on the first row, why it failed on the two rows after it; a longer
// outcome takes more rows from the list above it.
constexpr int kOutcomeRows = 3;

// The file name without the first ".gripwise" in it: "a.gripwise.old" gives "a.old".
std::string ProfileNameOf(const std::string& fileName) {
    std::string name = fileName;
    const size_t at = name.find(kProfileFileExtension);
    if (at != std::string::npos)
        name.erase(at, std::char_traits<char>::length(kProfileFileExtension));
    return name;
}

// Case-insensitive for ASCII letters ("Beta" between "alpha" and "gamma"), then byte order, so
// that the order is total and the same on every system.
unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

bool ProfileNameBefore(const std::string& a, const std::string& b) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = AsciiLower(static_cast<unsigned char>(a[i]));
        const unsigned char y = AsciiLower(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y;
    }
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

void ListProfileFolder() {
    std::vector<std::string> listed = ListProfiles();
    g_listing.listedTick = platform::TickCount();
    if (listed == g_listing.listed)
        return; // sorted already
    g_listing.listed = std::move(listed);
    g_listing.names = g_listing.listed;
    std::sort(g_listing.names.begin(), g_listing.names.end(), ProfileNameBefore);
}

// True when the section shows again after a frame without it.
bool RefreshListing() {
    const uint32_t present = MenuFrame().presents;
    const bool shownAgain = g_listing.drawnPresent != present - 1;
    g_listing.drawnPresent = present;
    if (shownAgain || platform::TickCount() - g_listing.listedTick >= kRelistIntervalMs) // modulo 2^32
        ListProfileFolder();
    return shownAgain;
}

// "Import", "Export" and "Changed only" on one row where their labels fit in it (English), the
// checkbox on a row of its own under the buttons otherwise (Russian): the width each button gets.
float HandlingFileButtonWidth(bool& checkboxOnItsRow) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float checkboxWidth =
        ImGui::GetFrameHeight() + style.ItemInnerSpacing.x + ImGui::CalcTextSize(Text(TextId::ChangedOnly)).x;
    const float shared = (kFieldWidth - checkboxWidth - 2.0f * style.ItemInnerSpacing.x) / 2.0f;
    const float widest = std::max(ImGui::CalcTextSize(Text(TextId::ImportHandlingFile)).x,
                                  ImGui::CalcTextSize(Text(TextId::ExportHandlingFile)).x);
    const float needed = widest + 2.0f * style.FramePadding.x;
    checkboxOnItsRow = needed > shared;
    return checkboxOnItsRow ? (kFieldWidth - style.ItemInnerSpacing.x) / 2.0f : shared;
}

// Only the rows inside the list's view are submitted. Each row has an identity of its own (its
// position), whatever characters the name holds: "##" and "###" in a label would hide part of the
// name and give two rows one identity. The row shows the name as it is on disk.
void DrawProfileList(const std::vector<std::string>& list, int outcomeRows) {
    // The list also gives up the rows of the handling-file controls under the profile buttons and the
    // row of the menu key picker.
    bool checkboxOnItsRow = false;
    HandlingFileButtonWidth(checkboxOnItsRow);
    const float controlRows = 2.0f * (kProfileButtonSize.y + ImGui::GetStyle().ItemSpacing.y) +
                              (checkboxOnItsRow ? 2.0f : 1.0f) * ImGui::GetFrameHeightWithSpacing();
    const float outcomeHeight = ImGui::GetTextLineHeightWithSpacing() * static_cast<float>(outcomeRows);
    const ImVec2 size(kListWidth, kListAndOutcomeHeight - outcomeHeight - controlRows);
    if (!ImGui::BeginListBox("##vprofilelist", size))
        return;
    ImGuiListClipper clipper;
    clipper.Begin(static_cast<int>(list.size()), ImGui::GetTextLineHeightWithSpacing());
    while (clipper.Step()) {
        for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) {
            const std::string& name = list[static_cast<size_t>(i)];
            ImGui::PushID(i);
            const bool clicked = ImGui::Selectable("", name == g_section.selectedFile, 0, ImVec2(0.0f, 0.0f));
            [[maybe_unused]] ImGuiContext& g = *ImGui::GetCurrentContext();
            IMGUI_TEST_ENGINE_ITEM_INFO(ImGui::GetItemID(), name.c_str(), 0);   // the row's text, for test tools
            ImGui::SameLine(0.0f, 0.0f);
            ImGui::TextUnformatted(name.c_str(), name.c_str() + name.size());
            ImGui::PopID();
            if (clicked) {
                g_section.selectedFile = name;
                g_section.profileName = ProfileNameOf(name);
            }
        }
    }
    ImGui::EndListBox();
}

// "Load", "Save" and "Delete" are 61.2 px wide where each label fits in that; otherwise (Russian)
// each is as wide as its label, the rest of the field's width shared out evenly, so that the row
// keeps the field's width; where that rest is narrower than the usual padding, the padding shrinks
// to it, so no label is cut.
struct ProfileButtonRow {
    float widths[3];
    float spacing;   // pixels between two buttons
    float padding;   // pixels left and right of a label inside its button
};

ProfileButtonRow LayOutProfileButtons(const TextId (&labels)[3]) {
    ProfileButtonRow row{{kProfileButtonSize.x, kProfileButtonSize.x, kProfileButtonSize.x}, -1.0f,
                         ImGui::GetStyle().FramePadding.x};
    float textWidths[3];
    float total = 0.0f;
    bool fit = true;
    for (int i = 0; i < 3; ++i) {
        textWidths[i] = ImGui::CalcTextSize(Text(labels[i])).x;
        total += textWidths[i];
        fit = fit && textWidths[i] + 2.0f * ImGui::GetStyle().FramePadding.x <= kProfileButtonSize.x;
    }
    if (fit)
        return row;
    row.spacing = ImGui::GetStyle().ItemInnerSpacing.x;
    const float share = std::max(0.0f, (kFieldWidth - 2.0f * row.spacing - total) / 3.0f);
    for (int i = 0; i < 3; ++i)
        row.widths[i] = textWidths[i] + share;
    row.padding = std::min(row.padding, share / 2.0f);
    return row;
}

// The shown text, translated, with a widget identity of its own in every language.
std::string IdentifiedLabel(TextId shown, const char* identity) { return std::string(Text(shown)) + "###" + identity; }

void ShowTooltip(TextId tooltip) { ButtonTooltip("%s", Text(tooltip)); }

void SetClipboard(const char* text) { ImGui::SetClipboardText(text); }

// Handling files of the game's format under the profile name, and the changed lines.
void DrawHandlingFileControls() {
    // The two buttons share what the checkbox leaves of the field's width (61.2 px each in English).
    const ImGuiStyle& style = ImGui::GetStyle();
    const std::string changedOnly = IdentifiedLabel(TextId::ChangedOnly, "Changed only");
    bool checkboxOnItsRow = false;
    const ImVec2 buttonSize(HandlingFileButtonWidth(checkboxOnItsRow), kProfileButtonSize.y);
    if (ImGui::Button(IdentifiedLabel(TextId::ImportHandlingFile, "Import handling file").c_str(), buttonSize) &&
        !g_section.profileName.empty()) {
        ImportHandlingFile(g_section.profileName);
        g_section.buttonActed = true;
    }
    ShowTooltip(TextId::ImportHandlingFileTooltip);
    ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
    if (ImGui::Button(IdentifiedLabel(TextId::ExportHandlingFile, "Export handling file").c_str(), buttonSize) &&
        !g_section.profileName.empty()) {
        ExportHandlingFile(g_section.profileName, g_section.changedOnly);
        g_section.buttonActed = true;
        ListProfileFolder();
    }
    ShowTooltip(TextId::ExportHandlingFileTooltip);
    if (!checkboxOnItsRow)
        ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
    ImGui::Checkbox(changedOnly.c_str(), &g_section.changedOnly);
    ShowTooltip(TextId::ChangedOnlyTooltip);
    if (ImGui::Button(IdentifiedLabel(TextId::CopyChangedLines, "Copy changed lines").c_str(), ImVec2(kFieldWidth, kProfileButtonSize.y))) {
        CopyChangedLines(&SetClipboard);
        g_section.buttonActed = true;
    }
}

// What the last action of these buttons did, or why it failed (from `reasonAt` on). The start-up load
// of the default profile is shown only when the file is there and did not load whole: without one,
// the factory handling is simply in force.
struct Outcome {
    std::string text;
    size_t reasonAt = 0;
};

Outcome ShownOutcome() {
    if (!g_section.buttonActed && !ProfileDidNotLoad(kDefaultProfileFileName))
        return {};
    Outcome outcome{LastProfileOutcome()};
    outcome.reasonAt = outcome.text.size() - std::min(LastProfileFailureReason().size(), outcome.text.size());
    return outcome;
}

} // namespace

void DrawProfilesSection() {
    if (RefreshListing())
        g_section.outcomeRows = kOutcomeRows;
    ImGui::PushItemWidth(kFieldWidth);
    ImGui::InputText("##Profilename", &g_section.profileName, 0);
    if (ImGui::IsItemHovered(0)) {
        ImGui::BeginTooltip();
        ImGui::TextUnformatted(Text(TextId::ProfileNameTooltip));
        ImGui::EndTooltip();
    }
    // The list gives up the rows the outcome needs (the outcome of a button pressed in this frame
    // from the next frame on).
    const Outcome before = ShownOutcome();
    g_section.outcomeRows = std::max(g_section.outcomeRows, OutcomeRows(before.text, before.reasonAt, kFieldWidth));
    const int outcomeRows = g_section.outcomeRows;
    DrawProfileList(g_listing.names, outcomeRows);

    const ProfileButtonRow row = LayOutProfileButtons({TextId::Load, TextId::Save, TextId::Delete});
    const ImVec2 size(0.0f, kProfileButtonSize.y);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(row.padding, ImGui::GetStyle().FramePadding.y));
    if (ImGui::Button(Label(TextId::Load), ImVec2(row.widths[0], size.y)) && !g_section.selectedFile.empty()) {
        LoadProfile(g_section.selectedFile);
        g_section.buttonActed = true;
        ListProfileFolder();
    }
    ImGui::SameLine(0.0f, row.spacing);
    if (ImGui::Button(Label(TextId::Save), ImVec2(row.widths[1], size.y)) && !g_section.profileName.empty()) {
        SaveProfile(g_section.profileName);
        g_section.buttonActed = true;
        ListProfileFolder();
    }
    ImGui::SameLine(0.0f, row.spacing);
    if (ImGui::Button(Label(TextId::Delete), ImVec2(row.widths[2], size.y)) && !g_section.selectedFile.empty()) {
        DeleteProfile(g_section.selectedFile);
        g_section.buttonActed = true;
        ListProfileFolder();
    }
    ImGui::PopStyleVar();

    DrawHandlingFileControls();

    const Outcome outcome = ShownOutcome();
    OutcomeBox(outcome.text, outcome.reasonAt, kFieldWidth, outcomeRows);
}

} // namespace gw
