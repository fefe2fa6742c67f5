// Gripwise: the fields of HandlingRecord by name, for code that reaches a field from its name
// (scenario scripts, traces, profiles, editors), and the values each field may take: the 35 car
// values in declared order, then the values of the bike, flying and boat entries, table by table.
#pragma once

#include "game/game_derivations.h"
#include "handling/handling_record.h"
#include "language/language.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gw {

enum class FieldType { Float, Int32, UInt32, Int8 };

// The values a field may take: one rule for every way a value arrives (typed, pasted into an editor,
// in a handling line, in a profile).
enum class FieldDomain : uint8_t {
    AnyFloat,     // finite
    Divisor,      // finite, above 0 and large enough that the game's 1 / value is finite (mass, turn mass)
    NotZero,      // finite and not 0 (engine inertia: the engine code divides by it)
    AboveZero,    // above 0 (percent submerged: the buoyancy divides by it)
    DriveType,    // '4', 'F', 'R'
    EngineType,   // 'P', 'D', 'E'
    GearCount,    // 1..5: the game builds its gear table for this many gears
    Bit,          // 0 or 1 (ABS)
    LightType,    // 0..3: long, small, big, tall
    AnimGroup,    // 0..29: the game's 30 animation groups
    AnyWhole,     // every value of the type (monetary value, flags)
    Sine,         // finite, -1..1: the sine of an angle of -90..90 degrees (bike angles)
    RightAngle,   // finite, -pi/2..pi/2 radians: an angle of -90..90 degrees (bike animation lean)
};

// The game's table a field belongs to. Every model has a car entry; the others only some models.
enum class HandlingTable : uint8_t { Car, Bike, Flight, Boat };
constexpr int kHandlingTableCount = 4;

// How a value is shown (editors, handling lines, Copy value) when the game holds it converted.
enum class ShownAs : uint8_t {
    Stored,       // as held
    SineDegrees,  // held as sin(degrees)
    Degrees,      // held in radians
};

constexpr char kDriveTypeLetters[] = "4FR";
constexpr char kEngineTypeLetters[] = "PDE";
constexpr int kLightTypeCount = 4;
constexpr int kAnimGroupCount = 30;
// A whole record (a handling line, a profile) of a vehicle with wheels needs its suspension upper
// limit this far above the lower one; the editors, which change one limit at a time, only warn.
constexpr float kSuspensionLimitGap = 0.01f;
// pi / 2 as a float (0x3FC90FDB) rounds above the exact value: a stored right angle may equal it.
constexpr double kHalfPi = static_cast<double>(1.5707963267948966f);
// The largest float whose reciprocal rounds to infinity (2^-128): a divisor lies above it.
constexpr double kLargestNonDivisor = 0x1p-128;

struct HandlingField {
    const char* name;
    FieldType type;
    size_t offset;   // within HandlingRecord
    FieldDomain domain;
    // The bike, flying and boat values: their table, how they are shown, the editor's slider range
    // in shown units, what they do, and their column in the game's handling line (0 = the first
    // value after the identifier). The car values have editors and columns of their own.
    HandlingTable table = HandlingTable::Car;
    ShownAs shown = ShownAs::Stored;
    float sliderMin = 0, sliderMax = 0;
    TextId help = TextId::Count;
    uint8_t column = 0;
};

