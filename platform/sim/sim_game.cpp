// Gripwise: the simulated game.
//
// Memory: 0x500000..0xD00000 is mapped at its real address. Only the pages that hold the game's
// data are readable and writable; every other page of the range is PROT_NONE, so a stray access
// near the data faults at once.
#include "sim_game.h"

#include "common/game_drive.h"
#include "common/game_suspension.h"
#include "common/game_vehicle_pool.h"
#include "common/testbed_memory.h"
#include "plugin/lifecycle.h"
#include "seams/win32_messages.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gw::sim {

namespace {

constexpr uint32_t kRegionBase = 0x500000;
constexpr uint32_t kRegionSize = 0x800000;
constexpr uint32_t kPage = 0x1000;

Loader g_loader;
bool g_mapped = false;
uint32_t g_seatVehicle = 0;   // the pool vehicle the local player sits in, 0 = none

// The vehicle pool's slot array and byte map lie outside the game's image, where the game's heap
// would hold them: a 32-bit address range of their own, PROT_NONE but for what a pool needs.
constexpr uint32_t kPoolRegionBase = 0x20000000;
constexpr uint32_t kPoolRegionSize = 0x800000;
constexpr uint32_t kPoolObjectPageEnd = 0xB76000;   // the page after the one holding 0xB74494

uint32_t PageFloor(uint32_t address) { return address & ~(kPage - 1); }
uint32_t PageCeil(uint32_t address) { return (address + kPage - 1) & ~(kPage - 1); }

void OpenPages(uint32_t begin, uint32_t end) {
    const uint32_t from = PageFloor(begin);
    if (mprotect(reinterpret_cast<void*>(static_cast<uintptr_t>(from)), PageCeil(end) - from, PROT_READ | PROT_WRITE) != 0) {
        std::perror("simulated game: mprotect");
        std::abort();
    }
}

// The pages that hold the game's data.
std::vector<testbed::MemoryRange> DataPages() {
    const auto pages = [](uint32_t begin, uint32_t end) { return testbed::MemoryRange{PageFloor(begin), PageCeil(end)}; };
    return {
        pages(testbed::kHandlingManagerLoad, testbed::kHandlingManagerLoad + sizeof testbed::kHandlingManagerLoadBytes),
        pages(testbed::kHandlingNameTable, testbed::kHandlingNameTableEnd),
        pages(testbed::kModelInfoTable, testbed::kModelInfoTable + 4u * (testbed::kFirstModelId + testbed::kModelCount)),
        pages(seed::kModelInfoRecordsAddress, seed::kModelInfoRecordsAddress + testbed::kModelCount * seed::kModelInfoRecordSize),
        pages(seed::kPlayerPoolAddress, seed::kHostRecordsEnd),
        pages(testbed::kHandlingTable, testbed::kHandlingArraysEnd),   // cars, bikes, flying, boats
        pages(testbed::kFrameCounter, testbed::kPlayerPedPointer + 4),   // the game clock and the player's ped
        pages(seed::kVtablesBegin, seed::kVtablesEnd),                    // the vehicle classes' vtables
    };
}

void MapGameMemory() {
    void* want = reinterpret_cast<void*>(static_cast<uintptr_t>(kRegionBase));
    void* got = mmap(want, kRegionSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got != want) {
        std::fprintf(stderr, "simulated game: cannot map game memory at 0x%X\n", kRegionBase);
        std::abort();
    }
    for (const testbed::MemoryRange& range : DataPages())
        OpenPages(range.begin, range.end);
    OpenPages(seed::kVehiclePoolPointer, kPoolObjectPageEnd);
    void* pool = reinterpret_cast<void*>(static_cast<uintptr_t>(kPoolRegionBase));
    if (mmap(pool, kPoolRegionSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0) != pool) {
        std::fprintf(stderr, "simulated game: cannot map the vehicle pool at 0x%X\n", kPoolRegionBase);
        std::abort();
    }
    g_mapped = true;
}

} // namespace

Loader& GetLoader() { return g_loader; }

void Boot() {
    if (!g_mapped)
        MapGameMemory();
    seed::SeedGameData();
    CreateVehiclePool(kDefaultVehicleSlots);
    g_seatVehicle = 0;
    testbed::TakeReference(DataPages());
    g_loader = Loader{};
    g_loader.mainLoop = &MainLoop;
}

void Advance(uint32_t ms) {
    g_loader.tick += ms;
    seed::PassTime(ms);
}

void Frame(uint32_t msApart) {
    if (g_loader.mainLoop)
        g_loader.mainLoop();
    ++g_loader.presents;
    if (g_loader.present)
        g_loader.present();
    g_loader.tick += msApart;
    seed::PassFrame(msApart);
}

void Frame() { Frame(seed::FrameMs()); }

void Frames(int count, uint32_t msApart) {
    for (int i = 0; i < count; ++i)
        Frame(msApart);
}

void Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

void ResetDevice() {
    if (g_loader.reset)
        g_loader.reset();
}

