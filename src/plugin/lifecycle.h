// Gripwise: the plug-in's life: waiting for the game, the one-time initialisation, the per-frame
// work and the teardown at game shutdown.
#pragma once

#include "plugin/lifecycle_state.h"

#include <cstdint>

namespace gw {

constexpr uint32_t kWelcomeDelayMs = 2500;
constexpr uint32_t kChatColor = 0xFFFFFFFF;

// The per-frame function handed to the loader. Never lets an exception escape.
void MainLoop();
// The game-shutdown callback: restores factory handling into the game and shuts the GUI down.
void OnGameDestroyed();

bool IsLocalPlayerDriving();
uint16_t LocalVehicleModel();

} // namespace gw
