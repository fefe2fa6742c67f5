// The Tuning tab: the live read-out's hints and dashes, "Clear", and the read-out and results table
// fully visible in the 700 x 414 window in every language.
#include "menu_test_support.h"

#include "common/game_drive.h"
#include "common/testbed_memory.h"
#include "test_bench/driving_runs.h"
#include "handling/handling_store.h"
#include "language/language.h"

#include <imgui_internal.h>

#include <limits>

using namespace gw;

namespace {

constexpr int kInfernus = 411;

// An acceleration and a braking run with the factory handling, then with the tuned one: every cell
// of the table holds a value.
void DriveRuns() {
    sim::Drive(kInfernus);
    for (int kind = 0; kind < 2; ++kind) {
        DriveFactoryHandling(kind == 0 ? kInfernus - kFirstModelId : kNoModel);
        seed::SetSpeedTrace({{0, 0}});
        sim::Frames(2);
        seed::SetPedals(1, 0);
        seed::SetSpeedTrace({{0, 0}, {100, kind == 0 ? 900.0 : 1080.0}});
        sim::Frames(1250);
        seed::SetPedals(0, 1);
        seed::SetSpeedTrace({{0, 216}, {6, 0}});
        sim::Frames(450);
    }
}

} // namespace

TEST(MenuTuning, ReadoutAndTableFitTheWindowInEveryLanguage) {
    test::BootWithMenuOpen();
    ClearAllResults();
    DriveRuns();
    test::ClickOrFail("Tuning");
    for (int language = 0; language < kLanguageCount; ++language) {
        SCOPED_TRACE(language);
        LanguageSetting() = language;
        sim::Frames(2);
        const sim::Widget table = sim::FindWidget("##BenchResults");
        ASSERT_TRUE(table.found);
        const ImGuiWindow* window = ImGui::FindWindowByName(table.window.c_str());
        ASSERT_NE(window, nullptr);
        EXPECT_LE(table.rect.Max.y, window->InnerClipRect.Max.y);   // no row below the window's edge
        const ImGuiTable* columns = ImGui::TableFindByID(table.id);
        ASSERT_NE(columns, nullptr);
        EXPECT_LE(columns->ColumnsAutoFitWidth, columns->OuterRect.GetWidth() + 0.5f);   // no cell clipped
        EXPECT_EQ(window->ScrollMax.y, 0.0f);
        EXPECT_TRUE(sim::TextOnScreen(Text(TextId::BenchBrakeDistance)));
    }
    LanguageSetting() = 0;
    sim::Frame();
    // The tags and the Difference column's sign are explained over the table.
    test::Hover("##BenchResults");
    sim::Frame();
    EXPECT_TRUE(sim::TextOnScreen("mixed: the handling was changed during the run")) << sim::ScreenText();
    EXPECT_TRUE(sim::TextOnScreen("Difference: best tuned minus best factory")) << sim::ScreenText();
}

TEST(MenuTuning, ReadoutHintsAndDashes) {
    test::BootWithMenuOpen();
    test::ClickOrFail("Tuning");
    struct Row { const char* what; void (*seat)(); const char* shown; };
    const Row rows[] = {
        {"on foot", [] { sim::Leave(); }, "Drive a vehicle to see it measured."},
        {"passenger", [] { sim::Ride(kInfernus); }, "Only the driver's vehicle is measured."},
        {"driving", [] { sim::Drive(kInfernus); }, "0 km/h"},
        {"speed not finite", [] {
             testbed::Write(sim::SeatVehicle() + testbed::kVehicleMoveSpeed, std::numeric_limits<float>::infinity());
         }, "— km/h"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.seat();
        sim::Frame();
        EXPECT_TRUE(sim::TextOnScreen(row.shown)) << sim::ScreenText();
    }
    EXPECT_FALSE(sim::TextOnScreen("rpm"));
}

TEST(MenuTuning, ClearForgetsTheSelectedModelsRuns) {
    test::BootWithMenuOpen();
    ClearAllResults();
    DriveRuns();
    test::ClickOrFail("Tuning");
    ASSERT_TRUE(ResultsOf(kInfernus)->hasLastAcceleration);
    test::ClickOrFail("Clear");
    EXPECT_FALSE(ResultsOf(kInfernus)->hasLastAcceleration);
    EXPECT_FALSE(ResultsOf(kInfernus)->measures[kMeasureBrakeDistance].hasLast);
    EXPECT_TRUE(sim::TextOnScreen("No runs yet"));
}
