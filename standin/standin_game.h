// Gripwise stand-in game: a 32-bit Windows program that plays the game and the loader for the real
// plug-in. Its image holds the game's data at the game's fixed addresses; it creates the window
// "GTA:SA:MP" and a Direct3D 9 device, loads the stand-in loader and then Gripwise.sf, and drives
// frames, device resets, window messages and the game's shutdown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw::standin {

struct Options {
    std::string loaderPath;         // SAMPFUNCS.asi; empty: no loader in the process
    std::string pluginPath;         // Gripwise.sf
    int width = 1024;
    int height = 768;
};

// Checks that the image covers the game's addresses, seeds the game data, creates the window and the
// device, loads the loader and the plug-in. False with a message on stderr when any step fails.
bool Boot(const Options& options);

// The game's millisecond clock as the plug-in sees it (GetTickCount): starts at 1000 and moves only
// with frames (16 ms, or what `frame-ms` set) and waits, so that runs agree with the simulated game.
// The game clock in game memory moves with it unless the game is paused.
void Advance(uint32_t ms);
// The keyboard as the plug-in sees it through GetKeyState: set before each key message is sent, as
// Windows updates the key state when a message is taken from the queue.
void SetKeyDown(uint32_t virtualKey, bool down);

// A rectangle of the back buffer in pixels; an empty one stands for the whole buffer.
struct ScreenRect { int x = 0, y = 0, width = 0, height = 0; };

// One game frame: pending window messages, the per-frame call, then a scene with the Present
// callback inside it and a real Present. With `screenshotPath`, the back buffer (or the part of it
// that `crop` names) is saved as PNG before the Present.
void Frame(const char* screenshotPath = nullptr, const ScreenRect& crop = ScreenRect());
// Reset callback, then a real device reset.
bool ResetDevice();
// A message sent to the game window: the window procedure passes it to the registered callback.
// True when the callback let it through to the game (or there is no callback).
bool SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
// Moves the mouse over the window's client point and sends the button's messages.
enum class MouseButton { Left, Right };
void Click(int x, int y, MouseButton button = MouseButton::Left);
void ShutdownGame();
// The next N calls of the loader's ToggleCursor throw (as the loader's compiler throws).
void ThrowInToggleCursor(int calls);

void SetGameObject(bool exists);
void SetGameState(uint32_t state);
void SetClientReady(bool ready);
void SetLoaderVersion(uint32_t version);
enum class Seat { None, Driver, Passenger };
// The local player's seat in a vehicle of the model from the game's vehicle pool (spawned when there
// is none); on foot with Seat::None.
void SetSeat(Seat seat, uint16_t modelId);
// Removes every vehicle of the model from the pool (the local player gets out first).
void DespawnVehicles(uint16_t modelId);
// The pool object's slot array points at memory that faults (on), or back at the slots (off).
void FaultVehiclePool(bool on);

const std::vector<std::string>& ChatLines();
bool CursorShown();                 // the client's cursor as the last ToggleCursor call left it
int CursorShowCalls();
int CursorHideCalls();
const std::vector<std::string>& DebugOutput();   // what the plug-in said through OutputDebugString
bool PluginTookOver();              // the plug-in handed its per-frame function and a zeroed host object to the loader


} // namespace gw::standin
