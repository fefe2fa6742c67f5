// The menu's start-up metrics, its 48 colours and its font.
#include <gtest/gtest.h>

#include "language/language.h"
#include "menu/menu_style.h"
#include "plugin/lifecycle.h"
#include "sim_game.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace gw;

// Boots the simulated game and runs one frame so the start-up style is in place, then checks each
// named metric against its expected value; fields the start-up code should leave alone are checked
// against the library's own initial values rather than fixed numbers.
TEST(MenuStyle, StartUpMetricsTouchOnlyTheNamedFields) {
    sim::Boot();
    sim::Frame();
    const ImGuiStyle& style = ImGui::GetStyle();
    // A default-constructed ImGuiStyle holds the library's initial values, so the untouched rows
    // stay correct whatever defaults the library ships with.
    const ImGuiStyle library; // the library's initial values
    struct Row { const char* name; float got; float want; };
    const Row rows[] = {
        {"WindowRounding", style.WindowRounding, 0.0f}, {"ChildRounding", style.ChildRounding, 0.0f},
        {"PopupRounding", style.PopupRounding, 0.0f}, {"FrameRounding", style.FrameRounding, 0.0f},
        {"ScrollbarRounding", style.ScrollbarRounding, 0.0f}, {"GrabRounding", style.GrabRounding, 0.0f},
        {"TabRounding", style.TabRounding, 0.0f}, {"WindowBorderSize", style.WindowBorderSize, 1.0f},
        {"ChildBorderSize", style.ChildBorderSize, 1.0f}, {"PopupBorderSize", style.PopupBorderSize, 1.0f},
        {"FrameBorderSize", style.FrameBorderSize, 1.0f}, {"TabBorderSize", style.TabBorderSize, 1.0f},
        {"WindowTitleAlign", style.WindowTitleAlign.x, 0.5f}, {"ScrollbarSize", style.ScrollbarSize, 3.5f},
        {"FramePadding.y", style.FramePadding.y, 1.0f}, {"ItemSpacing.y", style.ItemSpacing.y, 2.0f},
        // Untouched components and neighbours keep the library's values.
        {"WindowTitleAlign.y", style.WindowTitleAlign.y, library.WindowTitleAlign.y},
        {"FramePadding.x", style.FramePadding.x, library.FramePadding.x},
        {"ItemSpacing.x", style.ItemSpacing.x, library.ItemSpacing.x},
        {"WindowPadding.x", style.WindowPadding.x, library.WindowPadding.x},
        {"GrabMinSize", style.GrabMinSize, library.GrabMinSize},
    };
    // Floats are compared exactly, because the values are set and never computed; the row's name
    // in the message tells which field failed.
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.name;
}

// Needs no boot: it reads only the library's colour names through MenuColorSlot, so slot i must
// map to the i-th name, which also fixes the order in which the menu lists its colours.
TEST(MenuStyle, FortyEightNamedColoursInOrder) {
    const std::vector<std::string> names = {
        "Text", "TextDisabled", "WindowBg", "ChildBg", "PopupBg", "Border", "BorderShadow", "FrameBg",
        "FrameBgHovered", "FrameBgActive", "TitleBg", "TitleBgActive", "TitleBgCollapsed", "MenuBarBg",
        "ScrollbarBg", "ScrollbarGrab", "ScrollbarGrabHovered", "ScrollbarGrabActive", "CheckMark", "SliderGrab",
        "SliderGrabActive", "Button", "ButtonHovered", "ButtonActive", "Header", "HeaderHovered", "HeaderActive",
        "Separator", "SeparatorHovered", "SeparatorActive", "ResizeGrip", "ResizeGripHovered", "ResizeGripActive",
        "Tab", "TabHovered", "TabActive", "TabUnfocused", "TabUnfocusedActive", "PlotLines", "PlotLinesHovered",
        "PlotHistogram", "PlotHistogramHovered", "TextSelectedBg", "DragDropTarget", "NavHighlight",
        "NavWindowingHighlight", "NavWindowingDimBg", "ModalWindowDimBg"};
    // Stops the test before the loop indexes past the list when the count differs.
    ASSERT_EQ(names.size(), static_cast<size_t>(kMenuColorCount));
    for (int i = 0; i < kMenuColorCount; ++i)
        EXPECT_EQ(ImGui::GetStyleColorName(MenuColorSlot(i)), names[static_cast<size_t>(i)]) << i;
}

