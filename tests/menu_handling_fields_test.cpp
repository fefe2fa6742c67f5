// The Handling tab's handling lines (through the system's clipboard) and the editors of the fields
// beyond the sliders, driven as a player drives them; checked in the game's entry bytes.
#include "menu_test_support.h"
#include "profile_test_support.h"
#include "test_support.h"

#include "game/game_handling.h"
#include "handling_text/handling_line.h"
#include "handling/edit_history.h"
#include "handling/handling_store.h"
#include "menu/handling_line_buttons.h"
#include "profiles/profile_library.h"

#include "common/testbed_memory.h"
#include <cstring>

#include <cmath>
#include <string>
#include <vector>

using namespace gw;
using namespace gw::test;

namespace {

// A handling line whose identifier is INFERNUS; tests change single columns by replacing text
// found with find, so each replaced substring must first occur in the column meant.
const char* const kInfernus = "INFERNUS 1400.0 2725.3 1.5 0.0 0.0 -0.25 70 0.70 0.8 0.50 5 240.0 30.0 10.0 4 P 11.0 0.51 0 "
                              "30.0 1.2 0.19 0.0 0.25 -0.10 0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1";

// Byte distance of a model's entry from model 400's entry; zero for 400 itself.
size_t EntryStart(int modelId) { return static_cast<size_t>(sim::EntryOfModel(modelId) - sim::EntryOfModel(400)); }

// If the label cannot be scrolled into view, the assert returns from this helper without clicking;
// the test is marked failed but goes on.
void ScrollAndClick(const std::string& label) {
    ASSERT_TRUE(ScrollEditorsTo(label)) << label;
    ClickOrFail(label);
}

// A field of model 400's entry, read through the testbed's own table: as the game holds it now,
// and as the game was seeded.
double GameField(const char* name) {
    // An unknown name records a non-fatal failure and reads as 0.0, so the null field is never
    // dereferenced.
    const testbed::EntryField* field = testbed::FindEntryField(name);
    EXPECT_NE(field, nullptr) << name;
    return field ? testbed::ReadField(testbed::EntryAddress(400), *field) : 0.0;
}
double FactoryField(const char* name) {
    const testbed::EntryField* field = testbed::FindEntryField(name);
    EXPECT_NE(field, nullptr) << name;
    // The field's position in kEntryFields, found by pointer subtraction, indexes model 400's
    // seeded values.
    return field ? (*testbed::FactoryValues(400))[static_cast<size_t>(field - testbed::kEntryFields)] : 0.0;
}
// Converts through int64 first, so a negative value keeps its low 32 bits; e.g. -1.0 gives
// 0xFFFFFFFF, and 4294967295.0 gives itself.
uint32_t Bits(double value) { return static_cast<uint32_t>(static_cast<int64_t>(value)); }

} // namespace

TEST(HandlingLines, CopyLinePutsTheSelectedModelsLineOnTheClipboard) {
    BootWithMenuOpen();
    // Index 11 is Infernus, model 411; the mass is set directly on the live record, so the copied
    // line must carry the edited value and not the factory one.
    g_menu->selectedIndex = 11;
    Live(11).Mass = 1234.5f;
    sim::Frame();
    ClickOrFail("Copy line");
    EXPECT_EQ(sim::GetLoader().clipboard, FormatHandlingLine(11, Live(11)));
    // The line starts with the identifier, then the mass written as 1234.5 and a space.
    EXPECT_EQ(sim::GetLoader().clipboard.substr(0, 16), "INFERNUS 1234.5 ");
    EXPECT_TRUE(sim::TextOnScreen("Copied the handling line of Infernus.")) << sim::ScreenText();
}

