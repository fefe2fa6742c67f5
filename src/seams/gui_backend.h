// Gripwise: the GUI library's platform and renderer back ends. On Windows these are Dear ImGui's
// Win32 and Direct3D 9 back ends; the simulated game has its own. Handles are untyped here.
#pragma once

#include <cstdint>

struct ImDrawData;

namespace gw::gui {

// ImGui_ImplWin32_Init(window) then ImGui_ImplDX9_Init(device). `window` may be null.
bool InitBackends(void* window, void* device);
// ImGui_ImplDX9_Shutdown then ImGui_ImplWin32_Shutdown.
void ShutdownBackends();
// ImGui_ImplDX9_NewFrame then ImGui_ImplWin32_NewFrame.
void NewFrame();
// ImGui_ImplDX9_RenderDrawData.
void RenderDrawData(ImDrawData* drawData);
// ImGui_ImplDX9_InvalidateDeviceObjects: releases buffers and the font texture.
void InvalidateDeviceObjects();
// ImGui_ImplWin32_WndProcHandler.
intptr_t WndProcHandler(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// The menu font file: "C:\Windows\Fonts\consola.ttf" on Windows.
const char* MenuFontPath();
// The advance of every glyph of the menu font, in pixels per pixel of font size, or 0 for the font's
// own advances (Windows). The simulated game draws its font at the advance of the game's Consolas,
// so that text which fits in its screenshots fits in the game.
float MenuFontAdvance();

} // namespace gw::gui
