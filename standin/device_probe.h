// Gripwise stand-in game: what the plug-in does with the real Direct3D 9 device, seen from the game.
// The device's (and its vertex buffers') method tables are patched in place, so that the objects stay
// the device's own; the probe counts what the plug-in's renderer creates and draws, reads the
// opacity of the vertices it uploads, and can make the creation of device objects fail.
#pragma once

#include <cstdint>

namespace gw::standin {

struct DeviceProbe {
    int fontTextures = 0;        // textures created (the renderer's font texture, on each rebuild)
    int vertexBuffers = 0;       // vertex buffers created
    int indexBuffers = 0;        // index buffers created
    int draws = 0;               // indexed draws since the last BeginPresentCallback
    int maxVertexAlpha = 0;      // highest vertex alpha (0..255) uploaded since then
    bool failObjects = false;    // textures and buffers fail with D3DERR_OUTOFVIDEOMEMORY
    int faultingDraws = 0;       // the next N indexed draws fault (a write through a null pointer)
};

// Patches the device's method table (once per process). False when the device is null.
bool ProbeDevice(void* device);
DeviceProbe& Probe();
// Called before the loader's Present callback runs: the per-frame figures start again.
void BeginPresentCallback();

} // namespace gw::standin