TEST(HandlingLines, CopyLineRefusesLimitsTooCloseThatPasteLineWouldRefuse) {
    BootWithMenuOpen();
    g_menu->selectedIndex = 11;
    Live(11).SuspensionUpperLimit = 0.2f;   // left so by the editors, with their warning
    Live(11).SuspensionLowerLimit = 0.195f;
    sim::GetLoader().clipboard = "OLD";
    sim::Frame();
    ClickOrFail("Copy line");
    // A refused copy leaves the clipboard as it was, which the marker text OLD shows.
    EXPECT_EQ(sim::GetLoader().clipboard, "OLD");
    EXPECT_TRUE(sim::TextOnScreen("Not copied: Infernus, suspension upper limit: 0.2 must be above")) << sim::ScreenText();
    // CopyLineToClipboard also returns its outcome, shown here in both languages: the limits 0.2
    // and 0.195 are only 0.005 apart, short of the 0.01 the message asks for.
    EXPECT_EQ(InLanguage(CopyLineToClipboard(11), Language::English),
              "Not copied: Infernus, suspension upper limit: 0.2 must be above the lower limit 0.195 + 0.01");
    EXPECT_EQ(InLanguage(CopyLineToClipboard(11), Language::Russian),
              "Не скопировано: Infernus, верхний предел подвески: 0.2, а нужно выше нижнего предела 0.195 + 0.01");

    // At 0.18 the limits are 0.02 apart, so the copy goes through; parsing the copied line against
    // the factory record must give back the live record.
    Live(11).SuspensionLowerLimit = 0.18f;
    ClickOrFail("Copy line");
    const ParsedHandlingLine back = ParseHandlingLine(sim::GetLoader().clipboard, Factory(11), CapturedHandlingIndex(11), false);
    ASSERT_TRUE(back.ok) << InLanguage(back.error, Language::English);
    EXPECT_TRUE(SameRecordLanded(back.record, Live(11)));
}

// A boat has no suspension: its lines take any finite limits, and its editors warn of none.
TEST(HandlingLines, ABoatsLineTakesLimitsThatAreNotApart) {
    BootWithMenuOpen();
    // A boat whose live suspension limits are less than 0.01 apart; its edited record is kept for
    // comparison after the round trip.
    const int boat = BoatWithLimitsNotApart();
    const HandlingRecord edited = Live(boat);
    g_menu->selectedIndex = boat;
    sim::Frame();
    ClickOrFail("Copy line");
    EXPECT_TRUE(sim::TextOnScreen("Copied the handling line of ")) << sim::ScreenText();
    // Restoring the boat to its factory record first means the paste alone must bring the edited
    // limits back.
    RestoreModel(boat);
    sim::Frame();
    ClickOrFail("Paste line");
    EXPECT_TRUE(SameRecordLanded(Live(boat), edited)) << sim::ScreenText();

    ASSERT_TRUE(ScrollEditorsTo("Suspension Lower Limit"));
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("Suspension Lower Limit")) << sim::ScreenText();
    EXPECT_FALSE(sim::TextOnScreen("The upper limit must lie above the lower limit + 0.01."));
}

TEST(HandlingLines, PasteLineChangesTheSelectedModelWholeOrNotAtAll) {
    BootWithMenuOpen();
    g_menu->selectedIndex = 160;   // Sultan: the line's identifier does not choose the model
    sim::Frame();
    const HandlingRecord before = Live(160);
    // A snapshot of the whole game entry table, used to show after the refused pastes that no
    // entry's bytes were written.
    const auto table = sim::EntryTableBytes();

    struct Row { std::string clipboard; const char* outcome; };
    // Each bad line names its fault and its column: the max velocity replaced by a word, or the
    // engine inertia replaced by 0.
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
        // SameRecord compares the whole record, so a paste that applied only part of the line
        // fails here.
        EXPECT_TRUE(SameRecord(Live(160), before));
        EXPECT_TRUE(sim::TextOnScreen(row.outcome)) << sim::ScreenText();
    }
    // One more frame lets any pending write reach the game's table before the bytes are compared.
    sim::Frame();
    EXPECT_EQ(sim::EntryTableBytes(), table);

    std::string threeGears = kInfernus;
    // Replaces the gear count 5 in front of 240.0 with 3, keeping the spaces around it.
    threeGears.replace(threeGears.find(" 5 240.0"), 3, " 3 ");
    sim::GetLoader().clipboard = threeGears;
    ClickOrFail("Paste line");
    EXPECT_EQ(Live(160).Mass, 1400.0f);
    EXPECT_EQ(Live(160).fEngineAcceleration, 3.0f);
    EXPECT_EQ(GearCount(Live(160)), 3) << "the line's number of gears";
    EXPECT_TRUE(sim::TextOnScreen("Pasted the line into Sultan.")) << sim::ScreenText();
    sim::Frame();
    // After a frame, the game's own entry holds the pasted mass, gear count, percent submerged and
    // ABS.
    const HandlingRecord game = ReadGameHandling(160);
    EXPECT_EQ(game.Mass, 1400.0f);
    EXPECT_EQ(game.nNumberOfGears, 3);
    EXPECT_EQ(game.nPercentSubmerged, 70);
    EXPECT_EQ(game.ABS, 0);
}

