// Gripwise: the check that the game still reads the handling table the plug-in writes.
#include "game/handling_table_check.h"

#include "game/game_driving.h"
#include "game/game_handling.h"
#include "seams/game_memory.h"

#include <cstring>

namespace gw {

namespace {

struct TableCheck {
    bool moved = false;
    bool noticeTaken = false;
};

TableCheck g_check;

// The game's code at kHandlingManagerLoadAddress: `mov ecx, kHandlingManagerAddress`.
bool GameLoadsOwnHandlingManager(const uint8_t code[5]) {
    uint32_t operand;
    std::memcpy(&operand, code + 1, sizeof operand);
    return code[0] == kMovEcxImmediate && operand == kHandlingManagerAddress;
}

// A vehicle's car-entry pointer lies in the table of 210 entries.
bool EntryPointerInTable(uint32_t entry) {
    return entry >= kHandlingTableAddress && entry < kHandlingTableAddress + kHandlingEntryCount * kHandlingEntrySize;
}

void ReadManagerLoad(void* code) {
    for (uint32_t i = 0; i < 5; ++i)
        static_cast<uint8_t*>(code)[i] = game_memory::Read<uint8_t>(kHandlingManagerLoadAddress + i);
}

// A read that faults shows nothing: only what was read and differs counts.
bool GameCodeLoadsOtherManager() {
    uint8_t code[5];
    return game_memory::RunGuarded(&ReadManagerLoad, code) && !GameLoadsOwnHandlingManager(code);
}

bool DrivenVehicleOutsideTable() {
    const DrivingSample seat = ReadDrivingSeat();
    return !seat.readFailed && seat.seat == Seat::Driver && !EntryPointerInTable(seat.handlingEntry);
}

} // namespace

void ResetHandlingTableCheck() {
    g_check = TableCheck{};
    CheckHandlingTableMoved();
}

bool CheckHandlingTableMoved() {
    if (!g_check.moved)
        g_check.moved = GameCodeLoadsOtherManager() || DrivenVehicleOutsideTable();
    return g_check.moved;
}

bool HandlingTableMoved() { return g_check.moved; }

bool TakeHandlingTableMovedNotice() {
    if (!g_check.moved || g_check.noticeTaken)
        return false;
    g_check.noticeTaken = true;
    return true;
}

} // namespace gw
