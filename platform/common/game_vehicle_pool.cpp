// Gripwise testbed: the game's vehicle pool and vehicle creation.
#include "game_vehicle_pool.h"

#include "game_drive.h"
#include "game_suspension.h"

#include <cstdio>
#include <cstring>

namespace gw::seed {

namespace {

// The game's addresses and offsets, written here from the game's facts.
constexpr uint32_t kModelInfoTable = 0xA9B0C8;
// Offset of the int16 handling index inside a model-information record; the record is found
// through the model's pointer in kModelInfoTable.
constexpr uint32_t kModelInfoHandlingIndex = 0x4A;
// A model's car entry lies at kHandlingTable + index * kHandlingEntryBytes. For example, index 2
// gives 0xC2B9DC + 0x1C0 = 0xC2BB9C.
constexpr uint32_t kHandlingTable = 0xC2B9DC;
constexpr uint32_t kHandlingEntryBytes = 0xE0;
// Entry offsets that ForEachCreationCopy reads. The centre of mass is three floats at 0x14, 0x18
// and 0x1C.
constexpr uint32_t kEntryMass = 0x04, kEntryTurnMass = 0x0C, kEntryDrag = 0x10, kEntryCentreOfMass = 0x14,
                   kEntryBuoyancy = 0x24, kEntryHandlingFlags = 0xD0;
// The pool object's three dwords, 12 bytes in all: the slot array's address, the byte map's
// address and the slot count. InstallVehiclePool writes them in that order.
constexpr uint32_t kPoolSlots = 0x00, kPoolByteMap = 0x04, kPoolCount = 0x08;
constexpr uint32_t kVehicleVtable = 0x00, kVehicleModel = 0x22, kVehicleMass = 0x8C, kVehicleTurnMass = 0x90, kVehicleAirResistance = 0x98,
                   kVehicleBuoyancy = 0xA0, kVehicleCentreOfMass = 0xA4, kVehicleEntry = 0x384,
                   kVehicleHandlingFlags = 0x38C, kVehicleDriver = 0x460, kVehicleClass = 0x590;
// The vehicle's pointers to its other entries: flying (every vehicle), bike (bikes and BMX; the quad
// bike elsewhere), boat.
constexpr uint32_t kVehicleFlyingEntry = 0x388, kBikeBikeEntry = 0x63C, kQuadBikeEntry = 0x988, kBoatBoatEntry = 0x5F8;
// A byte-map byte with this bit set marks a free slot. SlotInUse tests only this bit, so
// SpawnVehicle's 1 marks a slot taken and DespawnVehicles' 0x80 frees it.
constexpr uint8_t kSlotFree = 0x80;
// VehicleDiffersFromEntry masks these bits out of both sides, so setting them with OrVehicleFlags
// does not count as a difference.
constexpr uint32_t kRuntimeFlagBits = 0x80000 | 0x20000;   // nitro, hydraulics installed
// A field that creation leaves unset keeps this byte in each of its bytes, so reading it gives a
// recognisable pattern instead of zero.
constexpr uint8_t kUntouchedByte = 0xE7;   // every byte of a new vehicle the game's creation does not set

// These are the class numbers written at kVehicleClass and looked up by VtableOfClass.
enum Class : uint32_t { kCar = 0, kMonsterTruck = 1, kQuad = 2, kHeli = 3, kPlane = 4, kBoat = 5, kTrain = 6,
                        kBike = 9, kBmx = 10, kTrailer = 11 };

// The planes row has 13 models, the most of any row. Shorter rows are zero-filled by aggregate
// initialisation.
struct ClassModels {
    Class vehicleClass;
    int models[13];
};
// The game's vehicle class by model; every other model of 400..611 is a car.
const ClassModels kClassModels[] = {
    {kBoat, {430, 446, 452, 453, 454, 472, 473, 484, 493, 595}},
    {kBike, {448, 461, 462, 463, 468, 521, 522, 523, 581, 586}},
    {kBmx, {481, 509, 510}},
    {kQuad, {471}},
    {kMonsterTruck, {406, 444, 556, 557, 573}},
    {kHeli, {417, 425, 447, 465, 469, 487, 488, 497, 501, 548, 563}},
    {kPlane, {460, 464, 476, 511, 512, 513, 519, 520, 539, 553, 577, 592, 593}},
    {kTrain, {449, 537, 538, 569, 570, 590}},
    {kTrailer, {435, 450, 584, 591, 606, 607, 608, 610, 611}},
};

// Copy of the layout given to InstallVehiclePool. Every walk below reads capacity, slots and
// byteMap from it; before installation capacity is 0, so the loops do nothing and SpawnVehicle
// returns 0.
PoolMemory g_pool;

// Game addresses are host addresses here, so a 32-bit address becomes a pointer directly; the
// memory must be mapped there.
uint8_t* At(uint32_t address) { return reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address)); }

