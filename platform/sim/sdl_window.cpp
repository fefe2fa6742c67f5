// Gripwise: the interactive window of the sandbox: SDL2 input as the game window's messages, and the
// GUI's draw data drawn with OpenGL 3 by the library's own OpenGL 3 back end.
//
// Index
// - [SECTION] OpenGL renderer (driven by the simulated GUI back end)
// - [SECTION] SDL input to window messages
// - [SECTION] Scene behind the GUI
// - [SECTION] Window loop
#include "seams/win32_messages.h"
#include "sim_game.h"
#include "sim_gui.h"
#include "window_renderer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gw::sim {

//-----------------------------------------------------------------------------
// [SECTION] OpenGL renderer (driven by the simulated GUI back end)
//-----------------------------------------------------------------------------

namespace {

// The renderer hooks do nothing unless a window is open, so the simulated GUI back end can call
// them during headless runs too. RunWindow sets open and resets the whole struct when its loop
// ends.
struct WindowState {
    bool open = false;            // a window with a current OpenGL context exists
    bool rendererReady = false;   // the OpenGL back end is initialised in the GUI context
};

WindowState g_window;

} // namespace

// The OpenGL back end is initialised lazily, on the first frame that has a window, inside
// whichever GUI context is current. "#version 130" is the GLSL version of the OpenGL 3.0 context
// that RunWindow requests. If Init fails, rendererReady stays false and the next frame tries
// again.
void WindowRendererNewFrame() {
    if (!g_window.open)
        return;
    if (!g_window.rendererReady)
        g_window.rendererReady = ImGui_ImplOpenGL3_Init("#version 130");
    if (g_window.rendererReady)
        ImGui_ImplOpenGL3_NewFrame();
}

void WindowRendererRender(ImDrawData* drawData) {
    if (g_window.open && g_window.rendererReady)
        ImGui_ImplOpenGL3_RenderDrawData(drawData);
}

// Only the device objects are freed; the back end's next NewFrame creates them again.
void WindowRendererInvalidate() {
    if (g_window.open && g_window.rendererReady)
        ImGui_ImplOpenGL3_DestroyDeviceObjects();
}

void WindowRendererShutdown() {
    if (g_window.open && g_window.rendererReady)
        ImGui_ImplOpenGL3_Shutdown();
    // rendererReady is cleared even when no window is open, so a later window initialises the back
    // end afresh.
    g_window.rendererReady = false;
}

//-----------------------------------------------------------------------------
// [SECTION] SDL input to window messages
//-----------------------------------------------------------------------------

namespace {

// These are the button bits of a mouse message's wParam.
constexpr uintptr_t kMkLButton = 0x0001, kMkRButton = 0x0002, kMkMButton = 0x0010;

intptr_t Point(int x, int y) {
    // The position is packed as a mouse message's lParam: x in the low 16 bits and y in the high
    // 16 bits, sign-extended from 32 bits. For example, x=3 and y=-1 give 0xFFFF0003, which is a
    // negative intptr_t.
    return static_cast<intptr_t>(static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x)));
}

uintptr_t ButtonFlags(uint32_t sdlButtons) {
    uintptr_t flags = 0;
    if (sdlButtons & SDL_BUTTON_LMASK) flags |= kMkLButton;
    if (sdlButtons & SDL_BUTTON_RMASK) flags |= kMkRButton;
    if (sdlButtons & SDL_BUTTON_MMASK) flags |= kMkMButton;
    return flags;
}

