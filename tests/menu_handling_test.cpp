// The "Handling" tab, driven as a player drives it: clicks, drags and hovering through window messages.
#include "menu_test_support.h"
#include "test_support.h"

#include "game/game_handling.h"
#include "handling/handling_store.h"
#include "menu/handling_tab.h"

#include <cmath>
#include <cstring>

using namespace gw;
using namespace gw::test;

// Header text is built as "ID: <model> | Model: <name> |", and the model is the list index plus
// 400: index 11 shows 411, index 211 shows 611.
TEST(HandlingTab, HeaderFollowsTheSelectionFromListTrackingAndState) {
    BootWithMenuOpen();
    EXPECT_TRUE(sim::TextOnScreen("ID: 400 | Model: Landstalker |")) << sim::ScreenText();

    ASSERT_TRUE(sim::ScrollIntoView("##vlistbox1", "Infernus"));
    ClickOrFail("Infernus");
    // Clicking a list row must move the shared selection, so the index is checked as well as the
    // header.
    EXPECT_EQ(g_menu->selectedIndex, 11);
    EXPECT_TRUE(sim::TextOnScreen("ID: 411 | Model: Infernus |"));

    // Writing the selection directly, as other code can, needs only one frame before the header
    // follows it.
    g_menu->selectedIndex = 211;
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("ID: 611 | Model: UtilityTrailer |"));

    // After one frame the header names model 560 instead of the index written above.
    sim::Drive(560);
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("ID: 560 | Model: Sultan |"));
}

TEST(HandlingTab, SliderDragReachesTheGameOnTheNextFrame) {
    BootWithMenuOpen();
    const float factoryMass = Factory(0).Mass;
    // The drag targets 5000 kg on a slider that spans 0.001 to 15000.
    ASSERT_TRUE(sim::DragSlider("Mass", 5000.0f, 0.001f, 15000.0f)) << sim::LastInputError();
    const float mass = Live(0).Mass;
    // A drag lands only near its target; the tolerance is 15000 / 200 = 75 kg.
    EXPECT_NEAR(mass, 5000.0f, 15000.0f / 200.0f);
    EXPECT_NE(mass, factoryMass);
    sim::Frame();
    // The value written into the game is read back a frame after the drag and must equal the live
    // value bit for bit.
    EXPECT_EQ(ReadGameHandling(0).Mass, mass);

    sim::PressKey(win32::kVkF9); // closed: the edit stays in the game
    sim::Frames(3);
    // Three frames after closing, the game value is unchanged, so closing does not restore the
    // factory record.
    EXPECT_EQ(ReadGameHandling(0).Mass, mass);
}

TEST(HandlingTab, TooltipsShowFactoryValuesAndKmh) {
    BootWithMenuOpen();
    // With 10 as max_speed the tooltip shows ~1799.86 km/h, which is 179.986 km/h per unit.
    Live(0).max_speed = 10.0f;
    Hover("Max Speed");
    EXPECT_TRUE(sim::TextOnScreen("~1799.86 km/h")) << sim::ScreenText();
    char line[64];
    // Built with the same "%4.2f kg" format so the factory mass matches the tooltip text exactly.
    std::snprintf(line, sizeof line, "Default: %4.2f kg", static_cast<double>(Factory(0).Mass));
    Hover("Mass");
    EXPECT_TRUE(sim::TextOnScreen(line)) << sim::ScreenText();
    // Texts have no identity of their own: "Centre of Mass" stands 235 pixels into the region.
    const float regionLeft = sim::FindWidget("Max Speed").rect.Min.x;
    // The point lies 10 pixels inside the label at 235, on the row of the "##cmasz" slider.
    HoverAt(ImVec2(regionLeft + 245.0f, sim::FindWidget("##cmasz").Centre().y));
    EXPECT_TRUE(sim::TextOnScreen("Distance from the centre of the car in metres")) << sim::ScreenText();
}

