// Gripwise: widget lookup and player input for tests and scenarios.
//
// Index
// - [SECTION] Item hooks (per-frame records)
// - [SECTION] Finding widgets
// - [SECTION] Texts on screen
// - [SECTION] Input through window messages
#include "widget_lookup.h"

#include "seams/win32_messages.h"
#include "sim_game.h"
#include "sim_gui.h"
#include "widget_lookup_internal.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <utility>

//-----------------------------------------------------------------------------
// [SECTION] Item hooks (per-frame records)
//-----------------------------------------------------------------------------

namespace gw::sim {

namespace {

// Only the innermost 8 ID-stack entries are kept, so ID and group matching cannot look deeper than
// that.
constexpr int kStackDepth = 8;

// One record for each item the library added while a frame was being recorded.
struct ItemRecord {
    ImGuiID id = 0;
    ImRect rect;
    ImRect clip;                  // the window's visible area when the item was added
    ImGuiWindow* window = nullptr;
    ImGuiID stack[kStackDepth];   // the innermost entries of the ID stack, innermost last
    int depth = 0;
    int label = -1;               // offset into FrameRecord::labels, or -1
};

// Labels live in one string addressed by offsets. Offsets stay valid when that string reallocates,
// where pointers into it would not.
struct FrameRecord {
    std::vector<ItemRecord> items;
    std::string labels;           // NUL-separated

    void Clear() {
        items.clear();
        labels.clear();
    }
    const char* Label(const ItemRecord& item) const { return item.label < 0 ? "" : labels.c_str() + item.label; }
};

// g_building fills during a frame while g_screen holds the frame last published. Every lookup
// below reads g_screen only.
FrameRecord g_building;
FrameRecord g_screen;
bool g_recording = false;

} // namespace

// Must precede the frame: the hooks record only between this call and PublishWidgetRecords.
void BeginWidgetRecords() {
    g_building.Clear();
    g_recording = true;
}

void PublishWidgetRecords() {
    // The finished frame becomes the screen frame, and the former screen buffer is cleared for
    // reuse as the next building one.
    std::swap(g_building, g_screen);
    g_building.Clear();
    g_recording = false;
}

void ResetWidgetRecords() {
    g_building.Clear();
    g_screen.Clear();
    g_recording = false;
}

} // namespace gw::sim

// The library's test-engine hook, called for each item it adds. Items with no current window or
// outside recording are ignored.
void ImGuiTestEngineHook_ItemAdd(ImGuiContext* ctx, const ImRect& bb, ImGuiID id) {
    using namespace gw::sim;
    ImGuiWindow* window = ctx->CurrentWindow;
    if (!g_recording || window == nullptr)
        return;
    ItemRecord item;
    item.id = id;
    item.rect = bb;
    item.clip = window->ClipRect;
    item.window = window;
    const int size = window->IDStack.Size;
    item.depth = size < kStackDepth ? size : kStackDepth;
    // Copies the innermost depth entries: with 11 entries on the stack, entries 3..10 are kept
    // with depth 8; with 2 entries, both are kept.
    std::memcpy(item.stack, window->IDStack.Data + (size - item.depth), sizeof(ImGuiID) * static_cast<size_t>(item.depth));
    g_building.items.push_back(item);
}

// Attaches the label to the most recent record with the same ID, searching back at most 16
// records.
void ImGuiTestEngineHook_ItemInfo(ImGuiContext*, ImGuiID id, const char* label, ImGuiItemStatusFlags) {
    using namespace gw::sim;
    if (!g_recording || label == nullptr)
        return;
    // The item was added just before; widgets made of parts report after their last part.
    auto& items = g_building.items;
    for (size_t n = items.size(), seen = 0; n > 0 && seen < 16; --n, ++seen) {
        ItemRecord& item = items[n - 1];
        if (item.id != id)
            continue;
        // A record that already has a non-empty label keeps it. An empty label is replaced by
        // appending the new text; the old bytes stay unused in the string.
        if (item.label < 0 || g_building.Label(item)[0] == '\0') {   // a row drawing its text itself names it after
            item.label = static_cast<int>(g_building.labels.size());
            g_building.labels.append(label);
            g_building.labels.push_back('\0');
        }
        return;
    }
}

