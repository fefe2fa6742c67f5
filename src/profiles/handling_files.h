// Gripwise: whole handling files in and out of the profile folder, in the game's own format
// (`SAMPFUNCS\Gripwise\<name>.cfg`), and the changed entries' lines for the clipboard.
#pragma once

#include <string>

namespace gw {

inline constexpr const char* kHandlingFileExtension = ".cfg";
// Larger files are refused before reading (the game's own file is about 60 KB).
constexpr unsigned long long kMaxHandlingFileBytes = 1024ull * 1024;

// Takes "folder/<name>.cfg" into the live table line by line by identifier, all or nothing (the
// same name rules as profiles). The outcome goes to LastProfileOutcome().
bool ImportHandlingFile(const std::string& name);

// Writes "folder/<name>.cfg": a comment header, then one line per entry in index order (only the
// entries that differ from the factory's when `changedOnly`), saved the way profiles are.
bool ExportHandlingFile(const std::string& name, bool changedOnly);

// "Copy changed lines": one line per entry that differs from the factory's, '\n' after each, on the
// clipboard; the outcome goes to LastProfileOutcome().
void CopyChangedLines(void (*setClipboard)(const char* text));

} // namespace gw
