// Gripwise: the current language and the lookup of the text table.
#include "language/language.h"

namespace gw {

namespace {

int32_t g_language = static_cast<int32_t>(Language::English);

constexpr int kTextCount = static_cast<int>(TextId::Count);

// Texts and labels by language, then by TextId.
constexpr const char* kTexts[kLanguageCount][kTextCount] = {
    {
#define GW_TEXT(id, english, russian) english,
#include "language/text_table.inc"
#undef GW_TEXT
    },
    {
#define GW_TEXT(id, english, russian) russian,
#include "language/text_table.inc"
#undef GW_TEXT
    },
};

constexpr const char* kLabels[kLanguageCount][kTextCount] = {
    {
#define GW_TEXT(id, english, russian) english "###" english,
#include "language/text_table.inc"
#undef GW_TEXT
    },
    {
#define GW_TEXT(id, english, russian) russian "###" english,
#include "language/text_table.inc"
#undef GW_TEXT
    },
};

constexpr const char* kLanguageNames[kLanguageCount] = {"English", "Русский"};

} // namespace

int32_t& LanguageSetting() { return g_language; }

Language CurrentLanguage() {
    return g_language == static_cast<int32_t>(Language::Russian) ? Language::Russian : Language::English;
}

const char* const* LanguageNames() { return kLanguageNames; }

const char* Text(TextId id) { return kTexts[static_cast<int>(CurrentLanguage())][static_cast<int>(id)]; }

const char* Label(TextId id) { return kLabels[static_cast<int>(CurrentLanguage())][static_cast<int>(id)]; }

const char* EnglishText(TextId id) { return kTexts[static_cast<int>(Language::English)][static_cast<int>(id)]; }

} // namespace gw
