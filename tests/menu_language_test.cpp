// The menu's language: English by default, Russian at the choice of the "Language" combo, every
// widget keeping its identity; the choice saved and loaded as "menu.language".
#include "menu_test_support.h"
#include "profile_test_support.h"

#include "language/language.h"
#include "profiles/profile_library.h"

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
    {"Load", "Load", "Открыть"},
    {"Save", "Save", "Запись"},
    {"Delete", "Delete", "Удалить"},
    {"Restore every vehicle data", "Restore every vehicle data", "Сбросить все машины"},
    {"Dark Style", "Dark Style", "Тёмный стиль"},
    {"Handling", "Handling", "Управляемость"},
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

    WriteFile(dir.Profile("without.gripwise"), "{\"menu.key\": 121}");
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
        {[] { SaveProfile("race"); }, "Saved \"race.gripwise\"", "Записан \"race.gripwise\""},
        {[] { LoadProfile("race.gripwise"); }, "Loaded \"race.gripwise\"", "Открыт \"race.gripwise\""},
        {[] { SaveProfile("a:b"); }, "Could not save \"a:b\": a name cannot contain ':'",
         "Не удалось записать \"a:b\": в имени не может быть ':'"},
        {[] { LoadProfile("bad.gripwise"); },
         "Could not load \"bad.gripwise\": veh.100.Mass: expected a number, found a string",
         "Не удалось открыть \"bad.gripwise\": veh.100.Mass: ожидалось число, найдено: строка"},
        {[] { DeleteProfile("gone.gripwise"); }, "Could not delete \"gone.gripwise\": no such file",
         "Не удалось удалить \"gone.gripwise\": нет такого файла"},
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
    EXPECT_TRUE(sim::TextOnScreen("Записан \"m")) << sim::ScreenText();
}
