// The "Profiles" tab: profile buttons with their status line, the name field, settings and colours.
#include "menu_test_support.h"
#include "profile_test_support.h"
#include "test_support.h"

#include "handling/handling_store.h"
#include "menu/menu_style.h"

using namespace gw;
using namespace gw::test;

TEST(ProfilesTab, SaveLoadDeleteThroughTheButtonsWithTheStatusLine) {
    TempGameDir dir;
    OpenProfilesTab();
    EXPECT_TRUE(sim::TextOnScreen("my profile"));

    ClickOrFail("Save");
    EXPECT_TRUE(fs::exists(dir.Profile("my profile.gripwise")));
    EXPECT_TRUE(sim::TextOnScreen("Saved")) << sim::ScreenText();
    sim::Frame();
    ASSERT_TRUE(sim::FindWidget("my profile.gripwise").found) << "listed from the next frame on";

    const float saved = Live(0).Mass;
    Live(0).Mass = saved + 1.0f;
    ClickOrFail("Load");
    EXPECT_EQ(Live(0).Mass, saved + 1.0f) << "no row selected: Load does nothing";
    ClickOrFail("my profile.gripwise");
    ClickOrFail("Load");
    EXPECT_EQ(Live(0).Mass, saved);
    EXPECT_TRUE(sim::TextOnScreen("Loaded")) << sim::ScreenText();

    ClickOrFail("Delete");
    EXPECT_FALSE(fs::exists(dir.Profile("my profile.gripwise")));
    sim::Frame();
    EXPECT_FALSE(sim::FindWidget("my profile.gripwise").found);
}

TEST(ProfilesTab, AFailedLoadShowsWhy) {
    TempGameDir dir;
    WriteFile(dir.Profile("bad.gripwise"), "{\"veh.5.Mass\": \"heavy\"}");
    OpenProfilesTab();
    ClickOrFail("bad.gripwise");
    ClickOrFail("Load");
    EXPECT_TRUE(sim::TextOnScreen("veh.5.Mass")) << sim::ScreenText();
}

// A default profile that did not load whole says so under the buttons before any is pressed, and
// Save over it asks for a second press.
TEST(ProfilesTab, ADefaultProfileThatDidNotLoadWholeIsSaidAndNotOverwrittenAtOnce) {
    TempGameDir dir;
    WriteFile(dir.Profile("default.gripwise"), "{\"menu.key\": 121, \"veh.5.Mass\": 2000}");
    OpenProfilesTab();
    EXPECT_TRUE(WholeTextOnScreen("menu.key: 121 cannot open the menu")) << sim::ScreenText();
    ClickOrFail("default.gripwise");
    const float saveTop = sim::FindWidget("Save").rect.Min.y;
    ClickOrFail("Save");
    EXPECT_TRUE(WholeTextOnScreen("Save again to replace default.gripwise, which did not load")) << sim::ScreenText();
    EXPECT_EQ(ReadFile(dir.Profile("default.gripwise")), "{\"menu.key\": 121, \"veh.5.Mass\": 2000}");
    sim::Frame();
    EXPECT_EQ(sim::FindWidget("Save").rect.Min.y, saveTop) << "the button stays under the mouse for the second press";
    ClickOrFail("Save");
    EXPECT_TRUE(WholeTextOnScreen("Saved \"default.gripwise\"")) << sim::ScreenText();
}

TEST(ProfilesTab, ClickedRowNamesTheFieldWithoutTheFirstExtension) {
    TempGameDir dir;
    WriteFile(dir.Profile("a.gripwise.old"), "{}");
    OpenProfilesTab();
    ClickOrFail("a.gripwise.old");
    sim::Frame(); // the field stands above the list: it shows the new name from the next frame on
    EXPECT_TRUE(sim::TextOnScreen("a.old"));
    ClickOrFail("Save");
    EXPECT_TRUE(fs::exists(dir.Profile("a.old.gripwise")));
}

TEST(ProfilesTab, CyrillicTypedIntoTheNameField) {
    TempGameDir dir;
    OpenProfilesTab();
    ASSERT_TRUE(sim::SetAnsiCodePage(1251));
    ClickOrFail("##Profilename");
    Shortcut('A');
    sim::TypeBytes("\xE0\xE1");                 // Windows-1251: U+0430 U+0431
    EXPECT_TRUE(sim::TextOnScreen("\xD0\xB0\xD0\xB1")) << sim::ScreenText();
}

