// Gripwise: what the "Handling" tab's editors offer beyond editing: edited fields drawn in a
// highlight colour of the current style, the right-click menu of each editor ("Reset to default",
// "Copy value", "Paste value"), and the factory-handling comparison ("Drive factory handling").
#pragma once

#include "handling/handling_fields.h"

#include <imgui.h>

#include <cstdint>
#include <string>

namespace gw {

// Around an editor or a label: its text in the style's highlight colour while `edited`.
void BeginEditedHighlight(bool edited);
void EndEditedHighlight(bool edited);

// The values an integer field holds and how they read as text: on the clipboard through the
// field's menu, and typed into its text field.
enum class ValueForm : uint8_t {
    Decimal,   // a whole number in [min, max]: digits only (no fraction, exponent or "0x")
    Hex32,     // eight hexadecimal digits ("%08X"); read with or without "0x"
    Letter,    // a character code as its character, one of `letters`; read in either case
};
struct FieldValues {
    ValueForm form;
    int64_t min;            // Decimal
    int64_t max;
    const char* letters;    // Letter: the codes, in capitals
};

std::string FormatValue(int64_t value, const FieldValues& values);
// Spaces around the text allowed; false for anything that is not one of `values`.
bool ParseValue(const char* text, const FieldValues& values, int64_t& value);

// A short text that reads back exactly as the same float.
std::string FormatFieldValue(float value);
// All of the text (spaces around it allowed) one decimal number that a float holds; false for
// anything else ("1e-400", "0x1p3", "1e39", "12 kg").
bool ParseFieldValue(const char* text, float& value);

// Right after each item that edits a field: a right click on the item (not while it is dragged or
// typed into) opens the field's menu `menu`. The items of one field (a row of radio buttons, a
// section header and its value) open the same menu. The item is noted for its editor row
// (menu/editor_rows.h).
void OpenEditorMenuOnRightClick(ImGuiID menu);

// The menu `menu` of an integer field, drawn while it is open: "Reset to default" sets `value` to
// `factory`, "Copy value" puts it on the clipboard, "Paste value" sets it to the clipboard's text
// when that is one of `values` (anything else changes nothing). True when it set `value`.
bool DrawEditorMenu(ImGuiID menu, int64_t& value, int64_t factory, const FieldValues& values);

// Right after the one item that edits a field: its menu, opened and drawn, as DrawEditorMenu.
bool ItemEditorMenu(int64_t& value, int64_t factory, const FieldValues& values);

// The same on `live`, a float value of `field` as the record holds it: the menu's choice sets it.
// "Copy value" and "Paste value" take it as the editors show it (degrees for the bike angles).
void EditorMenu(float& live, float factory, const HandlingField& field);

// A value of `field` as the editors show it, back as the record holds it; the factory value itself
// when it shows as the factory's, so that the factory value typed or pasted leaves nothing changed.
float StoredFromShown(const HandlingField& field, double shown, float factory);
template <typename Field>
void EditorMenu(Field& live, Field factory, const FieldValues& values) {
    int64_t value = live;
    if (ItemEditorMenu(value, factory, values))
        live = static_cast<Field>(value);
}

// The checkbox "Drive factory handling" for the selected model.
void DrawFactoryHandlingSwitch(int selectedIndex);

// "Factory handling active" in the window's title bar while the game drives factory handling.
// Called right after the window's Begin.
void DrawFactoryHandlingNotice();

} // namespace gw
