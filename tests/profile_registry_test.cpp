// The setting registry as the start-up sequence builds it in the simulated game: order, keys, tags
// and bindings, and the profile folder.
#include <gtest/gtest.h>

#include "menu/menu_style.h"

#include "handling/handling_store.h"
#include "menu/menu_state.h"
#include "plugin/lifecycle.h"
#include "plugin/setting_bindings.h"
#include "profiles/profile_library.h"
#include "profile_test_support.h"
#include "sim_game.h"
#include "test_support.h"

#include "common/testbed_memory.h"

#include <imgui.h>

#include <cfloat>
#include <map>
#include <set>

using namespace gw;
using gw::test::TempGameDir;
namespace fs = std::filesystem;

namespace {

// Each test starts from a booted simulated game whose first frame has run start-up, so the
// registry, the live handling tables, the menu and the Dear ImGui style all exist before a test
// body runs.
class ProfileRegistry : public ::testing::Test {
protected:
    // The assertion is fatal inside SetUp, so a start-up that did not finish skips the test body
    // instead of testing a half-built registry.
    void SetUp() override {
        sim::Boot();
        sim::Frame();                         // initialises: capture, registration, default profile
        ASSERT_TRUE(Lifecycle().initialised);
    }

    const SettingRegistry& Registry() const { return TheProfileLibrary().registry; }

    // Does a linear search by exact key; a missing key records a non-fatal failure and returns
    // nullptr, so callers that dereference the result assert on it first.
    const SettingEntry* Find(const std::string& key) const {
        for (const SettingEntry& entry : Registry())
            if (entry.key == key)
                return &entry;
        ADD_FAILURE() << "no setting " << key;
        return nullptr;
    }

    // Built with the fixture, before SetUp boots the game, so the game directory exists at
    // start-up; tests write profile files through its paths.
    TempGameDir dir_;
};

} // namespace

// Pins the registry order that profiles depend on: one toggle key, then the menu colours at four
// floats each, then each vehicle model's handling values, then the language.
TEST_F(ProfileRegistry, HoldsAll8482SettingsInProfileOrder) {
    const SettingRegistry& registry = Registry();
    ASSERT_EQ(registry.size(), kFullRegistrySize);
    ASSERT_EQ(registry.size(), 8482u);

    // Every row fixes one index; 193 is 1 + 48 × 4, where the colours end, and each model after
    // that takes 35 entries, so veh.0 runs from 193 to 227.
    struct Row { size_t index; const char* key; SettingType type; };
    const Row rows[] = {
        {0, "menu.key", SettingType::Int},
        {1, "menu.clr.Text[0]", SettingType::Float},
        {4, "menu.clr.Text[3]", SettingType::Float},
        {5, "menu.clr.TextDisabled[0]", SettingType::Float},
        {168, "menu.clr.PlotHistogramHovered[3]", SettingType::Float},
        {169, "menu.clr.TextSelectedBg[0]", SettingType::Float},   // right after PlotHistogramHovered: no Table* slot
        {192, "menu.clr.ModalWindowDimBg[3]", SettingType::Float}, // the 193rd
        {193, "veh.0.max_speed", SettingType::Float},              // the 194th
        {194, "veh.0.nPercentSubmerged", SettingType::Int},
        {195, "veh.0.nDriveType", SettingType::Int8},
        {196, "veh.0.nEngineType", SettingType::Int8},
        {197, "veh.0.FrontLights", SettingType::Int8},
        {198, "veh.0.RearLights", SettingType::Int8},
        {199, "veh.0.VehicleAnimGroup", SettingType::Int8},
        {200, "veh.0.nMonetaryValue", SettingType::Dword},
        {201, "veh.0.modelFlags", SettingType::Dword},
        {202, "veh.0.handlingFlags", SettingType::Dword},
        {203, "veh.0.Mass", SettingType::Float},
        {222, "veh.0.fCollisionDamageMultiplier", SettingType::Float},
        {223, "veh.0.SuspensionBiasBetweenFrontandRear", SettingType::Float},
        {224, "veh.0.SuspensionAntiDiveMultiplier", SettingType::Float},
        {225, "veh.0.fSeatOffsetDistance", SettingType::Float},
        {226, "veh.0.ABS", SettingType::Int8},
        {227, "veh.0.nNumberOfGears", SettingType::Int8},           // each model's last
        {228, "veh.1.max_speed", SettingType::Float},
        {193 + 35 * 10, "veh.10.max_speed", SettingType::Float},
        {193 + 35 * 18 - 1, "veh.17.nNumberOfGears", SettingType::Int8},   // 417, the Leviathan: then its flying values
        {193 + 35 * 18, "veh.17.Flight.Thrust", SettingType::Float},
        {193 + 35 * 18 + 20, "veh.17.Flight.SpeedResZ", SettingType::Float},
        {193 + 35 * 18 + 21, "veh.18.max_speed", SettingType::Float},
        {8478, "veh.211.fSeatOffsetDistance", SettingType::Float},
        {8479, "veh.211.ABS", SettingType::Int8},
        {8480, "veh.211.nNumberOfGears", SettingType::Int8},
        {8481, "menu.language", SettingType::Int},                  // the last
    };
    // SCOPED_TRACE puts the key in any failure message, since many rows share one loop.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(registry[row.index].key, row.key);
        EXPECT_EQ(registry[row.index].typeTag, row.type);
    }

    // A duplicate key would make the set smaller than the registry, because the set keeps only one
    // copy of each key.
    std::set<std::string> keys;
    for (const SettingEntry& entry : registry)
        keys.insert(entry.key);
    EXPECT_EQ(keys.size(), registry.size()) << "keys are unique";
}

