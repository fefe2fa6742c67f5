// Gripwise: the current language and the lookup of the text table.
#include "language/language.h"

namespace gw {

namespace {

// Kept as a raw int32_t so that a profile may hold any value. CurrentLanguage maps everything but
// Russian to English, so the value never indexes the tables out of range.
int32_t g_language = static_cast<int32_t>(Language::English);

// Each row expands text_table.inc in the same order as TextId, so a TextId's value indexes its
// text.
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

// Each label is the shown text, "###", then the English text. In English that gives "Save###Save";
// in Russian, the Russian text followed by "###Save".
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

const char* Text(TextId id) { return Text(id, CurrentLanguage()); }

const char* Label(TextId id) { return kLabels[static_cast<int>(CurrentLanguage())][static_cast<int>(id)]; }

const char* EnglishText(TextId id) { return Text(id, Language::English); }

const char* Text(TextId id, Language language) { return kTexts[static_cast<int>(language)][static_cast<int>(id)]; }

// The same string in every language.
TranslatedText Untranslated(const std::string& text) {
    TranslatedText translated;
    for (std::string& inLanguage : translated.byLanguage)
        inLanguage = text;
    return translated;
}

TranslatedText Untranslated(long long number) { return Untranslated(std::to_string(number)); }

TranslatedText Translate(TextId format, std::initializer_list<TranslatedText> arguments) {
    TranslatedText translated;
    for (int language = 0; language < kLanguageCount; ++language) {
        std::string& out = translated.byLanguage[language];
        const TranslatedText* argument = arguments.begin();
        for (const char* c = kTexts[language][static_cast<int>(format)]; *c != '\0'; ++c) {
            if (c[0] == '%' && c[1] == 's' && argument != arguments.end()) {
                out += (argument++)->byLanguage[language];
                ++c;
            } else {
                out += *c;
            }
        }
    }
    return translated;
}

void Append(TranslatedText& text, const TranslatedText& more) {
    for (int language = 0; language < kLanguageCount; ++language)
        text.byLanguage[language] += more.byLanguage[language];
}

const std::string& InLanguage(const TranslatedText& text, Language language) {
    return text.byLanguage[static_cast<int>(language)];
}

const std::string& InCurrentLanguage(const TranslatedText& text) { return InLanguage(text, CurrentLanguage()); }

// True only when the text is empty in every language.
bool IsEmpty(const TranslatedText& text) {
    for (const std::string& inLanguage : text.byLanguage)
        if (!inLanguage.empty())
            return false;
    return true;
}

} // namespace gw
