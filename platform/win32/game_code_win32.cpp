// Gripwise: calls into the game's code on Windows: a real `__thiscall` (object in ECX, the callee
// cleans its arguments: none here) to the game's function.
#include "seams/game_code.h"

#include <cstdint>

namespace gw::game_code {

void CallMethod(uint32_t function, uint32_t object) {
    using Method = void(__attribute__((thiscall)) *)(void* self);
    const auto method = reinterpret_cast<Method>(static_cast<uintptr_t>(function));
    method(reinterpret_cast<void*>(static_cast<uintptr_t>(object)));
}

} // namespace gw::game_code
