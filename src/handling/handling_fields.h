// Gripwise: the 34 fields of HandlingRecord by name, in declared order, for code that reaches a
// field from its name (scenario scripts, traces, profiles), and the values each field may take.
#pragma once

#include "handling/handling_record.h"
#include "language/language.h"

#include <cfloat>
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
    EngineType,   // 'P', 'D', 'E' in the low byte (the bytes behind it are the game's: see nEngineType)
    Bit,          // 0 or 1 (ABS)
    LightType,    // 0..3: long, small, big, tall
    AnimGroup,    // 0..29: the game's 30 animation groups
    AnyWhole,     // every value of the type (monetary value, flags)
};

constexpr char kDriveTypeLetters[] = "4FR";
constexpr char kEngineTypeLetters[] = "PDE";
constexpr int kLightTypeCount = 4;
constexpr int kAnimGroupCount = 30;
// A whole record (a handling line, a profile) needs its suspension upper limit this far above the
// lower one; the editors, which change one limit at a time, only warn.
constexpr float kSuspensionLimitGap = 0.01f;
// The largest float whose reciprocal rounds to infinity (2^-128): a divisor lies above it.
constexpr double kLargestNonDivisor = 0x1p-128;

struct HandlingField {
    const char* name;
    FieldType type;
    size_t offset;   // within HandlingRecord
    FieldDomain domain;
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
    GW_FIELD(nEngineType, Int32, EngineType), GW_FIELD(FrontLights, Int8, LightType), GW_FIELD(RearLights, Int8, LightType),
    GW_FIELD(VehicleAnimGroup, Int8, AnimGroup), GW_FIELD(nMonetaryValue, UInt32, AnyWhole),
    GW_FIELD(modelFlags, UInt32, AnyWhole), GW_FIELD(handlingFlags, UInt32, AnyWhole), GW_FIELD(ABS, Int8, Bit),
};
#undef GW_FIELD
static_assert(sizeof(kHandlingFields) / sizeof(kHandlingFields[0]) == 34);

inline size_t FieldSize(const HandlingField& field) {
    return field.type == FieldType::Int8 ? 1 : 4;
}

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
    case FieldDomain::EngineType: return letterIn(kEngineTypeLetters, static_cast<double>(static_cast<uint32_t>(static_cast<int64_t>(value)) & 0xFFu));
    case FieldDomain::Bit: return value == 0.0 || value == 1.0;
    case FieldDomain::LightType: return value >= 0.0 && value < kLightTypeCount;
    case FieldDomain::AnimGroup: return value >= 0.0 && value < kAnimGroupCount;
    case FieldDomain::AnyWhole: return true;
    }
    return false;
}

// A value arriving for a field is taken when it lies within the field's domain or is the value the
// field holds already (the game's own factory value may lie outside: keeping it hurts nothing).
inline bool AcceptsValue(FieldDomain domain, double value, double held) {
    return InDomain(domain, value) || value == held;
}

// Why `value` lies outside `domain`, as a handling line's column says it after its name
// (": '0' must be above 0", " 'X': one of 4, F, R"); `shown` is the value as it arrived.
TranslatedText DomainProblem(FieldDomain domain, double value, const TranslatedText& shown);

// The suspension limits of a whole record: upper above lower + kSuspensionLimitGap.
inline bool SuspensionLimitsApart(const HandlingRecord& record) {
    return record.SuspensionUpperLimit > record.SuspensionLowerLimit + kSuspensionLimitGap;
}
// Why they are not, after the upper limit's name (": 0.2 must be above the lower limit 0.195 + 0.01").
TranslatedText SuspensionLimitsProblem(const HandlingRecord& record);

} // namespace gw
