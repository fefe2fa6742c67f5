// Gripwise: operating-system services on Windows.
#include "seams/platform_services.h"

#include <windows.h>
#undef ReplaceFile   // windows.h maps it to ReplaceFileA; ours is gw::platform::ReplaceFile

#include <cstdio>
#include <string>

namespace gw::platform {

uint32_t TickCount() { return GetTickCount(); }

void* FindGameWindow() { return FindWindowA(nullptr, "GTA:SA:MP"); }

uint16_t AnsiByteToUtf16(uint8_t byte) {
    const char in = static_cast<char>(byte);
    wchar_t out = 0;
    if (MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, &in, 1, &out, 1) != 1)
        return byte;
    return static_cast<uint16_t>(out);
}

const char* ProfileFolder() { return "SAMPFUNCS\\Gripwise"; }

namespace {

// Profile paths are UTF-8 (the menu's text field); the wide file calls take them whatever the ANSI code page.
std::wstring WidePath(const std::string& utf8) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(units > 0 ? units : 1), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), units);
    return wide;
}

} // namespace

bool ReplaceFile(const std::string& source, const std::string& target, std::string& error) {
    if (MoveFileExW(WidePath(source).c_str(), WidePath(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    char text[64];
    std::snprintf(text, sizeof text, "MoveFileEx failed, error %lu", GetLastError());
    error = text;
    return false;
}

} // namespace gw::platform
