// Gripwise testbed: the game's load of its handling file.
//
// Index
// - [SECTION] Reading a line's values as the game does
// - [SECTION] Car lines: the columns, then the conversions
// - [SECTION] Bike, flying and boat lines
// - [SECTION] Lines and the whole file
#include "game_load.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>
#include <vector>

namespace gw::seed {

namespace {

using testbed::EntryField;
using testbed::ValueType;

//-----------------------------------------------------------------------------
// [SECTION] Reading a line's values as the game does
//-----------------------------------------------------------------------------

// A number of the file: the digits it starts with, whatever follows (the RC Raider's flying line
// holds "0.1s", which the game reads as 0.1). The decimal digits are taken whole and divided once by
// a power of ten, both exact in double, so both testbeds read the same float on any C library.
float FileFloat(const std::string& token) {
    const char* p = token.c_str();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    uint64_t digits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (; (*p >= '0' && *p <= '9') || (*p == '.' && !point); ++p) {
        if (*p == '.') {
            point = true;
        } else if (digits < 100000000000000000ull) {   // 17 digits: exact in a double's mantissa
            digits = digits * 10 + static_cast<uint64_t>(*p - '0');
            fractionDigits += point ? 1 : 0;
        } else if (!point) {
            --fractionDigits;                            // a digit beyond the seventeenth: a power of ten
        }
    }
    double power = 1.0;
    for (int i = 0; i < std::abs(fractionDigits); ++i)
        power *= 10.0;
    const double value = fractionDigits >= 0 ? static_cast<double>(digits) / power : static_cast<double>(digits) * power;
    return static_cast<float>(negative ? -value : value);
}

int32_t FileInteger(const std::string& token) {
    const char* p = token.c_str();
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9' && value < INT32_MAX; ++p)
        value = value * 10 + (*p - '0');
    return static_cast<int32_t>(negative ? -value : value);
}

// Hexadecimal flags without "0x". TORNADO's model flags have nine digits (400220000): the testbed
// keeps the low 32 bits, 0x00220000 (what the game keeps is not known).
uint32_t FileHex(const std::string& token) {
    uint64_t value = 0;
    for (const char c : token) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            break;
        value = (value << 4) | static_cast<uint64_t>(digit);
    }
    return static_cast<uint32_t>(value);
}

template <typename T>
T Get(const uint8_t* entry, uint32_t offset) {
    T value;
    std::memcpy(&value, entry + offset, sizeof(T));
    return value;
}

template <typename T>
void Put(uint8_t* entry, uint32_t offset, T value) {
    std::memcpy(entry + offset, &value, sizeof(T));
}

uint32_t Offset(const char* name) { return testbed::FindEntryField(name)->offset; }

std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> tokens;
    std::istringstream in(line);
    for (std::string token; in >> token;)
        tokens.push_back(token);
    return tokens;
}

//-----------------------------------------------------------------------------
// [SECTION] Car lines: the columns, then the conversions
//-----------------------------------------------------------------------------

enum class Column { Float, Integer, Letter, Hex };
struct CarColumn {
    const char* field;   // the testbed's name of the entry field the column is stored into
    Column kind;
};

// The 35 values of a car line in the file's order, each stored as read (file units).
constexpr CarColumn kCarColumns[] = {
    {"Mass", Column::Float}, {"TurnMass", Column::Float}, {"DragMult", Column::Float},
    {"CentreOfMassX", Column::Float}, {"CentreOfMassY", Column::Float}, {"CentreOfMassZ", Column::Float},
    {"nPercentSubmerged", Column::Integer}, {"fTractionMultiplier", Column::Float}, {"fTractionLoss", Column::Float},
    {"fTractionBias", Column::Float}, {"nNumberOfGears", Column::Integer}, {"max_speed", Column::Float},   // km/h
    {"fEngineAcceleration", Column::Float}, {"fEngineInertia", Column::Float}, {"nDriveType", Column::Letter},
    {"nEngineType", Column::Letter}, {"fBrakeDeceleration", Column::Float}, {"fBrakeBias", Column::Float},
    {"ABS", Column::Integer}, {"fSteeringLock", Column::Float}, {"fSuspensionForceLevel", Column::Float},
    {"fSuspensionDampingLevel", Column::Float}, {"fSuspensionHighSpdComDamp", Column::Float},
    {"SuspensionUpperLimit", Column::Float}, {"SuspensionLowerLimit", Column::Float},
    {"SuspensionBiasBetweenFrontandRear", Column::Float}, {"SuspensionAntiDiveMultiplier", Column::Float},
    {"fSeatOffsetDistance", Column::Float}, {"fCollisionDamageMultiplier", Column::Float},
    {"nMonetaryValue", Column::Integer}, {"modelFlags", Column::Hex}, {"handlingFlags", Column::Hex},
    {"FrontLights", Column::Integer}, {"RearLights", Column::Integer}, {"VehicleAnimGroup", Column::Integer},
};
static_assert(std::size(kCarColumns) == 35);

