// The menu's language: English by default, Russian at the choice of the "Language" combo, every
// widget keeping its identity; the choice saved and loaded as "menu.language".
#include "menu_test_support.h"
#include "profile_test_support.h"

#include "handling/handling_store.h"
#include "language/language.h"
#include "menu/handling_line_buttons.h"
#include "profiles/handling_files.h"
#include "profiles/profile_library.h"

#include <cstring>
#include <functional>

using namespace gw;
using namespace gw::test;

namespace {

// English again when a test ends, for the tests after it in the same process.
struct EnglishAfterwards {
    ~EnglishAfterwards() { LanguageSetting() = static_cast<int32_t>(Language::English); }
};

void ChooseLanguage(const char* name) {
    ClickOrFail("Language");
    sim::Frame(); // the popup sizes itself on its first frame, hidden
    ClickOrFail(name);
    sim::Frames(2); // what stands above the combo shows the choice from the next frame on, and the
                    // tab bar lays its tabs out to their new widths one frame later
}

// What each language shows for some widgets, and the widget's identity in the frame on screen.
struct Shown { const char* query; const char* english; const char* russian; };
const Shown kShown[] = {
    {"Load", "Load", "Загрузить"},
    {"Save", "Save", "Сохранить"},
    {"Delete", "Delete", "Удалить"},
    {"Restore every vehicle data", "Restore every vehicle data", "всех машин"},
    {"Dark Style", "Dark Style", "Тёмный стиль"},
    {"Handling", "Handling", "Хендлинг"},
};

} // namespace

TEST(MenuLanguage, RussianSwitchesTheTextsAtOnceAndKeepsEveryWidget) {
    TempGameDir dir;
    OpenProfilesTab();
    EXPECT_EQ(CurrentLanguage(), Language::English);
    std::vector<ImGuiID> ids;
    for (const Shown& row : kShown) {
        SCOPED_TRACE(row.query);
        EXPECT_TRUE(sim::TextOnScreen(row.english));
        ids.push_back(sim::FindWidget(row.query).id);
    }

    ChooseLanguage("Русский");
    EXPECT_EQ(CurrentLanguage(), Language::Russian);
    for (size_t i = 0; i < std::size(kShown); ++i) {
        SCOPED_TRACE(kShown[i].query);
        EXPECT_TRUE(sim::TextOnScreen(kShown[i].russian)) << sim::ScreenText();
        EXPECT_FALSE(sim::TextOnScreen(kShown[i].english));
        EXPECT_EQ(sim::FindWidget(kShown[i].query).id, ids[i]) << "the same widget in either language";
    }
    EXPECT_TRUE(sim::TextOnScreen("Язык / Language")) << "the way back, in English too";
    ClickOrFail("Save");
    EXPECT_TRUE(fs::exists(dir.Profile("my profile.gripwise")));

    ChooseLanguage("English");
    for (const Shown& row : kShown) {
        SCOPED_TRACE(row.query);
        EXPECT_TRUE(sim::TextOnScreen(row.english));
        EXPECT_FALSE(sim::TextOnScreen(row.russian));
    }
}

