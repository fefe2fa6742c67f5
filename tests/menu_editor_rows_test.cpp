// Gripwise tests: the Handling tab's editor rows stood in for while out of view. A frame draws, adds
// and finds exactly what the full layout does; an edit held on a row keeps it laid out; keyboard
// navigation walks the same items.
#include "menu_test_support.h"

#include "handling/handling_record.h"
#include "handling/handling_store.h"
#include "language/language.h"
#include "menu/editor_rows.h"

#include <cstring>
#include <string>
#include <vector>

namespace gw::test {

namespace {

template <typename T>
void AppendBytes(std::string& bytes, const T* data, size_t count) {
    bytes.append(reinterpret_cast<const char*>(data), sizeof(T) * count);
}

// Every vertex, index and clip rectangle the frame on screen drew, and every item it added with its
// rectangle.
std::string FrameFootprint() {
    std::string bytes;
    const ImDrawData* drawn = sim::ScreenDrawData();
    for (int n = 0; drawn != nullptr && n < drawn->CmdListsCount; ++n) {
        const ImDrawList* list = drawn->CmdLists[n];
        AppendBytes(bytes, list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size));
        AppendBytes(bytes, list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size));
        for (const ImDrawCmd& command : list->CmdBuffer)
            AppendBytes(bytes, &command.ClipRect, 1);
    }
    for (const sim::Widget& widget : sim::ScreenWidgets()) {
        bytes += widget.label + '\n';
        AppendBytes(bytes, &widget.id, 1);
        AppendBytes(bytes, &widget.rect, 1);
    }
    return bytes;
}

// The frame at the editors' scroll position, with rows stood in for, against the full layout.
void ExpectSameAsFullLayout() {
    sim::Frame();
    const std::string stoodIn = FrameFootprint();
    SetEditorRowSkipping(false);
    sim::Frame();
    const std::string full = FrameFootprint();
    SetEditorRowSkipping(true);
    sim::Frame();   // every row laid out and remembered anew
    EXPECT_TRUE(stoodIn == full) << "scroll " << EditorsRegion()->Scroll.y;
}

void SelectModel(int modelId) {
    g_menu->selectedIndex = modelId - kFirstModelId;
    sim::Frames(2);
}

} // namespace

TEST(EditorRows, EveryScrollPositionDrawsAndAddsWhatTheFullLayoutDoes) {
    BootWithMenuOpen();
    const ImVec2 offWindow(1.0f, 1.0f);   // no item hovered, no tooltip
    // A car with both flag sections open (rows that come and go with their headers), a bike, an
    // aircraft and a boat; the bike in Russian too.
    struct Row { int model; bool flagsOpen; Language language; };
    const Row rows[] = {{411, true, Language::English}, {522, false, Language::English}, {487, false, Language::English},
                        {430, false, Language::English}, {522, false, Language::Russian}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        LanguageSetting() = static_cast<int32_t>(row.language);
        SelectModel(row.model);
        const ImVec2 over = EditorsRegion()->InnerClipRect.GetCenter();
        for (const char* header : {"Handling flags", "Model flags"})
            if (row.flagsOpen) {
                ASSERT_TRUE(ScrollEditorsTo(header)) << header;
                ClickOrFail(header);
            }
        sim::Wheel(over, 100);   // to the top
        for (float last = -1.0f; EditorsRegion()->Scroll.y != last;) {
            last = EditorsRegion()->Scroll.y;
            sim::MoveMouse(offWindow);
            ExpectSameAsFullLayout();
            sim::Wheel(over, -1);
        }
    }
    LanguageSetting() = static_cast<int32_t>(Language::English);
}

// A slider typed into stays a text field while the wheel takes its row out of view and back: the
// row holding the active item is laid out, so the library keeps the item active.
TEST(EditorRows, AnEditHeldOnARowScrolledOutOfViewAndBackGoesOn) {
    BootWithMenuOpen();
    SelectModel(411);
    const ImGuiWindow* region = EditorsRegion();
    ASSERT_NE(region, nullptr);
    const ImVec2 over = region->InnerClipRect.GetCenter();
    TypeOverDragFieldAt(sim::FindWidget("Mass").Centre(), "1234");
    sim::Wheel(over, -10);
    EXPECT_FALSE(sim::FindWidget("Mass").visible);
    sim::Wheel(over, 10);
    ASSERT_TRUE(sim::FindWidget("Mass").visible);
    sim::TypeBytes("5");
    sim::PressKey(win32::kVkReturn);
    EXPECT_EQ(Live(411 - kFirstModelId).Mass, 12345.0f);
}

// Tab from a slider's text field walks to the next fields, into rows below the view, through the
// same items as the full layout.
TEST(EditorRows, TabWalksTheSameFieldsAsTheFullLayout) {
    BootWithMenuOpen();
    SelectModel(411);
    const ImVec2 over = EditorsRegion()->InnerClipRect.GetCenter();
    const auto walk = [&](bool skipping) {
        SetEditorRowSkipping(skipping);
        sim::Wheel(over, 100);   // to the top
        TypeOverDragFieldAt(sim::FindWidget("Mass").Centre(), "");
        std::vector<ImGuiID> active;
        for (int press = 0; press < 30; ++press) {
            sim::PressKey(win32::kVkTab);
            active.push_back(ImGui::GetActiveID());
        }
        sim::PressKey(win32::kVkReturn);
        return active;
    };
    const std::vector<ImGuiID> stoodIn = walk(true);
    const std::vector<ImGuiID> full = walk(false);
    SetEditorRowSkipping(true);
    EXPECT_EQ(stoodIn, full);
    EXPECT_NE(stoodIn.back(), stoodIn.front());   // the walk went on past the first field
}

} // namespace gw::test
