// Gripwise: when the game acts on each car value. From what the game does with its handling entries:
// most values it reads from the entry as it drives (and Gripwise gives the vehicles on the road the
// few it copies at creation and derives at load); the suspension limits and force level reach a
// vehicle only through its suspension set-up, which Gripwise runs again after an edit; some model
// flags are read when the game sets up the model; a few values no driving code reads.
#include "menu/value_effects.h"

#include "handling/handling_record.h"
#include "language/language.h"

#include <cstdarg>
#include <cstdio>

namespace gw {

namespace {

struct ValueEffect {
    size_t offset;           // within HandlingRecord
    TextId effect;
    TextId onBoats;          // TextId::Count: the same for a boat
};

#define GW_EFFECT(field, effect, onBoats) ValueEffect{offsetof(HandlingRecord, field), TextId::effect, TextId::onBoats}
const ValueEffect kValueEffects[] = {
    GW_EFFECT(max_speed, EffectAtOnce, Count),
    GW_EFFECT(Mass, EffectAtOnce, Count),
    GW_EFFECT(TurnMass, EffectAtOnce, Count),
    GW_EFFECT(DragMult, EffectAtOnce, Count),
    GW_EFFECT(CentreOfMassX, EffectAtOnce, Count),
    GW_EFFECT(fTractionMultiplier, EffectAtOnce, OnBoatsRudder),
    GW_EFFECT(fEngineAcceleration, EffectAtOnce, OnBoatsThrust),
    GW_EFFECT(fEngineInertia, EffectAtOnce, Count),
    GW_EFFECT(fBrakeDeceleration, EffectAtOnce, OnBoatsWaveSpeed),
    GW_EFFECT(fBrakeBias, EffectAtOnce, OnBoatsWaveTurn),
    GW_EFFECT(fSteeringLock, EffectAtOnce, Count),
    GW_EFFECT(fTractionLoss, EffectAtOnce, OnBoatsSteeringDrag),
    GW_EFFECT(fTractionBias, EffectAtOnce, OnBoatsControls),
    GW_EFFECT(fSuspensionForceLevel, EffectSetup, OnBoatsWaterResistance),
    GW_EFFECT(fSuspensionDampingLevel, EffectAtOnce, OnBoatsWaveDamping),
    GW_EFFECT(fSuspensionHighSpdComDamp, EffectAtOnce, Count),
    GW_EFFECT(SuspensionUpperLimit, EffectSetup, OnBoatsNoSuspension),
    GW_EFFECT(SuspensionLowerLimit, EffectSetup, OnBoatsMoveForce),
    GW_EFFECT(SuspensionBiasBetweenFrontandRear, EffectAtOnce, OnBoatsControls),
    GW_EFFECT(SuspensionAntiDiveMultiplier, EffectAtOnce, Count),
    GW_EFFECT(fCollisionDamageMultiplier, EffectAtOnce, Count),
    GW_EFFECT(fSeatOffsetDistance, EffectNotForDriving, Count),
    GW_EFFECT(nPercentSubmerged, EffectAtOnce, Count),
    GW_EFFECT(nDriveType, EffectAtOnce, Count),
    GW_EFFECT(nEngineType, EffectAtOnce, Count),
    GW_EFFECT(nNumberOfGears, EffectAtOnce, Count),
    GW_EFFECT(FrontLights, EffectNotForDriving, Count),
    GW_EFFECT(RearLights, EffectNotForDriving, Count),
    GW_EFFECT(VehicleAnimGroup, EffectAtOnce, Count),
    GW_EFFECT(nMonetaryValue, EffectMonetary, Count),
    GW_EFFECT(modelFlags, EffectModelFlags, Count),
    GW_EFFECT(handlingFlags, EffectAtOnce, Count),
    GW_EFFECT(ABS, EffectNotForDriving, Count),
};
#undef GW_EFFECT

const ValueEffect* EffectOf(size_t recordOffset) {
    for (const ValueEffect& row : kValueEffects)
        if (row.offset == recordOffset)
            return &row;
    return nullptr;
}

} // namespace

const char* EffectLine(size_t recordOffset, bool boat) {
    const ValueEffect* row = EffectOf(recordOffset);
    if (row == nullptr)
        return "";
    // A boat has no suspension set-up: what it reads of these values, it reads as it drives.
    return Text(boat && row->effect == TextId::EffectSetup ? TextId::EffectAtOnce : row->effect);
}

const char* BoatMeaning(size_t recordOffset) {
    const ValueEffect* row = EffectOf(recordOffset);
    return row == nullptr || row->onBoats == TextId::Count ? nullptr : Text(row->onBoats);
}

void FieldTooltip(size_t recordOffset, bool boat, const char* format, ...) {
    if (!ImGui::IsItemHovered(0))
        return;
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const char* boatMeaning = boat ? BoatMeaning(recordOffset) : nullptr;
    ImGui::BeginTooltip();
    ImGui::Text("%s\n\n%s%s%s", text, EffectLine(recordOffset, boat), boatMeaning != nullptr ? "\n\n" : "",
                boatMeaning != nullptr ? boatMeaning : "");
    ImGui::EndTooltip();
}

} // namespace gw
