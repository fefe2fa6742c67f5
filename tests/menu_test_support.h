// Gripwise tests: the plug-in in the simulated game with its menu open, driven through window messages.
#pragma once

#include <gtest/gtest.h>

#include "menu/menu_state.h"
#include "plugin/lifecycle.h"
#include "seams/win32_messages.h"
#include "sim_game.h"
#include "sim_gui.h"
#include "widget_lookup.h"

namespace gw::test {

// Boots, initialises and opens the menu with F9; the window has faded in fully.
inline void BootWithMenuOpen() {
    sim::Boot();
    sim::Frame();
    ASSERT_TRUE(Lifecycle().initialised);
    sim::PressKey(win32::kVkF9);
    sim::Frames(8);
    ASSERT_EQ(g_menu->alpha, 1.0f);
}

// Moves the mouse to a point and stays there for a frame, so that a tooltip shows on screen.
inline void HoverAt(ImVec2 at) {
    sim::MoveMouse(at);
    sim::Frame();
}

inline void Hover(const std::string& label) {
    const sim::Widget widget = sim::FindWidget(label);
    ASSERT_TRUE(widget.visible) << label;
    HoverAt(widget.Centre());
}

inline void ClickOrFail(const std::string& label) { ASSERT_TRUE(sim::Click(label)) << sim::LastInputError(); }

// Whether the whole text is drawn, wrapped or not: the screen's text read without spaces and line
// breaks (wrapped rows read back as runs of their own).
inline bool WholeTextOnScreen(const std::string& text) {
    const auto squeezed = [](const std::string& from) {
        std::string result;
        for (char c : from)
            if (c != ' ' && c != '\n')
                result.push_back(c);
        return result;
    };
    return squeezed(sim::ScreenText()).find(squeezed(text)) != std::string::npos;
}

// The Handling tab's scrolled region of editors (the child window around "Max Speed").
inline const ImGuiWindow* EditorsRegion() { return ImGui::FindWindowByName(sim::FindWidget("Max Speed").window.c_str()); }

// Turns the wheel over the editors' region until the whole widget is in view.
inline bool ScrollEditorsTo(const std::string& label) {
    for (int notches = 0; notches < 100; ++notches) {
        const sim::Widget widget = sim::FindWidget(label);
        const ImGuiWindow* region = EditorsRegion();
        if (!widget.found || region == nullptr)
            return false;
        const ImRect view = region->InnerClipRect;
        if (widget.rect.Min.y >= view.Min.y && widget.rect.Max.y <= view.Max.y)
            return true;
        sim::Wheel(view.GetCenter(), widget.rect.Min.y < view.Min.y ? 1 : -1);
    }
    return false;
}

// A choice of an editor's right-click menu ("Reset to default", "Copy value", "Paste value").
inline void EditorMenuChoice(const char* widget, const char* choice) {
    ASSERT_TRUE(ScrollEditorsTo(widget)) << widget;
    ASSERT_TRUE(sim::RightClick(widget)) << sim::LastInputError();
    ClickOrFail(choice);
    sim::Frame();
}

constexpr uint32_t kVkZ = 'Z';
constexpr uint32_t kVkY = 'Y';

// Ctrl (and Shift) held around one key press, as the player types the shortcut.
inline void Shortcut(uint32_t key, bool shift = false) {
    sim::KeyDown(win32::kVkControl);
    if (shift)
        sim::KeyDown(win32::kVkShift);
    sim::PressKey(key);
    if (shift)
        sim::KeyUp(win32::kVkShift);
    sim::KeyUp(win32::kVkControl);
}

// Ctrl+click turns a slider or a drag field at `at` into a text field; its text is selected and the
// bytes typed over it.
inline void TypeOverDragFieldAt(ImVec2 at, const char* bytes) {
    sim::KeyDown(win32::kVkControl);
    sim::ClickAt(at);
    sim::KeyUp(win32::kVkControl);
    Shortcut('A');
    sim::TypeBytes(bytes);
}

// The menu open on its "Profiles" tab.
inline void OpenProfilesTab() {
    BootWithMenuOpen();
    ClickOrFail("Profiles");
}

} // namespace gw::test
