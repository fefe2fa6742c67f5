// Gripwise: rows of the Handling tab's editors laid out only while they are in view.
#include "menu/editor_rows.h"

#include "language/language.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <vector>

namespace gw {

namespace {

// An item as the library added it, its rectangles from the row's start.
struct RowItem {
    ImGuiID id;
    ImRect rect;
    ImRect navRect;
    ImGuiItemFlags flags;
    ImGuiItemStatusFlags status;
    const char* label;   // reported by the library even while the item is out of view, or null
};

// A row as it was last laid out, kept in the order rows are drawn (the same row in the same place
// from frame to frame; a row found in another place is laid out again and remembered there).
struct RowRecord {
    const void* key = nullptr;
    float height = 0.0f;   // pixels from the row's start to the next row's
    float width = 0.0f;    // pixels from the row's start to its rightmost item's end
    std::vector<RowItem> items;
};

// What every remembered row depends on beyond its own key. Rows are remembered from the frame before
// only (a context made anew may take the address of the last).
struct RowsShownWith {
    const ImGuiContext* context = nullptr;
    int frame = -1;
    const ImFont* font = nullptr;
    float fontSize = 0.0f;
    Language language = Language::English;
    float regionWidth = 0.0f;

    bool operator==(const RowsShownWith& other) const {
        return context == other.context && frame == other.frame && font == other.font && fontSize == other.fontSize &&
               language == other.language && regionWidth == other.regionWidth;
    }
};

struct EditorRows {
    std::vector<RowRecord> rows;
    RowsShownWith shownWith;
    size_t next = 0;                  // the record of the next row
    RowRecord* measured = nullptr;    // the row being laid out
    ImVec2 start;                     // its start
    ImVec2 maxBefore;                 // the region's extent before it
    bool skipping = true;
};

EditorRows g_rows;

ImRect Moved(ImRect rect, float x, float y) {
    rect.Translate(ImVec2(x, y));
    return rect;
}

// Nothing may be stood in for: keyboard navigation scores every item, a popup belongs to an item.
bool LayOutEverything(const ImGuiContext& g) { return !g_rows.skipping || g.NavAnyRequest || g.OpenPopupStack.Size > 0 || g.LogEnabled; }

bool HoldsInteraction(const RowRecord& row, const ImGuiContext& g) {
    for (const RowItem& item : row.items)
        if (item.id == g.ActiveId || item.id == g.ActiveIdPreviousFrame || item.id == g.NavId)
            return true;
    return false;
}

void StandIn(const RowRecord& row, ImVec2 start) {
    ImGuiContext& g = *ImGui::GetCurrentContext();
    IM_UNUSED(g);   // read by the library's item hook where the build has one
    for (const RowItem& item : row.items) {
        const ImRect navRect = Moved(item.navRect, start.x, start.y);
        ImGui::ItemAdd(Moved(item.rect, start.x, start.y), item.id, &navRect, item.flags);
        if (item.label != nullptr) {
            IMGUI_TEST_ENGINE_ITEM_INFO(item.id, item.label, item.status);   // as a checkbox or a header out of view does
        }
    }
    ImGui::ItemSize(ImVec2(row.width, row.height - ImGui::GetStyle().ItemSpacing.y), 0.0f);
}

} // namespace

void BeginEditorRows() {
    const ImGuiWindow* window = ImGui::GetCurrentWindow();
    RowsShownWith now{ImGui::GetCurrentContext(), ImGui::GetFrameCount() - 1, ImGui::GetFont(), ImGui::GetFontSize(),
                      CurrentLanguage(), window->WorkRect.GetWidth()};
    if (!(now == g_rows.shownWith))
        g_rows.rows.clear();
    g_rows.shownWith = now;
    g_rows.shownWith.frame = ImGui::GetFrameCount();
    g_rows.next = 0;
    g_rows.measured = nullptr;
}

bool BeginEditorRow(const void* key) {
    if (g_rows.next == g_rows.rows.size())
        g_rows.rows.emplace_back();
    RowRecord& row = g_rows.rows[g_rows.next++];
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    ImGuiWindow* window = g.CurrentWindow;
    const ImVec2 start = window->DC.CursorPos;
    const ImRect& view = window->ClipRect;
    const bool outOfView = start.y + row.height <= view.Min.y || start.y >= view.Max.y;
    if (row.key == key && outOfView && !LayOutEverything(g) && !HoldsInteraction(row, g)) {
        StandIn(row, start);
        return false;
    }
    row.key = key;
    row.items.clear();
    g_rows.measured = &row;
    g_rows.start = start;
    g_rows.maxBefore = window->DC.CursorMaxPos;
    window->DC.CursorMaxPos = start;
    return true;
}

void EndEditorRow() {
    RowRecord* row = g_rows.measured;
    if (row == nullptr)
        return;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    row->height = window->DC.CursorPos.y - g_rows.start.y;
    row->width = window->DC.CursorMaxPos.x - g_rows.start.x;
    window->DC.CursorMaxPos = ImMax(g_rows.maxBefore, window->DC.CursorMaxPos);
    g_rows.measured = nullptr;
}

void NoteRowItem(const char* reportedLabel) {
    RowRecord* row = g_rows.measured;
    if (row == nullptr)
        return;
    const ImGuiLastItemData& item = ImGui::GetCurrentContext()->LastItemData;
    if (!row->items.empty() && row->items.back().id == item.ID) {   // noted already
        if (reportedLabel != nullptr)
            row->items.back().label = reportedLabel;
        return;
    }
    const ImVec2 start = g_rows.start;
    row->items.push_back(RowItem{item.ID, Moved(item.Rect, -start.x, -start.y), Moved(item.NavRect, -start.x, -start.y),
                                 item.InFlags, item.StatusFlags, reportedLabel});
}

void SetEditorRowSkipping(bool on) {
    g_rows.skipping = on;
    g_rows.rows.clear();
}

} // namespace gw
