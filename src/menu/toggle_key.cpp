// Gripwise: the toggle key.
//
// Index
// - [SECTION] Which keys may open the menu
// - [SECTION] Key names
// - [SECTION] The "Menu key" picker
#include "menu/toggle_key.h"

#include "menu/menu_state.h"
#include "menu/menu_tooltip.h"
#include "seams/win32_messages.h"

#include <imgui.h>

#include <cstdio>

namespace gw {

//-----------------------------------------------------------------------------
// [SECTION] Which keys may open the menu
//-----------------------------------------------------------------------------

namespace {

constexpr int64_t kHighestKey = 254;          // virtual-key codes end at 0xFE
constexpr int64_t kMouseButtons[] = {0x01, 0x02, 0x04, 0x05, 0x06}; // left, right, middle, X1, X2
// Keys of typing and of the menu's shortcuts: as the toggle key they would close the menu under the
// player's hands.
constexpr uint32_t kKeysTheMenuNeeds[] = {win32::kVkShift, win32::kVkControl, win32::kVkBack,  win32::kVkReturn,
                                          win32::kVkTab,   win32::kVkDelete,  win32::kVkLeft,  win32::kVkUp,
                                          win32::kVkRight, win32::kVkDown};

// Why the key cannot open the menu, or TextId::Count when it can.
TextId RefusalReason(int64_t key) {
    if (key <= 0 || key > kHighestKey)
        return TextId::ToggleKeyNoKey;
    for (const int64_t button : kMouseButtons)
        if (key == button)
            return TextId::ToggleKeyMouseButton;
    if (key >= win32::kVkLShift && key <= win32::kVkRControl)
        return TextId::ToggleKeySideModifier;
    if (key == win32::kVkF10 || key == win32::kVkMenu || key == win32::kVkLMenu || key == win32::kVkRMenu)
        return TextId::ToggleKeySystemKey;
    for (const uint32_t needed : kKeysTheMenuNeeds)
        if (key == needed)
            return TextId::ToggleKeyMenuNeedsIt;
    return TextId::Count;
}

TranslatedText Refusal(const std::string& key, TextId reason) {
    return Translate(TextId::ToggleKeyRefused, {Untranslated(key), Translate(reason)});
}

} // namespace

TranslatedText ToggleKeyProblem(int64_t key) {
    const TextId reason = RefusalReason(key);
    return reason == TextId::Count ? TranslatedText{} : Refusal(std::to_string(key), reason);
}

namespace {

// Keys that type a character: space, digits, letters, the numeric keypad's digits and operators, and
// the punctuation keys (0xBA..0xC0, 0xDB..0xDF, 0xE2).
bool TypesCharacter(uintptr_t vk) {
    return vk == win32::kVkSpace || (vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z') || (vk >= 0x60 && vk <= 0x6F) ||
           (vk >= 0xBA && vk <= 0xC0) || (vk >= 0xDB && vk <= 0xDF) || vk == 0xE2;
}

} // namespace

bool TogglesMenu(uintptr_t vk) {
    if (static_cast<uint32_t>(vk) != static_cast<uint32_t>(g_menu->toggleKey))
        return false;
    const bool typing = g_menu->visible && ImGui::GetCurrentContext() != nullptr && ImGui::GetIO().WantTextInput;
    return !(typing && TypesCharacter(vk));
}

//-----------------------------------------------------------------------------
// [SECTION] Key names
//-----------------------------------------------------------------------------

std::string KeyName(int32_t vk) {
    const auto code = static_cast<uint32_t>(vk);
    if (code >= win32::kVkF1 && code < win32::kVkF1 + 24)
        return "F" + std::to_string(code - win32::kVkF1 + 1);
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z'))
        return std::string(1, static_cast<char>(code));
    switch (code) {
    case win32::kVkInsert: return "Insert";
    case win32::kVkDelete: return "Delete";
    case win32::kVkHome: return "Home";
    case win32::kVkEnd: return "End";
    case win32::kVkPrior: return "Page Up";
    case win32::kVkNext: return "Page Down";
    case win32::kVkEscape: return "Escape";
    case win32::kVkSpace: return "Space";
    case win32::kVkTab: return "Tab";
    case win32::kVkReturn: return "Enter";
    case win32::kVkBack: return "Backspace";
    case win32::kVkShift: return "Shift";
    case win32::kVkControl: return "Ctrl";
    case win32::kVkMenu: return "Alt";
    case win32::kVkLeft: return "Left";
    case win32::kVkUp: return "Up";
    case win32::kVkRight: return "Right";
    case win32::kVkDown: return "Down";
    default: return "";
    }
}

namespace {

// A key's name, or its code in hexadecimal ("0xBA") when it has none.
std::string KeyText(int64_t key) {
    std::string name = key >= 0 && key <= kHighestKey ? KeyName(static_cast<int32_t>(key)) : std::string();
    if (!name.empty())
        return name;
    char code[24];
    std::snprintf(code, sizeof code, "0x%02llX", static_cast<unsigned long long>(key) & 0xFFFFFFFFull);
    return code;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] The "Menu key" picker
//-----------------------------------------------------------------------------

namespace {

struct MenuKeyPicker {
    bool waiting = false;
    bool stoppedByPress = false;    // a mouse press ended the wait: its release on the button starts no new one
    int64_t refusedKey = -1;        // the last key refused while waiting, or -1
    uint32_t drawnPresent = 0;      // MenuFrame().presents when the picker was last drawn
};

MenuKeyPicker g_picker;

bool IsMouseButtonDown(uint32_t message) {
    return message == win32::kWmLButtonDown || message == win32::kWmLButtonDblClk || message == win32::kWmRButtonDown ||
           message == win32::kWmRButtonDblClk || message == win32::kWmMButtonDown || message == win32::kWmMButtonDblClk;
}

} // namespace

bool PickerWaiting() {
    return g_picker.waiting && g_menu->visible && g_picker.drawnPresent == MenuFrame().presents;
}

bool PickerTakesMessage(uint32_t message, uintptr_t wParam) {
    if (!PickerWaiting())
        return false;
    if (IsMouseButtonDown(message)) {
        g_picker.waiting = false;
        g_picker.stoppedByPress = true;
        return false;
    }
    if (message != win32::kWmKeyDown && message != win32::kWmSysKeyDown)
        return false;
    const auto key = static_cast<int64_t>(wParam);
    if (key == win32::kVkEscape) {
        g_picker.waiting = false;
        return true;
    }
    if (RefusalReason(key) != TextId::Count) {
        g_picker.refusedKey = key;
        return true;
    }
    g_menu->toggleKey = static_cast<int32_t>(key);
    g_picker.waiting = false;
    return true;
}

void DrawMenuKeyPicker(float rowWidth) {
    const uint32_t present = MenuFrame().presents;
    if (g_picker.drawnPresent != present - 1) // shown again after a frame without it: no wait left over
        g_picker.waiting = false;
    g_picker.drawnPresent = present;

    std::string shown = KeyText(g_menu->toggleKey);
    if (g_picker.waiting && g_picker.refusedKey >= 0) {
        char refused[96];
        std::snprintf(refused, sizeof refused, Text(TextId::MenuKeyRefused), KeyText(g_picker.refusedKey).c_str());
        shown = refused;
    } else if (g_picker.waiting) {
        shown = Text(TextId::MenuKeyWaiting);
    }
    const std::string label = shown + "###" + EnglishText(TextId::MenuKey);
    const float spacing = ImGui::GetStyle().ItemInnerSpacing.x;
    const float width = rowWidth - spacing - ImGui::CalcTextSize(Text(TextId::MenuKey)).x;
    if (ImGui::Button(label.c_str(), ImVec2(width, 0.0f)) && !g_picker.stoppedByPress) {
        g_picker.waiting = true;
        g_picker.refusedKey = -1;
    }
    if (!ImGui::IsAnyMouseDown())
        g_picker.stoppedByPress = false;
    if (g_picker.waiting && g_picker.refusedKey >= 0)
        ItemTooltip("%s", InCurrentLanguage(Refusal(KeyText(g_picker.refusedKey), RefusalReason(g_picker.refusedKey))).c_str());
    else
        ItemTooltip("%s", Text(TextId::MenuKeyTooltip));
    ImGui::SameLine(0.0f, spacing);
    ImGui::TextUnformatted(Text(TextId::MenuKey));
}

} // namespace gw
