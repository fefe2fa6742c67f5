// Gripwise: finding what the GUI drew in the frame on screen, and acting on it as a player would,
// through window messages only.
//
// Widgets are recorded through the library's item hooks (IMGUI_ENABLE_TEST_ENGINE) while a GUI frame
// is built; texts are read back from the frame's draw data (each glyph quad is matched to the font
// glyph whose texture rectangle it shows), so every drawn text counts, whatever widget drew it.
//
// A query names a widget by its label or by its identifier:
// - the whole label ("Mass", "##vlistbox1", "Save##profile");
// - the shown part of a label ("Mass" finds "Mass##m");
// - the identifier after "##" ("##profile" finds "Save##profile");
// - the identity after "###" ("Load" finds "Загрузить###Load", a label in another language);
// - any label that gave an ID to a widget or to a group of widgets, also where the library reports
//   no label (list boxes, combo boxes, colour editors: "##color_WindowBg" is the union of the
//   editor's parts), matched by hashing the query on the widget's ID stack as the library does.
//
// The input helpers send messages through sim::SendWindowMessage, so they reach the GUI only while
// the plug-in's message callback passes them on (menu visible), and run sim::Frame() between steps.
#pragma once

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gw::sim {

struct Widget {
    bool found = false;        // drawn in the frame on screen
    bool visible = false;      // part of it lies inside its window's visible area
    ImGuiID id = 0;
    ImRect rect;               // screen pixels
    ImRect visibleRect;        // rect clipped to its window's visible area
    std::string label;         // as the library reported it ("" when it reports none)
    std::string window;        // name of the window it belongs to
    ImVec2 Centre() const { return visibleRect.GetCenter(); }
};

Widget FindWidget(const std::string& labelOrId);
// Every widget of the frame on screen, in the order it was submitted.
std::vector<Widget> ScreenWidgets();

// The texts drawn in the frame on screen, UTF-8: one line per run of text (spaces restored from
// the gaps between glyphs).
std::string ScreenText();
bool TextOnScreen(const std::string& utf8Substring);

// Why the last helper below that returned false failed.
const std::string& LastInputError();

// The lParam of a mouse message at a point of the window.
intptr_t PointLParam(int x, int y);

// Mouse: WM_MOUSEMOVE to the point, one frame.
void MoveMouse(ImVec2 at);
// A left click: move, frame, WM_LBUTTONDOWN, frame, WM_LBUTTONUP, frame.
void ClickAt(ImVec2 at);
// A left click on the centre of the visible part of the widget; false when it is not drawn or clipped away.
bool Click(const std::string& labelOrId);
// The mouse moved over the centre of the visible part of the widget, without a click, for two frames:
// a tooltip it shows is on screen after them (a tooltip is laid out unseen in its first frame).
bool Hover(const std::string& labelOrId);
// The same with the right button (WM_RBUTTONDOWN, WM_RBUTTONUP), then one more frame, in which a
// menu that the click opened is shown.
void RightClickAt(ImVec2 at);
bool RightClick(const std::string& labelOrId);
// A click on a slider at the position of `value` in [min, max] (linear slider, integer or float), as
// the library's slider maps positions to values; the nearest whole pixel is chosen, so a float
// value lands within one pixel's worth of the range.
bool DragSlider(const std::string& labelOrId, float value, float min, float max, bool integer = false);
// WM_MOUSEWHEEL over a point: positive notches scroll up, one frame per notch.
void Wheel(ImVec2 at, int notches);
// Scrolls the list box (or child region) `listLabel` with the wheel until the row `itemLabel` is
// wholly visible; false when the list does not hold it.
bool ScrollIntoView(const std::string& listLabel, const std::string& itemLabel);
// The same for a list box's row by its index (rows may share a label), and a click on that row.
bool ScrollRowIntoView(const std::string& listLabel, int index);
bool ClickListRow(const std::string& listLabel, int index);
// A list box's row by its index, if drawn.
Widget FindListRow(const std::string& listLabel, int index);

// Keys: WM_KEYDOWN (auto-repeat sets lParam bit 30), WM_KEYUP; one frame after each message.
void KeyDown(uint32_t virtualKey, bool autoRepeat = false);
void KeyUp(uint32_t virtualKey);
void PressKey(uint32_t virtualKey);
// WM_CHAR for each byte, then one frame.
void TypeBytes(const std::string& bytes);
// The text's characters as bytes of the current ANSI code page ('?' for a character the page
// lacks, as Windows substitutes), typed with TypeBytes. False when some character was substituted.
bool TypeText(const std::string& utf8);

} // namespace gw::sim
