// The testbed's model of the game's load of its handling file: the recipe's worked values on chosen
// factory lines, the file's quirks, and the seeded game memory (read through the testbed's own view)
// holding what the model makes of every line.
#include <gtest/gtest.h>

#include "common/game_load.h"
#include "common/testbed_memory.h"
#include "sim_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

using namespace gw;

namespace {

std::vector<std::string> FactoryLines() {
    std::vector<std::string> lines;
    std::istringstream file(seed::kFactoryHandlingFile);
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The factory line of an identifier in a section ("" for cars, "!", "$", "%").
std::string FactoryLine(const std::string& marker, const std::string& identifier) {
    const std::string start = (marker.empty() ? "" : marker + " ") + identifier + " ";
    for (const std::string& line : FactoryLines())
        if (line.compare(0, start.size(), start) == 0)
            return line;
    ADD_FAILURE() << "no factory line " << start;
    return "";
}

// The entry the model makes of a line, every other byte 0.
std::vector<uint8_t> Loaded(const std::string& line) {
    const seed::LineTarget target = seed::TargetOfLine(line);
    EXPECT_NE(target.array, nullptr) << line;
    if (!target.array)
        return std::vector<uint8_t>(testbed::kEntrySize);
    std::vector<uint8_t> entry(target.array->entrySize);
    seed::LoadLine(line, target, entry.data());
    return entry;
}

double Value(const std::vector<uint8_t>& entry, const char* field) {
    const testbed::EntryField* f = testbed::FindEntryField(field);
    EXPECT_NE(f, nullptr) << field;
    float value = 0;
    std::memcpy(&value, entry.data() + f->offset, sizeof value);
    return f->type == testbed::ValueType::F32 ? static_cast<double>(value) : 0.0;
}

uint32_t Word(const std::vector<uint8_t>& entry, const char* field) {
    uint32_t value = 0;
    std::memcpy(&value, entry.data() + testbed::FindEntryField(field)->offset, sizeof value);
    return value;
}

// Within the recipe's worked figures (six decimals) and our rounding against the game's.
void ExpectNear(double actual, double expected, const char* field) {
    EXPECT_NEAR(actual, expected, std::max(std::fabs(expected) * 1e-5, 1e-6)) << field;
}

} // namespace

TEST(GameLoad, CarLinesGiveTheRecipesSpeedsAndDerivedValues) {
    // top gear +0x84, AI maximum +0x88, reverse +0x8C, engine acceleration as held +0x7C (NaN: not
    // worked), then mass-derived values from the line's own columns.
    struct Row { const char* identifier; double top, max, reverse, acceleration; };
    const Row rows[] = {
        {"LANDSTAL", 0.874668, 0.728890, -0.218667, 0.001},      // quadratic drag, '4': / 4
        {"INFERNUS", 1.228002, 1.023335, -0.307000, 0.0012},
        {"RHINO", 0.521334, 0.434445, -0.2, NAN},               // the slowest reverse, -0.2
        {"RCBANDIT", 0.416667, 0.406667, -0.406667, NAN},        // the file's top gear; reverse = -max
        {"DUMPER", 0.611112, 0.475926, -0.2, NAN},              // USE_MAXSP_LIMIT
        {"BIKE", 0.978668, 0.815557, -0.05, NAN},               // a bike's car entry: reverse -0.05
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.identifier);
        const std::vector<uint8_t> entry = Loaded(FactoryLine("", row.identifier));
        ExpectNear(Value(entry, "max_speed"), row.top, "top gear velocity");
        ExpectNear(Value(entry, "MaxVelocity"), row.max, "MaxVelocity");
        ExpectNear(Value(entry, "MaxReverseVelocity"), row.reverse, "MaxReverseVelocity");
        if (!std::isnan(row.acceleration))
            ExpectNear(Value(entry, "EngineAccelerationStored"), row.acceleration, "EngineAccelerationStored");
    }

