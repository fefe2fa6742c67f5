// The Handling tab's search, change marks, editor menu, undo keys and "Drive factory handling",
// driven as a player drives them: clicks, keys and typing through window messages.
#include "menu_test_support.h"
#include "test_support.h"

#include "handling/edit_history.h"
#include "game/game_handling.h"
#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "menu/editor_tools.h"
#include "menu/vehicle_list.h"

#include <cstring>
#include <string>

using namespace gw;
using namespace gw::test;

namespace {

// Plays the Handling and Profiles tabs as a player would, through simulated clicks, keys and
// typing, then checks the vehicle list, the editors and the game's handling. Select sets the
// menu's selected index from a model ID and draws a frame so the choice shows. RowShown asks
// whether a widget with that label was drawn. The tests cover search matching, change marks and
// the modified-only filter, the right-click editor menu and its parsing, undo and redo shortcuts,
// driving the factory record, button tooltips and list scrolling.
void Select(int modelId) {
    g_menu->selectedIndex = modelId - kFirstModelId;
    sim::Frame();
}

bool RowShown(const char* label) { return sim::FindWidget(label).found; }

} // namespace

TEST(VehicleSearch, NameAnywhereAndModelIdAsPrefixIgnoringCase) {
    struct Row { std::string search; bool infernusMatches; };
    // Infernus is model 411. Its name matches any case-insensitive substring, but its ID only as a
    // prefix, so "11" and "4110" miss. An empty search matches, while over-long or space-padded
    // ones do not.
    const Row rows[] = {
        {"", true}, {"INFER", true}, {"ferN", true}, {"infernus", true}, {"4", true}, {"411", true},
        {"11", false}, {"4110", false}, {"Infernus ", false}, {"x", false}, {std::string(1000, 'i'), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.search.substr(0, 20));
        EXPECT_EQ(VehicleMatchesSearch(411 - kFirstModelId, row.search), row.infernusMatches);
    }
}

TEST(VehicleSearch, TypingFiltersTheListXClearsItAndTheSelectionStays) {
    BootWithMenuOpen();
    Select(411);
    ClickOrFail("Search");
    sim::TypeText("sULt");
    EXPECT_TRUE(RowShown("Sultan"));
    EXPECT_FALSE(RowShown("Landstalker"));
    EXPECT_TRUE(sim::TextOnScreen("ID: 411 | Model: Infernus |")) << "the selection stays when filtered out";

    // A thousand-letter query matches nothing. The x button clears it, and the selection is still
    // 411.
    sim::TypeText(std::string(1000, 'q'));
    EXPECT_TRUE(sim::TextOnScreen("No match"));
    ClickOrFail("x");
    EXPECT_TRUE(RowShown("Landstalker"));
    EXPECT_FALSE(sim::TextOnScreen("No match"));
    EXPECT_EQ(g_menu->selectedIndex, 411 - kFirstModelId);
}

TEST(ChangeMarks, RowsOfEditedModelsAndTheModifiedOnlyFilterFollowEveryChange) {
    BootWithMenuOpen();
    Select(411);
    Live(11).Mass = 2000.0f;                 // a change from outside the menu
    Live(160).fTractionBias = 0.1f;          // Sultan
    sim::Frame();
    // Edits made outside the menu are noticed on the next frame: edited rows carry " *", and
    // unedited ones like Voodoo do not.
    ASSERT_TRUE(sim::ScrollIntoView("##vlistbox1", "Infernus *")) << sim::LastInputError();
    EXPECT_FALSE(RowShown("Voodoo *"));

    ClickOrFail("Modified only");
    EXPECT_TRUE(RowShown("Infernus *"));
    EXPECT_TRUE(RowShown("Sultan *"));
    EXPECT_FALSE(RowShown("Landstalker"));

    // Restore puts Infernus back to factory, so with the modified-only filter on, its row vanishes
    // entirely. Undoing the restore edits it again, and the marked row returns.
    ClickOrFail("Restore");
    sim::Frame();
    EXPECT_FALSE(RowShown("Infernus *"));
    EXPECT_FALSE(RowShown("Infernus"));
    Shortcut(kVkZ);                          // the undo brings the mark back
    sim::Frame();
    EXPECT_TRUE(RowShown("Infernus *"));
}

