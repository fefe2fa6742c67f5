// Gripwise: the setting registry.
#include "profiles/setting_registry.h"

#include "handling/handling_fields.h"
#include "handling/handling_record.h"
#include "handling/handling_store.h"
#include "handling/handling_tables.h"

#include <string_view>
#include <utility>

namespace gw {

// Gives "?" for a value outside the four listed types.
const char* SettingTypeName(SettingType type) {
    switch (type) {
    case SettingType::Float: return "float";
    case SettingType::Int: return "int";
    case SettingType::Dword: return "DWORD";
    case SettingType::Int8: return "int8";
    }
    return "?";
}

// Gives 0 for a value outside the four listed types.
size_t SettingTypeSize(SettingType type) {
    switch (type) {
    case SettingType::Float: return sizeof(float);
    case SettingType::Int: return sizeof(int32_t);
    case SettingType::Dword: return sizeof(uint32_t);
    case SettingType::Int8: return sizeof(int8_t);
    }
    return 0;
}

namespace {

// The entry keeps only the variable's address, so the variable must outlive the registry.
void Append(void* target, std::string&& key, SettingType type, SettingRegistry& registry, SettingCheck check = nullptr) {
    registry.push_back(SettingEntry{target, std::move(key), type, check});
}

} // namespace

// Each overload takes its type tag from the variable's own type.
void RegisterSetting(float& variable, std::string key, SettingRegistry& registry, SettingCheck check) {
    Append(&variable, std::move(key), SettingType::Float, registry, check);
}
void RegisterSetting(int32_t& variable, std::string key, SettingRegistry& registry, SettingCheck check) {
    Append(&variable, std::move(key), SettingType::Int, registry, check);
}
void RegisterSetting(uint32_t& variable, std::string key, SettingRegistry& registry, SettingCheck check) {
    Append(&variable, std::move(key), SettingType::Dword, registry, check);
}
void RegisterSetting(int8_t& variable, std::string key, SettingRegistry& registry, SettingCheck check) {
    Append(&variable, std::move(key), SettingType::Int8, registry, check);
}


namespace {

// The tag of a variable type; any other type does not compile.
template <typename T> constexpr SettingType TagOf();
template <> constexpr SettingType TagOf<float>() { return SettingType::Float; }
template <> constexpr SettingType TagOf<int32_t>() { return SettingType::Int; }
template <> constexpr SettingType TagOf<uint32_t>() { return SettingType::Dword; }
template <> constexpr SettingType TagOf<int8_t>() { return SettingType::Int8; }

} // namespace

// Each field's tag comes from its declared type, so the table cannot disagree with the record.
#define GW_FIELD(name) {"." #name, TagOf<decltype(HandlingRecord::name)>(), offsetof(HandlingRecord, name)}
// Per field: the key suffix ".name", the tag from the field's type, and its byte offset in a
// handling record; the table's order is the order in which each model's keys are registered.
const VehicleSettingField kVehicleSettingFields[kVehicleSettingCount] = {
    GW_FIELD(max_speed),
    GW_FIELD(nPercentSubmerged),
    GW_FIELD(nDriveType),
    GW_FIELD(nEngineType),
    GW_FIELD(FrontLights),
    GW_FIELD(RearLights),
    GW_FIELD(VehicleAnimGroup),
    GW_FIELD(nMonetaryValue),
    GW_FIELD(modelFlags),
    GW_FIELD(handlingFlags),
    GW_FIELD(Mass),
    GW_FIELD(TurnMass),
    GW_FIELD(DragMult),
    GW_FIELD(CentreOfMassX),
    GW_FIELD(CentreOfMassY),
    GW_FIELD(CentreOfMassZ),
    GW_FIELD(fTractionMultiplier),
    GW_FIELD(fEngineAcceleration),
    GW_FIELD(fEngineInertia),
    GW_FIELD(fBrakeDeceleration),
    GW_FIELD(fBrakeBias),
    GW_FIELD(fSteeringLock),
    GW_FIELD(fTractionLoss),
    GW_FIELD(fTractionBias),
    GW_FIELD(fSuspensionForceLevel),
    GW_FIELD(fSuspensionDampingLevel),
    GW_FIELD(fSuspensionHighSpdComDamp),
    GW_FIELD(SuspensionUpperLimit),
    GW_FIELD(SuspensionLowerLimit),
    GW_FIELD(fCollisionDamageMultiplier),
    GW_FIELD(SuspensionBiasBetweenFrontandRear),
    GW_FIELD(SuspensionAntiDiveMultiplier),
    GW_FIELD(fSeatOffsetDistance),
    GW_FIELD(ABS),                           // added after the first release: older files lack it
    GW_FIELD(nNumberOfGears),                // older files hold it in nEngineType's second byte
};
#undef GW_FIELD

namespace {

// A vehicle setting's key, "veh.<model>" and the parts after it, made in one allocation.
std::string VehicleKey(const std::string& prefix, std::string_view part, std::string_view name = {}) {
    std::string key;
    key.reserve(prefix.size() + part.size() + name.size());
    key.append(prefix).append(part).append(name);
    return key;
}

} // namespace

// Without captured handling no vehicle setting is registered. The reserve covers only the main
// fields of every model; the extra tables' entries may still grow the vector.
void RegisterVehicleSettings(SettingRegistry& registry) {
    if (!HandlingCaptured())
        return;
    registry.reserve(registry.size() + kModelCount * kVehicleSettingCount);
    // Each field's handling description is looked up by its offset once, not once per model.
    const HandlingField* fieldOf[kVehicleSettingCount];
    for (int k = 0; k < kVehicleSettingCount; ++k)
        fieldOf[k] = HandlingFieldAt(kVehicleSettingFields[k].offset);
    for (int m = 0; m < kModelCount; ++m) {
        // Every key of this model points into the model's live record, at the field's offset.
        auto* record = reinterpret_cast<unsigned char*>(&Live(m));
        // For model 5 the prefix is "veh.5", giving keys such as "veh.5.Mass".
        const std::string prefix = "veh." + std::to_string(m);
        const bool boat = ModelUsesTable(m, HandlingTable::Boat);
        for (int k = 0; k < kVehicleSettingCount; ++k) {
            const VehicleSettingField& field = kVehicleSettingFields[k];
            Append(record + field.offset, VehicleKey(prefix, field.suffix), field.type, registry);
            registry.back().handlingField = fieldOf[k];
            registry.back().boat = boat;
        }
        // Extra tables add float settings only for the models that use them, keyed "veh.<model>."
        // followed by the field's name; they follow the model's main fields.
        for (const HandlingTableInfo& table : kExtraTables) {
            if (!ModelUsesTable(m, table.table))
                continue;
            for (int v = 0; v < table.valueCount; ++v) {
                const HandlingField& field = kHandlingFields[table.firstField + static_cast<size_t>(v)];
                Append(record + field.offset, VehicleKey(prefix, ".", field.name), SettingType::Float, registry);
                registry.back().handlingField = &field;
                registry.back().boat = boat;
            }
        }
    }
}

} // namespace gw
