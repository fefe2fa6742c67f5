// Gripwise: the plug-in's side of the loader binding (host_interface_win32.cpp), for the library entry.
#pragma once

#include "loader_abi.h"

namespace gw::loader {

// Resolves every loader operation from the loader's module and, when all are there, hands the
// per-frame function (behind an adapter with the loader's calling convention that keeps every
// exception inside the plug-in) and the module handle to the loader. Otherwise the plug-in stays
// inert. Returns whether the loader took the plug-in.
bool InitPlugin(void (*mainLoop)(), HMODULE module);

} // namespace gw::loader
