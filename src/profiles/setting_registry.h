// Gripwise: the setting registry: the ordered list of named, typed settings that a
// profile holds, each binding a key to the address of a variable of the plug-in.
#pragma once

#include "language/language.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gw {

struct HandlingField;

// The type of a registered variable. The tag is never written to a file.
enum class SettingType : uint8_t {
    Float,   // "float": 32-bit IEEE float
    Int,     // "int": signed 32-bit integer
    Dword,   // "DWORD": unsigned 32-bit integer
    Int8,    // "int8": signed 8-bit integer (the four 8-bit handling fields)
};

// The tag's name: "float", "int", "DWORD", "int8".
const char* SettingTypeName(SettingType type);
// Bytes of a variable of the type.
size_t SettingTypeSize(SettingType type);

// A rule a value must keep beyond its type: `value` points to a value of the setting's type; false
// with `why` set (without the key) when the variable may not take it.
using SettingCheck = bool (*)(const void* value, TranslatedText& why);

// One setting: the key under which the value stands in a profile, and the variable it binds.
struct SettingEntry {
    void* target = nullptr;                  // address of the variable; the entry does not own it
    std::string key;                         // member name in a profile file
    SettingType typeTag = SettingType::Float;
    SettingCheck check = nullptr;            // none: every value of the type is taken
    const HandlingField* handlingField = nullptr;   // the field of a handling record `target` is, or null
    bool boat = false;                       // that record is a boat's (no suspension limits to keep apart)
};

// The settings in registration order. Reading and writing a profile walk it in this order.
using SettingRegistry = std::vector<SettingEntry>;

// Appends {address of `variable`, `key`, the type's tag, `check`} at the end of `registry`.
void RegisterSetting(float& variable, std::string key, SettingRegistry& registry, SettingCheck check = nullptr);
void RegisterSetting(int32_t& variable, std::string key, SettingRegistry& registry, SettingCheck check = nullptr);
void RegisterSetting(uint32_t& variable, std::string key, SettingRegistry& registry, SettingCheck check = nullptr);
void RegisterSetting(int8_t& variable, std::string key, SettingRegistry& registry, SettingCheck check = nullptr);

// The 34 settings of one model, in registration order: key suffix, type and the
// field's byte offset in HandlingRecord.
struct VehicleSettingField {
    const char* suffix;                      // ".max_speed", ".nPercentSubmerged", ...
    SettingType type;
    size_t offset;
};
constexpr int kVehicleSettingCount = 35;
extern const VehicleSettingField kVehicleSettingFields[kVehicleSettingCount];

// Appends the 34 fields of each of the 212 live records, model by model ("veh.0.max_speed", ...),
// each followed by the values of the bike, flying and boat entries the model has
// ("veh.122.Bike.MaxLean", ...); nothing while the live table has not been captured.
void RegisterVehicleSettings(SettingRegistry& registry);

} // namespace gw