namespace {

uint32_t ModifierSide(uintptr_t wParam, intptr_t lParam) {
    const auto bits = static_cast<uint32_t>(lParam);
    const bool extended = (bits >> 24) & 1u;
    const uint32_t scanCode = (bits >> 16) & 0xFFu;
    switch (wParam) {
    case win32::kVkControl: return extended ? win32::kVkRControl : win32::kVkLControl;
    case win32::kVkMenu: return extended ? win32::kVkRMenu : win32::kVkLMenu;
    case win32::kVkShift: return scanCode == 0x36 ? win32::kVkRShift : win32::kVkLShift;
    default: return 0;
    }
}

} // namespace

void UpdateKeyboard(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    const bool down = message == win32::kWmKeyDown || message == win32::kWmSysKeyDown;
    if (!down && message != win32::kWmKeyUp && message != win32::kWmSysKeyUp)
        return;
    if (wParam >= 256)
        return;
    bool* keys = g_loader.keysDown;
    keys[wParam] = down;
    if (const uint32_t side = ModifierSide(wParam, lParam)) {
        keys[side] = down;
        const uint32_t left = side & ~1u;   // each pair's codes are consecutive, the left one even
        keys[wParam] = keys[left] || keys[left + 1];   // the generic key is down while either side is
    }
}

bool SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    UpdateKeyboard(message, wParam, lParam);
    if (!g_loader.wndProc)
        return true;
    return g_loader.wndProc(nullptr, message, wParam, lParam);
}

void DestroyGame() {
    g_loader.gameDestroyed = true;
    if (g_loader.gameDestructor)
        g_loader.gameDestructor();
}

PoolLayout CreateVehiclePool(int capacity) {
    const uint32_t region = kPoolRegionBase;
    if (mprotect(reinterpret_cast<void*>(static_cast<uintptr_t>(region)), kPoolRegionSize, PROT_NONE) != 0) {
        std::perror("simulated game: mprotect");
        std::abort();
    }
    // Byte map at the end of the first page, the slot array ending at a page boundary further on;
    // a PROT_NONE page follows each.
    const uint32_t slotBytes = static_cast<uint32_t>(capacity) * seed::kVehicleSlotBytes;
    PoolLayout layout;
    layout.memory.capacity = capacity;
    layout.memory.byteMap = region + kPage - static_cast<uint32_t>(capacity);
    layout.slotsEnd = region + 2 * kPage + PageCeil(slotBytes);
    layout.memory.slots = layout.slotsEnd - slotBytes;
    layout.memory.poolObject = kPoolObjectPageEnd - 12;
    if (capacity <= 0 || capacity > static_cast<int>(kPage) || layout.slotsEnd + kPage > region + kPoolRegionSize) {
        std::fprintf(stderr, "simulated game: no room for a pool of %d slots\n", capacity);
        std::abort();
    }
    OpenPages(layout.memory.byteMap, region + kPage);
    OpenPages(layout.memory.slots, layout.slotsEnd);
    seed::InstallVehiclePool(layout.memory);
    return layout;
}

namespace {

// The local player's seat in a vehicle of the model from the pool (spawned when there is none).
void Seat(seed::Seat seat, uint16_t modelId) {
    if (g_seatVehicle != 0)
        seed::SeatLocalPlayer(seed::Seat::None, g_seatVehicle);
    g_seatVehicle = 0;
    const bool inCatalogue = modelId >= testbed::kFirstModelId && modelId < testbed::kFirstModelId + testbed::kModelCount;
    if (seat != seed::Seat::None && inCatalogue) { // others sit in the seeded vehicle record
        g_seatVehicle = seed::FindVehicle(modelId);
        if (g_seatVehicle == 0)
            g_seatVehicle = seed::SpawnVehicle(modelId);
    }
    g_loader.seat = seat;
    g_loader.vehicleModel = seat == seed::Seat::None ? 0 : modelId;
    seed::SeatLocalPlayer(seat, g_seatVehicle != 0 ? g_seatVehicle : seed::kVehicleAddress);
}

} // namespace

void Drive(uint16_t modelId) { Seat(seed::Seat::Driver, modelId); }
void Ride(uint16_t modelId) { Seat(seed::Seat::Passenger, modelId); }
void Leave() { Seat(seed::Seat::None, 0); }

uint32_t SeatVehicle() { return g_seatVehicle; }

void DespawnVehicles(uint16_t modelId) {
    if (g_seatVehicle != 0 && seed::VehicleModel(g_seatVehicle) == modelId)
        Leave();
    seed::DespawnVehicles(modelId);
}

uint8_t* EntryOfModel(int modelId) { return testbed::At(testbed::EntryAddress(modelId)); }

std::vector<uint8_t> EntryTableBytes() {
    return std::vector<uint8_t>(testbed::At(testbed::kHandlingTable), testbed::At(testbed::kHandlingArraysEnd));
}

void SetModelInfoPointer(int modelId, uint32_t pointer) {
    testbed::Write(testbed::kModelInfoTable + 4u * static_cast<uint32_t>(modelId), pointer);
}

} // namespace gw::sim
