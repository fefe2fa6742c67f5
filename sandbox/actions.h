// Gripwise: the scenario action tables and the helpers they share.
#pragma once

#include "common/testbed_memory.h"
#include "handling/handling_fields.h"
#include "scenario.h"

namespace gw::scenario {

extern const ActionTable kGameActionTable;      // any game: frames, seats, chat, game memory
extern const ActionTable kHandlingActionTable;  // in-process: live and factory tables, store operations
extern const ActionTable kDumpActionTable;      // any game: the entry table's bytes to a file
extern const ActionTable kClipboardActionTable; // any game: the system's clipboard
extern const ActionTable kDrivingActionTable;   // any game with the testbed's clock: frame time, pause, speed trace, pedals, teleport
extern const ActionTable kGuiActionTable;       // simulated game: clicks, drags, typing, tabs, screenshots
extern const ActionTable kMenuActionTable;      // simulated game: keys, device reset, menu state and colours
extern const ActionTable kVehicleActionTable;   // games with a vehicle pool: spawn, despawn, run-time flags, vehicles' copies
extern const ActionTable kProfileActionTable;   // in-process: save, load, delete; the profile folder, toggle key, last result

// "MODEL FIELD VALUE" on the plug-in's tables (its records' fields).
struct FieldExpectation {
    int modelId = 0;
    const HandlingField* field = nullptr;
    double value = 0;
};

// VALUE a number that the field's type holds or, for an 8-bit field, a quoted character.
std::string ParseTypedValue(testbed::ValueType type, const Token& token, double& value);
// VALUE of a field of the testbed's table (hexadecimal for a hexadecimal one), and its text.
std::string ParseEntryValue(const testbed::EntryField& field, const Token& token, double& value);
std::string FormatEntryValue(const testbed::EntryField& field, double value);
std::string ParseFieldExpectation(const Args& args, FieldExpectation& expectation);
std::string CheckField(const char* where, const HandlingRecord& record, const FieldExpectation& expectation);

} // namespace gw::scenario
