// Gripwise: the GUI back ends of the simulated game: a 1024 x 768 display.
//
// Index
// - [SECTION] State
// - [SECTION] Renderer (device objects, the frame on screen)
// - [SECTION] Platform (window messages to the library's input)
#include "seams/gui_backend.h"

#include "seams/platform_services.h"
#include "seams/win32_messages.h"
#include "sim_game.h"
#include "sim_gui.h"
#include "widget_lookup_internal.h"
#include "window_renderer.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cfloat>
#include <cstring>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] State
//-----------------------------------------------------------------------------

namespace {

// Vertex and index buffer sizes in elements, grown like the Direct3D 9 back end grows them.
constexpr int kVertexSlack = 5000;
constexpr int kIndexSlack = 10000;

struct SimBackend {
    bool initialised = false;
    uint32_t lastTick = 0;
    sim::RendererStats stats;
    int vertexCapacity = 0;
    int indexCapacity = 0;
    ImDrawData* drawn = nullptr;       // the last rendered frame's draw data
    uint32_t drawnAtPresent = 0;       // the Present it was rendered in

    // The simulated system's mouse, as the Win32 back end reads it from Windows.
    bool mouseInWindow = false;
    ImVec2 mousePos;
};

SimBackend g_backend;

// The texture handle the software renderer answers to; any non-null value would do.
ImTextureID FontTextureHandle() { return reinterpret_cast<ImTextureID>(&g_backend.stats); }

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Renderer (device objects, the frame on screen)
//-----------------------------------------------------------------------------

const sim::RendererStats& sim::GetRendererStats() { return g_backend.stats; }

ImDrawData* sim::ScreenDrawData() {
    if (g_backend.drawn == nullptr || g_backend.drawnAtPresent != GetLoader().presents)
        return nullptr;
    return g_backend.drawn;
}

bool gui::InitBackends(void*, void*) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "gripwise_sim";
    io.BackendRendererName = "gripwise_sim";
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.DisplaySize = ImVec2(static_cast<float>(sim::kDisplayWidth), static_cast<float>(sim::kDisplayHeight));
    io.KeyMap[ImGuiKey_Tab] = win32::kVkTab;
    io.KeyMap[ImGuiKey_LeftArrow] = win32::kVkLeft;
    io.KeyMap[ImGuiKey_RightArrow] = win32::kVkRight;
    io.KeyMap[ImGuiKey_UpArrow] = win32::kVkUp;
    io.KeyMap[ImGuiKey_DownArrow] = win32::kVkDown;
    io.KeyMap[ImGuiKey_PageUp] = win32::kVkPrior;
    io.KeyMap[ImGuiKey_PageDown] = win32::kVkNext;
    io.KeyMap[ImGuiKey_Home] = win32::kVkHome;
    io.KeyMap[ImGuiKey_End] = win32::kVkEnd;
    io.KeyMap[ImGuiKey_Insert] = win32::kVkInsert;
    io.KeyMap[ImGuiKey_Delete] = win32::kVkDelete;
    io.KeyMap[ImGuiKey_Backspace] = win32::kVkBack;
    io.KeyMap[ImGuiKey_Space] = win32::kVkSpace;
    io.KeyMap[ImGuiKey_Enter] = win32::kVkReturn;
    io.KeyMap[ImGuiKey_Escape] = win32::kVkEscape;
    io.KeyMap[ImGuiKey_KeyPadEnter] = win32::kVkReturn;
    io.KeyMap[ImGuiKey_A] = 'A';
    io.KeyMap[ImGuiKey_C] = 'C';
    io.KeyMap[ImGuiKey_V] = 'V';
    io.KeyMap[ImGuiKey_X] = 'X';
    io.KeyMap[ImGuiKey_Y] = 'Y';
    io.KeyMap[ImGuiKey_Z] = 'Z';
    io.GetClipboardTextFn = [](void*) { return sim::GetLoader().clipboard.c_str(); };
    io.SetClipboardTextFn = [](void*, const char* text) { sim::GetLoader().clipboard = text; };
    GImGui->TestEngineHookItems = true;
    g_backend = SimBackend{};
    g_backend.initialised = true;
    g_backend.lastTick = platform::TickCount();
    sim::ResetWidgetRecords();
    return true;
}

void gui::ShutdownBackends() {
    InvalidateDeviceObjects();
    sim::WindowRendererShutdown();
    sim::ResetWidgetRecords();
    g_backend.drawn = nullptr;
    g_backend.initialised = false;
}

void gui::NewFrame() {
    ImGuiIO& io = ImGui::GetIO();
    if (!g_backend.stats.fontTexture) {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.Fonts->SetTexID(FontTextureHandle());
        g_backend.stats.fontTexture = true;
        ++g_backend.stats.fontTextureBuilds;
    }
    sim::WindowRendererNewFrame();
    ++g_backend.stats.newFrames;

    const uint32_t now = platform::TickCount();
    const uint32_t elapsed = now - g_backend.lastTick;
    io.DeltaTime = elapsed > 0 ? static_cast<float>(elapsed) / 1000.0f : 1.0f / 1000.0f;
    g_backend.lastTick = now;
    io.DisplaySize = ImVec2(static_cast<float>(sim::kDisplayWidth), static_cast<float>(sim::kDisplayHeight));
    io.MousePos = g_backend.mouseInWindow ? g_backend.mousePos : ImVec2(-FLT_MAX, -FLT_MAX);
    sim::BeginWidgetRecords();
}

