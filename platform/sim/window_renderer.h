// Gripwise: the OpenGL renderer of the interactive window (sdl_window.cpp), driven by the simulated
// GUI back end. Every function does nothing while no window is open.
#pragma once

struct ImDrawData;

namespace gw::sim {

void WindowRendererNewFrame();
void WindowRendererRender(ImDrawData* drawData);
void WindowRendererInvalidate();
void WindowRendererShutdown();

} // namespace gw::sim
