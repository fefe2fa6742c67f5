// Gripwise: the menu's state, one instance created at load and never freed.
#pragma once

#include <cstdint>

namespace gw {

struct MenuState {
    float alpha = 0.0f;           // current window opacity, 0..1
    bool visible = false;         // whether the menu is open: the target of the fade
    int32_t selectedIndex = 0;    // selected model index, 0..211
    int32_t toggleKey = 120;      // virtual-key code that opens and closes the menu (F9); "menu.key"
};

extern MenuState* const g_menu;

// The menu frames' own count, kept by menu_frame.cpp.
struct MenuFrameState {
    uint32_t lastPresentTick = 0; // ms, TickCount() at the previous Present
    uint32_t presents = 0;        // Presents so far, the current one included (wraps)
};

const MenuFrameState& MenuFrame();

} // namespace gw
