// Gripwise: the simulated game's display: its ANSI code page, its renderer (device objects, the
// frame on screen), screenshots without a display and the interactive window. Widget lookup and
// player input through window messages are in widget_lookup.h.
#pragma once

#include <cstdint>
#include <string>

struct ImDrawData;

namespace gw::sim {

constexpr int kDisplayWidth = 1024;
constexpr int kDisplayHeight = 768;

// The system's ANSI code page, used by gw::platform::AnsiByteToUtf16: 1252 (Western, the
// default) or 1251 (Cyrillic). False, and no change, for any other page.
bool SetAnsiCodePage(int codePage);
int AnsiCodePage();
// The byte of the current code page for a Unicode character, or -1 when the page has none.
int Utf16ToAnsiByte(uint32_t codePoint);

// The renderer's device objects and work, for the device-reset rule: the font texture is created
// by the first GUI frame after initialisation or after a release (as the Direct3D 9 back end does
// in its new-frame call), the vertex and index buffers by the first drawn frame that needs them.
struct RendererStats {
    bool fontTexture = false;      // device objects alive now
    bool buffers = false;
    int fontTextureBuilds = 0;     // counted since the back ends were initialised
    int bufferBuilds = 0;
    int releases = 0;              // InvalidateDeviceObjects calls that released something
    int newFrames = 0;             // GUI frames begun
    int framesRendered = 0;        // GUI frames drawn
};
const RendererStats& GetRendererStats();

// The GUI frame on the screen: the draw data rendered during the most recent Present, or null when
// that Present drew no GUI (menu hidden) or no GUI exists.
ImDrawData* ScreenDrawData();

// Renders the frame on the screen over a plain game-like background (software rasteriser, no
// display needed) and writes it as a 1024 x 768 PNG. False with `error` set on failure.
bool SaveScreenshot(const std::string& path, std::string& error);

// Opens a 1024 x 768 SDL2 + OpenGL 3 window and runs the game in it until the window is closed:
// SDL input arrives at the plug-in as window messages (F9 opens the menu), every loop is one
// sim::Frame() drawn with OpenGL from the same draw data. `perFrame` (may be null) runs before each
// frame. Returns 0, or kCannotOpenWindow with a message on stderr when no display can be opened.
constexpr int kCannotOpenWindow = 2;   // the sandbox's code for a run that cannot run
int RunWindow(void (*perFrame)());

} // namespace gw::sim