#define GW_FIELD(name, type, domain) HandlingField{#name, FieldType::type, offsetof(HandlingRecord, name), FieldDomain::domain}
inline constexpr HandlingField kHandlingFields[] = {
    GW_FIELD(max_speed, Float, AnyFloat), GW_FIELD(Mass, Float, Divisor), GW_FIELD(TurnMass, Float, Divisor),
    GW_FIELD(DragMult, Float, AnyFloat), GW_FIELD(CentreOfMassX, Float, AnyFloat), GW_FIELD(CentreOfMassY, Float, AnyFloat),
    GW_FIELD(CentreOfMassZ, Float, AnyFloat), GW_FIELD(fTractionMultiplier, Float, AnyFloat),
    GW_FIELD(fEngineAcceleration, Float, AnyFloat), GW_FIELD(fEngineInertia, Float, NotZero),
    GW_FIELD(fBrakeDeceleration, Float, AnyFloat), GW_FIELD(fBrakeBias, Float, AnyFloat),
    GW_FIELD(fSteeringLock, Float, AnyFloat), GW_FIELD(fTractionLoss, Float, AnyFloat),
    GW_FIELD(fTractionBias, Float, AnyFloat), GW_FIELD(fSuspensionForceLevel, Float, AnyFloat),
    GW_FIELD(fSuspensionDampingLevel, Float, AnyFloat), GW_FIELD(fSuspensionHighSpdComDamp, Float, AnyFloat),
    GW_FIELD(SuspensionUpperLimit, Float, AnyFloat), GW_FIELD(SuspensionLowerLimit, Float, AnyFloat),
    GW_FIELD(SuspensionBiasBetweenFrontandRear, Float, AnyFloat), GW_FIELD(SuspensionAntiDiveMultiplier, Float, AnyFloat),
    GW_FIELD(fCollisionDamageMultiplier, Float, AnyFloat), GW_FIELD(fSeatOffsetDistance, Float, AnyFloat),
    GW_FIELD(nPercentSubmerged, Int32, AboveZero), GW_FIELD(nDriveType, Int8, DriveType),
    GW_FIELD(nEngineType, Int8, EngineType), GW_FIELD(nNumberOfGears, Int8, GearCount), GW_FIELD(FrontLights, Int8, LightType), GW_FIELD(RearLights, Int8, LightType),
    GW_FIELD(VehicleAnimGroup, Int8, AnimGroup), GW_FIELD(nMonetaryValue, UInt32, AnyWhole),
    GW_FIELD(modelFlags, UInt32, AnyWhole), GW_FIELD(handlingFlags, UInt32, AnyWhole), GW_FIELD(ABS, Int8, Bit),
#define GW_TABLE_VALUE(table, name, slot, domain, shown, min, max, help, column)                                  \
    HandlingField{#table "." #name, FieldType::Float, offsetof(HandlingRecord, table) + (slot) * sizeof(float),      \
                  FieldDomain::domain, HandlingTable::table, ShownAs::shown, min, max, TextId::help, column}
#define GW_BIKE(name, slot, domain, shown, min, max) GW_TABLE_VALUE(Bike, name, slot, domain, shown, min, max, Help##name, slot)
#define GW_FLIGHT(name, slot, min, max, help) GW_TABLE_VALUE(Flight, name, slot, AnyFloat, Stored, min, max, help, slot)
#define GW_BOAT(name, slot, min, max, help, column) GW_TABLE_VALUE(Boat, name, slot, AnyFloat, Stored, min, max, help, column)
    // Bike entry +0x04.. (file order = memory order)
    GW_BIKE(LeanFwdCOM, 0, AnyFloat, Stored, -1.0f, 1.0f), GW_BIKE(LeanFwdForce, 1, AnyFloat, Stored, -1.0f, 1.0f),
    GW_BIKE(LeanBakCOM, 2, AnyFloat, Stored, -1.0f, 1.0f), GW_BIKE(LeanBackForce, 3, AnyFloat, Stored, -1.0f, 1.0f),
    GW_BIKE(MaxLean, 4, Sine, SineDegrees, 0.0f, 90.0f), GW_BIKE(FullAnimLean, 5, RightAngle, Degrees, 0.0f, 90.0f),
    GW_BIKE(DesLean, 6, AnyFloat, Stored, 0.0f, 2.0f), GW_BIKE(SpeedSteer, 7, AnyFloat, Stored, 0.0f, 2.0f),
    GW_BIKE(SlipSteer, 8, AnyFloat, Stored, 0.0f, 2.0f), GW_BIKE(NoPlayerCOMz, 9, AnyFloat, Stored, -1.0f, 1.0f),
    GW_BIKE(WheelieAng, 10, Sine, SineDegrees, -90.0f, 90.0f), GW_BIKE(StoppieAng, 11, Sine, SineDegrees, -90.0f, 90.0f),
    GW_BIKE(WheelieSteer, 12, AnyFloat, Stored, -0.1f, 0.1f), GW_BIKE(WheelieStabMult, 13, AnyFloat, Stored, 0.0f, 2.0f),
    GW_BIKE(StoppieStabMult, 14, AnyFloat, Stored, 0.0f, 2.0f),
    // Flying entry +0x04.. (file order = memory order)
    GW_FLIGHT(Thrust, 0, 0.0f, 3.0f, HelpThrust), GW_FLIGHT(ThrustFallOff, 1, 0.0f, 20.0f, HelpThrustFallOff),
    GW_FLIGHT(Yaw, 2, -0.05f, 0.05f, HelpYaw), GW_FLIGHT(YawStab, 3, -0.05f, 0.05f, HelpYawStab),
    GW_FLIGHT(SideSlip, 4, -1.0f, 1.0f, HelpSideSlip), GW_FLIGHT(Roll, 5, -0.05f, 0.05f, HelpRoll),
    GW_FLIGHT(RollStab, 6, -5.0f, 5.0f, HelpRollStab), GW_FLIGHT(Pitch, 7, -0.05f, 0.05f, HelpPitch),
    GW_FLIGHT(PitchStab, 8, -5.0f, 5.0f, HelpPitchStab), GW_FLIGHT(FormLift, 9, -1.0f, 3.0f, HelpFormLift),
    GW_FLIGHT(AttackLift, 10, -1.0f, 3.0f, HelpAttackLift), GW_FLIGHT(GearUpR, 11, 0.0f, 3.0f, HelpGearUpR),
    GW_FLIGHT(GearDownL, 12, 0.0f, 5.0f, HelpGearDownL), GW_FLIGHT(WindMult, 13, 0.0f, 5.0f, HelpWindMult),
    GW_FLIGHT(MoveRes, 14, 0.0f, 2.0f, HelpFlightMoveRes),
    GW_FLIGHT(TurnResX, 15, 0.0f, 2.0f, HelpFlightTurnRes), GW_FLIGHT(TurnResY, 16, 0.0f, 2.0f, HelpFlightTurnRes),
    GW_FLIGHT(TurnResZ, 17, 0.0f, 2.0f, HelpFlightTurnRes),
    GW_FLIGHT(SpeedResX, 18, -10.0f, 100.0f, HelpFlightSpeedRes), GW_FLIGHT(SpeedResY, 19, -10.0f, 100.0f, HelpFlightSpeedRes),
    GW_FLIGHT(SpeedResZ, 20, -10.0f, 100.0f, HelpFlightSpeedRes),
    // Boat entry +0x04.. in memory order; the file puts the camera height last
    GW_BOAT(ThrustY, 0, 0.0f, 3.0f, HelpThrustY, 0), GW_BOAT(ThrustZ, 1, -3.0f, 3.0f, HelpThrustZ, 1),
    GW_BOAT(ThrustAppZ, 2, -3.0f, 3.0f, HelpThrustAppZ, 2), GW_BOAT(AqPlaneForce, 3, 0.0f, 30.0f, HelpAqPlaneForce, 3),
    GW_BOAT(AqPlaneLimit, 4, 0.0f, 5.0f, HelpAqPlaneLimit, 4), GW_BOAT(AqPlaneOffset, 5, -5.0f, 5.0f, HelpAqPlaneOffset, 5),
    GW_BOAT(WaveAudioMult, 6, 0.0f, 20.0f, HelpWaveAudioMult, 6),
    GW_BOAT(LookLRBehindCamHeight, 7, 0.0f, 20.0f, HelpLookLRBehindCamHeight, 13),
    GW_BOAT(MoveResX, 8, 0.0f, 2.0f, HelpBoatMoveRes, 7), GW_BOAT(MoveResY, 9, 0.0f, 2.0f, HelpBoatMoveRes, 8),
    GW_BOAT(MoveResZ, 10, 0.0f, 2.0f, HelpBoatMoveRes, 9),
    GW_BOAT(TurnResX, 11, 0.0f, 2.0f, HelpBoatTurnRes, 10), GW_BOAT(TurnResY, 12, 0.0f, 2.0f, HelpBoatTurnRes, 11),
    GW_BOAT(TurnResZ, 13, 0.0f, 2.0f, HelpBoatTurnRes, 12),
#undef GW_BOAT
#undef GW_FLIGHT
#undef GW_BIKE
#undef GW_TABLE_VALUE
};
#undef GW_FIELD
constexpr size_t kHandlingFieldCount = sizeof(kHandlingFields) / sizeof(kHandlingFields[0]);
constexpr size_t kCarFieldCount = 35;   // the first fields; the bike, flying and boat values follow
static_assert(kHandlingFieldCount == kCarFieldCount + 15 + 21 + 14);

