// Gripwise: the mapping between HandlingRecord and the game's handling entries. Every access to an
// entry goes through LoadField/StoreField/StoreAdjacent/StoreRun on the bytes that game_memory::EntryBytes gives.
#include "handling/handling_entries.h"

#include "game/game_derivations.h"
#include "handling/handling_tables.h"

#include "seams/game_memory.h"

#include <cmath>
#include <cstring>

namespace gw {

namespace {

// Reads a field by memcpy from the entry bytes at a byte offset, so no alignment or aliasing rule
// of the entry struct applies. A type wider than an entry fails to compile.
template <typename T>
void LoadField(const uint8_t* entry, size_t offset, T& out) {
    static_assert(sizeof(T) <= kHandlingEntrySize);
    std::memcpy(&out, entry + offset, sizeof(T));
}

// Writes a single field's bytes at its offset. StoreRun and StoreAdjacent below do the same for
// several neighbouring fields in one copy.
template <typename T>
void StoreField(uint8_t* entry, size_t offset, const T& value) {
    std::memcpy(entry + offset, &value, sizeof(T));
}


// Entry offsets come from GameHandlingEntry and record offsets from HandlingRecord. The
// static_asserts below compare the two, proving that each multi-field store puts every field where
// a one-field store would.
#define GW_ENTRY_OFFSET(field) offsetof(GameHandlingEntry, field)
#define GW_RECORD_OFFSET(field) offsetof(HandlingRecord, field)

// Fields that lie side by side alike in the record and in the entry are stored in one move (the
// per-frame write does fewer, wider stores). Each run is locked below, field by field.
template <size_t Bytes>
void StoreRun(uint8_t* entry, size_t offset, const void* firstField) {
    // Bytes is a template argument so the run can be checked against the entry size at compile
    // time. The copy reads Bytes bytes of the record from firstField on, and the run asserts below
    // keep those bytes within the run's own fields.
    static_assert(Bytes <= kHandlingEntrySize);
    std::memcpy(entry + offset, firstField, Bytes);
}

// Values for fields that lie side by side in the entry (each four bytes, checked below), stored in
// one move.
template <typename... T>
void StoreAdjacent(uint8_t* entry, size_t offset, const T&... values) {
    // Every value must be four bytes, so the buffer holds exactly the entry's adjacent fields. For
    // two values the buffer is 8 bytes, filled at 0 and 4, then copied in one memcpy.
    static_assert(((sizeof(T) == 4) && ...));
    uint8_t bytes[sizeof...(T) * 4];
    size_t at = 0;
    ((std::memcpy(bytes + at, &values, 4), at += 4), ...);
    std::memcpy(entry + offset, bytes, sizeof bytes);
}

#define GW_ADJACENT_IN_ENTRY(first, next) static_assert(GW_ENTRY_OFFSET(next) == GW_ENTRY_OFFSET(first) + 4)
// These are the two pairs ComposeEntry stores with StoreAdjacent: fEngineInertia with max_speed
// into fTopGearVelocity, and fSeatOffsetDistance with nMonetaryValue.
GW_ADJACENT_IN_ENTRY(fEngineInertia, fTopGearVelocity);
GW_ADJACENT_IN_ENTRY(fSeatOffsetDistance, nMonetaryValue);
#undef GW_ADJACENT_IN_ENTRY

// `recordField` lies as far from `recordFirst` as `entryOffset` from `entryFirst`; a run's bytes are
// the sum of its fields' sizes, so it spans no gap in either layout.
#define GW_SAME_PLACE_IN_RUN(recordFirst, recordField, entryFirst, entryOffset)                          \
    static_assert(GW_RECORD_OFFSET(recordField) - GW_RECORD_OFFSET(recordFirst) ==                    \
                  (entryOffset) - GW_ENTRY_OFFSET(entryFirst))

// TurnMass .. CentreOfMassZ: entry 0x0C..0x1F.
GW_SAME_PLACE_IN_RUN(TurnMass, DragMult, fTurnMass, GW_ENTRY_OFFSET(fDragMult));
// CentreOfMassX must lie as far after TurnMass in the record as the vector's first float lies
// after fTurnMass in the entry.
GW_SAME_PLACE_IN_RUN(TurnMass, CentreOfMassX, fTurnMass, GW_ENTRY_OFFSET(vecCentreOfMass) + 0);
GW_SAME_PLACE_IN_RUN(TurnMass, CentreOfMassY, fTurnMass, GW_ENTRY_OFFSET(vecCentreOfMass) + 4);
GW_SAME_PLACE_IN_RUN(TurnMass, CentreOfMassZ, fTurnMass, GW_ENTRY_OFFSET(vecCentreOfMass) + 8);
// Five 4-byte floats make 20 bytes, matching the entry's 0x0C..0x1F, since 0x0C + 20 = 0x20.
constexpr size_t kMassRunBytes = 5 * sizeof(float);
// The record span from TurnMass to the end of CentreOfMassZ must equal the run's size. That rules
// out padding or any other field inside it, and the copy takes nothing past CentreOfMassZ.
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
// Eleven floats make 44 bytes: 0xA0 + 44 = 0xCC, where the flags run begins.
constexpr size_t kSuspensionRunBytes = 11 * sizeof(float);
static_assert(GW_RECORD_OFFSET(fCollisionDamageMultiplier) + sizeof(float) - GW_RECORD_OFFSET(fSteeringLock) == kSuspensionRunBytes);

// modelFlags, handlingFlags: entry 0xCC..0xD3.
GW_SAME_PLACE_IN_RUN(modelFlags, handlingFlags, modelFlags, GW_ENTRY_OFFSET(handlingFlags));
// Two 32-bit flag words make 8 bytes, covering 0xCC..0xD3.
constexpr size_t kFlagsRunBytes = 2 * sizeof(uint32_t);
static_assert(GW_RECORD_OFFSET(handlingFlags) + sizeof(uint32_t) - GW_RECORD_OFFSET(modelFlags) == kFlagsRunBytes);

// FrontLights, RearLights, VehicleAnimGroup: entry 0xDC..0xDE.
GW_SAME_PLACE_IN_RUN(FrontLights, RearLights, frontLights, GW_ENTRY_OFFSET(rearLights));
GW_SAME_PLACE_IN_RUN(FrontLights, VehicleAnimGroup, frontLights, GW_ENTRY_OFFSET(animGroup));
// Three one-byte fields make a 3-byte run; its end is checked with VehicleAnimGroup's one-byte
// size.
constexpr size_t kLightsRunBytes = 3;
static_assert(GW_RECORD_OFFSET(VehicleAnimGroup) + sizeof(int8_t) - GW_RECORD_OFFSET(FrontLights) == kLightsRunBytes);

} // namespace

// Reads every car field from raw entry bytes and touches no game memory, so a caller may pass the
// game's entry or a copy of it. The bike, flying and boat values keep the default-constructed
// record's values.
HandlingRecord RecordFromEntry(const uint8_t* e) {
    HandlingRecord r;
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
    LoadField(e, GW_ENTRY_OFFSET(nNumberOfGears), r.nNumberOfGears);
    LoadField(e, GW_ENTRY_OFFSET(fEngineAcceleration), r.fEngineAcceleration);
    // Multiplied by kAccelerationReadScale here; ComposeEntry multiplies by
    // kAccelerationWriteScale when storing.
    r.fEngineAcceleration *= kAccelerationReadScale;
    LoadField(e, GW_ENTRY_OFFSET(fEngineInertia), r.fEngineInertia);
    // max_speed comes from fTopGearVelocity, the field ComposeEntry stores it back into next to
    // fEngineInertia.
    LoadField(e, GW_ENTRY_OFFSET(fTopGearVelocity), r.max_speed);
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
    return r;
}

// A negative handling index means the model has no entry and gives a value-initialised record.
// Otherwise the record is read through the handling index the model uses.
HandlingRecord ReadGameHandling(int modelIndex) {
    const int handlingIndex = HandlingIndexOf(static_cast<uint16_t>(modelIndex + kFirstModelId));
    return handlingIndex < 0 ? HandlingRecord{} : ReadGameEntry(handlingIndex);
}

HandlingRecord ReadGameEntry(int handlingIndex) {
    // The car entry is read first; the loop below then overwrites only the table values of the
    // record.
    HandlingRecord r = RecordFromEntry(game_memory::EntryBytes(HandlingEntryAt(handlingIndex)));
    // For each extra table, the entry of this handling index is looked up, and 0 means the index
    // has none there, so that table's values stay as RecordFromEntry left them. Otherwise
    // valueCount floats are copied from kTableValuesOffset on, the same stretch ComposeTableEntry
    // writes.
    for (const HandlingTableInfo& info : kExtraTables) {
        const uint32_t tableEntry = TableEntryAt(info.layout, handlingIndex);
        if (tableEntry != 0)
            std::memcpy(TableValues(r, info), game_memory::EntryBytes(tableEntry) + kTableValuesOffset,
                        static_cast<size_t>(info.valueCount) * sizeof(float));
    }
    return r;
}

// Each rule acts only when the triggering field changed and the following field did not. An edit
// that sets both fields keeps the values it gave.
void DeriveFollowingValues(HandlingRecord& now, const HandlingRecord& before) {
    if (now.Mass != before.Mass && now.fCollisionDamageMultiplier == before.fCollisionDamageMultiplier) {
        // Keeps damage times mass constant: mass 1000 to 2000 with damage 0.5 gives 0.5 * 1000 /
        // 2000 = 0.25. A new mass of 0 gives an infinite value, or NaN when the damage is 0, so
        // the mass change is taken back instead.
        const float damage = before.fCollisionDamageMultiplier * before.Mass / now.Mass;
        if (std::isfinite(damage))
            now.fCollisionDamageMultiplier = damage;
        else
            now.Mass = before.Mass;
    }
    // Keeps acceleration times the driven-wheels divisor constant across the drive type change:
    // the new acceleration is the old one times DrivenWheelsDivisor(old type) /
    // DrivenWheelsDivisor(new type).
    if (now.nDriveType != before.nDriveType && now.fEngineAcceleration == before.fEngineAcceleration)
        now.fEngineAcceleration = before.fEngineAcceleration * DrivenWheelsDivisor(before.nDriveType) /
                                  DrivenWheelsDivisor(now.nDriveType);
}

// Builds the new entry in a local copy and writes bytes only once at the end. That is why bytes
// and loadedBytes may be the same buffer, as WriteGameHandling passes them.
bool ComposeEntry(uint8_t* bytes, const uint8_t* loadedBytes, const HandlingRecord& r, const HandlingRecord& factory,
                  int handlingIndex) {
    GameHandlingEntry loaded, previous;
    std::memcpy(&loaded, loadedBytes, sizeof loaded);
    // previous is taken from bytes before anything is written back. DeriveEntry therefore still
    // sees what the game was given last, even when bytes also served as loadedBytes.
    std::memcpy(&previous, bytes, sizeof previous);
    // Starting from the loaded entry keeps every byte the record does not cover exactly as the
    // game's load left it.
    GameHandlingEntry entry = loaded;
    auto* e = reinterpret_cast<uint8_t*>(&entry);
    StoreField(e, GW_ENTRY_OFFSET(fMass), r.Mass);
    // One 20-byte copy from &r.TurnMass covers TurnMass, DragMult and the three centre-of-mass
    // floats, as the asserts above lock.
    StoreRun<kMassRunBytes>(e, GW_ENTRY_OFFSET(fTurnMass), &r.TurnMass);
    StoreField(e, GW_ENTRY_OFFSET(nPercentSubmerged), r.nPercentSubmerged);
    StoreField(e, GW_ENTRY_OFFSET(fTractionMultiplier), r.fTractionMultiplier);
    StoreField(e, GW_ENTRY_OFFSET(nDriveType), r.nDriveType);
    StoreField(e, GW_ENTRY_OFFSET(nEngineType), r.nEngineType);
    StoreField(e, GW_ENTRY_OFFSET(nNumberOfGears), r.nNumberOfGears);
    // When the value equals the factory record's, the loaded bytes stay. A record read and written
    // back unchanged thus leaves these bytes as loaded.
    if (r.fEngineAcceleration != factory.fEngineAcceleration)
        StoreField(e, GW_ENTRY_OFFSET(fEngineAcceleration), r.fEngineAcceleration * kAccelerationWriteScale);
    // fEngineInertia and max_speed go to fEngineInertia and fTopGearVelocity, four bytes apart as
    // asserted above.
    StoreAdjacent(e, GW_ENTRY_OFFSET(fEngineInertia), r.fEngineInertia, r.max_speed);
    if (r.fBrakeDeceleration != factory.fBrakeDeceleration)
        StoreField(e, GW_ENTRY_OFFSET(fBrakeDeceleration), r.fBrakeDeceleration * kAccelerationWriteScale);
    StoreField(e, GW_ENTRY_OFFSET(fBrakeBias), r.fBrakeBias);
    StoreField(e, GW_ENTRY_OFFSET(bABS), r.ABS);
    // The eleven floats from fSteeringLock to fCollisionDamageMultiplier go in one 44-byte copy.
    StoreRun<kSuspensionRunBytes>(e, GW_ENTRY_OFFSET(fSteeringLock), &r.fSteeringLock);
    StoreRun<kFlagsRunBytes>(e, GW_ENTRY_OFFSET(modelFlags), &r.modelFlags);
    StoreAdjacent(e, GW_ENTRY_OFFSET(fSeatOffsetDistance), r.fSeatOffsetDistance, r.nMonetaryValue);
    StoreRun<kLightsRunBytes>(e, GW_ENTRY_OFFSET(frontLights), &r.FrontLights);
    // DeriveEntry runs after all stores, on the finished entry, with the loaded and previous
    // entries for comparison. Its result is returned, but the entry is copied out in either case.
    const bool derived = DeriveEntry(entry, loaded, previous, handlingIndex);
    std::memcpy(bytes, &entry, sizeof entry);
    return derived;
}

// Copies valueCount floats of the record's table values to entry + kTableValuesOffset; bytes
// before that offset are left as they are.
void ComposeTableEntry(uint8_t* entry, const HandlingRecord& record, const HandlingTableInfo& info) {
    std::memcpy(entry + kTableValuesOffset, TableValues(record, info), static_cast<size_t>(info.valueCount) * sizeof(float));
}

// kScratch is fCurrentVelocity's offset and kAfterScratch the first byte after its four bytes.
// Every write below skips exactly this stretch.
constexpr size_t kScratch = GW_ENTRY_OFFSET(fCurrentVelocity);
constexpr size_t kAfterScratch = kScratch + sizeof(float);

// Two copies around the scratch field: bytes [0, kScratch) and [kAfterScratch,
// kHandlingEntrySize). The velocity the game writes while driving is never overwritten.
void WriteEntryBytes(uint32_t entryAddress, const uint8_t* bytes) {
    uint8_t* e = game_memory::EntryBytes(entryAddress);
    std::memcpy(e, bytes, kScratch);
    std::memcpy(e + kAfterScratch, bytes + kAfterScratch, kHandlingEntrySize - kAfterScratch);
}

// The same two stretches WriteEntryBytes copies, as table offsets: [offset, offset + kScratch) and
// [offset + kAfterScratch, offset + kHandlingEntrySize).
void CarEntrySpans(uint32_t offset, TablesSpan spans[kCarEntrySpanCount]) {
    spans[0] = {offset, offset + static_cast<uint32_t>(kScratch)};
    spans[1] = {offset + static_cast<uint32_t>(kAfterScratch), offset + static_cast<uint32_t>(kHandlingEntrySize)};
}

// For example, a table of 10 values gives [offset + kTableValuesOffset, that + 40). The bytes
// before kTableValuesOffset are not part of the span.
TablesSpan TableEntrySpan(uint32_t offset, const HandlingTableInfo& info) {
    const uint32_t begin = offset + static_cast<uint32_t>(kTableValuesOffset);
    return {begin, begin + static_cast<uint32_t>(info.valueCount) * static_cast<uint32_t>(sizeof(float))};
}

// Each span is an offset from the start of the tables and is used both into the game's tables and
// into tables. So tables must follow the game's layout from kHandlingTableAddress on and reach
// every span's end.
void WriteTablesSpans(const TablesSpan* spans, int count, const uint8_t* tables) {
    uint8_t* game = game_memory::EntryBytes(kHandlingTableAddress);   // the first car entry opens the tables
    for (int k = 0; k < count; ++k)
        std::memcpy(game + spans[k].begin, tables + spans[k].begin, spans[k].end - spans[k].begin);
}

// Composes against the model's current entry: that entry serves as the loaded one and its current
// record as the factory. Scaled fields the record leaves as read therefore keep their present
// bytes.
bool WriteGameHandling(int modelIndex, const HandlingRecord& r) {
    const uint16_t modelId = static_cast<uint16_t>(modelIndex + kFirstModelId);
    const uint32_t address = HandlingEntryOf(modelId);
    if (address == 0)
        return false;
    uint8_t bytes[kHandlingEntrySize];
    // The current entry is copied out first, because ReadGameHandling below and ComposeEntry both
    // need the bytes as they were before this write.
    std::memcpy(bytes, game_memory::EntryBytes(address), sizeof bytes);
    // Only whether the model had an entry decides the return value; ComposeEntry's result is not
    // passed on.
    ComposeEntry(bytes, bytes, r, ReadGameHandling(modelIndex), HandlingIndexOf(modelId));
    WriteEntryBytes(address, bytes);
    // Table entries are looked up by model id and composed straight in game memory, from
    // +kTableValuesOffset on only.
    for (const HandlingTableInfo& info : kExtraTables) {
        const uint32_t tableEntry = TableEntryOf(info.layout, modelId);
        if (tableEntry != 0)
            ComposeTableEntry(game_memory::EntryBytes(tableEntry), r, info);
    }
    return true;
}

} // namespace gw

#undef GW_SAME_PLACE_IN_RUN
#undef GW_RECORD_OFFSET
#undef GW_ENTRY_OFFSET