TEST(FieldEditors, EachEditorChangesOnlyItsOwnBytesOfTheGameEntry) {
    BootWithMenuOpen();
    // Model 400 (handling index 0): drive '4', engine 'D', ABS 0, front lights 0, rear lights 1.
    const uint8_t* entry = sim::EntryOfModel(400);
    // The rows' targets assume these starting bytes; without them, a click that writes nothing
    // could still pass.
    ASSERT_EQ(entry[0x75], 'D');
    ASSERT_EQ(entry[0x9C], 0);
    ASSERT_EQ(entry[0xDC], 0);
    struct Row {
        const char* label;
        size_t offset;       // the one byte that changes
        uint8_t value;
        const char* section; // collapsed header to open first, or null
    };
    // Flag rows expect the starting byte with one bit flipped; each of those bytes is toggled by
    // exactly one row, so values computed before any click still hold when checked.
    const Row rows[] = {
        {"Petrol", 0x75, 'P', nullptr},      // the gear count at 0x76 stays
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
        // A collapsed section is opened once; later rows inside it find their labels without
        // opening it again.
        if (row.section)
            ScrollAndClick(row.section);
        const auto before = sim::EntryTableBytes();
        ScrollAndClick(row.label);
        sim::Frame();
        // A handling flag is followed by the transmission's copy of the flags at 0x78.
        const bool handlingFlags = row.offset >= 0xD0 && row.offset < 0xD4;
        // Every byte that differs anywhere in the table must be the row's own byte or, for a
        // handling flag, one of the four copy bytes at 0x78, so a write into a neighbouring field
        // or another model fails.
        for (size_t offset : ChangedBytes(before, sim::EntryTableBytes())) {
            const bool copy = handlingFlags && offset >= EntryStart(400) + 0x78 && offset < EntryStart(400) + 0x7C;
            EXPECT_TRUE(offset == EntryStart(400) + row.offset || copy) << "byte 0x" << std::hex << offset - EntryStart(400);
        }
        EXPECT_EQ(entry[row.offset], row.value);
        if (handlingFlags) {
            // After each toggle, the copy at 0x78 must match all four flag bytes at 0xD0.
            EXPECT_EQ(std::memcmp(entry + 0x78, entry + 0xD0, 4), 0);
        }
    }
}

TEST(FieldEditors, NumberOfGearsIsEditedAndTheGearTableFollows) {
    BootWithMenuOpen();
    ASSERT_TRUE(ScrollEditorsTo("Number of Gears")) << sim::ScreenText();
    sim::Frame();
    const sim::Widget gears = sim::FindWidget("Number of Gears");
    // Hovering 10 pixels in from the widget's left edge, at its vertical middle, brings up its
    // tooltip.
    HoverAt(ImVec2(gears.rect.Min.x + 10.0f, gears.rect.GetCenter().y));
    EXPECT_TRUE(sim::TextOnScreen("The gear table follows")) << sim::ScreenText();
    // The gear count is set directly on the live record; the next frame writes it to byte 0x76 and
    // the gear table follows it.
    Live(0).nNumberOfGears = 2;
    sim::Frame();
    const uint8_t* entry = sim::EntryOfModel(400);
    EXPECT_EQ(entry[0x76], 2);
    // With two gears, gear 2's velocity equals the top gear velocity at 0x84, and gear 3's
    // velocity stays 0.
    const float top = EntryValue<float>(entry, 0x84);
    EXPECT_FLOAT_EQ(EntryValue<float>(entry, 0x38 + 12 + 0), top) << "gear 2 of two tops out at the top gear velocity";
    EXPECT_EQ(EntryValue<float>(entry, 0x44 + 12), 0.0f) << "gear 3 unused";
}