void ImGuiTestEngineHook_Log(ImGuiContext*, const char*, ...) {}

// Answers from the published frame: the first record with that ID that carries a label.
const char* ImGuiTestEngine_FindItemDebugLabel(ImGuiContext*, ImGuiID id) {
    using namespace gw::sim;
    for (const ItemRecord& item : g_screen.items)
        if (item.id == id && item.label >= 0)
            return g_screen.Label(item);
    return nullptr;
}

//-----------------------------------------------------------------------------
// [SECTION] Finding widgets
//-----------------------------------------------------------------------------

namespace gw::sim {

namespace {

// Lookups need both a library context and a GUI frame drawn in the last Present; otherwise they
// find nothing.
bool FrameOnScreen() { return ImGui::GetCurrentContext() != nullptr && ScreenDrawData() != nullptr; }

ImRect Clipped(const ImRect& rect, const ImRect& clip) {
    ImRect result = rect;
    result.ClipWithFull(clip);
    return result;
}

bool HasArea(const ImRect& rect) { return rect.GetWidth() > 0.0f && rect.GetHeight() > 0.0f; }

// A widget counts as visible only when its rectangle, cut to its window's visible area, still has
// width and height.
Widget MakeWidget(const ItemRecord& item) {
    Widget widget;
    widget.found = true;
    widget.id = item.id;
    widget.rect = item.rect;
    widget.visibleRect = Clipped(item.rect, item.clip);
    widget.visible = HasArea(widget.visibleRect);
    widget.label = g_screen.Label(item);
    widget.window = item.window->Name;
    return widget;
}

// Label examples: "Save##top" matches "Save", the part before "##", and also "##top", the part
// from "##" on. "Загрузить###Load" matches "Load". A label without "##" must equal the query
// exactly.
bool LabelMatches(const std::string& label, const std::string& query) {
    if (label.empty())
        return false;
    if (label == query)
        return true;
    const size_t hashes = label.find("##");
    if (hashes == std::string::npos)
        return false;
    // "Загрузить###Load": the identity after "###" names the widget in every language.
    const size_t identity = label.find("###");
    if (identity != std::string::npos && label.compare(identity + 3, std::string::npos, query) == 0)
        return true;
    if (query.compare(0, 2, "##") == 0)
        return label.compare(hashes, std::string::npos, query) == 0;
    return label.compare(0, hashes, query) == 0;
}

// Hashed as the library derives IDs from a string on a seed. Since the library restarts the hash
// at "###", hashing "###Load" gives the same ID as any label ending in "###Load".
ImGuiID HashOn(const std::string& query, ImGuiID seed) { return ImHashStr(query.c_str(), query.size(), seed); }

// The widget's own ID is the query hashed on the ID stack it was submitted with.
bool IdMatches(const ItemRecord& item, const std::string& query) {
    if (item.depth == 0)
        return false;
    // The innermost entry is the seed on which the widget's own ID was hashed.
    const ImGuiID seed = item.stack[item.depth - 1];
    // "###Load" is the identity of "Загрузить###Load", a label in another language.
    return HashOn(query, seed) == item.id || HashOn("###" + query, seed) == item.id;
}

// The query was pushed as an ID around the item (a widget made of parts).
bool InsideGroup(const ItemRecord& item, const std::string& query, ImGuiID& group) {
    // Checks each adjacent pair of stack entries. A match means the query was pushed as an ID on
    // entry k, and that pushed ID is returned as the group.
    for (int k = 0; k + 1 < item.depth; ++k)
        if (HashOn(query, item.stack[k]) == item.stack[k + 1]) {
            group = item.stack[k + 1];
            return true;
        }
    return false;
}

} // namespace

// Items of windows that ended their frame hidden (the library's unused implicit window, a
// tooltip's first, unshown frame) were not drawn.
bool Drawn(const ItemRecord& item) { return item.window->Active && !item.window->Hidden; }

// Drawn items in the order the frame submitted them.
std::vector<Widget> ScreenWidgets() {
    std::vector<Widget> widgets;
    if (!FrameOnScreen())
        return widgets;
    for (const ItemRecord& item : g_screen.items)
        if (Drawn(item))
            widgets.push_back(MakeWidget(item));
    return widgets;
}

// The first visible direct match is preferred, then the first direct match even if clipped, and
// only then a group of parts.
Widget FindWidget(const std::string& query) {
    if (!FrameOnScreen() || query.empty())
        return Widget{};
    Widget first;
    for (const ItemRecord& item : g_screen.items) {
        if (!Drawn(item) || (!LabelMatches(g_screen.Label(item), query) && !IdMatches(item, query)))
            continue;
        Widget widget = MakeWidget(item);
        if (widget.visible)
            return widget;
        if (!first.found)
            first = widget;
    }
    if (first.found)
        return first;

    // A group of parts: the union of the parts of the first group the query names.
    Widget group;
    ImGuiID groupId = 0;
    for (const ItemRecord& item : g_screen.items) {
        ImGuiID itemGroup = 0;
        // Once a group is found, parts of any other group that the same query names are skipped.
        if (!Drawn(item) || !InsideGroup(item, query, itemGroup) || (group.found && itemGroup != groupId))
            continue;
        if (!group.found) {
            group = MakeWidget(item);
            // The group takes the pushed ID as its identity and the query as its label.
            group.id = groupId = itemGroup;
            group.label = query;
            continue;
        }
        // rect covers every part. visibleRect covers only visible parts; when the first part was
        // clipped, the first visible part replaces it instead of being added to it.
        group.rect.Add(item.rect);
        const ImRect part = Clipped(item.rect, item.clip);
        if (HasArea(part)) {
            if (group.visible)
                group.visibleRect.Add(part);
            else
                group.visibleRect = part;
            group.visible = true;
        }
    }
    return group;
}

//-----------------------------------------------------------------------------
// [SECTION] Texts on screen
//-----------------------------------------------------------------------------
// Text is drawn as one quad per glyph (4 vertices: top-left, top-right, bottom-right, bottom-left)
// whose texture coordinates are the glyph's rectangle in the font atlas. Quads clipped on the CPU
// get other coordinates and are not read; they are cut off on screen too.

namespace {

// A glyph is identified by its atlas rectangle. Exact float equality works because unclipped text
// quads carry the glyph's coordinates unchanged.
struct GlyphKey {
    float u0, v0, u1, v1;
    bool operator==(const GlyphKey& other) const {
        return u0 == other.u0 && v0 == other.v0 && u1 == other.u1 && v1 == other.v1;
    }
};

// Mixes the bit patterns of the four coordinates into one hash value.
struct GlyphKeyHash {
    size_t operator()(const GlyphKey& key) const {
        uint32_t bits[4];
        std::memcpy(bits, &key, sizeof bits);
        return (static_cast<size_t>(bits[0]) * 0x9E3779B1u) ^ (static_cast<size_t>(bits[1]) << 7) ^
               (static_cast<size_t>(bits[2]) * 0x85EBCA77u) ^ bits[3];
    }
};

// spaceAdvance belongs to the glyph's font and turns horizontal gaps into counts of spaces.
struct GlyphInfo {
    const ImFontGlyph* glyph;
    float spaceAdvance;
};

// Five bytes hold the longest UTF-8 encoding of four bytes plus the terminator.
void AppendUtf8(std::string& out, unsigned int codePoint) {
    char buffer[5] = {};
    ImTextCharToUtf8(buffer, codePoint);
    out += buffer;
}

} // namespace

// Rebuilds the screen's text from the vertices alone: glyph quads are recognised by their atlas
// coordinates and ordered by pen position.
std::string ScreenText() {
    std::string text;
    ImDrawData* drawData = FrameOnScreen() ? ScreenDrawData() : nullptr;
    if (drawData == nullptr)
        return text;

    // Covers every visible glyph of every font. When two glyphs share a rectangle, emplace keeps
    // the first one.
    std::unordered_map<GlyphKey, GlyphInfo, GlyphKeyHash> glyphs;
    for (ImFont* font : ImGui::GetIO().Fonts->Fonts) {
        const ImFontGlyph* space = font->FindGlyphNoFallback(' ');
        // Without a space glyph, the font's fallback advance stands in for the width of a space.
        const float spaceAdvance = space != nullptr ? space->AdvanceX : font->FallbackAdvanceX;
        for (const ImFontGlyph& glyph : font->Glyphs)
            if (glyph.Visible)
                glyphs.emplace(GlyphKey{glyph.U0, glyph.V0, glyph.U1, glyph.V1}, GlyphInfo{&glyph, spaceAdvance});
    }

    for (int list = 0; list < drawData->CmdListsCount; ++list) {
        const ImVector<ImDrawVert>& vertices = drawData->CmdLists[list]->VtxBuffer;
        bool inRun = false;
        float runBaseline = 0.0f, penX = 0.0f;
        // When no quad starts at i, the window moves on by one vertex, so quads are found at any
        // offset after other shapes' vertices.
        for (int i = 0; i + 3 < vertices.Size;) {
            const ImDrawVert* quad = &vertices[i];
            const auto found = glyphs.find(GlyphKey{quad[0].uv.x, quad[0].uv.y, quad[2].uv.x, quad[2].uv.y});
            // Besides a known rectangle, the corners must carry the library's quad layout:
            // top-right shares u with bottom-right and v with top-left, and bottom-left the
            // reverse.
            if (found == glyphs.end() || quad[1].uv.x != quad[2].uv.x || quad[1].uv.y != quad[0].uv.y ||
                quad[3].uv.x != quad[0].uv.x || quad[3].uv.y != quad[2].uv.y) {
                ++i;
                continue;
            }
            const ImFontGlyph& glyph = *found->second.glyph;
            const float width = glyph.X1 - glyph.X0;
            // Scale is the drawn width over the glyph's width: a glyph 8 wide drawn 12 wide gives
            // 1.5. Zero-width glyphs use 1.
            const float scale = width > 0.0f ? (quad[2].pos.x - quad[0].pos.x) / width : 1.0f;
            // Subtracting the glyph's offsets recovers the pen position and baseline at which the
            // library placed it.
            const float origin = quad[0].pos.x - glyph.X0 * scale;
            const float baseline = quad[0].pos.y - glyph.Y0 * scale;
            if (inRun) {
                const float gap = origin - penX;
                const float spaces = std::round(gap / (found->second.spaceAdvance * scale));
                // A new line starts when the baseline moves by more than half a pixel, the pen
                // goes back, or the gap exceeds 8 spaces. Otherwise the gap is rounded to spaces:
                // 14 px with a 7 px space at scale 1 gives 2.
                if (std::fabs(baseline - runBaseline) > 0.5f || gap < -0.5f || spaces > 8.0f)
                    text += '\n';
                else if (spaces >= 1.0f)
                    text.append(static_cast<size_t>(spaces), ' ');
            }
            AppendUtf8(text, glyph.Codepoint);
            inRun = true;
            runBaseline = baseline;
            // The pen advances past the glyph so that the next gap is measured from its end.
            penX = origin + glyph.AdvanceX * scale;
            i += 4;
        }
        // Each draw list ends its text with a newline, so text from different lists never joins on
        // one line.
        if (inRun)
            text += '\n';
    }
    return text;
}

// Compares bytes, so spaces in the substring must match the counts rebuilt above.
bool TextOnScreen(const std::string& utf8Substring) { return ScreenText().find(utf8Substring) != std::string::npos; }

//-----------------------------------------------------------------------------
// [SECTION] Input through window messages
//-----------------------------------------------------------------------------

namespace {

// The reason for the latest failure. Each failure overwrites it, and a success leaves it
// unchanged.
std::string g_inputError;

bool Fail(std::string message) {
    g_inputError = std::move(message);
    return false;
}

// The visible widget, or false with the reason.
bool VisibleWidget(const std::string& query, Widget& widget) {
    widget = FindWidget(query);
    if (!widget.found)
        return Fail("\"" + query + "\" is not drawn in the frame on screen");
    if (!widget.visible)
        return Fail("\"" + query + "\" is drawn but clipped away");
    return true;
}

// Flooring rather than truncating keeps -0.5 at pixel -1 instead of pixel 0.
int Pixel(float coordinate) { return static_cast<int>(std::floor(coordinate)); }

// Bit 30 is the previous key state and bit 31 the transition. A key-up gives 0xC0000001, which is
// negative as a 32-bit value.
intptr_t KeyLParam(bool up, bool previouslyDown) {
    uint32_t bits = 1; // repeat count
    if (previouslyDown)
        bits |= 1u << 30;
    if (up)
        bits |= 1u << 31;
    return static_cast<intptr_t>(static_cast<int32_t>(bits));
}

// A list box's child window carries the list widget's ID as its ChildId.
ImGuiWindow* ChildWindowOf(ImGuiID childId) {
    for (ImGuiWindow* window : GImGui->Windows)
        if (window->ChildId == childId && (window->Flags & ImGuiWindowFlags_ChildWindow))
            return window;
    return nullptr;
}

// Counts the window itself as well as every window up its parent chain.
bool InsideWindow(ImGuiWindow* window, ImGuiWindow* ancestor) {
    for (; window != nullptr; window = window->ParentWindow)
        if (window == ancestor)
            return true;
    return false;
}

// A row of a list: by its label or identifier, or by its index (a list box pushes each row's
// index as an integer ID around the row).
struct RowQuery {
    std::string label;
    // -1 selects matching by label; otherwise the row is matched by this index.
    int index = -1;

