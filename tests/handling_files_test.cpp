// Handling files of the game's format in the profile folder: import, export, the changed lines.
#include <gtest/gtest.h>

#include "common/testbed_memory.h"
#include "handling/handling_store.h"
#include "numbers/number_text.h"
#include "profile_test_support.h"
#include "profiles/handling_files.h"
#include "test_support.h"

#include <sys/stat.h>

#include <string>
#include <vector>

using namespace gw;
using gw::test::English;
using gw::test::ReadFile;
using gw::test::TempGameDir;
using gw::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// The Infernus line of the game's file: its identifier, 35 values and a newline. Tests write it as
// a profile file, alone or with extra text, and can cut off its mass at the space that follows it.
const std::string kInfernus = "INFERNUS 1400.0 2725.3 1.5 0.0 0.0 -0.25 70 0.70 0.8 0.50 5 240.0 30.0 10.0 4 P 11.0 0.51 0 "
                              "30.0 1.2 0.19 0.0 0.25 -0.10 0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1\n";

// Before each test the simulated game is booted and the factory records are captured for
// comparison. The profile library is then pointed at SAMPFUNCS/Gripwise, the same folder where
// dir.Profile places the planted files.
class HandlingFiles : public ::testing::Test {
protected:
    void SetUp() override {
        sim::Boot();
        CaptureFactoryHandling();
        TheProfileLibrary().folder = "SAMPFUNCS/Gripwise";
    }
    // True when every live record still equals its factory record. A refused import is thus shown
    // to have applied none of its lines, not even valid ones that come before the bad one.
    static bool NothingChanged() {
        for (int i = 0; i < kModelCount; ++i)
            if (!test::SameRecord(Live(i), Factory(i)))
                return false;
        return true;
    }
    // The game directory the tests plant files in. Profile(name) is a path in the profile folder,
    // Folder() is that folder and Root() is the directory above SAMPFUNCS.
    TempGameDir dir;
};

} // namespace

// Every third model (0, 3, 6, ...) gets four kinds of change: its mass rises by 10 per index, its
// engine acceleration is multiplied by 1.5, its collision multiplier is fixed at 0.3 and one
// handling flag bit is toggled by XOR with 0x40. A bit lost in the hex columns would therefore
// show.
TEST_F(HandlingFiles, ExportedHandlingImportsBackFieldForField) {
    for (int i = 0; i < kModelCount; i += 3) {
        Live(i).Mass += 10.0f * static_cast<float>(i);
        Live(i).fEngineAcceleration *= 1.5f;
        Live(i).fCollisionDamageMultiplier = 0.3f;
        Live(i).handlingFlags ^= 0x40u;
    }
    // The edits are synced before the snapshot and the export, as in the other tests that edit
    // Live records.
    SyncSharedEntries();
    std::vector<HandlingRecord> tuned;
    for (int i = 0; i < kModelCount; ++i)
        tuned.push_back(Live(i));
    // The second argument false asks for every entry, not only the changed ones.
    ASSERT_TRUE(ExportHandlingFile("tuned", false)) << LastProfileOutcome();
    // 259 lines are 210 car, 13 bike, 24 flying and 12 boat lines, the same count as the export of
    // an unchanged game.
    EXPECT_EQ(LastProfileOutcome(), "Exported \"tuned.cfg\": 259 lines");
    const std::string text = ReadFile(dir.Profile("tuned.cfg"));
    // rfind(prefix, 0) == 0 is the starts-with test: the file must open with its header comment.
    EXPECT_EQ(text.rfind("; Handling written by Gripwise", 0), 0u);
    EXPECT_NE(text.find("\nLANDSTAL "), std::string::npos);
    EXPECT_NE(text.find("\n;the end\n"), std::string::npos);

    // Restoring first makes every matching value come from the file rather than from the edits
    // still held in memory.
    RestoreAll();
    ASSERT_TRUE(ImportHandlingFile("tuned")) << LastProfileOutcome();
    // Of the 259 written lines, 252 are taken and the other 7 belong to entries no model uses.
    EXPECT_EQ(LastProfileOutcome(),
              "Imported \"tuned.cfg\": Took 252 lines into 212 models. Not applied: 7 lines of entries no model uses.");
    for (int i = 0; i < kModelCount; ++i)
        EXPECT_TRUE(test::SameRecordLanded(Live(i), tuned[static_cast<size_t>(i)])) << 400 + i;
}

