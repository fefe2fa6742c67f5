// The profile library on disk: save, load, delete and list over a registry fixture; atomic save
// under injected failures; refused names; the full 7,402-setting profile; the default profile at
// start-up in the simulated game.
#include <gtest/gtest.h>

#include "handling/handling_fields.h"
#include "handling/handling_store.h"
#include "menu/menu_state.h"
#include "plugin/lifecycle.h"
#include "plugin/setting_bindings.h"
#include "profile_test_support.h"
#include "seams/platform_services.h"
#include "sim_game.h"
#include "test_support.h"

#include <imgui.h>

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <limits>

using namespace gw;
using gw::test::FixtureProfileText;
using gw::test::FixtureVariables;
using gw::test::ReadFile;
using gw::test::Snapshot;
using gw::test::TempGameDir;
using gw::test::Tree;
using gw::test::WriteFile;
namespace fs = std::filesystem;

namespace {

// The library with the small fixture registry, in a fresh game directory.
class ProfileLibraryFixture : public ::testing::Test {
protected:
    // Points the library at the fixture's small registry, so every save and load in these tests
    // reads and writes only vars_. It also resets the working document to null, so no members
    // carried from a file loaded in an earlier test reach this test's saves.
    void SetUp() override {
        TheProfileLibrary().registry = vars_.Registry();
        WorkingDocument() = nullptr;
    }
    // Empties the registry so that nothing later writes through it into a fixture that is gone. It
    // also drops any injected replace hook, so a failure injected by one test cannot make the next
    // test's saves fail.
    void TearDown() override {
        TheProfileLibrary().registry.clear();
        profiles_testing::SetReplaceFile(nullptr);
    }

    // The values the registry reads and writes. The hostile-folder test resets it after each row
    // by assignment, which keeps it at the same address.
    FixtureVariables vars_;
    // A fresh game directory for each test. Root() is the game folder, Folder() is the profile
    // folder inside it, and Profile(name) is a file in that profile folder.
    TempGameDir dir_;
};

// Turns a listing into a set, so tests can compare it without relying on the order ListProfiles
// returns. Duplicates would collapse, which is why ListingRules also checks the count.
std::set<std::string> Sorted(const std::vector<std::string>& names) { return {names.begin(), names.end()}; }

// compare clamps the length to the text, so a text shorter than the prefix compares unequal and
// gives false rather than reading past its end.
bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

} // namespace

//-----------------------------------------------------------------------------
// Saving
//-----------------------------------------------------------------------------

TEST_F(ProfileLibraryFixture, SaveWritesTheExactBytesAndNothingElse) {
    // The outcome text is streamed on failure, so a refused save shows its reason in the test log.
    ASSERT_TRUE(SaveProfile("small")) << LastProfileOutcome();
    EXPECT_EQ(LastProfileOutcome(), "Saved \"small.gripwise\"");
    // The file must hold exactly the fixture's text. The folder must then hold that one file and
    // no leftover temporary.
    EXPECT_EQ(ReadFile(dir_.Profile("small.gripwise")), FixtureProfileText());
    EXPECT_EQ(Tree(dir_.Folder()), (std::set<std::string>{"small.gripwise"}));
}

TEST_F(ProfileLibraryFixture, SaveReplacesAnExistingFileWhole) {
    // The old file is 100,000 bytes, far longer than the new text. If the save wrote over it in
    // place, the tail of x's would survive and the byte comparison would fail.
    WriteFile(dir_.Profile("race.gripwise"), std::string(100000, 'x'));
    ASSERT_TRUE(SaveProfile("race")) << LastProfileOutcome();
    EXPECT_EQ(ReadFile(dir_.Profile("race.gripwise")), FixtureProfileText());
    EXPECT_EQ(Tree(dir_.Folder()), (std::set<std::string>{"race.gripwise"}));
}

TEST_F(ProfileLibraryFixture, SaveAppendsTheExtensionToAnyAcceptedName) {
    // Each accepted name paired with the file it must produce. The file is always the name with
    // the extension appended, even when the name already ends with it.
    struct Row { const char* name; const char* file; };
    const Row rows[] = {
        {"default", "default.gripwise"},
        {"my profile", "my profile.gripwise"},            // spaces stay
        {"x.gripwise", "x.gripwise.gripwise"},            // the extension is always added
        {"a.old", "a.old.gripwise"},
        {"CONSOLE", "CONSOLE.gripwise"},                  // not a device name
        {"COM10", "COM10.gripwise"},
        {"...", "....gripwise"},
        {" lead", " lead.gripwise"},
        {"\xc3\xbc" "ber", "\xc3\xbc" "ber.gripwise"},
    };
    // Every row saves into the same folder. The nine resulting file names are all distinct, so
    // none replaces another.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(SaveProfile(row.name)) << LastProfileOutcome();
        EXPECT_EQ(LastProfileOutcome(), std::string("Saved \"") + row.file + "\"");
        EXPECT_EQ(ReadFile(dir_.Profile(row.file)), FixtureProfileText());
    }
    // Nine distinct files were written, so the listing must report nine entries.
    EXPECT_EQ(ListProfiles().size(), std::size(rows));
}

// This file sits in the profile folder's parent, where a name like "../x" would land. The final
// check proves no refused name reached it.
TEST_F(ProfileLibraryFixture, SaveRefusesNamesThatCouldLeaveTheFolderOrThatWindowsRefuses) {
    WriteFile(dir_.Root() / "SAMPFUNCS" / "x.gripwise", "OLD");
    struct Row { std::string name; const char* reason; };
    const Row rows[] = {
        {"", "the name is empty"},
        {"../x", "cannot contain '/' or '\\'"},
        {"..\\x", "cannot contain '/' or '\\'"},
        {"sub/x", "cannot contain '/' or '\\'"},
        {"/tmp/x", "cannot contain '/' or '\\'"},
        {"..", "cannot be \".\" or \"..\""},
        {".", "cannot be \".\" or \"..\""},
        {"C:x", "cannot contain ':'"},
        {"x:stream", "cannot contain ':'"},
        {"a<b", "cannot contain '<'"},
        {"a>b", "cannot contain '>'"},
        {"a\"b", "cannot contain '\"'"},
        {"a|b", "cannot contain '|'"},
        {"a?b", "cannot contain '?'"},
        {"a*b", "cannot contain '*'"},
        {"tab\there", "control characters"},
        {std::string("nul\0byte", 8), "control characters"},
        {"line\nbreak", "control characters"},
        {"del\x7f", "control characters"},
        {"CON", "reserved for a device"},
        {"con", "reserved for a device"},
        {"Nul", "reserved for a device"},
        {"PRN", "reserved for a device"},
        {"aux.txt", "reserved for a device"},
        {"COM1", "reserved for a device"},
        {"lpt9", "reserved for a device"},
        {"COM0", "reserved for a device"},
        {"CON ", "reserved for a device"},
        {"COM\xc2\xb9", "reserved for a device"},
    };
    // The snapshot covers the whole game root, not just the profile folder, so a stray file
    // written anywhere counts as a failure.
    const auto before = Tree(dir_.Root());
    for (const Row& row : rows) {
        // PrintToString escapes the tab, newline, DEL and embedded NUL, so the trace stays
        // readable. The NUL row is built with an explicit length of 8 so that the byte after "nul"
        // is kept.
        SCOPED_TRACE(::testing::PrintToString(row.name));
        EXPECT_FALSE(SaveProfile(row.name));
        // Each refusal must carry the save prefix and contain its row's reason. The rows also show
        // that device names are matched regardless of case, with an extension, and with a trailing
        // space.
        EXPECT_TRUE(StartsWith(LastProfileOutcome(), "Could not save \"")) << LastProfileOutcome();
        EXPECT_NE(LastProfileOutcome().find(row.reason), std::string::npos) << LastProfileOutcome();
        EXPECT_EQ(Tree(dir_.Root()), before);
    }
    EXPECT_EQ(ReadFile(dir_.Root() / "SAMPFUNCS" / "x.gripwise"), "OLD");
}

