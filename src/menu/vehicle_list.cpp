// Gripwise: the vehicle list with its search field and change marks.
#include "menu/vehicle_list.h"

#include "handling/edit_history.h"
#include "handling/handling_record.h"
#include "handling/vehicle_catalogue.h"
#include "language/language.h"
#include "menu/menu_state.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace gw {

namespace {

struct VehicleListState {
    std::string search;
    bool modifiedOnly = false;
    // The rows of the last filtering and what it depended on.
    std::vector<int> rows;        // model indices
    std::string rowsSearch;
    bool rowsModifiedOnly = false;
    uint64_t rowsGeneration = ~uint64_t{0};
    int shownSelection = -1;      // the selected model as the list last showed it
};

VehicleListState g_list;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; } // names are ASCII

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    for (size_t start = 0; start + part.size() <= text.size(); ++start) {
        size_t n = 0;
        while (n < part.size() && Lower(text[start + n]) == Lower(part[n]))
            ++n;
        if (n == part.size())
            return true;
    }
    return false;
}

bool Filtered() { return g_list.modifiedOnly || !g_list.search.empty(); }

// The rows to show: filtered anew only when the search, the filter or some mark changed.
int FilterRows() {
    if (!Filtered())
        return kModelCount;
    if (g_list.search != g_list.rowsSearch || g_list.modifiedOnly != g_list.rowsModifiedOnly ||
        EditGeneration() != g_list.rowsGeneration) {
        g_list.rows.clear();
        for (int model = 0; model < kModelCount; ++model)
            if ((!g_list.modifiedOnly || ModelModified(model)) && VehicleMatchesSearch(model, g_list.search))
                g_list.rows.push_back(model);
        g_list.rowsSearch = g_list.search;
        g_list.rowsModifiedOnly = g_list.modifiedOnly;
        g_list.rowsGeneration = EditGeneration();
    }
    return static_cast<int>(g_list.rows.size());
}

int ModelOfRow(int row) { return Filtered() ? g_list.rows[static_cast<size_t>(row)] : row; }

void DrawSearchField(float width) {
    const ImGuiStyle& style = ImGui::GetStyle();
    const float clearWidth = ImGui::CalcTextSize("x").x + style.FramePadding.x * 2.0f;
    ImGui::PushID("Search"); // `click "Search"` finds the field and its button as one
    ImGui::SetNextItemWidth(width - clearWidth - style.ItemInnerSpacing.x);
    ImGui::InputTextWithHint("##text", Text(TextId::Search), &g_list.search);
    ImGui::SameLine(0.0f, style.ItemInnerSpacing.x);
    if (ImGui::Button("x", ImVec2(clearWidth, 0.0f)))
        g_list.search.clear();
    ImGui::PopID();
}

// Whether another model of the catalogue has the same name (PoliceCar, Monster, Trailer, ...).
bool NameRepeated(int model) {
    static const std::vector<bool> repeated = [] {
        std::vector<bool> flags(kModelCount, false);
        for (int a = 0; a < kModelCount; ++a)
            for (int b = a + 1; b < kModelCount; ++b)
                if (std::strcmp(VehicleCatalogue[a], VehicleCatalogue[b]) == 0)
                    flags[static_cast<size_t>(a)] = flags[static_cast<size_t>(b)] = true;
        return flags;
    }();
    return repeated[static_cast<size_t>(model)];
}

// The row's text: the name, its model ID where the name is not the model's alone ("PoliceCar (596)"),
// and " *" when the model is modified.
void DrawRow(int model) {
    char text[64];
    const char* label = VehicleCatalogue[model];   // the name alone, as most rows show it
    const bool modified = ModelModified(model);
    if (NameRepeated(model)) {
        std::snprintf(text, sizeof text, "%s (%d)%s", label, model + kFirstModelId, modified ? " *" : "");
        label = text;
    } else if (modified) {
        std::snprintf(text, sizeof text, "%s *", label);
        label = text;
    }
    ImGui::PushID(model); // rows keep their model index as identity, as the library's list box does
    if (ImGui::Selectable(label, model == g_menu->selectedIndex))
        g_menu->selectedIndex = model;
    ImGui::PopID();
}

// A selection made outside the list (the player got into a vehicle) is scrolled into the middle of
// the list's view when its row is shown.
void ScrollToOutsideSelection(int rows) {
    const int selected = g_menu->selectedIndex;
    if (selected == g_list.shownSelection)
        return;
    g_list.shownSelection = selected;
    for (int row = 0; row < rows; ++row) {
        if (ModelOfRow(row) != selected)
            continue;
        const float rowHeight = ImGui::GetTextLineHeightWithSpacing();
        ImGui::SetScrollY(std::max(0.0f, rowHeight * static_cast<float>(row) - (ImGui::GetWindowHeight() - rowHeight) * 0.5f));
        return;
    }
}

} // namespace

bool VehicleMatchesSearch(int modelIndex, const std::string& search) {
    if (search.empty())
        return true;
    const int modelId = modelIndex + kFirstModelId; // three digits
    const char id[] = {static_cast<char>('0' + modelId / 100), static_cast<char>('0' + modelId / 10 % 10),
                       static_cast<char>('0' + modelId % 10)};
    if (std::string_view(id, sizeof id).substr(0, search.size()) == search)
        return true;
    return ContainsIgnoringCase(VehicleCatalogue[modelIndex], search);
}

void DrawVehicleList(float width, int heightInItems) {
    DrawSearchField(width);
    // As tall as the library's list box of that many rows, less the lines of the search field and
    // of the checkbox.
    const ImGuiStyle& style = ImGui::GetStyle();
    const float listBoxHeight = std::floor(ImGui::GetTextLineHeightWithSpacing() * (static_cast<float>(heightInItems) + 0.25f) +
                                           style.FramePadding.y * 2.0f);
    const float listHeight = listBoxHeight - 2.0f * ImGui::GetFrameHeightWithSpacing();
    // The checkbox below the list is drawn first, so that a click on it filters the list in the same frame.
    const ImVec2 listPos = ImGui::GetCursorPos();
    ImGui::SetCursorPos(ImVec2(listPos.x, listPos.y + listHeight + style.ItemSpacing.y));
    ImGui::Checkbox(Label(TextId::ModifiedOnly), &g_list.modifiedOnly);
    ImGui::SetCursorPos(listPos);
    if (!ImGui::BeginListBox("##vlistbox1", ImVec2(width, listHeight)))
        return;
    const int rows = FilterRows();
    if (rows == 0)
        ImGui::TextDisabled("%s", Text(TextId::NoMatch));
    ScrollToOutsideSelection(rows);
    ImGuiListClipper clipper;
    clipper.Begin(rows, ImGui::GetTextLineHeightWithSpacing());
    while (clipper.Step())
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row)
            DrawRow(ModelOfRow(row));
    g_list.shownSelection = g_menu->selectedIndex;   // a click on a row: already in view
    ImGui::EndListBox();
}

} // namespace gw
