// Gripwise: the profile controls.
#include "menu/profiles_section.h"

#include "profiles/profile_library.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

namespace gw {

namespace {

struct ProfilesSectionState {
    std::string selectedFile;              // file name of the clicked row, extension included
    std::string profileName = "my profile"; // the name field
    ImVec2 profileButtonSize = ImVec2(61.2f, 15.0f); // pixels
    bool buttonActed = false;              // a button of this section ran a profile operation
};

ProfilesSectionState g_section;

// Pixels.
constexpr float kFieldWidth = 200.0f;
// The list gives up the height of the outcome row below the buttons, so that the left column
// keeps its height and everything under the buttons stays inside the window.
constexpr float kListWidth = 200.0f;
constexpr float kListAndOutcomeHeight = 286.0f;

// The file name without the first ".gripwise" in it: "a.gripwise.old" gives "a.old".
std::string ProfileNameOf(const std::string& fileName) {
    std::string name = fileName;
    const size_t at = name.find(kProfileFileExtension);
    if (at != std::string::npos)
        name.erase(at, std::char_traits<char>::length(kProfileFileExtension));
    return name;
}

// Each row has an identity of its own (its position), whatever characters the name holds: "##"
// and "###" in a label would hide part of the name and give two rows one identity. The row shows
// the name as it is on disk.
void DrawProfileList(const std::vector<std::string>& list) {
    const ImVec2 size(kListWidth, kListAndOutcomeHeight - ImGui::GetTextLineHeightWithSpacing());
    if (!ImGui::BeginListBox("##vprofilelist", size))
        return;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string& name = list[i];
        ImGui::PushID(static_cast<int>(i));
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
    ImGui::EndListBox();
}

// One row of the column's width, whatever the text: clipped to the row, the whole text in a
// tooltip, so that nothing below or beside it moves.
void DrawOutcomeLine(const std::string& text) {
    const ImVec2 size(kFieldWidth, ImGui::GetTextLineHeight());
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(size);
    if (text.empty())
        return;
    const ImVec4 clip(at.x, at.y, at.x + size.x, at.y + size.y);
    ImGui::GetWindowDrawList()->AddText(nullptr, 0.0f, at, ImGui::GetColorU32(ImGuiCol_Text), text.c_str(), text.c_str() + text.size(),
                                        0.0f, &clip);
    if (ImGui::IsItemHovered(0)) {
        ImGui::BeginTooltip();
        ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
        ImGui::EndTooltip();
    }
}

} // namespace

void DrawProfilesSection(const std::vector<std::string>& list) {
    ImGui::PushItemWidth(kFieldWidth);
    ImGui::InputText("##Profilename", &g_section.profileName, 0);
    if (ImGui::IsItemHovered(0)) {
        ImGui::BeginTooltip();
        ImGui::Text("Profile 'default.gripwise' have auto-run option!");
        ImGui::EndTooltip();
    }
    DrawProfileList(list);

    if (ImGui::Button("Load", g_section.profileButtonSize) && !g_section.selectedFile.empty()) {
        LoadProfile(g_section.selectedFile);
        g_section.buttonActed = true;
    }
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Save", g_section.profileButtonSize) && !g_section.profileName.empty()) {
        SaveProfile(g_section.profileName);
        g_section.buttonActed = true;
    }
    ImGui::SameLine(0.0f, -1.0f);
    if (ImGui::Button("Delete", g_section.profileButtonSize) && !g_section.selectedFile.empty()) {
        DeleteProfile(g_section.selectedFile);
        g_section.buttonActed = true;
    }

    // What the last action of these buttons did, or why it failed. The start-up load of the default
    // profile is not shown: without one, the factory handling is simply in force.
    DrawOutcomeLine(g_section.buttonActed ? LastProfileOutcome() : std::string());
}

} // namespace gw