// The six entries no model uses keep their lines, as the game has them: an export of everything is a
// whole handling file, 210 car lines, 13 bike, 24 flying and 12 boat lines.
TEST_F(HandlingFiles, AnExportOfEverythingHoldsEveryEntryOfTheGame) {
    ASSERT_TRUE(ExportHandlingFile("all", false)) << LastProfileOutcome();
    EXPECT_EQ(LastProfileOutcome(), "Exported \"all.cfg\": 259 lines");
    const std::string text = ReadFile(dir.Profile("all.cfg"));
    // Lines are sorted by their first character: '!' is a bike line, '$' a flying line, '%' a boat
    // line and anything else a car line. Lines starting with ';' are comments and are not counted.
    int lines[4] = {};   // car, bike, flying, boat
    // Each step jumps just past the next newline. The loop relies on the text ending in a newline,
    // so that the last step lands on text.size().
    for (size_t start = 0; start < text.size(); start = text.find('\n', start) + 1) {
        const char first = text[start];
        if (first != ';')
            ++lines[first == '!' ? 1 : first == '$' ? 2 : first == '%' ? 3 : 0];
    }
    EXPECT_EQ(lines[0], 210);
    EXPECT_EQ(lines[1], 13);
    EXPECT_EQ(lines[2], 24);
    EXPECT_EQ(lines[3], 12);
    // Indices into the game's handling table of the six entries no model uses, with the identifier
    // each must be written under.
    const struct { int index; const char* identifier; } unused[] = {
        {44, "AIRTRAIN"}, {76, "BLOODRB"}, {104, "RANGER"}, {141, "FLOAT"}, {161, "ROLLER"}, {178, "RIO"}};
    for (const auto& entry : unused) {
        SCOPED_TRACE(entry.identifier);
        // The entry's factory mass is read straight from the game's table, at byte 4 of its row,
        // so the check does not go through any model's record.
        const float mass = testbed::Read<float>(testbed::kHandlingTable + static_cast<uint32_t>(entry.index) * testbed::kEntrySize + 0x04);
        // The entry's line must begin with its identifier followed by that mass in its shortest
        // text. An unused entry is therefore written with the game's own value.
        EXPECT_NE(text.find("\n" + std::string(entry.identifier) + " " + ShortestFloatText(mass) + " "), std::string::npos);
    }
    // RIO also has a boat line, marked '%', besides the unmarked line found above.
    EXPECT_NE(text.find("\n% RIO "), std::string::npos);
}

// Unlike the Infernus row "limits too close" further down, which refuses to export, the boat given
// by BoatWithLimitsNotApart exports in full and reads back unchanged.
TEST_F(HandlingFiles, ABoatsLimitsThatAreNotApartExportAndImportBack) {
    const int boat = test::BoatWithLimitsNotApart();
    const HandlingRecord edited = Live(boat);
    ASSERT_TRUE(ExportHandlingFile("all", false)) << LastProfileOutcome();
    RestoreAll();
    ASSERT_TRUE(ImportHandlingFile("all")) << LastProfileOutcome();
    EXPECT_TRUE(test::SameRecordLanded(Live(boat), edited));
}

TEST_F(HandlingFiles, ChangedOnlyAndTheClipboardCarryTheChangedEntries) {
    // Static so that the captureless lambda below can write to it.
    static std::string clipboard;
    const auto copy = [](const char* text) { clipboard = text; };
    // Nothing has been edited yet, so there is nothing to copy.
    CopyChangedLines(copy);
    EXPECT_EQ(LastProfileOutcome(), "No entry differs from the factory's.");
    EXPECT_FALSE(ExportHandlingFile("changed", true));   // a file of no line would not import
    EXPECT_EQ(LastProfileOutcome(), "Could not export \"changed.cfg\": nothing changed");
    EXPECT_FALSE(fs::exists(dir.Profile("changed.cfg")));
    // Index 11 is model 411, whose line is INFERNUS, and index 102 is model 502, whose line is
    // HOTRING. The copy therefore holds exactly 2 lines.
    Live(11).Mass = 1234.0f;
    Live(102).Mass = 2345.0f;   // 494, 502 and 503: one entry, one line
    SyncSharedEntries();
    CopyChangedLines(copy);
    EXPECT_EQ(LastProfileOutcome(), "Copied 2 changed lines.");
    // A mass of 1234.0f is written as "1234", the shortest text that reads back, and the Infernus
    // line comes first.
    EXPECT_EQ(clipboard.rfind("INFERNUS 1234 ", 0), 0u) << clipboard;
    EXPECT_NE(clipboard.find("\nHOTRING 2345 "), std::string::npos) << clipboard;
    ASSERT_TRUE(ExportHandlingFile("changed", true));
    EXPECT_EQ(LastProfileOutcome(), "Exported \"changed.cfg\": 2 lines");
    // The changed-only file holds the same text that went to the clipboard.
    EXPECT_NE(ReadFile(dir.Profile("changed.cfg")).find(clipboard), std::string::npos);
}

