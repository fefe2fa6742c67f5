// Gripwise: the library entry. On attach it hands the per-frame function and the module handle to
// the loader; the loader then calls the per-frame function once per game frame.
#include "host/lifecycle.h"

#include "loader_binding.h"

namespace {

// The loader's calling convention for the per-frame function. gw::MainLoop catches everything
// itself; this catch keeps that promise at the boundary whatever the core does.
void __stdcall MainLoopThunk() {
    try {
        gw::MainLoop();
    } catch (...) {
    }
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        gw::loader::InitPlugin(&MainLoopThunk, module);
    return TRUE;
}
