// Gripwise: the keyboard's messages to the GUI.
#include "menu/input_queue.h"

#include "seams/platform_services.h"
#include "seams/win32_messages.h"

#include <imgui.h>

#include <bitset>
#include <deque>

namespace gw {

namespace {

struct InputEvent {
    bool character = false;
    bool down = false;            // key: pressed
    uint16_t code = 0;            // key: the virtual-key code (below 256); character: the UTF-16 unit
    bool left = false;            // Shift, Ctrl, Alt: the state of the left and right key with the message
    bool right = false;
};

std::deque<InputEvent> g_queue;
constexpr size_t kMaxQueued = 1024;          // events; without frames (a game that stops presenting) the oldest go

void Push(const InputEvent& event) {
    if (g_queue.size() >= kMaxQueued)
        g_queue.pop_front();
    g_queue.push_back(event);
}

// The left and right keys of a modifier's generic code; false for any other key.
bool SidesOf(uint32_t key, uint32_t& left, uint32_t& right) {
    switch (key) {
    case win32::kVkShift: left = win32::kVkLShift; right = win32::kVkRShift; return true;
    case win32::kVkControl: left = win32::kVkLControl; right = win32::kVkRControl; return true;
    case win32::kVkMenu: left = win32::kVkLMenu; right = win32::kVkRMenu; return true;
    default: return false;
    }
}

// What the library's Win32 back end does with a key message, with the modifier's sides as they
// were when the message arrived.
void ApplyKey(ImGuiIO& io, const InputEvent& event) {
    io.KeysDown[event.code] = event.down;
    uint32_t left = 0, right = 0;
    if (!SidesOf(event.code, left, right))
        return;
    io.KeysDown[left] = event.left;
    io.KeysDown[right] = event.right;
    const bool either = event.left || event.right;
    if (event.code == win32::kVkShift)
        io.KeyShift = either;
    else if (event.code == win32::kVkControl)
        io.KeyCtrl = either;
    else
        io.KeyAlt = either;
}

} // namespace

bool QueueKeyMessage(uint32_t message, uintptr_t wParam) {
    const bool down = message == win32::kWmKeyDown || message == win32::kWmSysKeyDown;
    if (!down && message != win32::kWmKeyUp && message != win32::kWmSysKeyUp)
        return false;
    if (wParam >= 256)
        return true;                         // no key of the GUI's table
    InputEvent event;
    event.down = down;
    event.code = static_cast<uint16_t>(wParam);
    uint32_t left = 0, right = 0;
    if (SidesOf(event.code, left, right)) {
        event.left = platform::KeyIsDown(left);
        event.right = platform::KeyIsDown(right);
    }
    Push(event);
    return true;
}

void QueueCharacter(uint16_t unit) {
    if (unit == 0)
        return;
    InputEvent event;
    event.character = true;
    event.code = unit;
    Push(event);
}

void ClearQueuedInput() { g_queue.clear(); }

void FeedQueuedInput() {
    if (ImGui::GetCurrentContext() == nullptr)
        return;
    ImGuiIO& io = ImGui::GetIO();
    std::bitset<256> changed;                // keys that changed in this frame
    bool typed = false;                      // a character went over in this frame
    bool awaitingCharacter = false;          // the last event was a key-down, which may type a character next
    bool shortcut = false;                   // a key went down in this frame without typing a character
    for (; !g_queue.empty(); g_queue.pop_front()) {
        const InputEvent& event = g_queue.front();
        if (event.character) {
            if (shortcut)
                break;
            awaitingCharacter = false;       // the character of the key-down before it, if any
            io.AddInputCharacterUTF16(event.code);
            typed = true;
            continue;
        }
        const bool change = io.KeysDown[event.code] != event.down;
        if (change && (changed[event.code] || (event.down && typed)))
            break;
        shortcut = shortcut || awaitingCharacter;
        awaitingCharacter = event.down && change;
        changed[event.code] = changed[event.code] || change;
        ApplyKey(io, event);
    }
}

} // namespace gw
