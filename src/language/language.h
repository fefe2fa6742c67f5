// Gripwise: the language of the menu and of the chat lines, and every text of the plug-in in each
// language. The texts stand in one table, text_table.inc; code names a text by its TextId.
//
// Widgets take Label(): "shown text###English text", so that a widget's identity, and with it the
// layout the library keeps and every scenario that names the widget, is the same in every language.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace gw {

enum class Language : int32_t {
    English = 0,   // the default
    Russian = 1,
};
constexpr int kLanguageCount = 2;

// The chosen language as a profile holds it ("menu.language") and the "Language" combo edits it.
// A value outside the languages reads as English.
int32_t& LanguageSetting();
Language CurrentLanguage();

// The languages' own names, for the combo: "English", "Русский".
const char* const* LanguageNames();

enum class TextId : uint16_t {
#define GW_TEXT(id, english, russian) id,
#include "language/text_table.inc"
#undef GW_TEXT
    Count
};

// The text in the current language (UTF-8; a format string where the table's text is one).
const char* Text(TextId id);

// The text as a widget label: "text###English text".
const char* Label(TextId id);

// The English text whatever the language: the identity of a widget labelled with Label(id).
const char* EnglishText(TextId id);

// The text in a given language.
const char* Text(TextId id, Language language);

// A text in every language, for a text made now and shown later (an outcome line), so that it
// follows a switch of language at once. Names, numbers and the system's own messages stand in
// it unchanged in every language.
struct TranslatedText {
    std::string byLanguage[kLanguageCount];
};

// `text` as it stands, in every language; a number in decimal digits.
TranslatedText Untranslated(const std::string& text);
TranslatedText Untranslated(long long number);

// The table's text `format` in every language, each "%s" in it replaced, in order, by the
// argument in the same language.
TranslatedText Translate(TextId format, std::initializer_list<TranslatedText> arguments = {});

// `more` appended to `text`, language by language.
void Append(TranslatedText& text, const TranslatedText& more);

const std::string& InLanguage(const TranslatedText& text, Language language);
const std::string& InCurrentLanguage(const TranslatedText& text);
bool IsEmpty(const TranslatedText& text);

} // namespace gw
