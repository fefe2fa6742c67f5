// Gripwise: operating-system services on Windows.
#include "host/platform_services.h"

#include <windows.h>
#undef ReplaceFile   // windows.h maps it to ReplaceFileA; ours is gw::platform::ReplaceFile

#include <cstdio>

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

bool ReplaceFile(const std::string& source, const std::string& target, std::string& error) {
    if (MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    char text[64];
    std::snprintf(text, sizeof text, "MoveFileEx failed, error %lu", GetLastError());
    error = text;
    return false;
}

} // namespace gw::platform