TEST(FieldEditors, ATypedValueOutsideTheFieldsTypeIsRefused) {
    BootWithMenuOpen();
    ScrollAndClick("Handling flags");
    struct Row {
        const char* field;      // label of the text field
        const char* typed;      // one character a frame, as a player types
        const char* gameField;
        double taken;           // the value taken; NAN: refused, the field keeps its value
    };
    // Monetary Value takes the whole text as an unsigned 32-bit number, so 4294967295 is taken and
    // 99999999999, -1 and 1e5 are not; the hex flags are refused by value, not length: 123456789
    // exceeds 32 bits, while the nine-character 00000000F is 0xF.
    const Row rows[] = {
        {"Monetary Value", "99999999999", "nMonetaryValue", NAN},
        {"Monetary Value", "-1", "nMonetaryValue", NAN},
        {"Monetary Value", "4294967295", "nMonetaryValue", 4294967295.0},
        {"Monetary Value", "1e5", "nMonetaryValue", NAN},     // all of the text, not its digits
        {"Anim Group", "200", "VehicleAnimGroup", NAN},
        {"Anim Group", "-128", "VehicleAnimGroup", NAN},      // the game has animation groups 0..29
        {"Anim Group", "30", "VehicleAnimGroup", NAN},
        {"Anim Group", "29", "VehicleAnimGroup", 29},
        {"Value##handlingFlags", "123456789", "handlingFlags", NAN},
        {"Value##handlingFlags", "00000000F", "handlingFlags", 0xF},
        {"Value##handlingFlags", "abcdef01", "handlingFlags", 0xABCDEF01},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.field) + " " + row.typed);
        const double before = GameField(row.gameField);
        ScrollAndClick(row.field);
        // One byte is typed per frame, as a player types, so the field sees each intermediate text
        // before Return.
        for (const char* typed = row.typed; *typed != '\0'; ++typed)
            sim::TypeBytes(std::string(1, *typed));
        sim::PressKey(win32::kVkReturn);
        sim::Frame();
        // A refused value leaves the game field at what was read before the click.
        EXPECT_EQ(GameField(row.gameField), std::isnan(row.taken) ? before : row.taken);
    }
}

