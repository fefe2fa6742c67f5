// Gripwise: operating-system services on Windows.
//
// Index
// - [SECTION] Clock, window, folder
// - [SECTION] Files
#include "seams/platform_services.h"

#include <windows.h>
#undef ReplaceFile   // windows.h maps it to ReplaceFileA; ours is gw::platform::ReplaceFile

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>

namespace gw::platform {

//-----------------------------------------------------------------------------
// [SECTION] Clock, window, folder
//-----------------------------------------------------------------------------

uint32_t TickCount() { return GetTickCount(); }

// Looks up a top-level window by its exact title, with any window class; the result is null when
// no such window exists.
void* FindGameWindow() { return FindWindowA(nullptr, "GTA:SA:MP"); }

// Maps one byte through the ANSI code page to a single UTF-16 unit. When the conversion does not
// produce exactly one unit, the byte's own value is returned instead.
uint16_t AnsiByteToUtf16(uint8_t byte) {
    const char in = static_cast<char>(byte);
    wchar_t out = 0;
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &in, 1, &out, 1) != 1)
        return byte;
    return static_cast<uint16_t>(out);
}

// Converts by way of UTF-16. It first sizes the wide text and fills it, then sizes the ANSI text
// and fills that. The result is true only when every character had an ANSI form; otherwise ansi
// still holds the text, with '?' in place of the missing characters. Empty input returns true with
// an empty ansi.
bool Utf8ToAnsi(const std::string& utf8, std::string& ansi) {
    ansi.clear();
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // A zero count comes either from empty input, which counts as success, or from a failed
    // conversion.
    if (units <= 0)
        return utf8.empty();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
    // No best fit: a character the page lacks counts as missing, never as a look-alike.
    const int bytes = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, "?", nullptr);
    if (bytes <= 0)
        return false;
    ansi.resize(static_cast<size_t>(bytes));
    BOOL substituted = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.data(), units, ansi.data(), bytes, "?", &substituted);
    // substituted is set whenever the '?' default had to be used for at least one character.
    return substituted == FALSE;
}

// The high bit of GetKeyState's result marks the key as down. The state is the one the calling
// thread's messages have reached, not the hardware's state at this instant.
bool KeyIsDown(uint32_t virtualKey) { return (GetKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0; }

// The path is relative and backslash-separated, so it resolves against the process's current
// folder.
const char* ProfileFolder() { return "SAMPFUNCS\\Gripwise"; }

//-----------------------------------------------------------------------------
// [SECTION] Files
//-----------------------------------------------------------------------------

namespace {

// Profile paths are UTF-8 (the menu's text field); the wide file calls take them whatever the ANSI code page.
std::wstring WidePath(const std::string& utf8) {
    // With length -1 the count includes the terminating NUL, so "ab" gives 3 units.
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    // On a failed conversion units is 0. The string still gets one NUL unit, so the resize below
    // yields an empty path.
    std::wstring wide(static_cast<size_t>(units > 0 ? units : 1), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), units);
    // Drops the terminator counted above: the 3 units for "ab" become a length of 2.
    wide.resize(wcslen(wide.c_str()));
    return wide;
}

std::string Utf8Name(const wchar_t* wide) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    // bytes counts the terminator, so 1 means an empty name and 0 means a failed conversion; both
    // give an empty string.
    if (bytes <= 1)
        return {};
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), bytes, nullptr, nullptr);
    // Drops the terminator that the conversion wrote.
    utf8.resize(static_cast<size_t>(bytes - 1));
    return utf8;
}

// The system's text for the last error, without its line end.
bool Failed(std::string& error) {
    // This must run right after the failing call, before any other call can overwrite the thread's
    // last error.
    const DWORD code = GetLastError();
    char text[256] = {};
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT), text, sizeof text, nullptr);
    // Trims the trailing CR, LF, spaces and full stops that system messages end with; a message
    // ending in ".\r\n" loses all three characters.
    while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ' || text[length - 1] == '.'))
        text[--length] = '\0';
    // When the system has no text for the code, the number itself is reported.
    if (length == 0)
        std::snprintf(text, sizeof text, "system error %lu", static_cast<unsigned long>(code));
    error = text;
    // The result is always false, so callers can return a call's success or Failed(error) in one
    // expression and still carry the error text.
    return false;
}

