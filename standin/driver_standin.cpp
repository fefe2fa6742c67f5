// Gripwise stand-in game: scenarios driving the real plug-in. The game-facing actions of the
// scenario runner, plus this game's own: window messages (keys, typed text, clicks), screenshots
// from the back buffer, device resets, the system's clipboard, and checks of the factory handling
// and of stray writes.
#include "scenario_driver.h"

#include "actions.h"
#include "common/game_vehicle_pool.h"
#include "device_probe.h"
#include "seams/host_interface.h"
#include "seams/platform_services.h"
#include "standin_game.h"

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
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
bool SpawnVehicle(int modelId) { return seed::SpawnVehicle(modelId) != 0; }
void DespawnVehicles(int modelId) { standin::DespawnVehicles(static_cast<uint16_t>(modelId)); }
CursorState Cursor() { return {standin::CursorShown(), standin::CursorShowCalls(), standin::CursorHideCalls()}; }

const std::vector<std::string>& ChatLines() { return standin::ChatLines(); }

// The menu's selection lives inside the plug-in, out of the game's sight.
int SelectedModelId() { return -1; }

} // namespace gw::driver

namespace gw::scenario {

namespace {

std::string FormatHex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
}

// Keys as the game window gets them: WM_KEYDOWN (bit 30 of lParam set on an auto-repeat while the
// key is held) and WM_KEYUP, with the scan code in lParam.
std::set<int> g_heldKeys;
bool g_lastKeyDownPassed = true;

LPARAM KeyLParam(int code) {
    return static_cast<LPARAM>(1u | (MapVirtualKeyA(static_cast<UINT>(code), MAPVK_VK_TO_VSC) << 16));
}

// A modifier's message names the generic key; the keyboard also has its left one down.
int LeftSide(int code) {
    switch (code) {
    case VK_CONTROL: return VK_LCONTROL;
    case VK_SHIFT: return VK_LSHIFT;
    case VK_MENU: return VK_LMENU;
    default: return code;
    }
}

void KeyDown(int code) {
    const bool repeat = !g_heldKeys.insert(code).second;
    standin::SetKeyDown(static_cast<uint32_t>(code), true);
    standin::SetKeyDown(static_cast<uint32_t>(LeftSide(code)), true);
    g_lastKeyDownPassed = standin::SendWindowMessage(WM_KEYDOWN, static_cast<WPARAM>(code),
                                                     KeyLParam(code) | (repeat ? LPARAM{1} << 30 : 0));
}

void KeyUp(int code) {
    g_heldKeys.erase(code);
    standin::SetKeyDown(static_cast<uint32_t>(code), false);
    standin::SetKeyDown(static_cast<uint32_t>(LeftSide(code)), false);
    standin::SendWindowMessage(WM_KEYUP, static_cast<WPARAM>(code),
                               KeyLParam(code) | static_cast<LPARAM>((1u << 30) | (1u << 31)));
}

enum class KeyAction { Press, Down, Up };

template <KeyAction Kind>
std::string ParseKey(const Args& args, Step& step) {
    uint32_t code = 0;
    std::string error = ExpectCount(args, 1, "key NAME|VK");
    if (error.empty())
        error = ParseVirtualKey(args[0], code);
    step = [code](Context&) {
        if (Kind != KeyAction::Up)
            KeyDown(static_cast<int>(code));
        if (Kind != KeyAction::Down)
            KeyUp(static_cast<int>(code));
        return std::string();
    };
    return error;
}

std::string ParseExpectKeyDown(const Args& args, Step& step) {
    if (args.size() != 1 || (args[0].text != "dropped" && args[0].text != "passed"))
        return "expected 'dropped' or 'passed'";
    const bool wantPassed = args[0].text == "passed";
    step = [wantPassed](Context&) {
        if (g_lastKeyDownPassed == wantPassed)
            return std::string();
        return std::string("the last key-down was ") + (g_lastKeyDownPassed ? "passed on to the game" : "dropped");
    };
    return "";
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

template <standin::MouseButton Button>
std::string ParseClick(const Args& args, Step& step) {
    long long x = 0, y = 0;
    std::string error = ExpectCount(args, 2, Button == standin::MouseButton::Left ? "click X Y" : "right-click X Y");
    if (error.empty())
        error = ParseInteger(args[0], 0, 4095, x);
    if (error.empty())
        error = ParseInteger(args[1], 0, 4095, y);
    step = [x, y](Context&) {
        standin::Click(static_cast<int>(x), static_cast<int>(y), Button);
        return std::string();
    };
    return error;
}

// NAME, or NAME X Y W H for a part of the back buffer.
std::string ParseScreenshot(const Args& args, Step& step) {
    if (args.size() != 1 && args.size() != 5)
        return "usage: screenshot NAME [X Y W H]";
    if (args[0].text.find_first_of("/\\") != std::string::npos)
        return "the name must not contain a folder";
    long long rect[4] = {};
    for (size_t i = 1; i < args.size(); ++i)
        if (std::string error = ParseInteger(args[i], i < 3 ? 0 : 1, 4096, rect[i - 1]); !error.empty())
            return error;
    const std::string name = args[0].text;
    standin::ScreenRect crop;
    crop.x = static_cast<int>(rect[0]);
    crop.y = static_cast<int>(rect[1]);
    crop.width = static_cast<int>(rect[2]);
    crop.height = static_cast<int>(rect[3]);
    step = [name, crop](Context& context) {
        const std::string path = context.outDir + "\\" + name + ".png";
        standin::Frame(path.c_str(), crop);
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

std::string ParseExpectAlpha(const Args& args, Step& step) {
    double want = 0;
    std::string error = ExpectCount(args, 1, "expect alpha VALUE");
    if (error.empty())
        error = ParseNumber(args[0], want);
    step = [want](Context&) {
        const standin::DeviceProbe& probe = standin::Probe();
        const int drawn = probe.draws > 0 ? probe.maxVertexAlpha : 0;
        if (std::fabs(drawn - want * 255.0) <= 0.5 + 1e-6)
            return std::string();
        return "the last Present drew " + std::to_string(probe.draws) + " batch(es) with alpha " +
               FormatValue(drawn / 255.0);
    };
    return error;
}

// Font textures the plug-in's renderer created: one at its first drawn frame, one more at the first
// drawn frame after each device reset.
std::string ParseExpectFontTextures(const Args& args, Step& step) {
    long long count = 0;
    std::string error = ExpectCount(args, 1, "expect font-textures N");
    if (error.empty())
        error = ParseInteger(args[0], 0, 1000000, count);
    step = [count](Context&) {
        const standin::DeviceProbe& probe = standin::Probe();
        if (probe.fontTextures == count)
            return std::string();
        return "the plug-in created " + std::to_string(probe.fontTextures) + " font texture(s), " +
               std::to_string(probe.vertexBuffers) + " vertex and " + std::to_string(probe.indexBuffers) +
               " index buffer(s)";
    };
    return error;
}

// The next N calls of the loader's ToggleCursor throw a C++ exception as the loader's compiler does,
// the next N indexed draws of the device fault with an access violation, or (pool 1) the vehicle
// pool's slot array lies in memory that faults until `fault pool 0`.
std::string ParseFault(const Args& args, Step& step) {
    long long count = 0;
    std::string error = ExpectCount(args, 2, "fault cursor|draw|pool N");
    const std::string what = args.empty() ? "" : args[0].text;
    if (error.empty() && what != "cursor" && what != "draw" && what != "pool")
        error = "expected 'cursor', 'draw' or 'pool'";
    if (error.empty())
        error = ParseInteger(args[1], 0, 1000, count);
    step = [what, count](Context&) {
        if (what == "cursor")
            standin::ThrowInToggleCursor(static_cast<int>(count));
        else if (what == "draw")
            standin::Probe().faultingDraws = static_cast<int>(count);
        else
            standin::FaultVehiclePool(count != 0);
        return std::string();
    };
    return error;
}

// From now on the device refuses (on) or grants (off) textures and buffers.
std::string ParseFailDeviceObjects(const Args& args, Step& step) {
    if (args.size() != 1 || (args[0].text != "on" && args[0].text != "off"))
        return "usage: fail-device-objects on|off";
    const bool fail = args[0].text == "on";
    step = [fail](Context&) {
        standin::Probe().failObjects = fail;
        return std::string();
    };
    return "";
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

// An entry of the profile folder, its name given in UTF-8 as the menu's field holds it.
std::string ParseExpectFile(const Args& args, Step& step) {
    if (args.size() != 2 || !args[0].quoted || (args[1].text != "present" && args[1].text != "absent"))
        return "usage: expect file \"FILE\" present|absent";
    const std::string path = "SAMPFUNCS\\Gripwise\\" + args[0].text;
    const bool wantPresent = args[1].text == "present";
    step = [path, wantPresent](Context&) {
        std::wstring wide(path.size() + 1, L'\0');
        const int units = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
        const bool present = units > 0 && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (present == wantPresent)
            return std::string();
        return path + (present ? " is present" : " is absent");
    };
    return "";
}

// A profile the plug-in wrote, read here with the C library: the file is there, its lines end in
// CR LF (a "{" line first, "}" last), and no temporary file "~*.tmp" is left in the folder.
std::string ParseExpectProfileFile(const Args& args, Step& step) {
    std::string error = ExpectCount(args, 1, "expect profile-file \"FILE\"");
    const std::string file = error.empty() ? args[0].text : std::string();
    step = [file](Context&) {
        const std::string path = "SAMPFUNCS\\Gripwise\\" + file;
        FILE* in = std::fopen(path.c_str(), "rb");
        if (in == nullptr)
            return path + " cannot be opened";
        std::string text;
        char buffer[4096];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
            text.append(buffer, got);
        std::fclose(in);
        if (text.compare(0, 3, "{\r\n") != 0 || text.size() < 6 || text.compare(text.size() - 3, 3, "}\r\n") != 0)
            return path + " does not hold a profile's lines (" + std::to_string(text.size()) + " bytes)";
        for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
            if (at == 0 || text[at - 1] != '\r')
                return path + ": a line ends without CR at byte " + std::to_string(at);
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA("SAMPFUNCS\\Gripwise\\~*.tmp", &found);
        if (search != INVALID_HANDLE_VALUE) {
            FindClose(search);
            return std::string("a temporary file is left: ") + found.cFileName;
        }
        return std::string();
    };
    return error;
}

const Action kStandinActions[] = {
    {"key", "key NAME|VK", ParseKey<KeyAction::Press>},
    {"keydown", "keydown NAME|VK", ParseKey<KeyAction::Down>},
    {"keyup", "keyup NAME|VK", ParseKey<KeyAction::Up>},
    {"type", "type \"TEXT\"", ParseType},
    {"click", "click X Y", ParseClick<standin::MouseButton::Left>},
    {"right-click", "right-click X Y", ParseClick<standin::MouseButton::Right>},
    {"screenshot", "screenshot NAME [X Y W H]", ParseScreenshot},
    {"reset-device", "reset-device", ParseResetDevice},
    {"fault", "fault cursor|draw|pool N", ParseFault},
    {"fail-device-objects", "fail-device-objects on|off", ParseFailDeviceObjects},
    {"expect key-down", "expect key-down dropped|passed", ParseExpectKeyDown},
    {"expect alpha", "expect alpha VALUE", ParseExpectAlpha},
    {"expect font-textures", "expect font-textures N", ParseExpectFontTextures},
    {"expect ansi-char", "expect ansi-char BYTE UNIT", ParseExpectAnsiChar},
    {"expect file", "expect file \"FILE\" present|absent", ParseExpectFile},
    {"expect profile-file", "expect profile-file \"FILE\"", ParseExpectProfileFile},
};

} // namespace

const ActionTable kStandinActionTable = MakeTable(kStandinActions);

} // namespace gw::scenario

namespace gw::driver {

std::vector<scenario::ActionTable> ActionTables() {
    return {scenario::kGameActionTable, scenario::kDumpActionTable, scenario::kClipboardActionTable, scenario::kVehicleActionTable,
            scenario::kDrivingActionTable, scenario::kStandinActionTable};
}


// The system's clipboard, as text: UTF-8 here, UTF-16 (CF_UNICODETEXT) on the clipboard.
bool SetClipboard(const std::string& text) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(units) * sizeof(wchar_t));
    if (memory == nullptr)
        return false;
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, static_cast<wchar_t*>(GlobalLock(memory)), units);
    GlobalUnlock(memory);
    if (!OpenClipboard(nullptr)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    if (!set)
        GlobalFree(memory);
    return set;
}

std::string Clipboard() {
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        const auto* wide = static_cast<const wchar_t*>(GlobalLock(data));
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
        if (bytes > 1) {
            text.resize(static_cast<size_t>(bytes));
            WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), bytes, nullptr, nullptr);
            text.resize(static_cast<size_t>(bytes - 1));
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

} // namespace gw::driver
