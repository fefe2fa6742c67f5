// Gripwise: the loader's binary interface as the plug-in declares it, in this one place.
//
// The loader (SAMPFUNCS) is closed and not available to us. These are our own declarations of the
// operations the plug-in uses, shaped like the loader's C++ objects: member operations are thiscall
// on an object pointer (the 4-byte host object, or the client, game and render objects it returns);
// the game objects are reached through their virtual tables; callbacks handed to the loader are
// stdcall. The operations are resolved at run time from the module kLoaderModule by the export names
// below. The stand-in game's loader exports exactly these names; the real loader's own export names
// and signatures have not been tried (see README.md).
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
struct Sampfuncs { uint32_t reserved; };   // the host object: 4 bytes, zero-filled, created by the plug-in
struct SFSAMP;
struct SFGame;
struct SFRender;
struct ChatInfo;                            // stChatInfo
struct MiscInfo;                            // stMiscInfo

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
using InitPluginFn = void(GW_THISCALL*)(Sampfuncs* self, MainLoopFn mainLoop, HMODULE module);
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
using RegisterD3DCallbackFn = bool(GW_THISCALL*)(SFRender* self, uint32_t deviceMethod, void* callback);
using GetD3DDeviceFn = void*(GW_THISCALL*)(SFRender* self);   // IDirect3DDevice9*
// SFGame::
using RegisterWndProcCallbackFn = bool(GW_THISCALL*)(SFGame* self, uint32_t priority, WndProcFn callback);
using RegisterGameDestructorCallbackFn = void(GW_THISCALL*)(SFGame* self, GameDestructorFn callback);
// stChatInfo:: (variadic, so the caller cleans the stack: cdecl with the object first)
using AddChatMessageFn = void(__cdecl*)(ChatInfo* self, uint32_t color, const char* format, ...);
// stMiscInfo::
using ToggleCursorFn = void(GW_THISCALL*)(MiscInfo* self, bool shown);

// Export names. GAME and PEDSELF are exported variables holding the object pointers.
#define GW_LOADER_EXPORTS(X)                                                         \
    X(InitPluginFn, initPlugin, "SAMPFUNCS_initPlugin")                              \
    X(GetSampFn, getSAMP, "SAMPFUNCS_getSAMP")                                       \
    X(GetGameFn, getGame, "SAMPFUNCS_getGame")                                       \
    X(GetRenderFn, getRender, "SAMPFUNCS_getRender")                                 \
    X(GetSFVersionFn, getSFVersion, "SAMPFUNCS_getSFVersion")                        \
    X(IsInitializedFn, isInitialized, "SFSAMP_IsInitialized")                        \
    X(GetChatFn, getChat, "SFSAMP_getChat")                                          \
    X(GetMiscFn, getMisc, "SFSAMP_getMisc")                                          \
    X(GetPlayersFn, getPlayers, "SFSAMP_getPlayers")                                 \
    X(RegisterD3DCallbackFn, registerD3DCallback, "SFRender_registerD3DCallback")    \
    X(GetD3DDeviceFn, getD3DDevice, "SFRender_getD3DDevice")                         \
    X(RegisterWndProcCallbackFn, registerWndProcCallback, "SFGame_registerWndProcCallback") \
    X(RegisterGameDestructorCallbackFn, registerGameDestructorCallback, "SFGame_registerGameDestructorCallback") \
    X(AddChatMessageFn, addChatMessage, "stChatInfo_AddChatMessage")                 \
    X(ToggleCursorFn, toggleCursor, "stMiscInfo_ToggleCursor")                       \
    X(void**, game, "GAME")                                                          \
    X(void**, pedSelf, "PEDSELF")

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
