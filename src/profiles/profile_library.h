// Gripwise: the profile library: the profile folder and its files, listed, loaded, saved
// and deleted; the one object that owns the setting registry.
//
// Everything runs on the game's thread. Every operation returns its success and leaves a short
// human-readable outcome in LastProfileOutcome() for the menu's status line.
#pragma once

#include "language/language.h"
#include "profiles/setting_registry.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace gw {

// The profile file extension and the profile loaded at every start.
inline constexpr const char* kProfileFileExtension = ".gripwise";
inline constexpr const char* kDefaultProfileFileName = "default.gripwise";
// Files larger than this are refused before they are read or parsed: a full profile is about 360 KB,
// and a larger file (one long string, say) would only cost the frame that parses it.
constexpr unsigned long long kMaxProfileFileBytes = 4ull * 1024 * 1024;

struct ProfileLibrary {
    SettingRegistry registry;   // empty until RegisterSettings
    std::string folder;         // platform::ProfileFolder(): "SAMPFUNCS\Gripwise" on Windows, relative
};

// The one library and the one working document of the process. Tests may replace the
// registry with a fixture of their own.
ProfileLibrary& TheProfileLibrary();
nlohmann::json& WorkingDocument();

// Takes `settings` as the settings every profile holds, replacing any earlier ones, then makes sure
// the profile folder exists (creating its last level only); false when it does not.
bool RegisterSettings(SettingRegistry settings);

// Drops every setting, before the game shuts the GUI down (the colours live in its context): from
// then on loading and saving refuse, saying that the game has shut down.
void ReleaseSettings();

// The names of the folder's entries whose name contains ".gripwise" (case-sensitive, anywhere in
// the name, entries of any kind), read anew on every call, in the order the folder yields them.
// Empty when the folder cannot be read.
std::vector<std::string> ListProfiles();

// Loads "folder/fileName": a file that cannot be read or is no profile changes nothing (false); a
// setting whose value cannot be taken is left out, keeping its value, and named with why in the
// outcome, while the rest loads (true). `fileName` must be a plain file name inside the folder.
bool LoadProfile(const std::string& fileName);

// Whether the file is present but its last load refused it or left settings out, and it has been
// neither loaded whole, saved nor deleted since.
bool ProfileDidNotLoad(const std::string& fileName);

// Saves every setting under "folder/name.gripwise" (creating the folder's last level when it is
// missing). Over a file that did not load (ProfileDidNotLoad) only the second of two presses in a row
// saves: the first says so and returns false. The text is written to a new temporary file "folder/~name.tmp" (whatever was at that
// name is removed first, a link never followed, a pipe never opened), which takes the permissions
// of the file it replaces and is then put in its place in one step. Any failure leaves the
// previous file intact and no temporary file behind; a text too large to load again is refused.
// Names that could leave the folder or that Windows refuses are refused.
bool SaveProfile(const std::string& name);

// Removes "folder/fileName" (a plain file name inside the folder; not a sub-folder).
bool DeleteProfile(const std::string& fileName);

// What the last LoadProfile, SaveProfile or DeleteProfile did, or why it did not, in the current
// language: Loaded "race.gripwise" / Could not load "race.gripwise": veh.5.Mass: expected a number,
// found a string
const std::string& LastProfileOutcome();
const TranslatedText& LastProfileOutcomeText();
// The details at the end of LastProfileOutcome(), after what was done: why it failed ("veh.5.Mass:
// expected a number, found a string"), what was left out or taken; empty after a plain success.
const std::string& LastProfileFailureReason();

// A file name as outcomes show it: in the language's quotes ("race.gripwise", «race.gripwise»),
// control characters as '?'.
TranslatedText QuotedFileName(const std::string& name);

// Another operation's outcome in the same place (handling files); `reason` the details at its end
// (why it failed, what was taken), empty when there are none.
void SetProfileOutcome(const TranslatedText& outcome, const TranslatedText& reason = {});

// Reads a whole regular file of the profile folder, refusing before reading what is larger than
// `maxBytes`, a folder, a pipe or a device, or a link that leads out of the folder; false with `why`
// set.
bool ReadFolderFile(const std::string& fileName, unsigned long long maxBytes, std::string& text, TranslatedText& why);
// Writes `text` ('\n' line ends, turned into the platform's) as "folder/fileName" the way SaveProfile
// does (the folder created, through the temporary "~name.tmp", the old file kept on any failure).
bool WriteFolderFile(const std::string& name, const std::string& fileName, std::string text, TranslatedText& why);
// The last step of it: the temporary file written and put in place of the target.
bool ReplaceFolderFile(const std::string& name, const std::string& fileName, const std::string& text, TranslatedText& why);

// Why `name` is refused as a profile name for SaveProfile, or empty when it is accepted.
TranslatedText ProfileNameProblem(const std::string& name);
// Why `fileName` is refused as a file name for LoadProfile and DeleteProfile, or empty.
TranslatedText ProfileFileNameProblem(const std::string& fileName);

namespace profiles_testing {
// Replaces the step that puts the written temporary file in place of the target (by default
// platform::ReplaceFile); null restores the default. For failure-injection tests.
using ReplaceFileFunction = bool (*)(const std::string& source, const std::string& target, std::string& error);
void SetReplaceFile(ReplaceFileFunction function);
} // namespace profiles_testing

} // namespace gw
