// Gripwise: sliders and text fields whose typed values are checked.
#include "menu/checked_editors.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace gw {

namespace {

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

// Whether the value the library makes of `text` for a 32-bit integer field fits one: a number,
// or "+N", "*F", "/F" applied to `initial`, the value when the field was opened.
bool FitsInt32(const std::string& text, double initial) {
    const char* at = text.c_str();
    while (*at == ' ' || *at == '\t')
        ++at;
    const char op = (*at == '+' || *at == '*' || *at == '/') ? *at++ : '\0';
    char* end = nullptr;
    const double operand = std::strtod(at, &end);
    if (end == at)
        return true;                         // no number yet: the library changes nothing
    double result = 0.0;
    switch (op) {
    case '+': result = initial + std::trunc(operand); break;
    case '*': result = initial * operand; break;
    case '/': result = operand != 0.0 ? initial / operand : initial; break;
    default: result = operand; break;
    }
    result = std::trunc(result);
    return std::isfinite(result) && result >= std::numeric_limits<int32_t>::min() &&
           result <= std::numeric_limits<int32_t>::max();
}

} // namespace

bool CheckedSliderFloat(const char* label, float& field, float min, float max, const char* format) {
    const float before = field;
    const bool changed = ImGui::SliderFloat(label, &field, min, max, format, ImGuiSliderFlags_NoRoundToFormat);
    if (std::isfinite(field))
        return changed;
    field = before;
    return false;
}

bool CheckedSliderInt(const char* label, int32_t& field, int32_t min, int32_t max, const char* format) {
    const int32_t before = field;
    const ImGuiID id = ImGui::GetID(label);
    const bool wasTyping = ImGui::TempInputIsActive(id);
    const bool changed = ImGui::SliderInt(label, &field, min, max, format, 0);
    std::string text;
    if (!TypedText(id, wasTyping, text))
        return changed;
    const double initial = std::strtod(ImGui::GetCurrentContext()->InputTextState.InitialTextA.Data, nullptr);
    if (FitsInt32(text, initial))
        return changed;
    field = before;
    return false;
}

bool CheckedInput(const char* label, int64_t& field, const FieldValues& values) {
    char text[64];
    std::snprintf(text, sizeof text, "%s", FormatValue(field, values).c_str());
    const ImGuiInputTextFlags chars =
        values.form == ValueForm::Hex32 ? ImGuiInputTextFlags_CharsHexadecimal : ImGuiInputTextFlags_CharsDecimal;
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