TEST(ChangeMarks, EditedFieldLabelsTakeTheHighlightColour) {
    BootWithMenuOpen();
    // Reads the colour of the first vertex in a 12-pixel band right of the slider's frame and
    // within its height, taken as the label's first glyph. Returns 0 if nothing is drawn there.
    const auto labelColour = [](const char* label) {
        // The first glyph of the label, right of the slider's frame.
        const sim::Widget slider = sim::FindWidget(label);
        const ImDrawData* drawn = sim::ScreenDrawData();
        for (int list = 0; list < drawn->CmdListsCount; ++list)
            for (const ImDrawVert& vertex : drawn->CmdLists[list]->VtxBuffer)
                if (vertex.pos.x > slider.rect.Max.x && vertex.pos.x < slider.rect.Max.x + 12.0f &&
                    vertex.pos.y > slider.rect.Min.y && vertex.pos.y < slider.rect.Max.y)
                    return vertex.col;
        return ImU32{0};
    };
    const ImU32 plain = labelColour("Mass");
    Live(0).Mass = 1.0f;
    sim::Frame();
    const ImU32 highlighted = labelColour("Mass");
    // Only the edited Mass label takes the PlotLinesHovered colour; Turn Mass stays plain.
    EXPECT_NE(highlighted, plain);
    EXPECT_EQ(highlighted, ImGui::GetColorU32(ImGuiCol_PlotLinesHovered));
    EXPECT_EQ(labelColour("Turn Mass"), plain);
}

TEST(EditorMenu, ResetCopyAndPasteOneValue) {
    BootWithMenuOpen();
    std::string& clipboard = sim::GetLoader().clipboard;
    Live(0).Mass = 1234.5f;
    sim::Frame();
    ASSERT_TRUE(sim::RightClick("Mass")) << sim::LastInputError();
    ClickOrFail("Copy value");
    // The copied value is the shortest text of 1234.5.
    EXPECT_EQ(clipboard, "1234.5");

    struct Row { const char* clipboard; float mass; };
    // Plain decimal text is accepted, with surrounding spaces trimmed. Letters or units, empty
    // text, hex floats, overflow, underflow, denormals, zero and negatives are refused and leave
    // the previous 0.001.
    for (const Row& row : {Row{"250", 250.0f}, Row{" 0.001 ", 0.001f}, Row{"abc", 0.001f}, Row{"", 0.001f},
                           Row{"1e40", 0.001f}, Row{"inf", 0.001f}, Row{"7kg", 0.001f}, Row{"1e-400", 0.001f},
                           Row{"0x1p3", 0.001f}, Row{"0", 0.001f}, Row{"-5", 0.001f}, Row{"1e-45", 0.001f},
                           Row{"20000", 20000.0f}}) {
        SCOPED_TRACE(row.clipboard);
        clipboard = row.clipboard;
        ASSERT_TRUE(sim::RightClick("Mass"));
        ClickOrFail("Paste value");
        EXPECT_EQ(Live(0).Mass, row.mass);
    }
    ASSERT_TRUE(sim::RightClick("Mass"));
    ClickOrFail("Reset to default");
    EXPECT_EQ(Live(0).Mass, Factory(0).Mass);

    sim::Wheel(sim::FindWidget("Max Speed").Centre(), -20);
    // Percent Submerged is an integer field: decimals, zero, exponents and hex are refused, and
    // plain 42 is taken.
    for (const char* refused : {"42.4", "0", "1e2", "0x10"}) {
        SCOPED_TRACE(refused);
        clipboard = refused;
        ASSERT_TRUE(sim::RightClick("Percent Submerged"));
        ClickOrFail("Paste value");
        EXPECT_EQ(Live(0).nPercentSubmerged, Factory(0).nPercentSubmerged);
    }
    clipboard = "42";
    ASSERT_TRUE(sim::RightClick("Percent Submerged"));
    ClickOrFail("Paste value");
    EXPECT_EQ(Live(0).nPercentSubmerged, 42);
    sim::Frame();
    EXPECT_EQ(UndoDepth(), 6u) << "1234.5 set from outside, 250, 0.001, 20000, the reset, 42: refused pastes are no steps";
}