namespace {

// Every entry under `root` (links not followed): "file 0644 CONTENT", "folder", "link -> TARGET", "pipe".
using Files = std::map<std::string, std::string>;
// The walk uses error codes, so an unreadable subfolder ends it quietly instead of throwing. lstat
// describes each link itself rather than its target. Keys are paths relative to root, such as
// "SAMPFUNCS/Gripwise/race.gripwise".
Files FilesUnder(const fs::path& root) {
    Files files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        struct stat status;
        if (lstat(it->path().c_str(), &status) != 0)
            continue;
        std::string& entry = files[it->path().lexically_relative(root).string()];
        char mode[8];
        // Only the permission bits are kept, as four octal digits: a file created under umask 022
        // prints as "0644". Folder, link and pipe entries omit the mode.
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        // Links are recorded by their stored target text. This lets a row show that a link was
        // replaced or removed, not followed.
        if (S_ISLNK(status.st_mode))
            entry = "link -> " + fs::read_symlink(it->path()).string();
        else if (S_ISDIR(status.st_mode))
            entry = "folder";
        else if (S_ISFIFO(status.st_mode))
            entry = "pipe";
        else if (S_ISREG(status.st_mode) && it->path().filename() == "filler")
            entry = "filler";
        else
            entry = std::string("file ") + mode + " " + ReadFile(it->path());
    }
    return files;
}

