// Gripwise: where the plug-in's life stands, kept by lifecycle.cpp; the hooks read it.
#pragma once

#include <cstdint>

namespace gw {

struct LifecycleState {
    bool initialised = false;       // the deferred initialisation has run
    bool welcomeShown = false;      // the start-up chat lines have been written
    uint32_t initTick = 0;          // ms, TickCount() near the end of the initialisation
    uint32_t lastVehicleModel = 0;  // model ID driven at the previous call; 0 = none
    bool tornDown = false;          // the game-shutdown callback has run: nothing more is done
};

const LifecycleState& Lifecycle();

} // namespace gw
