// The Handling tab's sections of the bike, flying and boat values ("Bike", "Flight", "Boat"), driven
// as a player drives them; checked in the game's entries through the testbed's own table.
#include "menu_test_support.h"
#include "test_support.h"

#include "handling/edit_history.h"
#include "handling/handling_store.h"
#include "handling/vehicle_catalogue.h"
#include "language/language.h"
#include "menu/handling_tab.h"

#include "common/testbed_memory.h"

#include <cmath>
#include <string>
#include <vector>

using namespace gw;
using namespace gw::test;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct EnglishAfterwards {
    ~EnglishAfterwards() { LanguageSetting() = static_cast<int32_t>(Language::English); }
};

void SelectModel(int modelId) {
    g_menu->selectedIndex = modelId - kFirstModelId;
    sim::Frames(2);   // a new selection lays its editors out on the frame after it
}

// A value of the model's entry as the game holds it, read through the testbed's own table.
double GameValue(int modelId, const std::string& name) {
    const testbed::EntryField* field = testbed::FindEntryField(name);
    if (field == nullptr)
        return NAN;
    const uint32_t entry = testbed::EntryAddress(modelId, testbed::ArrayOfField(*field));
    return entry != 0 ? testbed::ReadField(entry, *field) : NAN;
}

// The game's form of an angle in degrees: the sine, or radians.
float Sine(double degrees) { return static_cast<float>(std::sin(degrees * kPi / 180.0)); }
float Radians(double degrees) { return static_cast<float>(degrees * kPi / 180.0); }

std::string MarkedName(int modelId) { return std::string(VehicleCatalogue[modelId - kFirstModelId]) + " *"; }

} // namespace