void gui::RenderDrawData(ImDrawData* drawData) {
    if (drawData == nullptr)
        return;
    if (!g_backend.stats.buffers || g_backend.vertexCapacity < drawData->TotalVtxCount ||
        g_backend.indexCapacity < drawData->TotalIdxCount) {
        g_backend.vertexCapacity = drawData->TotalVtxCount + kVertexSlack;
        g_backend.indexCapacity = drawData->TotalIdxCount + kIndexSlack;
        g_backend.stats.buffers = true;
        ++g_backend.stats.bufferBuilds;
    }
    ++g_backend.stats.framesRendered;
    g_backend.drawn = drawData;
    g_backend.drawnAtPresent = sim::GetLoader().presents;
    sim::PublishWidgetRecords();
    sim::WindowRendererRender(drawData);
}

void gui::InvalidateDeviceObjects() {
    sim::WindowRendererInvalidate();
    if (!g_backend.stats.fontTexture && !g_backend.stats.buffers)
        return;
    if (ImGui::GetCurrentContext() != nullptr && g_backend.stats.fontTexture)
        ImGui::GetIO().Fonts->SetTexID(nullptr);
    g_backend.stats.fontTexture = false;
    g_backend.stats.buffers = false;
    g_backend.vertexCapacity = 0;
    g_backend.indexCapacity = 0;
    ++g_backend.stats.releases;
}

const char* gui::MenuFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"; }

// Consolas: every glyph 1126 units wide, ascent + descent 2048 units (the height the GUI library
// scales to the font size), so 7.15 px at 13 px. DejaVu Sans Mono's own 1233 of 2384 units give
// 6.72 px: text would be 6% narrower than in the game.
float gui::MenuFontAdvance() { return 1126.0f / 2048.0f; }

//-----------------------------------------------------------------------------
// [SECTION] Platform (window messages to the library's input)
//-----------------------------------------------------------------------------
// What the library's Win32 back end does with each message. Where it asks Windows, the simulated
// system answers: the cursor is where the last mouse message put it, and the left and right
// modifier keys come from the simulated keyboard (platform::KeyIsDown), as GetKeyState answers.

namespace {

void SetCursorFromLParam(intptr_t lParam) {
    const auto x = static_cast<int16_t>(static_cast<uint32_t>(lParam) & 0xFFFFu);
    const auto y = static_cast<int16_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFFu);
    g_backend.mousePos = ImVec2(static_cast<float>(x), static_cast<float>(y));
    g_backend.mouseInWindow = true;
}

void KeyMessage(ImGuiIO& io, bool down, uintptr_t wParam) {
    if (wParam < 256)
        io.KeysDown[wParam] = down;
    const auto pair = [&](uint32_t left, uint32_t right) {
        io.KeysDown[left] = platform::KeyIsDown(left);
        io.KeysDown[right] = platform::KeyIsDown(right);
        return io.KeysDown[left] || io.KeysDown[right];
    };
    if (wParam == win32::kVkControl)
        io.KeyCtrl = pair(win32::kVkLControl, win32::kVkRControl);
    if (wParam == win32::kVkShift)
        io.KeyShift = pair(win32::kVkLShift, win32::kVkRShift);
    if (wParam == win32::kVkMenu)
        io.KeyAlt = pair(win32::kVkLMenu, win32::kVkRMenu);
}

} // namespace

intptr_t gui::WndProcHandler(void*, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (ImGui::GetCurrentContext() == nullptr)
        return 0;
    ImGuiIO& io = ImGui::GetIO();
    switch (message) {
    case win32::kWmMouseMove:
        SetCursorFromLParam(lParam);
        return 0;
    case win32::kWmMouseLeave:
        g_backend.mouseInWindow = false;
        return 0;
    case win32::kWmLButtonDown: case win32::kWmLButtonDblClk:
    case win32::kWmRButtonDown: case win32::kWmRButtonDblClk:
    case win32::kWmMButtonDown: case win32::kWmMButtonDblClk: {
        const int button = message <= win32::kWmLButtonDblClk ? 0 : message <= win32::kWmRButtonDblClk ? 1 : 2;
        SetCursorFromLParam(lParam);
        io.MouseDown[button] = true;
        return 0;
    }
    case win32::kWmLButtonUp:
    case win32::kWmRButtonUp:
    case win32::kWmMButtonUp: {
        const int button = message == win32::kWmLButtonUp ? 0 : message == win32::kWmRButtonUp ? 1 : 2;
        SetCursorFromLParam(lParam);
        io.MouseDown[button] = false;
        return 0;
    }
    case win32::kWmMouseWheel:
    case win32::kWmMouseHWheel: {
        const auto delta = static_cast<int16_t>((static_cast<uint32_t>(wParam) >> 16) & 0xFFFFu);
        (message == win32::kWmMouseWheel ? io.MouseWheel : io.MouseWheelH) +=
            static_cast<float>(delta) / static_cast<float>(win32::kWheelDelta);
        return 0;
    }
    case win32::kWmKeyDown:
    case win32::kWmKeyUp:
    case win32::kWmSysKeyDown:
    case win32::kWmSysKeyUp:
        KeyMessage(io, message == win32::kWmKeyDown || message == win32::kWmSysKeyDown, wParam);
        return 0;
    case win32::kWmSetFocus:
    case win32::kWmKillFocus:
        io.AddFocusEvent(message == win32::kWmSetFocus);
        return 0;
    case win32::kWmChar:
        if (wParam > 0 && wParam < 0x10000)
            io.AddInputCharacterUTF16(static_cast<ImWchar16>(wParam));
        return 0;
    default:
        return 0;
    }
}

} // namespace gw
