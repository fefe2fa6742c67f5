// Gripwise: a CPU rasteriser of the GUI's draw data and a PNG writer, for screenshots without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ImDrawData;

namespace gw::sim {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // rows top to bottom, 4 bytes per pixel (R, G, B, A)
};

// A plain game-like scene (sky over a road) to draw the GUI over.
Image GameBackground(int width, int height);

// Draws textured, vertex-coloured triangles with their clip rectangles and alpha blending. Every
// texture is the font atlas `texture` (RGBA32, as ImFontAtlas::GetTexDataAsRGBA32 gives it).
void RasteriseDrawData(const ImDrawData& drawData, const uint8_t* texture, int textureWidth, int textureHeight, Image& image);

bool WritePng(const std::string& path, const Image& image, std::string& error);

} // namespace gw::sim
