// Handling lines: lines of the game's handling file read into records and written from them.
#include <gtest/gtest.h>

#include "game/game_handling.h"
#include "handling_text/handling_line.h"
#include "handling/handling_store.h"
#include "test_support.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

using namespace gw;

namespace {

// Public values of the game's own file.
const char* const kInfernus = "INFERNUS 1400.0 2725.3 1.5 0.0 0.0 -0.25 70 0.70 0.8 0.50 5 240.0 30.0 10.0 4 P 11.0 0.51 0 "
                              "30.0 1.2 0.19 0.0 0.25 -0.10 0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1";
// Rear-driven, unlike the four-wheel Infernus and Landstalker, so engine acceleration is converted
// with two driven wheels.
const char* const kBuffalo = "BUFFALO 1500.0 4000.0 2.0 0.0 0.0 -0.1 85 0.7 0.9 0.5 5 200.0 28.0 5.0 R P 11.0 0.45 0 "
                             "30.0 1.2 0.12 0.0 0.28 -0.24 0.5 0.4 0.25 0.50 35000 2800 10200000 1 1 0";
const char* const kLandstalker = "LANDSTAL 1700 5008.3 2.5 0 0 -0.3 85 0.75 0.85 0.5 5 160 25.0 20 4 D 6.2 0.6 0 35 2.4 "
                                 "0.08 0 0.28 -0.14 0.5 0.25 0.27 0.23 25000 20 500002 0 1 0";

// A base record as a model holds it.
HandlingRecord Base() {
    // Engine type 'A' and 3 gears differ from every example line, so a test can see that the
    // line's values replace the base's.
    HandlingRecord base;
    base.nEngineType = 'A';
    base.nNumberOfGears = 3;
    return base;
}

constexpr int kInfernusIndex = 11;   // an ordinary car: its top gear velocity is where the balance ends x 1.2

// Parses as the Infernus entry, against Base().
ParsedHandlingLine Parse(const std::string& line) { return ParseHandlingLine(line, Base(), kInfernusIndex, false); }

// Where a column's word starts in a line whose columns are separated by single spaces.
size_t WordStart(const std::string& line, int column) {
    // Column 0 is the identifier. Each step moves past one more single space.
    size_t start = 0;
    for (int c = 0; c < column; ++c)
        start = line.find(' ', start) + 1;
    return start;
}

std::string Word(const std::string& line, int column) {
    const size_t start = WordStart(line, column);
    // The word runs to the next space, or to the end of the line for the last column.
    return line.substr(start, line.find(' ', start) - start);
}

std::string Replace(std::string line, int column, const std::string& text) {
    const size_t start = WordStart(line, column);
    const size_t end = line.find(' ', start);
    // The last column has no following space, so the replacement runs to the end of the line.
    return line.replace(start, end == std::string::npos ? std::string::npos : end - start, text);
}

} // namespace

