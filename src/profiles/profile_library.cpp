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

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace gw {

namespace fs = std::filesystem;

//-----------------------------------------------------------------------------
// [SECTION] Program-wide objects
//-----------------------------------------------------------------------------

namespace {

std::string g_outcome;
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

// The C library's text for the current errno, or a fallback when errno says nothing.
std::string SystemReason(int error, const char* fallback) {
    if (error == 0)
        return fallback;
    return std::strerror(error);
}

std::string PathIn(const std::string& folder, const std::string& fileName) { return folder + "/" + fileName; }

// Names and paths are UTF-8 text (what the menu's text field holds); on Windows the path becomes
// UTF-16 for the file system, so any name that can be typed can be saved, listed and loaded.
fs::path FsPath(const std::string& utf8) { return fs::u8path(utf8); }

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

bool RegisterSettings() {
    ProfileLibrary& library = TheProfileLibrary();
    library.registry.clear();
    std::error_code ec;
    const fs::path folder = FsPath(library.folder);
    if (!fs::exists(folder, ec)) {
        // Only the last level is created: the game's "SAMPFUNCS" folder must already be there.
        fs::create_directory(folder, ec);
        if (ec)
            return false;
    }
    RegisterAllSettings(library.registry);
    return true;
}

//-----------------------------------------------------------------------------
// [SECTION] Listing
//-----------------------------------------------------------------------------

std::vector<std::string> ListProfiles() {
    std::vector<std::string> names;
    try {
        std::error_code ec;
        fs::directory_iterator entry(FsPath(TheProfileLibrary().folder), ec);
        const fs::directory_iterator end;
        for (; !ec && entry != end; entry.increment(ec)) {
            try {
                std::string name = entry->path().filename().u8string();
                if (name.find(kProfileFileExtension) != std::string::npos)
                    names.push_back(std::move(name));
            } catch (const std::exception&) {
                // A name that cannot be converted to UTF-8 is not listed.
            }
        }
    } catch (const std::exception&) {
    }
    return names;
}

//-----------------------------------------------------------------------------
// [SECTION] Loading
//-----------------------------------------------------------------------------

namespace {

// Reads a whole regular file of the profile folder; false with `why` set.
bool ReadProfileFile(const fs::path& path, std::string& text, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) {
        why = "no such file";
        return false;
    }
    if (fs::is_directory(status)) {
        why = "it is a folder, not a profile file";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        why = "not a regular file";
        return false;
    }
    const uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (size > kMaxProfileFileBytes) {
        why = "the file is too large (" + std::to_string(size) + " bytes)";
        return false;
    }
    errno = 0;
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) {
        why = SystemReason(errno, "cannot open the file");
        return false;
    }
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    if (in.bad()) {
        why = "cannot read the file";
        return false;
    }
    text.resize(static_cast<size_t>(in.gcount()));
    return true;
}

bool LoadProfileFile(const std::string& fileName) {
    const std::string problem = ProfileFileNameProblem(fileName);
    if (!problem.empty())
        return Fail("load", fileName, problem);
    ProfileLibrary& library = TheProfileLibrary();
    std::string text, why;
    if (!ReadProfileFile(FsPath(PathIn(library.folder, fileName)), text, why))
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
        if (present) {
            std::error_code ec;
            fs::remove(FsPath(path), ec);
        }
    }
};

bool SaveProfileFile(const std::string& name) {
    const std::string problem = ProfileNameProblem(name);
    if (!problem.empty())
        return Fail("save", name, problem);

    ProfileLibrary& library = TheProfileLibrary();
    const std::string fileName = name + kProfileFileExtension;
    const std::string target = PathIn(library.folder, fileName);

    std::error_code ec;
    if (!fs::is_directory(FsPath(library.folder), ec))
        return Fail("save", fileName, "the folder " + library.folder + " does not exist");
    const fs::file_status status = fs::status(FsPath(target), ec);
    if (fs::exists(status)) {
        if (fs::is_directory(status))
            return Fail("save", fileName, "a folder of that name is in the way");
        if (!fs::is_regular_file(status))
            return Fail("save", fileName, "something other than a file has that name");
        const fs::perms writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((status.permissions() & writable) == fs::perms::none)
            return Fail("save", fileName, "the file is read-only");
    }

    // The working document first: every registered value, then the text.
    std::string text, why;
    if (!FormatProfile(library.registry, WorkingDocument(), text, why))
        return Fail("save", fileName, why);

    // A temporary file beside the target, written and flushed, then put in its place in one step.
    TemporaryFile temporary;
    temporary.path = PathIn(library.folder, "." + fileName + ".tmp");
    {
        errno = 0;
        std::ofstream out(FsPath(temporary.path), std::ios::out | std::ios::trunc);   // text mode: the platform's line ends
        if (!out)
            return Fail("save", fileName, "cannot create a temporary file: " + SystemReason(errno, "unknown error"));
        temporary.present = true;
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.flush();
        const bool written = out.good();
        out.close();
        if (!written || out.fail())
            return Fail("save", fileName, "cannot write the temporary file: " + SystemReason(errno, "unknown error"));
    }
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
        const fs::path path = FsPath(PathIn(TheProfileLibrary().folder, fileName));
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (ec || !fs::exists(status))
            return Fail("delete", fileName, "no such file");
        if (fs::is_directory(status))
            return Fail("delete", fileName, "it is a folder, not a profile file");
        if (!fs::remove(path, ec))
            return Fail("delete", fileName, ec ? ec.message() : std::string("cannot remove the file"));
        return Succeed("Deleted", fileName);
    } catch (const std::exception& e) {
        return Fail("delete", fileName, e.what());
    }
}

} // namespace gw
