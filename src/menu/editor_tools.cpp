// Gripwise: editor highlights, the editor menu and the factory-handling comparison.
//
// Index
// - [SECTION] Highlight
// - [SECTION] Editor menu
// - [SECTION] Factory handling
#include "menu/editor_tools.h"

#include "handling/handling_store.h"
#include "numbers/number_text.h"
#include "language/language.h"
#include "menu/editor_rows.h"
#include "menu/menu_tooltip.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace gw {

namespace {

// Shared by the edited-field highlight and the title-bar notice, so both read in the same colour.
constexpr ImGuiCol kHighlightColor = ImGuiCol_PlotLinesHovered; // legible on the dark and the white style

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Highlight
//-----------------------------------------------------------------------------

void BeginEditedHighlight(bool edited) {
    // Pushes only while edited; EndEditedHighlight must get the same `edited`, or the pushes and
    // pops of the style stack no longer pair up.
    if (edited)
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(kHighlightColor));
}

void EndEditedHighlight(bool edited) {
    if (edited)
        ImGui::PopStyleColor();
}

//-----------------------------------------------------------------------------
// [SECTION] Editor menu
//-----------------------------------------------------------------------------

namespace {

// Only these four count as blanks; any other character left at either end makes the text fail to
// parse.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The text between blanks at either end.
std::string Trimmed(const char* text) {
    const char* begin = text;
    while (IsBlank(*begin))
        ++begin;
    const char* end = begin + std::strlen(begin);
    // The `end > begin` check stops an all-blank text at an empty string: "  " trims to "".
    while (end > begin && IsBlank(end[-1]))
        --end;
    return std::string(begin, end);
}

bool ParseHex32(const std::string& text, int64_t& value) {
    // The prefix is skipped only when something may follow it. "0x" alone keeps start at 0 and
    // then fails on 'x', and an empty text fails at once.
    const size_t start = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') ? 2 : 0;
    if (start == text.size())
        return false;
    uint64_t parsed = 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            return false;
        parsed = parsed * 16 + static_cast<uint64_t>(digit);
        // Checked after each digit, so the 64-bit sum never overflows. "1FFFFFFFF" fails at its
        // ninth digit, while leading zeros such as "000000001F" still read as 31.
        if (parsed > UINT32_MAX)
            return false;
    }
    // Written only on success, so refused text leaves `value` as it was.
    value = static_cast<int64_t>(parsed);
    return true;
}

} // namespace

std::string FormatValue(int64_t value, const FieldValues& values) {
    char text[32];
    switch (values.form) {
    // The cast keeps the low 32 bits; 31 prints as "0000001F".
    case ValueForm::Hex32: std::snprintf(text, sizeof text, "%08X", static_cast<unsigned int>(value)); return text;
    case ValueForm::Letter: return std::string(1, static_cast<char>(value));
    case ValueForm::Decimal: break;
    }
    return std::to_string(value);
}

bool ParseValue(const char* text, const FieldValues& values, int64_t& value) {
    // A null text is refused without touching `value`.
    if (text == nullptr)
        return false;
    const std::string trimmed = Trimmed(text);
    switch (values.form) {
    case ValueForm::Hex32: return ParseHex32(trimmed, value);
    case ValueForm::Letter: {
        if (trimmed.size() != 1)
            return false;
        // Upper-cased so "r" reads as 'R', since `letters` holds capitals.
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(trimmed[0])));
        if (std::strchr(values.letters, letter) == nullptr)
            return false;
        // 'R' yields its character code, which FormatValue turns back into "R".
        value = static_cast<unsigned char>(letter);
        return true;
    }
    case ValueForm::Decimal: break;
    }
    return ReadWholeNumber(trimmed, values.min, values.max, value);
}

std::string FormatFieldValue(float value) { return ShortestFloatText(value); }

// Trimmed first, so " 1.5 " reads as 1.5; a null text is refused.
bool ParseFieldValue(const char* text, float& value) { return text != nullptr && ReadFloat(Trimmed(text), value); }

void OpenEditorMenuOnRightClick(ImGuiID menu) {
    // Noted before anything else is added, while LastItemData still describes the item just drawn.
    NoteRowItem();   // every item that edits a field passes here
    // Opens when the right button is released over the item, and not while the item is active, so
    // a drag or typing is never interrupted.
    if (!ImGui::IsItemActive() && ImGui::IsItemHovered(0) && ImGui::IsMouseReleased(ImGuiMouseButton_Right))
        ImGui::OpenPopupEx(menu, ImGuiPopupFlags_None);
}

