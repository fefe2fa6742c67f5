// Gripwise: the loader's operations, answered by the simulated loader.
#include "seams/host_interface.h"

#include "sim_game.h"

#include <stdexcept>

namespace gw::host {

using sim::GetLoader;

// Each query reads a field of the simulated loader as it is at the moment of the call, so a
// scenario changes what the plugin sees by setting that field.
bool GameObjectExists() { return GetLoader().gameObject; }
uint32_t GameStateCode() { return GetLoader().gameState; }
bool ClientInitialized() { return GetLoader().clientInitialized; }

void RegisterPresentCallback(PresentCallback callback) { GetLoader().present = callback; }
void RegisterResetCallback(ResetCallback callback) { GetLoader().reset = callback; }
void RegisterWndProcCallback(WndProcCallback callback) { GetLoader().wndProc = callback; }
void RegisterGameDestructorCallback(GameDestructorCallback callback) { GetLoader().gameDestructor = callback; }

void* D3DDevice() { return &GetLoader(); }

// When the loader's chatThrows flag is set the call throws std::runtime_error and records nothing.
// Otherwise the text is appended to the loader's chat list. The colour argument is ignored.
void AddChatMessage(uint32_t, const char* text) {
    if (GetLoader().chatThrows)
        throw std::runtime_error("simulated chat failure");
    GetLoader().chat.emplace_back(text);
}

void ToggleCursor(bool shown) {
    sim::Loader& loader = GetLoader();
    loader.cursorShown = shown;
    // Shows and hides are counted separately, so two calls with the same value add two to one
    // counter.
    ++(shown ? loader.cursorShowCalls : loader.cursorHideCalls);
}

uint32_t LoaderVersion() { return GetLoader().version; }
// The player pool address is a fixed seed constant and does not depend on the loader's state.
uint32_t PlayerPool() { return seed::kPlayerPoolAddress; }
uint16_t LocalVehicleModel() { return GetLoader().vehicleModel; }

} // namespace gw::host
