// Gripwise testbed: the testbed's own view of the game's memory.
#include "testbed_memory.h"

#include <cmath>
#include <cstdio>

namespace gw::testbed {

namespace {

// Snapshot made by TakeReference: bytes[r] mirrors ranges[r], and factory[i] and hasFactory[i]
// belong to model kFirstModelId + i.
struct ReferenceImage {
    std::vector<MemoryRange> ranges;
    std::vector<std::vector<uint8_t>> bytes;   // one copy per range
    std::vector<EntryValues> factory;          // by model index
    std::vector<bool> hasFactory;
};

ReferenceImage g_reference;
// Filled by KeepAsLoaded; AsLoadedBytes indexes it by address - kHandlingTable.
std::vector<uint8_t> g_asLoaded;   // kHandlingTable..kHandlingArraysEnd

// True when the offset falls in a written range [offset, offset + size) of the array.
bool IsListedOffset(const HandlingArray& array, uint32_t offset) {
    for (size_t r = 0; r < array.writtenCount; ++r)
        if (offset >= array.written[r].offset && offset < array.written[r].offset + array.written[r].size)
            return true;
    return false;
}

// Compares addresses, so a field belongs to an array only if it is an element of that array's own
// fields table.
bool HoldsField(const HandlingArray& array, const EntryField& field) {
    return &field >= array.fields && &field < array.fields + array.fieldCount;
}

} // namespace

// Searches the arrays' fields in kHandlingArrays order, then the derived fields; the first name
// match wins.
const EntryField* FindEntryField(const std::string& name) {
    for (const HandlingArray& array : kHandlingArrays)
        for (size_t f = 0; f < array.fieldCount; ++f)
            if (name == array.fields[f].name)
                return &array.fields[f];
    for (const EntryField& field : kDerivedEntryFields)
        if (name == field.name)
            return &field;
    return nullptr;
}

// Fields held by no array, such as derived fields, fall back to kCarArray.
const HandlingArray& ArrayOfField(const EntryField& field) {
    for (const HandlingArray& array : kHandlingArrays)
        if (HoldsField(array, field))
            return array;
    return kCarArray;
}

// Counts one flat index across the arrays in order: if the first holds 10 fields, index 12 is the
// second array's third field. An index past the end gives kEntryFields[0].
const EntryField& GameField(size_t index) {
    for (const HandlingArray& array : kHandlingArrays) {
        if (index < array.fieldCount)
            return array.fields[index];
        index -= array.fieldCount;
    }
    return kEntryFields[0];
}

size_t SizeOf(ValueType type) {
    switch (type) {
    case ValueType::F32: case ValueType::I32: case ValueType::U32: return 4;
    case ValueType::I8: return 1;
    }
    return 0;
}

// Also copies each byte into every reference range that covers it, so the testbed's own writes are
// not later reported by StrayWrites.
void WriteBytes(uint32_t address, const void* bytes, size_t size) {
    std::memcpy(At(address), bytes, size);
    for (size_t r = 0; r < g_reference.ranges.size(); ++r) {
        const MemoryRange& range = g_reference.ranges[r];
        for (size_t k = 0; k < size; ++k)
            if (address + k >= range.begin && address + k < range.end)
                g_reference.bytes[r][address + k - range.begin] = static_cast<const uint8_t*>(bytes)[k];
    }
}

uint32_t ModelInfoPointer(int modelId) { return Read<uint32_t>(kModelInfoTable + 4u * static_cast<uint32_t>(modelId)); }

// False when the model has no information record; `index` then stays as it was.
bool HandlingIndex(int modelId, int& index) {
    const uint32_t info = ModelInfoPointer(modelId);
    if (info == 0)
        return false;
    index = Read<int16_t>(info + kModelInfoHandlingIndex);
    return true;
}

void SetHandlingIndex(int modelId, int16_t index) {
    const uint32_t info = ModelInfoPointer(modelId);
    if (info != 0)
        Write(info + kModelInfoHandlingIndex, index);
}

uint32_t EntryAddress(int modelId) { return EntryAddress(modelId, kCarArray); }

// Returns 0 without a record, or when the index lies outside [firstIndex, firstIndex + count).
// Otherwise it returns the position of index - firstIndex in the array.
uint32_t EntryAddress(int modelId, const HandlingArray& array) {
    int index = -1;
    if (!HandlingIndex(modelId, index) || index < array.firstIndex || index >= array.firstIndex + array.count)
        return 0;
    return array.address + static_cast<uint32_t>(index - array.firstIndex) * array.entrySize;
}

// For an index outside the array, returns the first entry when othersUseFirst holds, else 0.
uint32_t VehicleEntryAddress(int handlingIndex, const HandlingArray& array) {
    if (handlingIndex >= array.firstIndex && handlingIndex < array.firstIndex + array.count)
        return array.address + static_cast<uint32_t>(handlingIndex - array.firstIndex) * array.entrySize;
    return array.othersUseFirst ? array.address : 0;
}

namespace {

// Only F32 values are multiplied by field.scale; integers are returned unscaled.
double FieldValue(const uint8_t* bytes, const EntryField& field) {
    const auto get = [bytes](auto value) {
        std::memcpy(&value, bytes, sizeof value);
        return value;
    };
    switch (field.type) {
    case ValueType::F32: return static_cast<double>(get(0.0f) * field.scale);
    case ValueType::I32: return get(int32_t{0});
    case ValueType::U32: return get(uint32_t{0});
    case ValueType::I8: return get(int8_t{0});
    }
    return 0;
}

} // namespace

double ReadField(uint32_t entryAddress, const EntryField& field) { return FieldValue(At(entryAddress + field.offset), field); }

double ReadFieldAsLoaded(uint32_t entryAddress, const EntryField& field) {
    return FieldValue(AsLoadedBytes(entryAddress + field.offset), field);
}

// False only when the model has no car entry. Values follow GameField's flat order, with NaN for
// each field of an array that holds no entry for the model.
bool ReadEntry(int modelId, EntryValues& values) {
    if (EntryAddress(modelId) == 0)
        return false;
    size_t f = 0;
    for (const HandlingArray& array : kHandlingArrays) {
        const uint32_t entry = EntryAddress(modelId, array);
        for (size_t k = 0; k < array.fieldCount; ++k)
            values[f++] = entry != 0 ? ReadField(entry, array.fields[k]) : std::nan("");
    }
    return true;
}

// Discards the previous reference, copies every range, then records each catalogue model's entry
// values.
void TakeReference(const std::vector<MemoryRange>& ranges) {
    g_reference = ReferenceImage{};
    for (const MemoryRange& range : ranges) {
        g_reference.ranges.push_back(range);
        g_reference.bytes.emplace_back(At(range.begin), At(range.end));
    }
    g_reference.factory.resize(kModelCount);
    g_reference.hasFactory.resize(kModelCount);
    for (int i = 0; i < kModelCount; ++i)
        g_reference.hasFactory[static_cast<size_t>(i)] = ReadEntry(kFirstModelId + i, g_reference.factory[static_cast<size_t>(i)]);
}

void KeepAsLoaded() { g_asLoaded.assign(At(kHandlingTable), At(kHandlingArraysEnd)); }

const uint8_t* AsLoadedBytes(uint32_t address) { return g_asLoaded.data() + (address - kHandlingTable); }

// The unsigned conversion turns models below kFirstModelId into huge indices, so the size check
// rejects them too.
const EntryValues* FactoryValues(int modelId) {
    const size_t i = static_cast<size_t>(modelId - kFirstModelId);
    if (i >= g_reference.factory.size() || !g_reference.hasFactory[i])
        return nullptr;
    return &g_reference.factory[i];
}

// The first array whose entries span the address decides. The byte's place in its entry is
// (address - array.address) % entrySize.
bool IsListedByte(uint32_t address) {
    for (const HandlingArray& array : kHandlingArrays)
        if (address >= array.address && address < array.address + static_cast<uint32_t>(array.count) * array.entrySize)
            return IsListedOffset(array, (address - array.address) % array.entrySize);
    return false;
}

// Lists bytes that differ from the reference and lie in no listed field. Up to `limit` lines are
// written, then a "... N more" line when more were found.
std::vector<std::string> StrayWrites(size_t limit) {
    std::vector<std::string> strays;
    size_t count = 0;
    for (size_t r = 0; r < g_reference.ranges.size(); ++r) {
        const MemoryRange& range = g_reference.ranges[r];
        const std::vector<uint8_t>& before = g_reference.bytes[r];
        for (uint32_t address = range.begin; address < range.end; ++address) {
            const uint8_t then = before[address - range.begin];
            const uint8_t now = *At(address);
            if (now == then || IsListedByte(address))
                continue;
            if (++count <= limit) {
                char line[96];
                std::snprintf(line, sizeof line, "0x%08lX: seeded 0x%02X, now 0x%02X", static_cast<unsigned long>(address),
                              then, now);
                strays.push_back(line);
            }
        }
    }
    if (count > limit)
        strays.push_back("... " + std::to_string(count - limit) + " more");
    return strays;
}

} // namespace gw::testbed
