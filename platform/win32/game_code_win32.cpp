// Gripwise: calls into the game's code on Windows: a real `__thiscall` (object in ECX, the callee
// cleans its arguments: none here) to the game's function.
#include "seams/game_code.h"

#include <cstdint>

// thiscall on a pointer to a free function: GCC applies it and, under -Wpedantic, warns that it is not
// a class method (as in loader_abi.h).
#pragma GCC diagnostic ignored "-Wattributes"

namespace gw::game_code {

void CallMethod(uint32_t function, uint32_t object) {
    using Method = void(__attribute__((thiscall)) *)(void* self);
    const auto method = reinterpret_cast<Method>(static_cast<uintptr_t>(function));
    method(reinterpret_cast<void*>(static_cast<uintptr_t>(object)));
}

} // namespace gw::game_code
