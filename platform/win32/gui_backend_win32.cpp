// Gripwise: the GUI back ends on Windows: Dear ImGui's own Win32 platform and Direct3D 9 renderer
// back ends. Typed characters arrive already converted from the ANSI code page (the window-message
// hook converts them once, for both builds).
#include "seams/gui_backend.h"

#include <windows.h>
#include <d3d9.h>

#include <imgui.h>
#include <imgui_impl_dx9.h>
#include <imgui_impl_win32.h>

extern IMGUI_IMPL_API LRESULT ImGui_ImplWin32_WndProcHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace gw::gui {

namespace {

// The Win32 back end must never be initialised with a null window: fall back to the window the
// device was created for.
HWND DeviceFocusWindow(IDirect3DDevice9* device) {
    D3DDEVICE_CREATION_PARAMETERS parameters{};
    if (device == nullptr || FAILED(device->GetCreationParameters(&parameters)))
        return nullptr;
    return parameters.hFocusWindow;
}

bool BackendsReady() {
    const ImGuiIO& io = ImGui::GetIO();
    return io.BackendRendererUserData != nullptr && io.BackendPlatformUserData != nullptr;
}

} // namespace

bool InitBackends(void* window, void* device) {
    auto* d3dDevice = static_cast<IDirect3DDevice9*>(device);
    HWND hwnd = static_cast<HWND>(window);
    if (hwnd == nullptr)
        hwnd = DeviceFocusWindow(d3dDevice);
    if (hwnd == nullptr || d3dDevice == nullptr)
        return false;
    if (!ImGui_ImplWin32_Init(hwnd))
        return false;
    if (!ImGui_ImplDX9_Init(d3dDevice)) {
        ImGui_ImplWin32_Shutdown();
        return false;
    }
    return true;
}

void ShutdownBackends() {
    ImGuiIO& io = ImGui::GetIO();
    if (io.BackendRendererUserData != nullptr)
        ImGui_ImplDX9_Shutdown();
    if (io.BackendPlatformUserData != nullptr)
        ImGui_ImplWin32_Shutdown();
}

void NewFrame() {
    if (!BackendsReady())
        return;
    ImGui_ImplDX9_NewFrame();
    ImGui_ImplWin32_NewFrame();
}

void RenderDrawData(ImDrawData* drawData) {
    if (BackendsReady())
        ImGui_ImplDX9_RenderDrawData(drawData);
}

void InvalidateDeviceObjects() {
    if (ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().BackendRendererUserData != nullptr)
        ImGui_ImplDX9_InvalidateDeviceObjects();
}

intptr_t WndProcHandler(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    return ImGui_ImplWin32_WndProcHandler(static_cast<HWND>(window), message, wParam, lParam);
}

const char* MenuFontPath() { return "C:\\Windows\\Fonts\\consola.ttf"; }
float MenuFontAdvance() { return 0.0f; }

} // namespace gw::gui
