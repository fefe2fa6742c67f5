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

#include "handling/handling_store.h"
#include "language/language.h"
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

TranslatedText g_outcome;
TranslatedText g_outcomeReason;   // the part of g_outcome after the name; empty after a success
// Files of the folder that did not load whole (refused, or settings left out) and have been neither
// loaded whole, saved nor deleted since: a Save over one asks for a second press.
std::vector<std::string> g_notLoaded;
std::string g_saveAgainArmed;     // the file whose Save the last operation asked to press again
bool g_settingsReleased = false;   // the game has shut down: the colours are gone with the GUI
profiles_testing::ReplaceFileFunction g_replaceFile = nullptr;

bool ReplaceTarget(const std::string& source, const std::string& target, std::string& error) {
    if (g_replaceFile != nullptr)
        return g_replaceFile(source, target, error);
    return platform::ReplaceFile(source, target, error);
}

// `done` and `failed` are the outcome texts of one operation: "Loaded %s", "Could not load %s: %s".
struct Operation {
    TextId done;
    TextId failed;
};
constexpr Operation kLoad{TextId::ProfileLoaded, TextId::ProfileLoadFailed};
constexpr Operation kSave{TextId::ProfileSaved, TextId::ProfileSaveFailed};
constexpr Operation kDelete{TextId::ProfileDeleted, TextId::ProfileDeleteFailed};

bool Succeed(const Operation& operation, const std::string& fileName) {
    g_outcome = Translate(operation.done, {QuotedFileName(fileName)});
    g_outcomeReason = TranslatedText();
    return true;
}

bool Fail(const Operation& operation, const std::string& name, const TranslatedText& why) {
    g_outcome = Translate(operation.failed, {QuotedFileName(name), why});
    g_outcomeReason = why;
    return false;
}

// The system's own reason, as it stands in every language.
bool Fail(const Operation& operation, const std::string& name, const std::string& systemReason) {
    return Fail(operation, name, Untranslated(systemReason));
}

bool Fail(const Operation& operation, const std::string& name, TextId why) { return Fail(operation, name, Translate(why)); }

void MarkNotLoaded(const std::string& fileName, bool notLoaded) {
    const auto at = std::find(g_notLoaded.begin(), g_notLoaded.end(), fileName);
    if (notLoaded && at == g_notLoaded.end())
        g_notLoaded.push_back(fileName);
    else if (!notLoaded && at != g_notLoaded.end())
        g_notLoaded.erase(at);
}

// At most this many reasons are listed in an outcome; the count says how many settings were left out.
constexpr size_t kListedLeftOut = 3;

bool SucceedLeavingOut(const std::string& fileName, const std::vector<TranslatedText>& leftOut) {
    TranslatedText reasons;
    for (size_t i = 0; i < leftOut.size() && i < kListedLeftOut; ++i) {
        if (i > 0)
            Append(reasons, Untranslated("; "));
        Append(reasons, leftOut[i]);
    }
    if (leftOut.size() > kListedLeftOut)
        Append(reasons, Untranslated("; …"));
    g_outcome = Translate(TextId::ProfileLoadedLeavingOut, {QuotedFileName(fileName), Untranslated(static_cast<long long>(leftOut.size()))});
    Append(g_outcome, reasons);
    g_outcomeReason = reasons;
    return true;
}

std::string PathIn(const std::string& folder, const std::string& fileName) { return folder + "/" + fileName; }

