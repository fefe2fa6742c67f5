// Gripwise: the operating-system services the core uses. One implementation per platform.
#pragma once

#include <cstdint>
#include <string>

namespace gw::platform {

uint32_t TickCount();                     // milliseconds, wraps at 2^32 (GetTickCount)
void* FindGameWindow();                   // the window titled "GTA:SA:MP", or null
uint16_t AnsiByteToUtf16(uint8_t byte);   // one byte of the ANSI code page to one UTF-16 unit

// The profile folder relative to the game's directory: "SAMPFUNCS\Gripwise" on Windows,
// "SAMPFUNCS/Gripwise" elsewhere.
const char* ProfileFolder();

// Replaces `target` with `source` in one step (the target may exist); false with `error` set on failure.
bool ReplaceFile(const std::string& source, const std::string& target, std::string& error);

} // namespace gw::platform