// The registry holds pointers into the live variables, not copies; comparing addresses shows that
// a profile load writes straight to the menu key, the style colours and the handling records.
TEST_F(ProfileRegistry, EntriesBindTheLiveVariables) {
    ImGuiStyle& style = ImGui::GetStyle();
    struct Row { const char* key; const void* target; };
    const Row rows[] = {
        {"menu.key", &g_menu->toggleKey},
        {"menu.clr.Text[0]", &style.Colors[ImGuiCol_Text].x},
        {"menu.clr.WindowBg[3]", &style.Colors[ImGuiCol_WindowBg].w},
        {"menu.clr.TextSelectedBg[1]", &style.Colors[ImGuiCol_TextSelectedBg].y},
        {"menu.clr.ModalWindowDimBg[2]", &style.Colors[ImGuiCol_ModalWindowDimBg].z},
        {"veh.0.max_speed", &Live(0).max_speed},                 // model 400
        {"veh.0.nDriveType", &Live(0).nDriveType},
        {"veh.17.fBrakeBias", &Live(17).fBrakeBias},
        {"veh.211.handlingFlags", &Live(211).handlingFlags},     // model 611
        {"veh.211.fSeatOffsetDistance", &Live(211).fSeatOffsetDistance},
        {"veh.5.ABS", &Live(5).ABS},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const SettingEntry* entry = Find(row.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->target, row.target);
    }
}

