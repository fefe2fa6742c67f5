// Blocks of handling lines (a forum post, the game's whole file): taken whole or not at all.
#include <gtest/gtest.h>

#include "handling/handling_store.h"
#include "handling_text/handling_line.h"
#include "handling_text/handling_text.h"
#include "test_support.h"

#include <string>

using namespace gw;

namespace {

// Public values of the game's own file.
const std::string kInfernusValues = " 1400.0 2725.3 1.5 0.0 0.0 -0.25 70 0.70 0.8 0.50 5 240.0 30.0 10.0 4 P 11.0 0.51 0 "
                                    "30.0 1.2 0.19 0.0 0.25 -0.10 0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1";
// Both value strings open with a space and separate columns by single spaces, which WithColumn
// relies on; their masses, 1400.0 and 1500.0, show which line a model took.
const std::string kBuffaloValues = " 1500.0 4000.0 2.0 0.0 0.0 -0.1 85 0.7 0.9 0.5 5 200.0 28.0 5.0 R P 11.0 0.45 0 "
                                   "30.0 1.2 0.12 0.0 0.28 -0.24 0.5 0.4 0.25 0.50 35000 2800 10200000 1 1 0";

// The values with column `column` (from 1) replaced by `word`.
std::string WithColumn(const std::string& values, int column, const std::string& word) {
    // Each find moves start just past the next space; as the string opens with a space, after
    // column finds start sits on that column's word, so column 3 skips three spaces and lands on
    // the drag value.
    size_t start = 0;
    for (int c = 0; c < column; ++c)
        start = values.find(' ', start) + 1;
    // The last column has no space after it, so end is npos and nothing follows the new word.
    const size_t end = values.find(' ', start);
    return values.substr(0, start) + word + (end == std::string::npos ? "" : values.substr(end));
}

std::string English(const TranslatedText& text) { return InLanguage(text, Language::English); }

// True when every live record still equals its factory record, the check that a refused block took
// nothing.
bool NothingChanged() {
    for (int i = 0; i < kModelCount; ++i)
        if (!test::SameRecord(Live(i), Factory(i)))
            return false;
    return true;
}

class HandlingText : public ::testing::Test {
protected:
    // Factory records are captured after boot so NothingChanged has records to compare against.
    void SetUp() override {
        sim::Boot();
        CaptureFactoryHandling();
    }
};

} // namespace

TEST_F(HandlingText, LinesOfSeveralIdentifiersGoEachToEveryModelOfTheirEntry) {
    // CRLF, a blank line, a leading tab, a lowercase identifier, a trailing comment and bare LF
    // endings mix here; four lines reach six models because the HOTRING line goes to 494, 502 and
    // 503, which share an entry: 1 + 1 + 3 + 1.
    const std::string text = "; handling from a forum post\r\n"
                             "INFERNUS" + kInfernusValues + "\r\n\r\n"
                             "\tbuffalo" + kBuffaloValues + " ; comment\r\n"
                             "HOTRING" + kInfernusValues + "\n"
                             "LANDSTALKER" + kBuffaloValues + "\n";   // a former identifier
    // Index 100 is selected, but lines naming several identifiers each go to their own models, so
    // it stays at factory.
    const HandlingTextOutcome outcome = TakeHandlingText(text, 100, HandlingTextTarget::SelectedOrByIdentifier);
    ASSERT_TRUE(outcome.ok) << English(outcome.text);
    EXPECT_EQ(English(outcome.text), "Took 4 lines into 6 models.");
    for (int model : {411, 494, 502, 503})
        EXPECT_EQ(Live(model - 400).Mass, 1400.0f) << model;
    EXPECT_EQ(Live(2).Mass, 1500.0f);
    EXPECT_EQ(Live(0).Mass, 1500.0f);
    EXPECT_TRUE(test::SameRecord(Live(100), Factory(100))) << "the selected model is not one of them";
}

TEST_F(HandlingText, OneModelsLinesGoIntoTheSelectedModelAndTheLaterLineWins) {
    // Both lines name one identifier, INFERNUS, in two cases; the second carries the Buffalo
    // values.
    const std::string text = "INFERNUS" + kInfernusValues + "\ninfernus" + kBuffaloValues + "\n";
    // With one identifier the block goes into the selected index 100 rather than Infernus at 11,
    // and the later line's mass of 1500 wins.
    const HandlingTextOutcome outcome = TakeHandlingText(text, 100, HandlingTextTarget::SelectedOrByIdentifier);
    ASSERT_TRUE(outcome.ok) << English(outcome.text);
    EXPECT_EQ(English(outcome.text), "Took 2 lines into 1 models. 1 lines named an entry again: the later line wins.");
    EXPECT_EQ(Live(100).Mass, 1500.0f);
    EXPECT_TRUE(test::SameRecord(Live(11), Factory(11)));

    // ByIdentifier ignores the selection, so the same text now lands in Infernus.
    const HandlingTextOutcome file = TakeHandlingText(text, 100, HandlingTextTarget::ByIdentifier);
    ASSERT_TRUE(file.ok) << English(file.text);
    EXPECT_EQ(Live(11).Mass, 1500.0f) << "a file goes by identifier always";
}