TEST(MenuLanguage, RememberedAsMenuLanguageInProfiles) {
    TempGameDir dir;
    OpenProfilesTab();
    ChooseLanguage("Русский");
    ASSERT_TRUE(SaveProfile("russian")) << LastProfileOutcome();
    EXPECT_NE(ReadFile(dir.Profile("russian.gripwise")).find("    \"menu.language\": 1,\n"), std::string::npos);

    LanguageSetting() = static_cast<int32_t>(Language::English);
    ASSERT_TRUE(LoadProfile("russian.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(CurrentLanguage(), Language::Russian);

    WriteFile(dir.Profile("without.gripwise"), "{\"menu.key\": 122}");
    ASSERT_TRUE(LoadProfile("without.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(CurrentLanguage(), Language::Russian) << "a profile without the key leaves the language";

    // A number that names no language reads as English, and the combo shows English.
    WriteFile(dir.Profile("unknown.gripwise"), "{\"menu.language\": 7}");
    ASSERT_TRUE(LoadProfile("unknown.gripwise")) << LastProfileOutcome();
    EXPECT_EQ(CurrentLanguage(), Language::English);
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("English")) << sim::ScreenText();
    EXPECT_EQ(LanguageSetting(), 0);
}

// A code page without Cyrillic letters would turn the Russian lines into question marks: the chat
// gets the English lines instead.
TEST(MenuLanguage, ChatLinesInEnglishWhereTheAnsiCodePageHasNoCyrillic) {
    TempGameDir dir;
    EnglishAfterwards english;
    WriteFile(dir.Profile("default.gripwise"), "{\"menu.language\": 1}");
    ASSERT_TRUE(sim::SetAnsiCodePage(1252));
    sim::Boot();
    sim::Frames(200);
    const auto& chat = sim::GetLoader().chat;
    ASSERT_EQ(chat.size(), 2u);
    EXPECT_EQ(chat[0], "{42f480}[Gripwise]{ffffff} Loaded Successfuly. Version: {42f480}1.1");
    EXPECT_EQ(chat[1], "{42f480}[Gripwise]{ffffff} Vehicle handling editor by the Gripwise team. Press {42f480}F9{ffffff} to open the menu.");
}

TEST(MenuLanguage, ChatLinesInRussianReachTheChatInTheAnsiCodePage) {
    TempGameDir dir;
    EnglishAfterwards english;
    WriteFile(dir.Profile("default.gripwise"), "{\"menu.language\": 1}");
    ASSERT_TRUE(sim::SetAnsiCodePage(1251));
    sim::Boot();
    sim::Frames(200); // past the 2500 ms after start-up
    const auto& chat = sim::GetLoader().chat;
    ASSERT_FALSE(chat.empty());
    // "Загружен." in Windows-1251.
    EXPECT_EQ(chat[0].rfind("{42f480}[Gripwise]{ffffff} \xC7\xE0\xE3\xF0\xF3\xE6\xE5\xED.", 0), 0u) << chat[0];
}

// An outcome made in Russian reads in English at once after a switch: the reasons are translated
// inside the frame of the outcome, names, keys and numbers stay as they are.
TEST(MenuLanguage, ProfileOutcomesFollowTheLanguage) {
    TempGameDir dir;
    EnglishAfterwards english;
    OpenProfilesTab();
    WriteFile(dir.Profile("bad.gripwise"), "{\"veh.100.Mass\": \"heavy\"}");
    struct Row { std::function<void()> act; const char* english; const char* russian; };
    const Row rows[] = {
        {[] { SaveProfile("race"); }, "Saved \"race.gripwise\"", "Сохранён «race.gripwise»"},
        {[] { LoadProfile("race.gripwise"); }, "Loaded \"race.gripwise\"", "Загружен «race.gripwise»"},
        {[] { SaveProfile("a:b"); }, "Could not save \"a:b\": a name cannot contain ':'",
         "Не удалось сохранить «a:b»: в имени не может быть «:»"},
        {[] { LoadProfile("bad.gripwise"); },
         "Loaded \"bad.gripwise\"; left out (1): veh.100.Mass: expected a number, found a string",
         "Загружен «bad.gripwise»; не принято (1): veh.100.Mass: ожидалось число, найдено: строка"},
        {[] { DeleteProfile("gone.gripwise"); }, "Could not delete \"gone.gripwise\": no such file",
         "Не удалось удалить «gone.gripwise»: нет такого файла"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.english);
        LanguageSetting() = static_cast<int32_t>(Language::Russian);
        row.act();
        EXPECT_EQ(LastProfileOutcome(), row.russian);
        LanguageSetting() = static_cast<int32_t>(Language::English);
        EXPECT_EQ(LastProfileOutcome(), row.english);
    }

    // The outcome line under the buttons shows the switch on the next frame (the screen's text
    // leaves out the glyphs the row's clip cuts: "Saved "m   rofile...").
    ClickOrFail("Save");
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("Saved \"m")) << sim::ScreenText();
    ChooseLanguage("Русский");
    EXPECT_TRUE(sim::TextOnScreen("Сохранён «m")) << sim::ScreenText();
}

// The outcomes of "Copy line" and "Paste line" and the reasons a line is refused, in both languages.
TEST(MenuLanguage, HandlingLineOutcomesFollowTheLanguage) {
    EnglishAfterwards english;
    BootWithMenuOpen();
    const std::string line = "INFERNUS 1400.0 2725.3 1.5 0.0 0.0 -0.25 70 0.70 0.8 0.50 5 240.0 30.0 10.0 4 P 11.0 0.51 0 "
                             "30.0 1.2 0.19 0.0 0.25 -0.10 0.5 0.4 0.37 0.72 95000 40002004 C04000 1 1 1";
    const auto with = [&](const char* from, const char* to) { return std::string(line).replace(line.find(from), std::strlen(from), to); };
    struct Row { std::string clipboard; const char* english; const char* russian; };
    const Row rows[] = {
        {"", "Not pasted: the clipboard holds no text.", "Не вставлено: в буфере обмена нет текста."},
        {with(" 240.0 ", " fast "), "Not pasted: column 12, max velocity: 'fast' is not a number",
         "Не вставлено: столбец 12, макс. скорость: «fast» — не число"},
        {with(" 4 P ", " X P "), "Not pasted: column 15, drive type 'X': one of 4, F, R",
         "Не вставлено: столбец 15, привод «X»: одно из 4, F, R"},
        {with(" 10.0 ", " 0 "), "Not pasted: column 14, engine inertia: '0' must not be 0",
         "Не вставлено: столбец 14, инерция двигателя: «0», а 0 нельзя"},
        {with(" 1 1 1", " 1 1 999"), "Not pasted: column 35, anim group: '999' is out of range (0 to 29)",
         "Не вставлено: столбец 35, группа анимаций: «999» — вне диапазона (от 0 до 29)"},
        {"A 1 2", "Not pasted: 2 values, 35 expected", "Не вставлено: значений: 2, нужно 35"},
        {with(" 5 240.0", " 6 240.0"), "Not pasted: column 11, number of gears: '6' is out of range (1 to 5)",
         "Не вставлено: столбец 11, число передач: «6» — вне диапазона (от 1 до 5)"},
        {with(" 240.0 ", " 1e6 "), "Not pasted: column 12, max velocity: '1e6': the game's drag balance would take more than 100,000 steps",
         "Не вставлено: столбец 12, макс. скорость: «1e6»: балансу сопротивления игры понадобилось бы больше 100 000 шагов"},
        {with(" 5 240.0", " 3 240.0"), "Pasted the line into Infernus.", "Строка вставлена в Infernus."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.english);
        sim::GetLoader().clipboard = row.clipboard;
        const TranslatedText outcome = PasteLineFromClipboard(11);
        EXPECT_EQ(InLanguage(outcome, Language::English), row.english);
        EXPECT_EQ(InLanguage(outcome, Language::Russian), row.russian);
    }
    EXPECT_EQ(InLanguage(CopyLineToClipboard(11), Language::Russian), "Строка хендлинга Infernus скопирована в буфер обмена.");

    // The row under the buttons follows a switch at once.
    sim::GetLoader().clipboard = rows[3].clipboard;
    ClickOrFail("Paste line");
    EXPECT_TRUE(sim::TextOnScreen("Not pasted: column 14")) << sim::ScreenText();
    LanguageSetting() = static_cast<int32_t>(Language::Russian);
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("Не вставлено: столбец 14")) << sim::ScreenText();
}

// With the game's font metrics, the longest model name ("BloodringBanger") and in either language,
// every button of the Handling tab's header lies whole inside the window, and the profile controls
// inside their column, left of the colour editor.
TEST(MenuLanguage, ButtonsFitInEitherLanguage) {
    EnglishAfterwards english;
    BootWithMenuOpen();
    g_menu->selectedIndex = 504 - 400;
    CopyModel(411 - 400); // "Paste" shows from now on
    for (Language language : {Language::English, Language::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        LanguageSetting() = static_cast<int32_t>(language);
        ClickOrFail("Handling");
        sim::Frames(2);
        for (const char* query : {"Restore", "Copy", "Paste", "Copy line", "Paste line"}) {
            SCOPED_TRACE(query);
            const sim::Widget button = sim::FindWidget(query);
            ASSERT_TRUE(button.found);
            EXPECT_EQ(button.visibleRect.Max.x, button.rect.Max.x) << "cut by the window's edge";
            EXPECT_EQ(button.visibleRect.Min.y, button.rect.Min.y);
        }

        ClickOrFail("Profiles");
        sim::Frames(2);
        const float columnRight = sim::FindWidget("##Profilename").rect.Max.x;
        const float editorLeft = sim::FindWidget("Dark Style").rect.Min.x;
        ASSERT_LT(columnRight, editorLeft);
        float right = 0.0f;
        struct Control {
            const char* query;
            bool rowGoesOn;   // the next control stands on the same row
        };
        const Control controls[] = {{"Load", true},  {"Save", true},  {"Delete", false},
                                    {"Import handling file", true}, {"Export handling file", false} /* the checkbox may take a row of its own */, {"Changed only", false},
                                    {"Copy changed lines", false},  {"Language", false}, {"Menu key", false},
                                    {"Restore every vehicle data", false}};
        for (const Control& control : controls) {
            SCOPED_TRACE(control.query);
            const sim::Widget widget = sim::FindWidget(control.query);
            ASSERT_TRUE(widget.found);
            EXPECT_LE(widget.rect.Max.x, columnRight);
            EXPECT_EQ(widget.visibleRect.Max.x, widget.rect.Max.x) << "clipped";
            const std::string shown = widget.label.substr(0, widget.label.find("##"));
            EXPECT_LE(ImGui::CalcTextSize(shown.c_str()).x + 2.0f, widget.rect.GetWidth()) << "text cut: " << shown;
            EXPECT_GE(widget.rect.Min.x, right) << "overlaps the control before it";
            right = control.rowGoesOn ? widget.rect.Max.x : 0.0f;
        }
        if (language != Language::English)
            continue;
        for (const char* query : {"Load", "Save", "Delete"})
            EXPECT_NEAR(sim::FindWidget(query).rect.GetWidth(), 61.2f, 0.01f) << query;
    }
}

// A load that left a setting out shows the reason on rows of its own under what was done; the list
// gives up the rows, so nothing below or beside the column moves.
TEST(MenuLanguage, ProfileOutcomeShowsItsReasonAndMovesNothing) {
    TempGameDir dir;
    EnglishAfterwards english;
    WriteFile(dir.Profile("bad.gripwise"), "{\"veh.100.Mass\": \"heavy\"}");
    OpenProfilesTab();
    sim::Frame();
    const float languageTop = sim::FindWidget("Language").rect.Min.y;
    for (Language language : {Language::English, Language::Russian}) {
        SCOPED_TRACE(static_cast<int>(language));
        LanguageSetting() = static_cast<int32_t>(language);
        ClickOrFail("bad.gripwise");
        ClickOrFail("Load");
        sim::Frame();
        EXPECT_TRUE(sim::TextOnScreen(language == Language::English ? "veh.100.Mass: expected" : "veh.100.Mass: ожидалось"))
            << sim::ScreenText();
        EXPECT_EQ(sim::FindWidget("Language").rect.Min.y, languageTop);
    }
}

// With the game's font metrics, every outcome under the profile buttons shows whole, in either
// language: what was done first, the details wrapped on the rows below; the list above gives up the
// rows it needs, so the controls below stay where they are.
TEST(MenuLanguage, EveryProfileOutcomeShowsWhole) {
    TempGameDir dir;
    EnglishAfterwards english;
    WriteFile(dir.Profile("my profile.gripwise"), "{}");
    WriteFile(dir.Profile("left.gripwise"), R"({"menu.key": 121, "veh.0.Mass": "heavy", "veh.1.Mass": 0, "veh.2.ABS": 7})");
    OpenProfilesTab();
    sim::Frame();
    const float languageTop = sim::FindWidget("Language").rect.Min.y;
    Live(1).Mass += 1.0f;
    Live(2).Mass += 1.0f;
    struct Step { const char* row; const char* button; };
    const Step steps[] = {{"my profile.gripwise", "Export handling file"}, {"my profile.gripwise", "Import handling file"},
                          {"my profile.gripwise", "Copy changed lines"},   {"left.gripwise", "Load"},
                          {"left.gripwise", "Save"}};
    for (Language language : {Language::English, Language::Russian}) {
        LanguageSetting() = static_cast<int32_t>(language);
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.button) + (language == Language::English ? " in English" : " in Russian"));
            ClickOrFail(step.row);
            ClickOrFail(step.button);
            sim::Frame();
            EXPECT_TRUE(WholeTextOnScreen(LastProfileOutcome())) << LastProfileOutcome() << "\n---\n" << sim::ScreenText();
            EXPECT_EQ(sim::FindWidget("Language").rect.Min.y, languageTop);
        }
    }
}

