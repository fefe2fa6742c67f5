// Gripwise stand-in game: what the stand-in loader (SAMPFUNCS.asi, sampfuncs_standin.cpp) shares with
// the stand-in game. Plain data and function pointers only: the two are separate modules.
#pragma once

#include "loader_abi.h"

#include <cstdint>

namespace gw::standin {

struct LoaderState {
    // Set by the game.
    uint32_t gameState = 0;               // CGame's state code (slot 52)
    bool clientInitialized = false;       // SFSAMP::IsInitialized
    uint32_t version = 21;                // SAMPFUNCS::getSFVersion
    void* device = nullptr;               // SFRender::getD3DDevice
    void* playerPool = nullptr;           // SFSAMP::getPlayers
    void* vehicle = nullptr;              // what PEDSELF's slot 4 returns: null on foot
    uint16_t vehicleModel = 0;            // what the vehicle's slot 13 returns
    void (*onChat)(uint32_t color, const char* text) = nullptr;

    // Set by the loader: the variable exported as GAME.
    void** gamePointer = nullptr;

    // Handed over by the plug-in.
    loader::MainLoopFn mainLoop = nullptr;
    bool hostObjectZeroed = false;        // the SAMPFUNCS object passed to initPlugin held zero
    HMODULE pluginModule = nullptr;
    loader::PresentFn present = nullptr;
    loader::ResetFn reset = nullptr;
    loader::WndProcFn wndProc = nullptr;
    uint32_t wndProcPriority = 0;
    loader::GameDestructorFn gameDestructor = nullptr;
    int initPluginCalls = 0;
    int unknownD3DMethods = 0;            // registerD3DCallback with a method other than 16 or 17

    // Faults on demand: the next N calls of ToggleCursor throw a C++ exception the way the real
    // loader's compiler throws one (a structured exception with code 0xE06D7363), after counting.
    int throwingCursorCalls = 0;

    // What the plug-in did.
    bool cursorShown = false;
    int cursorShowCalls = 0;
    int cursorHideCalls = 0;
};

// Exported by the stand-in loader: its state, and the objects behind GAME and PEDSELF.
using StandinStateFn = LoaderState* (*)();
constexpr const char* kStandinStateExport = "StandinLoaderState";
using StandinObjectFn = void* (*)();
constexpr const char* kStandinGameObjectExport = "StandinGameObject";   // what GAME points to once the game exists
constexpr const char* kStandinVehicleObjectExport = "StandinVehicleObject";

} // namespace gw::standin
