// Gripwise stand-in game: scenarios driving the real plug-in. The game-facing actions of the
// scenario runner, plus this game's own: window messages (keys, typed text, clicks), screenshots
// from the back buffer, device resets, and checks of the factory handling and of stray writes.
#include "scenario_driver.h"

#include "actions.h"
#include "handling/game_handling.h"
#include "host/host_interface.h"
#include "host/platform_services.h"
#include "standin_game.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace gw::driver {

void Frames(int count) {
    for (int i = 0; i < count; ++i)
        standin::Frame();
}

void Wait(uint32_t ms) { standin::Advance(ms); }

void SetGameState(GameState state) {
    standin::SetGameObject(state != GameState::Absent);
    standin::SetGameState(state == GameState::Ready ? host::kGameStateInPlay : 0);
}

void SetClientReady(bool ready) { standin::SetClientReady(ready); }
void SetLoaderVersion(uint32_t version) { standin::SetLoaderVersion(version); }
void Drive(int modelId) { standin::SetSeat(standin::Seat::Driver, static_cast<uint16_t>(modelId)); }
void Ride(int modelId) { standin::SetSeat(standin::Seat::Passenger, static_cast<uint16_t>(modelId)); }
void Leave() { standin::SetSeat(standin::Seat::None, 0); }
void ShutdownGame() { standin::ShutdownGame(); }

const std::vector<std::string>& ChatLines() { return standin::ChatLines(); }

// The menu's selection lives inside the plug-in, out of the game's sight.
int SelectedModelId() { return -1; }

} // namespace gw::driver

namespace gw::scenario {

namespace {

// Every field of the model's entry equals the handling the game was seeded with (the two scaled
// fields within their round trip through the game's units).
std::string GameIsFactory(int modelIndex) {
    const HandlingRecord game = ReadGameHandling(modelIndex);
    const HandlingRecord& factory = standin::FactoryRecord(modelIndex);
    for (const HandlingField& field : kHandlingFields) {
        const double actual = FieldValue(game, field);
        const double expected = FieldValue(factory, field);
        if (!ValuesMatch(actual, expected, field.type == FieldType::Float))
            return "game " + std::to_string(modelIndex + kFirstModelId) + " " + field.name + " is " +
                   FormatValue(actual) + ", factory " + FormatValue(expected);
    }
    return "";
}

std::string ParseExpectGameIsFactory(const Args& args, Step& step) {
    if (std::string error = ExpectCount(args, 1, "expect game-is-factory MODEL|all"); !error.empty())
        return error;
    int modelId = 0;
    if (args[0].text != "all")
        if (std::string error = ParseModelId(args[0], modelId); !error.empty())
            return error;
    step = [modelId](Context&) {
        if (modelId != 0)
            return GameIsFactory(modelId - kFirstModelId);
        for (int i = 0; i < kModelCount; ++i)
            if (std::string failure = GameIsFactory(i); !failure.empty())
                return failure;
        return std::string();
    };
    return "";
}

std::string FormatHex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

struct KeyName {
    const char* name;
    int code;
};
constexpr KeyName kKeyNames[] = {
    {"F9", VK_F9}, {"F10", VK_F10}, {"ESC", VK_ESCAPE}, {"ESCAPE", VK_ESCAPE}, {"ENTER", VK_RETURN},
    {"TAB", VK_TAB}, {"BACKSPACE", VK_BACK}, {"LEFT", VK_LEFT}, {"RIGHT", VK_RIGHT}, {"UP", VK_UP}, {"DOWN", VK_DOWN},
};

std::string ParseKeyCode(const Token& token, int& code) {
    for (const KeyName& key : kKeyNames)
        if (token.text == key.name) {
            code = key.code;
            return "";
        }
    long long value = 0;
    std::string error = ParseInteger(token, 1, 254, value);
    code = static_cast<int>(value);
    return error.empty() ? "" : "key: " + error + " (or a name such as F9, ESC)";
}

// A key press as the game window gets it: WM_KEYDOWN then WM_KEYUP, with the scan code in lParam.
void PressKey(int code) {
    const UINT scan = MapVirtualKeyA(static_cast<UINT>(code), MAPVK_VK_TO_VSC);
    const LPARAM down = static_cast<LPARAM>(1u | (scan << 16));
    const LPARAM up = static_cast<LPARAM>(1u | (scan << 16) | (1u << 30) | (1u << 31));
    standin::SendWindowMessage(WM_KEYDOWN, static_cast<WPARAM>(code), down);
    standin::SendWindowMessage(WM_KEYUP, static_cast<WPARAM>(code), up);
}

std::string ParseKey(const Args& args, Step& step) {
    int code = 0;
    std::string error = ExpectCount(args, 1, "key NAME|VK");
    if (error.empty())
        error = ParseKeyCode(args[0], code);
    step = [code](Context&) {
        PressKey(code);
        return std::string();
    };
    return error;
}

// Text typed on a keyboard of the system's ANSI code page: the scenario's UTF-8 text becomes the
// code page's bytes, one WM_CHAR each.
std::string ParseType(const Args& args, Step& step) {
    if (std::string error = ExpectCount(args, 1, "type \"TEXT\""); !error.empty())
        return error;
    if (!args[0].quoted)
        return "the text must stand in double quotes";
    const std::string utf8 = args[0].text;
    step = [utf8](Context&) {
        std::wstring wide(utf8.size() + 1, L'\0');
        const int units = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                                              static_cast<int>(wide.size()));
        std::string ansi(static_cast<size_t>(units) * 2 + 1, '\0');
        const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), units, ansi.data(), static_cast<int>(ansi.size()),
                                              nullptr, nullptr);
        for (int i = 0; i < bytes; ++i)
            standin::SendWindowMessage(WM_CHAR, static_cast<uint8_t>(ansi[static_cast<size_t>(i)]), 1);
        return std::string();
    };
    return "";
}

