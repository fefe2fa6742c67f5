// Gripwise: the profile library.
//
// Index
// - [SECTION] Program-wide objects
// - [SECTION] Names
// - [SECTION] Registration
// - [SECTION] Listing
// - [SECTION] Loading
// - [SECTION] Saving
// - [SECTION] Deleting
#include "profiles/profile_library.h"

#include "profiles/profile_format.h"
#include "seams/platform_services.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] Program-wide objects
//-----------------------------------------------------------------------------

namespace {

std::string g_outcome;
bool g_settingsReleased = false;   // the game has shut down: the colours are gone with the GUI
profiles_testing::ReplaceFileFunction g_replaceFile = nullptr;

bool ReplaceTarget(const std::string& source, const std::string& target, std::string& error) {
    if (g_replaceFile != nullptr)
        return g_replaceFile(source, target, error);
    return platform::ReplaceFile(source, target, error);
}

// A name as it appears in an outcome: quoted, control characters shown as '?'.
std::string Quoted(const std::string& name) {
    std::string text = "\"";
    for (char c : name)
        text.push_back((static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c);
    text.push_back('"');
    return text;
}

bool Succeed(const char* verb, const std::string& fileName) {
    g_outcome = std::string(verb) + " " + Quoted(fileName);
    return true;
}

bool Fail(const char* verb, const std::string& name, const std::string& why) {
    g_outcome = std::string("Could not ") + verb + " " + Quoted(name) + ": " + why;
    return false;
}

std::string PathIn(const std::string& folder, const std::string& fileName) { return folder + "/" + fileName; }

// Why loading and saving cannot work now, or empty: they need the registered settings.
std::string SettingsProblem() {
    if (!TheProfileLibrary().registry.empty())
        return {};
    return g_settingsReleased ? "the game has shut down" : "the settings are not registered yet";
}

} // namespace

ProfileLibrary& TheProfileLibrary() {
    static ProfileLibrary library{SettingRegistry{}, platform::ProfileFolder()};
    return library;
}

nlohmann::json& WorkingDocument() {
    static ProfileDocument document;         // null until the first read or write
    return document;
}

const std::string& LastProfileOutcome() { return g_outcome; }

void profiles_testing::SetReplaceFile(ReplaceFileFunction function) { g_replaceFile = function; }

//-----------------------------------------------------------------------------
// [SECTION] Names
//-----------------------------------------------------------------------------

namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether Windows takes the file name for a device: the part before the first dot, without
// trailing spaces and dots, is CON, PRN, AUX, NUL, COM0-9 or LPT0-9 (also with a superscript
// digit 1-3, in UTF-8 or in the Latin-1 code page), in any case.
bool IsReservedDeviceName(const std::string& fileName) {
    std::string base = fileName.substr(0, fileName.find('.'));
    while (!base.empty() && (base.back() == ' ' || base.back() == '.'))
        base.pop_back();
    for (char& c : base)
        c = AsciiUpper(c);
    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return true;
    if (base.size() < 4 || (base.compare(0, 3, "COM") != 0 && base.compare(0, 3, "LPT") != 0))
        return false;
    const std::string digit = base.substr(3);
    if (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9')
        return true;
    static const char* const kSuperscripts[] = {"\xC2\xB9", "\xC2\xB2", "\xC2\xB3", "\xB9", "\xB2", "\xB3"};
    for (const char* superscript : kSuperscripts)
        if (digit == superscript)
            return true;
    return false;
}

} // namespace

std::string ProfileNameProblem(const std::string& name) {
    if (name.empty())
        return "the name is empty";
    for (char c : name) {
        if (c == '/' || c == '\\')
            return "a name cannot contain '/' or '\\'";
        if (IsControl(c))
            return "a name cannot contain control characters";
        if (std::strchr("<>:\"|?*", c) != nullptr)
            return std::string("a name cannot contain '") + c + "'";
    }
    if (name == "." || name == "..")
        return "a name cannot be \".\" or \"..\"";
    if (IsReservedDeviceName(name + kProfileFileExtension))
        return "the name is reserved for a device on Windows";
    return {};
}

std::string ProfileFileNameProblem(const std::string& fileName) {
    if (fileName.empty())
        return "no file name";
    for (char c : fileName) {
        if (c == '/' || c == '\\')
            return "not a plain file name in the profile folder";
        if (c == ':')
            return "a file name cannot contain ':'";
        if (IsControl(c))
            return "a file name cannot contain control characters";
    }
    if (fileName == "." || fileName == "..")
        return "not a plain file name in the profile folder";
    if (IsReservedDeviceName(fileName))
        return "the name is reserved for a device on Windows";
    return {};
}

//-----------------------------------------------------------------------------
// [SECTION] Registration
//-----------------------------------------------------------------------------

namespace {

// Creates the profile folder when it is missing: its last level only, the game's "SAMPFUNCS"
// folder must already be there.
bool EnsureProfileFolder(std::string& why) {
    const std::string& folder = TheProfileLibrary().folder;
    const platform::EntryInfo info = platform::InspectEntry(folder);
    if (info.kind == platform::EntryKind::Folder)
        return true;
    if (info.kind == platform::EntryKind::Unknown) {
        why = info.error;
        return false;
    }
    if (info.kind != platform::EntryKind::Missing) {
        why = "the profile folder " + folder + " is not a folder";
        return false;
    }
    std::string error;
    if (platform::CreateFolder(folder, error))
        return true;
    why = "cannot create the profile folder " + folder + ": " + error;
    return false;
}

} // namespace

bool RegisterSettings(SettingRegistry settings) {
    ProfileLibrary& library = TheProfileLibrary();
    library.registry = std::move(settings);
    g_settingsReleased = false;
    std::string why;
    return EnsureProfileFolder(why);
}

void ReleaseSettings() {
    TheProfileLibrary().registry.clear();
    g_settingsReleased = true;
}

//-----------------------------------------------------------------------------
// [SECTION] Listing
//-----------------------------------------------------------------------------

std::vector<std::string> ListProfiles() {
    std::vector<std::string> names;
    try {
        if (!platform::ListFolder(TheProfileLibrary().folder, names))
            names.clear();
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const std::string& name) { return name.find(kProfileFileExtension) == std::string::npos; }),
                    names.end());
    } catch (const std::exception&) {
        names.clear();
    }
    return names;
}