// Closes the handle on every way out.
struct Handle {
    HANDLE handle = INVALID_HANDLE_VALUE;
    // The destructor closes only a valid handle. Code that closes the handle earlier must reset it
    // to INVALID_HANDLE_VALUE, or it would be closed twice.
    ~Handle() {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};

} // namespace

// Text files use CR LF line ends on this platform.
const char* TextLineEnd() { return "\r\n"; }

EntryInfo InspectEntry(const std::string& path) {
    // When neither the open nor the attribute query succeeds, info is returned just as it was
    // default-constructed.
    EntryInfo info;
    const std::wstring wide = WidePath(path);
    // Opened with no access rights to follow links; FILE_FLAG_BACKUP_SEMANTICS lets it open folders.
    Handle entry;
    // Sharing read, write and delete lets the open succeed beside other handles, and asking for
    // zero access needs no read right.
    entry.handle = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry.handle == INVALID_HANDLE_VALUE) {
        // A file held open without sharing still has attributes.
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
            return info;
        info.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
        // The size joins two 32-bit halves: high 1 and low 5 give 4294967301.
        info.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        info.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
        return info;
    }
    BY_HANDLE_FILE_INFORMATION data;
    // A handle that is not a disk file, such as a device or a pipe, is reported as Other with no
    // size.
    if (GetFileType(entry.handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(entry.handle, &data)) {
        info.kind = EntryKind::Other;
        return info;
    }
    info.kind = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? EntryKind::Folder : EntryKind::File;
    info.size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    info.readOnly = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
    return info;
}