    bool Matches(const ItemRecord& item) const {
        ImGuiID group = 0;
        if (index < 0)
            return LabelMatches(g_screen.Label(item), label) || IdMatches(item, label) || InsideGroup(item, label, group);
        // The row's innermost stack entry must be the index hashed as data on the entry before it.
        // Rows with fewer than two entries never match.
        return item.depth >= 2 && ImHashData(&index, sizeof index, item.stack[item.depth - 2]) == item.stack[item.depth - 1];
    }
    std::string Name() const { return index < 0 ? "\"" + label + "\"" : "row " + std::to_string(index); }
};

// The row inside the list's window, if recorded.
bool FindRow(ImGuiWindow* list, const RowQuery& query, Widget& row) {
    // The first drawn match in the list's window or any window nested in it.
    for (const ItemRecord& item : g_screen.items)
        if (Drawn(item) && InsideWindow(item.window, list) && query.Matches(item)) {
            row = MakeWidget(item);
            return true;
        }
    return false;
}

ImGuiWindow* ListWindow(const std::string& listLabel) {
    const Widget list = FindWidget(listLabel);
    return list.found ? ChildWindowOf(list.id) : nullptr;
}

// Turns the wheel one notch per attempt until the row is fully visible, within 0.5 px. A row above
// the list's centre scrolls with +1 and one below with -1. An unseen row starts with -1, towards
// the end of the list.
bool ScrollIntoView(const std::string& listLabel, const RowQuery& query) {
    Widget list;
    if (!VisibleWidget(listLabel, list))
        return false;
    // Rows outside the list's view may not be submitted at all (the list box clips its rows), so
    // an unseen row is searched for down the list first, then up.
    int notch = -1;
    bool turned = false;
    float lastScroll = -1.0f;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        ImGuiWindow* window = ChildWindowOf(list.id);
        if (window == nullptr)
            return Fail("\"" + listLabel + "\" is not a list");
        Widget row;
        const bool seen = FindRow(window, query, row);
        if (seen && row.visible && row.visibleRect.GetHeight() >= row.rect.GetHeight() - 0.5f)
            return true;
        if (seen)
            notch = row.rect.GetCenter().y < window->InnerClipRect.GetCenter().y ? 1 : -1;
        // Unchanged scroll means the list is at its end. A partly visible row is accepted; a
        // clipped row, or a second end reached, fails; otherwise the direction reverses once.
        if (window->Scroll.y == lastScroll) { // the last notch moved nothing
            if (seen && row.visible)
                return true;                 // as far as the list scrolls
            if (seen || turned)
                return Fail("\"" + listLabel + "\" holds no " + query.Name() + " that can be scrolled into view");
            turned = true;
            notch = -notch;
        }
        lastScroll = window->Scroll.y;
        Wheel(list.Centre(), notch);
        // The list is looked up again after each notch, since its rectangle and visibility may
        // change.
        list = FindWidget(listLabel);
        if (!list.visible)
            return Fail("\"" + listLabel + "\" vanished while scrolling");
    }
    return Fail("scrolling \"" + listLabel + "\" did not reach " + query.Name());
}

} // namespace