//-----------------------------------------------------------------------------
// [SECTION] Loading
//-----------------------------------------------------------------------------

namespace {

// Reads a whole regular file of the profile folder; false with `why` set.
bool ReadProfileFile(const std::string& path, std::string& text, std::string& why) {
    const platform::EntryInfo info = platform::InspectEntry(path);
    switch (info.kind) {
    case platform::EntryKind::Missing: why = "no such file"; return false;
    case platform::EntryKind::Folder: why = "it is a folder, not a profile file"; return false;
    case platform::EntryKind::Other: why = "not a regular file"; return false;
    case platform::EntryKind::Unknown: why = info.error; return false;
    case platform::EntryKind::File: break;
    }
    if (info.size > kMaxProfileFileBytes) {
        why = "the file is too large (" + std::to_string(info.size) + " bytes)";
        return false;
    }
    return platform::ReadRegularFile(path, kMaxProfileFileBytes, text, why);
}

bool LoadProfileFile(const std::string& fileName) {
    const std::string problem = ProfileFileNameProblem(fileName);
    if (!problem.empty())
        return Fail("load", fileName, problem);
    const std::string settingsProblem = SettingsProblem();
    if (!settingsProblem.empty())
        return Fail("load", fileName, settingsProblem);
    ProfileLibrary& library = TheProfileLibrary();
    std::string text, why;
    if (!ReadProfileFile(PathIn(library.folder, fileName), text, why))
        return Fail("load", fileName, why);
    if (!ParseProfile(std::string_view(text), library.registry, WorkingDocument(), why))
        return Fail("load", fileName, why);
    return Succeed("Loaded", fileName);
}

} // namespace

