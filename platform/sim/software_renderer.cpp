// Gripwise: a CPU rasteriser of the GUI's draw data, the screenshot and the PNG writer.
//
// Index
// - [SECTION] Background
// - [SECTION] Rasteriser
// - [SECTION] PNG and screenshots
#include "software_renderer.h"

#include "sim_gui.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace gw::sim {

//-----------------------------------------------------------------------------
// [SECTION] Background
//-----------------------------------------------------------------------------

namespace {

// Writes one opaque pixel with no bounds check, so x and y must lie inside the image. The float
// channels are truncated to bytes, so callers keep them within 0..255.
void Put(Image& image, int x, int y, float r, float g, float b) {
    uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
    pixel[0] = static_cast<uint8_t>(r);
    pixel[1] = static_cast<uint8_t>(g);
    pixel[2] = static_cast<uint8_t>(b);
    pixel[3] = 255;
}

} // namespace

// Paints row by row. The horizon sits at 5/9 of the height: for 768 rows that is 3840 / 9 = 426,
// so rows 0..425 are sky, with t running from 0 to almost 1. The rows below are road or verge,
// with depth growing from 0 at the horizon towards 1 at the bottom.
Image GameBackground(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const int horizon = height * 5 / 9;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y < horizon) { // evening sky, lighter towards the horizon
                const float t = static_cast<float>(y) / static_cast<float>(horizon);
                Put(image, x, y, 70.0f + 150.0f * t, 110.0f + 90.0f * t, 170.0f + 30.0f * t);
                continue;
            }
            // A road narrowing to the horizon, with a dashed centre line, between dry grass verges.
            const float depth = static_cast<float>(y - horizon) / static_cast<float>(height - horizon);
            // The road's half-width grows from 40 px at the horizon to 40 + 0.45 × width at the
            // bottom. For width 1024 that is 40 + 460.8 = 500.8 px around x = 512, so the road
            // almost fills the bottom row.
            const float half = 40.0f + depth * static_cast<float>(width) * 0.45f;
            const float offset = std::fabs(static_cast<float>(x) - static_cast<float>(width) * 0.5f);
            // Pixels beyond the half-width are verge. Inside it, the centre line is drawn only
            // where floor(sqrt(depth) × 40) is even. The bands therefore lengthen towards the
            // viewer, giving the dashes a perspective look.
            if (offset > half)
                Put(image, x, y, 120.0f + 30.0f * depth, 115.0f + 20.0f * depth, 70.0f);
            else if (offset < 2.0f + 4.0f * depth && static_cast<int>(std::sqrt(depth) * 40.0f) % 2 == 0)
                Put(image, x, y, 230.0f, 210.0f, 90.0f);
            else
                Put(image, x, y, 70.0f + 20.0f * depth, 70.0f + 20.0f * depth, 75.0f + 20.0f * depth);
        }
    }
    return image;
}

//-----------------------------------------------------------------------------
// [SECTION] Rasteriser
//-----------------------------------------------------------------------------
// Pixel centres at +0.5; a pixel on an edge shared by two triangles belongs to exactly one of them,
// so the anti-aliasing fringes are not blended twice.

namespace {

// A non-owning view of RGBA texels, 4 bytes per texel, row after row.
struct Texture {
    const uint8_t* rgba;
    int width;
    int height;
};

// The position is relative to the draw data's display origin, and u and v are normalised atlas
// coordinates.
struct Vertex {
    float x, y, u, v;
    float colour[4];   // 0..255
};

// With the library's default channel order the packed colour holds R in its lowest byte. Shifting
// by 8 × c therefore yields R, G, B, A in turn: 0x80FF0000 gives 0, 0, 255, 128.
Vertex ToVertex(const ImDrawVert& in, ImVec2 origin) {
    Vertex out;
    out.x = in.pos.x - origin.x;
    out.y = in.pos.y - origin.y;
    out.u = in.uv.x;
    out.v = in.uv.y;
    for (int c = 0; c < 4; ++c)
        out.colour[c] = static_cast<float>((in.col >> (8 * c)) & 0xFFu);
    return out;
}

// Twice the signed area of the triangle (a, b, p). Its sign tells on which side of a→b the point
// lies, and with p = c it gives the triangle's own doubled area.
float Edge(const Vertex& a, const Vertex& b, float px, float py) { return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x); }