const std::string& LastInputError() { return g_inputError; }

// x goes in the low 16 bits and y in the high 16 bits, each as a 16-bit value: (10, 20) gives
// 0x0014000A, and negative coordinates keep their sign within their half.
intptr_t PointLParam(int x, int y) {
    const uint32_t bits = (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16) | static_cast<uint16_t>(x);
    return static_cast<intptr_t>(static_cast<int32_t>(bits));
}

void MoveMouse(ImVec2 at) {
    // The frame lets the library see the new position before any button message follows.
    SendWindowMessage(win32::kWmMouseMove, 0, PointLParam(Pixel(at.x), Pixel(at.y)));
    Frame();
}

namespace {

// Press and release each get a frame of their own, so the library sees the button go down and then
// up in separate frames.
void ButtonClickAt(ImVec2 at, uint32_t down, uintptr_t downFlag, uint32_t up) {
    const intptr_t point = PointLParam(Pixel(at.x), Pixel(at.y));
    MoveMouse(at);
    SendWindowMessage(down, downFlag, point);
    Frame();
    SendWindowMessage(up, 0, point);
    Frame();
}

} // namespace

void ClickAt(ImVec2 at) { ButtonClickAt(at, win32::kWmLButtonDown, 0x0001 /* MK_LBUTTON */, win32::kWmLButtonUp); }
void RightClickAt(ImVec2 at) {
    ButtonClickAt(at, win32::kWmRButtonDown, 0x0002 /* MK_RBUTTON */, win32::kWmRButtonUp);
    Frame(); // a menu opened by the click is laid out unseen in its first frame
}

