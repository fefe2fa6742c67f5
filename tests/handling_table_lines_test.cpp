// Lines of the bike (!), flying ($) and boat (%) entries: read into records as the game holds the
// values, written back in the file's units, refused whole with their reason.
#include <gtest/gtest.h>

#include "handling/handling_fields.h"
#include "handling_text/handling_line.h"
#include "handling/handling_store.h"
#include "handling/handling_tables.h"
#include "test_support.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace gw;

namespace {

// Public values of the game's own file.
const char* const kBike = "!\tBIKE\t\t0.35\t0.15\t0.34\t0.10\t45.0\t38.0\t0.93\t0.70\t0.5\t\t0.1\t\t35.0\t-40.0\t-0.009\t0.7\t\t0.6";
// A second bike line; only its WheelieSteer column, -0.010, is checked, a negative value held as
// it stands.
const char* const kMoped = "!\tMOPED\t\t0.35\t0.25\t0.25\t0.04\t35.0\t25.0\t0.90\t0.75\t0.8\t\t0.1\t\t35.0\t-45.0\t-0.010\t0.7\t\t0.5";
// Columns here are split by single tabs, double tabs, runs of spaces and mixes of both, so the
// reader has to take any run of blanks as one separator; the text is two adjacent literals joined
// into one.
const char* const kRustler = "$\tRUSTLER\t\t0.5\t\t0.30 \t-0.00010  0.004\t 0.10\t0.002\t-0.002\t0.0002\t0.0020\t0.008\t0.10\t0.2\t 1.2  0.2\t\t"
                             "1.0\t\t0.998\t0.998\t0.990\t\t10.0\t20.0\t0.0";
// Its -0.0005 comes back from the writer as -5e-04, so written numbers are the writer's own form
// of the float, not copies of the file's text.
const char* const kMaverick = "$\tMAVERICK\t0.60\t0.85\t-0.0005\t  0.005\t 0.03\t0.0010\t 1.5\t0.0010\t1.5 \t0.6\t\t0.002\t0.2\t 1.0  0.2\t\t"
                              "0.9985\t0.992\t0.992\t0.996\t\t0.5\t\t0.5\t\t10.0";
// The boat rows below check that the reader places each column by its field and not by its
// position in the line.
const char* const kPredator = "%\tPREDATOR\t0.79\t0.5\t\t0.6\t\t7.0\t\t0.60\t-1.9\t4.0\t\t\t0.8\t\t0.998\t0.998\t\t0.85\t0.98\t0.97\t4.0";
const char* const kSpeeder = "%\tSPEEDER\t\t0.65\t0.5\t\t0.5\t\t8.0\t\t0.70\t-0.5\t3.0\t\t\t0.7\t\t0.998\t0.999\t\t0.85\t0.98\t0.96\t4.0";

// Every call in this file passes Bike, Flight or Boat.
const HandlingTableInfo& Table(HandlingTable table) { return *ExtraTableInfo(table); }

// Finds the field by its dotted name and narrows its value to float, so EXPECT_EQ compares it bit
// for bit with a float the test computes.
float Stored(const HandlingRecord& record, const char* name) {
    return static_cast<float>(FieldValue(record, *FindHandlingField(name)));
}

// Expected values for the angle columns, worked in double and narrowed once: a bike angle given in
// degrees is held as its sine or, for FullAnimLean, in radians, so 45.0 becomes Sine(45.0), about
// 0.7071, and 38.0 becomes Radians(38.0), about 0.6632.
float Sine(double degrees) { return static_cast<float>(std::sin(degrees * 3.14159265358979323846 / 180.0)); }
float Radians(double degrees) { return static_cast<float>(degrees * 3.14159265358979323846 / 180.0); }

// Messages are translated texts; the tests compare their English form.
std::string English(const TranslatedText& text) { return InLanguage(text, Language::English); }

class TableLines : public ::testing::Test {
protected:
    // Captures the factory records after boot, so Factory(61) further down holds the game's values
    // for model index 61.
    void SetUp() override {
        sim::Boot();
        CaptureFactoryHandling();
    }
};

} // namespace