    // INFERNUS 1400.0 ... 70 (submerged) ... 5 240.0 30.0 10.0 4 P 11.0 ... 0.72 95000 40002004 C04000 1 1 1
    const std::vector<uint8_t> infernus = Loaded(FactoryLine("", "INFERNUS"));
    ExpectNear(Value(infernus, "InverseMass"), 1.0 / 1400.0, "InverseMass");
    ExpectNear(Value(infernus, "BuoyancyConstant"), 1400.0 * 0.8 / 70.0, "BuoyancyConstant");
    ExpectNear(Value(infernus, "CollisionDamageStored"), 0.72 * 2000.0 / 1400.0, "CollisionDamageStored");
    ExpectNear(Value(infernus, "fBrakeDeceleration"), 11.0 / 2500.0, "brake deceleration as held");
    EXPECT_EQ(Word(infernus, "FlagsCopy"), 0xC04000u);
    EXPECT_EQ(Word(infernus, "handlingFlags"), 0xC04000u);
    EXPECT_EQ(infernus[0x76], 5);                                  // number of gears
    EXPECT_EQ(infernus[0x74], '4');
    EXPECT_EQ(infernus[0x75], 'P');
    // BUFFALO drives two wheels: 28 x 0.4 / 2500 / 2.
    ExpectNear(Value(Loaded(FactoryLine("", "BUFFALO")), "EngineAccelerationStored"), 28.0 * 0.4 / 2500.0 / 2.0,
               "EngineAccelerationStored");
}

TEST(GameLoad, GearTablesFollowTheTopGearAndTheNumberOfGears) {
    struct Row { const char* identifier; const char* field; double expected; };
    const Row rows[] = {
        {"INFERNUS", "Gear3Max", 0.785921}, {"INFERNUS", "Gear3Up", 0.712248}, {"INFERNUS", "Gear3Down", 0.436677},
        {"INFERNUS", "Gear5Max", 1.228002}, {"INFERNUS", "Gear5Up", 1.228002},
        {"INFERNUS", "Gear0Max", -0.307000}, {"INFERNUS", "Gear0Up", -0.01}, {"INFERNUS", "Gear0Down", -0.307000},
        {"INFERNUS", "Gear1Down", -0.01},
        {"TORNADO", "Gear5Max", 0.0}, {"TORNADO", "Gear5Up", 0.0}, {"TORNADO", "Gear5Down", 0.0},
        {"RCBANDIT", "Gear1Up", 0.416667}, {"RCBANDIT", "Gear1Max", 0.416667}, {"RCBANDIT", "Gear2Max", 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.identifier) + " " + row.field);
        const std::vector<uint8_t> entry = Loaded(FactoryLine("", row.identifier));
        ExpectNear(Value(entry, row.field), row.expected, row.field);
    }
    // TORNADO has four gears: the fourth ends at the top gear velocity.
    const std::vector<uint8_t> tornado = Loaded(FactoryLine("", "TORNADO"));
    EXPECT_EQ(tornado[0x76], 4);
    ExpectNear(Value(tornado, "Gear4Max"), Value(tornado, "max_speed"), "Gear4Max");
    EXPECT_EQ(Value(tornado, "Gear4Up"), Value(tornado, "max_speed"));
}

TEST(GameLoad, OtherSectionsAndTheFilesQuirks) {
    struct Row { const char* marker; const char* identifier; const char* field; double expected; };
    const Row rows[] = {
        {"!", "BIKE", "Bike.MaxLean", 0.70710678},          // sin 45 degrees
        {"!", "BIKE", "Bike.FullAnimLean", 0.66322512},     // 38 degrees in radians
        {"!", "BIKE", "Bike.WheelieAng", 0.57357644},       // sin 35
        {"!", "BIKE", "Bike.StoppieAng", -0.64278761},      // sin -40
        {"!", "BIKE", "Bike.DesLean", 0.93},                // as read
        {"$", "RCRAIDER", "Flight.WindMult", 0.1},          // "0.1s": the game reads past the s
        {"$", "RUSTLER", "Flight.SpeedResY", 20.0},
        {"%", "PREDATOR", "Boat.LookLRBehindCamHeight", 4.0},   // the file's last column, +0x20 in memory
        {"%", "PREDATOR", "Boat.WaveAudioMult", 4.0},
        {"%", "PREDATOR", "Boat.MoveResX", 0.8},
        {"%", "PREDATOR", "Boat.TurnResZ", 0.97},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.identifier) + " " + row.field);
        ExpectNear(Value(Loaded(FactoryLine(row.marker, row.identifier)), row.field), row.expected, row.field);
    }
    // TORNADO's model flags have nine hexadecimal digits (400220000): the low 32 bits are kept.
    EXPECT_EQ(Word(Loaded(FactoryLine("", "TORNADO")), "modelFlags"), 0x00220000u);
    // Lines of no handling array: comments, animation groups, unknown identifiers, a bike identifier
    // in the flying section.
    for (const char* line : {"; a comment", "^ 0 0 0 0", "NOSUCHCAR 1 2 3", "$ BIKE 0.5", ""})
        EXPECT_EQ(seed::TargetOfLine(line).array, nullptr) << line;
}

