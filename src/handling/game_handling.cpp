// Gripwise: the mapping between HandlingRecord and the game's handling entries. Every access to an
// entry goes through LoadField/StoreField on the bytes that game_memory::EntryBytes gives.
#include "handling/game_handling.h"

#include "handling/game_memory.h"

#include <cstring>

namespace gw {

namespace {

// Copies sizeof(T) bytes from entry + offset into out with memcpy, so a field at any byte offset
// is read without a cast or an alignment need. The static_assert stops a type wider than a whole
// entry at compile time.
template <typename T>
void LoadField(const uint8_t* entry, size_t offset, T& out) {
    static_assert(sizeof(T) <= kHandlingEntrySize);
    std::memcpy(&out, entry + offset, sizeof(T));
}

// Writes the value's sizeof(T) bytes over the entry's at offset. Offsets come from
// GW_ENTRY_OFFSET, so each store lands on its own field.
template <typename T>
void StoreField(uint8_t* entry, size_t offset, const T& value) {
    std::memcpy(entry + offset, &value, sizeof(T));
}

// Byte positions below follow GameHandlingEntry's layout. The centre-of-mass vector is reached by
// adding 0, 4 and 8 for its three floats.
#define GW_ENTRY_OFFSET(field) offsetof(GameHandlingEntry, field)

} // namespace

// Looks up the model's info pointer, then the handling index stored there, and turns the index
// into table start plus index times entry size. For example, index 3 gives kHandlingTableAddress +
// 3 * kHandlingEntrySize. A model with no info pointer yields 0, which the callers below treat as
// no entry.
uint32_t HandlingEntryOf(uint16_t modelId) {
    const uint32_t modelInfo = game_memory::ModelInfoPointer(modelId);
    if (modelInfo == 0)
        return 0;
    const int32_t index = game_memory::HandlingIndex(modelInfo);
    return kHandlingTableAddress + static_cast<uint32_t>(index * static_cast<int32_t>(kHandlingEntrySize));
}

// Reads the live entry of model id modelIndex + kFirstModelId. When the model has no entry, the
// default-constructed record is returned as it is.
HandlingRecord ReadGameHandling(int modelIndex) {
    HandlingRecord r;
    const uint32_t address = HandlingEntryOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    if (address == 0)
        return r;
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
    // The record holds acceleration multiplied by kAccelerationReadScale, and WriteGameHandling
    // multiplies by kAccelerationWriteScale on the way back. A read followed by a write gives back
    // the entry's value only as far as the two scales undo each other.
    r.fEngineAcceleration *= kAccelerationReadScale;
    LoadField(e, GW_ENTRY_OFFSET(fEngineInertia), r.fEngineInertia);
    // max_speed is read from fMaxVelocity alone, although WriteGameHandling stores it into two
    // further fields.
    LoadField(e, GW_ENTRY_OFFSET(fMaxVelocity), r.max_speed);
    LoadField(e, GW_ENTRY_OFFSET(fBrakeDeceleration), r.fBrakeDeceleration);
    r.fBrakeDeceleration *= kAccelerationReadScale;
    LoadField(e, GW_ENTRY_OFFSET(fBrakeBias), r.fBrakeBias);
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
    return r;
}

// Stores the record field by field straight into game memory; a model without an entry is left
// untouched and nothing reports it. The stores run one after another, so the entry passes through
// partly written states until the last one.
void WriteGameHandling(int modelIndex, const HandlingRecord& r) {
    const uint32_t address = HandlingEntryOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    if (address == 0)
        return;
    uint8_t* e = game_memory::EntryBytes(address);
    // One max_speed value goes into fMaxVelocityCopy1, fMaxVelocityCopy2 and fMaxVelocity, so all
    // three agree after a write.
    StoreField(e, GW_ENTRY_OFFSET(fMaxVelocityCopy1), r.max_speed);
    StoreField(e, GW_ENTRY_OFFSET(fMaxVelocityCopy2), r.max_speed);
    StoreField(e, GW_ENTRY_OFFSET(fMaxVelocity), r.max_speed);
    StoreField(e, GW_ENTRY_OFFSET(fMass), r.Mass);
    StoreField(e, GW_ENTRY_OFFSET(fTurnMass), r.TurnMass);
    StoreField(e, GW_ENTRY_OFFSET(fDragMult), r.DragMult);
    StoreField(e, GW_ENTRY_OFFSET(vecCentreOfMass) + 0, r.CentreOfMassX);
    StoreField(e, GW_ENTRY_OFFSET(vecCentreOfMass) + 4, r.CentreOfMassY);
    StoreField(e, GW_ENTRY_OFFSET(vecCentreOfMass) + 8, r.CentreOfMassZ);
    StoreField(e, GW_ENTRY_OFFSET(nPercentSubmerged), r.nPercentSubmerged);
    StoreField(e, GW_ENTRY_OFFSET(fTractionMultiplier), r.fTractionMultiplier);
    StoreField(e, GW_ENTRY_OFFSET(nDriveType), r.nDriveType);
    StoreField(e, GW_ENTRY_OFFSET(nEngineType), r.nEngineType);
    // Scaled back into the entry's scale here, as brake deceleration is below. The record keeps
    // both in the read scale.
    StoreField(e, GW_ENTRY_OFFSET(fEngineAcceleration), r.fEngineAcceleration * kAccelerationWriteScale);
    StoreField(e, GW_ENTRY_OFFSET(fEngineInertia), r.fEngineInertia);
    StoreField(e, GW_ENTRY_OFFSET(fBrakeDeceleration), r.fBrakeDeceleration * kAccelerationWriteScale);
    StoreField(e, GW_ENTRY_OFFSET(fBrakeBias), r.fBrakeBias);
    StoreField(e, GW_ENTRY_OFFSET(fSteeringLock), r.fSteeringLock);
    StoreField(e, GW_ENTRY_OFFSET(fTractionLoss), r.fTractionLoss);
    StoreField(e, GW_ENTRY_OFFSET(fTractionBias), r.fTractionBias);
    StoreField(e, GW_ENTRY_OFFSET(fSuspensionForceLevel), r.fSuspensionForceLevel);
    StoreField(e, GW_ENTRY_OFFSET(fSuspensionDampingLevel), r.fSuspensionDampingLevel);
    StoreField(e, GW_ENTRY_OFFSET(fSuspensionHighSpdComDamp), r.fSuspensionHighSpdComDamp);
    StoreField(e, GW_ENTRY_OFFSET(fSuspensionUpperLimit), r.SuspensionUpperLimit);
    StoreField(e, GW_ENTRY_OFFSET(fSuspensionLowerLimit), r.SuspensionLowerLimit);
    StoreField(e, GW_ENTRY_OFFSET(fSuspensionBiasBetweenFrontAndRear), r.SuspensionBiasBetweenFrontandRear);
    StoreField(e, GW_ENTRY_OFFSET(fSuspensionAntiDive), r.SuspensionAntiDiveMultiplier);
    StoreField(e, GW_ENTRY_OFFSET(fCollisionDamageMultiplier), r.fCollisionDamageMultiplier);
    StoreField(e, GW_ENTRY_OFFSET(modelFlags), r.modelFlags);
    StoreField(e, GW_ENTRY_OFFSET(handlingFlags), r.handlingFlags);
    StoreField(e, GW_ENTRY_OFFSET(fSeatOffsetDistance), r.fSeatOffsetDistance);
    StoreField(e, GW_ENTRY_OFFSET(nMonetaryValue), r.nMonetaryValue);
    StoreField(e, GW_ENTRY_OFFSET(frontLights), r.FrontLights);
    StoreField(e, GW_ENTRY_OFFSET(rearLights), r.RearLights);
    StoreField(e, GW_ENTRY_OFFSET(animGroup), r.VehicleAnimGroup);
}

} // namespace gw

#undef GW_ENTRY_OFFSET