void StoreColumn(uint8_t* entry, const CarColumn& column, const std::string& token) {
    const EntryField& field = *testbed::FindEntryField(column.field);
    switch (column.kind) {
    case Column::Float: Put(entry, field.offset, FileFloat(token)); break;
    case Column::Letter: Put(entry, field.offset, static_cast<uint8_t>(token[0])); break;   // one byte, whatever the field's width
    case Column::Hex: Put(entry, field.offset, FileHex(token)); break;
    case Column::Integer:
        if (field.type == ValueType::I8)
            Put(entry, field.offset, static_cast<int8_t>(FileInteger(token)));
        else
            Put(entry, field.offset, FileInteger(token));
        break;
    }
}

constexpr float kAccelerationScale = 0x1.a36e2ep-12f;   // 1/2500, bits 0x39D1B717 (the game's global at 0xC2B9B4)
constexpr float kKmhToVelocity = 0x1.6c16d4p-8f;        // 0.277778 / 50, bits 0x3BB60B6A (global at 0xC2B9BC)
constexpr float kBalanceStep = 0.01f;
constexpr float kQuadraticDragFrom = 0.01f;             // the balance's drag force is quadratic from this drag on
constexpr int kRcBandit = 38;                           // its top gear velocity is the file's, and the balance the AI's
constexpr uint32_t kUseMaxSpeedLimit = 0x01000000;      // handling flag USE_MAXSP_LIMIT
constexpr float kBikeReverseVelocity = -0.05f;          // the car entries of the bikes' handling indexes
constexpr float kSlowestReverse = -0.2f;

// The top gear velocity lowered 0.01 at a time until the drag force at it is at most a sixth of the
// engine acceleration (no step limit: the game has none).
float BalancedVelocity(float top, float drag, float engineAcceleration) {
    const float limit = engineAcceleration / 6.0f;
    float v = top;
    while (v > 0.0f) {
        v -= kBalanceStep;
        const float force = drag >= kQuadraticDragFrom ? (v * v * (drag / 2.0f)) / 1000.0f
                                                        : (1.0f / (v * v * drag + 1.0f) - 1.0f) * -v;
        if (force <= limit)
            break;
    }
    return v;
}

// Gears above `gears` stay 0; gear 0 is reverse.
void BuildGearTable(uint8_t* entry, float top, int gears, float reverse) {
    using testbed::kGearMax, testbed::kGearUp, testbed::kGearDown;
    const auto at = [](int gear, uint32_t value) { return testbed::kEntryGearTable + static_cast<uint32_t>(gear) * testbed::kGearSize + value; };
    for (int gear = 0; gear < testbed::kGearCount; ++gear)
        for (const uint32_t value : {kGearMax, kGearUp, kGearDown})
            Put(entry, at(gear, value), 0.0f);
    const float n = static_cast<float>(gears);
    const float half = (0.5f * top) / n;
    const float span = top - half;
    for (int i = 1; i <= gears && i < testbed::kGearCount; ++i) {
        const float max = ((static_cast<float>(i) * span) / n) + half;
        Put(entry, at(i, kGearMax), max);
        const float below = Get<float>(entry, at(i - 1, kGearMax));
        const float step = max - below;
        if (i == gears) {
            Put(entry, at(i, kGearUp), top);
        } else {
            Put(entry, at(i + 1, kGearDown), 0.42f * step + below);
            Put(entry, at(i, kGearUp), 0.6667f * step + below);
        }
    }
    Put(entry, at(0, kGearMax), reverse);
    Put(entry, at(0, kGearUp), -0.01f);
    Put(entry, at(0, kGearDown), reverse);
    Put(entry, at(1, kGearDown), -0.01f);
}

// What the game makes of a car line once every column is stored, in its order of operations.
void ConvertCarEntry(uint8_t* entry, int index) {
    using namespace testbed;
    const uint32_t flags = Get<uint32_t>(entry, Offset("handlingFlags"));
    Put(entry, kEntryFlagsCopy, flags);
    const float acceleration = Get<float>(entry, kEntryEngineAcceleration) * 0.4f * kAccelerationScale;
    const float top = Get<float>(entry, kEntryTopGearVelocity) * kKmhToVelocity;
    Put(entry, kEntryTopGearVelocity, top);
    const uint32_t brake = Offset("fBrakeDeceleration");
    Put(entry, brake, Get<float>(entry, brake) * kAccelerationScale);
    const float mass = Get<float>(entry, Offset("Mass"));
    Put(entry, kEntryInverseMass, 1.0f / mass);
    Put(entry, kEntryBuoyancy, (mass * 0.8f) / static_cast<float>(Get<int32_t>(entry, Offset("nPercentSubmerged"))));
    Put(entry, kEntryCollisionDamage, Get<float>(entry, kEntryCollisionDamage) * ((1.0f / mass) * 2000.0f));

    const float v = BalancedVelocity(top, Get<float>(entry, Offset("DragMult")), acceleration);
    if (index == kRcBandit) {
        Put(entry, kEntryMaxVelocity, v);
        Put(entry, kEntryMaxReverseVelocity, -v);
    } else if (flags & kUseMaxSpeedLimit) {
        const float max = v / 1.2f;
        Put(entry, kEntryMaxVelocity, max);
        Put(entry, kEntryMaxReverseVelocity, std::min(-max / 4.0f, kSlowestReverse));
    } else {
        Put(entry, kEntryTopGearVelocity, v * 1.2f);
        Put(entry, kEntryMaxVelocity, v);
        const bool bike = index >= kFirstBikeIndex && index < kFirstBikeIndex + kBikeCount;
        Put(entry, kEntryMaxReverseVelocity, bike ? kBikeReverseVelocity : std::min(-0.3f * v, kSlowestReverse));
    }
    const bool fourWheelDrive = Get<uint8_t>(entry, Offset("nDriveType")) == '4';
    Put(entry, kEntryEngineAcceleration, acceleration / (fourWheelDrive ? 4.0f : 2.0f));
    BuildGearTable(entry, Get<float>(entry, kEntryTopGearVelocity), Get<uint8_t>(entry, Offset("nNumberOfGears")),
                   Get<float>(entry, kEntryMaxReverseVelocity));
}