TEST(EditorMenu, FormatsValuesThatReadBackExactly) {
    // Each value, including the largest float and one needing many digits, must survive format
    // then parse bit for bit. 0.1 formats in its shortest form.
    for (float value : {0.1f, 1400.0f, -0.17f, 1e-7f, 3.4028235e38f, 179.98561f}) {
        float parsed = 0;
        ASSERT_TRUE(ParseFieldValue(FormatFieldValue(value).c_str(), parsed)) << FormatFieldValue(value);
        EXPECT_EQ(parsed, value) << FormatFieldValue(value);
    }
    EXPECT_EQ(FormatFieldValue(0.1f), "0.1");
}

TEST(EditorMenu, ARightClickDuringADragOpensNothing) {
    BootWithMenuOpen();
    const sim::Widget slider = sim::FindWidget("Mass");
    // Press left on the Mass slider, add the right button mid-drag (wParam 3, both button flags),
    // then release them in order. No popup may open, and the drag counts as one undo step.
    const intptr_t point = sim::PointLParam(static_cast<int>(slider.rect.Min.x) + 40, static_cast<int>(slider.Centre().y));
    sim::MoveMouse(slider.Centre());
    sim::SendWindowMessage(win32::kWmLButtonDown, 1, point);
    sim::Frame();
    sim::SendWindowMessage(win32::kWmRButtonDown, 3, point);
    sim::Frame();
    sim::SendWindowMessage(win32::kWmRButtonUp, 1, point);
    sim::Frame();
    sim::SendWindowMessage(win32::kWmLButtonUp, 0, point);
    sim::Frames(2);
    EXPECT_FALSE(sim::FindWidget("Reset to default").found) << sim::ScreenText();
    EXPECT_EQ(UndoDepth(), 1u) << "the drag is one step";
}

// Escape closes an open popup (the right-click menu, a combo's list) and leaves the window open; the
// next Escape closes the window.
TEST(EditorMenu, EscapeClosesAnOpenPopupFirstThenTheWindow) {
    BootWithMenuOpen();
    struct Row { const char* tab; const char* opener; bool right; const char* inPopup; };
    // Each row opens one kind of popup from its own tab.
    for (const Row& row : {Row{"Handling", "Mass", true, "Reset to default"}, Row{"Profiles", "Language", false, "Русский"}}) {
        SCOPED_TRACE(row.opener);
        ClickOrFail(row.tab);
        ASSERT_TRUE(row.right ? sim::RightClick(row.opener) : sim::Click(row.opener)) << sim::LastInputError();
        sim::Frame();
        ASSERT_TRUE(sim::FindWidget(row.inPopup).found);
        sim::PressKey(win32::kVkEscape);
        sim::Frame();
        EXPECT_FALSE(sim::FindWidget(row.inPopup).found);
        EXPECT_TRUE(g_menu->visible);
    }
    sim::PressKey(win32::kVkEscape);
    EXPECT_FALSE(g_menu->visible);
}

TEST(UndoKeys, OneDragIsOneStepUndoneAndRedoneByTheShortcuts) {
    BootWithMenuOpen();
    const float factoryMass = Factory(0).Mass;
    ASSERT_TRUE(sim::DragSlider("Mass", 5000.0f, 0.001f, 15000.0f)) << sim::LastInputError();
    const float dragged = Live(0).Mass;
    ASSERT_NE(dragged, factoryMass);

    // Ctrl+Z undoes the whole drag and Ctrl+Y redoes it. A Z with nothing left changes nothing.
    // Shortcut with its second argument true redoes as Ctrl+Y does, and Z without Ctrl does
    // nothing.
    Shortcut(kVkZ);
    EXPECT_EQ(Live(0).Mass, factoryMass);
    Shortcut(kVkY);
    EXPECT_EQ(Live(0).Mass, dragged);
    Shortcut(kVkZ);
    Shortcut(kVkZ); // nothing left: harmless
    EXPECT_EQ(Live(0).Mass, factoryMass);
    Shortcut(kVkZ, true);
    EXPECT_EQ(Live(0).Mass, dragged);
    sim::PressKey(kVkZ); // without Ctrl
    EXPECT_EQ(Live(0).Mass, dragged);
    // One frame later, the game's record holds the redone mass.
    sim::Frame();
    EXPECT_EQ(ReadGameHandling(0).Mass, dragged);
}