// Antisymmetric: of the two directions of an edge exactly one owns the pixels on it.
bool OwnsEdge(const Vertex& a, const Vertex& b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

// A point exactly on an edge (w == 0) counts only for the triangle that owns that edge, so
// adjacent triangles never both draw it.
bool Inside(float w, bool owns) { return w > 0.0f || (w == 0.0f && owns); }

// Source-over blending with the source's own alpha, rounded to the nearest byte. The destination
// stays opaque. A channel of 255 at alpha 128 over 0 gives lround(255 × 0.502) = 128.
void Blend(uint8_t* pixel, const float source[4]) {
    const float alpha = source[3] / 255.0f;
    for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<uint8_t>(std::lround(source[c] * alpha + static_cast<float>(pixel[c]) * (1.0f - alpha)));
    pixel[3] = 255;
}

// Degenerate triangles are dropped. For the other winding, b and c are swapped so that the edge
// functions are positive inside and the barycentric divisions below use a positive area.
void DrawTriangle(Vertex a, Vertex b, Vertex c, const ImVec4& clip, const Texture& texture, Image& image) {
    float area = Edge(a, b, c.x, c.y);
    if (area == 0.0f)
        return;
    if (area < 0.0f) {
        std::swap(b, c);
        area = -area;
    }
    // The bounding box is cut to the clip rectangle, which the caller has already limited to the
    // image, so every pixel written lies inside the image. The ends x1 and y1 are exclusive.
    const int x0 = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), static_cast<int>(clip.x));
    const int x1 = std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), static_cast<int>(clip.z));
    const int y0 = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), static_cast<int>(clip.y));
    const int y1 = std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), static_cast<int>(clip.w));
    // Each ownership flag is computed for the same edge direction in which its edge function is
    // evaluated below. This keeps the tie rule consistent for an edge that two triangles share.
    const bool ownsA = OwnsEdge(b, c), ownsB = OwnsEdge(c, a), ownsC = OwnsEdge(a, b);
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        for (int x = x0; x < x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float wa = Edge(b, c, px, py), wb = Edge(c, a, px, py), wc = Edge(a, b, px, py);
            if (!Inside(wa, ownsA) || !Inside(wb, ownsB) || !Inside(wc, ownsC))
                continue;
            // wa + wb + wc equals area, so the three weights sum to 1 and interpolate the vertex
            // attributes.
            const float ka = wa / area, kb = wb / area, kc = wc / area;
            const float u = a.u * ka + b.u * kb + c.u * kc;
            const float v = a.v * ka + b.v * kb + c.v * kc;
            // Nearest-texel sampling: u × width is truncated, and the clamp maps u = 1.0, or
            // anything outside 0..1, to an edge texel.
            const int tx = std::clamp(static_cast<int>(u * static_cast<float>(texture.width)), 0, texture.width - 1);
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(texture.height)), 0, texture.height - 1);
            const uint8_t* texel = &texture.rgba[(static_cast<size_t>(ty) * static_cast<size_t>(texture.width) + static_cast<size_t>(tx)) * 4];
            float source[4];
            for (int n = 0; n < 4; ++n)
                source[n] = (a.colour[n] * ka + b.colour[n] * kb + c.colour[n] * kc) * static_cast<float>(texel[n]) / 255.0f;
            Blend(&image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4], source);
        }
    }
}

} // namespace

// Walks every command of every list and every triangle of each command. Without a texture nothing
// is drawn and the image stays as it was.
void RasteriseDrawData(const ImDrawData& drawData, const uint8_t* rgba, int textureWidth, int textureHeight, Image& image) {
    if (rgba == nullptr || textureWidth <= 0 || textureHeight <= 0)
        return;
    const Texture texture{rgba, textureWidth, textureHeight};
    // Subtracting DisplayPos maps draw data laid out at any origin onto image pixel (0, 0).
    const ImVec2 origin = drawData.DisplayPos;
    for (int list = 0; list < drawData.CmdListsCount; ++list) {
        const ImDrawList& drawList = *drawData.CmdLists[list];
        for (const ImDrawCmd& command : drawList.CmdBuffer) {
            if (command.UserCallback != nullptr)
                continue; // no render state of ours to reset; user callbacks draw nothing here
            // The command's clip rectangle is moved by the same origin and cut to the image. An
            // empty result skips the whole command.
            const ImVec4 clip(std::max(command.ClipRect.x - origin.x, 0.0f), std::max(command.ClipRect.y - origin.y, 0.0f),
                              std::min(command.ClipRect.z - origin.x, static_cast<float>(image.width)),
                              std::min(command.ClipRect.w - origin.y, static_cast<float>(image.height)));
            if (clip.z <= clip.x || clip.w <= clip.y)
                continue;
            // Indices are read three at a time, and a trailing one or two that make no full
            // triangle are ignored.
            for (unsigned int i = 0; i + 2 < command.ElemCount; i += 3) {
                const ImDrawIdx* index = &drawList.IdxBuffer[static_cast<int>(command.IdxOffset + i)];
                const auto vertex = [&](int n) {
                    // VtxOffset is added to each index, as the library does when a list's vertices
                    // exceed what one index type can address.
                    return ToVertex(drawList.VtxBuffer[static_cast<int>(command.VtxOffset + index[n])], origin);
                };
                DrawTriangle(vertex(0), vertex(1), vertex(2), clip, texture, image);
            }
        }
    }
}

//-----------------------------------------------------------------------------
// [SECTION] PNG and screenshots
//-----------------------------------------------------------------------------

bool WritePng(const std::string& path, const Image& image, std::string& error) {
    // The row stride is width × 4 bytes. The library returns 0 on failure, which becomes the error
    // text.
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool SaveScreenshot(const std::string& path, std::string& error) {
    // The background is always drawn, so without a GUI frame the PNG shows only the scene. The
    // font atlas is the single texture used for every command.
    Image image = GameBackground(kDisplayWidth, kDisplayHeight);
    if (ImDrawData* drawData = ScreenDrawData()) {
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        RasteriseDrawData(*drawData, pixels, width, height, image);
    }
    return WritePng(path, image, error);
}

} // namespace gw::sim
