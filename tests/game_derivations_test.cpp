// The game's load-time derivations against the worked values of the game's own recipe for models of
// its factory data (single precision, compared within 1e-5 relative: the game's x87 may round
// differently).
#include <gtest/gtest.h>

#include "game/game_derivations.h"
#include "test_support.h"

#include <cmath>

using namespace gw;

namespace {

// The absolute 1e-6 keeps a margin for expected values at or near 0. For example, 1.228002 allows
// 1e-5 × 1.228002 + 1e-6 ≈ 1.33e-5.
void ExpectNear(float actual, double expected) {
    EXPECT_NEAR(actual, expected, 1e-5 * std::fabs(expected) + 1e-6) << "expected " << expected;
}

} // namespace

// The bit patterns are compared rather than the values, so a constant off by a single unit in the
// last place fails.
TEST(GameDerivations, LoadTimeConstantsAreTheGamesOwn) {
    EXPECT_EQ(test::FloatBits(kFileVelocityScale), 0x3BB60B6Au);
    EXPECT_EQ(test::FloatBits(kAccelerationWriteScale), 0x39D1B717u);
}

// A factory line's max velocity, drag, engine acceleration and drive type, loaded as the game does.
TEST(GameDerivations, LoadedSpeedsOfFactoryLines) {
    // The fields top, max and reverse are the speeds expected after loading; stored is the engine
    // acceleration as the game keeps it.
    struct Row {
        const char* name;
        int index;
        double kmh;
        float drag;
        double acceleration;
        char drive;
        uint32_t flags;
        double top, max, reverse, stored;
    };
    // In the LANDSTAL and INFERNUS rows, max is 5/6 of top and reverse is a quarter of top
    // negated. The rows that break this pattern (RHINO, RCBANDIT, DUMPER, BIKE) take other paths
    // in the recipe.
    const Row rows[] = {
        {"LANDSTAL", 0, 160.0, 2.5f, 25.0, '4', 0x500002, 0.874668, 0.728890, -0.218667, 0.001},
        {"INFERNUS", 11, 240.0, 1.5f, 30.0, '4', 0xC04000, 1.228002, 1.023335, -0.307000, 0.0012},
        {"RHINO", 29, 80.0, 5.0f, 40.0, '4', 0x308840, 0.521334, 0.434445, -0.2, 0.0016},
        {"RCBANDIT", 38, 75.0, 6.0f, 35.0, '4', 0x0, 0.416667, 0.406667, -0.406667, 0.0014},
        {"DUMPER", 6, 110.0, 4.0f, 25.0, 'R', 0x1340201, 0.611112, 0.475926, -0.2, 0.002},
        {"BIKE", 162, 190.0, 4.0f, 50.0, 'R', 0x0, 0.978668, 0.815557, -0.05, 0.004},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const LoadedSpeeds loaded = LoadLineSpeeds(row.kmh, row.drag, row.acceleration, row.index, row.flags);
        // The speeds mean something only when the drag balance ended normally, so a refused
        // balance stops the row before they are compared.
        ASSERT_EQ(loaded.balance.outcome, BalanceOutcome::Ended);
        ExpectNear(loaded.speeds.topGear, row.top);
        ExpectNear(loaded.speeds.max, row.max);
        ExpectNear(loaded.speeds.reverse, row.reverse);
        // The file acceleration is scaled twice and divided by the driven-wheels divisor. LANDSTAL
        // and DUMPER both have 25, yet they store 0.001 ('4') and 0.002 ('R'), so the '4' divisor
        // is twice the 'R' one.
        const float stored = static_cast<float>(row.acceleration) * kFileAccelerationScale * kAccelerationWriteScale /
                             DrivenWheelsDivisor(static_cast<int8_t>(row.drive));
        ExpectNear(stored, row.stored);
    }
}

