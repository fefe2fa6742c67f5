// Gripwise: the game a scenario drives. One implementation per game, chosen at link time: the
// simulated game (sandbox) and the Windows stand-in game.
#pragma once

#include "scenario.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gw::driver {

enum class GameState { Absent, Loading, Ready };

void Frames(int count);                  // game frames 16 ms apart: the per-frame call, then a Present
void Wait(uint32_t ms);                  // the clock moves on without frames
void SetGameState(GameState state);
void SetClientReady(bool ready);
void SetLoaderVersion(uint32_t version);
void Drive(int modelId);
void Ride(int modelId);
void Leave();
void ShutdownGame();                     // the game-shutdown callback
bool SpawnVehicle(int modelId);          // a vehicle of the model in the pool, as the game creates one; false: pool full
void DespawnVehicles(int modelId);       // every vehicle of the model leaves the pool

// The client's cursor as the loader's ToggleCursor calls left it, and the calls since the start.
struct CursorState {
    bool shown;
    int showCalls;
    int hideCalls;
};
CursorState Cursor();

const std::vector<std::string>& ChatLines();
int SelectedModelId();                   // -1 where the game cannot see the menu's selection

// The system's clipboard as the menu reaches it, as UTF-8 text; false when it refuses the text.
bool SetClipboard(const std::string& text);
std::string Clipboard();

// Every action table this game understands.
std::vector<scenario::ActionTable> ActionTables();

} // namespace gw::driver