inline size_t FieldSize(const HandlingField& field) {
    return field.type == FieldType::Int8 ? 1 : 4;
}

// Comparisons and copies of records field by field, by the fields' bits (a record's padding bytes
// hold nothing and are never compared).
bool SameField(const HandlingRecord& a, const HandlingRecord& b, const HandlingField& field);
void CopyField(HandlingRecord& to, const HandlingRecord& from, const HandlingField& field);
bool SameFields(const HandlingRecord& a, const HandlingRecord& b);
// Whether any of the fields first .. first + count - 1 of kHandlingFields differs.
bool FieldsDiffer(const HandlingRecord& a, const HandlingRecord& b, size_t first, size_t count);

// The field at `offset` within HandlingRecord, or null.
inline const HandlingField* HandlingFieldAt(size_t offset) {
    for (const HandlingField& field : kHandlingFields)
        if (field.offset == offset)
            return &field;
    return nullptr;
}

inline const HandlingField* FindHandlingField(const char* name) {
    for (const HandlingField& field : kHandlingFields)
        if (std::strcmp(field.name, name) == 0)
            return &field;
    return nullptr;
}

// A field's value as a double (exact for every field type).
inline double FieldValue(const HandlingRecord& record, const HandlingField& field) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&record) + field.offset;
    switch (field.type) {
    case FieldType::Float: { float v; std::memcpy(&v, bytes, sizeof v); return v; }
    case FieldType::Int32: { int32_t v; std::memcpy(&v, bytes, sizeof v); return v; }
    case FieldType::UInt32: { uint32_t v; std::memcpy(&v, bytes, sizeof v); return v; }
    case FieldType::Int8: { int8_t v; std::memcpy(&v, bytes, sizeof v); return v; }
    }
    return 0;
}

