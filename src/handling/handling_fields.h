// Gripwise: the 34 fields of HandlingRecord by name, in declared order, for code that reaches a
// field from its name (scenario scripts, traces).
#pragma once

#include "handling/handling_record.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace gw {

enum class FieldType { Float, Int32, UInt32, Int8 };

struct HandlingField {
    const char* name;
    FieldType type;
    size_t offset;   // within HandlingRecord
};

#define GW_FIELD(name, type) HandlingField{#name, FieldType::type, offsetof(HandlingRecord, name)}
inline constexpr HandlingField kHandlingFields[] = {
    GW_FIELD(max_speed, Float), GW_FIELD(Mass, Float), GW_FIELD(TurnMass, Float), GW_FIELD(DragMult, Float),
    GW_FIELD(CentreOfMassX, Float), GW_FIELD(CentreOfMassY, Float), GW_FIELD(CentreOfMassZ, Float),
    GW_FIELD(fTractionMultiplier, Float), GW_FIELD(fEngineAcceleration, Float), GW_FIELD(fEngineInertia, Float),
    GW_FIELD(fBrakeDeceleration, Float), GW_FIELD(fBrakeBias, Float), GW_FIELD(fSteeringLock, Float),
    GW_FIELD(fTractionLoss, Float), GW_FIELD(fTractionBias, Float), GW_FIELD(fSuspensionForceLevel, Float),
    GW_FIELD(fSuspensionDampingLevel, Float), GW_FIELD(fSuspensionHighSpdComDamp, Float),
    GW_FIELD(SuspensionUpperLimit, Float), GW_FIELD(SuspensionLowerLimit, Float),
    GW_FIELD(SuspensionBiasBetweenFrontandRear, Float), GW_FIELD(SuspensionAntiDiveMultiplier, Float),
    GW_FIELD(fCollisionDamageMultiplier, Float), GW_FIELD(fSeatOffsetDistance, Float),
    GW_FIELD(nPercentSubmerged, Int32), GW_FIELD(nDriveType, Int8), GW_FIELD(nEngineType, Int32),
    GW_FIELD(FrontLights, Int8), GW_FIELD(RearLights, Int8), GW_FIELD(VehicleAnimGroup, Int8),
    GW_FIELD(nMonetaryValue, UInt32), GW_FIELD(modelFlags, UInt32), GW_FIELD(handlingFlags, UInt32),
    GW_FIELD(ABS, Int8),
};
#undef GW_FIELD
static_assert(sizeof(kHandlingFields) / sizeof(kHandlingFields[0]) == 34);

inline size_t FieldSize(const HandlingField& field) {
    return field.type == FieldType::Int8 ? 1 : 4;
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

} // namespace gw