namespace {

// Fails with the reason from VisibleWidget when the widget is missing or clipped away; otherwise
// it acts at the widget's centre.
bool ClickWidget(const std::string& query, void (*clickAt)(ImVec2)) {
    Widget widget;
    if (!VisibleWidget(query, widget))
        return false;
    clickAt(widget.Centre());
    return true;
}

} // namespace

bool Click(const std::string& query) { return ClickWidget(query, ClickAt); }
bool Hover(const std::string& query) {
    // One frame more after the move, so that state which needs a settled pointer can appear.
    return ClickWidget(query, [](ImVec2 at) {
        MoveMouse(at);
        Frame();
    });
}
bool RightClick(const std::string& query) { return ClickWidget(query, RightClickAt); }

// Moves the slider with a single click at the computed position. Example: a 204 px widget gives
// sliderSize 200; an integer range 0..9 gives grab max(20, GrabMinSize). If that is 20, usable is
// 180 and start is Min.x + 12, so value 5 lands at start + 100.
bool DragSlider(const std::string& query, float value, float min, float max, bool integer) {
    Widget widget;
    if (!VisibleWidget(query, widget))
        return false;
    if (!(max > min))
        return Fail("slider range is empty");
    // The library's horizontal slider: a 2-pixel padding, a grab of GrabMinSize (for integers at
    // least one unit wide), positions between the grab's centre at either end.
    const float padding = 2.0f;
    const float sliderSize = widget.rect.GetWidth() - 2.0f * padding;
    float grab = ImGui::GetStyle().GrabMinSize;
    if (integer)
        grab = ImMax(sliderSize / (max - min + 1.0f), grab);
    grab = ImMin(grab, sliderSize);
    const float usable = sliderSize - grab;
    const float start = widget.rect.Min.x + padding + grab * 0.5f;
    const auto valueAt = [&](float x) {
        const float t = usable > 0.0f ? ImClamp((x - start) / usable, 0.0f, 1.0f) : 0.0f;
        return integer ? min + std::floor((max - min) * t + 0.5f) : min + (max - min) * t;
    };
    const float target = ImClamp(value, min, max);
    const float exact = start + (target - min) / (max - min) * usable;
    float x = std::floor(exact);
    // Of the two neighbouring whole pixels, this picks the one whose computed value is nearer the
    // target.
    if (std::fabs(valueAt(x + 1.0f) - target) < std::fabs(valueAt(x) - target))
        x += 1.0f;
    ClickAt(ImVec2(x, std::floor(widget.Centre().y)));
    return true;
}

