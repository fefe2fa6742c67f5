// Gripwise: operating-system services in the simulated game (Linux).
#include "seams/platform_services.h"

#include "sim_game.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace gw::platform {

uint32_t TickCount() { return sim::GetLoader().tick; }

void* FindGameWindow() { return &sim::GetLoader(); }

const char* ProfileFolder() { return "SAMPFUNCS/Gripwise"; }

bool ReplaceFile(const std::string& source, const std::string& target, std::string& error) {
    if (std::rename(source.c_str(), target.c_str()) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}

} // namespace gw::platform
