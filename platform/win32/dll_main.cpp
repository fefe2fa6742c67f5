// Gripwise: the library entry. On attach it hands the per-frame function and the module handle to
// the loader; the loader then calls the per-frame function once per game frame.
#include "plugin/lifecycle.h"

#include "loader_binding.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        gw::loader::InitPlugin(&gw::MainLoop, module);
    return TRUE;
}