// The keys are decided in the frame that sees them: Ctrl+Z in the same gap as the Enter that closed
// a typed value comes after the value is taken, so it takes the value back.
TEST(UndoKeys, CtrlZRightAfterEnterTakesTheTypedValueBack) {
    BootWithMenuOpen();
    const float factoryMass = Factory(0).Mass;
    TypeOverDragFieldAt(sim::FindWidget("Mass").Centre(), "2500");
    const auto send = [](uint32_t message, uintptr_t key) {
        // Key-ups carry 0xC0000001, the bits of a real release. Everything from Enter to Ctrl's
        // release arrives before the next frame.
        sim::SendWindowMessage(message, key, message == win32::kWmKeyDown ? 1 : static_cast<intptr_t>(0xC0000001u));
    };
    send(win32::kWmKeyDown, win32::kVkReturn);
    send(win32::kWmKeyUp, win32::kVkReturn);
    send(win32::kWmKeyDown, win32::kVkControl);
    send(win32::kWmKeyDown, kVkZ);
    send(win32::kWmKeyUp, kVkZ);
    send(win32::kWmKeyUp, win32::kVkControl);
    sim::Frames(4);
    EXPECT_EQ(Live(0).Mass, factoryMass);
    Shortcut(kVkY);
    EXPECT_EQ(Live(0).Mass, 2500.0f);
}

TEST(UndoKeys, NotWhileATextFieldHasFocusOrTheMenuIsClosed) {
    BootWithMenuOpen();
    Live(0).Mass = 1.0f;
    sim::Frame();
    // Search has focus, so Ctrl+Z goes to the text field and the mass set from outside stays.
    ClickOrFail("Search");
    Shortcut(kVkZ);
    EXPECT_EQ(Live(0).Mass, 1.0f);

    sim::PressKey(win32::kVkEscape); // closes the menu
    sim::Frames(10);
    Shortcut(kVkZ);
    EXPECT_EQ(Live(0).Mass, 1.0f);

    sim::KeyDown(win32::kVkControl); // held while the menu opens, released while the game has no focus
    sim::PressKey(win32::kVkF9);
    sim::Frames(10);
    // Losing focus while Ctrl is held must drop it, so the later Z alone undoes nothing.
    sim::SendWindowMessage(win32::kWmKillFocus, 0, 0);
    sim::PressKey(kVkZ);
    EXPECT_EQ(Live(0).Mass, 1.0f);
    sim::KeyUp(win32::kVkControl);
    ClickOrFail("Drive factory handling"); // focus away from the search field
    // The second click turns factory driving off again, so Ctrl+Z then undoes the outside mass
    // change back to factory.
    ClickOrFail("Drive factory handling");
    Shortcut(kVkZ);
    EXPECT_EQ(Live(0).Mass, Factory(0).Mass);
}

