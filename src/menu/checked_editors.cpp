// Gripwise: sliders and text fields whose typed values are checked.
#include "menu/checked_editors.h"

#include "numbers/number_text.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace gw {

namespace {

// Whether the slider `label` is a text field as its frame begins (its ID hashed only while some item is active).
bool TypingInto(const char* label) { return ImGui::GetActiveID() != 0 && ImGui::TempInputIsActive(ImGui::GetID(label)); }

// The text typed into the slider `id` when it was or is a text field in this frame (the field
// takes only ASCII). The frame that ends the edit with Enter applies the text too.
bool TypedText(ImGuiID id, bool wasTyping, std::string& text) {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    if (!(wasTyping || ImGui::TempInputIsActive(id)) || g.InputTextState.ID != id)
        return false;
    text.clear();
    for (int i = 0; i < g.InputTextState.CurLenW && i < g.InputTextState.TextW.Size; ++i) {
        const ImWchar c = g.InputTextState.TextW[i];
        text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    }
    return true;
}

// The text between blanks at either end.
std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string::npos)
        return std::string();
    return text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
}

// The value a slider held when its text field opened: a text refused later puts it back.
struct TypingStart {
    ImGuiID id = 0;
    double value = 0;
    bool dropped = false;    // the library's character filter dropped a typed character
};
TypingStart g_typingStart;

// The slider `id`'s text field, while it is open, read by `read` (all of the text one value):
// false when the slider is no text field. Otherwise `field` ends as the text's value when `read`
// takes it and `domain` accepts it, else (and while the text is the one the field opened with, the
// value as the slider's format shows it) as the value it had when the typing began.
// The library's text field of a slider silently drops the characters its filter does not take
// ("0x1p3" becomes "013", "12 kg" "12"): a text that lost one is no value, whatever remains of it.
// Whether the characters typed since the last frame hold one that no value of the field holds
// (read before the field takes them).
bool TypesOtherThan(bool typing, const char* kept) {
    bool other = false;
    for (const ImWchar c : ImGui::GetIO().InputQueueCharacters)
        other = other || c >= 0x80 || std::strchr(kept, static_cast<char>(c)) == nullptr;
    return typing && other;
}

template <typename Field, typename Read, typename Accepts>
bool ApplyTypedText(ImGuiID id, bool wasTyping, bool dropped, Field before, Field& field, Read read, Accepts accepts) {
    std::string text;
    if (!TypedText(id, wasTyping, text))
        return false;
    if (!wasTyping || g_typingStart.id != id)
        g_typingStart = {id, static_cast<double>(before), false};
    g_typingStart.dropped = g_typingStart.dropped || dropped;
    const Field start = static_cast<Field>(g_typingStart.value);
    const char* opened = ImGui::GetCurrentContext()->InputTextState.InitialTextA.Data;
    Field typed{};
    const bool taken = !g_typingStart.dropped && (opened == nullptr || Trimmed(text) != Trimmed(opened)) &&
                       read(Trimmed(text), typed) && accepts(typed, start);
    field = taken ? typed : start;
    return true;
}

} // namespace

bool CheckedSliderFloat(const char* label, float& shown, float min, float max, const char* format, const HandlingField& field) {
    const float before = shown;
    const bool wasTyping = TypingInto(label);
    const bool dropped = TypesOtherThan(wasTyping, "0123456789.+-eE \t");
    const bool changed = ImGui::SliderFloat(label, &shown, min, max, format, ImGuiSliderFlags_NoRoundToFormat);
    const ImGuiID id = ImGui::GetItemID();
    const auto read = [](const std::string& text, float& value) { return ReadFloat(text, value); };
    const auto accepts = [&field](float value, float held) {
        return value == held || AcceptsShownValue(field, value, StoredValue(field, held));
    };
    if (!ApplyTypedText(id, wasTyping, dropped, before, shown, read, accepts) && changed && !accepts(shown, before))
        shown = before;                      // a drag to a value the field cannot take
    return std::memcmp(&shown, &before, sizeof shown) != 0;
}

bool CheckedSliderInt(const char* label, int32_t& field, int32_t min, int32_t max, const char* format, FieldDomain domain) {
    const int32_t before = field;
    const bool wasTyping = TypingInto(label);
    const bool dropped = TypesOtherThan(wasTyping, "0123456789+- \t");
    const bool changed = ImGui::SliderInt(label, &field, min, max, format, 0);
    const ImGuiID id = ImGui::GetItemID();
    const auto read = [](const std::string& text, int32_t& value) {
        int64_t whole = 0;
        if (!ReadWholeNumber(text, INT32_MIN, INT32_MAX, whole))
            return false;
        value = static_cast<int32_t>(whole);
        return true;
    };
    const auto accepts = [domain](int32_t value, int32_t held) { return AcceptsValue(domain, value, held); };
    if (!ApplyTypedText(id, wasTyping, dropped, before, field, read, accepts) && changed && !accepts(field, before))
        field = before;
    return field != before;
}

bool CheckedInput(const char* label, int64_t& field, const FieldValues& values) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", FormatValue(field, values).c_str());
    // Hexadecimal fields take hexadecimal digits only; a decimal field takes every character, so
    // that a text such as "1e5" is refused whole rather than read as its digits.
    const ImGuiInputTextFlags chars = values.form == ValueForm::Hex32 ? ImGuiInputTextFlags_CharsHexadecimal : 0;
    if (!ImGui::InputText(label, text, sizeof text, chars | ImGuiInputTextFlags_AutoSelectAll, nullptr, nullptr))
        return false;
    int64_t typed = 0;
    if (!ParseValue(text, values, typed) &&
        !ParseValue(ImGui::GetCurrentContext()->InputTextState.InitialTextA.Data, values, typed))
        return false;
    const bool changed = typed != field;
    field = typed;
    return changed;
}

} // namespace gw