TEST_F(HandlingText, SectionsCommentsAndTheEndAreReadAsTheGameReadsThem) {
    // Lines end in a lone CR here; the ^ line is counted as skipped, AIRTRAIN's line is counted
    // apart from the taken ones, and ";the end" stops reading, so NOSUCHCAR after it is neither
    // taken nor a fault.
    const std::string text = "!\tBIKE\t\t0.35\t0.15\t0.34\t0.10\t45.0\t38.0\t0.93\t0.70\t0.5\t\t0.1\t\t35.0\t-40.0\t-0.009\t0.7\t\t0.6\r"
                             "$\tRUSTLER\t\t0.5\t\t0.30 \t-0.00010  0.004\t 0.10\t0.002\t-0.002\t0.0002\t0.0020\t0.008\t0.10\t0.2\t 1.2  0.2\t\t"
                             "1.0\t\t0.998\t0.998\t0.990\t\t10.0\t20.0\t0.0\r"
                             "%\tPREDATOR\t0.79\t0.5\t\t0.6\t\t7.0\t\t0.60\t-1.9\t4.0\t\t\t0.8\t\t0.998\t0.998\t\t0.85\t0.98\t0.97\t4.0\r"
                             "^ 0 some animation group\r"
                             "AIRTRAIN" + kInfernusValues + "\r"   // entry 44: no model uses it
                             "INFERNUS" + kInfernusValues + "\r"
                             "  ;the end\r"
                             "NOSUCHCAR and whatever follows is not read\r";
    const HandlingTextOutcome outcome = TakeHandlingText(text, 0, HandlingTextTarget::ByIdentifier);
    ASSERT_TRUE(outcome.ok) << English(outcome.text);
    EXPECT_EQ(English(outcome.text), "Took 4 lines into 4 models. Not applied: 1 lines of entries no model uses. "
                                     "Skipped: 1 animation group lines.");
    EXPECT_EQ(Live(11).Mass, 1400.0f);
    EXPECT_EQ(Live(61).Bike[0], 0.35f);     // 461, entry BIKE
    EXPECT_EQ(Live(76).Flight[1], 0.30f);   // 476, entry RUSTLER
    EXPECT_EQ(Live(30).Boat[0], 0.79f);     // 430, entry PREDATOR
}

TEST_F(HandlingText, ALineOfATableTheModelHasNotIsRefused) {
    // The bike line without its marker; substr(6) below drops the tab, BIKE and the next tab,
    // leaving the values after INFERNUS.
    const std::string bike = "\tBIKE\t\t0.35\t0.15\t0.34\t0.10\t45.0\t38.0\t0.93\t0.70\t0.5\t\t0.1\t\t35.0\t-40.0\t-0.009\t0.7\t\t0.6";
    const struct {
        std::string text;
        int selected;
        HandlingTextTarget target;
        const char* message;
    } rows[] = {
        {"!" + bike, 11, HandlingTextTarget::SelectedOrByIdentifier, "line 1: Infernus has no Bike values; lines at fault: 1"},
        {"INFERNUS" + kInfernusValues + "\n! INFERNUS" + bike.substr(6), 0, HandlingTextTarget::ByIdentifier,
         "line 2: INFERNUS has no Bike values; lines at fault: 1"},
    };
    // Each row must be refused as a whole, with every record left at factory.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const HandlingTextOutcome outcome = TakeHandlingText(row.text, row.selected, row.target);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(English(outcome.text), row.message);
        EXPECT_TRUE(NothingChanged());
    }
}