// The profile list's rows as the last frame submitted them, by their index in the list.
bool RowListed(int index) { return sim::FindListRow("##vprofilelist", index).found; }
std::string RowLabel(int index) { return sim::FindListRow("##vprofilelist", index).label; }

TEST(ProfileList, SortedWithOnlyTheRowsInViewSubmitted) {
    TempGameDir dir;
    for (int i = 299; i >= 0; --i) {
        char name[32];
        std::snprintf(name, sizeof name, "p-%03d.gripwise", i);
        WriteFile(dir.Profile(name), "{}");
    }
    for (const char* name : {"gamma.gripwise", "Beta.gripwise", "alpha.gripwise", "beta.gripwise"})
        WriteFile(dir.Profile(name), "{}");
    OpenProfilesTab();

    sim::Frame(); // the list box is a widget of its own from its second frame on
    // Letters compare without their case, then byte by byte.
    const char* const top[] = {"alpha.gripwise", "Beta.gripwise", "beta.gripwise", "gamma.gripwise", "p-000.gripwise"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RowLabel(i), top[i]) << "row " << i;
    int submitted = 0;
    for (int i = 0; i < 304; ++i)
        submitted += RowListed(i) ? 1 : 0;
    EXPECT_LT(submitted, 30) << "rows outside the list's view are not submitted";

    ASSERT_TRUE(sim::ScrollRowIntoView("##vprofilelist", 303)) << sim::LastInputError();
    EXPECT_EQ(RowLabel(303), "p-299.gripwise");
    EXPECT_FALSE(RowListed(0));
    ClickOrFail("p-299.gripwise");
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("p-299")) << "the clicked row names the field";
}

TEST(ProfileList, ReadWhenShownAfterItsButtonsAndTwiceASecond) {
    TempGameDir dir;
    WriteFile(dir.Profile("a.gripwise"), "{}");
    OpenProfilesTab();
    ASSERT_TRUE(sim::FindWidget("a.gripwise").found);

    // Added and removed by hand: not read on every frame, but within a second.
    WriteFile(dir.Profile("b.gripwise"), "{}");
    fs::remove(dir.Profile("a.gripwise"));
    sim::Frame();
    EXPECT_FALSE(sim::FindWidget("b.gripwise").found) << "the folder is read at most twice a second";
    EXPECT_TRUE(sim::FindWidget("a.gripwise").found);
    sim::Frames(32); // 512 ms
    EXPECT_TRUE(sim::FindWidget("b.gripwise").found);
    EXPECT_FALSE(sim::FindWidget("a.gripwise").found);

    // Read at once when the tab opens again, and when the menu opens again.
    ClickOrFail("Handling");
    WriteFile(dir.Profile("c.gripwise"), "{}");
    ClickOrFail("Profiles");
    EXPECT_TRUE(sim::FindWidget("c.gripwise").found);
    sim::PressKey(win32::kVkF9);
    sim::Frames(8);
    WriteFile(dir.Profile("d.gripwise"), "{}");
    sim::PressKey(win32::kVkF9);
    EXPECT_TRUE(sim::FindWidget("d.gripwise").found);

    // Read after a Load of ours, here one that finds its file removed by hand.
    ClickOrFail("c.gripwise");
    fs::remove(dir.Profile("c.gripwise"));
    ClickOrFail("Load");
    sim::Frame();
    EXPECT_FALSE(sim::FindWidget("c.gripwise").found);
}

namespace {

// One component ("##X", "##Y", "##Z" or "##W") of a colour editor such as "##color_Text".
sim::Widget ColourComponent(const char* editorLabel, const char* component) {
    const sim::Widget editor = sim::FindWidget(editorLabel);
    for (const sim::Widget& widget : sim::ScreenWidgets())
        if (widget.label == component && editor.visible && editor.rect.Contains(widget.rect.GetCenter()))
            return widget;
    return {};
}

// A colour component typed over with the bytes, then Enter.
void TypeIntoColourComponent(const char* editorLabel, const char* component, const char* bytes) {
    const sim::Widget field = ColourComponent(editorLabel, component);
    ASSERT_TRUE(field.visible) << editorLabel << " " << component;
    TypeOverDragFieldAt(field.Centre(), bytes);
    sim::PressKey(win32::kVkReturn);
}

} // namespace