// Stores a value into a field, converted to the field's type; the caller has checked the range.
inline void SetFieldValue(HandlingRecord& record, const HandlingField& field, double value) {
    auto* bytes = reinterpret_cast<unsigned char*>(&record) + field.offset;
    switch (field.type) {
    case FieldType::Float: { const float v = static_cast<float>(value); std::memcpy(bytes, &v, sizeof v); break; }
    case FieldType::Int32: { const int32_t v = static_cast<int32_t>(value); std::memcpy(bytes, &v, sizeof v); break; }
    case FieldType::UInt32: { const uint32_t v = static_cast<uint32_t>(value); std::memcpy(bytes, &v, sizeof v); break; }
    case FieldType::Int8: { const int8_t v = static_cast<int8_t>(value); std::memcpy(bytes, &v, sizeof v); break; }
    }
}

// Whether `value` (a field's value as FieldValue gives it) lies within `domain`.
inline bool InDomain(FieldDomain domain, double value) {
    const auto letterIn = [](const char* letters, double code) {
        for (const char* l = letters; *l; ++l)
            if (code == static_cast<double>(*l))
                return true;
        return false;
    };
    const bool finite = value >= -static_cast<double>(FLT_MAX) && value <= static_cast<double>(FLT_MAX);
    switch (domain) {
    case FieldDomain::AnyFloat: return finite;
    case FieldDomain::Divisor: return finite && value > kLargestNonDivisor;
    case FieldDomain::NotZero: return finite && value != 0.0;
    case FieldDomain::AboveZero: return value > 0.0;
    case FieldDomain::DriveType: return letterIn(kDriveTypeLetters, value);
    case FieldDomain::EngineType: return letterIn(kEngineTypeLetters, value);
    case FieldDomain::GearCount: return value >= kMinGearCount && value <= kMaxGearCount;
    case FieldDomain::Bit: return value == 0.0 || value == 1.0;
    case FieldDomain::LightType: return value >= 0.0 && value < kLightTypeCount;
    case FieldDomain::AnimGroup: return value >= 0.0 && value < kAnimGroupCount;
    case FieldDomain::AnyWhole: return true;
    case FieldDomain::Sine: return value >= -1.0 && value <= 1.0;
    case FieldDomain::RightAngle: return value >= -kHalfPi && value <= kHalfPi;
    }
    return false;
}