// The pointer moves without a frame, then each notch sends one wheel message with the signed delta
// in wParam's high word, followed by a frame. Zero notches send nothing after the move.
void Wheel(ImVec2 at, int notches) {
    const intptr_t point = PointLParam(Pixel(at.x), Pixel(at.y));
    SendWindowMessage(win32::kWmMouseMove, 0, point);
    const int step = notches > 0 ? 1 : -1;
    for (int n = 0; n != notches; n += step) {
        const auto delta = static_cast<uint16_t>(static_cast<int16_t>(step * win32::kWheelDelta));
        SendWindowMessage(win32::kWmMouseWheel, static_cast<uintptr_t>(delta) << 16, point);
        Frame();
    }
}

bool ScrollIntoView(const std::string& listLabel, const std::string& itemLabel) {
    return ScrollIntoView(listLabel, RowQuery{itemLabel, -1});
}

bool ScrollRowIntoView(const std::string& listLabel, int index) { return ScrollIntoView(listLabel, RowQuery{"", index}); }

// Looks only at the published frame and never scrolls; an unrecorded row gives an empty widget.
Widget FindListRow(const std::string& listLabel, int index) {
    Widget row;
    ImGuiWindow* window = FrameOnScreen() ? ListWindow(listLabel) : nullptr;
    if (window == nullptr || !FindRow(window, RowQuery{"", index}, row))
        return Widget{};
    return row;
}