// Each model shows the sections of the tables it has, every value of a table in it, the X, Y and Z
// of a value on one row; every label lies whole inside the editors' region in either language.
TEST(TableEditors, SectionsFollowTheTablesOfTheSelectedModel) {
    EnglishAfterwards english;
    BootWithMenuOpen();
    struct Row { int model; bool has[3]; };   // bike, flight, boat
    const Row rows[] = {
        {411, {false, false, false}},   // Infernus: a car
        {522, {true, false, false}},    // NRG-500
        {471, {true, false, false}},    // the quad bike
        {509, {true, false, false}},    // BMX
        {487, {false, true, false}},    // Maverick
        {430, {false, false, true}},    // Predator
        {460, {false, true, true}},     // Skimmer
    };
    const char* const sections[][2] = {{"Bike", "Bike.MaxLean"}, {"Flight", "Flight.SpeedResZ"}, {"Boat", "Boat.LookLRBehindCamHeight"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        SelectModel(row.model);
        for (int t = 0; t < 3; ++t) {
            EXPECT_EQ(sim::FindWidget(sections[t][0]).found, row.has[t]) << sections[t][0];
            EXPECT_EQ(sim::FindWidget(sections[t][1]).found, row.has[t]) << sections[t][1];
        }
    }

    const float regionRight = EditorsRegion()->InnerClipRect.Max.x;
    for (Language language : {Language::English, Language::Russian}) {
        LanguageSetting() = static_cast<int32_t>(language);
        for (int model : {522, 460}) {
            SCOPED_TRACE(model);
            SelectModel(model);
            for (const sim::Widget& widget : sim::ScreenWidgets()) {
                const bool tableValue = widget.label.find("###Bike.") != std::string::npos ||
                                        widget.label.find("###Flight.") != std::string::npos ||
                                        widget.label.find("###Boat.") != std::string::npos;
                EXPECT_TRUE(!tableValue || widget.rect.Max.x <= regionRight) << widget.label << " cut by the region's edge";
            }
        }
    }
    LanguageSetting() = static_cast<int32_t>(Language::English);
    SelectModel(460);
    for (const char* value : {"Flight.TurnRes", "Flight.SpeedRes", "Boat.MoveRes", "Boat.TurnRes"}) {
        SCOPED_TRACE(value);
        const std::string name = value;
        const sim::Widget x = sim::FindWidget(name + "X"), y = sim::FindWidget(name + "Y"), z = sim::FindWidget(name + "Z");
        ASSERT_TRUE(x.found && y.found && z.found);
        EXPECT_EQ(x.rect.Min.y, z.rect.Min.y) << "on one row";
        EXPECT_LT(x.rect.Max.x, y.rect.Min.x);
        EXPECT_LT(y.rect.Max.x, z.rect.Min.x);
    }
    EXPECT_NE(sim::FindWidget("Flight.TurnResX").id, sim::FindWidget("Boat.TurnResX").id);
}

// A drag in degrees stores the sine; models sharing the bike entry follow; the tooltip holds the
// factory value in degrees and what the value does, in either language.
TEST(TableEditors, AnAngleIsEditedInDegreesAndHeldAsTheGameHoldsIt) {
    EnglishAfterwards english;
    BootWithMenuOpen();
    SelectModel(448);   // shares its bike entry with 462
    HandlingSlider slider{};
    ASSERT_TRUE(FindHandlingSlider("MaxLean", slider, 448 - kFirstModelId));
    EXPECT_STREQ(slider.label, "Bike.MaxLean");
    EXPECT_EQ(slider.max, 90.0f);
    ASSERT_TRUE(ScrollEditorsTo("Bike.MaxLean"));
    ASSERT_TRUE(sim::DragSlider("Bike.MaxLean", 30.0f, slider.min, slider.max)) << sim::LastInputError();
    sim::Frame();
    const float stored = Live(448 - kFirstModelId).Bike[4];
    EXPECT_NEAR(std::asin(stored) * 180.0 / kPi, 30.0, 0.5) << "degrees on the slider";
    EXPECT_EQ(GameValue(448, "Bike.MaxLean"), stored);
    EXPECT_EQ(Live(462 - kFirstModelId).Bike[4], stored) << "the model sharing the entry";

    char factory[32];
    std::snprintf(factory, sizeof factory, "%g", std::asin(Factory(448 - kFirstModelId).Bike[4]) * 180.0 / kPi);
    Hover("Bike.MaxLean");
    EXPECT_TRUE(sim::TextOnScreen(std::string("Default: ") + factory + "\xC2\xB0")) << sim::ScreenText();
    EXPECT_TRUE(sim::TextOnScreen("The furthest the bike leans into a turn, in degrees.")) << sim::ScreenText();
    LanguageSetting() = static_cast<int32_t>(Language::Russian);
    Hover("Bike.MaxLean");
    EXPECT_TRUE(sim::TextOnScreen(std::string("По умолчанию: ") + factory)) << sim::ScreenText();
    EXPECT_TRUE(sim::TextOnScreen("Наибольший наклон в повороте, в градусах.")) << sim::ScreenText();
    EXPECT_TRUE(sim::TextOnScreen("Мотоцикл")) << sim::ScreenText();
}

TEST(TableEditors, ATypedValueOutsideTheValuesDomainIsRefused) {
    BootWithMenuOpen();
    struct Row {
        int model;
        const char* value;
        const char* typed;
        double taken;   // as the game holds it; NAN: refused, the value stays
    };
    const Row rows[] = {
        {522, "Bike.MaxLean", "30", Sine(30)},
        {522, "Bike.MaxLean", "95", NAN},
        {522, "Bike.MaxLean", "-90.5", NAN},
        {522, "Bike.MaxLean", "1e39", NAN},
        {522, "Bike.StoppieAng", "-90", -1.0},
        {522, "Bike.FullAnimLean", "90", Radians(90)},
        {522, "Bike.FullAnimLean", "91", NAN},
        {522, "Bike.LeanFwdCOM", "5", 5.0},           // beyond the slider's range: taken
        {487, "Flight.TurnResY", "1e39", NAN},
        {487, "Flight.TurnResY", "-2", -2.0},
        {430, "Boat.ThrustY", "0x1p3", NAN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.value) + " " + row.typed);
        SelectModel(row.model);
        const double before = GameValue(row.model, row.value);
        ASSERT_TRUE(ScrollEditorsTo(row.value));
        TypeOverDragFieldAt(sim::FindWidget(row.value).Centre(), row.typed);
        sim::PressKey(win32::kVkReturn);
        sim::Frame();
        EXPECT_EQ(GameValue(row.model, row.value), std::isnan(row.taken) ? before : row.taken);
        RestoreModel(row.model - kFirstModelId);
        sim::Frame();
    }
}