// Builds a target-to-key map over the whole registry, so the Table slots can be checked against
// every entry and not just the colour block.
TEST_F(ProfileRegistry, The48ColoursAreBoundByNameAndNoTableSlotIsASetting) {
    ImGuiStyle& style = ImGui::GetStyle();
    ASSERT_EQ(ImGuiCol_COUNT, 53) << "Dear ImGui 1.86";
    std::map<const void*, std::string> bound;
    for (const SettingEntry& entry : Registry())
        bound[entry.target] = entry.key;

    // Colour i fills indexes 1 + 4i to 4 + 4i, with component k taking x, y, z and w in that
    // order; for example, TextSelectedBg is i = 42, so its first float is at 169.
    for (int i = 0; i < kMenuColorCount; ++i) {
        const int slot = MenuColorSlot(i);
        const std::string name = ImGui::GetStyleColorName(slot);
        SCOPED_TRACE(name);
        ASSERT_GE(slot, 0);
        EXPECT_EQ(std::string(ImGui::GetStyleColorName(slot)), name);
        const float* components[4] = {&style.Colors[slot].x, &style.Colors[slot].y, &style.Colors[slot].z, &style.Colors[slot].w};
        for (int k = 0; k < 4; ++k) {
            // MenuColorSlot maps a colour's place in the registry to its ImGui slot, and the key
            // is built from that slot's ImGui name, so the order and the names come from the same
            // mapping.
            const SettingEntry& entry = Registry()[static_cast<size_t>(1 + 4 * i + k)];
            EXPECT_EQ(entry.key, "menu.clr." + name + "[" + std::to_string(k) + "]");
            EXPECT_EQ(entry.target, components[k]);
        }
    }
    // These five Table colours are the 53 − 48 slots that get no key; none of their four
    // components may be the target of any entry.
    for (int slot : {ImGuiCol_TableHeaderBg, ImGuiCol_TableBorderStrong, ImGuiCol_TableBorderLight, ImGuiCol_TableRowBg,
                     ImGuiCol_TableRowBgAlt}) {
        SCOPED_TRACE(ImGui::GetStyleColorName(slot));
        for (const float* component : {&style.Colors[slot].x, &style.Colors[slot].y, &style.Colors[slot].z, &style.Colors[slot].w})
            EXPECT_EQ(bound.count(component), 0u);
    }
}

// Because entries point at the live data, a change made through the tables shows up through the
// registry at once, with no sync step; each cast uses the entry's type: float, int8, or int32 for
// the key.
TEST_F(ProfileRegistry, ChangesThroughTheLiveTablesAreSeenThroughTheRegistry) {
    Live(5).Mass = 4321.5f;
    Live(5).nDriveType = 'R';
    g_menu->toggleKey = 0x77;
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 0.25f;
    EXPECT_EQ(*static_cast<const float*>(Find("veh.5.Mass")->target), 4321.5f);
    EXPECT_EQ(*static_cast<const int8_t*>(Find("veh.5.nDriveType")->target), 'R');
    EXPECT_EQ(*static_cast<const int32_t*>(Find("menu.key")->target), 0x77);
    EXPECT_EQ(*static_cast<const float*>(Find("menu.clr.WindowBg[3]")->target), 0.25f);
}

// A toggle key that no key sends, that never reaches the menu or that the menu needs would lock it
// out or close it under the player's hands: the key is left out of the load, named with why, the key
// in force stays and the rest of the file loads.
TEST_F(ProfileRegistry, ToggleKeysThatCannotOpenTheMenuAreRefusedWithTheReason) {
    // A refused key is left out with the text "N cannot open the menu: reason", where N is the
    // value as an integer; an accepted key has an empty reason and is taken as stod's value cut to
    // int32, so "122.5" gives 122.
    struct Row { const char* value; const char* reason; };   // reason "" for a key that is taken
    const Row rows[] = {
        {"0", "no key sends it"}, {"-5", "no key sends it"}, {"255", "no key sends it"}, {"99999", "no key sends it"},
        {"1", "it is a mouse button"}, {"2", "it is a mouse button"}, {"4", "it is a mouse button"},
        {"5", "it is a mouse button"}, {"6", "it is a mouse button"},
        {"122.5", ""}, {"3", ""}, {"27", ""}, {"65", ""}, {"45", ""}, {"36", ""}, {"254", ""},
        {"16", "the menu needs it"} /* Shift */, {"17", "the menu needs it"} /* Ctrl */, {"8", "the menu needs it"},
        {"13", "the menu needs it"}, {"9", "the menu needs it"}, {"46", "the menu needs it"} /* Delete */,
        {"37", "the menu needs it"}, {"38", "the menu needs it"}, {"39", "the menu needs it"}, {"40", "the menu needs it"},
        {"121", "Windows reports it as a system key"} /* F10 */, {"18", "Windows reports it as a system key"},
        {"164", "Windows reports it as a system key"}, {"165", "Windows reports it as a system key"},
        {"160", "Windows reports that key as Shift or Ctrl"}, {"163", "Windows reports that key as Shift or Ctrl"},
    };
    // Each row resets the key to 0x78 and the Mass to 1000, so a refused key can be seen to leave
    // 0x78 in place while the Mass from the same file still changes to 2000.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        g_menu->toggleKey = 0x78;
        Live(5).Mass = 1000.0f;
        gw::test::WriteFile(dir_.Profile("key.gripwise"),
                            std::string("{\"veh.5.Mass\": 2000, \"menu.key\": ") + row.value + "}");
        // The load still returns true when a key is refused; the refusal shows only as a "left out
        // (1)" note in LastProfileOutcome.
        const bool loaded = LoadProfile("key.gripwise");
        if (*row.reason == '\0') {
            EXPECT_TRUE(loaded) << LastProfileOutcome();
            EXPECT_EQ(g_menu->toggleKey, static_cast<int32_t>(std::stod(row.value)));
            continue;
        }
        EXPECT_TRUE(loaded);
        // stoll drops the fraction and keeps the sign, matching the integer form of the value in
        // the message, such as "-5" or "99999".
        const std::string number = std::to_string(std::stoll(row.value));
        EXPECT_EQ(LastProfileOutcome(), "Loaded \"key.gripwise\"; left out (1): menu.key: " + number +
                                            " cannot open the menu: " + row.reason);
        EXPECT_EQ(g_menu->toggleKey, 0x78);
        EXPECT_EQ(Live(5).Mass, 2000.0f) << "the rest of the file loads";
    }
}