//-----------------------------------------------------------------------------
// [SECTION] Bike, flying and boat lines
//-----------------------------------------------------------------------------

constexpr double kPi = 3.14159265358979323846;

// A bike line's value as the game holds it: MaxLean, WheelieAng and StoppieAng as the sine of the
// file's degrees, FullAnimLean in radians.
float BikeValue(const EntryField& field, float degreesOrValue) {
    const double radians = static_cast<double>(degreesOrValue) * (kPi / 180.0);
    const std::string name = field.name;
    if (name == "Bike.MaxLean" || name == "Bike.WheelieAng" || name == "Bike.StoppieAng")
        return static_cast<float>(std::sin(radians));
    if (name == "Bike.FullAnimLean")
        return static_cast<float>(radians);
    return degreesOrValue;
}

// The array's field that file column `column` fills: the file's order is memory order but for the
// boats' camera height, the file's last column, which lies before the move resistance in memory.
const EntryField& FieldOfColumn(const testbed::HandlingArray& array, size_t column) {
    if (&array != &testbed::kBoats)
        return array.fields[column];
    constexpr size_t kCameraHeightField = 7;
    const size_t last = array.fieldCount - 1;
    return array.fields[column == last ? kCameraHeightField : column < kCameraHeightField ? column : column + 1];
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Lines and the whole file
//-----------------------------------------------------------------------------

LineTarget TargetOfLine(const std::string& line) {
    const std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty() || tokens[0][0] == ';')
        return {};
    const char marker = tokens[0].size() == 1 ? tokens[0][0] : '\0';
    const testbed::HandlingArray* array = marker == '!' ? &testbed::kBikes
                                          : marker == '$' ? &testbed::kFlying
                                          : marker == '%' ? &testbed::kBoats
                                          : marker == '^' ? nullptr
                                                          : &testbed::kCarArray;
    const size_t name = array == &testbed::kCarArray ? 0 : 1;
    if (!array || tokens.size() <= name)
        return {};
    for (int index = 0; index < testbed::kEntryCount; ++index)
        if (tokens[name] == testbed::kHandlingIdentifiers[index])
            return index >= array->firstIndex && index < array->firstIndex + array->count ? LineTarget{array, index} : LineTarget{};
    return {};
}

void LoadLine(const std::string& line, const LineTarget& target, uint8_t* entry) {
    const std::vector<std::string> tokens = Tokens(line);
    const testbed::HandlingArray& array = *target.array;
    Put(entry, testbed::kEntryHandlingIndex, static_cast<int32_t>(target.index));
    if (&array == &testbed::kCarArray) {
        for (size_t c = 0; c < std::size(kCarColumns) && c + 1 < tokens.size(); ++c)
            StoreColumn(entry, kCarColumns[c], tokens[c + 1]);
        ConvertCarEntry(entry, target.index);
        return;
    }
    for (size_t c = 0; c < array.fieldCount && c + 2 < tokens.size(); ++c) {
        const EntryField& field = FieldOfColumn(array, c);
        const float value = FileFloat(tokens[c + 2]);
        Put(entry, field.offset, &array == &testbed::kBikes ? BikeValue(field, value) : value);
    }
}

void LoadFactoryHandling() {
    std::istringstream file(kFactoryHandlingFile);
    uint8_t entry[testbed::kEntrySize];
    for (std::string line; std::getline(file, line);) {
        const LineTarget target = TargetOfLine(line);
        if (!target.array)
            continue;
        const uint32_t address = target.array->address +
                                 static_cast<uint32_t>(target.index - target.array->firstIndex) * target.array->entrySize;
        std::memcpy(entry, testbed::At(address), target.array->entrySize);
        LoadLine(line, target, entry);
        testbed::WriteBytes(address, entry, target.array->entrySize);
    }
}

} // namespace gw::seed