bool LoadProfile(const std::string& fileName) {
    try {
        return LoadProfileFile(fileName);
    } catch (const std::exception& e) {
        return Fail("load", fileName, e.what());
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Saving
//-----------------------------------------------------------------------------

namespace {

// Removes the temporary file on every way out unless it has been put in place.
struct TemporaryFile {
    std::string path;
    bool present = false;
    ~TemporaryFile() {
        std::string ignored;
        if (present)
            platform::RemoveEntry(path, ignored);
    }
};

// '\n' becomes the platform's line end (the formatted text holds no other line break).
void UsePlatformLineEnds(std::string& text) {
    const char* const lineEnd = platform::TextLineEnd();
    if (std::strcmp(lineEnd, "\n") == 0)
        return;
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            converted.append(lineEnd);
        else
            converted.push_back(c);
    }
    text.swap(converted);
}

bool SaveProfileFile(const std::string& name) {
    const std::string problem = ProfileNameProblem(name);
    if (!problem.empty())
        return Fail("save", name, problem);

    ProfileLibrary& library = TheProfileLibrary();
    const std::string fileName = name + kProfileFileExtension;
    const std::string target = PathIn(library.folder, fileName);
    std::string why = SettingsProblem();
    if (!why.empty())
        return Fail("save", fileName, why);
    if (!EnsureProfileFolder(why))
        return Fail("save", fileName, why);

    const platform::EntryInfo existing = platform::InspectEntry(target);
    switch (existing.kind) {
    case platform::EntryKind::Folder: return Fail("save", fileName, "a folder of that name is in the way");
    case platform::EntryKind::Other: return Fail("save", fileName, "something other than a file has that name");
    case platform::EntryKind::Unknown: return Fail("save", fileName, existing.error);
    case platform::EntryKind::File:
        if (existing.readOnly)
            return Fail("save", fileName, "the file is read-only");
        break;
    case platform::EntryKind::Missing: break;
    }

    // The working document first: every registered value, then the text.
    std::string text;
    if (!FormatProfile(library.registry, WorkingDocument(), text, why))
        return Fail("save", fileName, why);
    UsePlatformLineEnds(text);
    // What is saved must load again.
    if (text.size() > kMaxProfileFileBytes)
        return Fail("save", fileName,
                    "the profile would be " + std::to_string(text.size()) + " bytes, more than a profile may have (" +
                        std::to_string(kMaxProfileFileBytes) + "); members carried from the loaded file make it so large");

    // A new temporary file beside the target, then put in its place in one step. Whatever is at the
    // temporary name (a stale file, a link, a pipe) is removed first, never opened or followed.
    TemporaryFile temporary;
    temporary.path = PathIn(library.folder, "~" + name + ".tmp");
    if (!platform::RemoveEntry(temporary.path, why))
        return Fail("save", fileName, "cannot create a temporary file: " + why);
    if (!platform::WriteNewFile(temporary.path, text, existing.kind == platform::EntryKind::File ? target : std::string(), why))
        return Fail("save", fileName, "cannot write the temporary file: " + why);
    temporary.present = true;
    if (!ReplaceTarget(temporary.path, target, why))
        return Fail("save", fileName, "cannot replace the file: " + why);
    temporary.present = false;
    return Succeed("Saved", fileName);
}

} // namespace

bool SaveProfile(const std::string& name) {
    try {
        return SaveProfileFile(name);
    } catch (const std::exception& e) {
        return Fail("save", name, e.what());
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Deleting
//-----------------------------------------------------------------------------

bool DeleteProfile(const std::string& fileName) {
    try {
        const std::string problem = ProfileFileNameProblem(fileName);
        if (!problem.empty())
            return Fail("delete", fileName, problem);
        const std::string path = PathIn(TheProfileLibrary().folder, fileName);
        const platform::EntryInfo info = platform::InspectEntry(path);
        switch (info.kind) {
        case platform::EntryKind::Missing: return Fail("delete", fileName, "no such file");
        case platform::EntryKind::Folder: return Fail("delete", fileName, "it is a folder, not a profile file");
        case platform::EntryKind::Unknown: return Fail("delete", fileName, info.error);
        case platform::EntryKind::File:
        case platform::EntryKind::Other: break;
        }
        std::string why;
        if (!platform::RemoveEntry(path, why))
            return Fail("delete", fileName, why);
        return Succeed("Deleted", fileName);
    } catch (const std::exception& e) {
        return Fail("delete", fileName, e.what());
    }
}

} // namespace gw
