// Gripwise: finding a registry's settings by their keys.
#include "profiles/setting_keys.h"

#include <algorithm>
#include <cstring>

namespace gw {

namespace {

// The key's bytes eight at a time (a byte at a time costs more than the probes).
uint64_t KeyHash(std::string_view key) {
    // Seeding with the length keeps keys apart that differ only by trailing zero bytes, since the
    // tail below is padded with zeros: "ab" and "ab\0" start from different hashes.
    constexpr uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    uint64_t hash = key.size() * kOdd;
    size_t at = 0;
    // Only whole 8-byte chunks are taken here; memcpy reads them without any alignment need, and
    // the shift folds high bits down before the next chunk is mixed in.
    for (; at + 8 <= key.size(); at += 8) {
        uint64_t chunk;
        std::memcpy(&chunk, key.data() + at, 8);
        hash = (hash ^ chunk) * kOdd;
        hash ^= hash >> 29;
    }
    uint64_t tail = 0;
    // The 0 to 7 bytes left over land in the low bytes of a zeroed word: an 11-byte key takes one
    // chunk here and a 3-byte tail.
    std::memcpy(&tail, key.data() + at, key.size() - at);
    hash = (hash ^ tail) * kOdd;
    // The final fold makes the low bits, which choose the slot, depend on the high half, which
    // also serves as the tag.
    return hash ^ (hash >> 32);
}

} // namespace

// The order is sorted again when asked, when the registry's storage moves, or when its size
// changes; a registry with the same storage and size keeps the earlier order.
const std::vector<uint32_t>& SettingKeyOrder(const SettingRegistry& registry, bool rebuild) {
    static std::vector<uint32_t> order;
    static const SettingEntry* cachedData = nullptr;
    if (rebuild || cachedData != registry.data() || order.size() != registry.size()) {
        order.resize(registry.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<uint32_t>(i);
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return registry[a].key < registry[b].key; });
        cachedData = registry.data();
    }
    return order;
}

bool BuildSettingKeyIndex(const SettingRegistry& registry, SettingKeyIndex& index) {
    // The table is a power of two, at least 16 and at least twice the setting count, so at most
    // half its slots are filled and every probe reaches an empty slot: 100 settings give 256
    // slots.
    size_t size = 16;
    while (size < 2 * registry.size())
        size *= 2;
    index.slots.assign(size, {});
    index.mask = size - 1;
    for (size_t i = 0; i < registry.size(); ++i) {
        const uint64_t hash = KeyHash(registry[i].key);
        const auto tag = static_cast<uint32_t>(hash >> 32);
        size_t slot = static_cast<size_t>(hash) & index.mask;
        // Linear probing; the tag is compared before the key, so a key is read only when 32 hash
        // bits already match.
        for (; index.slots[slot].setting != UINT32_MAX; slot = (slot + 1) & index.mask)
            if (index.slots[slot].tag == tag && registry[index.slots[slot].setting].key == registry[i].key)
                return false;
        index.slots[slot] = {tag, static_cast<uint32_t>(i)};
    }
    return true;
}

const SettingEntry* FindSetting(const SettingRegistry& registry, const SettingKeyIndex& index, std::string_view key) {
    const uint64_t hash = KeyHash(key);
    const auto tag = static_cast<uint32_t>(hash >> 32);
    // The search ends at the first empty slot; `index` must have been built from this same
    // registry, since its slots hold indices into it.
    for (size_t slot = static_cast<size_t>(hash) & index.mask; index.slots[slot].setting != UINT32_MAX; slot = (slot + 1) & index.mask) {
        const SettingKeyIndex::Slot& found = index.slots[slot];
        if (found.tag == tag && registry[found.setting].key == key)
            return &registry[found.setting];
    }
    return nullptr;
}

} // namespace gw