// The virtual key of an SDL key, with the lParam bits that tell the sides of modifiers apart
// (extended bit 24, scan code in bits 16..23); 0 for keys the game window would not report.
uint32_t VirtualKey(SDL_Keycode key, uint32_t& lParamBits) {
    // Letters and digits map by their offset from 'A' and '0', so SDLK_c gives 'C'. F1 to F12 map
    // by their offset from kVkF1.
    lParamBits = 0;
    if (key >= SDLK_a && key <= SDLK_z)
        return 'A' + static_cast<uint32_t>(key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9)
        return '0' + static_cast<uint32_t>(key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return win32::kVkF1 + static_cast<uint32_t>(key - SDLK_F1);
    switch (key) {
    case SDLK_ESCAPE: return win32::kVkEscape;
    case SDLK_RETURN: return win32::kVkReturn;
    case SDLK_KP_ENTER: lParamBits = 1u << 24; return win32::kVkReturn;
    case SDLK_TAB: return win32::kVkTab;
    case SDLK_BACKSPACE: return win32::kVkBack;
    case SDLK_SPACE: return win32::kVkSpace;
    case SDLK_INSERT: lParamBits = 1u << 24; return win32::kVkInsert;
    case SDLK_DELETE: lParamBits = 1u << 24; return win32::kVkDelete;
    case SDLK_HOME: lParamBits = 1u << 24; return win32::kVkHome;
    case SDLK_END: lParamBits = 1u << 24; return win32::kVkEnd;
    case SDLK_PAGEUP: lParamBits = 1u << 24; return win32::kVkPrior;
    case SDLK_PAGEDOWN: lParamBits = 1u << 24; return win32::kVkNext;
    case SDLK_LEFT: lParamBits = 1u << 24; return win32::kVkLeft;
    case SDLK_RIGHT: lParamBits = 1u << 24; return win32::kVkRight;
    case SDLK_UP: lParamBits = 1u << 24; return win32::kVkUp;
    case SDLK_DOWN: lParamBits = 1u << 24; return win32::kVkDown;
    // The two Shift keys differ only in scan code (0x2A left, 0x36 right). UpdateKeyboard in the
    // simulated game reads the 0x36 back to tell the sides apart.
    case SDLK_LSHIFT: lParamBits = 0x2Au << 16; return win32::kVkShift;
    case SDLK_RSHIFT: lParamBits = 0x36u << 16; return win32::kVkShift;
    case SDLK_LCTRL: return win32::kVkControl;
    case SDLK_RCTRL: lParamBits = 1u << 24; return win32::kVkControl;
    case SDLK_LALT: return win32::kVkMenu;
    case SDLK_RALT: lParamBits = 1u << 24; return win32::kVkMenu;
    default: return 0;
    }
}

void SendKey(const SDL_KeyboardEvent& event) {
    uint32_t bits = 0;
    const uint32_t key = VirtualKey(event.keysym.sym, bits);
    if (key == 0)
        return;
    const bool down = event.type == SDL_KEYDOWN;
    // Bit 30 marks the key as already down and bit 31 marks a release. So a first press gives
    // 0x00000001, an auto-repeat 0x40000001, and a release 0xC0000001, plus the extended and
    // scan-code bits from VirtualKey.
    bits |= 1; // repeat count
    if (!down || event.repeat)
        bits |= 1u << 30;
    if (!down)
        bits |= 1u << 31;
    // Windows reports keys pressed with Alt, Alt itself and F10 as system keys.
    const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
    const bool system = alt || key == win32::kVkMenu || key == win32::kVkF10;
    if (alt)
        bits |= 1u << 29; // context code
    // Alt+F4, for example, becomes a system key-down, as the game window would receive it.
    const uint32_t message = down ? (system ? win32::kWmSysKeyDown : win32::kWmKeyDown) : (system ? win32::kWmSysKeyUp : win32::kWmKeyUp);
    SendWindowMessage(message, key, static_cast<intptr_t>(static_cast<int32_t>(bits)));
}

// Each UTF-8 code point becomes one character message carrying its ANSI byte, or '?' when
// Utf16ToAnsiByte returns a negative value. Decoding stops at the first length of zero or less.
void SendText(const char* utf8) {
    for (const char* p = utf8; *p != '\0';) {
        unsigned int codePoint = 0;
        const int length = ImTextCharFromUtf8(&codePoint, p, nullptr);
        if (length <= 0)
            break;
        p += length;
        const int byte = Utf16ToAnsiByte(codePoint);
        SendWindowMessage(win32::kWmChar, static_cast<uintptr_t>(byte >= 0 ? byte : '?'), 1);
    }
}

void SendMouseButton(const SDL_MouseButtonEvent& event) {
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    uint32_t message = 0;
    switch (event.button) {
    case SDL_BUTTON_LEFT: message = down ? win32::kWmLButtonDown : win32::kWmLButtonUp; break;
    case SDL_BUTTON_RIGHT: message = down ? win32::kWmRButtonDown : win32::kWmRButtonUp; break;
    case SDL_BUTTON_MIDDLE: message = down ? win32::kWmMButtonDown : win32::kWmMButtonUp; break;
    default: return;
    }
    // The wParam button flags come from SDL's current mouse state, not from the event.
    SendWindowMessage(message, ButtonFlags(SDL_GetMouseState(nullptr, nullptr)), Point(event.x, event.y));
}

// False when the window was closed.
bool PumpEvents() {
    SDL_Event event;
    // Every queued event is turned into messages before the frame is drawn. A quit returns at once
    // and leaves any later events in the queue.
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEMOTION:
            SendWindowMessage(win32::kWmMouseMove, ButtonFlags(event.motion.state), Point(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            SendMouseButton(event.button);
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            const uint32_t buttons = SDL_GetMouseState(&x, &y);
            // The wheel steps are scaled by kWheelDelta and kept as a 16-bit two's-complement
            // value, so scrolling down gives a negative delta in wParam's high word, with the
            // button flags in its low word. The position comes from SDL_GetMouseState, since wheel
            // events carry none.
            const auto delta = static_cast<uint16_t>(static_cast<int16_t>(event.wheel.y * win32::kWheelDelta));
            SendWindowMessage(win32::kWmMouseWheel, (static_cast<uintptr_t>(delta) << 16) | ButtonFlags(buttons), Point(x, y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            SendKey(event.key);
            break;
        case SDL_TEXTINPUT:
            SendText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            // Only focus changes and the pointer leaving the window are forwarded; every other
            // window event is dropped.
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                SendWindowMessage(win32::kWmSetFocus, 0, 0);
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                SendWindowMessage(win32::kWmKillFocus, 0, 0);
            else if (event.window.event == SDL_WINDOWEVENT_LEAVE)
                SendWindowMessage(win32::kWmMouseLeave, 0, 0);
            break;
        default:
            break;
        }
    }
    return true;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Scene behind the GUI
//-----------------------------------------------------------------------------
// The screenshots' sky over a road, in bands cleared through the scissor box: the few OpenGL entry
// points it needs are fetched from SDL, so nothing links against OpenGL.

namespace {

// These entry points are fetched at run time by LoadSceneGl; they stay null until it succeeds.
struct SceneGl {
    void (*clearColor)(float, float, float, float) = nullptr;
    void (*clear)(unsigned int) = nullptr;
    void (*viewport)(int, int, int, int) = nullptr;
    void (*scissor)(int, int, int, int) = nullptr;
    void (*enable)(unsigned int) = nullptr;
    void (*disable)(unsigned int) = nullptr;
};

constexpr unsigned int kGlColorBufferBit = 0x00004000;
constexpr unsigned int kGlScissorTest = 0x0C11;

template <typename Fn>
bool Load(Fn& function, const char* name) {
    function = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

bool LoadSceneGl(SceneGl& gl) {
    // The chain stops at the first entry point SDL cannot find, and RunWindow then gives up.
    return Load(gl.clearColor, "glClearColor") && Load(gl.clear, "glClear") && Load(gl.viewport, "glViewport") &&
           Load(gl.scissor, "glScissor") && Load(gl.enable, "glEnable") && Load(gl.disable, "glDisable");
}

// A rectangle in window pixels (top-left origin), filled with an 8-bit colour.
void Fill(const SceneGl& gl, int x, int y, int width, int height, int r, int g, int b) {
    // glScissor counts y up from the bottom, so a top-left rectangle is flipped. For example, y=0
    // with a height of 10 starts at kDisplayHeight - 10.
    gl.scissor(x, kDisplayHeight - y - height, width, height);
    gl.clearColor(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
    gl.clear(kGlColorBufferBit);
}

void DrawScene(const SceneGl& gl) {
    constexpr int kBands = 32;
    // The horizon sits at 5/9 of the height; a 900-pixel display, for example, puts it at 500.
    const int horizon = kDisplayHeight * 5 / 9;
    gl.enable(kGlScissorTest);
    for (int band = 0; band < kBands; ++band) {
        // Integer division gives band edges that meet exactly, so the bands cover 0..horizon with
        // no gap or overlap.
        const int top = horizon * band / kBands, bottom = horizon * (band + 1) / kBands;
        const float t = static_cast<float>(band) / kBands;
        // The sky runs from (70,110,170) in the top band to about (215,197,199) in the last band,
        // where t is 31/32.
        Fill(gl, 0, top, kDisplayWidth, bottom - top, static_cast<int>(70 + 150 * t), static_cast<int>(110 + 90 * t),
             static_cast<int>(170 + 30 * t));
    }
    for (int band = 0; band < kBands; ++band) {
        const int top = horizon + (kDisplayHeight - horizon) * band / kBands;
        const int bottom = horizon + (kDisplayHeight - horizon) * (band + 1) / kBands;
        const float depth = static_cast<float>(band) / kBands;
        // The road's half-width grows from 40 pixels in the band at the horizon to about 40 +
        // 0.436 × kDisplayWidth in the bottom band.
        const int half = static_cast<int>(40.0f + depth * kDisplayWidth * 0.45f);
        const int shade = static_cast<int>(20.0f * depth);
        Fill(gl, 0, top, kDisplayWidth, bottom - top, 120 + shade, 115 + shade, 70);
        Fill(gl, kDisplayWidth / 2 - half, top, 2 * half, bottom - top, 70 + shade, 70 + shade, 75 + shade);
        // The centre line is drawn only in even bands, which makes it dashed.
        if (band % 2 == 0)
            Fill(gl, kDisplayWidth / 2 - 2, top, 4, bottom - top, 230, 210, 90);
    }
    gl.disable(kGlScissorTest);
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Window loop
//-----------------------------------------------------------------------------

int RunWindow(void (*perFrame)()) {
    // Every failure path returns kCannotOpenWindow and undoes whatever SDL setup was already done.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "gripwise: cannot open a window (no display?): %s\n", SDL_GetError());
        return kCannotOpenWindow;
    }
    // Without a display SDL falls back to drivers that show nothing; only an explicit choice
    // (SDL_VIDEODRIVER) may run the window loop on them.
    const char* driver = SDL_GetCurrentVideoDriver();
    // A driver named in SDL_VIDEODRIVER is always accepted, even offscreen or dummy.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && driver != nullptr &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "gripwise: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "run without --window for a headless run\n");
        SDL_Quit();
        return kCannotOpenWindow;
    }
    // OpenGL 3.0 is requested to match the "#version 130" shaders that WindowRendererNewFrame
    // hands to the back end.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window = SDL_CreateWindow("Gripwise sandbox: GTA:SA:MP (F9 opens the menu)", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kDisplayWidth, kDisplayHeight, SDL_WINDOW_OPENGL);
    // A context is created only when the window exists, so the single cleanup below handles either
    // failure.
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    SceneGl gl;
    if (context == nullptr || !LoadSceneGl(gl)) {
        std::fprintf(stderr, "gripwise: cannot create an OpenGL 3 window: %s\n", SDL_GetError());
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_Quit();
        return kCannotOpenWindow;
    }
    SDL_GL_MakeCurrent(window, context);
    // Waits for vertical sync, which paces the loop to the display's refresh rate. A failure of
    // this call is ignored.
    SDL_GL_SetSwapInterval(1);
    SDL_StartTextInput();
    // From this point the renderer hooks draw into this window's context.
    g_window.open = true;

    // Each frame runs in this order: input messages, perFrame, the scene, Frame, then the swap.
    // The scene is drawn before Frame so that the GUI, drawn from the present callback, lands on
    // top of it.
    while (PumpEvents()) {
        if (perFrame != nullptr)
            perFrame();
        gl.viewport(0, 0, kDisplayWidth, kDisplayHeight);
        DrawScene(gl);
        // Frame runs the loader's main loop and present callback, then advances the game clock by
        // the default frame time.
        Frame();
        SDL_GL_SwapWindow(window);
    }

    // The GUI context (if any) outlives the window: its next frames draw headless again.
    if (g_window.rendererReady && ImGui::GetCurrentContext() != nullptr)
        ImGui_ImplOpenGL3_Shutdown();
    // Resetting the state makes the renderer hooks do nothing again until another window opens.
    g_window = WindowState{};
    // The context is deleted only after the back end has shut down, because the back end frees its
    // OpenGL objects in this context.
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace gw::sim