// Resolves links and relative parts by opening the entry and asking for its final path, which is
// then turned into UTF-8 with forward slashes.
bool ResolvePath(const std::string& path, std::string& resolved, std::string& error) {
    Handle entry;
    entry.handle = CreateFileW(WidePath(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (entry.handle == INVALID_HANDLE_VALUE)
        return Failed(error);
    // A call with a zero-length buffer returns the size needed, including the terminator.
    const DWORD units = GetFinalPathNameByHandleW(entry.handle, nullptr, 0, FILE_NAME_NORMALIZED);
    if (units == 0)
        return Failed(error);
    std::wstring wide(units, L'\0');
    const DWORD written = GetFinalPathNameByHandleW(entry.handle, wide.data(), units, FILE_NAME_NORMALIZED);
    // The filled call returns the length without the terminator; a value not below units means the
    // path grew between the two calls.
    if (written == 0 || written >= units)
        return Failed(error);
    wide.resize(written);
    resolved = Utf8Name(wide.c_str());
    // Only the separators change. The final path keeps its long-path prefix, so C:\a reads as
    // //?/C:/a.
    std::replace(resolved.begin(), resolved.end(), '\\', '/');
    return true;
}

// Creates a single folder; an existing folder or a missing parent counts as a failure and carries
// its system text.
bool CreateFolder(const std::string& path, std::string& error) {
    return CreateDirectoryW(WidePath(path).c_str(), nullptr) != 0 || Failed(error);
}

// Appends entry names, in UTF-8 and without . and .., to names without clearing it first, in the
// order the file system reports them. The result is false only when the search cannot start; an
// error that ends the listing midway still gives true.
bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(WidePath(path + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    do {
        if (wcscmp(found.cFileName, L".") != 0 && wcscmp(found.cFileName, L"..") != 0)
            names.push_back(Utf8Name(found.cFileName));
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

bool ReadRegularFile(const std::string& path, uint64_t maxBytes, std::string& bytes, std::string& error) {
    Handle file;
    // Sharing read and write lets a file that another process has open for writing still be read
    // here.
    file.handle = CreateFileW(WidePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.handle == INVALID_HANDLE_VALUE)
        return Failed(error);
    LARGE_INTEGER size;
    // Device and pipe names can also be opened here; only disk files are read.
    if (GetFileType(file.handle) != FILE_TYPE_DISK) {
        error = "not a regular file";
        return false;
    }
    if (!GetFileSizeEx(file.handle, &size))
        return Failed(error);
    // Checked before any allocation. The limit is inclusive: maxBytes 1000 accepts a 1000-byte
    // file and rejects one of 1001 bytes.
    if (static_cast<uint64_t>(size.QuadPart) > maxBytes) {
        error = "the file is too large (" + std::to_string(size.QuadPart) + " bytes)";
        return false;
    }
    bytes.resize(static_cast<size_t>(size.QuadPart));
    size_t done = 0;
    // ReadFile may return fewer bytes than asked for, so the loop resumes at done.
    while (done < bytes.size()) {
        DWORD got = 0;
        if (!ReadFile(file.handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, nullptr))
            return Failed(error);
        if (got == 0)
            break;                           // the file shrank meanwhile
        done += got;
    }
    // Trims bytes to the amount actually read when the file shrank during the read.
    bytes.resize(done);
    return true;
}

// Deletes a file or a link to a folder. A path that does not exist counts as success, and a real
// folder is refused.
bool RemoveEntry(const std::string& path, std::string& error) {
    const std::wstring wide = WidePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());   // of the entry itself, a link not followed
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND || Failed(error);
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)   // a link to a folder: the link goes
            return RemoveDirectoryW(wide.c_str()) != 0 || Failed(error);
        error = "Is a directory";
        return false;
    }
    // DeleteFileW fails on read-only files, so the flag is cleared first; if clearing it fails,
    // DeleteFileW reports the error.
    if ((attributes & FILE_ATTRIBUTE_READONLY) != 0)
        SetFileAttributesW(wide.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    return DeleteFileW(wide.c_str()) != 0 || Failed(error);
}

// Creates the file only when nothing exists at path (CREATE_NEW), writes all the bytes, closes it,
// then copies some attributes from permissionsOf. Any failure after creation deletes the
// half-written file, so path never keeps partial content.
bool WriteNewFile(const std::string& path, std::string_view bytes, const std::string& permissionsOf, std::string& error) {
    const std::wstring wide = WidePath(path);
    Handle file;
    file.handle = CreateFileW(wide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file.handle == INVALID_HANDLE_VALUE)
        return Failed(error);
    // From here on the file is ours: a failure removes it.
    const auto fail = [&] {
        // Failed reads the last error before CloseHandle and DeleteFileW can replace it.
        Failed(error);
        CloseHandle(file.handle);
        file.handle = INVALID_HANDLE_VALUE;
        DeleteFileW(wide.c_str());
        return false;
    };
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD put = 0;
        if (!WriteFile(file.handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &put, nullptr))
            return fail();
        done += put;
    }
    // Closing can fail while flushing. The handle is gone either way, so it is reset before the
    // destructor runs, and the file is removed.
    if (!CloseHandle(file.handle)) {
        file.handle = INVALID_HANDLE_VALUE;
        Failed(error);
        DeleteFileW(wide.c_str());
        return false;
    }
    file.handle = INVALID_HANDLE_VALUE;
    // The attributes of the file it replaces (hidden, archive, ...); read-only files are not replaced.
    if (!permissionsOf.empty()) {
        const DWORD attributes = GetFileAttributesW(WidePath(permissionsOf).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES)
            SetFileAttributesW(wide.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                                           FILE_ATTRIBUTE_NOT_CONTENT_INDEXED));
    }
    return true;
}

// Moves source over target, replacing any existing file. Without MOVEFILE_COPY_ALLOWED both paths
// must lie on one volume, and MOVEFILE_WRITE_THROUGH returns only once the move has reached the
// disk.
bool ReplaceFile(const std::string& source, const std::string& target, std::string& error) {
    return MoveFileExW(WidePath(source).c_str(), WidePath(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0 ||
           Failed(error);
}

} // namespace gw::platform