// Every data line of the file reaches its entry in the seeded game, as the model makes it; the
// columns passed through unconverted read back, through the testbed's named fields, as the file's
// numbers; the bytes no field covers keep the testbed's pattern; the as-loaded image is that memory.
TEST(GameLoad, SeededGameHoldsTheModelOfEveryFactoryLine) {
    sim::Boot();
    int loaded[testbed::kHandlingArrayCount] = {};
    for (const std::string& line : FactoryLines()) {
        const seed::LineTarget target = seed::TargetOfLine(line);
        if (!target.array)
            continue;
        SCOPED_TRACE(line);
        ++loaded[target.array - testbed::kHandlingArrays];
        const uint32_t address = target.array->address +
                                 static_cast<uint32_t>(target.index - target.array->firstIndex) * target.array->entrySize;
        std::vector<uint8_t> entry(testbed::At(address), testbed::At(address) + target.array->entrySize);
        seed::LoadLine(line, target, entry.data());
        EXPECT_EQ(std::memcmp(entry.data(), testbed::At(address), entry.size()), 0);
        EXPECT_EQ(std::memcmp(testbed::AsLoadedBytes(address), testbed::At(address), entry.size()), 0);
        EXPECT_EQ(testbed::Read<int32_t>(address), target.index);
        if (target.array != &testbed::kCarArray)
            continue;
        std::istringstream columns(line);
        std::vector<std::string> values;
        for (std::string value; columns >> value;)
            values.push_back(value);
        ASSERT_EQ(values.size(), 36u);
        const struct { int column; const char* field; } passed[] = {
            {1, "Mass"}, {2, "TurnMass"}, {3, "DragMult"}, {6, "CentreOfMassZ"}, {8, "fTractionMultiplier"},
            {9, "fTractionLoss"}, {14, "fEngineInertia"}, {18, "fBrakeBias"}, {20, "fSteeringLock"},
            {24, "SuspensionUpperLimit"}, {25, "SuspensionLowerLimit"}, {28, "fSeatOffsetDistance"},
        };
        for (const auto& column : passed)
            EXPECT_EQ(testbed::ReadField(address, *testbed::FindEntryField(column.field)),
                      static_cast<double>(std::strtof(values[static_cast<size_t>(column.column)].c_str(), nullptr)))
                << column.field;
        EXPECT_EQ(testbed::ReadField(address, *testbed::FindEntryField("nNumberOfGears")), std::atoi(values[11].c_str()));
        EXPECT_EQ(testbed::ReadField(address, *testbed::FindEntryField("nPercentSubmerged")), std::atoi(values[7].c_str()));
        EXPECT_EQ(testbed::ReadField(address, *testbed::FindEntryField("nMonetaryValue")), std::atoll(values[30].c_str()));
        EXPECT_EQ(testbed::ReadField(address, *testbed::FindEntryField("handlingFlags")),
                  static_cast<double>(std::strtoul(values[32].c_str(), nullptr, 16)));
        EXPECT_EQ(testbed::Read<uint8_t>(address + 0x74), static_cast<uint8_t>(values[15][0]));
        for (const uint32_t uncovered : {0x77u, 0x90u, 0x9Du, 0xDFu})
            EXPECT_EQ(testbed::Read<uint8_t>(address + uncovered),
                      static_cast<uint8_t>(0x5A ^ (target.index * 7) ^ (static_cast<int>(uncovered) * 13)))
                << "+0x" << std::hex << uncovered;
    }
    EXPECT_EQ(loaded[0], testbed::kEntryCount);
    EXPECT_EQ(loaded[1], testbed::kBikeCount);
    EXPECT_EQ(loaded[2], testbed::kFlyingCount);
    EXPECT_EQ(loaded[3], testbed::kBoatCount);
}
