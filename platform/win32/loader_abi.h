// Gripwise: the loader's binary interface as the plug-in declares it, in this one place.
//
// The loader (SAMPFUNCS) is a closed DLL, "SAMPFUNCS.asi", built with MSVC. These are our own
// declarations of the operations the plug-in uses, from the public facts about its interface: every
// operation is a non-virtual C++ member exported by its MSVC-decorated name; `QAE` in a name is
// thiscall (object in ECX, callee pops), `QAA` a variadic cdecl member (the object is the first stack
// argument, caller pops). The host object is made by the plug-in (4 bytes, zeroed: no constructor is
// exported). GAME and PEDSELF are exported pointer variables. The game objects are reached through
// their virtual tables; callbacks handed to the loader are stdcall. Everything is resolved at run
// time from kLoaderModule; a missing module or name leaves the plug-in inert.
//
// Index
// - [SECTION] Module, objects and callback types
// - [SECTION] Operations and their export names
// - [SECTION] Game objects reached through virtual tables
#pragma once

#include <windows.h>

#include <cstdint>

namespace gw::loader {

//-----------------------------------------------------------------------------
// [SECTION] Module, objects and callback types
//-----------------------------------------------------------------------------

constexpr const char* kLoaderModule = "SAMPFUNCS.asi";

// Objects of the loader, opaque to the plug-in.
struct Sampfuncs { void* reserved; };   // the host object (class SAMPFUNCS): one pointer, zeroed, made by the plug-in
static_assert(sizeof(Sampfuncs) == 4, "the loader's SAMPFUNCS object is 4 bytes");
struct SFSAMP;
struct SFGame;
struct SFRender;
struct ChatInfo;                            // stChatInfo (ChatInfo in newer headers)
struct MiscInfo;                            // stMiscInfo (MiscInfo in newer headers)

// Callbacks the plug-in hands to the loader.
using MainLoopFn = void(__stdcall*)();
using PresentFn = bool(__stdcall*)(const RECT* source, const RECT* dest, HWND window, const RGNDATA* dirty);
using ResetFn = bool(__stdcall*)(void* presentParameters);   // D3DPRESENT_PARAMETERS*
using WndProcFn = bool(__stdcall*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
using GameDestructorFn = void(__stdcall*)();

// thiscall on free functions and pointers to them: GCC applies it and, under -Wpedantic, warns that
// it is not a class method. The whole binding relies on it, so that warning is off here.
#define GW_THISCALL __attribute__((thiscall))
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"

//-----------------------------------------------------------------------------
// [SECTION] Operations and their export names
//-----------------------------------------------------------------------------

// SAMPFUNCS::
using InitPluginFn = bool(GW_THISCALL*)(Sampfuncs* self, MainLoopFn mainLoop, HMODULE module);
using GetSampFn = SFSAMP*(GW_THISCALL*)(Sampfuncs* self);
using GetGameFn = SFGame*(GW_THISCALL*)(Sampfuncs* self);
using GetRenderFn = SFRender*(GW_THISCALL*)(Sampfuncs* self);
using GetSFVersionFn = unsigned(GW_THISCALL*)(Sampfuncs* self);
// SFSAMP::
using IsInitializedFn = bool(GW_THISCALL*)(SFSAMP* self);
using GetChatFn = ChatInfo*(GW_THISCALL*)(SFSAMP* self);
using GetMiscFn = MiscInfo*(GW_THISCALL*)(SFSAMP* self);
using GetPlayersFn = void*(GW_THISCALL*)(SFSAMP* self);   // -> stPlayerPool (host_layouts.h)
// SFRender::
using RegisterD3DCallbackFn = void(GW_THISCALL*)(SFRender* self, uint32_t deviceMethod, void* callback);
using GetD3DDeviceFn = void*(GW_THISCALL*)(SFRender* self);   // IDirect3DDevice9*
// SFGame::
using RegisterWndProcCallbackFn = void(GW_THISCALL*)(SFGame* self, uint32_t priority, WndProcFn callback);
using RegisterGameDestructorCallbackFn = void(GW_THISCALL*)(SFGame* self, GameDestructorFn callback);
// stChatInfo:: (variadic, so the caller cleans the stack: cdecl with the object first; always called
// with the format "%s", so no text is ever read as a format)
using AddChatMessageFn = void(__cdecl*)(ChatInfo* self, uint32_t color, const char* format, ...);
// stMiscInfo::
using ToggleCursorFn = void(GW_THISCALL*)(MiscInfo* self, bool shown);

// Export names (MSVC decoration), and the name of the newer header generation where it differs.
// GAME and PEDSELF are exported variables holding the object pointers (null until the object exists).
#define GW_LOADER_EXPORTS(X)                                                                            \
    X(InitPluginFn, initPlugin, "?initPlugin@SAMPFUNCS@@QAE_NP6GXXZPAUHINSTANCE__@@@Z", nullptr)       \
    X(GetSampFn, getSAMP, "?getSAMP@SAMPFUNCS@@QAEPAVSFSAMP@@XZ", nullptr)                              \
    X(GetGameFn, getGame, "?getGame@SAMPFUNCS@@QAEPAVSFGame@@XZ", nullptr)                              \
    X(GetRenderFn, getRender, "?getRender@SAMPFUNCS@@QAEPAVSFRender@@XZ", nullptr)                      \
    X(GetSFVersionFn, getSFVersion, "?getSFVersion@SAMPFUNCS@@QAEIXZ", nullptr)                          \
    X(IsInitializedFn, isInitialized, "?IsInitialized@SFSAMP@@QAE_NXZ", nullptr)                         \
    X(GetChatFn, getChat, "?getChat@SFSAMP@@QAEPAUstChatInfo@@XZ", "?getChat@SFSAMP@@QAEPAUChatInfo@@XZ") \
    X(GetMiscFn, getMisc, "?getMisc@SFSAMP@@QAEPAUstMiscInfo@@XZ", "?getMisc@SFSAMP@@QAEPAUMiscInfo@@XZ") \
    X(GetPlayersFn, getPlayers, "?getPlayers@SFSAMP@@QAEPAUstPlayerPool@@XZ",                          \
      "?getPlayers@SFSAMP@@QAEPAUPlayerPool@@XZ")                                                       \
    X(RegisterD3DCallbackFn, registerD3DCallback, "?registerD3DCallback@SFRender@@QAEXW4eDirect3DDeviceMethods@@PAX@Z", \
      nullptr)                                                                                          \
    X(GetD3DDeviceFn, getD3DDevice, "?getD3DDevice@SFRender@@QAEPAUIDirect3DDevice9@@XZ", nullptr)      \
    X(RegisterWndProcCallbackFn, registerWndProcCallback,                                               \
      "?registerWndProcCallback@SFGame@@QAEXW4WndProcCallbackPriority@1@P6G_NPAUHWND__@@IIJ@Z@Z", nullptr) \
    X(RegisterGameDestructorCallbackFn, registerGameDestructorCallback,                                 \
      "?registerGameDestructorCallback@SFGame@@QAEXP6GXXZ@Z", nullptr)                                  \
    X(AddChatMessageFn, addChatMessage, "?AddChatMessage@stChatInfo@@QAAXKPBDZZ",                      \
      "?AddChatMessage@ChatInfo@@QAAXKPBDZZ")                                                           \
    X(ToggleCursorFn, toggleCursor, "?ToggleCursor@stMiscInfo@@QAEX_N@Z", "?ToggleCursor@MiscInfo@@QAEX_N@Z") \
    X(void**, game, "?GAME@@3PAVCGame@@A", nullptr)                                                     \
    X(void**, pedSelf, "?PEDSELF@@3PAVCPed@@A", nullptr)

//-----------------------------------------------------------------------------
// [SECTION] Game objects reached through virtual tables
//-----------------------------------------------------------------------------

// CGame: slot 52 (byte 0xD0 of the table) returns the state code; 9 = in play.
constexpr int kGameStateSlot = 52;
using GameStateFn = uint32_t(GW_THISCALL*)(void* game);
// CPed (PEDSELF): slot 4 returns the occupied vehicle object.
constexpr int kPedVehicleSlot = 4;
using PedVehicleFn = void*(GW_THISCALL*)(void* ped);
// The vehicle object's virtual base lies at byte 4 + the second 32-bit entry of the table that byte 4
// points to; slot 13 of the base's own table returns the model ID in 16 bits.
constexpr uint32_t kVehicleVirtualBasePointer = 4;
constexpr int kVehicleModelSlot = 13;
using VehicleModelFn = uint16_t(GW_THISCALL*)(void* entity);

} // namespace gw::loader

#pragma GCC diagnostic pop