template <typename T>
T Get(uint32_t address) {
    T value;
    std::memcpy(&value, At(address), sizeof(T));
    return value;
}

template <typename T>
void Put(uint32_t address, const T& value) {
    std::memcpy(At(address), &value, sizeof(T));
}

// Linear search of kClassModels. Any model not listed is a car: 471 gives kQuad, 400 gives kCar.
Class ClassOfModel(int modelId) {
    for (const ClassModels& row : kClassModels)
        for (int model : row.models)
            if (model == modelId)
                return row.vehicleClass;
    return kCar;
}

// Follows the model's pointer in kModelInfoTable, then reads the int16 at +0x4A of that record.
int16_t HandlingIndexOfModel(int modelId) {
    const uint32_t info = Get<uint32_t>(kModelInfoTable + 4u * static_cast<uint32_t>(modelId));
    return Get<int16_t>(info + kModelInfoHandlingIndex);
}

// Where a vehicle of the class keeps its pointer to its entry of the array; 0 when it keeps none.
uint32_t ArrayPointerOffset(Class vehicleClass, const testbed::HandlingArray& array) {
    // Pointer offsets by array: the car array uses +0x384 and the flying array +0x388 for every
    // class. The bike array uses +0x63C for bikes and BMX, +0x988 for the quad bike and nothing
    // otherwise. Any other array uses +0x5F8 for boats only.
    if (array.address == testbed::kHandlingTable)
        return kVehicleEntry;
    if (array.address == testbed::kFlyingArray)
        return kVehicleFlyingEntry;
    if (array.address == testbed::kBikeArray)
        return vehicleClass == kBike || vehicleClass == kBmx ? kBikeBikeEntry : vehicleClass == kQuad ? kQuadBikeEntry : 0;
    return vehicleClass == kBoat ? kBoatBoatEntry : 0;
}

} // namespace

// For example, index 2 gives kHandlingTable + 2 * 0xE0.
uint32_t HandlingEntryOfModel(int modelId) {
    return kHandlingTable + static_cast<uint32_t>(HandlingIndexOfModel(modelId)) * kHandlingEntryBytes;
}

// The class comes from the model at +0x22. The result is the pointer the vehicle holds at that
// class's offset, as SpawnVehicle wrote it, or 0 when the class keeps none.
uint32_t VehicleArrayEntry(uint32_t vehicle, const testbed::HandlingArray& array) {
    const uint32_t offset = ArrayPointerOffset(ClassOfModel(VehicleModel(vehicle)), array);
    return offset == 0 ? 0 : Get<uint32_t>(vehicle + offset);
}

// Reads the live entry, so the result follows later writes to the handling table.
float EntryFloat(int modelId, uint32_t offset) { return Get<float>(HandlingEntryOfModel(modelId) + offset); }

namespace {

// Maps a text name to a VehicleField and its vehicle offset. Per-wheel fields have count 4, and
// VehicleValue steps 4 bytes per index.
struct FieldName {
    const char* name;
    VehicleField field;
    uint32_t offset;
    int count = 1;       // floats side by side (one per wheel)
};
// FindVehicleField returns the first row whose name matches. springLength covers 4 floats at
// +0x878..+0x884.
const FieldName kFieldNames[] = {
    {"mass", VehicleField::Mass, kVehicleMass},
    {"turnMass", VehicleField::TurnMass, kVehicleTurnMass},
    {"airResistance", VehicleField::AirResistance, kVehicleAirResistance},
    {"buoyancy", VehicleField::Buoyancy, kVehicleBuoyancy},
    {"comX", VehicleField::ComX, kVehicleCentreOfMass + 0},
    {"comY", VehicleField::ComY, kVehicleCentreOfMass + 4},
    {"comZ", VehicleField::ComZ, kVehicleCentreOfMass + 8},
    {"handlingFlags", VehicleField::HandlingFlags, kVehicleHandlingFlags},
    {"springLength", VehicleField::SpringLength, kSpringLengths, 4},
    {"heightFront", VehicleField::HeightFront, kHeightFront},
    {"heightRear", VehicleField::HeightRear, kHeightRear},
};

} // namespace