// The Russian texts as a Russian-speaking player reads them, with the words players use (хендлинг,
// вилли, стоппи).
TEST(MenuLanguage, RussianTextsReadAsPlayersSayThem) {
    struct Row { TextId id; const char* russian; };
    const Row rows[] = {
        {TextId::TabTuning, "Замеры"},
        {TextId::BlockTaken, "Принято строк: %s, изменено моделей: %s."},
        {TextId::BenchFactory, "сток"},
        {TextId::BenchTuned, "тюнинг"},
        {TextId::BenchMixed, "с правкой"},
        {TextId::BenchBestFactory, "Лучший: сток"},
        {TextId::BenchBestTuned, "Лучший: тюнинг"},
        {TextId::BenchPlotBest, "лучший: %s"},
        {TextId::BenchG, "Перегрузка: продольная %+.2f g, боковая %+.2f g"},
        {TextId::BenchBrakeTime, "Торможение 100–0"},
        {TextId::ChangedOnly, "Только изм."},
        {TextId::HandlingImported, "Импортирован %s: %s"},
        {TextId::HandlingExported, "Экспортирован %s: строк %s"},
        {TextId::RestoreAll, "Сбросить хендлинг всех машин"},
        {TextId::HelpNoPlayerCOMz, "Высота центра масс без водителя."},
        {TextId::HelpSideSlip, "Насколько самолёт или вертолёт скользит вбок в повороте."},
        {TextId::HelpSpeedSteer, "Насколько уменьшается угол поворота руля с ростом скорости."},
        {TextId::HelpThrustZ, "Вертикальная составляющая тяги."},
        {TextId::NotPlainFileName, "нужно только имя файла, без пути"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.russian);
        EXPECT_EQ(InLanguage(Translate(row.id), Language::Russian), row.russian);
    }
    for (TextId tooltip : {TextId::ImportHandlingFileTooltip, TextId::ExportHandlingFileTooltip})
        EXPECT_NE(InLanguage(Translate(tooltip), Language::Russian).find("хендлинг"), std::string::npos);
    // Handling files are named in the quotes of the language, as profiles are.
    EnglishAfterwards english;
    LanguageSetting() = static_cast<int32_t>(Language::Russian);
    ImportHandlingFile("x");
    EXPECT_EQ(LastProfileOutcome().rfind("Не удалось импортировать «x.cfg»", 0), 0u) << LastProfileOutcome();
}

// In Russian the bike, flying and boat values are labelled in Russian, the game's name of each in
// its tooltip, as the flag checkboxes show theirs; in English the labels are the game's names.
TEST(MenuLanguage, TableValuesLabelledInRussianWithTheGamesNameInTheTooltip) {
    EnglishAfterwards english;
    BootWithMenuOpen();
    g_menu->selectedIndex = 522 - kFirstModelId;
    sim::Frame();
    ASSERT_TRUE(ScrollEditorsTo("Bike.MaxLean"));
    EXPECT_TRUE(sim::TextOnScreen("MaxLean")) << sim::ScreenText();
    LanguageSetting() = static_cast<int32_t>(Language::Russian);
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("Макс. наклон")) << sim::ScreenText();
    EXPECT_TRUE(sim::TextOnScreen("Наклон анимации")) << sim::ScreenText();
    EXPECT_FALSE(sim::TextOnScreen("FullAnimLean"));
    ASSERT_TRUE(sim::Hover("Bike.MaxLean"));
    EXPECT_TRUE(sim::TextOnScreen("MaxLean в файле игры")) << sim::ScreenText();
}