// A plain TEST with no fixture, because each row needs its own directory layout; it boots once and
// then calls RegisterSettings again for each layout.
TEST(ProfileFolder, IsMadeSureOfAtRegistration) {
    using Layout = TempGameDir::Layout;
    struct Row { const char* name; Layout layout; bool folderReady; };
    const Row rows[] = {
        {"folder present", Layout::ProfileFolder, true},
        {"only SAMPFUNCS: the last level is created", Layout::SampfuncsOnly, true},
        {"no SAMPFUNCS: parents are not created, the settings registered all the same", Layout::Nothing, false},
    };
    // Booting once here gives the GUI context and the live tables whose addresses RegisterSettings
    // binds.
    sim::Boot();
    sim::Frame();
    ImGui::GetStyle();                       // the start-up sequence made the GUI context
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row has its own temporary directory, which also becomes the game directory that
        // RegisterSettings looks at.
        TempGameDir dir(row.layout);
        if (row.layout == Layout::ProfileFolder)
            gw::test::WriteFile(dir.Profile("keep.gripwise"), "{}");
        const auto before = gw::test::Tree(dir.Root());
        // The return value tells only whether the profile folder is ready; the registry is filled
        // to full size either way, so the settings still work without a folder.
        EXPECT_EQ(RegisterSettings(AllSettings()), row.folderReady);
        EXPECT_EQ(TheProfileLibrary().registry.size(), kFullRegistrySize);
        EXPECT_EQ(fs::is_directory(dir.Folder()), row.folderReady);
        if (row.layout == Layout::ProfileFolder) {
            EXPECT_EQ(gw::test::Tree(dir.Root()), before) << "an existing folder is left untouched";
            EXPECT_EQ(gw::test::ReadFile(dir.Profile("keep.gripwise")), "{}");
        }
        // With no SAMPFUNCS folder nothing is written at all, so an empty tree shows that no
        // parent directory was made.
        if (row.layout == Layout::Nothing) {
            EXPECT_TRUE(gw::test::Tree(dir.Root()).empty());
        }
    }
}

