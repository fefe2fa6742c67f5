// Gripwise: the menu frame.
//
// Index
// - [SECTION] Fade
// - [SECTION] Window and tabs
// - [SECTION] Frame
#include "menu/menu_frame.h"

#include "language/language.h"
#include "menu/editor_tools.h"
#include "menu/handling_tab.h"
#include "menu/input_queue.h"
#include "menu/menu_state.h"
#include "menu/profiles_section.h"
#include "menu/settings_section.h"
#include "menu/tuning_tab.h"
#include "menu/undo_keys.h"
#include "seams/gui_backend.h"
#include "seams/platform_services.h"
#include "seams/win32_messages.h"

#include <imgui.h>
#include <imgui_internal.h>

namespace gw {

namespace {

MenuFrameState g_frame;

constexpr float kWindowWidth = 700.0f;  // pixels
constexpr float kWindowHeight = 414.0f; // pixels
constexpr ImGuiWindowFlags kWindowFlags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse;

//-----------------------------------------------------------------------------
// [SECTION] Fade
//-----------------------------------------------------------------------------

// Moves alpha towards `visible` by the elapsed tick time; a 120 ms gap completes a fade.
void AdvanceFade() {
    const uint32_t now = platform::TickCount();
    const uint32_t elapsed = now - g_frame.lastPresentTick; // modulo 2^32
    const float step = static_cast<float>(static_cast<double>(elapsed)) * kFadeStepPerMs;
    float alpha = g_menu->visible ? g_menu->alpha + step : g_menu->alpha - step;
    if (alpha >= 1.0f)
        alpha = 1.0f;
    if (alpha <= 0.0f)
        alpha = 0.0f;
    g_menu->alpha = alpha;
    g_frame.lastPresentTick = now;
}

//-----------------------------------------------------------------------------
// [SECTION] Window and tabs
//-----------------------------------------------------------------------------

void DrawProfilesTab() {
    ImGui::BeginGroup();
    DrawProfilesSection();
    DrawSettingsControls();
    ImGui::EndGroup();
    ImGui::SameLine(0.0f, -1.0f);
    ImGui::BeginGroup();
    DrawStyleEditor();
    ImGui::EndGroup();
}

void DrawMenuWindow() {
    ImGui::SetNextWindowSize(ImVec2(kWindowWidth, kWindowHeight), 0);
    ImGui::Begin("Gripwise [1.1]", &g_menu->visible, kWindowFlags);
    DrawFactoryHandlingNotice();
    if (ImGui::BeginTabBar("vtabbar##1", 0)) {
        if (ImGui::BeginTabItem(Label(TextId::TabHandling), nullptr, 0)) {
            DrawHandlingTab();
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem(Label(TextId::TabTuning), nullptr, 0)) {
            DrawTuningTab();
            ImGui::EndTabItem();
        }
        if (ImGui::BeginTabItem(Label(TextId::TabProfiles), nullptr, 0)) {
            DrawProfilesTab();
            ImGui::EndTabItem();
        }
        ImGui::EndTabBar();
    }
    ImGui::End();
}

void MenuFrameBegin() {
    gui::NewFrame();
    FeedQueuedInput();
    ImGui::NewFrame();
    DecideUndoKeys();
    // A closed menu holds no edit: a text field left active would take the keys typed after it opens again.
    if (!g_menu->visible && ImGui::GetActiveID() != 0)
        ImGui::ClearActiveID();
}

void MenuFrameEnd() {
    ImGui::EndFrame();
    ImGui::Render();
    gui::RenderDrawData(ImGui::GetDrawData());
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Frame
//-----------------------------------------------------------------------------

const MenuFrameState& MenuFrame() { return g_frame; }

void StartKeysFromKeyboard() {
    if (ImGui::GetCurrentContext() == nullptr)
        return;
    ClearQueuedInput();
    ImGuiIO& io = ImGui::GetIO();
    for (uint32_t key = 0; key < 256; ++key)
        io.KeysDown[key] = platform::KeyIsDown(key);
    io.KeyCtrl = io.KeysDown[win32::kVkLControl] || io.KeysDown[win32::kVkRControl];
    io.KeyShift = io.KeysDown[win32::kVkLShift] || io.KeysDown[win32::kVkRShift];
    io.KeyAlt = io.KeysDown[win32::kVkLMenu] || io.KeysDown[win32::kVkRMenu];
}

bool CloseOpenPopups() {
    if (ImGui::GetCurrentContext() == nullptr || GImGui->OpenPopupStack.Size == 0)
        return false;
    ImGui::ClosePopupToLevel(0, true);
    return true;
}

void RunMenuFrame() {
    ++g_frame.presents;
    AdvanceFade();
    if (g_menu->alpha == 0.0f)
        return;
    ImGui::GetStyle().Alpha = g_menu->alpha;
    TrackMenuEdits(); // the changes of the last frame, and any made since
    MenuFrameBegin();
    try {
        DrawMenuWindow();
    } catch (...) {
        // Close what the window left open so that the next frame starts clean; nothing is drawn.
        ImGui::ErrorCheckEndFrameRecover(nullptr);
        ImGui::EndFrame();
        throw;
    }
    MenuFrameEnd();
}

} // namespace gw