// Tests run as root on some machines: file permissions then bind only once the capabilities that
// override them are out of the effective set. Gives them back when it goes.
class FilePermissionsObeyed {
public:
    // Version 3 of the capability header needs two data words, because the 64 capability bits are
    // split into two 32-bit halves. If capget fails, nothing is lowered and the destructor does
    // nothing.
    FilePermissionsObeyed() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // All three capabilities are numbered below 32, so they live in the first word. Only the
        // effective set is cleared: the permitted set keeps them, which is what allows the
        // destructor to raise them again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        // lowered_ records whether capset succeeded, so the destructor restores only a change that
        // was actually made.
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    // Restores the exact sets read at construction. The test scopes this object to the single
    // operation, so setting up and inspecting files still run with the full capabilities.
    ~FilePermissionsObeyed() {
        if (lowered_)
            syscall(SYS_capset, &header_, saved_);
    }

private:
    // Zero-initialised so a failed capget leaves nothing undefined behind.
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// A full disk: a 64 KiB file system of its own mounted over the profile folder (in a mount
// namespace of this test process) and filled up. False when this machine lets no test mount.
bool MountFullDisk(const fs::path& folder) {
    // The process enters its own mount namespace once. Later rows reuse it, because a second
    // unshare would nest another namespace.
    static bool inOwnNamespace = false;
    if (!inOwnNamespace) {
        const uid_t uid = getuid();
        const gid_t gid = getgid();
        // A plain mount namespace needs the right to administer mounts. Without that right, a user
        // namespace is created together with it, and the process's own uid and gid are mapped onto
        // themselves so that files keep their owners.
        if (unshare(CLONE_NEWNS) != 0) {
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
                return false;
            // The kernel accepts an unprivileged gid_map only after setgroups has been denied, so
            // this write must come before the gid map.
            WriteFile("/proc/self/setgroups", "deny");
            WriteFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1");
            WriteFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1");
        }
        // Makes every mount private, recursively, so the tmpfs mounted below does not propagate
        // back into the namespace the process came from.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return false;
        inOwnNamespace = true;
    }
    // The tmpfs hides whatever the profile folder held. The "OLD" profile is therefore written
    // again onto it, so the row's before-and-after check has its file to protect.
    if (mount("gripwise-full", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return false;
    // The profile is written before the filler, so it is sure to fit on the 64 KiB file system.
    WriteFile(folder / "race.gripwise", "OLD");
    FILE* filler = std::fopen((folder / "filler").c_str(), "wb");
    const std::string block(4096, 'x');
    // Writes 4 KiB blocks and flushes each one, so a short write surfaces at once. The loop stops
    // at the first failure, which leaves the file system with no room for a temporary file.
    while (filler != nullptr && std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {
    }
    if (filler != nullptr)
        std::fclose(filler);
    return true;
}

} // namespace

// Hostile set-ups of the profile folder: what each operation reports, and every file before and
// after (nothing lost, nothing outside the folder touched, no temporary file left behind).
TEST_F(ProfileLibraryFixture, HostileFolderSetUps) {
    using Arrange = std::function<bool(const TempGameDir&)>;   // false: this machine cannot set it up
    // One hostile set-up: how to arrange it, the folder mode during the operation, which operation
    // to run, and the exact result and file changes expected.
    struct Row {
        const char* name;
        Arrange arrange;
        int folderMode;                        // the profile folder's mode during the operation, -1: as it is
        const char* operation;                 // "save race", "load race.gripwise", "list"
        bool ok;
        std::string outcome;                   // LastProfileOutcome(), or the listed names joined by ','
        Files changed;                         // entries of the tree that differ afterwards ("" = gone)
    };
    // With umask 022, files the save creates get mode 0644, which the saved entry below spells
    // out.
    umask(022);
    // The entry FilesUnder gives for a freshly saved profile: a 0644 file holding the fixture's
    // text.
    const std::string saved = std::string("file 0644 ") + FixtureProfileText();
    // The name the save of "race" uses for its temporary file. In the rows, whatever sits there is
    // either removed by a successful save or blocks the save entirely.
    const auto temporary = [](const TempGameDir& dir) { return dir.Profile("~race.tmp"); };
    // The first rows put a link, a dangling link, a pipe or a stale file at the temporary name.
    // Each save still succeeds and the temporary name ends up gone. Because outside.txt is checked
    // afterwards, none of these may have been followed.
    const Row rows[] = {
        {"a link at the temporary name, to a file outside the folder",
         [&](const TempGameDir& dir) { fs::create_symlink("../../outside.txt", temporary(dir)); return true; },
         -1, "save race", true, "Saved \"race.gripwise\"", {{"SAMPFUNCS/Gripwise/race.gripwise", saved}, {"SAMPFUNCS/Gripwise/~race.tmp", ""}}},
        {"a dangling link at the temporary name",
         [&](const TempGameDir& dir) { fs::create_symlink("../../nowhere.txt", temporary(dir)); return true; },
         -1, "save race", true, "Saved \"race.gripwise\"", {{"SAMPFUNCS/Gripwise/race.gripwise", saved}, {"SAMPFUNCS/Gripwise/~race.tmp", ""}}},
        {"a pipe at the temporary name",
         [&](const TempGameDir& dir) { return mkfifo(temporary(dir).c_str(), 0644) == 0; },
         -1, "save race", true, "Saved \"race.gripwise\"", {{"SAMPFUNCS/Gripwise/race.gripwise", saved}, {"SAMPFUNCS/Gripwise/~race.tmp", ""}}},
        {"a stale temporary file",
         [&](const TempGameDir& dir) { WriteFile(temporary(dir), "STALE"); return true; },
         -1, "save race", true, "Saved \"race.gripwise\"", {{"SAMPFUNCS/Gripwise/race.gripwise", saved}, {"SAMPFUNCS/Gripwise/~race.tmp", ""}}},
        {"a folder at the temporary name",
         [&](const TempGameDir& dir) { fs::create_directory(temporary(dir)); return true; },
         -1, "save race", false, "Could not save \"race.gripwise\": cannot create a temporary file: Is a directory", {}},
        {"a link at the profile's own name is replaced, its target kept",
         [&](const TempGameDir& dir) { fs::remove(dir.Profile("race.gripwise")); fs::create_symlink("../../outside.txt", dir.Profile("race.gripwise")); return true; },
         -1, "save race", true, "Saved \"race.gripwise\"", {{"SAMPFUNCS/Gripwise/race.gripwise", saved}}},
        {"the file's permissions are kept",
         [&](const TempGameDir& dir) { return chmod(dir.Profile("race.gripwise").c_str(), 0640) == 0; },
         -1, "save race", true, "Saved \"race.gripwise\"", {{"SAMPFUNCS/Gripwise/race.gripwise", std::string("file 0640 ") + FixtureProfileText()}}},
        {"a read-only file",
         [&](const TempGameDir& dir) { return chmod(dir.Profile("race.gripwise").c_str(), 0444) == 0; },
         -1, "save race", false, "Could not save \"race.gripwise\": the file is read-only", {}},
        {"a folder at the profile's name",
         [&](const TempGameDir& dir) { fs::remove(dir.Profile("race.gripwise")); fs::create_directory(dir.Profile("race.gripwise")); return true; },
         -1, "save race", false, "Could not save \"race.gripwise\": a folder of that name is in the way", {}},
        {"a read-only folder", [](const TempGameDir&) { return true; }, 0555, "save race", false, "Could not save \"race.gripwise\": cannot write the temporary file: Permission denied", {}},
        {"an unreadable folder: nothing listed", [](const TempGameDir&) { return true; }, 0311, "list", true, "", {}},
        {"an unreadable folder: loading by name works",
         [&](const TempGameDir& dir) { WriteFile(dir.Profile("race.gripwise"), "{\"menu.key\": 77}"); return true; },
         0311, "load race.gripwise", true, "Loaded \"race.gripwise\"", {}},
        {"a folder nobody may enter", [](const TempGameDir&) { return true; }, 0, "load race.gripwise", false,
         "Could not load \"race.gripwise\": Permission denied", {}},
        {"a folder nobody may enter", [](const TempGameDir&) { return true; }, 0, "save race", false,
         "Could not save \"race.gripwise\": Permission denied", {}},
        {"the folder missing: created by the save",
         [&](const TempGameDir& dir) { fs::remove_all(dir.Folder()); return true; },
         -1, "save race", true, "Saved \"race.gripwise\"", {{"SAMPFUNCS/Gripwise", "folder"}, {"SAMPFUNCS/Gripwise/race.gripwise", saved}}},
        {"the game's SAMPFUNCS folder missing",
         [&](const TempGameDir& dir) { fs::remove_all(dir.Root() / "SAMPFUNCS"); return true; },
         -1, "save race", false, "Could not save \"race.gripwise\": cannot create the profile folder SAMPFUNCS/Gripwise: No such file or directory", {}},
        {"a full disk",
         [&](const TempGameDir& dir) { return MountFullDisk(dir.Folder()); },
         -1, "save race", false, "Could not save \"race.gripwise\": cannot write the temporary file: No space left on device", {}},
        {"replacing refused (a locked target on Windows)",
         [&](const TempGameDir&) {
             // The hook replaces the final replacing step with one that always fails. Its error
             // text is passed through after "cannot replace the file: ", and the old profile stays
             // intact.
             profiles_testing::SetReplaceFile([](const std::string&, const std::string&, std::string& error) {
                 error = "injected: the file is in use";
                 return false;
             });
             return true;
         },
         -1, "save race", false, "Could not save \"race.gripwise\": cannot replace the file: injected: the file is in use", {}},
        {"a working document that is not an object",
         [&](const TempGameDir&) { WorkingDocument() = nlohmann::json::array({1}); return true; },
         -1, "save race", false, "Could not save \"race.gripwise\": the working document is an array, not an object", {}},
    };
    // Each row runs in its own game directory with the same starting files: outside.txt in the
    // root, and a 0644 "OLD" profile.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempGameDir dir;
        WriteFile(dir.Root() / "outside.txt", "OUTSIDE");
        WriteFile(dir.Profile("race.gripwise"), "OLD");
        // Sets the baseline mode explicitly, so the "kept permissions" and "read-only" rows start
        // from a known 0644.
        fs::permissions(dir.Profile("race.gripwise"), fs::perms(0644));
        // A row whose set-up this machine refuses, such as a mount without privileges, is reported
        // and skipped rather than failed.
        if (!row.arrange(dir)) {
            std::printf("[ SKIPPED ] %s: this machine cannot set it up\n", row.name);
            continue;
        }
        // The snapshot is taken after the set-up but before the folder's mode changes, so the walk
        // can still read a folder that the operation will find closed.
        const Files before = FilesUnder(dir.Root());
        // Modes such as 0311 (enter but not read) or 0 (nothing) apply only while the operation
        // runs.
        if (row.folderMode >= 0)
            fs::permissions(dir.Folder(), fs::perms(row.folderMode));
        bool ok = false;
        std::string outcome;
        {
            // Capabilities are lowered only inside this block. A test run as root would otherwise
            // ignore the folder and file modes these rows rely on.
            FilePermissionsObeyed permissions;
            const std::string operation = row.operation;
            // A listing counts as succeeding. Its outcome is the names joined by commas, which is
            // empty for the unreadable folder.
            if (operation == "list") {
                ok = true;
                for (const std::string& name : ListProfiles())
                    outcome += (outcome.empty() ? "" : ",") + name;
            } else if (operation.rfind("save ", 0) == 0) {
                ok = SaveProfile(operation.substr(5));
                outcome = LastProfileOutcome();
            } else {
                ok = LoadProfile(operation.substr(5));
                outcome = LastProfileOutcome();
            }
        }
        // Reopens the folder so FilesUnder can walk it and the directory can be removed
        // afterwards.
        if (row.folderMode >= 0)
            fs::permissions(dir.Folder(), fs::perms(0755));
        EXPECT_EQ(ok, row.ok);
        EXPECT_EQ(outcome, row.outcome);
        // The expected tree is the snapshot with this row's changes applied. An empty entry means
        // the path must be gone, as for the temporary name.
        Files expected = before;
        for (const auto& [path, entry] : row.changed) {
            if (entry.empty())
                expected.erase(path);
            else
                expected[path] = entry;
        }
        EXPECT_EQ(FilesUnder(dir.Root()), expected);
        EXPECT_EQ(ReadFile(dir.Root() / "outside.txt"), "OUTSIDE");
        // Detaches the tmpfs if this row mounted one, so the directory can be cleaned up. For
        // other rows the call fails and its result is ignored.
        umount2(dir.Folder().c_str(), MNT_DETACH);
        // Clears what a row may leave behind: the failing replace hook, the array working
        // document, and values loaded into vars_ (the load row sets menu.key to 77).
        profiles_testing::SetReplaceFile(nullptr);
        WorkingDocument() = nullptr;
        vars_ = FixtureVariables{};
    }
}

TEST_F(ProfileLibraryFixture, WhatASaveWritesAlwaysLoadsAgain) {
    // A file of millions of values within the size limit is refused while it is parsed...
    std::string many = "{\"menu.key\": 121, \"numbers\": [0";
    // 1,600,001 zeros take about 3.2 MB, which is under the byte limit. The value count alone
    // therefore makes the load fail.
    for (int i = 0; i < 1'600'000; ++i)
        many += ",0";
    many += "]}";
    // Asserts that the size check cannot trigger first, so the refusal really comes from counting
    // values.
    ASSERT_LT(many.size(), kMaxProfileFileBytes);
    WriteFile(dir_.Profile("many.gripwise"), many);
    EXPECT_FALSE(LoadProfile("many.gripwise"));
    EXPECT_EQ(LastProfileOutcome(), "Could not load \"many.gripwise\": more than 65536 values");

    // ...and members carried from a file that loads may still grow past what a load reads when
    // pretty-printed (60,000 numbers 200 levels deep): a save leaves them out rather than fail.
    std::string deep = "{\"menu.key\": 121, \"deep\": " + std::string(200, '[') + "0";
    for (int i = 0; i < 60'000; ++i)
        deep += ",0";
    deep += std::string(200, ']') + "}";
    WriteFile(dir_.Profile("deep.gripwise"), deep);
    // An existing "OLD" file shows that the save still replaces its target when it leaves the
    // carried members out.
    WriteFile(dir_.Profile("deep2.gripwise"), "OLD");
    ASSERT_TRUE(LoadProfile("deep.gripwise")) << LastProfileOutcome();
    vars_.toggleKey = 122;
    ASSERT_TRUE(SaveProfile("deep2")) << LastProfileOutcome();
    EXPECT_EQ(LastProfileOutcome(),
              "Saved \"deep2.gripwise\" without the other members of the loaded file: they would make it too large to load");
    const std::string saved = ReadFile(dir_.Profile("deep2.gripwise"));
    EXPECT_EQ(saved.find("deep"), std::string::npos);
    vars_.toggleKey = 0;
    ASSERT_TRUE(LoadProfile("deep2.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(vars_.toggleKey, 122);
    // Loading deep2 brought no extra members into the working document, so the next save has
    // nothing to leave out and reports a plain "Saved".
    ASSERT_TRUE(SaveProfile("deep3")) << "nothing left to leave out: " << LastProfileOutcome();
    EXPECT_EQ(LastProfileOutcome(), "Saved \"deep3.gripwise\"");
}

//-----------------------------------------------------------------------------
// Loading and deleting
//-----------------------------------------------------------------------------

TEST_F(ProfileLibraryFixture, LoadOutcomes) {
    // The value 82 is the character code of 'R'. The check at the end expects driveType to hold
    // 'R' from this file.
    WriteFile(dir_.Profile("good.gripwise"), "{\"menu.key\": 121, \"veh.1.nDriveType\": 82}");
    // The string mass is left out and reported. The rest of the file still applies, including
    // menu.key.
    WriteFile(dir_.Profile("bad.gripwise"), "{\"menu.key\": 121, \"veh.1.Mass\": \"heavy\", \"veh.2.Mass\": 1.0}");
    WriteFile(dir_.Profile("array.gripwise"), "[]");
    WriteFile(dir_.Profile("syntax.gripwise"), "{\"menu.key\": }");
    fs::create_directory(dir_.Profile("folder.gripwise"));
    ASSERT_EQ(mkfifo(dir_.Profile("pipe.gripwise").c_str(), 0644), 0);
    {
        // Creates an empty file, which is then grown sparsely to 5 MiB (5,242,880 bytes). That is
        // over the 4,194,304-byte limit reported in the outcome.
        std::ofstream big(dir_.Profile("huge.gripwise"));
    }
    fs::resize_file(dir_.Profile("huge.gripwise"), 5u * 1024 * 1024);
    WriteFile(dir_.Root() / "outside.gripwise", "{\"menu.key\": 122}");
    // The link points two levels up, to the game root. The target's menu.key of 122 would show in
    // toggleKey if it were loaded.
    fs::create_symlink("../../outside.gripwise", dir_.Profile("outside.gripwise"));

    struct Row { const char* file; bool ok; const char* outcome; };
    const Row rows[] = {
        {"missing.gripwise", false, "Could not load \"missing.gripwise\": no such file"},
        {"bad.gripwise", true, "Loaded \"bad.gripwise\"; left out (1): veh.1.Mass: expected a number, found a string"},
        {"array.gripwise", false, "Could not load \"array.gripwise\": expected an object at the top level, found an array"},
        {"syntax.gripwise", false, "Could not load \"syntax.gripwise\": parse error at line 1, column 14"},
        {"folder.gripwise", false, "Could not load \"folder.gripwise\": it is a folder, not a profile file"},
        {"pipe.gripwise", false, "Could not load \"pipe.gripwise\": not a regular file"},
        {"huge.gripwise", false, "Could not load \"huge.gripwise\": the file is too large (5242880 bytes, 4194304 at most)"},
        {"outside.gripwise", false, "Could not load \"outside.gripwise\": a link to a file outside the profile folder"},
        {"good.gripwise", true, "Loaded \"good.gripwise\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Each refused load must leave both the registry's values and the working document exactly
        // as they were.
        const auto before = Snapshot(TheProfileLibrary().registry);
        const nlohmann::json documentBefore = WorkingDocument();
        EXPECT_EQ(LoadProfile(row.file), row.ok);
        EXPECT_TRUE(StartsWith(LastProfileOutcome(), row.outcome)) << LastProfileOutcome();
        if (!row.ok) {
            EXPECT_EQ(Snapshot(TheProfileLibrary().registry), before);
            EXPECT_EQ(WorkingDocument(), documentBefore);
        }
    }
    // Both bad.gripwise and good.gripwise set 121. The refused outside file would have set 122.
    EXPECT_EQ(vars_.toggleKey, 121);
    EXPECT_EQ(vars_.driveType, 'R');
}

TEST_F(ProfileLibraryFixture, LoadAndDeleteTakeOnlyAPlainFileNameInTheFolder) {
    // Three files that a name escaping the folder could reach. Each has a distinct menu.key (1, 2,
    // 3), so loading any of them would show in toggleKey.
    WriteFile(dir_.Root() / "SAMPFUNCS" / "outside.gripwise", "{\"menu.key\": 1}");
    WriteFile(dir_.Root() / "outside.gripwise", "{\"menu.key\": 2}");
    fs::create_directory(dir_.Profile("sub"));
    WriteFile(dir_.Profile("sub") / "x.gripwise", "{\"menu.key\": 3}");
    struct Row { std::string file; const char* reason; };
    const Row rows[] = {
        {"", "no file name"},
        {".", "not a plain file name"},
        {"..", "not a plain file name"},
        {"../outside.gripwise", "not a plain file name"},
        {"..\\outside.gripwise", "not a plain file name"},
        {"../../outside.gripwise", "not a plain file name"},
        {(dir_.Root() / "outside.gripwise").string(), "not a plain file name"},
        {"sub/x.gripwise", "not a plain file name"},
        {"C:outside.gripwise", "cannot contain ':'"},
        {"x.gripwise:stream", "cannot contain ':'"},
        {"a\nb.gripwise", "control characters"},
        {std::string("x\0.gripwise", 11), "control characters"},
        {"CON.gripwise", "reserved for a device"},
        {"nul", "reserved for a device"},
        {"com1.gripwise", "reserved for a device"},
    };
    // The same name is tried with both load and delete. The tree must not change and toggleKey
    // must keep its starting 120.
    const auto before = Tree(dir_.Root());
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::PrintToString(row.file));
        EXPECT_FALSE(LoadProfile(row.file));
        EXPECT_TRUE(StartsWith(LastProfileOutcome(), "Could not load \"")) << LastProfileOutcome();
        EXPECT_NE(LastProfileOutcome().find(row.reason), std::string::npos) << LastProfileOutcome();
        EXPECT_FALSE(DeleteProfile(row.file));
        EXPECT_TRUE(StartsWith(LastProfileOutcome(), "Could not delete \"")) << LastProfileOutcome();
        EXPECT_NE(LastProfileOutcome().find(row.reason), std::string::npos) << LastProfileOutcome();
        EXPECT_EQ(Tree(dir_.Root()), before);
        EXPECT_EQ(vars_.toggleKey, 120);
    }
    // Names with characters that cannot leave the folder are the file system's business.
    WriteFile(dir_.Profile("odd?name.gripwise"), "{\"menu.key\": 9}");
    EXPECT_TRUE(LoadProfile("odd?name.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(vars_.toggleKey, 9);
}

TEST_F(ProfileLibraryFixture, DeleteOutcomes) {
    WriteFile(dir_.Profile("race.gripwise"), "{\"menu.key\": 66}");
    fs::create_directory(dir_.Profile("sub.gripwise"));
    // Loading first means the values from race are in force when its file is deleted.
    ASSERT_TRUE(LoadProfile("race.gripwise"));

    EXPECT_TRUE(DeleteProfile("race.gripwise"));
    EXPECT_EQ(LastProfileOutcome(), "Deleted \"race.gripwise\"");
    EXPECT_FALSE(fs::exists(dir_.Profile("race.gripwise")));
    EXPECT_EQ(vars_.toggleKey, 66) << "deleting a loaded profile keeps its values in force";

    // The second delete finds nothing. A folder with the extension is refused and left in place.
    EXPECT_FALSE(DeleteProfile("race.gripwise"));
    EXPECT_EQ(LastProfileOutcome(), "Could not delete \"race.gripwise\": no such file");
    EXPECT_FALSE(DeleteProfile("sub.gripwise"));
    EXPECT_EQ(LastProfileOutcome(), "Could not delete \"sub.gripwise\": it is a folder, not a profile file");
    EXPECT_TRUE(fs::is_directory(dir_.Profile("sub.gripwise")));
}

TEST_F(ProfileLibraryFixture, UnknownKeysOfALoadedFileAreSavedBack) {
    WriteFile(dir_.Profile("in.gripwise"), "{\"comment\": \"mine\", \"menu.key\": 121}");
    ASSERT_TRUE(LoadProfile("in.gripwise"));
    ASSERT_TRUE(SaveProfile("out"));
    const std::string text = ReadFile(dir_.Profile("out.gripwise"));
    // The carried "comment" member is written at the top level with the four-space indent. It
    // sorts before "menu.key" by byte order, and the trailing commas show that more members follow
    // both.
    EXPECT_NE(text.find("    \"comment\": \"mine\",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    \"menu.key\": 121,\n"), std::string::npos) << text;
}

TEST_F(ProfileLibraryFixture, NamesAreUtf8TextFromSaveToListToLoadAndDelete) {
    const std::string name = "\xd0\xb3\xd0\xbe\xd0\xbd\xd0\xba\xd0\xb0 \xc3\xbc";   // "гонка ü", as the menu's field holds it
    // 0x7A differs from the 120 set below, so the load visibly restores the saved value.
    vars_.toggleKey = 0x7A;
    ASSERT_TRUE(SaveProfile(name)) << LastProfileOutcome();
    EXPECT_EQ(ListProfiles(), (std::vector<std::string>{name + ".gripwise"}));
    vars_.toggleKey = 120;
    // The name to load is taken from the listing itself. The bytes ListProfiles returns must
    // therefore be usable as a file name to load.
    ASSERT_TRUE(LoadProfile(ListProfiles().at(0))) << LastProfileOutcome();
    EXPECT_EQ(vars_.toggleKey, 0x7A);
    EXPECT_EQ(LastProfileOutcome(), "Loaded \"" + name + ".gripwise\"");
    ASSERT_TRUE(DeleteProfile(name + ".gripwise")) << LastProfileOutcome();
    EXPECT_TRUE(ListProfiles().empty());
}

//-----------------------------------------------------------------------------
// Listing
//-----------------------------------------------------------------------------

TEST_F(ProfileLibraryFixture, ListingRules) {
    // The five names listed all contain the extension with its leading dot, in lower case,
    // anywhere in the name. Wrong case, a missing dot, or a missing extension keep a name out.
    for (const char* file : {"a.gripwise", "notes.gripwise.bak", "NOTES.GRIPWISE", "plain.txt", "x.gripwise.gripwise",
                             "gripwise", ".gripwise", "a.Gripwise"})
        WriteFile(dir_.Profile(file), "{}");
    fs::create_directory(dir_.Profile("sub.gripwise"));   // entries of any kind qualify
    fs::create_directory(dir_.Profile("other"));
    // The count of five confirms that the set comparison below hides no duplicates.
    const std::vector<std::string> listed = ListProfiles();
    EXPECT_EQ(listed.size(), 5u);
    EXPECT_EQ(Sorted(listed),
              (std::set<std::string>{".gripwise", "a.gripwise", "notes.gripwise.bak", "sub.gripwise", "x.gripwise.gripwise"}));
}

TEST_F(ProfileLibraryFixture, TheListIsReadAnewOnEveryCall) {
    EXPECT_TRUE(ListProfiles().empty());
    ASSERT_TRUE(SaveProfile("one"));
    EXPECT_EQ(ListProfiles(), (std::vector<std::string>{"one.gripwise"}));
    WriteFile(dir_.Profile("two.gripwise"), "{}");               // copied in from outside
    EXPECT_EQ(Sorted(ListProfiles()), (std::set<std::string>{"one.gripwise", "two.gripwise"}));
    fs::rename(dir_.Profile("two.gripwise"), dir_.Profile("three.gripwise"));
    EXPECT_EQ(Sorted(ListProfiles()), (std::set<std::string>{"one.gripwise", "three.gripwise"}));
    ASSERT_TRUE(DeleteProfile("one.gripwise"));
    EXPECT_EQ(ListProfiles(), (std::vector<std::string>{"three.gripwise"}));
    // With the folder gone, listing returns an empty list rather than failing.
    fs::remove_all(dir_.Folder());
    EXPECT_TRUE(ListProfiles().empty()) << "a missing folder lists nothing";
}

//-----------------------------------------------------------------------------
// The full registry in the simulated game
//-----------------------------------------------------------------------------

namespace {

class FullProfile : public ::testing::Test {
protected:
    // Booting and running one frame registers every setting. The ASSERT stops the test if the
    // count is wrong, before any save writes a partial profile.
    void SetUp() override {
        sim::Boot();
        sim::Frame();
        ASSERT_EQ(TheProfileLibrary().registry.size(), kFullRegistrySize);
    }
    // The live registry the plug-in built, as opposed to the small fixture one.
    const SettingRegistry& Registry() const { return TheProfileLibrary().registry; }

    // A member is constructed before SetUp runs, so this directory already exists when the game
    // boots.
    TempGameDir dir_;
};

// The member names of a written profile, in file order.
std::vector<std::string> KeysInFileOrder(const std::string& text) {
    // Skips the first line ("{"), then takes each line that starts with four spaces and a quote.
    // The key is the text up to the next quote, so `    "menu.key": 120,` gives menu.key. The loop
    // stops at the first other line, such as the closing "}".
    std::vector<std::string> keys;
    size_t line = text.find('\n') + 1;
    while (line < text.size() && text.compare(line, 5, "    \"") == 0) {
        const size_t end = text.find('"', line + 5);
        keys.push_back(text.substr(line + 5, end - line - 5));
        line = text.find('\n', end) + 1;
    }
    return keys;
}

} // namespace

// Every registered key must appear once, and in byte order.
TEST_F(FullProfile, HasEveryOneOfThe8482SettingsInAscendingByteOrder) {
    ASSERT_TRUE(SaveProfile("full")) << LastProfileOutcome();
    const std::string text = ReadFile(dir_.Profile("full.gripwise"));
    const std::vector<std::string> keys = KeysInFileOrder(text);
    ASSERT_EQ(keys.size(), 8482u);
    // Byte order puts "menu.clr.BorderShadow[0]" before "menu.clr.Border[0]", because 'S' (0x53)
    // is below '[' (0x5B). That is why keys[4] comes after the four BorderShadow entries.
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << "std::string orders by bytes";
    // In a sorted list any duplicate would be adjacent, so finding no adjacent pair proves every
    // key is unique.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    std::set<std::string> registered;
    for (const SettingEntry& entry : Registry())
        registered.insert(entry.key);
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()), registered);
    EXPECT_EQ(keys.front(), "menu.clr.BorderShadow[0]");
    EXPECT_EQ(keys[4], "menu.clr.Border[0]");
    EXPECT_EQ(keys.back(), "veh.99.nPercentSubmerged");
    // The file opens with "{" and a newline, and ends with a newline, "}" and a final newline.
    EXPECT_EQ(text.substr(0, 2), "{\n");
    EXPECT_EQ(text.substr(text.size() - 3), "\n}\n");
    EXPECT_NE(text.find("    \"menu.key\": 120,\n"), std::string::npos);
    EXPECT_NE(text.find("    \"veh.0.nDriveType\": "), std::string::npos);
}

TEST_F(FullProfile, SavedValuesLoadBackExactly) {
    Live(3).nDriveType = 'R';
    Live(3).FrontLights = 3;
    Live(3).Mass = 1234.567f;
    // 4,000,000,000 does not fit in a signed 32-bit integer, so it checks that an unsigned value
    // makes the round trip without a sign change.
    Live(200).nMonetaryValue = 4000000000u;
    g_menu->toggleKey = 0x78 + 3;
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg] = ImVec4(0.1f, 0.2f, 0.3f, 0.7f);
    const auto saved = Snapshot(Registry());
    ASSERT_TRUE(SaveProfile("mine")) << LastProfileOutcome();

    RestoreAll();
    g_menu->toggleKey = 120;
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg] = ImVec4(0, 0, 0, 1);
    // Asserts that the state really changed before loading, so a load that does nothing cannot
    // pass.
    ASSERT_NE(Snapshot(Registry()), saved);

    ASSERT_TRUE(LoadProfile("mine.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(Snapshot(Registry()), saved);
    EXPECT_EQ(Live(3).nDriveType, 'R');
    EXPECT_EQ(Live(3).FrontLights, 3);
}

TEST_F(FullProfile, ASaveOfSuspensionLimitsTooCloseIsRefusedAndWritesNothing) {
    ASSERT_TRUE(SaveProfile("mine")) << LastProfileOutcome();
    Live(0).SuspensionUpperLimit = 0.2f;   // left so by the editors, with their warning
    Live(0).SuspensionLowerLimit = 0.195f;
    const auto before = Tree(dir_.Root());
    // Both replacing an existing profile and creating a new one are refused.
    for (const std::string name : {"mine", "new"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SaveProfile(name));
        // The limits need the upper value above lower + 0.01. Here 0.195 + 0.01 = 0.205, and 0.2
        // is not above it. After the lower limit becomes 0.18, the bound is 0.19 and the save goes
        // through.
        EXPECT_EQ(LastProfileOutcome(), "Could not save \"" + name +
                                            ".gripwise\": Landstalker, suspension upper limit: 0.2 must be above the lower limit 0.195 + 0.01");
    }
    // A refused save writes nothing, not even a temporary file.
    EXPECT_EQ(Tree(dir_.Root()), before);

    // Limits apart are saved and load in a fresh session.
    Live(0).SuspensionLowerLimit = 0.18f;
    ASSERT_TRUE(SaveProfile("apart")) << LastProfileOutcome();
    const HandlingRecord saved = Live(0);
    RestoreAll();
    ASSERT_TRUE(LoadProfile("apart.gripwise")) << LastProfileOutcome();
    EXPECT_TRUE(test::SameRecord(Live(0), saved));
}

TEST_F(FullProfile, ABoatsLimitsThatAreNotApartAreSavedAndLoaded) {
    // Unlike the car in the previous test, this boat's record with limits not apart saves and
    // loads as it is.
    const int boat = test::BoatWithLimitsNotApart();
    const HandlingRecord edited = Live(boat);
    ASSERT_TRUE(SaveProfile("boat")) << LastProfileOutcome();
    RestoreAll();
    ASSERT_TRUE(LoadProfile("boat.gripwise")) << LastProfileOutcome();
    EXPECT_TRUE(test::SameRecord(Live(boat), edited));
}

TEST_F(FullProfile, FilesWithoutTheAbsKeyLoadUnchangedAndFilesWithItLoadInFull) {
    // Written before the ABS key existed: every other setting, no "veh.N.ABS".
    ASSERT_TRUE(SaveProfile("current")) << LastProfileOutcome();
    nlohmann::json file = nlohmann::json::parse(ReadFile(dir_.Profile("current.gripwise")));
    // Each model's ABS key must be present exactly once; erase returns the count removed.
    for (int m = 0; m < kModelCount; ++m)
        ASSERT_EQ(file.erase("veh." + std::to_string(m) + ".ABS"), 1u);
    // A changed mass proves that this older file really applied.
    file["veh.5.Mass"] = 2500.0;
    WriteFile(dir_.Profile("older.gripwise"), file.dump(4));
    // Different ABS values on models 5 and 6 show that a file without the key leaves each one
    // untouched.
    Live(5).ABS = 1;
    Live(6).ABS = 0;
    ASSERT_TRUE(LoadProfile("older.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(Live(5).Mass, 2500.0f);
    EXPECT_EQ(Live(5).ABS, 1) << "a file without the key leaves the ABS as it is";
    EXPECT_EQ(Live(6).ABS, 0);

    file["veh.5.ABS"] = 0;
    file["veh.6.ABS"] = 1;
    WriteFile(dir_.Profile("newer.gripwise"), file.dump(4));
    ASSERT_TRUE(LoadProfile("newer.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(Live(5).ABS, 0);
    EXPECT_EQ(Live(6).ABS, 1);
    // After a frame the value reaches the game's data. Model 406 is veh.6, following the 400 +
    // index pattern the other tests use (veh.5 is model 405).
    sim::Frame();
    EXPECT_EQ(sim::EntryOfModel(406)[0x9C], 1);
}

TEST_F(FullProfile, TableValuesLoadAsTheGameHoldsThemAndAnAngleOutsideItsDomainIsLeftOut) {
    // The table keys map to fixed slots: MaxLean to Bike[4], Thrust to Flight[0], ThrustY to
    // Boat[0]. The integer 2 is accepted for a float.
    WriteFile(dir_.Profile("tables.gripwise"), "{\"veh.61.Bike.MaxLean\": 0.5, \"veh.87.Flight.Thrust\": 1.25, \"veh.54.Boat.ThrustY\": 2}");
    ASSERT_TRUE(LoadProfile("tables.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(Live(61).Bike[4], 0.5f);
    EXPECT_EQ(Live(87).Flight[0], 1.25f);
    EXPECT_EQ(Live(54).Boat[0], 2.0f);
    // 1.5 is outside -1 to 1, so MaxLean is left out and keeps 0.5. The integer 3 for Thrust still
    // loads.
    WriteFile(dir_.Profile("bad.gripwise"), "{\"veh.61.Bike.MaxLean\": 1.5, \"veh.87.Flight.Thrust\": 3}");
    EXPECT_TRUE(LoadProfile("bad.gripwise"));
    EXPECT_EQ(LastProfileOutcome(), "Loaded \"bad.gripwise\"; left out (1): veh.61.Bike.MaxLean: 1.5 is out of range (-1 to 1)");
    EXPECT_EQ(Live(61).Bike[4], 0.5f);
    EXPECT_EQ(Live(87).Flight[0], 3.0f);
}

TEST_F(FullProfile, ABadValueInTheMiddleOfAFullProfileIsLeftOutAndTheRestLoads) {
    ASSERT_TRUE(SaveProfile("base")) << LastProfileOutcome();
    nlohmann::json file = nlohmann::json::parse(ReadFile(dir_.Profile("base.gripwise")));
    // The live mass is read before loading, to show that the unreadable value leaves it untouched.
    const float mass100 = Live(100).Mass;
    file["menu.key"] = 122;
    file["veh.5.Mass"] = 1234.0;
    file["veh.100.Mass"] = "heavy";                // one in the middle cannot be read
    file["veh.200.Mass"] = 4321.0;
    WriteFile(dir_.Profile("bad.gripwise"), file.dump(4));

    EXPECT_TRUE(LoadProfile("bad.gripwise"));
    EXPECT_EQ(LastProfileOutcome(), "Loaded \"bad.gripwise\"; left out (1): veh.100.Mass: expected a number, found a string");
    EXPECT_EQ(Live(100).Mass, mass100);
    EXPECT_EQ(Live(5).Mass, 1234.0f);
    EXPECT_EQ(Live(200).Mass, 4321.0f);
    EXPECT_EQ(g_menu->toggleKey, 122);
    // After a frame, veh.5's new mass is in model 405's entry in the game.
    sim::Frame();
    EXPECT_EQ(gw::test::EntryValue<float>(sim::EntryOfModel(405), 0x04), 1234.0f);
}

namespace {

// Gives every registered variable a value derived from its position alone (the game's data plays
// no part): floats of every magnitude and sign, the extremes and a denormal, integers across the
// whole range of their types.
void FillWithPatternedValues(const SettingRegistry& registry) {
    // There are eight special values. An index whose remainder mod 97 is below 8 takes one of
    // them, so each appears at several points across the registry.
    const float kSpecialFloats[] = {0.0f, -0.0f, 1.0f, 0.7f, std::numeric_limits<float>::max(),
                                    std::numeric_limits<float>::lowest(), std::numeric_limits<float>::denorm_min(), 1e-40f};
    for (size_t i = 0; i < registry.size(); ++i) {
        // Multiplying by an odd constant, wrapping modulo 2^32, spreads nearby indices across the
        // whole range. Index 1 gives 2654435761 (0x9E3779B1); index 2 gives 1013904226.
        const uint32_t mixed = static_cast<uint32_t>(i) * 2654435761u;
        void* target = registry[i].target;
        switch (registry[i].typeTag) {
        // Other floats are a fraction in [0, 1) scaled by 2^(i % 61 - 30), with the sign taken
        // from the lowest bit. Index 10 has 10 % 97 = 10, which is past the specials, so it uses
        // exponent 10 - 30 = -20.
        case SettingType::Float:
            *static_cast<float*>(target) =
                i % 97 < std::size(kSpecialFloats)
                    ? kSpecialFloats[i % 97]
                    : static_cast<float>(std::ldexp((mixed % 1000003u) / 1000003.0, static_cast<int>(i % 61) - 30) *
                                         ((mixed & 1u) != 0 ? -1.0 : 1.0));
            break;
        // The integer types reuse the mixed value. For index 1, Int holds -1640531535, and Int8
        // takes the top byte 0x9E, which is -98.
        case SettingType::Int: *static_cast<int32_t*>(target) = static_cast<int32_t>(mixed); break;
        case SettingType::Dword: *static_cast<uint32_t*>(target) = mixed; break;
        case SettingType::Int8: *static_cast<int8_t*>(target) = static_cast<int8_t>(mixed >> 24); break;
        }
    }
    // Suspension limits apart, as a save needs them.
    for (int i = 0; i < kModelCount; ++i) {
        HandlingRecord& record = Live(i);
        if (record.SuspensionUpperLimit < record.SuspensionLowerLimit)
            std::swap(record.SuspensionUpperLimit, record.SuspensionLowerLimit);
        if (!SuspensionLimitsFit(record, false))
            record.SuspensionLowerLimit = record.SuspensionUpperLimit - 1.0f;
    }
}

} // namespace

// The bytes of a full save, unknown members carried from a loaded file included, as earlier versions
// of the plug-in wrote them (tests/data/full_profile.gripwise, written before profiles were read and
// written through memory and the platform's file services; suspension limits since kept apart;
// nEngineType since one byte, the engine type alone).
TEST_F(FullProfile, AFullSaveWritesTheSameBytesAsEver) {
    // The carried file has escaped quotes, a non-ASCII escape, a control-character escape, a
    // nested array of mixed types, and an empty object. The golden bytes thus fix how carried
    // members are escaped and indented.
    WriteFile(dir_.Profile("carried.gripwise"),
              "{\"comment\": \"tuned \\\"for\\\" races \\u00fc \\u0001\", \"zzz\": [1, -2, 3.5, true, null, {\"a\": {}}], \"menu.key\": 122}");
    // The settings as they were when the golden was written: later ones (the ABS field, the
    // menu's language, the bike, flying and boat values, the number of gears) left out.
    SettingRegistry& registry = TheProfileLibrary().registry;
    // Drops the keys the golden lacks, so the written key set matches it before the bytes are
    // compared.
    registry.erase(std::remove_if(registry.begin(), registry.end(),
                                  [](const SettingEntry& entry) {
                                      return entry.key.find(".ABS") != std::string::npos || entry.key == "menu.language" ||
                                             entry.key.find(".nNumberOfGears") != std::string::npos ||
                                             entry.key.find(".Bike.") != std::string::npos ||
                                             entry.key.find(".Flight.") != std::string::npos ||
                                             entry.key.find(".Boat.") != std::string::npos;
                                  }),
                   registry.end());
    // 7,189 entries must remain. A different count means the filter and the golden no longer
    // describe the same keys.
    ASSERT_EQ(registry.size(), 7189u);
    // The carried file is loaded before filling. Its members stay in the working document, while
    // its menu.key is overwritten by the pattern.
    ASSERT_TRUE(LoadProfile("carried.gripwise")) << LastProfileOutcome();
    FillWithPatternedValues(Registry());
    ASSERT_TRUE(SaveProfile("full")) << LastProfileOutcome();
    const std::string written = ReadFile(dir_.Profile("full.gripwise"));
    const std::string golden = ReadFile(fs::path(GRIPWISE_TEST_DATA) / "full_profile.gripwise");
    // On a mismatch, writes the actual bytes to gtest's temporary folder and finds the first
    // differing byte. If one text is a prefix of the other, that position is the shorter length.
    if (written != golden) {
        const fs::path actual = fs::path(::testing::TempDir()) / "full_profile.actual.gripwise";
        WriteFile(actual, written);
        size_t at = 0;
        while (at < written.size() && at < golden.size() && written[at] == golden[at])
            ++at;
        FAIL() << "differs from the golden at byte " << at << " of " << written.size() << " (golden " << golden.size()
               << " bytes); written to " << actual;
    }
}

//-----------------------------------------------------------------------------
// The profile folder at start-up, and after the game has shut down
//-----------------------------------------------------------------------------

// The settings do not depend on the folder: whatever state it is in at start-up, every setting is
// registered, and once the folder can be made a save creates it and writes every setting.
TEST(ProfileFolder, SettingsAreRegisteredWhateverTheFolderAndASaveCreatesIt) {
    // Each row gives a broken folder layout, a way to repair it, and the exact refusal the save
    // must report before the repair.
    struct Row {
        const char* name;
        TempGameDir::Layout layout;
        std::function<void(const TempGameDir&)> arrange, repair;
        const char* refusal;
    };
    const Row rows[] = {
        {"no SAMPFUNCS folder", TempGameDir::Layout::Nothing, [](const TempGameDir&) {},
         [](const TempGameDir& dir) { fs::create_directory(dir.Root() / "SAMPFUNCS"); },
         "cannot create the profile folder SAMPFUNCS/Gripwise: No such file or directory"},
        {"a dangling link in the folder's place", TempGameDir::Layout::SampfuncsOnly,
         [](const TempGameDir& dir) { fs::create_symlink("elsewhere", dir.Folder()); },
         [](const TempGameDir& dir) { fs::create_directory(dir.Root() / "SAMPFUNCS" / "elsewhere"); },
         "cannot create the profile folder SAMPFUNCS/Gripwise: File exists"},
        {"a file in the folder's place", TempGameDir::Layout::SampfuncsOnly,
         [](const TempGameDir& dir) { WriteFile(dir.Folder(), "x"); },
         [](const TempGameDir& dir) { fs::remove(dir.Folder()); },
         "the profile folder SAMPFUNCS/Gripwise is not a folder"},
    };
    // The game boots in a complete directory. Each row then builds its own broken one, in which
    // RegisterSettings and the saves run.
    TempGameDir startUp;
    sim::Boot();
    sim::Frame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempGameDir dir(row.layout);
        row.arrange(dir);
        // Registration reports that the folder is absent, but the registry keeps every setting.
        EXPECT_FALSE(RegisterSettings(AllSettings())) << "the folder is not there";
        EXPECT_EQ(TheProfileLibrary().registry.size(), kFullRegistrySize);
        EXPECT_FALSE(SaveProfile("race"));
        EXPECT_EQ(LastProfileOutcome(), std::string("Could not save \"race.gripwise\": ") + row.refusal);

        // The dangling-link row is repaired by creating the link's target. The save then writes
        // through the link into that folder.
        row.repair(dir);
        g_menu->toggleKey = 0x7A;
        ASSERT_TRUE(SaveProfile("race")) << LastProfileOutcome();
        const std::string text = ReadFile(dir.Profile("race.gripwise"));
        // The top-level member count equals the registry size, so the repaired save wrote every
        // setting and carried nothing extra.
        EXPECT_EQ(nlohmann::json::parse(text).size(), kFullRegistrySize);
        g_menu->toggleKey = 120;
        ASSERT_TRUE(LoadProfile("race.gripwise")) << LastProfileOutcome();
        EXPECT_EQ(g_menu->toggleKey, 0x7A);
    }
}

// The colour settings point into the GUI context, which the game's shutdown destroys: from then on
// loading and saving refuse and touch no file.
TEST(ProfileFolder, AfterShutdownLoadAndSaveRefuse) {
    TempGameDir dir;
    sim::Boot();
    sim::Frame();
    ASSERT_TRUE(SaveProfile("race")) << LastProfileOutcome();
    const std::string saved = ReadFile(dir.Profile("race.gripwise"));
    // The shutdown destroys the GUI context that the colour settings point into.
    sim::DestroyGame();

    EXPECT_FALSE(SaveProfile("race"));
    EXPECT_EQ(LastProfileOutcome(), "Could not save \"race.gripwise\": the game has shut down");
    EXPECT_FALSE(LoadProfile("race.gripwise"));
    EXPECT_EQ(LastProfileOutcome(), "Could not load \"race.gripwise\": the game has shut down");
    // The refused save left the file as it was and created no temporary beside it.
    EXPECT_EQ(ReadFile(dir.Profile("race.gripwise")), saved);
    EXPECT_EQ(Tree(dir.Folder()), (std::set<std::string>{"race.gripwise"}));
}

//-----------------------------------------------------------------------------
// The default profile at start-up
//-----------------------------------------------------------------------------

TEST(DefaultProfile, AHandWrittenDefaultProfileChangesTheGameAtStartUp) {
    TempGameDir dir;
    // Two-space indentation and an order of keys other than sorted are both accepted in a
    // hand-written file.
    WriteFile(dir.Profile("default.gripwise"),
              "{\n  \"veh.0.Mass\": 4321.0,\n  \"veh.0.nDriveType\": 82,\n  \"veh.1.fTractionMultiplier\": 0.5,\n"
              "  \"veh.11.max_speed\": 1.25,\n  \"menu.key\": 122,\n  \"menu.clr.WindowBg[3]\": 0.5\n}\n");
    sim::Boot();
    sim::Frames(2);                          // initialise (and load), then the first apply
    EXPECT_EQ(LastProfileOutcome(), "Loaded \"default.gripwise\"");
    // veh.0 maps to model 400, veh.1 to 401 and veh.11 to 411. Each value must have reached its
    // entry in the game.
    EXPECT_EQ(gw::test::EntryValue<float>(sim::EntryOfModel(400), 0x04), 4321.0f);
    EXPECT_EQ(gw::test::EntryValue<int8_t>(sim::EntryOfModel(400), 0x74), 'R');
    EXPECT_EQ(gw::test::EntryValue<float>(sim::EntryOfModel(401), 0x28), 0.5f);
    EXPECT_EQ(gw::test::EntryValue<float>(sim::EntryOfModel(411), 0x84), 1.25f);
    EXPECT_EQ(g_menu->toggleKey, 122);
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w, 0.5f);
    // veh.2 is absent from the file, so its model keeps its factory handling.
    EXPECT_TRUE(gw::test::GameHoldsFactory(2, Factory(2)));
}

namespace {

// Starts the simulated game with `text` as "default.gripwise" (none when null) and checks that the
// game keeps its factory handling and the menu its toggle key.
void ExpectFactoryHandlingAfterStartUp(const char* text, const char* outcome) {
    // A fresh directory with no default profile unless text is given. The game then boots and runs
    // two frames, as the real start-up does.
    TempGameDir dir;
    if (text != nullptr)
        WriteFile(dir.Profile("default.gripwise"), text);
    sim::Boot();
    sim::Frames(2);
    EXPECT_TRUE(StartsWith(LastProfileOutcome(), outcome)) << LastProfileOutcome();
    // A sample of models from across the range, all of which must still hold their factory
    // handling.
    for (int i : {0, 1, 100, 211})
        EXPECT_TRUE(gw::test::GameHoldsFactory(i, Factory(i))) << i;
    EXPECT_EQ(g_menu->toggleKey, 120);
}

} // namespace

TEST(DefaultProfile, AMissingDefaultProfileLeavesTheFactoryHandling) {
    ExpectFactoryHandlingAfterStartUp(nullptr, "Could not load \"default.gripwise\": no such file");
}

namespace {

// The chat lines that hold `text`.
size_t ChatLinesWith(const std::string& text) {
    // Counts the loader's chat lines containing the text, so a test can require a message to
    // appear exactly once.
    const auto& chat = sim::GetLoader().chat;
    return static_cast<size_t>(std::count_if(chat.begin(), chat.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

} // namespace

// A profile saved by 1.0, which took F10 as the toggle key, and a value a hand broke: both are left
// out with their reasons, everything else loads; the chat says so once, and a Save over the file
// asks for a second press before it replaces what did not load.
TEST(DefaultProfile, SettingsThatCannotBeTakenAreLeftOutAndTheRestLoads) {
    TempGameDir dir;
    const std::string text = "{\"veh.0.Mass\": 4321.0, \"veh.0.TurnMass\": \"x\", \"menu.key\": 121, \"veh.1.Mass\": 1234.0}";
    WriteFile(dir.Profile("default.gripwise"), text);
    sim::Boot();
    sim::Frames(2);
    // Two settings are left out with their reasons: a menu.key the menu refuses, and a string
    // where a number is needed. The masses still load.
    const std::string leftOut = "Loaded \"default.gripwise\"; left out (2): menu.key: 121 cannot open the menu: Windows reports "
                                "it as a system key; veh.0.TurnMass: expected a number, found a string";
    EXPECT_EQ(LastProfileOutcome(), leftOut);
    EXPECT_EQ(gw::test::EntryValue<float>(sim::EntryOfModel(400), 0x04), 4321.0f);
    EXPECT_EQ(gw::test::EntryValue<float>(sim::EntryOfModel(401), 0x04), 1234.0f);
    EXPECT_EQ(g_menu->toggleKey, 120) << "the toggle key keeps its value";
    // Time and frames pass so the start-up message can be shown. The count then proves it appeared
    // once, not on every frame.
    sim::Advance(2500);
    sim::Frames(300);
    EXPECT_EQ(ChatLinesWith(leftOut), 1u);

    // The first save over a default profile that did not load whole only asks for confirmation,
    // and leaves its bytes intact.
    EXPECT_FALSE(SaveProfile("default"));
    EXPECT_EQ(LastProfileOutcome(), "Save again to replace default.gripwise, which did not load");
    EXPECT_EQ(ReadFile(dir.Profile("default.gripwise")), text);
    // Saving another file in between resets the request. The next save of "default" asks again,
    // and only the press right after that replaces it.
    EXPECT_TRUE(SaveProfile("other")) << "other files are saved at the first press";
    EXPECT_FALSE(SaveProfile("default")) << "another operation in between asks again";
    ASSERT_TRUE(SaveProfile("default")) << LastProfileOutcome();
    EXPECT_NE(ReadFile(dir.Profile("default.gripwise")), text);
    // The replaced file now loads whole, so a later save of it goes through at the first press.
    ASSERT_TRUE(LoadProfile("default.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(LastProfileOutcome(), "Loaded \"default.gripwise\"");
    EXPECT_TRUE(SaveProfile("default")) << "it loaded whole: saved at the first press";
}

TEST(DefaultProfile, ADefaultProfileThatIsNotJsonChangesNothingAndIsNotOverwrittenAtOnce) {
    const char* const outcome = "Could not load \"default.gripwise\": parse error";
    TempGameDir dir;
    WriteFile(dir.Profile("default.gripwise"), "Mass = 4321");
    sim::Boot();
    sim::Frames(2);
    // A parse error leaves every sampled model at its factory handling.
    EXPECT_TRUE(StartsWith(LastProfileOutcome(), outcome)) << LastProfileOutcome();
    for (int i : {0, 1, 100, 211})
        EXPECT_TRUE(gw::test::GameHoldsFactory(i, Factory(i))) << i;
    sim::Advance(2500);
    sim::Frames(3);
    EXPECT_EQ(ChatLinesWith(outcome), 1u);
    // A file that did not load at all needs the same second press before it can be replaced.
    EXPECT_FALSE(SaveProfile("default"));
    EXPECT_EQ(LastProfileOutcome(), "Save again to replace default.gripwise, which did not load");
    EXPECT_EQ(ReadFile(dir.Profile("default.gripwise")), "Mass = 4321");
}

// Files that report a size of 0 and have content (those of /proc) are read to their end; a file
// that grows past the limit while it is read is refused; a link loop says so.
TEST(ProfileFiles, ReadToTheEndWhateverSizeTheFileReports) {
    std::string bytes, error;
    // /proc files report a size of 0 yet have content. The read must continue to the end instead
    // of trusting the reported size.
    ASSERT_TRUE(platform::ReadRegularFile("/proc/self/status", kMaxProfileFileBytes, bytes, error)) << error;
    EXPECT_EQ(bytes.rfind("Name:", 0), 0u) << bytes.substr(0, 40);

    // The same file exceeds an 8-byte limit while it is being read, and is refused with the limit
    // in the message.
    EXPECT_FALSE(platform::ReadRegularFile("/proc/self/status", 8, bytes, error));
    EXPECT_EQ(error, "the file is too large (over 8 bytes)");

    TempGameDir dir;
    const std::string loop = dir.Profile("loop.gripwise");
    // A link to itself. The read must fail with an error other than "no such file", so the loop is
    // reported for what it is.
    fs::create_symlink("loop.gripwise", loop);
    EXPECT_FALSE(platform::ReadRegularFile(loop, kMaxProfileFileBytes, bytes, error));
    EXPECT_EQ(error.find("no such file"), std::string::npos) << error;
}