// A value arriving for a field is taken when it lies within the field's domain or is the value the
// field holds already (the game's own factory value may lie outside: keeping it hurts nothing).
inline bool AcceptsValue(FieldDomain domain, double value, double held) {
    return InDomain(domain, value) || value == held;
}

// A value as the editors and the handling lines show it (degrees for the bike angles) from the value
// as the record holds it (in double, unrounded), and back (rounded to the record's float).
inline double ShownValue(const HandlingField& field, double stored) {
    constexpr double kDegreesPerRadian = 57.295779513082320876798;
    switch (field.shown) {
    case ShownAs::Stored: return stored;
    case ShownAs::SineDegrees: return std::asin(stored < -1.0 ? -1.0 : stored > 1.0 ? 1.0 : stored) * kDegreesPerRadian;
    case ShownAs::Degrees: return stored * kDegreesPerRadian;
    }
    return stored;
}
inline double StoredValue(const HandlingField& field, double shown) {
    constexpr double kRadiansPerDegree = 0.017453292519943295769237;
    switch (field.shown) {
    case ShownAs::Stored: return shown;
    case ShownAs::SineDegrees: return static_cast<float>(std::sin(shown * kRadiansPerDegree));
    case ShownAs::Degrees: return static_cast<float>(shown * kRadiansPerDegree);
    }
    return shown;
}

// Why `value` lies outside `domain`, as a handling line's column says it after its name
// (": '0' must be above 0", " 'X': one of 4, F, R"); `shown` is the value as it arrived.
TranslatedText DomainProblem(FieldDomain domain, double value, const TranslatedText& shown);

// A value arriving as shown (a handling line, an editor, Paste value): taken when, stored, it is
// taken by AcceptsValue; an angle shown in degrees also lies within -90..90. Why not, after the
// field's name, with `text` the value as it arrived.
constexpr double kRightAngleDegrees = 90.0;
bool AcceptsShownValue(const HandlingField& field, double shown, double held);
TranslatedText ShownDomainProblem(const HandlingField& field, double shown, const TranslatedText& text);

// The suspension limits of a whole record: upper above lower + kSuspensionLimitGap, on a vehicle
// with wheels. A boat has no suspension: it reads the two columns with other meanings (the lower
// limit is its move force) and takes any finite pair, as six of the game's own boats hold.
inline bool SuspensionLimitsFit(const HandlingRecord& record, bool boat) {
    return boat || record.SuspensionUpperLimit > record.SuspensionLowerLimit + kSuspensionLimitGap;
}
// Why they are not, after the upper limit's name (": 0.2 must be above the lower limit 0.195 + 0.01").
TranslatedText SuspensionLimitsProblem(const HandlingRecord& record);

} // namespace gw
