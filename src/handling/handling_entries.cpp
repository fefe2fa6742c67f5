// Gripwise: the mapping between HandlingRecord and the game's handling entries. Every access to an
// entry goes through LoadField/StoreField/StoreAdjacent/StoreRun on the bytes that game_memory::EntryBytes gives.
#include "handling/handling_entries.h"

#include "handling/handling_tables.h"

#include "seams/game_memory.h"

#include <cstring>

namespace gw {

namespace {

template <typename T>
void LoadField(const uint8_t* entry, size_t offset, T& out) {
    static_assert(sizeof(T) <= kHandlingEntrySize);
    std::memcpy(&out, entry + offset, sizeof(T));
}

template <typename T>
void StoreField(uint8_t* entry, size_t offset, const T& value) {
    std::memcpy(entry + offset, &value, sizeof(T));
}


#define GW_ENTRY_OFFSET(field) offsetof(GameHandlingEntry, field)
#define GW_RECORD_OFFSET(field) offsetof(HandlingRecord, field)

// Fields that lie side by side alike in the record and in the entry are stored in one move (the
// per-frame write does fewer, wider stores). Each run is locked below, field by field.
template <size_t Bytes>
void StoreRun(uint8_t* entry, size_t offset, const void* firstField) {
    static_assert(Bytes <= kHandlingEntrySize);
    std::memcpy(entry + offset, firstField, Bytes);
}

// Values for fields that lie side by side in the entry (each four bytes, checked below), stored in
// one move.
template <typename... T>
void StoreAdjacent(uint8_t* entry, size_t offset, const T&... values) {
    static_assert(((sizeof(T) == 4) && ...));
    uint8_t bytes[sizeof...(T) * 4];
    size_t at = 0;
    ((std::memcpy(bytes + at, &values, 4), at += 4), ...);
    std::memcpy(entry + offset, bytes, sizeof bytes);
}

#define GW_ADJACENT_IN_ENTRY(first, next) static_assert(GW_ENTRY_OFFSET(next) == GW_ENTRY_OFFSET(first) + 4)
GW_ADJACENT_IN_ENTRY(fMaxVelocityCopy1, fMaxVelocityCopy2);
GW_ADJACENT_IN_ENTRY(fMass, fInverseMass);
GW_ADJACENT_IN_ENTRY(nPercentSubmerged, fBuoyancyConstant);
GW_ADJACENT_IN_ENTRY(fBuoyancyConstant, fTractionMultiplier);
GW_ADJACENT_IN_ENTRY(fEngineAcceleration, fEngineInertia);
GW_ADJACENT_IN_ENTRY(fEngineInertia, fMaxVelocity);
GW_ADJACENT_IN_ENTRY(fBrakeDeceleration, fBrakeBias);
GW_ADJACENT_IN_ENTRY(fSeatOffsetDistance, nMonetaryValue);
#undef GW_ADJACENT_IN_ENTRY

// `recordField` lies as far from `recordFirst` as `entryOffset` from `entryFirst`; a run's bytes are
// the sum of its fields' sizes, so it spans no gap in either layout.
#define GW_SAME_PLACE_IN_RUN(recordFirst, recordField, entryFirst, entryOffset)                          \
    static_assert(GW_RECORD_OFFSET(recordField) - GW_RECORD_OFFSET(recordFirst) ==                    \
                  (entryOffset) - GW_ENTRY_OFFSET(entryFirst))

// TurnMass .. CentreOfMassZ: entry 0x0C..0x1F.
GW_SAME_PLACE_IN_RUN(TurnMass, DragMult, fTurnMass, GW_ENTRY_OFFSET(fDragMult));
GW_SAME_PLACE_IN_RUN(TurnMass, CentreOfMassX, fTurnMass, GW_ENTRY_OFFSET(vecCentreOfMass) + 0);
GW_SAME_PLACE_IN_RUN(TurnMass, CentreOfMassY, fTurnMass, GW_ENTRY_OFFSET(vecCentreOfMass) + 4);
GW_SAME_PLACE_IN_RUN(TurnMass, CentreOfMassZ, fTurnMass, GW_ENTRY_OFFSET(vecCentreOfMass) + 8);
constexpr size_t kMassRunBytes = 5 * sizeof(float);
static_assert(GW_RECORD_OFFSET(CentreOfMassZ) + sizeof(float) - GW_RECORD_OFFSET(TurnMass) == kMassRunBytes);

// fSteeringLock .. fCollisionDamageMultiplier: entry 0xA0..0xCB.
GW_SAME_PLACE_IN_RUN(fSteeringLock, fTractionLoss, fSteeringLock, GW_ENTRY_OFFSET(fTractionLoss));
GW_SAME_PLACE_IN_RUN(fSteeringLock, fTractionBias, fSteeringLock, GW_ENTRY_OFFSET(fTractionBias));
GW_SAME_PLACE_IN_RUN(fSteeringLock, fSuspensionForceLevel, fSteeringLock, GW_ENTRY_OFFSET(fSuspensionForceLevel));
GW_SAME_PLACE_IN_RUN(fSteeringLock, fSuspensionDampingLevel, fSteeringLock, GW_ENTRY_OFFSET(fSuspensionDampingLevel));
GW_SAME_PLACE_IN_RUN(fSteeringLock, fSuspensionHighSpdComDamp, fSteeringLock, GW_ENTRY_OFFSET(fSuspensionHighSpdComDamp));
GW_SAME_PLACE_IN_RUN(fSteeringLock, SuspensionUpperLimit, fSteeringLock, GW_ENTRY_OFFSET(fSuspensionUpperLimit));
GW_SAME_PLACE_IN_RUN(fSteeringLock, SuspensionLowerLimit, fSteeringLock, GW_ENTRY_OFFSET(fSuspensionLowerLimit));
GW_SAME_PLACE_IN_RUN(fSteeringLock, SuspensionBiasBetweenFrontandRear, fSteeringLock,
                     GW_ENTRY_OFFSET(fSuspensionBiasBetweenFrontAndRear));
GW_SAME_PLACE_IN_RUN(fSteeringLock, SuspensionAntiDiveMultiplier, fSteeringLock, GW_ENTRY_OFFSET(fSuspensionAntiDive));
GW_SAME_PLACE_IN_RUN(fSteeringLock, fCollisionDamageMultiplier, fSteeringLock, GW_ENTRY_OFFSET(fCollisionDamageMultiplier));
constexpr size_t kSuspensionRunBytes = 11 * sizeof(float);
static_assert(GW_RECORD_OFFSET(fCollisionDamageMultiplier) + sizeof(float) - GW_RECORD_OFFSET(fSteeringLock) == kSuspensionRunBytes);

// modelFlags, handlingFlags: entry 0xCC..0xD3.
GW_SAME_PLACE_IN_RUN(modelFlags, handlingFlags, modelFlags, GW_ENTRY_OFFSET(handlingFlags));
constexpr size_t kFlagsRunBytes = 2 * sizeof(uint32_t);
static_assert(GW_RECORD_OFFSET(handlingFlags) + sizeof(uint32_t) - GW_RECORD_OFFSET(modelFlags) == kFlagsRunBytes);

// FrontLights, RearLights, VehicleAnimGroup: entry 0xDC..0xDE.
GW_SAME_PLACE_IN_RUN(FrontLights, RearLights, frontLights, GW_ENTRY_OFFSET(rearLights));
GW_SAME_PLACE_IN_RUN(FrontLights, VehicleAnimGroup, frontLights, GW_ENTRY_OFFSET(animGroup));
constexpr size_t kLightsRunBytes = 3;
static_assert(GW_RECORD_OFFSET(VehicleAnimGroup) + sizeof(int8_t) - GW_RECORD_OFFSET(FrontLights) == kLightsRunBytes);

} // namespace

DerivedEntryValues DeriveEntryValues(const HandlingRecord& r, const DerivedEntryValues& previous) {
    constexpr float kGravityPerFrame = 0.008f;
    DerivedEntryValues derived = previous;
    if (r.Mass != 0.0f)
        derived.inverseMass = 1.0f / r.Mass;
    if (r.nPercentSubmerged != 0)
        derived.buoyancyConstant = 100.0f / static_cast<float>(r.nPercentSubmerged) * kGravityPerFrame * r.Mass;
    return derived;
}

HandlingRecord ReadGameHandling(int modelIndex) {
    const int handlingIndex = HandlingIndexOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    return handlingIndex < 0 ? HandlingRecord{} : ReadGameEntry(handlingIndex);
}

HandlingRecord ReadGameEntry(int handlingIndex) {
    HandlingRecord r;
    const uint32_t address = HandlingEntryAt(handlingIndex);
    const uint8_t* e = game_memory::EntryBytes(address);
    LoadField(e, GW_ENTRY_OFFSET(fMass), r.Mass);
    LoadField(e, GW_ENTRY_OFFSET(fTurnMass), r.TurnMass);
    LoadField(e, GW_ENTRY_OFFSET(fDragMult), r.DragMult);
    LoadField(e, GW_ENTRY_OFFSET(vecCentreOfMass) + 0, r.CentreOfMassX);
    LoadField(e, GW_ENTRY_OFFSET(vecCentreOfMass) + 4, r.CentreOfMassY);
    LoadField(e, GW_ENTRY_OFFSET(vecCentreOfMass) + 8, r.CentreOfMassZ);
    LoadField(e, GW_ENTRY_OFFSET(nPercentSubmerged), r.nPercentSubmerged);
    LoadField(e, GW_ENTRY_OFFSET(fTractionMultiplier), r.fTractionMultiplier);
    LoadField(e, GW_ENTRY_OFFSET(nDriveType), r.nDriveType);
    LoadField(e, GW_ENTRY_OFFSET(nEngineType), r.nEngineType);
    LoadField(e, GW_ENTRY_OFFSET(fEngineAcceleration), r.fEngineAcceleration);
    r.fEngineAcceleration *= kAccelerationReadScale;
    LoadField(e, GW_ENTRY_OFFSET(fEngineInertia), r.fEngineInertia);
    LoadField(e, GW_ENTRY_OFFSET(fMaxVelocity), r.max_speed);
    LoadField(e, GW_ENTRY_OFFSET(fBrakeDeceleration), r.fBrakeDeceleration);
    r.fBrakeDeceleration *= kAccelerationReadScale;
    LoadField(e, GW_ENTRY_OFFSET(fBrakeBias), r.fBrakeBias);
    LoadField(e, GW_ENTRY_OFFSET(bABS), r.ABS);
    LoadField(e, GW_ENTRY_OFFSET(fSteeringLock), r.fSteeringLock);
    LoadField(e, GW_ENTRY_OFFSET(fTractionLoss), r.fTractionLoss);
    LoadField(e, GW_ENTRY_OFFSET(fTractionBias), r.fTractionBias);
    LoadField(e, GW_ENTRY_OFFSET(fSuspensionForceLevel), r.fSuspensionForceLevel);
    LoadField(e, GW_ENTRY_OFFSET(fSuspensionDampingLevel), r.fSuspensionDampingLevel);
    LoadField(e, GW_ENTRY_OFFSET(fSuspensionHighSpdComDamp), r.fSuspensionHighSpdComDamp);
    LoadField(e, GW_ENTRY_OFFSET(fSuspensionUpperLimit), r.SuspensionUpperLimit);
    LoadField(e, GW_ENTRY_OFFSET(fSuspensionLowerLimit), r.SuspensionLowerLimit);
    LoadField(e, GW_ENTRY_OFFSET(fSuspensionBiasBetweenFrontAndRear), r.SuspensionBiasBetweenFrontandRear);
    LoadField(e, GW_ENTRY_OFFSET(fSuspensionAntiDive), r.SuspensionAntiDiveMultiplier);
    LoadField(e, GW_ENTRY_OFFSET(fCollisionDamageMultiplier), r.fCollisionDamageMultiplier);
    LoadField(e, GW_ENTRY_OFFSET(modelFlags), r.modelFlags);
    LoadField(e, GW_ENTRY_OFFSET(handlingFlags), r.handlingFlags);
    LoadField(e, GW_ENTRY_OFFSET(fSeatOffsetDistance), r.fSeatOffsetDistance);
    LoadField(e, GW_ENTRY_OFFSET(nMonetaryValue), r.nMonetaryValue);
    LoadField(e, GW_ENTRY_OFFSET(frontLights), r.FrontLights);
    LoadField(e, GW_ENTRY_OFFSET(rearLights), r.RearLights);
    LoadField(e, GW_ENTRY_OFFSET(animGroup), r.VehicleAnimGroup);
    for (const HandlingTableInfo& info : kExtraTables) {
        const uint32_t tableEntry = TableEntryAt(info.layout, handlingIndex);
        if (tableEntry != 0)
            std::memcpy(TableValues(r, info), game_memory::EntryBytes(tableEntry) + kTableValuesOffset,
                        static_cast<size_t>(info.valueCount) * sizeof(float));
    }
    return r;
}

DerivedEntryValues ReadGameDerivedValues(int modelIndex) {
    DerivedEntryValues derived;
    const uint32_t address = HandlingEntryOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    if (address == 0)
        return derived;
    const uint8_t* e = game_memory::EntryBytes(address);
    LoadField(e, GW_ENTRY_OFFSET(fInverseMass), derived.inverseMass);
    LoadField(e, GW_ENTRY_OFFSET(fBuoyancyConstant), derived.buoyancyConstant);
    return derived;
}

bool WriteGameHandling(int modelIndex, const HandlingRecord& r, const DerivedEntryValues& derived) {
    const uint32_t address = HandlingEntryOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    if (address == 0)
        return false;
    WriteGameHandlingAt(address, r, derived);
    return true;
}

void WriteGameHandlingAt(uint32_t entryAddress, const HandlingRecord& r, const DerivedEntryValues& derived) {
    uint8_t* e = game_memory::EntryBytes(entryAddress);
    const float maxSpeed = r.max_speed;
    StoreAdjacent(e, GW_ENTRY_OFFSET(fMaxVelocityCopy1), maxSpeed, maxSpeed);
    StoreAdjacent(e, GW_ENTRY_OFFSET(fMass), r.Mass, derived.inverseMass);
    StoreRun<kMassRunBytes>(e, GW_ENTRY_OFFSET(fTurnMass), &r.TurnMass);
    StoreAdjacent(e, GW_ENTRY_OFFSET(nPercentSubmerged), r.nPercentSubmerged, derived.buoyancyConstant, r.fTractionMultiplier);
    StoreField(e, GW_ENTRY_OFFSET(nDriveType), r.nDriveType);
    StoreField(e, GW_ENTRY_OFFSET(nEngineType), r.nEngineType);
    StoreAdjacent(e, GW_ENTRY_OFFSET(fEngineAcceleration), r.fEngineAcceleration * kAccelerationWriteScale,
                  r.fEngineInertia, maxSpeed);
    StoreAdjacent(e, GW_ENTRY_OFFSET(fBrakeDeceleration), r.fBrakeDeceleration * kAccelerationWriteScale, r.fBrakeBias);
    StoreField(e, GW_ENTRY_OFFSET(bABS), r.ABS);
    StoreRun<kSuspensionRunBytes>(e, GW_ENTRY_OFFSET(fSteeringLock), &r.fSteeringLock);
    StoreRun<kFlagsRunBytes>(e, GW_ENTRY_OFFSET(modelFlags), &r.modelFlags);
    StoreAdjacent(e, GW_ENTRY_OFFSET(fSeatOffsetDistance), r.fSeatOffsetDistance, r.nMonetaryValue);
    StoreRun<kLightsRunBytes>(e, GW_ENTRY_OFFSET(frontLights), &r.FrontLights);
}

void WriteGameTableAt(uint32_t entryAddress, const HandlingRecord& record, const HandlingTableInfo& info) {
    std::memcpy(game_memory::EntryBytes(entryAddress) + kTableValuesOffset, TableValues(record, info),
                static_cast<size_t>(info.valueCount) * sizeof(float));
}

} // namespace gw

#undef GW_SAME_PLACE_IN_RUN
#undef GW_RECORD_OFFSET
#undef GW_ENTRY_OFFSET