// One font at 13 px holds both Cyrillic and accented Latin, while a CJK character stays outside
// its ranges.
TEST(MenuFont, LoadedAtStartUpWithCyrillicGlyphs) {
    sim::Boot();
    sim::Frame();
    const ImFont* font = ImGui::GetIO().FontDefault;
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(ImGui::GetIO().Fonts->Fonts.Size, 1);
    EXPECT_EQ(font->FontSize, 13.0f);
    // Building the atlas fills the font's glyph table, so the lookups below see what was actually
    // rasterised.
    ImGui::GetIO().Fonts->Build();
    EXPECT_NE(font->FindGlyphNoFallback(0x0430), nullptr);   // Cyrillic a
    EXPECT_NE(font->FindGlyphNoFallback(0x00E0), nullptr);   // Latin a grave
    EXPECT_EQ(font->FindGlyphNoFallback(0x4E00), nullptr);   // outside the ranges
}

// Every character of every text, in both languages, has a glyph of its own: a dash or a quote
// outside the font's ranges would be drawn as '?'.
TEST(MenuFont, EveryTextDrawsWithItsOwnGlyphs) {
    sim::Boot();
    sim::Frame();
    const ImFont* font = ImGui::GetIO().FontDefault;
    ASSERT_NE(font, nullptr);
    for (Language language : {Language::English, Language::Russian}) {
        for (int id = 0; id < static_cast<int>(TextId::Count); ++id) {
            const char* text = Text(static_cast<TextId>(id), language);
            // ImTextCharFromUtf8 decodes one character and returns how many bytes it used, so c
            // steps through multi-byte Cyrillic letters whole; a two-byte letter such as U+0430
            // advances c by 2.
            for (const char* c = text; *c != '\0';) {
                unsigned int codepoint = 0;
                c += ImTextCharFromUtf8(&codepoint, c, nullptr);
                // Control characters such as line breaks draw no glyph, so they are skipped.
                if (codepoint < 0x20)
                    continue; // line breaks
                EXPECT_NE(font->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)), nullptr)
                    << "U+" << std::hex << codepoint << " in " << text;
            }
        }
    }
}

// The simulated game draws every glyph as wide as the game's Consolas (1126 of 2048 units at
// 13 px), so that a text measured in it is as wide as in the game.
TEST(MenuFont, GlyphsAsWideAsTheGameFont) {
    sim::Boot();
    sim::Frame();
    const ImFont* font = ImGui::GetIO().FontDefault;
    ASSERT_NE(font, nullptr);
    // Narrow, wide, Cyrillic and a dash all get the same advance, 13 * 1126 / 2048, about 7.15 px;
    // EXPECT_FLOAT_EQ allows the few units of rounding in that division.
    for (ImWchar c : {ImWchar('i'), ImWchar('W'), ImWchar(0x0436), ImWchar(0x2014)}) {
        SCOPED_TRACE(static_cast<int>(c));
        ASSERT_NE(font->FindGlyphNoFallback(c), nullptr);
        EXPECT_FLOAT_EQ(font->FindGlyphNoFallback(c)->AdvanceX, 13.0f * 1126.0f / 2048.0f);
    }
}

// Three files that cannot give a font: one that does not exist, one of plain text, and one the
// rasteriser rejects; each must leave the library's built-in font as the only one.
TEST(MenuFont, MissingOrUnreadableFileKeepsTheBuiltInFont) {
    const std::string notAFont = testing::TempDir() + "gripwise_not_a_font.ttf";
    const std::string rejected = testing::TempDir() + "gripwise_rejected.ttf";
    {
        std::FILE* file = std::fopen(notAFont.c_str(), "wb");
        std::fputs("this is no font", file);
        std::fclose(file);
        // A TrueType signature without any table: the rasteriser rejects it.
        const unsigned char header[64] = {0x00, 0x01, 0x00, 0x00};
        file = std::fopen(rejected.c_str(), "wb");
        std::fwrite(header, 1, sizeof header, file);
        std::fclose(file);
    }
    const std::string cases[] = {testing::TempDir() + "gripwise_missing.ttf", notAFont, rejected};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        // A fresh context per case keeps fonts from the booted game or from an earlier case out of
        // the atlas; it is destroyed at the end of the case.
        ImGuiContext* context = ImGui::CreateContext();
        EXPECT_FALSE(LoadMenuFont(path.c_str()));
        ImGuiIO& io = ImGui::GetIO();
        // A failed load leaves FontDefault unset, so the library picks its first font.
        EXPECT_EQ(io.FontDefault, nullptr);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        // Building the atlas with no font added makes the library add its built-in ProggyClean,
        // which the next two checks confirm is the only font.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        ASSERT_EQ(io.Fonts->Fonts.Size, 1);
        EXPECT_NE(std::string(io.Fonts->ConfigData[0].Name).find("ProggyClean"), std::string::npos);
        ImGui::DestroyContext(context);
    }
    // Only the two files written above exist; the missing one never did.
    std::remove(notAFont.c_str());
    std::remove(rejected.c_str());
}