TEST(FactoryHandling, TheGameDrivesTheFactoryRecordOfTheModelChosenWhileTheEditorsKeepTheTunedOne) {
    BootWithMenuOpen();
    // Models 494, 502 and 503 are all tuned. Choosing 502 and driving factory puts the factory
    // record into the game for 494 as well, as the check shows, while the editor keeps 1234.
    for (int model : {494, 502, 503})
        Live(model - kFirstModelId).Mass = 1234.0f;
    Select(502);
    EXPECT_FALSE(sim::TextOnScreen("Factory handling active"));
    ClickOrFail("Drive factory handling");
    sim::Frame();
    EXPECT_TRUE(GameHoldsFactory(494 - kFirstModelId, Factory(494 - kFirstModelId)));
    EXPECT_TRUE(sim::TextOnScreen("Factory handling active"));
    EXPECT_TRUE(sim::TextOnScreen("1234.00 kg")) << "the editor shows the tuned value";

    Select(411); // the comparison stays with the Hotring racers
    // Closing and reopening the menu with 411 selected keeps the game on factory for the model
    // chosen earlier, 502.
    sim::PressKey(win32::kVkF9);
    sim::Frames(10);
    EXPECT_TRUE(GameHoldsFactory(494 - kFirstModelId, Factory(494 - kFirstModelId)));
    EXPECT_EQ(FactoryDrivenModel(), 502 - kFirstModelId);

    sim::PressKey(win32::kVkF9);
    sim::Frames(10);
    EXPECT_TRUE(sim::TextOnScreen("Factory handling active"));
    // A second click restores the tuned record to the game.
    ClickOrFail("Drive factory handling");
    sim::Frame();
    EXPECT_EQ(ReadGameHandling(494 - kFirstModelId).Mass, 1234.0f);
    EXPECT_FALSE(sim::TextOnScreen("Factory handling active"));
}

// "Copy" and "Paste" take the factory handling, and say so; a button's tooltip stays away from the
// outcome its click shows until the mouse leaves the button.
TEST(HandlingButtons, TooltipsSayWhatIsCopiedAndGiveWayToTheOutcome) {
    BootWithMenuOpen();
    Select(411);
    // The Copy tooltip names the selected model. After copying and selecting Sultan, Paste's
    // tooltip still names the copied Infernus.
    ASSERT_TRUE(sim::Hover("Copy"));
    EXPECT_TRUE(sim::TextOnScreen("Copy the factory handling of Infernus")) << sim::ScreenText();
    ClickOrFail("Copy");
    Select(560);
    ASSERT_TRUE(sim::Hover("Paste"));
    EXPECT_TRUE(sim::TextOnScreen("Paste the factory handling of Infernus")) << sim::ScreenText();

    sim::GetLoader().clipboard = "not a line";
    ASSERT_TRUE(sim::Hover("Paste line"));
    EXPECT_TRUE(sim::TextOnScreen("a block of several lines goes into the cars its identifiers name")) << sim::ScreenText();
    // A clipboard that is not a handling line is refused with "Not pasted". The tooltip stays
    // hidden over that outcome until the mouse moves to another button and back.
    ClickOrFail("Paste line");
    sim::Frames(2);
    EXPECT_TRUE(sim::TextOnScreen("Not pasted")) << sim::ScreenText();
    EXPECT_FALSE(sim::TextOnScreen("Paste a line of the game's handling.cfg")) << "hidden after the click";
    ASSERT_TRUE(sim::Hover("Copy line"));
    ASSERT_TRUE(sim::Hover("Paste line"));
    EXPECT_TRUE(sim::TextOnScreen("Paste a line of the game's handling.cfg")) << "back once the mouse left the button";
}

// The list scrolls to the model the player gets into, and a name the catalogue holds more than once
// shows its model ID.
TEST(VehicleList, ScrollsToTheModelDrivenAndNamesRepeatedModelsById) {
    BootWithMenuOpen();
    // Rows are looked up by name, or by name plus ID for PoliceCar and Monster. After driving,
    // each row must be in view to within one pixel.
    for (int modelId : {596, 444, 557, 411, 400, 611}) {
        SCOPED_TRACE(modelId);
        sim::Drive(static_cast<uint16_t>(modelId));
        sim::Frames(3);
        const std::string name = VehicleCatalogue[modelId - kFirstModelId];
        const bool repeated = name == "PoliceCar" || name == "Monster";
        const sim::Widget row = sim::FindWidget(repeated ? name + " (" + std::to_string(modelId) + ")" : name);
        ASSERT_TRUE(row.found) << sim::ScreenText();
        EXPECT_GE(row.visibleRect.GetHeight(), row.rect.GetHeight() - 1.0f) << "in view (the list's frame may take a pixel)";
        sim::Leave();
    }
}