TEST_F(TableLines, ExampleLinesReadIntoTheValuesAsTheGameHoldsThem) {
    // Each row gives a line, the table it belongs to, a dotted field name and the float the game
    // would hold for that column.
    const struct {
        const char* line;
        HandlingTable table;
        const char* name;
        float stored;
    } rows[] = {
        {kBike, HandlingTable::Bike, "Bike.LeanFwdCOM", 0.35f},
        {kBike, HandlingTable::Bike, "Bike.MaxLean", Sine(45.0)},
        {kBike, HandlingTable::Bike, "Bike.FullAnimLean", Radians(38.0)},
        {kBike, HandlingTable::Bike, "Bike.WheelieAng", Sine(35.0)},
        {kBike, HandlingTable::Bike, "Bike.StoppieAng", Sine(-40.0)},   // negative in the file: negative stored
        {kBike, HandlingTable::Bike, "Bike.StoppieStabMult", 0.6f},
        {kMoped, HandlingTable::Bike, "Bike.WheelieSteer", -0.010f},
        {kRustler, HandlingTable::Flight, "Flight.Yaw", -0.00010f},
        {kRustler, HandlingTable::Flight, "Flight.TurnResZ", 0.990f},
        {kRustler, HandlingTable::Flight, "Flight.SpeedResY", 20.0f},
        {kMaverick, HandlingTable::Flight, "Flight.MoveRes", 0.9985f},
        {kPredator, HandlingTable::Boat, "Boat.WaveAudioMult", 4.0f},
        {kPredator, HandlingTable::Boat, "Boat.MoveResX", 0.8f},              // file column 8, memory +0x24
        {kPredator, HandlingTable::Boat, "Boat.LookLRBehindCamHeight", 4.0f}, // last in the file, +0x20 in memory
        {kSpeeder, HandlingTable::Boat, "Boat.TurnResZ", 0.96f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Parsing starts from an empty record, so only the table's own columns are filled; on
        // failure the English error is printed before any value is read.
        const ParsedHandlingLine parsed = ParseTableLine(row.line, HandlingRecord{}, Table(row.table));
        ASSERT_TRUE(parsed.ok) << English(parsed.error);
        EXPECT_EQ(Stored(parsed.record, row.name), row.stored);
    }
}

TEST_F(TableLines, WrittenLinesReadBackToTheSameValuesInTheFileUnits) {
    const struct {
        const char* line;
        HandlingTable table;
        const char* expected;   // as written for model 461 (its identifier BIKE), whatever the line's
    } rows[] = {
        {kBike, HandlingTable::Bike, "! BIKE 0.35 0.15 0.34 0.1 45 38 0.93 0.7 0.5 0.1 35 -40 -0.009 0.7 0.6"},
        {kMaverick, HandlingTable::Flight,
         "$ BIKE 0.6 0.85 -5e-04 0.005 0.03 0.001 1.5 0.001 1.5 0.6 0.002 0.2 1 0.2 0.9985 0.992 0.992 0.996 0.5 0.5 10"},
        {kPredator, HandlingTable::Boat, "% BIKE 0.79 0.5 0.6 7 0.6 -1.9 4 0.8 0.998 0.998 0.85 0.98 0.97 4"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ParsedHandlingLine parsed = ParseTableLine(row.line, HandlingRecord{}, Table(row.table));
        ASSERT_TRUE(parsed.ok) << English(parsed.error);
        // Index 61 is model 461, whose identifier BIKE replaces the line's own; the writer uses
        // single spaces and short number text, so 45.0 comes out as 45 and 0.10 as 0.1.
        const std::string written = FormatTableLine(61, parsed.record, Table(row.table));
        EXPECT_EQ(written, row.expected);
        // Reading the written line back must give the same record, so formatting loses nothing the
        // parser keeps.
        const ParsedHandlingLine back = ParseTableLine(written, HandlingRecord{}, Table(row.table));
        ASSERT_TRUE(back.ok) << English(back.error);
        EXPECT_TRUE(test::SameRecord(back.record, parsed.record));
    }
}

TEST_F(TableLines, EveryStoredAngleWritesDegreesThatReadBackToItsBits) {
    const HandlingTableInfo& bike = Table(HandlingTable::Bike);
    HandlingRecord record;
    // Steps of 0.0137 from -1 toward 1 cover the whole range of a sine, negative leans included.
    for (float sine = -1.0f; sine <= 1.0f; sine += 0.0137f) {
        SCOPED_TRACE(sine);
        record.Bike[4] = sine;                            // MaxLean
        record.Bike[5] = std::asin(sine);                 // FullAnimLean, radians
        // Each value goes to degrees as text and back; exact equality needs the written degrees to
        // carry enough digits to reach the same float bits again.
        const ParsedHandlingLine back = ParseTableLine(FormatTableLine(61, record, bike), HandlingRecord{}, bike);
        ASSERT_TRUE(back.ok) << English(back.error);
        EXPECT_EQ(back.record.Bike[4], record.Bike[4]);
        EXPECT_EQ(back.record.Bike[5], record.Bike[5]);
    }
}

// A value is checked as the float it becomes, as the editors and Paste value check it: the float
// maximum's own text lies above it as a decimal, and "90.000001" is the float 90.
TEST_F(TableLines, WhatAnyPathWritesReadsBack) {
    const float max = std::numeric_limits<float>::max();
    const struct {
        HandlingTable table;
        int value;
        float stored;
    } extremes[] = {
        {HandlingTable::Bike, 0, max}, {HandlingTable::Bike, 3, -max}, {HandlingTable::Bike, 9, 1e-45f},
        {HandlingTable::Flight, 0, max}, {HandlingTable::Flight, 20, -max}, {HandlingTable::Boat, 7, max},
    };
    // Each row puts one extreme float into one value of a table in model index 61's factory
    // record; the written line must read back to the whole record unchanged, so float max, its
    // negative and the subnormal 1e-45f must all be printed in a form the reader accepts.
    for (const auto& row : extremes) {
        SCOPED_TRACE(std::string(Table(row.table).name) + " " + std::to_string(row.value) + " " + std::to_string(row.stored));
        HandlingRecord record = Factory(61);
        TableValues(record, Table(row.table))[row.value] = row.stored;
        // Reading onto Factory(61) keeps the fields outside the table as they were, which lets
        // SameRecord compare the whole record.
        const ParsedHandlingLine back = ParseTableLine(FormatTableLine(61, record, Table(row.table)), Factory(61), Table(row.table));
        ASSERT_TRUE(back.ok) << English(back.error);
        EXPECT_TRUE(test::SameRecord(back.record, record));
    }
    const std::string bike = kBike;
    const struct {
        const char* from;
        const char* to;
        const char* name;
        float stored;
    } angles[] = {
        {"45.0", "90.000001", "Bike.MaxLean", 1.0f},
        {"38.0", "-90.000001", "Bike.FullAnimLean", -Radians(90.0)},
        {"35.0", "90.000003", "Bike.WheelieAng", 1.0f},
    };
    // Floats near 90 are spaced 2^-17, about 7.6e-6, apart, so 90.000001 and 90.000003 both become
    // the float 90 and pass the -90 to 90 bound; the sine of 90 degrees is 1.
    for (const auto& row : angles) {
        SCOPED_TRACE(row.to);
        std::string line = bike;
        // Each from-text occurs once in kBike, so find lands on the intended column.
        line.replace(line.find(row.from), std::strlen(row.from), row.to);
        const ParsedHandlingLine parsed = ParseTableLine(line, HandlingRecord{}, Table(HandlingTable::Bike));
        ASSERT_TRUE(parsed.ok) << English(parsed.error);
        EXPECT_EQ(Stored(parsed.record, row.name), row.stored);
    }
}

TEST_F(TableLines, AFaultyLineIsRefusedWholeWithItsColumn) {
    const std::string bike = kBike;
    // Returns a copy of the bike line with the first occurrence of from replaced by to.
    const auto with = [&](const char* from, const char* to) {
        std::string line = bike;
        return line.replace(line.find(from), std::strlen(from), to);
    };
    // Column numbers count values after the identifier from 1, so 45.0 is column 5; "%" counts 0
    // values and "! BIKE 0.35 0.15" counts 2. An angle's message shows its -90 to 90 range, while
    // 1e39, beyond float max, gets none; rfind takes the Predator line's last 4.0, as 4.0 also
    // stands earlier in it.
    const struct {
        std::string line;
        HandlingTable table;
        const char* message;
    } rows[] = {
        {"! BIKE 0.35 0.15", HandlingTable::Bike, "2 values, 15 expected"},
        {bike + " 0.1", HandlingTable::Bike, "16 values, 15 expected"},
        {with("45.0", "lean"), HandlingTable::Bike, "column 5, MaxLean: 'lean' is not a number"},
        {with("45.0", "95"), HandlingTable::Bike, "column 5, MaxLean: '95' is out of range (-90 to 90)"},
        {with("38.0", "-90.5"), HandlingTable::Bike, "column 6, FullAnimLean: '-90.5' is out of range (-90 to 90)"},
        {with("0.93", "1e39"), HandlingTable::Bike, "column 7, DesLean: '1e39' is out of range"},
        {with("0.93", "nan"), HandlingTable::Bike, "column 7, DesLean: 'nan' is not a number"},
        {std::string(kPredator).replace(std::string(kPredator).rfind("4.0"), 3, "x"), HandlingTable::Boat,
         "column 14, LookLRBehindCamHeight: 'x' is not a number"},
        {"%", HandlingTable::Boat, "0 values, 14 expected"},
    };
    // A refused line must give ok false and the English message in full.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        const ParsedHandlingLine parsed = ParseTableLine(row.line, HandlingRecord{}, Table(row.table));
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(English(parsed.error), row.message);
    }
}

TEST_F(TableLines, ANumberWithLettersAfterItReadsAsTheGameReadsIt) {
    // The game's own file holds "0.1s" in one flying line.
    std::string line = kRustler;
    // The first 0.10 in the Rustler line is its Flight[4] column.
    line.replace(line.find("0.10"), 4, "0.1s");
    const ParsedHandlingLine parsed = ParseTableLine(line, HandlingRecord{}, Table(HandlingTable::Flight));
    ASSERT_TRUE(parsed.ok) << English(parsed.error);
    EXPECT_EQ(parsed.record.Flight[4], 0.1f);
    // replace edits line in place, turning 0.1s into a bare s, which has no leading number and is
    // refused.
    const ParsedHandlingLine letters = ParseTableLine(line.replace(line.find("0.1s"), 4, "s"), HandlingRecord{},
                                                      Table(HandlingTable::Flight));
    EXPECT_FALSE(letters.ok);
}