// ParseProfile applies values straight to the live tables; a value outside its domain goes into
// leftOut as one message naming the key, and the call itself still succeeds.
TEST_F(ProfileRegistry, AHandlingValueOutsideItsDomainIsLeftOutNamingTheKey) {
    struct Row { const char* profile; const char* error; };
    const Row rows[] = {
        {R"({"veh.0.Mass": 0})", "veh.0.Mass: 0 must be above 0"},
        {R"({"veh.0.Mass": -5})", "veh.0.Mass: -5 must be above 0"},
        {R"({"veh.0.Mass": 1e-45})", "veh.0.Mass: 1e-45 is too small: the game divides by it"},   // 1 / mass: infinity
        {R"({"veh.2.TurnMass": 2.9e-39})", "veh.2.TurnMass: 2.9e-39 is too small: the game divides by it"},
        {R"({"veh.0.fEngineInertia": 0})", "veh.0.fEngineInertia: 0 must not be 0"},
        {R"({"veh.0.nPercentSubmerged": 0})", "veh.0.nPercentSubmerged: 0 must be above 0"},
        {R"({"veh.0.ABS": 2})", "veh.0.ABS 2: one of 0, 1"},
        {R"({"veh.0.ABS": -1})", "veh.0.ABS -1: one of 0, 1"},
        {R"({"veh.0.nDriveType": 0})", "veh.0.nDriveType 0: one of 4, F, R"},
        {R"({"veh.0.nEngineType": 1})", "veh.0.nEngineType 1: one of P, D, E"},
        {R"({"veh.0.FrontLights": 9})", "veh.0.FrontLights: 9 is out of range (0 to 3)"},
        {R"({"veh.0.VehicleAnimGroup": -100})", "veh.0.VehicleAnimGroup: -100 is out of range (0 to 29)"},
        {R"({"veh.0.SuspensionUpperLimit": -0.2})", "veh.0.SuspensionUpperLimit: -0.2 must be above the lower limit -0.14 + 0.01"},
        {R"({"veh.0.SuspensionLowerLimit": 0.275})", "veh.0.SuspensionLowerLimit: 0.28 must be above the lower limit 0.275 + 0.01"},
    };
    // Takes a copy of every record, so each rejected row can be checked to leave all models and
    // the toggle key exactly as they were.
    std::vector<HandlingRecord> before;
    for (int i = 0; i < kModelCount; ++i)
        before.push_back(Live(i));
    const int32_t key = g_menu->toggleKey;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.profile);
        ProfileDocument document;
        TranslatedText error;
        std::vector<TranslatedText> leftOut;
        EXPECT_TRUE(ParseProfile(row.profile, Registry(), document, error, leftOut)) << test::English(error);
        ASSERT_EQ(leftOut.size(), 1u);
        EXPECT_EQ(test::English(leftOut[0]), row.error);
        for (int i = 0; i < kModelCount; ++i)
            ASSERT_TRUE(test::SameRecord(Live(i), before[static_cast<size_t>(i)])) << i;
        EXPECT_EQ(g_menu->toggleKey, key);
    }

    // The rest of the file is taken.
    ProfileDocument document;
    TranslatedText error;
    std::vector<TranslatedText> leftOut;
    // A mixed file: the good keys are applied, the two bad ones are left out in file order, and
    // veh.1 keeps its old Mass and ABS while its TurnMass still changes.
    ASSERT_TRUE(ParseProfile(R"({"menu.key": 122, "veh.0.Mass": 2000, "veh.1.ABS": 5, "veh.1.Mass": 1e-45, "veh.1.TurnMass": 3000})",
                             Registry(), document, error, leftOut));
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_EQ(test::English(leftOut[0]), "veh.1.ABS 5: one of 0, 1");
    EXPECT_EQ(test::English(leftOut[1]), "veh.1.Mass: 1e-45 is too small: the game divides by it");
    EXPECT_EQ(g_menu->toggleKey, 122);
    EXPECT_EQ(Live(0).Mass, 2000.0f);
    EXPECT_EQ(Live(1).Mass, before[1].Mass);
    EXPECT_EQ(Live(1).ABS, before[1].ABS);
    EXPECT_EQ(Live(1).TurnMass, 3000.0f);
}

