// Gripwise stand-in game: the stand-in loader, a DLL named SAMPFUNCS.asi that exports the loader's
// operations under the real loader's decorated names (sampfuncs_standin.def), plus the game objects
// behind GAME and PEDSELF with their virtual tables. The functions below are plain C names with the
// member functions' calling conventions; the .def file gives them the decorated names. Built three
// times (CMakeLists.txt): complete; without ToggleCursor, to show that the plug-in then stays inert;
// and with the newer headers' structure names (ChatInfo, MiscInfo, PlayerPool).
#include "loader_state.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#pragma GCC diagnostic ignored "-Wattributes"   // thiscall on free functions (loader_abi.h)

using namespace gw;
using namespace gw::loader;

namespace {

standin::LoaderState g_state;

// Opaque objects of the loader: the plug-in only passes their addresses back.
struct Object { uint32_t tag; };
Object g_samp{1}, g_game{2}, g_render{3}, g_chat{4}, g_misc{5};

//-----------------------------------------------------------------------------
// Game objects reached through virtual tables
//-----------------------------------------------------------------------------

struct VirtualObject { void* const* table; };

uint32_t GW_THISCALL GameState(void*) { return g_state.gameState; }
void* GW_THISCALL PedVehicle(void*) { return g_state.vehicle; }
uint16_t GW_THISCALL VehicleModel(void*) { return g_state.vehicleModel; }

template <int Slot, typename Fn>
struct Table {
    void* slots[Slot + 1] = {};
    explicit Table(Fn fn) { slots[Slot] = reinterpret_cast<void*>(fn); }
};

const Table<kGameStateSlot, uint32_t(GW_THISCALL*)(void*)> g_gameTable(&GameState);
const Table<kPedVehicleSlot, void*(GW_THISCALL*)(void*)> g_pedTable(&PedVehicle);
const Table<kVehicleModelSlot, uint16_t(GW_THISCALL*)(void*)> g_entityTable(&VehicleModel);

// A vehicle with a virtual base, laid out as the game's compiler lays it out: byte 4 points to a
// table whose second entry is the distance from byte 4 to the base.
struct Vehicle {
    void* const* table;
    const int32_t* virtualBaseTable;
    uint8_t ownFields[24];
    VirtualObject base;
};
constexpr int32_t kVirtualBaseTable[2] = {-4, static_cast<int32_t>(offsetof(Vehicle, base) - 4)};

VirtualObject g_cgame{g_gameTable.slots};
VirtualObject g_cped{g_pedTable.slots};
Vehicle g_vehicle{nullptr, kVirtualBaseTable, {}, {g_entityTable.slots}};

} // namespace

#define GW_EXPORT extern "C"

extern "C" {
void* StandinGamePointer = nullptr;   // exported as GAME
void* StandinPedPointer = &g_cped;    // exported as PEDSELF
}

GW_EXPORT standin::LoaderState* StandinLoaderState() {
    g_state.gamePointer = &StandinGamePointer;
    return &g_state;
}
GW_EXPORT void* StandinGameObject() { return &g_cgame; }
GW_EXPORT void* StandinVehicleObject() { return &g_vehicle; }

// SAMPFUNCS::
GW_EXPORT bool GW_THISCALL SAMPFUNCS_initPlugin(Sampfuncs* self, MainLoopFn mainLoop, HMODULE module) {
    g_state.mainLoop = mainLoop;
    g_state.pluginModule = module;
    g_state.hostObjectZeroed = self != nullptr && self->reserved == nullptr;
    ++g_state.initPluginCalls;
    return true;
}
GW_EXPORT SFSAMP* GW_THISCALL SAMPFUNCS_getSAMP(Sampfuncs*) { return reinterpret_cast<SFSAMP*>(&g_samp); }
GW_EXPORT SFGame* GW_THISCALL SAMPFUNCS_getGame(Sampfuncs*) { return reinterpret_cast<SFGame*>(&g_game); }
GW_EXPORT SFRender* GW_THISCALL SAMPFUNCS_getRender(Sampfuncs*) { return reinterpret_cast<SFRender*>(&g_render); }
GW_EXPORT unsigned GW_THISCALL SAMPFUNCS_getSFVersion(Sampfuncs*) { return g_state.version; }

// SFSAMP::
GW_EXPORT bool GW_THISCALL SFSAMP_IsInitialized(SFSAMP*) { return g_state.clientInitialized; }
GW_EXPORT ChatInfo* GW_THISCALL SFSAMP_getChat(SFSAMP*) { return reinterpret_cast<ChatInfo*>(&g_chat); }
GW_EXPORT MiscInfo* GW_THISCALL SFSAMP_getMisc(SFSAMP*) { return reinterpret_cast<MiscInfo*>(&g_misc); }
GW_EXPORT void* GW_THISCALL SFSAMP_getPlayers(SFSAMP*) { return g_state.playerPool; }

// SFRender::
GW_EXPORT void GW_THISCALL SFRender_registerD3DCallback(SFRender*, uint32_t method, void* callback) {
    if (method == 17)
        g_state.present = reinterpret_cast<PresentFn>(callback);
    else if (method == 16)
        g_state.reset = reinterpret_cast<ResetFn>(callback);
    else
        ++g_state.unknownD3DMethods;
}
GW_EXPORT void* GW_THISCALL SFRender_getD3DDevice(SFRender*) { return g_state.device; }

// SFGame::
GW_EXPORT void GW_THISCALL SFGame_registerWndProcCallback(SFGame*, uint32_t priority, WndProcFn callback) {
    g_state.wndProc = callback;
    g_state.wndProcPriority = priority;
}
GW_EXPORT void GW_THISCALL SFGame_registerGameDestructorCallback(SFGame*, GameDestructorFn callback) {
    g_state.gameDestructor = callback;
}

// stChatInfo::
GW_EXPORT void __cdecl stChatInfo_AddChatMessage(ChatInfo*, uint32_t color, const char* format, ...) {
    char text[512];
    // The plug-in passes "%s" and its text: a format of its own would let a '%' in a profile name
    // read arguments that are not there.
    if (std::strcmp(format, "%s") != 0 && std::strchr(format, '%') != nullptr) {
        std::snprintf(text, sizeof text, "stand-in loader: format with conversions \"%s\"", format);
        if (g_state.onChat)
            g_state.onChat(color, text);
        return;
    }
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (g_state.onChat)
        g_state.onChat(color, text);
}

// stMiscInfo::
GW_EXPORT void GW_THISCALL stMiscInfo_ToggleCursor(MiscInfo*, bool shown) {
    g_state.cursorShown = shown;
    ++(shown ? g_state.cursorShowCalls : g_state.cursorHideCalls);
    if (g_state.throwingCursorCalls > 0) {
        --g_state.throwingCursorCalls;
        RaiseException(0xE06D7363, EXCEPTION_NONCONTINUABLE, 0, nullptr);
    }
}