TEST(HandlingTab, CopyShowsPasteInTheSameFrameAndPasteGivesTheCopiedFactoryRecord) {
    BootWithMenuOpen();
    // "Paste" is not drawn until something has been copied.
    EXPECT_FALSE(sim::FindWidget("Paste").found);
    g_menu->selectedIndex = 11; // Infernus
    // The live Infernus is spoiled before copying, so a paste that matches the factory record
    // shows the copy took the factory values.
    Live(11).Mass = 1.0f;       // edits of the copied model do not travel
    sim::Frame();
    ClickOrFail("Copy");
    EXPECT_TRUE(sim::FindWidget("Paste").found) << "drawn in the frame of the click";
    Hover("Paste");
    EXPECT_TRUE(sim::TextOnScreen("Paste the factory handling of Infernus")) << sim::ScreenText();

    // Sultan is index 160, from 560 - 400.
    g_menu->selectedIndex = 160; // Sultan
    sim::Frame();
    ClickOrFail("Paste");
    HandlingRecord expected = Factory(11);
    EXPECT_TRUE(SameRecord(Live(160), expected));
}

TEST(HandlingTab, RestoreGivesBackTheFactoryRecord) {
    BootWithMenuOpen();
    Live(0).Mass = 1.0f;
    Live(0).fSteeringLock = -90.0f;
    // 'X' is none of the drive codes 4, F or R, so Restore must also replace a code the radios
    // cannot show.
    Live(0).nDriveType = 'X';
    ClickOrFail("Restore");
    EXPECT_TRUE(SameRecord(Live(0), Factory(0)));
}

TEST(HandlingTab, DriveTypeRadiosReplaceAForeignCode) {
    sim::Boot();
    // The entry is changed before the first frame, so 'X' is taken as the factory value and the
    // live record starts with it.
    sim::EntryOfModel(400)[offsetof(GameHandlingEntry, nDriveType)] = 'X'; // captured as factory
    sim::Frame();
    sim::PressKey(win32::kVkF9);
    sim::Frames(8);
    ASSERT_EQ(Live(0).nDriveType, 'X');

    // A wheel step of -20 is enough to scroll the editors' region to its end, where the drive
    // radios sit.
    sim::Wheel(sim::FindWidget("Max Speed").Centre(), -20); // the editors' region scrolls to its end
    ASSERT_TRUE(sim::FindWidget("F").visible);
    const sim::Widget radio = sim::FindWidget("4x4"); // "Drive Type:" stands on the line above
    // The label has no widget of its own, so the hover goes 6 pixels above the "4x4" radio.
    HoverAt(ImVec2(radio.rect.Min.x + 10.0f, radio.rect.Min.y - 6.0f));
    EXPECT_TRUE(sim::TextOnScreen("Assigns Front, Rear or 4 wheel drive.")) << sim::ScreenText();
    // When the factory code is 'X', no radio's "Default:" line may appear.
    for (const char* shown : {"Default: 4x4", "Default: R", "Default: F"})
        EXPECT_FALSE(sim::TextOnScreen(shown)) << shown;

    struct Row { const char* label; int8_t code; };
    // Each row's code differs from the one before it, so every click must change the value.
    for (const Row& row : {Row{"R", 'R'}, Row{"4x4", '4'}, Row{"F", 'F'}}) {
        ClickOrFail(row.label);
        EXPECT_EQ(Live(0).nDriveType, row.code) << row.label;
    }
}