TEST(SettingsSection, PresetsRestoreAllAndAColourEdit) {
    TempGameDir dir;
    OpenProfilesTab();
    EXPECT_TRUE(sim::TextOnScreen("English"));
    const ImGuiStyle startUp = ImGui::GetStyle();
    ImGuiStyle light = startUp;
    ImGui::StyleColorsLight(&light);

    ClickOrFail("White Style");
    for (int i = 0; i < kMenuColorCount; ++i) {
        const ImVec4 got = ImGui::GetStyle().Colors[MenuColorSlot(i)], want = light.Colors[MenuColorSlot(i)];
        EXPECT_TRUE(got.x == want.x && got.y == want.y && got.z == want.z && got.w == want.w) << i;
    }
    ClickOrFail("Dark Style");
    EXPECT_EQ(std::memcmp(ImGui::GetStyle().Colors, startUp.Colors, sizeof startUp.Colors), 0);
    EXPECT_EQ(ImGui::GetStyle().ScrollbarSize, 3.5f) << "presets keep the metrics";

    // The alpha component of "WindowBg".
    TypeIntoColourComponent("##color_WindowBg", "##W", "0");
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w, 0.0f);
    EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_ChildBg].w, startUp.Colors[ImGuiCol_ChildBg].w);

    CopyModel(11);
    Live(0).Mass = 1.0f;
    Live(211).fSteeringLock = 1.0f;
    ClickOrFail("Restore every vehicle data");
    for (int i = 0; i < kModelCount; ++i)
        ASSERT_TRUE(SameRecord(Live(i), Factory(i))) << i;
    EXPECT_EQ(CopyBuffer(), 11);
}

// In the editor's "0.00..1.00" mode a component is typed as a float: what is typed is kept to 0..1,
// and text the library reads as not-a-number leaves the component as it was, so a saved profile
// always loads again.
TEST(SettingsSection, ATypedColourComponentStaysANumberFromZeroToOne) {
    TempGameDir dir;
    OpenProfilesTab();
    sim::RightClickAt(ColourComponent("##color_Text", "##X").Centre());
    sim::Frame();                       // the options are drawn from the next frame on
    ClickOrFail("0.00..1.00");
    sim::ClickAt(ColourComponent("##color_Text", "##X").Centre()); // outside the options: they close
    struct Row { const char* typed; float expected; };
    const Row rows[] = {{"0.25", 0.25f}, {"1e39", 1.0f}, {"-1e39", 0.0f}, {"7", 1.0f}, {"nan", 1.0f}, {"-nan", 1.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        TypeIntoColourComponent("##color_Text", "##X", row.typed);
        EXPECT_EQ(ImGui::GetStyle().Colors[ImGuiCol_Text].x, row.expected);
    }
    ASSERT_TRUE(SaveProfile("colours"));
    EXPECT_TRUE(LoadProfile("colours.gripwise")) << LastProfileOutcome();
}

// "Menu key": a click, then a key; keys that cannot open the menu are refused and the picker waits on;
// Escape stops the wait and nothing else; a mouse click stops it too. The key is saved in profiles.
TEST(SettingsSection, TheMenuKeyPickerTakesTheNextAllowedKey) {
    TempGameDir dir;
    OpenProfilesTab();
    const auto shown = [] { return sim::FindWidget("Menu key").label; };
    EXPECT_EQ(shown(), "F9###Menu key");
    ClickOrFail("Menu key");
    sim::Frame();                                              // drawn waiting from the next frame on
    EXPECT_EQ(shown(), "Press a key###Menu key");
    for (const uint32_t systemKey : {win32::kVkF10, win32::kVkMenu}) {  // arrive as system keys
        sim::SendWindowMessage(win32::kWmSysKeyDown, systemKey, 1);
        sim::Frame();
        sim::SendWindowMessage(win32::kWmSysKeyUp, systemKey, 1);
        sim::Frame();
    }
    EXPECT_EQ(shown(), "Alt: not allowed###Menu key");
    // Keys the menu needs while the player types or uses a shortcut.
    for (const uint32_t menuKey : {win32::kVkShift, win32::kVkControl, win32::kVkBack, win32::kVkReturn, win32::kVkTab,
                                   win32::kVkDelete, win32::kVkLeft, win32::kVkUp, win32::kVkRight, win32::kVkDown}) {
        SCOPED_TRACE(menuKey);
        sim::PressKey(menuKey);
        EXPECT_EQ(g_menu->toggleKey, static_cast<int32_t>(win32::kVkF9));
    }
    EXPECT_EQ(shown(), "Down: not allowed###Menu key");
    ASSERT_TRUE(sim::Hover("Menu key"));
    EXPECT_TRUE(sim::TextOnScreen("Down cannot open the menu: the menu needs it")) << sim::ScreenText();
    sim::PressKey(win32::kVkF1 + 10);                          // F11
    EXPECT_EQ(g_menu->toggleKey, static_cast<int32_t>(win32::kVkF1 + 10));
    EXPECT_EQ(shown(), "F11###Menu key");
    EXPECT_TRUE(g_menu->visible);

    ClickOrFail("Menu key");
    sim::PressKey(win32::kVkEscape);                           // stops the wait only
    EXPECT_TRUE(g_menu->visible);
    sim::PressKey('K');
    EXPECT_EQ(g_menu->toggleKey, static_cast<int32_t>(win32::kVkF1 + 10));

    ClickOrFail("Menu key");
    ClickOrFail("Dark Style");                                 // a click elsewhere stops the wait
    sim::PressKey('K');
    EXPECT_EQ(g_menu->toggleKey, static_cast<int32_t>(win32::kVkF1 + 10));
    ClickOrFail("Menu key");
    ClickOrFail("Menu key");                                   // so does a click on the picker
    sim::PressKey('K');
    EXPECT_EQ(g_menu->toggleKey, static_cast<int32_t>(win32::kVkF1 + 10));

    ClickOrFail("Menu key");
    sim::PressKey('K');
    ASSERT_EQ(g_menu->toggleKey, 'K');
    ClickOrFail("##Profilename");
    sim::PressKey('K');
    EXPECT_TRUE(g_menu->visible) << "a letter is typed while a text field has the focus";
    ClickOrFail("Dark Style");                                 // the field gives up the focus
    sim::Frame();
    ASSERT_TRUE(SaveProfile("key")) << LastProfileOutcome();
    EXPECT_NE(ReadFile(dir.Profile("key.gripwise")).find("    \"menu.key\": 75,\n"), std::string::npos);
    sim::PressKey('K');
    EXPECT_FALSE(g_menu->visible) << "the new key closes the menu";
}

// File names are not labels: "###" in a name would give two rows one identity (a click on "b"
// selected "a", and Delete removed "a") and hide part of the name.
TEST(ProfilesTab, EveryRowIsItsOwnWidgetAndShowsTheNameOnDisk) {
    TempGameDir dir;
    for (const char* file : {"a###x.gripwise", "b###x.gripwise", "c##d.gripwise"})
        WriteFile(dir.Profile(file), "{}");
    OpenProfilesTab();
    for (const char* file : {"a###x.gripwise", "b###x.gripwise", "c##d.gripwise"})
        EXPECT_TRUE(sim::TextOnScreen(file)) << sim::ScreenText();

    ClickOrFail("b###x.gripwise");
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("b###x")) << "the name field";
    ClickOrFail("Delete");
    EXPECT_FALSE(fs::exists(dir.Profile("b###x.gripwise")));
    EXPECT_TRUE(fs::exists(dir.Profile("a###x.gripwise")));
    EXPECT_TRUE(fs::exists(dir.Profile("c##d.gripwise")));
    EXPECT_TRUE(sim::TextOnScreen("Deleted \"b###x")) << sim::ScreenText();
}

