// Gripwise tests: the simulated GUI platform: window messages to the library's input (keys through
// the menu's input queue, as in both builds), ANSI code pages, the renderer's device objects,
// screenshots, widget lookup and input through messages. The fixture plays the plug-in's part with a
// GUI context and a window of its own.
#include "menu/input_queue.h"
#include "seams/gui_backend.h"
#include "seams/platform_services.h"
#include "seams/win32_messages.h"
#include "sim_game.h"
#include "sim_gui.h"
#include "software_renderer.h"
#include "widget_lookup.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

namespace gw {
namespace {

using namespace win32;

// Each simulated frame calls the static Present and each window message the static WindowMessage,
// because the loader holds plain function pointers; SetUp hooks both in after sim::Boot. Tests
// then either run frames (sim::Frame, sim::Frames) or call Send directly, and all of them share
// the one GUI context this fixture creates. TearDown releases the back ends before destroying the
// context, the reverse of SetUp's order.
class SimGuiTest : public ::testing::Test {
protected:
    // Static so that the capture-less Present can reach it; SetUp resets it so one test's contents
    // never draw in the next.
    static inline std::function<void()> s_draw;   // the contents of the test window
    static inline bool s_drawing = true;          // false: Presents draw no GUI (a hidden menu)

    void SetUp() override {
        sim::Boot();
        sim::Loader& loader = sim::GetLoader();
        // With no main loop hooked, the only per-frame work is Present, so nothing but this
        // fixture feeds or draws the GUI.
        loader.mainLoop = nullptr; // no plug-in: the fixture drives the GUI
        loader.present = &Present;
        loader.wndProc = &WindowMessage;
        ImGui::CreateContext();
        // With no ini file Dear ImGui neither loads nor saves window state, so one test's layout
        // cannot carry over into the next.
        ImGui::GetIO().IniFilename = nullptr;
        // The context must exist before this call; TearDown shuts the back ends down before
        // DestroyContext for the same reason.
        gui::InitBackends(nullptr, nullptr);
        s_draw = [] {};
        s_drawing = true;
    }

    void TearDown() override {
        gui::ShutdownBackends();
        ImGui::DestroyContext();
    }

    // Returns true whether or not it draws. When s_drawing is false no GUI frame is built, so the
    // renderer stats do not move and the screen keeps only the scene.
    static bool Present() {
        if (!s_drawing)
            return true;
        // Queued input is fed after the back end's frame begins and before ImGui::NewFrame, so
        // keys and characters queued since the last frame are in io when the library reads it.
        gui::NewFrame();
        FeedQueuedInput();
        ImGui::NewFrame();
        // A fixed rectangle, x 100 to 500 and y 100 to 400; the screenshot test counts changed
        // pixels against exactly this area.
        ImGui::SetNextWindowPos(ImVec2(100, 100));
        ImGui::SetNextWindowSize(ImVec2(400, 300));
        ImGui::Begin("Test window");
        s_draw();
        ImGui::End();
        ImGui::Render();
        gui::RenderDrawData(ImGui::GetDrawData());
        return true;
    }

    // As the plug-in's message callback does while its menu is visible.
    static bool WindowMessage(void* window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        // Characters are converted from an ANSI byte under the current code page and queued.
        // QueueKeyMessage consumes the key messages it accepts, and only the rest, such as mouse
        // messages, reach the back end's handler.
        if (message == kWmChar)
            QueueCharacter(platform::AnsiByteToUtf16(static_cast<uint8_t>(wParam)));
        else if (!QueueKeyMessage(message, wParam))
            gui::WndProcHandler(window, message, wParam, lParam);
        return true;
    }

