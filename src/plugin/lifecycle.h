// Gripwise: the plug-in's life: waiting for the game, the one-time initialisation, the per-frame
// work and the teardown at game shutdown.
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

constexpr uint32_t kWelcomeDelayMs = 2500;
constexpr uint32_t kChatColor = 0xFFFFFFFF;

// The per-frame function handed to the loader. Never lets an exception escape.
void MainLoop();
// The game-shutdown callback: restores factory handling into the game and shuts the GUI down.
void OnGameDestroyed();

bool IsLocalPlayerDriving();
uint16_t LocalVehicleModel();

const LifecycleState& Lifecycle();

} // namespace gw