// Reset to default, Copy value and Paste value (the angles in degrees), one undoable step each, the
// change mark and "Modified only" following.
TEST(TableEditors, EachValuesMenuResetsCopiesAndPastesInOneStepEach) {
    BootWithMenuOpen();
    std::string& clipboard = sim::GetLoader().clipboard;
    struct Row {
        int model;
        const char* value;
        const char* pasted;
        double stored;              // as the game holds it after the paste
        const char* copied;
        std::vector<const char*> refused;
    };
    const Row rows[] = {
        {522, "Bike.MaxLean", "30", Sine(30), "30", {"91", "-90.5", "nan", "1e39", "30 deg", ""}},
        {522, "Bike.FullAnimLean", " -45 ", Radians(-45), "-45", {"-91"}},
        {487, "Flight.Thrust", "1.25", 1.25, "1.25", {"inf", "0x1p3"}},
        {430, "Boat.MoveResY", "0.5", 0.5, "0.5", {"1e39"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        SelectModel(row.model);
        const double factory = GameValue(row.model, row.value);
        const size_t steps = UndoDepth();

        clipboard = row.pasted;
        EditorMenuChoice(row.value, "Paste value");
        EXPECT_EQ(GameValue(row.model, row.value), row.stored);
        ClickOrFail("Modified only");
        EXPECT_TRUE(sim::FindWidget(MarkedName(row.model)).found) << "the change mark follows";
        EXPECT_FALSE(sim::FindWidget("Landstalker").found) << "only the modified models";
        ClickOrFail("Modified only");
        EditorMenuChoice(row.value, "Copy value");
        EXPECT_EQ(clipboard, row.copied);
        for (const char* refused : row.refused) {
            SCOPED_TRACE(refused);
            clipboard = refused;
            EditorMenuChoice(row.value, "Paste value");
            EXPECT_EQ(GameValue(row.model, row.value), row.stored);
        }
        EditorMenuChoice(row.value, "Reset to default");
        EXPECT_EQ(GameValue(row.model, row.value), factory);
        EXPECT_FALSE(sim::FindWidget(MarkedName(row.model)).found);

        EXPECT_EQ(UndoDepth(), steps + 2) << "the paste and the reset, one step each";
        Shortcut(kVkZ);
        sim::Frame();
        EXPECT_EQ(GameValue(row.model, row.value), row.stored);
        Shortcut(kVkZ);
        sim::Frame();
        EXPECT_EQ(GameValue(row.model, row.value), factory);
        EXPECT_TRUE(SameRecord(Live(row.model - kFirstModelId), Factory(row.model - kFirstModelId)));
    }
}

// Every model's own factory value lies within its editor's range, however far from the usual ones
// (mass 60,000, turn mass 9,000,000, drag 120, a boat's traction multiplier -4, a limit of 15).
TEST(HandlingEditors, EveryModelsRangeHoldsItsFactoryValues) {
    BootWithMenuOpen();
    for (int model = 0; model < kModelCount; ++model)
        for (const HandlingField& field : kHandlingFields) {
            const bool slid = field.type == FieldType::Float || field.offset == offsetof(HandlingRecord, nPercentSubmerged);
            if (!slid || !ModelUsesTable(model, field.table))
                continue;
            SCOPED_TRACE(std::to_string(model + kFirstModelId) + " " + field.name);
            HandlingSlider slider{};
            ASSERT_TRUE(FindHandlingSlider(field.name, slider, model));
            const float shown = static_cast<float>(ShownValue(field, FieldValue(Factory(model), field)));
            EXPECT_LE(slider.min, shown);
            EXPECT_GE(slider.max, shown);
        }
}

// A scripted drag names a value by its name or by its label; a label two tables share is the one
// of the first table the model has.
TEST(TableEditors, ScriptedDragsFindTheValuesSlider) {
    BootWithMenuOpen();
    struct Row { const char* label; int model; const char* found; };
    const Row rows[] = {
        {"Bike.MaxLean", kNoModel, "Bike.MaxLean"},
        {"WheelieAng", kNoModel, "Bike.WheelieAng"},
        {"TurnResX", 430 - kFirstModelId, "Boat.TurnResX"},
        {"TurnResX", 487 - kFirstModelId, "Flight.TurnResX"},
        {"TurnResX", 460 - kFirstModelId, "Flight.TurnResX"},
        {"Flight.TurnRes", kNoModel, nullptr},
        {"Bike", kNoModel, nullptr},
        {"Bike.", kNoModel, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.label) + " " + std::to_string(row.model));
        HandlingSlider slider{};
        ASSERT_EQ(FindHandlingSlider(row.label, slider, row.model), row.found != nullptr);
        if (row.found != nullptr) {
            EXPECT_STREQ(slider.label, row.found);
        }
    }
}