TEST_F(HandlingText, OneModelsCarAndTableLinesGoIntoTheSelectedModel) {
    // The lines Copy line writes for a bike, pasted into another bike: its identifier does not matter.
    const std::string lines = FormatModelLines(61, Live(61));
    ASSERT_NE(lines.find("\n! BIKE "), std::string::npos) << lines;
    HandlingRecord edited = Live(61);
    edited.Bike[4] = 0.5f;   // MaxLean 30 degrees
    // The edited lines name one identifier, so they go into index 81, which must have bike values
    // for the ! line to be taken.
    const HandlingTextOutcome outcome = TakeHandlingText(FormatModelLines(61, edited), 81, HandlingTextTarget::SelectedOrByIdentifier);
    ASSERT_TRUE(outcome.ok) << English(outcome.text);
    EXPECT_EQ(English(outcome.text), "Took 2 lines into 1 models.");
    EXPECT_EQ(Live(81).Bike[4], 0.5f);
    EXPECT_EQ(Live(81).Mass, Live(61).Mass);
    // The source model keeps its factory record.
    EXPECT_TRUE(test::SameRecord(Live(61), Factory(61)));
}

TEST_F(HandlingText, AFaultyBlockChangesNothingAndNamesItsFirstFault) {
    // The two-argument string keeps the NUL byte, where a plain literal would end; the message
    // names the byte in hex.
    std::string withNul = "INFERNUS" + kInfernusValues + "\nBUFFALO" + WithColumn(kBuffaloValues, 3, std::string("2\0", 2));
    // Only the first fault is named, but every faulty line is counted: in the first row both the
    // "fast" line and NOSUCHCAR are at fault; a lone CR also ends a line, and a very long word is
    // quoted cut short, ending in "...".
    const struct {
        std::string text;
        const char* message;
    } rows[] = {
        {"INFERNUS" + kInfernusValues + "\nBUFFALO" + WithColumn(kBuffaloValues, 12, "fast") +
             "\nNOSUCHCAR" + kInfernusValues,
         "line 2, column 12, max velocity: 'fast' is not a number; lines at fault: 2"},
        {"INFERNUS" + kInfernusValues + "\r\n\r\nNOSUCHCAR" + kInfernusValues, "line 3: unknown identifier 'NOSUCHCAR'; lines at fault: 1"},
        {"INFERNUS" + kInfernusValues + "\rBUFFALOBUFFALOBUFFALO" + kBuffaloValues,
         "line 2: unknown identifier 'BUFFALOBUFFALOBUFFALO'; lines at fault: 1"},
        {"INFERNUS" + WithColumn(kInfernusValues, 1, "0") + "\nBUFFALO" + kBuffaloValues,
         "line 1, column 1, mass: '0' must be above 0; lines at fault: 1"},
        {"INFERNUS" + kInfernusValues + "\nBUFFALO" + WithColumn(kBuffaloValues, 1, std::string(100000, '7') + "x"),
         "line 2, column 1, mass: '777777777777777777777777...' is not a number; lines at fault: 1"},
        {withNul, "line 2, column 3, drag: byte 0x00 is not a printable ASCII character; lines at fault: 1"},
        {"INFERNUS" + kInfernusValues + "\nBUFFALO 1 2 3\n", "line 2, 3 values, 35 expected; lines at fault: 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        // Selected index 0 with SelectedOrByIdentifier; every row must fail and leave all records
        // at factory.
        const HandlingTextOutcome outcome = TakeHandlingText(row.text, 0, HandlingTextTarget::SelectedOrByIdentifier);
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(English(outcome.text), row.message);
        EXPECT_TRUE(NothingChanged());
    }
}

TEST_F(HandlingText, HugeTextsEndWithAClearOutcome) {
    // 50u << 20 is 52428800 bytes, above the 1 MiB limit, so the text is refused by its size.
    const HandlingTextOutcome huge = TakeHandlingText(std::string(50u << 20, '\n'), 0, HandlingTextTarget::ByIdentifier);
    EXPECT_FALSE(huge.ok);
    EXPECT_EQ(English(huge.text), "the text has 52428800 bytes, more than 1 MiB");

    std::string many;
    for (int i = 0; i < 10000; ++i)
        many += "INFERNUS 1 2\n";
    const HandlingTextOutcome lines = TakeHandlingText(many, 0, HandlingTextTarget::ByIdentifier);
    EXPECT_FALSE(lines.ok);
    EXPECT_EQ(English(lines.text), "line 1, 2 values, 35 expected; lines at fault: 10000");

    // A text of only a comment and blank lines holds no handling line and is refused, not taken as
    // zero lines.
    const HandlingTextOutcome nothing = TakeHandlingText("; only a comment\n\n", 0, HandlingTextTarget::ByIdentifier);
    EXPECT_FALSE(nothing.ok);
    EXPECT_EQ(English(nothing.text), "no handling line: identifier and 35 values expected");
    EXPECT_TRUE(NothingChanged());
}