// A value typed into a slider belongs to the model and the record it was typed over: when the
// selection or that record changes under the open field, the edit ends and writes nothing more.
TEST(FieldEditors, AnOpenTypedValueEndsWhenTheSelectionOrItsRecordChanges) {
    // Profiles are saved to and loaded from a temporary game folder; the factory profile saved
    // here is the one the load row reloads.
    TempGameDir dir;
    BootWithMenuOpen();
    ASSERT_TRUE(SaveProfile("factory")) << LastProfileOutcome();
    struct Row { const char* what; void (*change)(); };
    // Each change replaces what the open field was typed over: the selected model, every record,
    // every record from a profile, or the last edit.
    const Row rows[] = {
        {"another vehicle entered", [] { sim::Drive(560); }},
        {"Restore every vehicle data", [] { RestoreAll(); }},
        {"a profile load", [] { ASSERT_TRUE(LoadProfile("factory.gripwise")) << LastProfileOutcome(); }},
        {"an undo", [] { UndoEdit(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        sim::Drive(411);
        sim::Frame();
        // The typed value lands in Infernus's live record while the field is still open, as the
        // assert shows.
        TypeOverDragFieldAt(sim::FindWidget("Mass").Centre(), "2500");
        ASSERT_EQ(Live(11).Mass, 2500.0f);
        row.change();
        // Read after the change, so the check covers whichever model is selected once the change
        // has happened.
        const int model = g_menu->selectedIndex;
        const float under = Live(model).Mass;
        sim::Frame();
        // Had the edit stayed open, this 7 would make 25007 and be written on Return.
        sim::TypeBytes("7");
        sim::PressKey(win32::kVkReturn);
        sim::Frames(2);
        EXPECT_EQ(Live(model).Mass, under) << "the field wrote into the record that changed under it";
        EXPECT_NE(Live(11).Mass, 25007.0f);
        EXPECT_FALSE(ImGui::IsAnyItemActive());
    }
}

TEST(FieldEditors, EveryEditorsMenuResetsCopiesAndPastesItsFieldInOneStepEach) {
    BootWithMenuOpen();
    std::string& clipboard = sim::GetLoader().clipboard;
    struct Row {
        const char* open;           // a section header to click open first, or null
        const char* pasteOn;        // right-clicked to paste
        const char* copyOn;         // another widget of the same field where it has one: copy and reset
        const char* field;          // of the game's entry
        uint32_t mask;              // the field's bits the editor owns; the others never change
        const char* pasted;
        int64_t value;              // after the paste
        const char* copied;
        std::vector<const char*> refused;
    };
    // Pasted text gives the stored value; e.g. "r" sets the drive type to 'R' and copies back as
    // R, "0xdeadbeef" copies back as DEADBEEF, and C04000 copies back zero-padded as 00C04000.
    const Row rows[] = {
        {nullptr, "4x4", "F", "nDriveType", ~0u, "r", 'R', "R", {"x", "FR", "4x4", "", "82"}},
        {nullptr, "Diesel", "Petrol", "nEngineType", 0xFF, " e ", 'E', "E", {"Q", "petrol", "69"}},
        {nullptr, "ABS", "ABS", "ABS", ~0u, "1", 1, "1", {"2", "-1", "nan", "yes", "0.5", "1.0"}},
        {nullptr, "Monetary Value", "Monetary Value", "nMonetaryValue", ~0u, "4294967295", 4294967295, "4294967295",
         {"4294967296", "-1", "1e300", "inf", "12 kg"}},
        {nullptr, "Long##FrontLights", "Tall##FrontLights", "FrontLights", ~0u, "3", 3, "3", {"4", "-1", "L", "2.5"}},
        {nullptr, "Small##RearLights", "Big##RearLights", "RearLights", ~0u, "2", 2, "2", {"4"}},
        {nullptr, "Anim Group", "Anim Group", "VehicleAnimGroup", ~0u, "29", 29, "29", {"30", "-1", "-128", "1e1", "0x10"}},
        {"Model flags", "Model flags", "Value##modelFlags", "modelFlags", ~0u, "0xdeadbeef", 0xDEADBEEF, "DEADBEEF",
         {"100000000", "0x", "xyz", "-1", "0x-1"}},
        {nullptr, "Van", "Van", "modelFlags", 1u << 0, "1", 1, "1", {"2", "-1"}},
        {"Handling flags", "Value##handlingFlags", "Handling flags", "handlingFlags", ~0u, "C04000", 0xC04000, "00C04000",
         {"C04000 1"}},
        {nullptr, "4-wheel steering", "4-wheel steering", "handlingFlags", 1u << 5, "1", 1u << 5, "1", {"0.6e1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pasteOn);
        if (row.open)
            ScrollAndClick(row.open);
        // The field's factory bits; the bits outside the mask must stay at these after every
        // paste.
        const uint32_t factory = Bits(FactoryField(row.field));
        // Only the bits the editor owns are compared: for Van just bit 0, for 4-wheel steering
        // just bit 5, so a pasted 1 there is checked as 1u << 5, which is 32.
        const auto owned = [&] { return Bits(GameField(row.field)) & row.mask; };
        const auto others = [&] { return Bits(GameField(row.field)) & ~row.mask; };
        // The undo depth before the row, so the steps the paste and the reset add can be counted.
        const size_t steps = UndoDepth();

        clipboard = row.pasted;
        EditorMenuChoice(row.pasteOn, "Paste value");
        EXPECT_EQ(owned(), Bits(static_cast<double>(row.value)) & row.mask);
        EXPECT_EQ(others(), factory & ~row.mask);
        // The models list marks Landstalker, model 400, with " *" once its record differs from the
        // factory one.
        EXPECT_TRUE(sim::FindWidget("Landstalker *").found) << "the change mark follows";
        EditorMenuChoice(row.copyOn, "Copy value");
        EXPECT_EQ(clipboard, row.copied);
        // Every refused paste must leave the owned bits at the pasted value and add no undo step.
        for (const char* refused : row.refused) {
            SCOPED_TRACE(refused);
            clipboard = refused;
            EditorMenuChoice(row.pasteOn, "Paste value");
            EXPECT_EQ(owned(), Bits(static_cast<double>(row.value)) & row.mask);
        }
        // Reset returns the whole field to its factory bits, and the mark goes with it.
        EditorMenuChoice(row.copyOn, "Reset to default");
        EXPECT_EQ(Bits(GameField(row.field)), factory);
        EXPECT_FALSE(sim::FindWidget("Landstalker *").found);

        EXPECT_EQ(UndoDepth(), steps + 2) << "the paste and the reset, one step each";
        // Two undos step back in order: the first undoes the reset, back to the pasted value, and
        // the second undoes the paste, back to the factory bits.
        Shortcut(kVkZ);
        sim::Frame();
        EXPECT_EQ(owned(), Bits(static_cast<double>(row.value)) & row.mask);
        Shortcut(kVkZ);
        sim::Frame();
        EXPECT_EQ(Bits(GameField(row.field)), factory);
    }
    // No row, engine type included with its one-byte mask, may have changed the number of gears.
    EXPECT_EQ(GameField("nNumberOfGears"), FactoryField("nNumberOfGears"));
}