TEST(HandlingTab, EveryFactoryValueIsReachableAndHarmfulValuesAreNamed) {
    BootWithMenuOpen();
    int heavy = 0;   // a model heavier than the slider's 15,000 kg
    // Finds the first model heavier than 15000 kg; the loop assumes such a model exists.
    while (Factory(heavy).Mass <= 15000.0f)
        ++heavy;
    g_menu->selectedIndex = heavy;
    sim::Frame();
    HandlingSlider mass{};
    ASSERT_TRUE(FindHandlingSlider("Mass", mass, heavy));
    // The slider's maximum grows to the factory mass, so that value can be reached by dragging.
    EXPECT_EQ(mass.max, Factory(heavy).Mass);
    ASSERT_TRUE(sim::DragSlider("Mass", mass.max, mass.min, mass.max)) << sim::LastInputError();
    EXPECT_EQ(Live(heavy).Mass, Factory(heavy).Mass);

    // Centre of mass -10..10: negative factory values are in reach.
    ASSERT_TRUE(sim::DragSlider("##cmasz", -10.0f, -10.0f, 10.0f)) << sim::LastInputError();
    // Dragging to -10 must reach exactly -10, the bottom of the -10..10 range.
    EXPECT_EQ(Live(heavy).CentreOfMassZ, -10.0f);

    struct Row { const char* what; void (*edit)(HandlingRecord&); const char* warning; bool lowerInTheRegion; };
    const Row rows[] = {
        {"limits too close", [](HandlingRecord& r) { r.SuspensionUpperLimit = 0.1f; r.SuspensionLowerLimit = 0.095f; },
         "The upper limit must lie above the lower limit + 0.01.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.lowerInTheRegion)
            sim::Wheel(sim::FindWidget("Max Speed").Centre(), -20);
        // Starting each row from the factory record proves the warning is absent before the edit.
        Live(heavy) = Factory(heavy);
        sim::Frame();
        EXPECT_FALSE(sim::TextOnScreen(row.warning));
        // A gap of 0.1 - 0.095 = 0.005 is below the 0.01 the warning asks for.
        row.edit(Live(heavy));
        sim::Frame();
        EXPECT_TRUE(sim::TextOnScreen(row.warning)) << sim::ScreenText();
    }
    Hover("Suspension Lower Limit");
    EXPECT_TRUE(sim::TextOnScreen("How far the wheel can hang down")) << sim::ScreenText();
}

// Each car value's tooltip ends with when the game acts on it; with a boat selected, the values a boat
// reads with another meaning say it, and the tab says once that boats differ.
TEST(HandlingTab, TooltipsSayWhenAValueActsAndWhatABoatMakesOfIt) {
    BootWithMenuOpen();
    struct Row { const char* what; int model; const char* editor; const char* shown; const char* notShown; };
    const Row rows[] = {
        {"a car's limit: redone on the road", 411, "Suspension Upper Limit", "Gripwise redoes their suspension set-up",
         "On boats"},
        {"a car's damping: at once", 411, "Suspension Damping Level", "Takes effect at once.", "Unknown"},
        {"a car's gears: at once", 411, "Number of Gears", "Takes effect at once.", nullptr},
        {"a car's seat offset: not for driving", 411, "Seat Offset Distance", "The game does not use it for driving.", nullptr},
        {"a boat's engine", 452, "Engine Acceleration", "On boats: thrust", nullptr},
        {"a boat's lower limit: at once, no set-up", 452, "Suspension Lower Limit", "On boats: move force",
         "Gripwise redoes"},
        {"a boat's mass: as a car's", 452, "Mass", "Takes effect at once.", "On boats"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Turns the model ID into a list index, e.g. 452 - kFirstModelId.
        g_menu->selectedIndex = row.model - kFirstModelId;
        sim::Frame();
        // The boat notice is shown once for the tab, and only for model 452 in these rows.
        EXPECT_EQ(sim::TextOnScreen("Boats read some of these car values"), row.model == 452) << sim::ScreenText();
        ASSERT_TRUE(ScrollEditorsTo(row.editor));
        Hover(row.editor);
        EXPECT_TRUE(sim::TextOnScreen(row.shown)) << sim::ScreenText();
        // A null notShown means the row only checks what is shown.
        if (row.notShown != nullptr) {
            EXPECT_FALSE(sim::TextOnScreen(row.notShown)) << sim::ScreenText();
        }
    }
}

TEST(HandlingTab, NamesTheModelsSharingTheSelectedEntry) {
    BootWithMenuOpen();
    EXPECT_FALSE(sim::TextOnScreen("Shares handling with"));
    g_menu->selectedIndex = 597 - kFirstModelId;   // the police cars have entries of their own
    sim::Frame();
    // Model 597 has its own entry, so the line stays absent for it too.
    EXPECT_FALSE(sim::TextOnScreen("Shares handling with")) << sim::ScreenText();
    g_menu->selectedIndex = 502 - kFirstModelId;
    sim::Frame();
    // Model 502 shares its entry with 494 and 503, named with ID and model name.
    EXPECT_TRUE(sim::TextOnScreen("Shares handling with: 494 Hotring, 503 HotringRacerB")) << sim::ScreenText();
}

namespace {

// Ctrl+click on a slider turns it into a text field; the bytes are typed into it.
void TypeIntoSlider(const std::string& label, const char* bytes) {
    sim::Widget slider = sim::FindWidget(label);
    if (!slider.visible) {                       // below the fold: the editors' region scrolls to its end
        sim::Wheel(sim::FindWidget("Mass").Centre(), -20);
        slider = sim::FindWidget(label);
    }
    ASSERT_TRUE(slider.visible) << label;
    // Types over the field at the slider's centre; the bytes are then committed or refused by the
    // caller's Return.
    TypeOverDragFieldAt(slider.Centre(), bytes);
}

} // namespace

TEST(HandlingTab, ATypedValueThatTheFieldCannotHoldIsRefused) {
    BootWithMenuOpen();
    struct Row { const char* slider; const char* typed; bool kept; };
    const Row rows[] = {
        {"Mass", "1e39", true},                  // beyond the float range: +inf
        {"Mass", "-1e39", true},
        {"Mass", "1e38", false},                 // beyond the slider's range, but a float: taken
        {"Mass", "0", true},                     // the game divides by mass
        {"Mass", "-5", true},
        {"Mass", "1e-45", true},                 // 1 / mass: infinity
        {"Mass", "1e-400", true},                // not 0
        {"Mass", "0x1p3", true},
        {"Mass", "12 kg", true},
        {"Engine Inertia", "0", true},
        {"Percent Submerged", "0", true},
        {"Percent Submerged", "1e2", true},
        {"Percent Submerged", "2.5", true},
        {"Percent Submerged", "99999999999", true},  // beyond a 32-bit integer
        {"Percent Submerged", "-3000000000", true},
        {"Percent Submerged", "250", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.slider) + " " + row.typed);
        // Snapshot taken before typing, to compare both during and after the edit.
        const HandlingRecord before = Live(0);
        TypeIntoSlider(row.slider, row.typed);
        sim::Frame();
        // Read before Return, so a refused value must never reach the record even while it is half
        // typed.
        const HandlingRecord typed = Live(0);
        sim::PressKey(win32::kVkReturn);
        sim::Frame();
        EXPECT_TRUE(std::isfinite(Live(0).Mass));
        // Whatever is typed, the game's mass must stay finite.
        EXPECT_TRUE(std::isfinite(ReadGameHandling(0).Mass));
        if (row.kept) {
            EXPECT_TRUE(SameRecord(typed, before)) << "refused while typing";
            EXPECT_TRUE(SameRecord(Live(0), before));
        } else {
            EXPECT_FALSE(SameRecord(Live(0), before));
        }
        // Each row starts again from the factory record, so an accepted value does not affect the
        // next row.
        Live(0) = Factory(0);
        sim::Frame();
    }
}

TEST(HandlingTab, ClosingTheMenuWithEscapeEndsATextEdit) {
    BootWithMenuOpen();
    TypeIntoSlider("Mass", "1e30");
    sim::Frame();
    // 1e30 fits in a float and lies inside the range, so it is applied while the field is still
    // being typed in.
    ASSERT_EQ(Live(0).Mass, 1e30f);
    sim::PressKey(win32::kVkEscape);
    sim::Frames(10);
    // An alpha of 0 shows that the menu has finished closing.
    ASSERT_EQ(g_menu->alpha, 0.0f);
    sim::PressKey(win32::kVkF9);
    sim::Frames(10);
    sim::TypeBytes("5");                         // with the edit still open this made 1e305
    sim::Frames(2);
    // The mass stays at 1e30 because Escape ended the text edit.
    EXPECT_EQ(Live(0).Mass, 1e30f);
}
