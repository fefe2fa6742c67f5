// The Handling tab's handling lines (through the system's clipboard) and the editors of the fields
// beyond the sliders, driven as a player drives them; checked in the game's entry bytes.
#include "menu_test_support.h"
#include "test_support.h"

#include "handling/game_handling.h"
#include "handling/handling_line.h"
#include "handling/handling_store.h"

#include <string>

using namespace gw;
using namespace gw::test;

namespace {

const char* const kInfernus = "INFERNUS 1400.0 2725.3 1.5 0.0 0.0 -0.25 70 0.70 0.8 0.50 5 240.0 30.0 10.0 4 P 11.0 0.51 0 "
                              "30.0 1.2 0.19 0.0 0.25 -0.10 0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1";

size_t EntryStart(int modelId) { return static_cast<size_t>(sim::EntryOfModel(modelId) - sim::EntryOfModel(400)); }

// Turns the wheel over the editors' region until the whole widget is in view.
bool ScrollEditorsTo(const std::string& label) {
    for (int notches = 0; notches < 100; ++notches) {
        const sim::Widget widget = sim::FindWidget(label);
        const sim::Widget top = sim::FindWidget("Max Speed");
        const ImGuiWindow* region = ImGui::FindWindowByName(top.window.c_str());
        if (!widget.found || region == nullptr)
            return false;
        const ImRect view = region->InnerClipRect;
        if (widget.rect.Min.y >= view.Min.y && widget.rect.Max.y <= view.Max.y)
            return true;
        sim::Wheel(view.GetCenter(), widget.rect.Min.y < view.Min.y ? 1 : -1);
    }
    return false;
}

void ScrollAndClick(const std::string& label) {
    ASSERT_TRUE(ScrollEditorsTo(label)) << label;
    ClickOrFail(label);
}

} // namespace

TEST(HandlingLines, CopyLinePutsTheSelectedModelsLineOnTheClipboard) {
    BootWithMenuOpen();
    g_menu->selectedIndex = 11;
    Live(11).Mass = 1234.5f;
    sim::Frame();
    ClickOrFail("Copy line");
    EXPECT_EQ(sim::GetLoader().clipboard, FormatHandlingLine(11, Live(11)));
    EXPECT_EQ(sim::GetLoader().clipboard.substr(0, 16), "INFERNUS 1234.5 ");
    EXPECT_TRUE(sim::TextOnScreen("Copied the handling line of Infernus.")) << sim::ScreenText();
}

TEST(HandlingLines, PasteLineChangesTheSelectedModelWholeOrNotAtAll) {
    BootWithMenuOpen();
    g_menu->selectedIndex = 160;   // Sultan: the line's identifier does not choose the model
    sim::Frame();
    const HandlingRecord before = Live(160);
    const auto table = sim::EntryTableBytes();

    struct Row { std::string clipboard; const char* outcome; };
    const Row bad[] = {
        {"", "Not pasted: the clipboard holds no text."},
        {std::string(kInfernus).replace(std::string(kInfernus).find("240.0"), 5, "fast"),
         "Not pasted: column 12, max velocity: 'fast' is not a number"},
        {std::string(kInfernus).replace(std::string(kInfernus).find(" 10.0 "), 6, " 0 "),
         "Not pasted: column 14, engine inertia: '0' must not be 0"},
    };
    for (const Row& row : bad) {
        SCOPED_TRACE(row.clipboard);
        sim::GetLoader().clipboard = row.clipboard;
        ClickOrFail("Paste line");
        EXPECT_TRUE(SameRecord(Live(160), before));
        EXPECT_TRUE(sim::TextOnScreen(row.outcome)) << sim::ScreenText();
    }
    sim::Frame();
    EXPECT_EQ(sim::EntryTableBytes(), table);

    const int gears = GearCount(before);
    std::string otherGears = kInfernus;
    otherGears.replace(otherGears.find(" 5 240.0"), 3, " " + std::to_string(gears + 1) + " ");
    sim::GetLoader().clipboard = otherGears;
    ClickOrFail("Paste line");
    EXPECT_EQ(Live(160).Mass, 1400.0f);
    EXPECT_EQ(Live(160).fEngineAcceleration, 3.0f);
    EXPECT_EQ(GearCount(Live(160)), gears);
    EXPECT_TRUE(sim::TextOnScreen("Pasted the line into Sultan.")) << sim::ScreenText();
    // The outcome row is clipped at the window's edge; its tooltip holds all of it.
    const sim::Widget restore = sim::FindWidget("Restore");
    HoverAt(ImVec2(restore.rect.Min.x + 4.0f, restore.rect.Max.y + 8.0f));
    EXPECT_TRUE(sim::TextOnScreen("Gears kept at " + std::to_string(gears) + ", the line has " + std::to_string(gears + 1)))
        << sim::ScreenText();
    sim::Frame();
    const HandlingRecord game = ReadGameHandling(160);
    EXPECT_EQ(game.Mass, 1400.0f);
    EXPECT_EQ(game.nPercentSubmerged, 70);
    EXPECT_EQ(game.ABS, 0);
}

TEST(FieldEditors, EachEditorChangesOnlyItsOwnBytesOfTheGameEntry) {
    BootWithMenuOpen();
    // Model 400 (handling index 0): drive '4', engine 'P', ABS 0, front lights 0, rear lights 1.
    const uint8_t* entry = sim::EntryOfModel(400);
    ASSERT_EQ(entry[0x75], 'P');
    ASSERT_EQ(entry[0x9C], 0);
    ASSERT_EQ(entry[0xDC], 0);
    struct Row {
        const char* label;
        size_t offset;       // the one byte that changes
        uint8_t value;
        const char* section; // collapsed header to open first, or null
    };
    const Row rows[] = {
        {"Diesel", 0x75, 'D', nullptr},      // the gear count at 0x76 stays
        {"Electric", 0x75, 'E', nullptr},
        {"ABS", 0x9C, 1, nullptr},
        {"Tall##FrontLights", 0xDC, 3, nullptr},
        {"Big##RearLights", 0xDD, 2, nullptr},
        {"4-wheel steering", 0xD0, static_cast<uint8_t>(entry[0xD0] ^ 0x20), "Handling flags"},
        {"Hydraulics geometry", 0xD2, static_cast<uint8_t>(entry[0xD2] ^ 0x01), nullptr},
        {"Van", 0xCC, static_cast<uint8_t>(entry[0xCC] ^ 0x01), "Model flags"},
        {"Hatchback", 0xCF, static_cast<uint8_t>(entry[0xCF] ^ 0x80), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        if (row.section)
            ScrollAndClick(row.section);
        const auto before = sim::EntryTableBytes();
        ScrollAndClick(row.label);
        sim::Frame();
        const auto changed = ChangedBytes(before, sim::EntryTableBytes());
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0], EntryStart(400) + row.offset);
        EXPECT_EQ(entry[row.offset], row.value);
    }
}

TEST(FieldEditors, NumberOfGearsIsShownWithWhyItIsNotEdited) {
    BootWithMenuOpen();
    const std::string shown = "Number of Gears: " + std::to_string(GearCount(Live(0)));
    ASSERT_TRUE(ScrollEditorsTo("ABS"));
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen(shown)) << sim::ScreenText();
    const sim::Widget abs = sim::FindWidget("ABS");   // the gears' line stands right above it
    HoverAt(ImVec2(abs.rect.Min.x + 10.0f, abs.rect.Min.y - 8.0f));
    EXPECT_TRUE(sim::TextOnScreen("Shown, not edited")) << sim::ScreenText();
}
