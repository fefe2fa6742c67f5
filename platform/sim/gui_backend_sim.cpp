// Gripwise: the GUI back ends of the simulated game: a 1024 x 768 display whose renderer keeps
// track of its device objects (the font texture).
#include "host/gui_backend.h"

#include "host/platform_services.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace gw::gui {

namespace {

struct SimBackend {
    bool initialised = false;
    bool fontTexture = false;        // the renderer's device object
    uint32_t lastTick = 0;
};

SimBackend g_backend;

} // namespace

bool InitBackends(void*, void*) {
    ImGuiIO& io = ImGui::GetIO();
    io.BackendPlatformName = "gripwise_sim";
    io.BackendRendererName = "gripwise_sim";
    io.DisplaySize = ImVec2(1024.0f, 768.0f);
    GImGui->TestEngineHookItems = true;
    g_backend = SimBackend{};
    g_backend.initialised = true;
    g_backend.lastTick = platform::TickCount();
    return true;
}

void ShutdownBackends() {
    InvalidateDeviceObjects();
    g_backend.initialised = false;
}

void NewFrame() {
    ImGuiIO& io = ImGui::GetIO();
    if (!g_backend.fontTexture) {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(1)));
        g_backend.fontTexture = true;
    }
    const uint32_t now = platform::TickCount();
    const uint32_t elapsed = now - g_backend.lastTick;
    io.DeltaTime = elapsed > 0 ? static_cast<float>(elapsed) / 1000.0f : 1.0f / 1000.0f;
    g_backend.lastTick = now;
}

void RenderDrawData(ImDrawData*) {}

void InvalidateDeviceObjects() {
    if (!g_backend.fontTexture)
        return;
    ImGui::GetIO().Fonts->SetTexID(nullptr);
    g_backend.fontTexture = false;
}

intptr_t WndProcHandler(void*, uint32_t, uintptr_t, intptr_t) { return 0; }

const char* MenuFontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"; }

} // namespace gw::gui
