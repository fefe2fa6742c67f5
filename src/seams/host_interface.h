// Gripwise: the seam to the plug-in loader (SAMPFUNCS) and the game objects it exposes.
// One implementation per platform, chosen at link time: the real loader binding on Windows, the
// simulated loader on Linux. Everything runs on the game's thread.
#pragma once

#include <cstdint>

namespace gw::host {

// Callbacks as the core sees them; the Windows binding adapts them to the loader's own signatures.
using PresentCallback = bool (*)();        // before every Present, inside the scene
using ResetCallback = bool (*)();          // before every device reset
using WndProcCallback = bool (*)(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
using GameDestructorCallback = void (*)(); // once, at game shutdown

constexpr uint32_t kD3DMethodPresent = 17;
constexpr uint32_t kD3DMethodReset = 16;
constexpr uint32_t kWndProcPriority = 1;
constexpr uint32_t kGameStateInPlay = 9;
constexpr uint32_t kRecommendedLoaderVersion = 21;

bool GameObjectExists();                       // GAME is not null
uint32_t GameStateCode();                      // GAME's state query (virtual slot 52)
bool ClientInitialized();                      // SFSAMP::IsInitialized

void RegisterPresentCallback(PresentCallback callback);
void RegisterResetCallback(ResetCallback callback);
void RegisterWndProcCallback(WndProcCallback callback);
void RegisterGameDestructorCallback(GameDestructorCallback callback);

void* D3DDevice();                             // the game's IDirect3DDevice9
void AddChatMessage(uint32_t color, const char* text);
void ToggleCursor(bool shown);
uint32_t LoaderVersion();

uint32_t PlayerPool();                         // address of the stPlayerPool record (host_layouts.h)
uint16_t LocalVehicleModel();                  // PEDSELF's vehicle model ID; only asked while driving

} // namespace gw::host
