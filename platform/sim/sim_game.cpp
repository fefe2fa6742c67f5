// Gripwise: the simulated game.
//
// Memory: 0xA00000..0xD00000 is mapped at its real address. Only the pages that hold the game's
// data are readable and writable; every other page of the range is PROT_NONE, so a stray access
// near the data faults at once.
#include "sim_game.h"

#include "handling/game_handling.h"
#include "plugin/lifecycle.h"

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace gw::sim {

namespace {

constexpr uint32_t kRegionBase = 0xA00000;
constexpr uint32_t kRegionSize = 0x300000;
constexpr uint32_t kPage = 0x1000;

Loader g_loader;
bool g_mapped = false;

uint32_t PageFloor(uint32_t address) { return address & ~(kPage - 1); }
uint32_t PageCeil(uint32_t address) { return (address + kPage - 1) & ~(kPage - 1); }

void OpenPages(uint32_t begin, uint32_t end) {
    const uint32_t from = PageFloor(begin);
    if (mprotect(reinterpret_cast<void*>(static_cast<uintptr_t>(from)), PageCeil(end) - from, PROT_READ | PROT_WRITE) != 0) {
        std::perror("simulated game: mprotect");
        std::abort();
    }
}

void MapGameMemory() {
    void* want = reinterpret_cast<void*>(static_cast<uintptr_t>(kRegionBase));
    void* got = mmap(want, kRegionSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED_NOREPLACE, -1, 0);
    if (got != want) {
        std::fprintf(stderr, "simulated game: cannot map game memory at 0x%X\n", kRegionBase);
        std::abort();
    }
    OpenPages(kModelInfoTableAddress, kModelInfoTableAddress + 4u * (kFirstModelId + kModelCount));
    OpenPages(seed::kModelInfoRecordsAddress, seed::kModelInfoRecordsAddress + kModelCount * seed::kModelInfoRecordSize);
    OpenPages(seed::kPlayerPoolAddress, seed::kHostRecordsEnd);
    OpenPages(kHandlingTableAddress, kHandlingTableAddress + kEntryTableEntries * kHandlingEntrySize);
    g_mapped = true;
}

} // namespace

Loader& GetLoader() { return g_loader; }

void Boot() {
    if (!g_mapped)
        MapGameMemory();
    seed::SeedGameData();
    g_loader = Loader{};
    g_loader.mainLoop = &MainLoop;
}

void Advance(uint32_t ms) { g_loader.tick += ms; }

void Frame(uint32_t msApart) {
    if (g_loader.mainLoop)
        g_loader.mainLoop();
    ++g_loader.presents;
    if (g_loader.present)
        g_loader.present();
    Advance(msApart);
}

void Frames(int count, uint32_t msApart) {
    for (int i = 0; i < count; ++i)
        Frame(msApart);
}

void ResetDevice() {
    if (g_loader.reset)
        g_loader.reset();
}

bool SendWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (!g_loader.wndProc)
        return true;
    return g_loader.wndProc(nullptr, message, wParam, lParam);
}

void DestroyGame() {
    g_loader.gameDestroyed = true;
    if (g_loader.gameDestructor)
        g_loader.gameDestructor();
}

void Drive(uint16_t modelId) {
    g_loader.seat = seed::Seat::Driver;
    g_loader.vehicleModel = modelId;
    seed::SeatLocalPlayer(seed::Seat::Driver);
}

void Ride(uint16_t modelId) {
    g_loader.seat = seed::Seat::Passenger;
    g_loader.vehicleModel = modelId;
    seed::SeatLocalPlayer(seed::Seat::Passenger);
}

void Leave() {
    g_loader.seat = seed::Seat::None;
    g_loader.vehicleModel = 0;
    seed::SeatLocalPlayer(seed::Seat::None);
}

uint8_t* EntryOfModel(int modelId) {
    const uint32_t address = HandlingEntryOf(static_cast<uint16_t>(modelId));
    return address == 0 ? nullptr : reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(address));
}

std::vector<uint8_t> EntryTableBytes() {
    const auto* begin = reinterpret_cast<const uint8_t*>(static_cast<uintptr_t>(kHandlingTableAddress));
    return std::vector<uint8_t>(begin, begin + kEntryTableEntries * kHandlingEntrySize);
}

void SetModelInfoPointer(int modelId, uint32_t pointer) {
    std::memcpy(reinterpret_cast<void*>(static_cast<uintptr_t>(kModelInfoTableAddress + 4u * static_cast<uint32_t>(modelId))),
                &pointer, sizeof pointer);
}

} // namespace gw::sim
