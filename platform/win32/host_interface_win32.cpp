// Gripwise: the loader's operations on Windows, resolved at run time from the loader's module.
//
// Index
// - [SECTION] Resolving the loader
// - [SECTION] Structured exceptions at the boundary
// - [SECTION] Callback adapters (loader signatures -> core callbacks)
// - [SECTION] The core's host interface
#include "seams/host_interface.h"

#include "seams/game_memory.h"

#include "loader_binding.h"

#include <cstdio>

namespace gw::loader {

//-----------------------------------------------------------------------------
// [SECTION] Resolving the loader
//-----------------------------------------------------------------------------

namespace {

struct Operations {
#define GW_DECLARE_OPERATION(type, field, name, newerName) type field = nullptr;
    GW_LOADER_EXPORTS(GW_DECLARE_OPERATION)
#undef GW_DECLARE_OPERATION
};

// The host object, created at load and never freed; every operation of the loader goes through it.
Sampfuncs* const g_sampfuncs = new Sampfuncs{};
Operations g_ops;
bool g_bound = false;   // every operation was found and the loader took the plug-in

// Without the loader there is no chat: the debugger's output is the one place to say why.
void ReportInert(const char* problem) {
    char line[320];
    std::snprintf(line, sizeof line, "Gripwise: %s %s; the plug-in stays inert\n", kLoaderModule, problem);
    OutputDebugStringA(line);
}

FARPROC ResolveName(HMODULE loader, const char* name, const char* newerName) {
    FARPROC address = GetProcAddress(loader, name);
    if (address == nullptr && newerName != nullptr)
        address = GetProcAddress(loader, newerName);
    if (address == nullptr) {
        char problem[256];
        std::snprintf(problem, sizeof problem, "exports no %s%s%s", name, newerName ? " nor " : "",
                      newerName ? newerName : "");
        ReportInert(problem);
    }
    return address;
}

bool Resolve(Operations& ops) {
    const HMODULE loader = GetModuleHandleA(kLoaderModule);
    if (loader == nullptr) {
        ReportInert("is not loaded");
        return false;
    }
    bool all = true;
#define GW_RESOLVE_OPERATION(type, field, name, newerName)                                          \
    ops.field = reinterpret_cast<type>(reinterpret_cast<void*>(ResolveName(loader, name, newerName))); \
    all = all && ops.field != nullptr;
    GW_LOADER_EXPORTS(GW_RESOLVE_OPERATION)
#undef GW_RESOLVE_OPERATION
    return all;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Structured exceptions at the boundary
//-----------------------------------------------------------------------------

// Every call from the loader runs under the structured-exception guard of the game-memory seam
// (game_memory_guard_win32.cpp): an access violation or another compiler's C++ exception ends the
// call, and the game goes on.

namespace {

// Runs body() (which must not throw) under the guard; `fallback` when a structured exception ends it.
template <typename Result, typename Body>
Result Guarded(Result fallback, Body body) {
    struct Call {
        Body& body;
        Result result;
    } call{body, fallback};
    const bool completed = game_memory::RunGuarded([](void* argument) {
        Call& c = *static_cast<Call*>(argument);
        c.result = c.body();
    }, &call);
    return completed ? call.result : fallback;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Callback adapters
//-----------------------------------------------------------------------------

namespace {

void (*g_mainLoop)() = nullptr;
host::PresentCallback g_present = nullptr;
host::ResetCallback g_reset = nullptr;
host::WndProcCallback g_wndProc = nullptr;
host::GameDestructorCallback g_gameDestructor = nullptr;

// Each adapter keeps every exception inside the plug-in, C++ or structured: the loader and the game
// go on as usual.
template <typename Body>
bool Contained(Body body) {
    return Guarded(true, [&]() -> bool {
        try {
            return body();
        } catch (...) {
            return true;
        }
    });
}

void __stdcall MainLoopAdapter() {
    Contained([] {
        g_mainLoop();
        return true;
    });
}

bool __stdcall PresentAdapter(const RECT*, const RECT*, HWND, const RGNDATA*) {
    return Contained([] { return g_present == nullptr || g_present(); });
}

bool __stdcall ResetAdapter(void*) {
    return Contained([] { return g_reset == nullptr || g_reset(); });
}

bool __stdcall WndProcAdapter(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return Contained([&] { return g_wndProc == nullptr || g_wndProc(window, message, wParam, lParam); });
}

void __stdcall GameDestructorAdapter() {
    Contained([] {
        if (g_gameDestructor != nullptr)
            g_gameDestructor();
        return true;
    });
}

} // namespace

bool InitPlugin(void (*mainLoop)(), HMODULE module) {
    Operations ops;
    if (!Resolve(ops))
        return false;
    g_ops = ops;
    g_bound = true;
    g_mainLoop = mainLoop;
    return g_ops.initPlugin(g_sampfuncs, &MainLoopAdapter, module);
}

//-----------------------------------------------------------------------------
// [SECTION] The core's host interface
//-----------------------------------------------------------------------------

namespace {

void* ObjectPointer(void** exported) { return exported == nullptr ? nullptr : *exported; }

template <typename Fn>
Fn VirtualSlot(void* object, int slot) {
    void** table = *static_cast<void***>(object);
    return reinterpret_cast<Fn>(table[slot]);
}

SFSAMP* Samp() { return g_ops.getSAMP(g_sampfuncs); }
SFGame* Game() { return g_ops.getGame(g_sampfuncs); }
SFRender* Render() { return g_ops.getRender(g_sampfuncs); }

} // namespace

} // namespace gw::loader

namespace gw::host {

using namespace gw::loader;

bool GameObjectExists() { return g_bound && ObjectPointer(g_ops.game) != nullptr; }

uint32_t GameStateCode() {
    void* game = ObjectPointer(g_ops.game);
    if (!g_bound || game == nullptr)
        return 0;
    return VirtualSlot<GameStateFn>(game, kGameStateSlot)(game);
}

bool ClientInitialized() { return g_bound && g_ops.isInitialized(Samp()); }

void RegisterPresentCallback(PresentCallback callback) {
    if (!g_bound)
        return;
    g_present = callback;
    g_ops.registerD3DCallback(Render(), kD3DMethodPresent, reinterpret_cast<void*>(&PresentAdapter));
}

void RegisterResetCallback(ResetCallback callback) {
    if (!g_bound)
        return;
    g_reset = callback;
    g_ops.registerD3DCallback(Render(), kD3DMethodReset, reinterpret_cast<void*>(&ResetAdapter));
}

void RegisterWndProcCallback(WndProcCallback callback) {
    if (!g_bound)
        return;
    g_wndProc = callback;
    g_ops.registerWndProcCallback(Game(), kWndProcPriority, &WndProcAdapter);
}

void RegisterGameDestructorCallback(GameDestructorCallback callback) {
    if (!g_bound)
        return;
    g_gameDestructor = callback;
    g_ops.registerGameDestructorCallback(Game(), &GameDestructorAdapter);
}

void* D3DDevice() { return g_bound ? g_ops.getD3DDevice(Render()) : nullptr; }

void AddChatMessage(uint32_t color, const char* text) {
    if (g_bound)
        g_ops.addChatMessage(g_ops.getChat(Samp()), color, "%s", text);
}

void ToggleCursor(bool shown) {
    if (g_bound)
        g_ops.toggleCursor(g_ops.getMisc(Samp()), shown);
}

uint32_t LoaderVersion() { return g_bound ? g_ops.getSFVersion(g_sampfuncs) : 0; }

uint32_t PlayerPool() {
    return g_bound ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(g_ops.getPlayers(Samp()))) : 0;
}

uint16_t LocalVehicleModel() {
    void* ped = ObjectPointer(g_ops.pedSelf);
    if (!g_bound || ped == nullptr)
        return 0;
    auto* vehicle = static_cast<uint8_t*>(VirtualSlot<PedVehicleFn>(ped, kPedVehicleSlot)(ped));
    if (vehicle == nullptr)
        return 0;
    uint8_t* const basePointerAt = vehicle + kVehicleVirtualBasePointer;
    const int32_t* baseTable = *reinterpret_cast<const int32_t* const*>(basePointerAt);
    void* entity = basePointerAt + baseTable[1];
    return VirtualSlot<VehicleModelFn>(entity, kVehicleModelSlot)(entity);
}

} // namespace gw::host