// Why loading and saving cannot work now, or empty: they need the registered settings.
TranslatedText SettingsProblem() {
    if (!TheProfileLibrary().registry.empty())
        return {};
    return Translate(g_settingsReleased ? TextId::GameShutDown : TextId::SettingsNotRegistered);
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

TranslatedText QuotedFileName(const std::string& name) {
    std::string text;
    for (char c : name)
        text.push_back((static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c);
    return Translate(TextId::QuotedFileName, {Untranslated(text)});
}

const std::string& LastProfileOutcome() { return InCurrentLanguage(g_outcome); }
const TranslatedText& LastProfileOutcomeText() { return g_outcome; }
bool ProfileDidNotLoad(const std::string& fileName) {
    return std::find(g_notLoaded.begin(), g_notLoaded.end(), fileName) != g_notLoaded.end();
}
const std::string& LastProfileFailureReason() { return InCurrentLanguage(g_outcomeReason); }
void SetProfileOutcome(const TranslatedText& outcome, const TranslatedText& reason) {
    g_outcome = outcome;
    g_outcomeReason = reason;
}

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

TranslatedText ProfileNameProblem(const std::string& name) {
    if (name.empty())
        return Translate(TextId::NameEmpty);
    for (char c : name) {
        if (c == '/' || c == '\\')
            return Translate(TextId::NameWithSlash);
        if (IsControl(c))
            return Translate(TextId::NameWithControl);
        if (std::strchr("<>:\"|?*", c) != nullptr)
            return Translate(TextId::NameWithCharacter, {Untranslated(std::string(1, c))});
    }
    if (name == "." || name == "..")
        return Translate(TextId::NameDots);
    if (IsReservedDeviceName(name + kProfileFileExtension))
        return Translate(TextId::NameReservedDevice);
    return {};
}

TranslatedText ProfileFileNameProblem(const std::string& fileName) {
    if (fileName.empty())
        return Translate(TextId::NoFileName);
    for (char c : fileName) {
        if (c == '/' || c == '\\')
            return Translate(TextId::NotPlainFileName);
        if (c == ':')
            return Translate(TextId::FileNameWithColon);
        if (IsControl(c))
            return Translate(TextId::FileNameWithControl);
    }
    if (fileName == "." || fileName == "..")
        return Translate(TextId::NotPlainFileName);
    if (IsReservedDeviceName(fileName))
        return Translate(TextId::NameReservedDevice);
    return {};
}

//-----------------------------------------------------------------------------
// [SECTION] Registration
//-----------------------------------------------------------------------------

namespace {

// Creates the profile folder when it is missing: its last level only, the game's "SAMPFUNCS"
// folder must already be there.
bool EnsureProfileFolder(TranslatedText& why) {
    const std::string& folder = TheProfileLibrary().folder;
    const platform::EntryInfo info = platform::InspectEntry(folder);
    if (info.kind == platform::EntryKind::Folder)
        return true;
    if (info.kind == platform::EntryKind::Unknown) {
        why = Untranslated(info.error);
        return false;
    }
    if (info.kind != platform::EntryKind::Missing) {
        why = Translate(TextId::ProfileFolderNotFolder, {Untranslated(folder)});
        return false;
    }
    std::string error;
    if (platform::CreateFolder(folder, error))
        return true;
    why = Translate(TextId::ProfileFolderNotCreated, {Untranslated(folder), Untranslated(error)});
    return false;
}

} // namespace

bool RegisterSettings(SettingRegistry settings) {
    ProfileLibrary& library = TheProfileLibrary();
    library.registry = std::move(settings);
    g_settingsReleased = false;
    TranslatedText why;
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

// The entry at `path`, its links followed, lies in the profile folder (itself followed likewise).
bool StaysInFolder(const std::string& path, TranslatedText& why) {
    std::string folder, entry, error;
    if (!platform::ResolvePath(TheProfileLibrary().folder, folder, error) || !platform::ResolvePath(path, entry, error)) {
        why = Untranslated(error);
        return false;
    }
    if (entry.size() > folder.size() + 1 && entry.compare(0, folder.size(), folder) == 0 && entry[folder.size()] == '/')
        return true;
    why = Translate(TextId::LinkLeavesFolder);
    return false;
}

} // namespace

bool ReadFolderFile(const std::string& fileName, unsigned long long maxBytes, std::string& text, TranslatedText& why) {
    const std::string path = PathIn(TheProfileLibrary().folder, fileName);
    const platform::EntryInfo info = platform::InspectEntry(path);
    switch (info.kind) {
    case platform::EntryKind::Missing: why = Translate(TextId::NoSuchFile); return false;
    case platform::EntryKind::Folder: why = Translate(TextId::IsFolder); return false;
    case platform::EntryKind::Other: why = Translate(TextId::NotRegularFile); return false;
    case platform::EntryKind::Unknown: why = Untranslated(info.error); return false;
    case platform::EntryKind::File: break;
    }
    if (!StaysInFolder(path, why))
        return false;
    if (info.size > maxBytes) {
        why = Translate(TextId::FileTooLarge, {Untranslated(std::to_string(info.size)), Untranslated(std::to_string(maxBytes))});
        return false;
    }
    std::string error;
    if (platform::ReadRegularFile(path, maxBytes, text, error))
        return true;
    why = Untranslated(error);
    return false;
}

namespace {

bool LoadProfileFile(const std::string& fileName) {
    const TranslatedText problem = ProfileFileNameProblem(fileName);
    if (!IsEmpty(problem))
        return Fail(kLoad, fileName, problem);
    const TranslatedText settingsProblem = SettingsProblem();
    if (!IsEmpty(settingsProblem))
        return Fail(kLoad, fileName, settingsProblem);
    ProfileLibrary& library = TheProfileLibrary();
    std::string text;
    TranslatedText why;
    std::vector<TranslatedText> leftOut;
    const bool read = ReadFolderFile(fileName, kMaxProfileFileBytes, text, why) &&
                      ParseProfile(std::string_view(text), library.registry, WorkingDocument(), why, leftOut);
    // A file that is there and was read but not taken whole (one that cannot even be inspected is
    // left as it is: a save over it fails or asks no more than before).
    const bool present = platform::InspectEntry(PathIn(library.folder, fileName)).kind == platform::EntryKind::File;
    MarkNotLoaded(fileName, present && (!read || !leftOut.empty()));
    if (!read)
        return Fail(kLoad, fileName, why);
    if (HandlingCaptured())
        TakeGivenValues();   // the profile's values stand as they are; only the game's own derive from them
    return leftOut.empty() ? Succeed(kLoad, fileName) : SucceedLeavingOut(fileName, leftOut);
}

} // namespace

bool LoadProfile(const std::string& fileName) {
    g_saveAgainArmed.clear();
    try {
        return LoadProfileFile(fileName);
    } catch (const std::exception& e) {
        return Fail(kLoad, fileName, e.what());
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

// Why the file of the folder cannot be replaced, or empty.
TranslatedText TargetProblem(const std::string& target) {
    const platform::EntryInfo existing = platform::InspectEntry(target);
    switch (existing.kind) {
    case platform::EntryKind::Folder: return Translate(TextId::FolderInTheWay);
    case platform::EntryKind::Other: return Translate(TextId::NotAFileInTheWay);
    case platform::EntryKind::Unknown: return Untranslated(existing.error);
    case platform::EntryKind::File: return existing.readOnly ? Translate(TextId::FileReadOnly) : TranslatedText{};
    case platform::EntryKind::Missing: break;
    }
    return {};
}

bool SaveProfileFile(const std::string& name, const std::string& armed) {
    const TranslatedText problem = ProfileNameProblem(name);
    if (!IsEmpty(problem))
        return Fail(kSave, name, problem);

    ProfileLibrary& library = TheProfileLibrary();
    const std::string fileName = name + kProfileFileExtension;
    TranslatedText why = SettingsProblem();
    if (!IsEmpty(why))
        return Fail(kSave, fileName, why);
    why = UnwritableTableProblem();
    if (!IsEmpty(why))
        return Fail(kSave, fileName, why);
    if (!EnsureProfileFolder(why))
        return Fail(kSave, fileName, why);
    why = TargetProblem(PathIn(library.folder, fileName));
    if (!IsEmpty(why))
        return Fail(kSave, fileName, why);
    // What did not load would be lost: the second press in a row replaces it.
    if (ProfileDidNotLoad(fileName) && armed != fileName) {
        g_saveAgainArmed = fileName;
        SetProfileOutcome(Translate(TextId::ProfileSaveAgain, {Untranslated(fileName)}));
        return false;
    }

    // The working document first: every registered value, then the text.
    std::string text;
    if (!FormatProfile(library.registry, WorkingDocument(), text, why))
        return Fail(kSave, fileName, why);
    UsePlatformLineEnds(text);
    // What is saved must load again. Members carried from a loaded file may grow past that when
    // pretty-printed: they are left out rather than block every save.
    ProfileDocument settingsOnly;
    const bool leaveCarriedOut = text.size() > kMaxProfileFileBytes;
    if (leaveCarriedOut) {
        if (!FormatProfile(library.registry, settingsOnly, text, why))
            return Fail(kSave, fileName, why);
        UsePlatformLineEnds(text);
    }
    if (text.size() > kMaxProfileFileBytes)
        return Fail(kSave, fileName,
                    Translate(TextId::ProfileTooLarge, {Untranslated(std::to_string(text.size())),
                                                        Untranslated(std::to_string(kMaxProfileFileBytes))}));
    if (!ReplaceFolderFile(name, fileName, text, why))
        return Fail(kSave, fileName, why);
    MarkNotLoaded(fileName, false);
    if (!leaveCarriedOut)
        return Succeed(kSave, fileName);
    WorkingDocument() = std::move(settingsOnly);
    g_outcome = Translate(TextId::ProfileSavedWithoutCarried, {QuotedFileName(fileName)});
    return true;
}

} // namespace

bool WriteFolderFile(const std::string& name, const std::string& fileName, std::string text, TranslatedText& why) {
    if (!EnsureProfileFolder(why))
        return false;
    why = TargetProblem(PathIn(TheProfileLibrary().folder, fileName));
    if (!IsEmpty(why))
        return false;
    UsePlatformLineEnds(text);
    return ReplaceFolderFile(name, fileName, text, why);
}

bool ReplaceFolderFile(const std::string& name, const std::string& fileName, const std::string& text, TranslatedText& why) {
    // A new temporary file beside the target, then put in its place in one step. Whatever is at the
    // temporary name (a stale file, a link, a pipe) is removed first, never opened or followed.
    const std::string& folder = TheProfileLibrary().folder;
    const std::string target = PathIn(folder, fileName);
    const bool replacing = platform::InspectEntry(target).kind == platform::EntryKind::File;
    TemporaryFile temporary;
    temporary.path = PathIn(folder, "~" + name + ".tmp");
    std::string error;
    if (!platform::RemoveEntry(temporary.path, error)) {
        why = Translate(TextId::TemporaryNotCreated, {Untranslated(error)});
        return false;
    }
    if (!platform::WriteNewFile(temporary.path, text, replacing ? target : std::string(), error)) {
        why = Translate(TextId::TemporaryNotWritten, {Untranslated(error)});
        return false;
    }
    temporary.present = true;
    if (!ReplaceTarget(temporary.path, target, error)) {
        why = Translate(TextId::FileNotReplaced, {Untranslated(error)});
        return false;
    }
    temporary.present = false;
    return true;
}

bool SaveProfile(const std::string& name) {
    const std::string armed = std::exchange(g_saveAgainArmed, std::string());
    try {
        return SaveProfileFile(name, armed);
    } catch (const std::exception& e) {
        return Fail(kSave, name, e.what());
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Deleting
//-----------------------------------------------------------------------------

bool DeleteProfile(const std::string& fileName) {
    g_saveAgainArmed.clear();
    try {
        const TranslatedText problem = ProfileFileNameProblem(fileName);
        if (!IsEmpty(problem))
            return Fail(kDelete, fileName, problem);
        const std::string path = PathIn(TheProfileLibrary().folder, fileName);
        const platform::EntryInfo info = platform::InspectEntry(path);
        switch (info.kind) {
        case platform::EntryKind::Missing: return Fail(kDelete, fileName, TextId::NoSuchFile);
        case platform::EntryKind::Folder: return Fail(kDelete, fileName, TextId::IsFolder);
        case platform::EntryKind::Unknown: return Fail(kDelete, fileName, info.error);
        case platform::EntryKind::File:
        case platform::EntryKind::Other: break;
        }
        std::string error;
        if (!platform::RemoveEntry(path, error))
            return Fail(kDelete, fileName, error);
        MarkNotLoaded(fileName, false);
        return Succeed(kDelete, fileName);
    } catch (const std::exception& e) {
        return Fail(kDelete, fileName, e.what());
    }
}

} // namespace gw
