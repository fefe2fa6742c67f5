// Gripwise: the simulated game. Game memory at the game's fixed addresses, a simulated loader
// (callbacks, chat, cursor, local player and vehicle), a millisecond clock that can wrap.
// Used by every test, the sandbox and the benchmarks.
#pragma once

#include "common/game_seed.h"
#include "common/game_vehicle_pool.h"
#include "seams/host_interface.h"

#include <cstdint>
#include <string>
#include <vector>

namespace gw::sim {

struct Loader {
    // The game's and the client's state before initialisation.
    bool gameObject = true;
    uint32_t gameState = host::kGameStateInPlay;
    bool clientInitialized = true;
    uint32_t version = host::kRecommendedLoaderVersion;

    // What the plug-in handed over.
    void (*mainLoop)() = nullptr;
    host::PresentCallback present = nullptr;
    host::ResetCallback reset = nullptr;
    host::WndProcCallback wndProc = nullptr;
    host::GameDestructorCallback gameDestructor = nullptr;

    // What the plug-in did.
    std::vector<std::string> chat;
    bool cursorShown = false;
    int cursorShowCalls = 0;
    int cursorHideCalls = 0;

    uint32_t tick = 1000;                 // ms, GetTickCount
    uint32_t presents = 0;                // Presents so far: tells whether the last one drew a GUI frame
    seed::Seat seat = seed::Seat::None;
    uint16_t vehicleModel = 0;            // model ID of the occupied vehicle
    bool gameDestroyed = false;
    bool chatThrows = false;              // AddChatMessage throws: for exception-safety tests

    // The simulated system's clipboard (text, UTF-8), which the GUI's clipboard functions reach.
    std::string clipboard;

    // The simulated system's keyboard (platform::KeyIsDown, as GetKeyState): every key message sent
    // to the game window sets it, whether or not the plug-in passes it on to the GUI. A modifier's
    // side comes from lParam, as Windows tells it: extended bit 24 for Ctrl and Alt, scan code 0x36
    // for the right Shift.
    bool keysDown[256] = {};
};

Loader& GetLoader();

// A fault inside the game's code: a call into the game (seams/game_code.h) of an address where the
// testbed holds no function, or of a function the testbed made fault. The simulated game's guard
// (game_memory::RunGuarded) catches it, as the Windows guard catches an access violation there; a
// stray access to game memory is no such fault and still crashes.
struct GameCodeFault {
    uint32_t function;
};

// Maps and seeds the game memory (once per process), resets the loader, and loads the plug-in:
// like the library entry on Windows, it hands the per-frame function to the loader.
void Boot();

// Time passes without frames: the tick and (unless the game is paused) the game clock.
void Advance(uint32_t ms);
// One game frame: the per-frame call, then a Present; then the tick and the game clock move on by
// `msApart`, or by the frame time (16 ms unless seed::SetFrameMs changed it).
void Frame();
void Frame(uint32_t msApart);
void Frames(int count);
void Frames(int count, uint32_t msApart);
// A device reset: the Reset callbacks, then the reset itself.
void ResetDevice();
// A message of the game window through the registered callback; true when passed on to the game.
// Key messages first update the simulated keyboard (UpdateKeyboard).
void UpdateKeyboard(uint32_t message, uintptr_t wParam, intptr_t lParam);
bool SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// The game-shutdown callback.
void DestroyGame();

// The local player's seat. Driving or riding takes a vehicle of the model from the pool, spawning
// one when there is none; leaving gets out of it.
void Drive(uint16_t modelId);
void Ride(uint16_t modelId);
void Leave();
uint32_t SeatVehicle();                    // the pool vehicle the local player sits in, 0 = none

// The game's vehicle pool: Boot installs an empty one of kDefaultVehicleSlots slots (the game's own
// size); a test or benchmark may install another. Each part ends at a page boundary with a PROT_NONE
// page behind it.
constexpr int kDefaultVehicleSlots = 110;
struct PoolLayout {
    seed::PoolMemory memory;
    uint32_t slotsEnd = 0;
};
PoolLayout CreateVehiclePool(int capacity);
// Removes every vehicle of the model (the local player gets out first when he sits in one).
void DespawnVehicles(uint16_t modelId);

// The game's entry of a model ID, found as the game finds it (common/testbed_memory.h); null when
// the model has none.
uint8_t* EntryOfModel(int modelId);
// Every byte of the handling arrays (the 210 car entries, then the bike, flying and boat entries),
// for before/after comparisons.
std::vector<uint8_t> EntryTableBytes();

// Overwrites a model's slot in the model-information pointer table (0 = no record).
void SetModelInfoPointer(int modelId, uint32_t pointer);

} // namespace gw::sim
