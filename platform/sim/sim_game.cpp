// Gripwise: the simulated game.
//
// Memory: 0xA00000..0xD00000 is mapped at its real address. Only the pages that hold the game's
// data are readable and writable; every other page of the range is PROT_NONE, so a stray access
// near the data faults at once.
#include "sim_game.h"

#include "common/testbed_memory.h"
#include "plugin/lifecycle.h"
#include "seams/win32_messages.h"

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

// The pages that hold the game's data.
std::vector<testbed::MemoryRange> DataPages() {
    const auto pages = [](uint32_t begin, uint32_t end) { return testbed::MemoryRange{PageFloor(begin), PageCeil(end)}; };
    return {
        pages(testbed::kModelInfoTable, testbed::kModelInfoTable + 4u * (testbed::kFirstModelId + testbed::kModelCount)),
        pages(seed::kModelInfoRecordsAddress, seed::kModelInfoRecordsAddress + testbed::kModelCount * seed::kModelInfoRecordSize),
        pages(seed::kPlayerPoolAddress, seed::kHostRecordsEnd),
        pages(testbed::kHandlingTable, testbed::kHandlingTableEnd),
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
    g_mapped = true;
}

} // namespace

Loader& GetLoader() { return g_loader; }

void Boot() {
    if (!g_mapped)
        MapGameMemory();
    seed::SeedGameData();
    testbed::TakeReference(DataPages());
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

uint8_t* EntryOfModel(int modelId) { return testbed::At(testbed::EntryAddress(modelId)); }

std::vector<uint8_t> EntryTableBytes() {
    return std::vector<uint8_t>(testbed::At(testbed::kHandlingTable), testbed::At(testbed::kHandlingTableEnd));
}

void SetModelInfoPointer(int modelId, uint32_t pointer) {
    testbed::Write(testbed::kModelInfoTable + 4u * static_cast<uint32_t>(modelId), pointer);
}

} // namespace gw::sim