// The row is looked up again after scrolling, because scrolling moves its rectangle.
bool ClickListRow(const std::string& listLabel, int index) {
    if (!ScrollRowIntoView(listLabel, index))
        return false;
    ClickAt(FindListRow(listLabel, index).Centre());
    return true;
}

void KeyDown(uint32_t virtualKey, bool autoRepeat) {
    // autoRepeat sets the previous-state bit, as Windows does for a key that is held down.
    SendWindowMessage(win32::kWmKeyDown, virtualKey, KeyLParam(false, autoRepeat));
    Frame();
}

void KeyUp(uint32_t virtualKey) {
    // The previous-state bit is always set, since a key being released was down.
    SendWindowMessage(win32::kWmKeyUp, virtualKey, KeyLParam(true, true));
    Frame();
}

void PressKey(uint32_t virtualKey) {
    KeyDown(virtualKey);
    KeyUp(virtualKey);
}

// All character messages go in before a single frame, and an lParam of 1 is a repeat count of one.
void TypeBytes(const std::string& bytes) {
    for (const char byte : bytes)
        SendWindowMessage(win32::kWmChar, static_cast<uint8_t>(byte), 1);
    Frame();
}

// Each code point becomes its byte in the current ANSI page. Characters with no byte are typed as
// '?', and the call then fails after the whole text has been typed.
bool TypeText(const std::string& utf8) {
    std::string bytes;
    bool complete = true;
    for (const char* p = utf8.c_str(); *p != '\0';) {
        unsigned int codePoint = 0;
        p += ImTextCharFromUtf8(&codePoint, p, nullptr);
        const int byte = Utf16ToAnsiByte(codePoint);
        complete = complete && byte >= 0;
        bytes.push_back(static_cast<char>(byte >= 0 ? byte : '?'));
    }
    TypeBytes(bytes);
    if (!complete)
        return Fail("\"" + utf8 + "\" has characters outside code page " + std::to_string(AnsiCodePage()));
    return true;
}

} // namespace gw::sim
