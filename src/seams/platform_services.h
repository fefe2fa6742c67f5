// Gripwise: the operating-system services the core uses. One implementation per platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw::platform {

uint32_t TickCount();                     // milliseconds, wraps at 2^32 (GetTickCount)
void* FindGameWindow();                   // the window titled "GTA:SA:MP", or null
uint16_t AnsiByteToUtf16(uint8_t byte);   // one byte of the ANSI code page to one UTF-16 unit
// UTF-8 text in the ANSI code page, as the client's chat takes it, into `ansi`; '?' for a character
// the page lacks, and then false.
bool Utf8ToAnsi(const std::string& utf8, std::string& ansi);
bool KeyIsDown(uint32_t virtualKey);      // the keyboard's state of a virtual key now (GetKeyState)

// The profile folder relative to the game's directory: "SAMPFUNCS\Gripwise" on Windows,
// "SAMPFUNCS/Gripwise" elsewhere.
const char* ProfileFolder();

//-----------------------------------------------------------------------------
// Files. Paths are UTF-8 text (what the menu's text field holds); on Windows they become UTF-16
// for the file system, so any name that can be typed can be saved, listed and loaded.
// Failures return false with `error` set to the system's reason.
//-----------------------------------------------------------------------------

// The line end of text files: "\r\n" on Windows, "\n" elsewhere.
const char* TextLineEnd();

enum class EntryKind : uint8_t {
    Missing,   // nothing there (a dangling link included)
    File,      // a regular file
    Folder,
    Other,     // a pipe, a device, a socket
    Unknown,   // the system cannot tell (no permission to look, ...): `error` says why
};

struct EntryInfo {
    EntryKind kind = EntryKind::Missing;
    uint64_t size = 0;                    // bytes, for a file
    bool readOnly = false;                // a file nobody may write
    std::string error;                    // for Unknown
};

// What is at `path`, links followed.
EntryInfo InspectEntry(const std::string& path);

// The path of the entry at `path` with every link on the way followed, '/' between its parts (the
// same entry gives the same text, so two resolved paths compare as text); false when it cannot be
// resolved (a link loop, nothing there).
bool ResolvePath(const std::string& path, std::string& resolved, std::string& error);

// Creates the folder `path` (its parent must exist).
bool CreateFolder(const std::string& path, std::string& error);

// The names of the entries of the folder `path` ("." and ".." left out), in the order the file
// system yields them; false when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<std::string>& names);

// Reads the whole regular file `path` into `bytes`; a file larger than `maxBytes`, a folder or
// anything else that is not a regular file is refused without blocking (a pipe would).
bool ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& error);

// Removes the entry at `path` unless it is a folder: a file, a pipe, a link itself (never what it
// points to). Nothing there is success.
bool RemoveEntry(const std::string& path, std::string& error);

// Creates `path` as a new regular file, exclusively (never opening what is already there, never
// following a link), writes `bytes` and closes it. The new file takes the permissions of the file
// `permissionsOf` when that exists.
bool WriteNewFile(const std::string& path, std::string_view bytes, const std::string& permissionsOf, std::string& error);

// Replaces `target` with `source` in one step (the target may exist).
bool ReplaceFile(const std::string& source, const std::string& target, std::string& error);

} // namespace gw::platform