TEST(GameDerivations, GearTableOfTheInfernus) {
    GameGear gears[6];
    // Index 0 is reverse and 1 to 5 are the forward gears. The top gear changes up at its own max
    // velocity, so no gear lies above it.
    BuildGearTable(gears, 1.228002f, 5, -0.307f);
    ExpectNear(gears[3].maxVelocity, 0.785921);
    ExpectNear(gears[3].changeUpVelocity, 0.712248);
    ExpectNear(gears[3].changeDownVelocity, 0.436677);
    ExpectNear(gears[5].maxVelocity, 1.228002);
    ExpectNear(gears[5].changeUpVelocity, 1.228002);
    // Reverse runs from -0.01 down to the reverse speed, and first gear changes down at -0.01,
    // which is the point where reverse changes up.
    EXPECT_EQ(gears[0].maxVelocity, -0.307f);
    EXPECT_EQ(gears[0].changeUpVelocity, -0.01f);
    EXPECT_EQ(gears[0].changeDownVelocity, -0.307f);
    EXPECT_EQ(gears[1].changeDownVelocity, -0.01f);
    // Fewer gears: the ones above the count stay 0, the top one changes up at the top gear velocity.
    BuildGearTable(gears, 1.0f, 2, -0.3f);
    ExpectNear(gears[2].maxVelocity, 1.0);
    ExpectNear(gears[2].changeUpVelocity, 1.0);
    for (int g = 3; g < 6; ++g)
        EXPECT_EQ(gears[g].maxVelocity + gears[g].changeUpVelocity + gears[g].changeDownVelocity, 0.0f) << g;
}

// Every refused case is reported by its outcome, and no balance, refused or not, takes more than
// kMaxDragBalanceSteps steps.
TEST(GameDerivations, BalanceRefusesWhatWouldNotEnd) {
    struct Row {
        const char* what;
        double kmh;
        float drag;
        double acceleration;
        BalanceOutcome outcome;
    };
    const Row rows[] = {
        {"1e9 km/h: v - 0.01 no longer changes a float", 1e9, 2.0f, 20.0, BalanceOutcome::TooManySteps},
        {"1e6 km/h: half a million steps", 1e6, 2.0f, 20.0, BalanceOutcome::TooManySteps},
        {"engine acceleration 0", 160.0, 2.0f, 0.0, BalanceOutcome::EndsAtZero},
        {"max velocity 0", 0.0, 2.0f, 20.0, BalanceOutcome::EndsAtZero},
        {"max velocity below 0", -50.0, 2.0f, 20.0, BalanceOutcome::EndsAtZero},
        {"negative drag", 160.0, -1.0f, 20.0, BalanceOutcome::NegativeDrag},
        {"a drag under 0.01 reads its other force", 160.0, 0.005f, 20.0, BalanceOutcome::Ended},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Index 0 and flags 0 keep every row on the plain path of the recipe, so only the speed,
        // drag and acceleration vary.
        const LoadedSpeeds loaded = LoadLineSpeeds(row.kmh, row.drag, row.acceleration, 0, 0);
        EXPECT_EQ(loaded.balance.outcome, row.outcome);
        EXPECT_LE(loaded.balance.steps, kMaxDragBalanceSteps);
    }
}

// The figure Copy line writes lands the balance on the top gear velocity it came from.
TEST(GameDerivations, LineVelocityLandsOnTheTopGearVelocity) {
    struct Row {
        const char* name;
        int index;
        float top, drag, stored;
        int8_t drive;
        uint32_t flags;
        bool reachable;
    };
    const Row rows[] = {
        {"an ordinary car", 11, 1.228002f, 1.5f, 0.0012f, '4', 0, true},
        {"the RC Bandit keeps the file's own", 38, 0.416667f, 6.0f, 0.0014f, '4', 0, true},
        {"USE_MAXSP_LIMIT keeps the file's own", 6, 0.611112f, 4.0f, 0.002f, 'R', kUseMaxSpeedLimitFlag, true},
        {"beyond what the drag lets the balance reach", 11, 4.0f, 1.5f, 0.0012f, '4', 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // LineVelocityFor runs the load backwards, finding the file km/h that lands on the given
        // top gear velocity. A top of 4.0 at drag 1.5 is out of reach, while the factory INFERNUS
        // line loads to 1.228002.
        const LineVelocity line = LineVelocityFor(row.top, row.drag, row.stored, row.drive, row.index, row.flags);
        EXPECT_EQ(line.reachable, row.reachable);
        if (!row.reachable)
            continue;
        // This inverts the stored formula used above: the INFERNUS row's 0.0012 at '4' gives back
        // the file's 30.
        const double fileAcceleration = row.stored * DrivenWheelsDivisor(row.drive) / (kFileAccelerationScale * kAccelerationWriteScale);
        // The line's figure is loaded again as the game would, closing the round trip that must
        // land on the same top gear velocity.
        const LoadedSpeeds loaded = LoadLineSpeeds(line.fileKmh, row.drag, fileAcceleration, row.index, row.flags);
        ASSERT_EQ(loaded.balance.outcome, BalanceOutcome::Ended);
        ExpectNear(loaded.speeds.topGear, row.top);
    }
}