// A value outside its usual range is still taken when the live record already holds it, as with 40
// for model 3, while model 1's 29 lies inside 0 to 29.
TEST_F(ProfileRegistry, ProfileHandlingValuesInTheirDomainOrHeldAlreadyAreTaken) {
    Live(3).VehicleAnimGroup = 40;       // as a modified game may hold it
    const int gears = Live(0).nNumberOfGears;
    ProfileDocument document;
    TranslatedText error;
    std::vector<TranslatedText> leftOut;
    // 68 is the code of 'D', and 3.4028235e38 is FLT_MAX, the largest finite float.
    ASSERT_TRUE(ParseProfile(R"({"veh.0.nEngineType": 68, "veh.0.Mass": 3.4028235e38, "veh.0.SuspensionLowerLimit": 0.2,
                               "veh.3.VehicleAnimGroup": 40, "veh.1.VehicleAnimGroup": 29})",
                             Registry(), document, error, leftOut))
        << test::English(error);
    EXPECT_TRUE(leftOut.empty());
    // The engine-type key sets the engine-type byte only: the gears stay.
    EXPECT_EQ(Live(0).nEngineType, 'D');
    EXPECT_EQ(Live(0).nNumberOfGears, gears);
    EXPECT_EQ(Live(0).Mass, FLT_MAX);
    EXPECT_EQ(Live(3).VehicleAnimGroup, 40);
    EXPECT_EQ(Live(1).VehicleAnimGroup, 29);
    // The frame copies the live record into the game's entry for model 400; the bytes at 0x75 and
    // 0x76 show that the engine type changed and the gears did not.
    sim::Frame();
    EXPECT_EQ(testbed::Read<uint8_t>(testbed::EntryAddress(400) + 0x76), gears);
    EXPECT_EQ(testbed::Read<uint8_t>(testbed::EntryAddress(400) + 0x75), 'D');
}

// Profiles written before the number of gears had a key held it in nEngineType's second byte: they
// load to the same engine type and gears as before.
TEST_F(ProfileRegistry, FormerEngineTypeBytesGiveTheEngineTypeAndTheGears) {
    // Each old value packs the engine letter in its low byte and the gears in the next byte; for
    // example, 848 = 3 × 256 + 80, where 80 is 'P'.
    struct Row {
        const char* profile;
        int8_t engine, gears;
    };
    // 1360 = 5 × 256 + 80 would give 5 gears, but the file's own nNumberOfGears key of 2 wins; 69
    // is below 256, so it holds only the letter 'E'.
    const Row rows[] = {
        {R"({"veh.0.nEngineType": 848})", 'P', 3},                                     // 'P', 3 gears
        {R"({"veh.0.nEngineType": 1140851780})", 'D', 4},                              // 'D', 4 gears, the game's 0x00, 0x44
        {R"({"veh.0.nEngineType": 1360, "veh.0.nNumberOfGears": 2})", 'P', 2},         // a key of its own wins
        {R"({"veh.0.nEngineType": 69})", 'E', 5},                                      // a byte alone: gears stay
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.profile);
        // The gears are reset to 5 for each row, so a row that sets no gears can be seen to keep
        // 5.
        Live(0).nNumberOfGears = 5;
        ProfileDocument document;
        TranslatedText error;
        std::vector<TranslatedText> leftOut;
        ASSERT_TRUE(ParseProfile(row.profile, Registry(), document, error, leftOut)) << test::English(error);
        EXPECT_TRUE(leftOut.empty());
        EXPECT_EQ(Live(0).nEngineType, row.engine);
        EXPECT_EQ(Live(0).nNumberOfGears, row.gears);
    }
    // 'P', 7 gears: the engine type is taken, the gears are left out.
    Live(0).nNumberOfGears = 5;
    ProfileDocument document;
    TranslatedText error;
    std::vector<TranslatedText> leftOut;
    // 1872 = 7 × 256 + 80: 'P' is in range and taken, but 7 gears is outside 1 to 5, so only the
    // gears are left out and the 5 stays.
    ASSERT_TRUE(ParseProfile(R"({"veh.0.nEngineType": 1872})", Registry(), document, error, leftOut)) << test::English(error);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(test::English(leftOut[0]), "veh.0.nNumberOfGears: 7 is out of range (1 to 5)");
    EXPECT_EQ(Live(0).nEngineType, 'P');
    EXPECT_EQ(Live(0).nNumberOfGears, 5);
}
