// Gripwise: scenarios in the simulated game.
#include "scenario_driver.h"

#include "actions.h"
#include "handling/handling_store.h"
#include "menu/menu_state.h"
#include "sim_game.h"

namespace gw::driver {

void Frames(int count) { sim::Frames(count); }
void Wait(uint32_t ms) { sim::Advance(ms); }

// Absent clears the game object; Ready sets it and marks the game in play. Any other state keeps
// the object present with a game state of 0.
void SetGameState(GameState state) {
    sim::Loader& loader = sim::GetLoader();
    loader.gameObject = state != GameState::Absent;
    loader.gameState = state == GameState::Ready ? host::kGameStateInPlay : 0;
}

void SetClientReady(bool ready) { sim::GetLoader().clientInitialized = ready; }
void SetLoaderVersion(uint32_t version) { sim::GetLoader().version = version; }
void Drive(int modelId) { sim::Drive(static_cast<uint16_t>(modelId)); }
void Ride(int modelId) { sim::Ride(static_cast<uint16_t>(modelId)); }
void Leave() { sim::Leave(); }
void ShutdownGame() { sim::DestroyGame(); }
// The seed's nonzero result means a vehicle was made. A 0 result is reported as failure, which the
// spawn action shows as a full pool.
bool SpawnVehicle(int modelId) { return seed::SpawnVehicle(modelId) != 0; }
void DespawnVehicles(int modelId) { sim::DespawnVehicles(static_cast<uint16_t>(modelId)); }

CursorState Cursor() {
    const sim::Loader& loader = sim::GetLoader();
    return {loader.cursorShown, loader.cursorShowCalls, loader.cursorHideCalls};
}

const std::vector<std::string>& ChatLines() { return sim::GetLoader().chat; }

// The menu index is offset by kFirstModelId, so index 0 maps to the first model id.
int SelectedModelId() { return g_menu->selectedIndex + kFirstModelId; }

// The simulated clipboard is a plain string on the loader, so setting it always succeeds.
bool SetClipboard(const std::string& text) {
    sim::GetLoader().clipboard = text;
    return true;
}
std::string Clipboard() { return sim::GetLoader().clipboard; }

// FindAction takes the first row whose name matches, scanning the tables in this order, so a name
// repeated in an earlier table shadows a later one.
std::vector<scenario::ActionTable> ActionTables() {
    return {scenario::kGameActionTable, scenario::kHandlingActionTable, scenario::kDumpActionTable, scenario::kClipboardActionTable,
            scenario::kMenuActionTable, scenario::kGuiActionTable, scenario::kProfileActionTable,
            scenario::kVehicleActionTable, scenario::kDrivingActionTable};
}

} // namespace gw::driver