// Zeroes the slots, marks every byte-map byte free, fills the pool object, and only then writes
// the pool object's address to kVehiclePoolPointer.
void InstallVehiclePool(const PoolMemory& memory) {
    g_pool = memory;
    // Each slot takes kVehicleSlotBytes; for example, capacity 4 clears 0x2860 bytes.
    std::memset(At(memory.slots), 0, static_cast<size_t>(memory.capacity) * kVehicleSlotBytes);
    std::memset(At(memory.byteMap), kSlotFree, static_cast<size_t>(memory.capacity));
    Put(memory.poolObject + kPoolSlots, memory.slots);
    Put(memory.poolObject + kPoolByteMap, memory.byteMap);
    Put(memory.poolObject + kPoolCount, memory.capacity);
    Put(kVehiclePoolPointer, memory.poolObject);
}

const PoolMemory& InstalledPool() { return g_pool; }
uint16_t VehicleModel(uint32_t vehicle) { return Get<uint16_t>(vehicle + kVehicleModel); }
bool SlotInUse(int slot) { return (Get<uint8_t>(g_pool.byteMap + static_cast<uint32_t>(slot)) & kSlotFree) == 0; }

namespace {

// What the game copies into a new vehicle of a class from an entry, by vehicle offset.
struct CreationCopy {
    // The value is a raw 32-bit pattern, so floats and flags are written and compared bit for bit.
    uint32_t offset;
    uint32_t bits;
};

// The single description of what creation copies. SpawnVehicle uses it to write and
// VehicleDiffersFromEntry to check, in one order: mass, turn mass, air resistance, buoyancy,
// centre of mass x, y, z, then flags.
template <typename Visit>
void ForEachCreationCopy(uint32_t entry, Class vehicleClass, Visit visit) {
    const auto bitsOf = [](float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    visit(CreationCopy{kVehicleMass, Get<uint32_t>(entry + kEntryMass)});
    const float turnMass = Get<float>(entry + kEntryTurnMass);
    // Boats get half the entry's turn mass: 2000 becomes 1000.
    visit(CreationCopy{kVehicleTurnMass, bitsOf(vehicleClass == kBoat ? turnMass * 0.5f : turnMass)});
    const float drag = Get<float>(entry + kEntryDrag);
    // Drag above 0.01 is scaled, so 2.0 becomes 0.001. Drag of 0.01 or less, 0.01 included, is
    // copied unchanged.
    visit(CreationCopy{kVehicleAirResistance, bitsOf(drag > 0.01f ? drag * 0.0005f : drag)});
    visit(CreationCopy{kVehicleBuoyancy, Get<uint32_t>(entry + kEntryBuoyancy)});
    visit(CreationCopy{kVehicleCentreOfMass + 0, Get<uint32_t>(entry + kEntryCentreOfMass + 0)});
    visit(CreationCopy{kVehicleCentreOfMass + 4, Get<uint32_t>(entry + kEntryCentreOfMass + 4)});
    const bool keepsOwnHeight = vehicleClass == kBike || vehicleClass == kBmx;   // the game's 0.1, whatever the entry says
    visit(CreationCopy{kVehicleCentreOfMass + 8, keepsOwnHeight ? bitsOf(0.1f) : Get<uint32_t>(entry + kEntryCentreOfMass + 8)});
    visit(CreationCopy{kVehicleHandlingFlags, Get<uint32_t>(entry + kEntryHandlingFlags)});
}

} // namespace

// Takes the lowest free slot. The slot is filled in full first, then the pointers, class, driver
// and copied values are written, then matrix and suspension set-up run, and the slot is marked
// taken last.
uint32_t SpawnVehicle(int modelId) {
    for (int i = 0; i < g_pool.capacity; ++i) {
        if (SlotInUse(i))
            continue;
        const uint32_t vehicle = g_pool.slots + static_cast<uint32_t>(i) * kVehicleSlotBytes;
        const uint32_t entry = HandlingEntryOfModel(modelId);
        const Class vehicleClass = ClassOfModel(modelId);
        // Fills the whole slot first; the writes that follow overwrite only the fields creation
        // sets.
        std::memset(At(vehicle), kUntouchedByte, kVehicleSlotBytes);
        Put(vehicle + kVehicleVtable, VtableOfClass(vehicleClass));
        Put(vehicle + kVehicleModel, static_cast<uint16_t>(modelId));
        Put(vehicle + kVehicleEntry, entry);
        // The car entry is already at +0x384. For a model outside an array, VehicleEntryAddress
        // gives that array's first entry when othersUseFirst holds, else 0.
        for (const testbed::HandlingArray* array : {&testbed::kBikes, &testbed::kFlying, &testbed::kBoats})
            if (const uint32_t offset = ArrayPointerOffset(vehicleClass, *array); offset != 0)
                Put(vehicle + offset, testbed::VehicleEntryAddress(HandlingIndexOfModel(modelId), *array));
        Put(vehicle + kVehicleClass, static_cast<uint32_t>(vehicleClass));
        Put(vehicle + kVehicleDriver, 0u);
        ForEachCreationCopy(entry, vehicleClass, [&](const CreationCopy& copy) { Put(vehicle + copy.offset, copy.bits); });
        // Slots 0..kMatrixSlots-2 pass their own index as the matrix slot, and later slots pass
        // -1. The last argument is true for bikes and BMX.
        PrepareVehicle(vehicle, i < kMatrixSlots - 1 ? i : -1, vehicleClass == kBike || vehicleClass == kBmx);
        // Runs after the vtable at +0x00, the model and the entry pointer at +0x384 are written,
        // since the set-up reads them. It also counts a call for the model.
        SetUpSuspensionAtCreation(vehicle);
        // Until this byte is written, the slot still counts as free to SlotInUse.
        Put(g_pool.byteMap + static_cast<uint32_t>(i), uint8_t{1});
        return vehicle;
    }
    // Reached when every slot is in use, or when capacity is 0.
    return 0;
}

// Recomputes the copies from the entry as it is now, so a later write to the entry shows up here.
std::string VehicleDiffersFromEntry(uint32_t vehicle) {
    const int modelId = VehicleModel(vehicle);
    const Class vehicleClass = ClassOfModel(modelId);
    std::string difference;
    ForEachCreationCopy(HandlingEntryOfModel(modelId), vehicleClass, [&](const CreationCopy& copy) {
        uint32_t held = Get<uint32_t>(vehicle + copy.offset);
        uint32_t wanted = copy.bits;
        if (copy.offset == kVehicleHandlingFlags) { // the run-time bits are the vehicle's own
            held &= ~kRuntimeFlagBits;
            wanted &= ~kRuntimeFlagBits;
        }
        // Only the first mismatch in visit order is reported; later ones are skipped.
        if (held != wanted && difference.empty()) {
            char text[96];
            std::snprintf(text, sizeof text, "vehicle +0x%X holds 0x%08X, its entry gives 0x%08X",
                          static_cast<unsigned>(copy.offset), static_cast<unsigned>(held), static_cast<unsigned>(wanted));
            difference = text;
        }
    });
    return difference;
}

// Only the byte map changes; the vehicle's bytes stay until a later spawn refills the slot.
int DespawnVehicles(int modelId) {
    int removed = 0;
    for (int i = 0; i < g_pool.capacity; ++i) {
        const uint32_t vehicle = g_pool.slots + static_cast<uint32_t>(i) * kVehicleSlotBytes;
        if (SlotInUse(i) && VehicleModel(vehicle) == modelId) {
            Put(g_pool.byteMap + static_cast<uint32_t>(i), kSlotFree);
            ++removed;
        }
    }
    return removed;
}

// Returns the vehicle in the lowest slot index.
uint32_t FindVehicle(int modelId) {
    uint32_t found = 0;
    ForEachVehicle(modelId, [&](uint32_t vehicle) {
        if (found == 0)
            found = vehicle;
    });
    return found;
}

// Bits outside kRuntimeFlagBits that are ORed in here make VehicleDiffersFromEntry report the
// flags.
void OrVehicleFlags(int modelId, uint32_t bits) {
    ForEachVehicle(modelId, [&](uint32_t vehicle) {
        Put(vehicle + kVehicleHandlingFlags, Get<uint32_t>(vehicle + kVehicleHandlingFlags) | bits);
    });
}

// Exact, case-sensitive match; `field` is left untouched when nothing matches.
bool FindVehicleField(const char* name, VehicleField& field) {
    for (const FieldName& row : kFieldNames)
        if (std::strcmp(row.name, name) == 0) {
            field = row.field;
            return true;
        }
    return false;
}

// Only the handling flags are an integer; every other field is read as a float.
bool VehicleFieldIsFloat(VehicleField field) { return field != VehicleField::HandlingFlags; }

// 0 for a field with no row in kFieldNames.
int VehicleValueCount(VehicleField field) {
    for (const FieldName& row : kFieldNames)
        if (row.field == field)
            return row.count;
    return 0;
}

// Address is vehicle + offset + 4 * index; springLength with index 2 reads +0x880. Flags are read
// as a uint32, which converts to a double exactly.
double VehicleValue(uint32_t vehicle, VehicleField field, int index) {
    for (const FieldName& row : kFieldNames)
        if (row.field == field) {
            const uint32_t at = vehicle + row.offset + 4u * static_cast<uint32_t>(index);
            return VehicleFieldIsFloat(field) ? static_cast<double>(Get<float>(at)) : static_cast<double>(Get<uint32_t>(at));
        }
    return 0;
}

} // namespace gw::seed