namespace {

enum class MenuChoice { None, Reset, Copy, Paste };

// The menu `menu` while it is open. Paste yields the clipboard's text in `pasted`.
MenuChoice DrawMenu(ImGuiID menu, const char*& pasted) {
    // While the popup is closed, nothing is drawn and EndPopup must not be called.
    if (!ImGui::BeginPopupEx(menu, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoTitleBar |
                                       ImGuiWindowFlags_NoSavedSettings))
        return MenuChoice::None;
    MenuChoice choice = MenuChoice::None;
    if (ImGui::MenuItem(Label(TextId::ResetToDefault)))
        choice = MenuChoice::Reset;
    if (ImGui::MenuItem(Label(TextId::CopyValue)))
        choice = MenuChoice::Copy;
    if (ImGui::MenuItem(Label(TextId::PasteValue))) {
        choice = MenuChoice::Paste;
        pasted = ImGui::GetClipboardText();
    }
    ImGui::EndPopup();
    return choice;
}

} // namespace

bool DrawEditorMenu(ImGuiID menu, int64_t& value, int64_t factory, const FieldValues& values) {
    const char* pasted = nullptr;
    switch (DrawMenu(menu, pasted)) {
    // Copy leaves `value` unchanged, so it returns false; Paste returns true only when the text
    // parsed.
    case MenuChoice::Reset: value = factory; return true;
    case MenuChoice::Copy: ImGui::SetClipboardText(FormatValue(value, values).c_str()); return false;
    case MenuChoice::Paste: return ParseValue(pasted, values, value);
    case MenuChoice::None: return false;
    }
    return false;
}

bool ItemEditorMenu(int64_t& value, int64_t factory, const FieldValues& values) {
    // The menu takes the last item's ID, so each item that calls this has a menu of its own.
    const ImGuiID menu = ImGui::GetItemID();
    OpenEditorMenuOnRightClick(menu);
    return DrawEditorMenu(menu, value, factory, values);
}

void EditorMenu(float& live, float factory, const HandlingField& field) {
    const ImGuiID menu = ImGui::GetItemID();
    OpenEditorMenuOnRightClick(menu);
    const char* pasted = nullptr;
    float number = 0;
    switch (DrawMenu(menu, pasted)) {
    case MenuChoice::Reset: live = factory; break;
    // Copies the shown value (degrees for an angle, for example) as the shortest text that reads
    // back as the same float.
    case MenuChoice::Copy: ImGui::SetClipboardText(FormatFieldValue(static_cast<float>(ShownValue(field, live))).c_str()); break;
    case MenuChoice::Paste:
        // Paste needs both a parsed number and one that AcceptsShownValue takes; otherwise `live`
        // stays as it was.
        if (ParseFieldValue(pasted, number) && AcceptsShownValue(field, number, live))
            live = StoredFromShown(field, number, factory);
        break;
    case MenuChoice::None: break;
    }
}

float StoredFromShown(const HandlingField& field, double shown, float factory) {
    // Converting a shown value back may not land exactly on the stored factory float. So a number
    // equal to the factory's shown value returns the factory value itself; a field shown as stored
    // skips this check.
    if (field.shown != ShownAs::Stored && ShownValue(field, factory) == shown)
        return factory;
    return static_cast<float>(StoredValue(field, shown));
}

//-----------------------------------------------------------------------------
// [SECTION] Factory handling
//-----------------------------------------------------------------------------

void DrawFactoryHandlingSwitch(int selectedIndex) {
    // Checked while any model drives factory handling. Unchecking passes kNoModel; checking passes
    // the selected model.
    bool on = FactoryDrivenModel() != kNoModel;
    if (ImGui::Checkbox(Label(TextId::DriveFactoryHandling), &on))
        DriveFactoryHandling(on ? selectedIndex : kNoModel);
    ItemTooltip("%s", Text(TextId::DriveFactoryHandlingTooltip));
}

void DrawFactoryHandlingNotice() {
    if (FactoryDrivenModel() == kNoModel)
        return;
    ImGuiWindow* window = ImGui::GetCurrentWindow();
    const ImRect title = window->TitleBarRect();
    const ImVec2 padding = ImGui::GetStyle().FramePadding;
    // Intersecting with the current clip rectangle would cut off the title bar, so intersect is
    // false; the pop below pairs with this push.
    window->DrawList->PushClipRect(title.Min, title.Max, false);
    window->DrawList->AddText(ImVec2(title.Min.x + padding.x, title.Min.y + padding.y),
                              ImGui::GetColorU32(kHighlightColor), Text(TextId::FactoryHandlingActive));
    window->DrawList->PopClipRect();
}

} // namespace gw
