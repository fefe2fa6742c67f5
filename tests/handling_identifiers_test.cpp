// The game's handling identifiers: read from the game's table, checked row by row, and matched.
#include <gtest/gtest.h>

#include "common/testbed_memory.h"
#include "handling/handling_identifiers.h"
#include "handling_text/handling_line.h"
#include "handling/handling_store.h"
#include "test_support.h"

#include <cstring>
#include <string>

using namespace gw;

namespace {

// Overwrites one row of the game's identifier table with kHandlingNameRowSize bytes taken from
// bytes, so bytes must hold at least that many.
void PlantRow(int handlingIndex, const void* bytes) {
    testbed::WriteBytes(testbed::kHandlingNameTable + static_cast<uint32_t>(handlingIndex) * testbed::kHandlingNameRowSize,
                        bytes, testbed::kHandlingNameRowSize);
}

} // namespace

TEST(HandlingIdentifiers, CopyLineNamesEveryModelAsTheGameDoes) {
    sim::Boot();
    CaptureFactoryHandling();
    for (int i = 0; i < kModelCount; ++i) {
        SCOPED_TRACE(400 + i);
        // The model's entry index picks its identifier. Models that share an entry, as 448 and 462
        // do, therefore give the same word.
        const std::string expected = testbed::kHandlingIdentifiers[testbed::kHandlingIndexByModel[i]];
        EXPECT_EQ(HandlingLineIdentifier(i), expected);
        const std::string line = FormatHandlingLine(i, Live(i));
        // The written line must start with that identifier followed by a space.
        EXPECT_EQ(line.substr(0, expected.size() + 1), expected + " ");
    }
    const struct {
        int model;
        const char* identifier;
    } examples[] = {{411, "INFERNUS"}, {400, "LANDSTAL"}, {424, "BFINJECT"}, {462, "MOPED"}, {448, "MOPED"},
                    {596, "POLICE_LA"}, {599, "POLRANGER"}, {604, "GLENDALE"}};
    for (const auto& example : examples) {
        SCOPED_TRACE(example.model);
        EXPECT_EQ(HandlingLineIdentifier(example.model - 400), example.identifier);
    }
}

TEST(HandlingIdentifiers, ARowIsReadFromTheGameAndOurOwnNameTakesItsPlaceWhenItIsNoIdentifier) {
    sim::Boot();
    const char renamed[14] = "MY_INFERNUS";
    char unterminated[14];
    // A row with no terminating zero anywhere in it.
    std::memset(unterminated, 'A', sizeof unterminated);
    const char control[14] = "BAD\x01NAME";
    const char empty[14] = "";
    const char spaced[14] = "TWO WORDS";
    const char high[14] = "CAF\xC9";
    PlantRow(11, renamed);
    PlantRow(0, unterminated);
    PlantRow(1, control);
    PlantRow(2, empty);
    PlantRow(3, spaced);
    PlantRow(4, high);
    // Capture comes after planting, so the planted rows are the ones read.
    CaptureFactoryHandling();
    EXPECT_EQ(HandlingLineIdentifier(11), "MY_INFERNUS");
    // Rows 0 to 4 each hold something that is no identifier: no terminator, a control byte,
    // nothing, a space, and a byte above ASCII. Each of these models falls back to its own name,
    // while row 11's valid new word is taken.
    const char* const fallback[] = {"LANDSTAL", "BRAVURA", "BUFFALO", "LINERUN", "PEREN"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(HandlingLineIdentifier(i), fallback[i]);
    }
}

TEST(HandlingIdentifiers, ALineNamesItsEntryByTheGamesIdentifierOrAFormerOne) {
    sim::Boot();
    CaptureFactoryHandling();
    const struct {
        const char* word;
        int index;
    } rows[] = {
        {"INFERNUS", 11}, {"infernus", 11}, {"Police_LA", 147}, {"RCRAIDER", 209},
        {"LANDSTALKER", 0}, {"bfinjection", 23},           // former identifiers
        {"HOTRINGRACERB", 69}, {"POLICECAR", 147},           // a former name of several models: the first
        {"BIKE", 162},                                        // the game's name wins over the former one (Bike, 509)
        {"NOSUCHCAR", -1}, {"", -1}, {"INFERNUSINFERNUSINFE", -1}, {"INFERNUS ", -1},
    };
    // Matching ignores case. A trailing space or a 20-letter word matches nothing, and -1 means no
    // entry.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.word);
        EXPECT_EQ(FindHandlingIdentifier(row.word), row.index);
    }
}
