// Gripwise: finding a registry's settings by their keys.
#pragma once

#include "profiles/setting_registry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace gw {

// The registry's indices in ascending byte order of the keys: the order in which the library's
// object type keeps its members, so that a document being written and the registry can be walked
// side by side instead of searching the document once per setting. Cached for the registry seen
// last (`rebuild` sorts again); a walk checks that the keys it visits ascend strictly and falls back
// to registry order otherwise, so a stale cache can cost time but never a setting.
const std::vector<uint32_t>& SettingKeyOrder(const SettingRegistry& registry, bool rebuild);

// The registry's keys, indexed for lookups: open addressing over a power-of-two table of registry
// indices beside a tag of each key's hash, so that a probe rarely reads a key. No allocation per
// key, unlike a sort of the keys or a node per key, which cost more than the walk that uses them.
struct SettingKeyIndex {
    struct Slot {
        uint32_t tag = 0;
        uint32_t setting = UINT32_MAX;   // UINT32_MAX: empty
    };
    std::vector<Slot> slots;
    size_t mask = 0;
};

// Indexes every key of `registry`; false when two settings share a key.
bool BuildSettingKeyIndex(const SettingRegistry& registry, SettingKeyIndex& index);
// The setting of `key`, or null.
const SettingEntry* FindSetting(const SettingRegistry& registry, const SettingKeyIndex& index, std::string_view key);

} // namespace gw