// A long outcome shows whole, wrapped; the list gives up the rows it needs: nothing below or beside
// the column moves.
TEST(ProfilesTab, ALongOutcomeShowsWholeAndMovesNothing) {
    TempGameDir dir;
    OpenProfilesTab();
    sim::Frame();                                // the colour editor's scrollbar shows from its second frame
    const std::string names[] = {"Language", "Restore every vehicle data", "Dark Style", "White Style", "##color_Text"};
    std::vector<ImRect> before;
    for (const std::string& name : names)
        before.push_back(sim::FindWidget(name).rect);

    const std::string longName(80, 'n');
    ClickOrFail("##Profilename");
    Shortcut('A');
    sim::TypeBytes(longName);
    ClickOrFail("Save");
    ASSERT_EQ(LastProfileOutcome(), "Saved \"" + longName + ".gripwise\"");
    sim::Frames(2);                              // the list gives up its rows from the next frame on
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        const sim::Widget widget = sim::FindWidget(names[i]);
        EXPECT_TRUE(widget.visible);
        EXPECT_EQ(widget.rect.Min.x, before[i].Min.x);
        EXPECT_EQ(widget.rect.Min.y, before[i].Min.y);
        EXPECT_EQ(widget.rect.Max.x, before[i].Max.x);
    }
    const sim::Widget restore = sim::FindWidget("Restore every vehicle data");
    EXPECT_EQ(restore.visibleRect.Max.y, restore.rect.Max.y) << "the left column stays inside the window";
    EXPECT_TRUE(WholeTextOnScreen(LastProfileOutcome())) << sim::ScreenText();
}
