// Gripwise: scenario actions on the menu in the simulated game: keys through the window-message
// callback, device resets, and expectations on the menu's state, the
// cursor and the colours.
#include "actions.h"

#include "menu/menu_state.h"
#include "menu/menu_style.h"
#include "seams/win32_messages.h"
#include "sim_game.h"

#include <imgui.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>

namespace gw::scenario {

namespace {

constexpr intptr_t kPreviousKeyState = intptr_t{1} << 30; // lParam bit of an auto-repeated key-down
constexpr intptr_t kTransitionState = intptr_t{1} << 31;  // lParam bit of a key-up

// Holds the keys that were sent down and not yet sent up, and lives for the whole run. A keydown
// in one step and a keyup in a later one therefore pair up, and a second keydown without a keyup
// is sent as a repeat.
std::set<uint32_t> g_heldKeys;

// insert yields false when the code is already held, so the message then carries the repeat bit;
// the low bits always give a repeat count of 1.
void KeyDown(uint32_t code) {
    const bool repeat = !g_heldKeys.insert(code).second;
    sim::SendWindowMessage(win32::kWmKeyDown, code, repeat ? (kPreviousKeyState | 1) : 1);
}

// Erasing a key that is not held does nothing. The key-up lParam always carries both the
// transition and previous-state bits with a count of 1.
void KeyUp(uint32_t code) {
    g_heldKeys.erase(code);
    sim::SendWindowMessage(win32::kWmKeyUp, code, kTransitionState | kPreviousKeyState | 1);
}

enum class KeyAction { Press, Down, Up };

// Press sends down then up, Down sends only the down and Up only the up. Each variant traces
// whether the menu is visible afterwards.
template <KeyAction Kind>
std::string ParseKeyAction(const Args& args, Step& step) {
    uint32_t code = 0;
    std::string error = ExpectCount(args, 1, "key NAME|CODE");
    if (error.empty())
        error = ParseVirtualKey(args[0], code);
    step = [code](Context& context) {
        if (Kind != KeyAction::Up)
            KeyDown(code);
        if (Kind != KeyAction::Down)
            KeyUp(code);
        context.trace << "    menu " << (g_menu->visible ? "visible" : "hidden") << "\n";
        return std::string();
    };
    return error;
}

// The step is set before the count check, but any extra argument still makes parsing fail.
std::string ParseResetDevice(const Args& args, Step& step) {
    step = [](Context&) { sim::ResetDevice(); return std::string(); };
    return ExpectCount(args, 0, "reset-device");
}

// Takes exactly one argument, the literal true or false; anything else fails parsing.
std::string ParseExpectVisible(const Args& args, Step& step) {
    if (args.size() != 1 || (args[0].text != "true" && args[0].text != "false"))
        return "expected 'true' or 'false'";
    const bool want = args[0].text == "true";
    step = [want](Context&) {
        if (g_menu->visible == want)
            return std::string();
        return std::string("the menu is ") + (g_menu->visible ? "visible" : "hidden");
    };
    return "";
}

std::string ParseExpectAlpha(const Args& args, Step& step) {
    double want = 0;
    std::string error = ExpectCount(args, 1, "expect alpha VALUE");
    if (error.empty())
        error = ParseNumber(args[0], want);
    step = [want](Context&) {
        // Tolerance of 1e-5: wanting 0.5 accepts an alpha between 0.49999 and 0.50001.
        if (std::fabs(g_menu->alpha - want) <= 1e-5)
            return std::string();
        return "alpha is " + FormatValue(g_menu->alpha);
    };
    return error;
}

// "NAME" R G B A, components 0..1.
std::string ParseExpectColor(const Args& args, Step& step) {
    if (args.size() != 5 || !args[0].quoted)
        return "usage: expect color \"NAME\" R G B A";
    int index = -1;
    // Matches the name against the style colour name of each menu slot. There is no break, so if
    // two slots shared a name the later one would win.
    for (int i = 0; i < kMenuColorCount; ++i)
        if (args[0].text == ImGui::GetStyleColorName(MenuColorSlot(i)))
            index = i;
    if (index < 0)
        return "'" + args[0].text + "' is not one of the 48 menu colours";
    double want[4] = {};
    for (size_t i = 0; i < 4; ++i)
        if (std::string error = ParseNumber(args[i + 1], want[i]); !error.empty())
            return error;
    const std::string name = args[0].text;
    step = [index, name, want](Context&) {
        // Fails when no ImGui context exists instead of reading the style.
        if (!ImGui::GetCurrentContext())
            return std::string("the GUI does not exist");
        const ImVec4& got = ImGui::GetStyle().Colors[MenuColorSlot(index)];
        const float components[4] = {got.x, got.y, got.z, got.w};
        for (int i = 0; i < 4; ++i)
            if (std::fabs(components[i] - want[i]) > 0.5 / 255.0) {
                // snprintf truncates a message that would exceed 160 bytes.
                char text[160];
                std::snprintf(text, sizeof text, "%s is %.4f %.4f %.4f %.4f", name.c_str(), components[0],
                              components[1], components[2], components[3]);
                return std::string(text);
            }
        return std::string();
    };
    return "";
}

const Action kMenuActions[] = {
    {"key", "key NAME|CODE", ParseKeyAction<KeyAction::Press>},
    {"keydown", "keydown NAME|CODE", ParseKeyAction<KeyAction::Down>},
    {"keyup", "keyup NAME|CODE", ParseKeyAction<KeyAction::Up>},
    {"reset-device", "reset-device", ParseResetDevice},
    {"expect visible", "expect visible true|false", ParseExpectVisible},
    {"expect alpha", "expect alpha VALUE", ParseExpectAlpha},
    {"expect color", "expect color \"NAME\" R G B A", ParseExpectColor},
};

} // namespace

const ActionTable kMenuActionTable = MakeTable(kMenuActions);

} // namespace gw::scenario