std::string ParseClick(const Args& args, Step& step) {
    long long x = 0, y = 0;
    std::string error = ExpectCount(args, 2, "click X Y");
    if (error.empty())
        error = ParseInteger(args[0], 0, 4095, x);
    if (error.empty())
        error = ParseInteger(args[1], 0, 4095, y);
    step = [x, y](Context&) {
        standin::Click(static_cast<int>(x), static_cast<int>(y));
        return std::string();
    };
    return error;
}

std::string ParseScreenshot(const Args& args, Step& step) {
    if (std::string error = ExpectCount(args, 1, "screenshot NAME"); !error.empty())
        return error;
    if (args[0].text.find_first_of("/\\") != std::string::npos)
        return "the name must not contain a folder";
    const std::string name = args[0].text;
    step = [name](Context& context) {
        const std::string path = context.outDir + "\\" + name + ".png";
        standin::Frame(path.c_str());
        return std::string();
    };
    return "";
}

std::string ParseResetDevice(const Args& args, Step& step) {
    step = [](Context&) {
        return standin::ResetDevice() ? std::string() : std::string("the device reset failed");
    };
    return ExpectCount(args, 0, "reset-device");
}

std::string ParseExpectWrittenOnly(const Args& args, Step& step) {
    step = [](Context&) {
        const std::vector<std::string> strays = standin::StrayWrites();
        std::string failure;
        for (const std::string& stray : strays)
            failure += (failure.empty() ? "stray writes: " : "; ") + stray;
        return failure;
    };
    return ExpectCount(args, 0, "expect written-only");
}

std::string ParseExpectCursorCalls(const Args& args, Step& step) {
    long long shows = 0, hides = 0;
    std::string error = ExpectCount(args, 2, "expect cursor-calls SHOWN HIDDEN");
    if (error.empty())
        error = ParseInteger(args[0], 0, 1000000, shows);
    if (error.empty())
        error = ParseInteger(args[1], 0, 1000000, hides);
    step = [shows, hides](Context&) {
        if (standin::CursorShowCalls() == shows && standin::CursorHideCalls() == hides)
            return std::string();
        return "ToggleCursor(true) was called " + std::to_string(standin::CursorShowCalls()) +
               " time(s), ToggleCursor(false) " + std::to_string(standin::CursorHideCalls());
    };
    return error;
}

// The plug-in's own conversion of a typed byte (platform_services_win32.cpp, built into this game
// too) under the session's ANSI code page.
std::string ParseExpectAnsiChar(const Args& args, Step& step) {
    long long byte = 0, unit = 0;
    std::string error = ExpectCount(args, 2, "expect ansi-char BYTE UNIT");
    if (error.empty())
        error = ParseInteger(args[0], 0, 255, byte);
    if (error.empty())
        error = ParseInteger(args[1], 0, 0xFFFF, unit);
    step = [byte, unit](Context&) {
        const uint16_t converted = platform::AnsiByteToUtf16(static_cast<uint8_t>(byte));
        if (converted == unit)
            return std::string();
        return "byte " + std::to_string(byte) + " converts to U+" + FormatHex(converted) + " in code page " +
               std::to_string(GetACP());
    };
    return error;
}

const Action kStandinActions[] = {
    {"key", "key NAME|VK", ParseKey},
    {"type", "type \"TEXT\"", ParseType},
    {"click", "click X Y", ParseClick},
    {"screenshot", "screenshot NAME", ParseScreenshot},
    {"reset-device", "reset-device", ParseResetDevice},
    {"expect game-is-factory", "expect game-is-factory MODEL|all", ParseExpectGameIsFactory},
    {"expect written-only", "expect written-only", ParseExpectWrittenOnly},
    {"expect cursor-calls", "expect cursor-calls SHOWN HIDDEN", ParseExpectCursorCalls},
    {"expect ansi-char", "expect ansi-char BYTE UNIT", ParseExpectAnsiChar},
};

} // namespace

const ActionTable kStandinActionTable = MakeTable(kStandinActions);

} // namespace gw::scenario

namespace gw::driver {

std::vector<scenario::ActionTable> ActionTables() {
    return {scenario::kGameActionTable, scenario::kDumpActionTable, scenario::kStandinActionTable};
}

} // namespace gw::driver