// What is written must read back, in a fresh session and in the game's own loader.
TEST_F(HandlingFiles, WhatWouldNotReadBackIsNeitherExportedNorCopied) {
    // Each row spoils the Infernus record one way. Copying and both kinds of export must then fail
    // with the same reason.
    const struct {
        const char* what;
        void (*spoil)(HandlingRecord&);
        const char* why;
    } rows[] = {
        {"limits too close", [](HandlingRecord& r) {   // left so by the editors, with their warning
             r.SuspensionUpperLimit = 0.2f;
             r.SuspensionLowerLimit = 0.195f; },
         "Infernus, suspension upper limit: 0.2 must be above the lower limit 0.195 + 0.01"},
        {"collision damage beyond a float in the file", [](HandlingRecord& r) {
             // The record's mass of 3e38 times its multiplier of 3.4028235e38, divided by 2000,
             // gives about 5.1042e73 in the file. That is far past a float's 3.4e38, although the
             // multiplier alone is a valid float.
             r.Mass = 3e38f;
             r.fCollisionDamageMultiplier = 3.4028235e38f; },
         "Infernus, collision damage: its value in the file, 5.1042352e+73, lies beyond the float range"},
        {"max velocity beyond a float in the file", [](HandlingRecord& r) { r.max_speed = 3e38f; },
         "Infernus, max velocity: its value in the file, 4.499996261225103e+40, lies beyond the float range"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Restoring before each row leaves only that row's spoil in the record.
        RestoreAll();
        static std::string clipboard;
        // A sentinel value: a refused copy must leave the clipboard untouched.
        clipboard = "OLD";
        row.spoil(Live(11));
        CopyChangedLines([](const char* text) { clipboard = text; });
        EXPECT_EQ(LastProfileOutcome(), std::string("Could not copy the changed lines: ") + row.why);
        EXPECT_EQ(clipboard, "OLD");
        // Both the whole-file and the changed-only export carry the spoiled Infernus, so both
        // refuse.
        for (const bool changedOnly : {false, true}) {
            EXPECT_FALSE(ExportHandlingFile("tuned", changedOnly));
            EXPECT_EQ(LastProfileOutcome(), std::string("Could not export \"tuned.cfg\": ") + row.why);
        }
        // A refused export leaves no file behind, not even a partial one.
        EXPECT_FALSE(fs::exists(dir.Profile("tuned.cfg")));
    }
}

// Notepad's "UTF-8" puts a byte-order mark before the first line.
TEST_F(HandlingFiles, AByteOrderMarkIsSkipped) {
    // find(' ', 9) skips the 9 characters of "INFERNUS " and lands on the space after the mass.
    // The rest of the line is kept and the mass becomes 1500.
    WriteFile(dir.Profile("notepad.cfg"), "\xEF\xBB\xBFINFERNUS 1500" + kInfernus.substr(kInfernus.find(' ', 9)));
    EXPECT_TRUE(ImportHandlingFile("notepad")) << LastProfileOutcome();
    // The new mass shows that the identifier was recognised despite the three marker bytes before
    // it.
    EXPECT_EQ(Live(11).Mass, 1500.0f);
}

// A link is followed while it stays in the profile folder (the folder itself may be a link).
TEST_F(HandlingFiles, ALinkWithinTheFolderImports) {
    WriteFile(dir.Profile("mod.cfg"), kInfernus);
    // same.cfg points at mod.cfg beside it. round.cfg leaves the folder for SAMPFUNCS and comes
    // back into Gripwise. linked is a second name for the folder itself.
    fs::create_symlink("mod.cfg", dir.Profile("same.cfg"));
    fs::create_symlink("../Gripwise/mod.cfg", dir.Profile("round.cfg"));
    fs::create_directory_symlink("Gripwise", dir.Root() / "SAMPFUNCS" / "linked");
    // Each link is imported through both the real folder and the linked one, four imports in all.
    for (const char* folder : {"SAMPFUNCS/Gripwise", "SAMPFUNCS/linked"})
        for (const char* name : {"same", "round"}) {
            SCOPED_TRACE(std::string(folder) + " " + name);
            TheProfileLibrary().folder = folder;
            RestoreAll();
            EXPECT_TRUE(ImportHandlingFile(name)) << LastProfileOutcome();
            EXPECT_EQ(Live(11).Mass, 1400.0f);
        }
}

// Only the start of each outcome is checked. Where a row's expected text ends at ": ", any reason
// may follow. A FIFO would block a reader with no writer, and "nul" is a reserved device name on
// Windows.
TEST_F(HandlingFiles, WhatCannotBeImportedIsRefusedBeforeReadingAndChangesNothing) {
    const struct {
        const char* name;
        void (*plant)(const TempGameDir&);
        const char* outcome;
    } rows[] = {
        {"missing", [](const TempGameDir&) {}, "Could not import \"missing.cfg\": "},
        {"folder", [](const TempGameDir& d) { fs::create_directory(d.Profile("folder.cfg")); }, "Could not import \"folder.cfg\": "},
        {"huge", [](const TempGameDir& d) { WriteFile(d.Profile("huge.cfg"), kInfernus + std::string(1u << 20, ';')); },
         "Could not import \"huge.cfg\": the file is too large"},
        {"fifo", [](const TempGameDir& d) { mkfifo(d.Profile("fifo.cfg").c_str(), 0644); }, "Could not import \"fifo.cfg\": "},
        {"loop", [](const TempGameDir& d) { fs::create_symlink("loop.cfg", d.Profile("loop.cfg")); }, "Could not import \"loop.cfg\": "},
        {"outside", [](const TempGameDir& d) {
             // Profile gives Root/SAMPFUNCS/Gripwise/outside.cfg, so "../../outside.cfg" resolves
             // to Root/outside.cfg, two levels above the folder.
             WriteFile(d.Root() / "outside.cfg", kInfernus);
             fs::create_symlink("../../outside.cfg", d.Profile("outside.cfg")); },
         "Could not import \"outside.cfg\": a link to a file outside the profile folder"},
        {"back-in", [](const TempGameDir& d) {   // out of the folder, then to a link that leads back out
             fs::create_directory(d.Root() / "elsewhere");
             WriteFile(d.Root() / "elsewhere" / "mod.cfg", kInfernus);
             // "in" lies inside the folder but points at Root/elsewhere. The target in/mod.cfg of
             // back-in.cfg is therefore outside, although its path text starts inside.
             fs::create_symlink("../../elsewhere", d.Folder() / "in");
             fs::create_symlink("in/mod.cfg", d.Profile("back-in.cfg")); },
         "Could not import \"back-in.cfg\": a link to a file outside the profile folder"},
        {"prefix", [](const TempGameDir& d) {    // a sibling whose name starts with the folder's
             // Gripwise2 begins with the text "Gripwise", so the check must compare whole path
             // components rather than a string prefix.
             fs::create_directory(d.Root() / "SAMPFUNCS" / "Gripwise2");
             WriteFile(d.Root() / "SAMPFUNCS" / "Gripwise2" / "prefix.cfg", kInfernus);
             fs::create_symlink("../Gripwise2/prefix.cfg", d.Profile("prefix.cfg")); },
         "Could not import \"prefix.cfg\": a link to a file outside the profile folder"},
        {"de/vice", [](const TempGameDir&) {}, "Could not import \"de/vice.cfg\": "},
        {"nul", [](const TempGameDir&) {}, "Could not import \"nul.cfg\": "},
        {"bad", [](const TempGameDir& d) { WriteFile(d.Profile("bad.cfg"), kInfernus + "NOSUCHCAR 1 2\n"); },
         "Could not import \"bad.cfg\": line 2: unknown identifier 'NOSUCHCAR'; lines at fault: 1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows plant into the same directory, which works because each uses its own name.
        row.plant(dir);
        EXPECT_FALSE(ImportHandlingFile(row.name));
        EXPECT_EQ(LastProfileOutcome().rfind(row.outcome, 0), 0u) << LastProfileOutcome();
        // Even the first, valid line of the "bad" file must not have been applied.
        EXPECT_TRUE(NothingChanged());
    }
}
