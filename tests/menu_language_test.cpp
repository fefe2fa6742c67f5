// The menu's language: English by default, Russian at the choice of the "Language" combo, every
// widget keeping its identity; the choice saved and loaded as "menu.language".
#include "menu_test_support.h"
#include "profile_test_support.h"

#include "language/language.h"
#include "profiles/profile_library.h"

using namespace gw;
using namespace gw::test;

namespace {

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
    WriteFile(dir.Profile("default.gripwise"), "{\"menu.language\": 1}");
    ASSERT_TRUE(sim::SetAnsiCodePage(1251));
    sim::Boot();
    sim::Frames(200); // past the 2500 ms after start-up
    const auto& chat = sim::GetLoader().chat;
    ASSERT_FALSE(chat.empty());
    // "Загружен." in Windows-1251.
    EXPECT_EQ(chat[0].rfind("{42f480}[Gripwise]{ffffff} \xC7\xE0\xE3\xF0\xF3\xE6\xE5\xED.", 0), 0u) << chat[0];
}