    // As Windows delivers a message: the system's keyboard has taken in a key message before the
    // window sees it. What the message queued is handed over at once, as the next frame would.
    static void Send(uint32_t message, uintptr_t wParam, intptr_t lParam) {
        // The keyboard state changes first, so any code that reads it while handling the message
        // already sees the key down or up.
        sim::UpdateKeyboard(message, wParam, lParam);
        WindowMessage(nullptr, message, wParam, lParam);
        // Feeding at once lets a test check io right after Send, without running a frame.
        FeedQueuedInput();
    }
};

//-----------------------------------------------------------------------------
// Window messages to the library's input
//-----------------------------------------------------------------------------

uintptr_t WheelWParam(int delta) { return static_cast<uintptr_t>(static_cast<uint16_t>(static_cast<int16_t>(delta))) << 16; }

// The cases run in order on one io with no frame between them, so state builds up. "right down"
// still expects the left button held from the double click, and wheel steps add up: +1.0, then
// -2.0 gives -1.0, then 30/120 = +0.25 gives -0.75.
TEST_F(SimGuiTest, MouseMessagesMoveTheCursorPressButtonsAndTurnTheWheel) {
    ImGuiIO& io = ImGui::GetIO();
    struct Case {
        const char* what;
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
        std::function<bool(const ImGuiIO&)> holds;
    };
    const Case cases[] = {
        {"left down", kWmLButtonDown, 1, sim::PointLParam(5, 6), [](const ImGuiIO& in) { return in.MouseDown[0]; }},
        {"left up", kWmLButtonUp, 0, sim::PointLParam(5, 6), [](const ImGuiIO& in) { return !in.MouseDown[0]; }},
        {"left double click", kWmLButtonDblClk, 1, 0, [](const ImGuiIO& in) { return in.MouseDown[0]; }},
        {"right down", kWmRButtonDown, 2, 0, [](const ImGuiIO& in) { return in.MouseDown[1] && in.MouseDown[0]; }},
        {"right up", kWmRButtonUp, 0, 0, [](const ImGuiIO& in) { return !in.MouseDown[1] && in.MouseDown[0]; }},
        {"middle down", kWmMButtonDown, 0x10, 0, [](const ImGuiIO& in) { return in.MouseDown[2]; }},
        {"middle up", kWmMButtonUp, 0, 0, [](const ImGuiIO& in) { return !in.MouseDown[2]; }},
        {"wheel up one notch", kWmMouseWheel, WheelWParam(120), 0, [](const ImGuiIO& in) { return in.MouseWheel == 1.0f; }},
        {"wheel down two notches adds up", kWmMouseWheel, WheelWParam(-240) | 1, 0, [](const ImGuiIO& in) { return in.MouseWheel == -1.0f; }},
        {"fine wheel step", kWmMouseWheel, WheelWParam(30), 0, [](const ImGuiIO& in) { return in.MouseWheel == -0.75f; }},
        {"horizontal wheel", kWmMouseHWheel, WheelWParam(-120), 0, [](const ImGuiIO& in) { return in.MouseWheelH == -1.0f; }},
    };
    // Each case is checked straight after its own message, before the next one changes the state.
    for (const Case& c : cases) {
        Send(c.message, c.wParam, c.lParam);
        EXPECT_TRUE(c.holds(io)) << c.what;
    }

    // The cursor position reaches the GUI with its next frame, signed 16-bit coordinates as Windows packs them.
    const std::pair<int, int> points[] = {{300, 200}, {-5, 12}, {1023, 767}};
    // Positions take effect only with a frame, hence sim::Frame after each move. (-5, 12) checks
    // that a negative coordinate survives packing into lParam as a signed 16-bit value.
    for (const auto& [x, y] : points) {
        Send(kWmMouseMove, 0, sim::PointLParam(x, y));
        sim::Frame();
        EXPECT_EQ(io.MousePos.x, static_cast<float>(x));
        EXPECT_EQ(io.MousePos.y, static_cast<float>(y));
    }
    // After a leave message and one frame, the library treats the mouse position as invalid.
    Send(kWmMouseLeave, 0, 0);
    sim::Frame();
    EXPECT_FALSE(ImGui::IsMousePosValid());
}

// The key map is set up by the back-end initialisation in SetUp, so it is checked before any
// message is sent.
TEST_F(SimGuiTest, KeyMessagesSetKeysModifiersAndTheKeyMap) {
    ImGuiIO& io = ImGui::GetIO();
    const std::pair<ImGuiKey, uint32_t> keyMap[] = {
        {ImGuiKey_Tab, kVkTab}, {ImGuiKey_LeftArrow, kVkLeft}, {ImGuiKey_DownArrow, kVkDown}, {ImGuiKey_Home, kVkHome},
        {ImGuiKey_End, kVkEnd}, {ImGuiKey_Delete, kVkDelete}, {ImGuiKey_Backspace, kVkBack}, {ImGuiKey_Enter, kVkReturn},
        {ImGuiKey_Escape, kVkEscape}, {ImGuiKey_A, 'A'}, {ImGuiKey_C, 'C'}, {ImGuiKey_V, 'V'}, {ImGuiKey_X, 'X'},
        {ImGuiKey_Y, 'Y'}, {ImGuiKey_Z, 'Z'}};
    // Letter keys map to their upper-case ASCII code, which is also their Windows virtual-key
    // code.
    for (const auto& [key, vk] : keyMap)
        EXPECT_EQ(io.KeyMap[key], static_cast<int>(vk)) << "ImGuiKey " << key;

    // Bit 24 of lParam is the extended-key flag that marks right Ctrl. Bits 16 to 23 carry the
    // scan code, and 0x36 and 0x2A are the right and left Shift scan codes, which is how one
    // kVkShift message becomes a left or right key.
    const intptr_t extended = 1 << 24, rightShiftScan = 0x36 << 16, leftShiftScan = 0x2A << 16;
    struct Case {
        const char* what;
        uint32_t message;
        uintptr_t key;
        intptr_t lParam;
        bool ctrl, shift, alt;
        uint32_t down;   // a key that must now be down (0: none)
        uint32_t up;     // a key that must now be up (0: none)
    };
    // The rows build on each other: left Shift is pressed and never released, so every row after
    // "left Shift down" expects shift still true.
    const Case cases[] = {
        {"A down", kWmKeyDown, 'A', 0, false, false, false, 'A', 0},
        {"A up", kWmKeyUp, 'A', 0, false, false, false, 0, 'A'},
        {"left Ctrl down", kWmKeyDown, kVkControl, 0, true, false, false, kVkLControl, kVkRControl},
        {"right Ctrl down too", kWmKeyDown, kVkControl, extended, true, false, false, kVkRControl, 0},
        {"left Ctrl up, right still held", kWmKeyUp, kVkControl, 0, true, false, false, kVkRControl, kVkLControl},
        {"right Ctrl up", kWmKeyUp, kVkControl, extended, false, false, false, 0, kVkRControl},
        {"right Shift down", kWmKeyDown, kVkShift, rightShiftScan, false, true, false, kVkRShift, kVkLShift},
        {"right Shift up", kWmKeyUp, kVkShift, rightShiftScan, false, false, false, 0, kVkRShift},
        {"left Shift down", kWmKeyDown, kVkShift, leftShiftScan, false, true, false, kVkLShift, 0},
        {"Alt as a system key", kWmSysKeyDown, kVkMenu, 0, false, true, true, kVkLMenu, 0},
        {"F10 as a system key", kWmSysKeyDown, kVkF10, 0, false, true, true, kVkF10, 0},
        {"Alt up", kWmSysKeyUp, kVkMenu, 0, false, true, false, 0, kVkLMenu},
        {"Escape", kWmKeyDown, kVkEscape, 0, false, true, false, kVkEscape, 0},
    };
    // Modifiers are checked on every row, while a specific key is checked only when a row names
    // one.
    for (const Case& c : cases) {
        Send(c.message, c.key, c.lParam);
        EXPECT_EQ(io.KeyCtrl, c.ctrl) << c.what;
        EXPECT_EQ(io.KeyShift, c.shift) << c.what;
        EXPECT_EQ(io.KeyAlt, c.alt) << c.what;
        if (c.down != 0) {
            EXPECT_TRUE(io.KeysDown[c.down]) << c.what;
        }
        if (c.up != 0) {
            EXPECT_FALSE(io.KeysDown[c.up]) << c.what;
        }
    }
}

// Nothing is sent through Send here: the units go straight into the queue, and one feed moves them
// to io. The 0 unit is dropped, while 0xFFFF is passed through.
TEST_F(SimGuiTest, CharactersReachTheGuiAsTheirUtf16UnitLikeTheWin32BackEnd) {
    ImGuiIO& io = ImGui::GetIO();
    for (const uint16_t unit : {uint16_t{0}, uint16_t{'a'}, uint16_t{0x0430}, uint16_t{0xFFFF}})
        QueueCharacter(unit);
    FeedQueuedInput();
    ASSERT_EQ(io.InputQueueCharacters.Size, 3); // 0 is dropped
    EXPECT_EQ(io.InputQueueCharacters[0], 'a');
    EXPECT_EQ(io.InputQueueCharacters[1], 0x0430);
    EXPECT_EQ(io.InputQueueCharacters[2], 0xFFFF);
}

//-----------------------------------------------------------------------------
// ANSI code pages
//-----------------------------------------------------------------------------

TEST_F(SimGuiTest, AnsiBytesConvertUnderTheSelectedCodePage) {
    // Code page 1252 is the default right after sim::Boot.
    EXPECT_EQ(sim::AnsiCodePage(), 1252);
    struct Row {
        int codePage;
        uint8_t byte;
        uint16_t unit;
    };
    // The same byte gives different units under each page; for example 0xE0 is U+00E0 under 1252
    // and U+0430 under 1251, while ASCII 0x41 is the same under both.
    const Row rows[] = {
        {1252, 0xE0, 0x00E0}, {1251, 0xE0, 0x0430}, {1252, 0x41, 0x0041}, {1251, 0x41, 0x0041},
        {1252, 0x80, 0x20AC}, {1251, 0x80, 0x0402}, {1251, 0x88, 0x20AC}, {1251, 0xA8, 0x0401},
        {1251, 0xB8, 0x0451}, {1251, 0xB9, 0x2116}, {1251, 0xC0, 0x0410}, {1251, 0xFF, 0x044F},
        {1252, 0x9F, 0x0178}, {1252, 0xFF, 0x00FF},
        {1252, 0x81, 0x0081}, {1251, 0x98, 0x0098}, // undefined in the page: the C1 control, as Windows does
    };
    // Each row switches the page first, so the conversion always uses that row's page.
    for (const Row& row : rows) {
        ASSERT_TRUE(sim::SetAnsiCodePage(row.codePage));
        EXPECT_EQ(platform::AnsiByteToUtf16(row.byte), row.unit) << row.codePage << " byte " << int(row.byte);
    }
    // A page without a table is refused and leaves the current page unchanged.
    EXPECT_FALSE(sim::SetAnsiCodePage(866));
    EXPECT_EQ(sim::AnsiCodePage(), 1251); // the last row's page stays
}

// The whole tables against the C library's converters (bytes it leaves undefined are skipped), and
// every byte back from its character.
TEST_F(SimGuiTest, CodePageTablesAgreeWithIconvAndRoundTrip) {
    // The converter is opened per page as "CP1251" or "CP1252", with UTF-16LE output.
    for (const int codePage : {1251, 1252}) {
        ASSERT_TRUE(sim::SetAnsiCodePage(codePage));
        const std::string name = "CP" + std::to_string(codePage);
        iconv_t converter = iconv_open("UTF-16LE", name.c_str());
        // iconv_open reports failure by returning (iconv_t)-1.
        ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << name;
        int compared = 0;
        // Byte 0 is left out, so at most 255 bytes are compared per page.
        for (int byte = 0x01; byte <= 0xFF; ++byte) {
            char in = static_cast<char>(byte);
            unsigned char out[4] = {};
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            size_t inLeft = 1, outLeft = sizeof out;
            // iconv fails on bytes its table leaves undefined; only those bytes skip the
            // comparison.
            if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) {
                // The little-endian output is combined low byte first; for example 0xE0 under
                // CP1251 gives the bytes 30 04, so 0x0430.
                EXPECT_EQ(platform::AnsiByteToUtf16(static_cast<uint8_t>(byte)), out[0] | (out[1] << 8)) << name << " byte " << byte;
                ++compared;
            }
            // The round trip is checked for every byte, including those iconv skipped, so the C1
            // fallbacks must come back as their own bytes.
            EXPECT_EQ(sim::Utf16ToAnsiByte(platform::AnsiByteToUtf16(static_cast<uint8_t>(byte))), byte) << name << " byte " << byte;
        }
        iconv_close(converter);
        // At least 250 of the 255 bytes must have been compared, which allows only a few undefined
        // bytes per page.
        EXPECT_GE(compared, 250) << name;
    }
    // -1 stands for "no byte under the current page", which is 1252 after the loop.
    EXPECT_EQ(sim::Utf16ToAnsiByte(0x0430), -1); // Cyrillic has no byte under 1252
}

//-----------------------------------------------------------------------------
// Renderer: device objects and the frame on screen
//-----------------------------------------------------------------------------

TEST_F(SimGuiTest, InvalidatedDeviceObjectsAreRebuiltByTheNextDrawnFrameOnly) {
    // A reference, so every later read sees the counters as they stand after each step.
    const sim::RendererStats& stats = sim::GetRendererStats();
    EXPECT_FALSE(stats.fontTexture);
    // Two frames still build the font texture and the buffers only once each.
    sim::Frames(2);
    EXPECT_TRUE(stats.fontTexture && stats.buffers);
    EXPECT_EQ(stats.fontTextureBuilds, 1);
    EXPECT_EQ(stats.bufferBuilds, 1);
    EXPECT_EQ(stats.framesRendered, 2);
    EXPECT_NE(ImGui::GetIO().Fonts->TexID, nullptr);

    // One call releases both objects, counted as a single release, and clears the font texture ID.
    // A second call with nothing held does not count.
    gui::InvalidateDeviceObjects();
    EXPECT_FALSE(stats.fontTexture || stats.buffers);
    EXPECT_EQ(stats.releases, 1);
    EXPECT_EQ(ImGui::GetIO().Fonts->TexID, nullptr);
    gui::InvalidateDeviceObjects(); // nothing left to release
    EXPECT_EQ(stats.releases, 1);

    // Hidden frames do not rebuild: the objects come back only with a frame that draws a GUI, and
    // nothing reaches the screen until then.
    s_drawing = false;
    sim::Frames(3);
    EXPECT_FALSE(stats.fontTexture || stats.buffers);
    EXPECT_EQ(sim::ScreenDrawData(), nullptr);

    s_drawing = true;
    // One drawn frame rebuilds both objects. The three hidden frames are not counted as rendered,
    // so the total is 3, not 6.
    sim::Frame();
    EXPECT_TRUE(stats.fontTexture && stats.buffers);
    EXPECT_EQ(stats.fontTextureBuilds, 2);
    EXPECT_EQ(stats.bufferBuilds, 2);
    EXPECT_EQ(stats.framesRendered, 3);
    EXPECT_NE(sim::ScreenDrawData(), nullptr);

    // Shutting down also releases the objects. The back ends are then started again because
    // TearDown shuts them down once more.
    gui::ShutdownBackends();
    EXPECT_FALSE(stats.fontTexture || stats.buffers);
    gui::InitBackends(nullptr, nullptr); // for TearDown
}

TEST_F(SimGuiTest, MenuFontIsDejaVuSansMono) {
    // The path is fixed, and the second check requires that the font is actually installed on the
    // machine running the tests.
    EXPECT_STREQ(gui::MenuFontPath(), "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    EXPECT_TRUE(std::ifstream(gui::MenuFontPath()).good());
}

// The interactive window is opened by hand only; without a display it refuses at once.
TEST_F(SimGuiTest, WindowWithoutDisplayFailsClearly) {
    // With every display variable removed, RunWindow has no display to open, so it returns 2 with
    // a message and renders no frame.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        unsetenv(variable);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sim::RunWindow(nullptr), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open a window"), std::string::npos);
    EXPECT_EQ(sim::GetRendererStats().framesRendered, 0);
}

//-----------------------------------------------------------------------------
// Screenshots
//-----------------------------------------------------------------------------

struct Decoded {
    // Both are left at 0 and rgba stays empty when the file cannot be decoded, so the size asserts
    // catch a failed read.
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

// Passing 4 as the last argument makes stbi_load convert any PNG to RGBA, four bytes per pixel,
// whatever its own channel count.
Decoded ReadPng(const std::string& path) {
    Decoded image;
    int channels = 0;
    if (stbi_uc* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4)) {
        image.rgba.assign(pixels, pixels + image.width * image.height * 4);
        stbi_image_free(pixels);
    }
    return image;
}

// The window drawn by Present covers the rectangle 100..500 by 100..400. Every changed pixel must
// fall inside it, and the pixel colour of the button face is checked against the style's colours.
TEST_F(SimGuiTest, ScreenshotDrawsTheFrameOnScreenOverTheBackground) {
    s_draw = [] {
        ImGui::Text("Screenshot");
        ImGui::Button("A button", ImVec2(200, 40));
    };
    // Two frames are run before the capture, so the screenshot shows a fully drawn frame.
    sim::Frames(2);
    const std::string path = ::testing::TempDir() + "gripwise_screenshot.png";
    std::string error;
    ASSERT_TRUE(sim::SaveScreenshot(path, error)) << error;

    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // A PNG file starts with this fixed eight-byte signature.
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    const Decoded shot = ReadPng(path);
    ASSERT_EQ(shot.width, sim::kDisplayWidth);
    ASSERT_EQ(shot.height, sim::kDisplayHeight);
    // The scene is generated again at display size, so that each screenshot pixel can be compared
    // with the pixel at the same place.
    const sim::Image background = sim::GameBackground(sim::kDisplayWidth, sim::kDisplayHeight);
    const auto differs = [&](int x, int y) {
        // Row-major offset into RGBA data: (y * width + x) * 4.
        const size_t at = (static_cast<size_t>(y) * sim::kDisplayWidth + static_cast<size_t>(x)) * 4;
        return std::memcmp(&shot.rgba[at], &background.rgba[at], 4) != 0;
    };
    int inside = 0, outside = 0;
    for (int y = 0; y < sim::kDisplayHeight; ++y)
        for (int x = 0; x < sim::kDisplayWidth; ++x)
            if (differs(x, y))
                ++((x >= 100 && x < 500 && y >= 100 && y < 400) ? inside : outside);
    // 400 * 300 * 9 / 10 = 108000 pixels, so at least nine tenths of the window's rectangle must
    // differ from the scene.
    EXPECT_GT(inside, 400 * 300 * 9 / 10); // the window covers its rectangle (nearly all of it differs)
    EXPECT_EQ(outside, 0);

    // The button's face: the style's button colour over the window background over the scene.
    const sim::Widget button = sim::FindWidget("A button");
    ASSERT_TRUE(button.visible);
    // The pixel 5 px right of and below the button's top-left corner, so it lies on the face and
    // not on its edge.
    const size_t at = (static_cast<size_t>(button.rect.Min.y + 5) * sim::kDisplayWidth + static_cast<size_t>(button.rect.Min.x + 5)) * 4;
    const ImVec4 face = ImGui::GetStyle().Colors[ImGuiCol_Button];
    const ImVec4 window = ImGui::GetStyle().Colors[ImGuiCol_WindowBg];
    for (int c = 0; c < 3; ++c) {
        const float scene = background.rgba[at + c];
        // Standard alpha blending in two layers: the window background over the scene, then the
        // button colour over that result. The tolerance of 2 allows for rounding to 8 bits.
        const float windowOverScene = 255.0f * (&window.x)[c] * window.w + scene * (1.0f - window.w);
        EXPECT_NEAR(shot.rgba[at + c], 255.0f * (&face.x)[c] * face.w + windowOverScene * (1.0f - face.w), 2.0f) << "channel " << c;
    }

    // A Present without a GUI frame leaves only the scene on screen.
    s_drawing = false;
    // A frame without the GUI must give back exactly the scene, byte for byte.
    sim::Frame();
    ASSERT_TRUE(sim::SaveScreenshot(path, error)) << error;
    EXPECT_EQ(ReadPng(path).rgba, background.rgba);
    std::remove(path.c_str());
}

//-----------------------------------------------------------------------------
// Widget lookup, texts and input through window messages
//-----------------------------------------------------------------------------

TEST_F(SimGuiTest, WidgetsAreFoundByLabelShownPartOrIdentifier) {
    // The lambda runs again every frame, so the widgets' values are static locals that keep their
    // state between frames.
    s_draw = [] {
        ImGui::Button("Press me");
        ImGui::Button("Save##profile");
        ImGui::Button("##go", ImVec2(50, 20));
        static int current = 0;
        const char* items[] = {"One", "Two", "Three"};
        ImGui::ListBox("##vlistbox1", &current, items, 3, 3);
        static float colour[4] = {0.1f, 0.2f, 0.3f, 1.0f};
        ImGui::ColorEdit4("##color_WindowBg", colour, ImGuiColorEditFlags_AlphaBar);
        static int language = 0;
        ImGui::Combo("Language", &language, "English\0");
    };
    sim::Frames(2);

    const sim::Widget press = sim::FindWidget("Press me");
    ASSERT_TRUE(press.found && press.visible);
    EXPECT_EQ(press.window, "Test window");
    EXPECT_EQ(press.label, "Press me");
    EXPECT_GT(press.rect.GetWidth(), 20.0f);

    // The shown part before "##" and the identifier after it both resolve to the same widget as
    // the full label.
    EXPECT_EQ(sim::FindWidget("Save").id, sim::FindWidget("Save##profile").id);
    EXPECT_EQ(sim::FindWidget("##profile").id, sim::FindWidget("Save##profile").id);
    // The explicit 50-pixel size is reported within half a pixel.
    EXPECT_NEAR(sim::FindWidget("##go").rect.GetWidth(), 50.0f, 0.5f);
    for (const char* query : {"##vlistbox1", "##color_WindowBg", "Language"})
        EXPECT_TRUE(sim::FindWidget(query).visible) << query;
    // Over 150 px wide: the colour editor is reported as one widget spanning all of its parts.
    EXPECT_GT(sim::FindWidget("##color_WindowBg").rect.GetWidth(), 150.0f); // all of the editor's parts
    EXPECT_TRUE(sim::FindWidget("Two").visible);                              // a list row
    // Only whole labels match; a prefix such as "Press" finds nothing.
    EXPECT_FALSE(sim::FindWidget("Press").found);
    EXPECT_FALSE(sim::FindWidget("##color_Text").found);
    // The library's implicit window, unused, is not drawn: only the test window's title bar is found.
    EXPECT_EQ(sim::FindWidget("#MOVE").window, "Test window");
    for (const sim::Widget& widget : sim::ScreenWidgets())
        EXPECT_EQ(widget.window.rfind("Test window", 0), 0u) << widget.window;

    // Nothing is found once a Present draws no GUI.
    s_drawing = false;
    // One hidden frame is enough: lookup and clicks work on the last frame that reached the
    // screen.
    sim::Frame();
    EXPECT_FALSE(sim::FindWidget("Press me").found);
    EXPECT_FALSE(sim::Click("Press me"));
    EXPECT_NE(sim::LastInputError().find("not drawn"), std::string::npos);
}

// Text must match exactly, including the double space, and a change to shown appears after the
// next frame, while the old text is no longer found.
TEST_F(SimGuiTest, TextsDrawnInTheFrameAreReadBackWithTheirSpaces) {
    // Static, so that the capture-less lambda reads it and the test can change it between frames.
    static std::string shown = "Saved \"a.gripwise\"  at 12:00";
    s_draw = [] {
        ImGui::TextUnformatted(shown.c_str());
        ImGui::Text("Default: %.2f", 1500.0f);
        ImGui::Button("Restore");
    };
    sim::Frames(2);
    EXPECT_TRUE(sim::TextOnScreen(shown)) << sim::ScreenText();
    EXPECT_TRUE(sim::TextOnScreen("Default: 1500.00"));
    EXPECT_TRUE(sim::TextOnScreen("Restore"));
    EXPECT_TRUE(sim::TextOnScreen("Test window")); // the title bar
    EXPECT_FALSE(sim::TextOnScreen("Default: 1500.01"));
    shown = "Deleted";
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("Deleted"));
    EXPECT_FALSE(sim::TextOnScreen("Saved"));
}

// Every state the widgets change is static, because the drawing lambda cannot capture and must
// keep values across frames.
TEST_F(SimGuiTest, ClicksDragsScrollingAndTypingGoThroughWindowMessages) {
    static int presses = 0;
    static float mass = 1200.0f;
    static int gears = 1;
    static int current = 0;
    static std::string name;
    s_draw = [] {
        if (ImGui::Button("Press me"))
            ++presses;
        ImGui::PushItemWidth(230);
        ImGui::SliderFloat("Mass", &mass, 1.0f, 50000.0f, "%.2f");
        ImGui::SliderInt("Gears", &gears, 1, 5);
        ImGui::InputText("##Profilename", &name);
        // Filled again every frame; static arrays keep the label pointers valid while the list box
        // uses them.
        static const char* rows[100];
        static char texts[100][16];
        for (int i = 0; i < 100; ++i) {
            // i % 90 makes rows 90 to 99 repeat the labels of rows 0 to 9, so "Vehicle 5" names
            // two rows and "Vehicle 90" names none.
            std::snprintf(texts[i], sizeof texts[i], "Vehicle %d", i % 90); // rows 90..99 repeat 0..9
            rows[i] = texts[i];
        }
        // Only six rows are shown at a time, so most rows are clipped until the list scrolls.
        ImGui::ListBox("##vlistbox1", &current, rows, 100, 6);
    };
    sim::Frames(2);

    ASSERT_TRUE(sim::Click("Press me")) << sim::LastInputError();
    EXPECT_EQ(presses, 1);

    // A drag lands on a pixel, not on an exact value, so the result is checked to within the value
    // of one pixel of the track.
    ASSERT_TRUE(sim::DragSlider("Mass", 1500.0f, 1.0f, 50000.0f));
    // The value per pixel over the track's usable width; for example, a usable width of 200 px
    // makes one pixel worth 50000 / 200 = 250.
    const float pixelWorth = 50000.0f / (sim::FindWidget("Mass").rect.GetWidth() - 4.0f - ImGui::GetStyle().GrabMinSize);
    EXPECT_NEAR(mass, 1500.0f, pixelWorth);
    // An integer slider with only five values must land exactly on the target, going up and coming
    // back down.
    ASSERT_TRUE(sim::DragSlider("Gears", 4.0f, 1.0f, 5.0f, true));
    EXPECT_EQ(gears, 4);
    ASSERT_TRUE(sim::DragSlider("Gears", 1.0f, 1.0f, 5.0f, true));
    EXPECT_EQ(gears, 1);

    // Rows outside the list's visible area are not drawn at all, so not even lookup finds them.
    EXPECT_FALSE(sim::FindWidget("Vehicle 80").found); // the list clips its rows
    ASSERT_TRUE(sim::ScrollIntoView("##vlistbox1", "Vehicle 80")) << sim::LastInputError();
    ASSERT_TRUE(sim::Click("Vehicle 80"));
    EXPECT_EQ(current, 80);
    ASSERT_TRUE(sim::ScrollIntoView("##vlistbox1", "Vehicle 30")) << sim::LastInputError();
    ASSERT_TRUE(sim::Click("Vehicle 30"));
    EXPECT_EQ(current, 30);
    // No row is labelled "Vehicle 90", so there is nothing to scroll to.
    EXPECT_FALSE(sim::ScrollIntoView("##vlistbox1", "Vehicle 90"));
    // Rows that share a label are told apart by their index, in either direction.
    ASSERT_TRUE(sim::ClickListRow("##vlistbox1", 95)) << sim::LastInputError();
    EXPECT_EQ(current, 95);
    ASSERT_TRUE(sim::ClickListRow("##vlistbox1", 5)) << sim::LastInputError();
    EXPECT_EQ(current, 5);
    EXPECT_EQ(sim::FindListRow("##vlistbox1", 5).label, "Vehicle 5");

    // The click focuses the text field, so the characters typed next go into name.
    ASSERT_TRUE(sim::Click("##Profilename"));
    ASSERT_TRUE(sim::SetAnsiCodePage(1251));
    // Every character of the text has a byte under 1251, so TypeText reports success and the text
    // arrives intact.
    EXPECT_TRUE(sim::TypeText("Лада 2107"));
    EXPECT_EQ(name, "Лада 2107");
    sim::PressKey(kVkBack);
    EXPECT_EQ(name, "Лада 210");
    // The raw byte goes through WindowMessage's conversion under the current page: 0xE0 becomes
    // U+0430, which the string holds in UTF-8 as D0 B0.
    sim::TypeBytes("\xE0");
    EXPECT_EQ(name, "Лада 210\xD0\xB0"); // U+0430
    ASSERT_TRUE(sim::SetAnsiCodePage(1252));
    // The same byte under 1252 becomes U+00E0, held as C3 A0.
    sim::TypeBytes("\xE0");
    EXPECT_EQ(name, "Лада 210\xD0\xB0\xC3\xA0"); // U+00E0
    EXPECT_FALSE(sim::TypeText("ж"));              // no such byte under 1252: typed as '?'
    EXPECT_EQ(name.back(), '?');
}

// The 200x60 child shows only the first few of its 20 rows. Row 15 is found but not visible, and
// Click refuses it with an error that mentions clipping.
TEST_F(SimGuiTest, ClippedWidgetsAreFoundButNotClicked) {
    s_draw = [] {
        ImGui::BeginChild("##region", ImVec2(200, 60));
        for (int i = 0; i < 20; ++i)
            ImGui::Button(("Row " + std::to_string(i)).c_str());
        static float colours[4][4] = {};
        for (int i = 0; i < 4; ++i)
            ImGui::ColorEdit4(("##color_" + std::to_string(i)).c_str(), colours[i], ImGuiColorEditFlags_AlphaBar);
        ImGui::EndChild();
    };
    sim::Frames(2);
    const sim::Widget row = sim::FindWidget("Row 15");
    ASSERT_TRUE(row.found);
    EXPECT_FALSE(row.visible);
    EXPECT_FALSE(sim::Click("Row 15"));
    EXPECT_NE(sim::LastInputError().find("clipped"), std::string::npos);
    // Scrolling the child brings Row 15 into view, but the colour editors below it stay clipped.
    ASSERT_TRUE(sim::ScrollIntoView("##region", "Row 15")) << sim::LastInputError();
    EXPECT_TRUE(sim::FindWidget("Row 15").visible);
    EXPECT_FALSE(sim::FindWidget("##color_3").visible);
    // Scrolling works for the colour editor too, which is made of several parts.
    ASSERT_TRUE(sim::ScrollIntoView("##region", "##color_3")) << sim::LastInputError(); // a widget made of parts
    EXPECT_TRUE(sim::FindWidget("##color_3").visible);
}

} // namespace
} // namespace gw
