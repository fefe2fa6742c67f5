// Gripwise: menu style metrics, menu font and the 48 menu colours.
#include "menu/menu_style.h"

#include <cstdio>
#include <cstring>

namespace gw {

namespace {

constexpr ImGuiCol kMenuColorSlots[kMenuColorCount] = {
    ImGuiCol_Text, ImGuiCol_TextDisabled, ImGuiCol_WindowBg, ImGuiCol_ChildBg, ImGuiCol_PopupBg,
    ImGuiCol_Border, ImGuiCol_BorderShadow, ImGuiCol_FrameBg, ImGuiCol_FrameBgHovered, ImGuiCol_FrameBgActive,
    ImGuiCol_TitleBg, ImGuiCol_TitleBgActive, ImGuiCol_TitleBgCollapsed, ImGuiCol_MenuBarBg,
    ImGuiCol_ScrollbarBg, ImGuiCol_ScrollbarGrab, ImGuiCol_ScrollbarGrabHovered, ImGuiCol_ScrollbarGrabActive,
    ImGuiCol_CheckMark, ImGuiCol_SliderGrab, ImGuiCol_SliderGrabActive,
    ImGuiCol_Button, ImGuiCol_ButtonHovered, ImGuiCol_ButtonActive,
    ImGuiCol_Header, ImGuiCol_HeaderHovered, ImGuiCol_HeaderActive,
    ImGuiCol_Separator, ImGuiCol_SeparatorHovered, ImGuiCol_SeparatorActive,
    ImGuiCol_ResizeGrip, ImGuiCol_ResizeGripHovered, ImGuiCol_ResizeGripActive,
    ImGuiCol_Tab, ImGuiCol_TabHovered, ImGuiCol_TabActive, ImGuiCol_TabUnfocused, ImGuiCol_TabUnfocusedActive,
    ImGuiCol_PlotLines, ImGuiCol_PlotLinesHovered, ImGuiCol_PlotHistogram, ImGuiCol_PlotHistogramHovered,
    ImGuiCol_TextSelectedBg, ImGuiCol_DragDropTarget, ImGuiCol_NavHighlight,
    ImGuiCol_NavWindowingHighlight, ImGuiCol_NavWindowingDimBg, ImGuiCol_ModalWindowDimBg,
};

constexpr float kMenuFontSize = 13.0f; // pixels

// Latin-1, Cyrillic with its supplements and extensions, and the general punctuation (— – « » …
// are U+2013, U+2014, U+2026; the guillemets are Latin-1).
const ImWchar kMenuGlyphRanges[] = {0x0020, 0x00FF, 0x0400, 0x052F, 0x2000, 0x206F,
                                    0x2212, 0x2212,   // the minus sign of the test bench's differences
                                    0x2DE0, 0x2DFF, 0xA640, 0xA69F, 0};

// First four bytes of a TrueType or OpenType file (or collection): what the library's loader accepts.
bool HasFontSignature(const unsigned char* data, size_t size) {
    static const char* const kSignatures[] = {"\x00\x01\x00\x00", "true", "typ1", "OTTO", "ttcf"};
    if (size < 4)
        return false;
    for (const char* signature : kSignatures)
        if (std::memcmp(data, signature, 4) == 0)
            return true;
    return false;
}

// The whole file in a buffer of the library's allocator, or null when it cannot be read.
unsigned char* ReadFontFile(const char* path, size_t& size) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return nullptr;
    unsigned char* data = nullptr;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long length = std::ftell(file);
        if (length > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            size = static_cast<size_t>(length);
            data = static_cast<unsigned char*>(IM_ALLOC(size));
            if (std::fread(data, 1, size, file) != size) {
                IM_FREE(data);
                data = nullptr;
            }
        }
    }
    std::fclose(file);
    return data;
}

} // namespace

ImGuiCol MenuColorSlot(int index) { return kMenuColorSlots[index]; }

void ApplyMenuMetrics() {
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 0.0f;
    style.ChildRounding = 0.0f;
    style.PopupRounding = 0.0f;
    style.FrameRounding = 0.0f;
    style.ScrollbarRounding = 0.0f;
    style.GrabRounding = 0.0f;
    style.TabRounding = 0.0f;
    style.WindowBorderSize = 1.0f;
    style.ChildBorderSize = 1.0f;
    style.PopupBorderSize = 1.0f;
    style.FrameBorderSize = 1.0f;
    style.TabBorderSize = 1.0f;
    style.WindowTitleAlign.x = 0.5f;
    style.ScrollbarSize = 3.5f;
    style.FramePadding.y = 1.0f;
    style.ItemSpacing.y = 2.0f;
}

bool LoadMenuFont(const char* path, float advance) {
    ImGuiIO& io = ImGui::GetIO();
    size_t size = 0;
    unsigned char* data = ReadFontFile(path, size);
    if (!data)
        return false;
    if (!HasFontSignature(data, size)) {
        IM_FREE(data);
        return false;
    }
    ImFontAtlas* atlas = io.Fonts;
    // The atlas owns `data` from here on.
    ImFontConfig config;
    config.OversampleH = 2;   // the library: "the difference between 2 and 3 is minimal"; 2 builds faster in less memory
    if (advance > 0.0f)
        config.GlyphMinAdvanceX = config.GlyphMaxAdvanceX = advance * kMenuFontSize;
    ImFont* font = atlas->AddFontFromMemoryTTF(data, static_cast<int>(size), kMenuFontSize, &config, kMenuGlyphRanges);
    // Built now, so that a font the rasteriser rejects falls back here instead of at the first frame.
    if (!font || !atlas->Build()) {
        atlas->Clear();
        io.FontDefault = nullptr;
        return false;
    }
    io.FontDefault = font;
    return true;
}

} // namespace gw