// Each row gives a line and the values its record must hold after parsing, several of them in the
// record's units rather than the file's.
TEST(HandlingLine, ExampleLinesReadIntoRecordsInTheRecordsUnits) {
    struct Row {
        const char* line;
        float mass, turnMass, maxSpeed, acceleration, brake, collision, lower;
        int percent;
        char drive, engine;
        uint32_t modelFlags, handlingFlags;
        int abs, front, rear, anim;
        uint32_t money;
    };
    // The top gear velocities: the worked values of the game's load (the balance, then x 1.2).
    const float kNotChecked = -1.0f;
    // Collision damage becomes the file value x 2000 / mass, e.g. 0.72 x 2000 / 1400 ≈ 1.0286.
    // Engine acceleration becomes 28 x 0.4 / 2 = 5.6 for the Buffalo, while the four-wheel cars go
    // from 30 to 3.0 and from 25 to 2.5. Brake, lower limit and flags keep the file's numbers.
    const Row rows[] = {
        {kInfernus, 1400.0f, 2725.3f, 1.228002f, 3.0f, 11.0f, float(0.72 * 2000.0 / 1400.0), -0.10f, 70, '4', 'P',
         0x40002004u, 0xC04000u, 0, 1, 1, 1, 95000u},
        {kBuffalo, 1500.0f, 4000.0f, kNotChecked, float(28.0 * 0.4 / 2.0), 11.0f, float(0.5 * 2000.0 / 1500.0),
         -0.24f, 85, 'R', 'P', 0x2800u, 0x10200000u, 0, 1, 1, 0, 35000u},
        {kLandstalker, 1700.0f, 5008.3f, 0.874668f, 2.5f, 6.2f, float(0.23 * 2000.0 / 1700.0), -0.14f, 85, '4',
         'D', 0x20u, 0x500002u, 0, 0, 1, 0, 25000u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const ParsedHandlingLine parsed = Parse(row.line);
        ASSERT_TRUE(parsed.ok) << InLanguage(parsed.error, Language::English);
        const HandlingRecord& r = parsed.record;
        EXPECT_EQ(r.Mass, row.mass);
        EXPECT_EQ(r.TurnMass, row.turnMass);
        // Buffalo's top velocity is left unchecked. The other two are compared within a relative
        // 1e-5.
        if (row.maxSpeed != kNotChecked) {
            EXPECT_NEAR(r.max_speed, row.maxSpeed, 1e-5f * row.maxSpeed);
        }
        EXPECT_EQ(r.fEngineAcceleration, row.acceleration);
        EXPECT_EQ(r.fBrakeDeceleration, row.brake);
        EXPECT_EQ(r.fCollisionDamageMultiplier, row.collision);
        EXPECT_EQ(r.SuspensionLowerLimit, row.lower);
        EXPECT_EQ(r.nPercentSubmerged, row.percent);
        EXPECT_EQ(r.nDriveType, row.drive);
        EXPECT_EQ(EngineTypeCode(r), row.engine);
        // Base() holds 3 gears, so 5 shows that the line's value was taken.
        EXPECT_EQ(r.nNumberOfGears, 5) << "the line's";
        EXPECT_EQ(r.modelFlags, row.modelFlags);
        EXPECT_EQ(r.handlingFlags, row.handlingFlags);
        EXPECT_EQ(r.ABS, row.abs);
        EXPECT_EQ(r.FrontLights, row.front);
        EXPECT_EQ(r.RearLights, row.rear);
        EXPECT_EQ(r.VehicleAnimGroup, row.anim);
        EXPECT_EQ(r.nMonetaryValue, row.money);
    }
}

TEST(HandlingLine, PastedLineCopiesBackToTheSameNumbers) {
    sim::Boot();
    // All three lines are parsed under the Infernus index.
    for (const char* line : {kInfernus, kBuffalo, kLandstalker}) {
        SCOPED_TRACE(line);
        const ParsedHandlingLine parsed = Parse(line);
        ASSERT_TRUE(parsed.ok) << InLanguage(parsed.error, Language::English);
        // The line is written under index 11 whatever its own identifier, so the Buffalo and
        // Landstalker lines come back named INFERNUS.
        const std::string copied = FormatHandlingLine(11, parsed.record);
        EXPECT_EQ(copied.substr(0, 9), "INFERNUS ") << "the model's identifier, not the line's";
        // Column by column: the same number (as a float), the same flags, the same letter.
        for (int column = 1; column <= kHandlingLineColumns; ++column) {
            SCOPED_TRACE(column);
            const std::string in = Word(line, column), out = Word(copied, column);
            if (column == 12)
                continue;   // the figure from which the balance lands on the same top gear velocity: below
            // The flag columns are compared as hex numbers. Drive and engine letters are compared
            // as text. Everything else is compared as floats, so "1400.0" and "1400" are equal.
            if (column == 31 || column == 32)
                EXPECT_EQ(std::stoul(in, nullptr, 16), std::stoul(out, nullptr, 16));
            else if (column == 15 || column == 16)
                EXPECT_EQ(in, out);
            else
                EXPECT_EQ(std::stof(in), std::stof(out)) << in << " became " << out;
        }
        // Parsing the written line again must give the same record as the first parse.
        const ParsedHandlingLine again = Parse(copied);
        ASSERT_TRUE(again.ok) << InLanguage(again.error, Language::English);
        EXPECT_TRUE(test::SameRecordLanded(again.record, parsed.record)) << copied;
    }
}

TEST(HandlingLine, FactoryRecordsOfEveryModelSurviveTheRoundTripExactly) {
    sim::Boot();
    for (int i = 0; i < kModelCount; ++i) {
        SCOPED_TRACE(i);
        // Each model's factory record is formatted, then parsed back with itself as base and with
        // its own entry index from HandlingIndexOf.
        const HandlingRecord factory = ReadGameHandling(i);
        const std::string line = FormatHandlingLine(i, factory);
        const ParsedHandlingLine parsed = ParseHandlingLine(line, factory, HandlingIndexOf(static_cast<uint16_t>(400 + i)), false);
        ASSERT_TRUE(parsed.ok) << InLanguage(parsed.error, Language::English) << "\n" << line;
        EXPECT_TRUE(test::SameRecordLanded(parsed.record, factory)) << line;
    }
}

TEST(HandlingLine, WrittenNumbersAreTheShortestThatReadBack) {
    sim::Boot();
    CaptureFactoryHandling();
    HandlingRecord r = Parse(kInfernus).record;
    // Every number is the shortest text that reads back: 1400.0 gives 1400, 0.70 gives 0.7, -0.10
    // gives -0.1 and 30.0 gives 30.
    const std::string line = FormatHandlingLine(11, r);
    // 186 km/h: one balance step above where the game's balance from the file's 240 km/h ended.
    EXPECT_EQ(line, "INFERNUS 1400 2725.3 1.5 0 0 -0.25 70 0.7 0.8 0.5 5 186 30 10 4 P 11 0.51 0 30 1.2 0.19 0 0.25 -0.1 "
                    "0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1");
}

TEST(HandlingLine, ForgivingSpellingsAreAccepted) {
    // Each edit is a spelling the parser must forgive. The result must parse to the same values as
    // the plain line.
    std::string line = std::string(kBuffalo);
    line = Replace(line, 15, "r");                 // letters in either case
    line = Replace(line, 16, "e");
    line = Replace(line, 32, "0010200000");        // hex in small letters, leading zeros
    line = Replace(line, 7, "085");
    // A leading CR LF and two spaces are added. Then every space, including those in the trailing
    // comment, becomes a tab. Text after ';' and the blank lines at the end are ignored.
    line = "\r\n  " + line;
    for (char& c : line)
        if (c == ' ')
            c = '\t';
    line += " ; the game's own comment\r\n\r\n";
    const ParsedHandlingLine parsed = Parse(line);
    ASSERT_TRUE(parsed.ok) << InLanguage(parsed.error, Language::English);
    // 'r' and 'e' read as 'R' and 'E', "0010200000" reads as 0x10200000 and "085" reads as 85.
    EXPECT_EQ(parsed.record.nDriveType, 'R');
    EXPECT_EQ(EngineTypeCode(parsed.record), 'E');
    EXPECT_EQ(parsed.record.handlingFlags, 0x10200000u);
    EXPECT_EQ(parsed.record.nPercentSubmerged, 85);
}

TEST(HandlingLine, BadLinesAreRefusedWithOnePreciseMessage) {
    const std::string good = kInfernus;
    std::string nonAscii = Replace(good, 3, "1.5\xC3\xA4");
    // A mass of 10000 nines. The message quotes only its first 24 characters, followed by "...".
    std::string veryLong = Replace(good, 1, std::string(10000, '9'));
    std::string manyColumns = good;
    // 35 + 64 = 99 values.
    for (int i = 0; i < 64; ++i)
        manyColumns += " 1";
    struct Row {
        std::string line;
        const char* message;
    };
    // Worked cases: an engine acceleration of 0 is blamed on column 12, whose balance needs it. 1
    // / 2.9e-39 ≈ 3.45e38 is above a float's 3.4028e38. -0.1 + 0.01 = -0.09, so an upper limit of
    // -0.09 is equal, not above. A collision value of 3e38 fits a float, but 3e38 x 2000 / 1400 ≈
    // 4.3e38 does not.
    const Row rows[] = {
        {"", "no handling line: identifier and 35 values expected"},
        {" ; only a comment\n", "no handling line: identifier and 35 values expected"},
        {"INFERNUS", "0 values, 35 expected"},
        {good.substr(0, good.rfind(' ')), "34 values, 35 expected"},
        {manyColumns, "99 values, 35 expected"},
        {"{\n    \"menu.key\": 120,\n    \"veh.0.Mass\": 1500.0\n}\n", "4 lines, one handling line expected"},
        {Replace(good, 12, "fast"), "column 12, max velocity: 'fast' is not a number"},
        {Replace(good, 11, "0"), "column 11, number of gears: '0' is out of range (1 to 5)"},
        {Replace(good, 11, "6"), "column 11, number of gears: '6' is out of range (1 to 5)"},
        {Replace(good, 12, "1e9"), "column 12, max velocity: '1e9': the game's drag balance would take more than 100,000 steps"},
        {Replace(good, 12, "1e6"), "column 12, max velocity: '1e6': the game's drag balance would take more than 100,000 steps"},
        {Replace(good, 12, "0"), "column 12, max velocity: '0': the game's drag balance would end at 0 or below (engine acceleration 0?)"},
        {Replace(good, 12, "-240"), "column 12, max velocity: '-240': the game's drag balance would end at 0 or below (engine acceleration 0?)"},
        {Replace(good, 13, "0"), "column 12, max velocity: '240.0': the game's drag balance would end at 0 or below (engine acceleration 0?)"},
        {Replace(good, 3, "-1.5"), "column 3, drag: '-1.5' must not be negative"},
        {Replace(good, 15, "X"), "column 15, drive type 'X': one of 4, F, R"},
        {Replace(good, 16, "Q"), "column 16, engine type 'Q': one of P, D, E"},
        {Replace(good, 19, "2"), "column 19, ABS '2': one of 0, 1"},
        {Replace(good, 2, "nan"), "column 2, turn mass: 'nan' is not a number"},
        {Replace(good, 3, "inf"), "column 3, drag: 'inf' is not a number"},
        {Replace(good, 8, "1e40"), "column 8, traction multiplier: '1e40' is out of range"},
        {Replace(good, 1, "-1400"), "column 1, mass: '-1400' must be above 0"},
        {Replace(good, 1, "0"), "column 1, mass: '0' must be above 0"},
        {Replace(good, 1, "1e-45"), "column 1, mass: '1e-45' is too small: the game divides by it"},   // 1 / mass: infinity
        {Replace(good, 2, "2.9e-39"), "column 2, turn mass: '2.9e-39' is too small: the game divides by it"},
        {Replace(good, 35, "30"), "column 35, anim group: '30' is out of range (0 to 29)"},
        {Replace(good, 35, "-1"), "column 35, anim group: '-1' is out of range (0 to 29)"},
        {Replace(good, 14, "0.0"), "column 14, engine inertia: '0.0' must not be 0"},
        {Replace(good, 7, "0"), "column 7, percent submerged: '0' must be above 0"},
        {Replace(good, 7, "70.5"), "column 7, percent submerged: '70.5' is not a whole number"},
        {Replace(good, 24, "-0.2"), "column 24, suspension upper limit: '-0.2' must be above the lower limit -0.1 + 0.01"},
        {Replace(good, 24, "-0.09"), "column 24, suspension upper limit: '-0.09' must be above the lower limit -0.1 + 0.01"},
        {Replace(good, 31, "4000200G"), "column 31, model flags: '4000200G' is not a hexadecimal number"},
        {Replace(good, 32, "1FFFFFFFF"), "column 32, handling flags: '1FFFFFFFF' is out of range (at most FFFFFFFF)"},
        {Replace(good, 30, "-5"), "column 30, monetary value: '-5' is out of range (0 to 4294967295)"},
        {Replace(good, 33, "4"), "column 33, front lights: '4' is out of range (0 to 3)"},
        {Replace(good, 29, "3e38"), "column 29, collision damage: '3e38' is out of range"},
        {nonAscii, "column 3, drag: byte 0xC3 is not a printable ASCII character"},
        {"INFERN\x01S 1", "identifier: byte 0x01 is not a printable ASCII character"},
        {veryLong, "column 1, mass: '999999999999999999999999...' is out of range"},
        // Two faults: the first column in line order speaks.
        {Replace(Replace(good, 20, "x"), 5, "y"), "column 5, centre of mass y: 'y' is not a number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line.substr(0, 80));
        // The base is the Buffalo record with mass 1234, yet the limit messages quote the line's
        // lower limit of -0.1, not Buffalo's -0.24. The checks use the line's own values.
        HandlingRecord base = Parse(kBuffalo).record;
        base.Mass = 1234.0f;
        const ParsedHandlingLine parsed = ParseHandlingLine(row.line, base, kInfernusIndex, false);
        EXPECT_FALSE(parsed.ok);
        // Each bad line gives exactly one English message.
        EXPECT_EQ(InLanguage(parsed.error, Language::English), row.message);
    }
}

// A line is written only when the game's loader reads every value of it as a finite float; then
// it reads back exactly.
TEST(HandlingLine, ExtremeValuesCopyAndPasteBackExactlyOrAreNotWritten) {
    sim::Boot();
    CaptureFactoryHandling();
    struct Row {
        const char* what;
        void (*set)(HandlingRecord&);
        const char* unwritable;   // the column named when the line cannot be written
    };
    // Infernus engine acceleration is a tenth of the file's value, so FLT_MAX / 10 writes about
    // FLT_MAX, while FLT_MAX would overflow. With a mass of 2000, collision damage's file value
    // equals the record's. With a mass of FLT_MAX, it overflows.
    const Row rows[] = {
        {"mass at the float maximum", [](HandlingRecord& r) { r.Mass = FLT_MAX; }, nullptr},
        {"turn mass at the float maximum", [](HandlingRecord& r) { r.TurnMass = FLT_MAX; }, nullptr},
        {"engine acceleration at the float maximum in the file", [](HandlingRecord& r) { r.fEngineAcceleration = FLT_MAX / 10.0f; }, nullptr},
        {"engine acceleration at the float maximum", [](HandlingRecord& r) { r.fEngineAcceleration = FLT_MAX; }, "engine acceleration"},
        {"collision damage at the float maximum", [](HandlingRecord& r) {
             r.Mass = 2000.0f;   // the file's value: the same
             r.fCollisionDamageMultiplier = FLT_MAX; }, nullptr},
        {"collision damage and mass at the float maximum", [](HandlingRecord& r) { r.fCollisionDamageMultiplier = r.Mass = FLT_MAX; },
         "collision damage"},
        {"the smallest drag", [](HandlingRecord& r) { r.DragMult = FLT_TRUE_MIN; }, nullptr},
        {"centre of mass at the float minimum", [](HandlingRecord& r) { r.CentreOfMassZ = -FLT_MAX; }, nullptr},
        {"a lower limit at the float minimum", [](HandlingRecord& r) { r.SuspensionLowerLimit = -FLT_MAX; }, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        HandlingRecord& record = Live(11);
        // Live(11) is a reference into the live records, so each row starts again from the factory
        // record.
        record = Factory(11);
        row.set(record);
        // An empty problem text means every line can be written. Otherwise the first problem names
        // the model and column.
        const std::string unwritable = InLanguage(UnwritableLinesProblem(11), Language::English);
        if (row.unwritable != nullptr) {
            EXPECT_EQ(unwritable.rfind(std::string("Infernus, ") + row.unwritable + ": its value in the file, ", 0), 0u) << unwritable;
            continue;
        }
        EXPECT_EQ(unwritable, "");
        const std::string line = FormatHandlingLine(11, record);
        // The line is parsed back against the record itself as base.
        const ParsedHandlingLine parsed = ParseHandlingLine(line, record, kInfernusIndex, false);
        ASSERT_TRUE(parsed.ok) << InLanguage(parsed.error, Language::English) << "\n" << line;
        EXPECT_TRUE(test::SameRecordLanded(parsed.record, record)) << line;
    }
}

TEST(HandlingLine, NumbersAreTakenOnlyWhenAllTheTextReadsAsOne) {
    const std::string good = kInfernus;
    struct Row {
        std::string line;
        const char* message;
    };
    // 1e-400 underflows even a double and is refused rather than read as 0. 0x1p3 is a C99
    // hexadecimal float. 1e39 fits a double but not a float. An integer column does not take
    // exponent notation such as 1e5.
    const Row rows[] = {
        {Replace(good, 3, "1e-400"), "column 3, drag: '1e-400' is out of range"},           // not 0
        {Replace(good, 3, "0x1p3"), "column 3, drag: '0x1p3' is not a number"},
        {Replace(good, 12, "1e-400"), "column 12, max velocity: '1e-400' is out of range"},
        {Replace(good, 12, "1e400"), "column 12, max velocity: '1e400' is out of range"},
        {Replace(good, 12, "1e39"), "column 12, max velocity: '1e39' is out of range"},   // the game reads a float
        {Replace(good, 29, "-4e38"), "column 29, collision damage: '-4e38' is out of range"},
        {Replace(good, 30, "1e5"), "column 30, monetary value: '1e5' is not a whole number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        const ParsedHandlingLine parsed = Parse(row.line);
        EXPECT_FALSE(parsed.ok);
        EXPECT_EQ(InLanguage(parsed.error, Language::English), row.message);
    }
}

TEST(HandlingLine, AValueOutsideItsDomainIsTakenOnlyWhereTheRecordHoldsItAlready) {
    sim::Boot();
    // A game whose own data lies outside a domain (a modified one): its lines paste back.
    HandlingRecord base = Parse(kInfernus).record;
    // Four values lie outside their domains: anim group 40 (above 29), ABS 2, drive type 'X', and
    // limits that are not apart.
    base.VehicleAnimGroup = 40;
    base.ABS = 2;
    base.nDriveType = 'X';
    base.fEngineAcceleration *= 2.0f;   // the same force from two driven wheels as from four
    base.SuspensionLowerLimit = base.SuspensionUpperLimit;
    const std::string line = FormatHandlingLine(11, base);
    // With a base holding the same values, each out-of-domain column is taken as it stands.
    const ParsedHandlingLine same = ParseHandlingLine(line, base, kInfernusIndex, false);
    ASSERT_TRUE(same.ok) << InLanguage(same.error, Language::English);
    EXPECT_TRUE(test::SameRecordLanded(same.record, base));
    // Against a plain Infernus base, these values are not accepted. Drive type, column 15, comes
    // before ABS (19), upper limit (24) and anim group (35), so it is the one reported.
    const ParsedHandlingLine other = ParseHandlingLine(line, Parse(kInfernus).record, kInfernusIndex, false);
    EXPECT_FALSE(other.ok);
    EXPECT_EQ(InLanguage(other.error, Language::English), "column 15, drive type 'X': one of 4, F, R");
}
