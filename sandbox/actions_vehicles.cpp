// Gripwise: scenario actions on the game's vehicle pool: vehicles created and removed as the game
// does, run-time flag bits, and expectations on the values each vehicle copied from its entry and
// on its entries as the vehicle reaches them through its pointers (read through the testbed's own
// offsets).
#include "actions.h"

#include "common/game_vehicle_pool.h"
#include "scenario_driver.h"

#include <cstdlib>
#include <string>

namespace gw::scenario {

namespace {

// A false result from the driver becomes the step's failure text, reported as a full pool. Success
// returns the empty string, which the runner reads as a pass.
std::string Spawn(int modelId) {
    return driver::SpawnVehicle(modelId) ? std::string() : std::string("the vehicle pool is full");
}

// This step never fails, because the driver's removal gives back nothing to check.
std::string Despawn(int modelId) {
    driver::DespawnVehicles(modelId);
    return "";
}

// Shared by spawn and despawn: the only argument is a model id, and the bound step returns
// whatever the operation returns.
template <std::string (*Operation)(int)>
std::string ParseVehicleOperation(const Args& args, Step& step) {
    int modelId = 0;
    std::string error = ExpectCount(args, 1, "MODEL");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    // The step is bound even when parsing failed. RunScenarioText stops with kMalformed as soon as
    // the returned error is non-empty, so a step that still holds the default id 0 never runs.
    step = [modelId](Context&) { return Operation(modelId); };
    return error;
}

// A hexadecimal number, with or without 0x.
std::string ParseHex(const Token& token, uint32_t& value) {
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(token.text.c_str(), &end, 16);
    // Quoted, empty and trailing-garbage tokens are rejected. The '-' test is needed because
    // strtoull would wrap "-1" to its largest value, and the cap rejects a nine-digit value such
    // as "100000000".
    if (token.quoted || token.text.empty() || *end != '\0' || token.text[0] == '-' || parsed > 0xFFFFFFFFull)
        return "'" + token.text + "' is not a 32-bit hexadecimal number";
    value = static_cast<uint32_t>(parsed);
    return "";
}

// Parsing stops at the first error, in order: argument count, model id, hex bits.
std::string ParseCarFlags(const Args& args, Step& step) {
    int modelId = 0;
    uint32_t bits = 0;
    std::string error = ExpectCount(args, 2, "car-flags MODEL HEX");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    if (error.empty())
        error = ParseHex(args[1], bits);
    // The bits are ORed into the vehicles' flags, so bits that are already set stay set. This
    // action cannot clear a bit, and the step never fails.
    step = [modelId, bits](Context&) {
        seed::OrVehicleFlags(modelId, bits);
        return std::string();
    };
    return error;
}

// A field of an entry read through the pointer every vehicle of the model holds to that entry.
std::string ParseExpectCarEntryField(const Args& args, int modelId, const testbed::EntryField& field, Step& step) {
    double expected = 0;
    if (std::string error = ParseEntryValue(field, args[2], expected); !error.empty())
        return error;
    step = [modelId, &field, expected](Context&) {
        const testbed::HandlingArray& array = testbed::ArrayOfField(field);
        int vehicles = 0;
        std::string failure;
        // ForEachVehicle goes on calling after a failure, so `vehicles` counts every vehicle of
        // the model, but only the text of the first failure is kept.
        seed::ForEachVehicle(modelId, [&](uint32_t vehicle) {
            ++vehicles;
            const uint32_t entry = seed::VehicleArrayEntry(vehicle, array);
            if (!failure.empty())
                return;
            // A vehicle whose pointer to this array is 0 fails outright, because there is no entry
            // to read.
            if (entry == 0) {
                failure = "car " + std::to_string(modelId) + " holds no pointer to a " + array.name + " entry";
                return;
            }
            const double actual = testbed::ReadField(entry, field);
            // F32 fields compare within a relative 1e-5 and other types exactly, chosen from the
            // field's declared type.
            if (!ValuesMatch(actual, expected, field.type == testbed::ValueType::F32))
                failure = "car " + std::to_string(modelId) + " " + field.name + " is " + FormatEntryValue(field, actual) +
                          ", expected " + FormatEntryValue(field, expected);
        });
        // A model with no vehicles in the pool fails instead of passing with nothing checked.
        if (vehicles == 0)
            return "no vehicle of model " + std::to_string(modelId) + " in the pool";
        return failure;
    };
    return "";
}

std::string ParseExpectCar(const Args& args, Step& step) {
    int modelId = 0;
    seed::VehicleField field{};
    double expected = 0;
    if (std::string error = ExpectCount(args, 3, "expect car MODEL FIELD VALUE"); !error.empty())
        return error;
    if (std::string error = ParseModelId(args[0], modelId); !error.empty())
        return error;
    // The vehicle's own fields are tried first, so when both know a name the vehicle field wins.
    // An unknown name lists the choices in the error.
    if (!seed::FindVehicleField(args[1].text.c_str(), field)) {
        if (const testbed::EntryField* entryField = testbed::FindEntryField(args[1].text))
            return ParseExpectCarEntryField(args, modelId, *entryField, step);
        return "unknown vehicle field '" + args[1].text +
               "' (mass, turnMass, airResistance, buoyancy, comX, comY, comZ, handlingFlags, or a field of its entries)";
    }
    if (seed::VehicleFieldIsFloat(field)) {
        if (std::string error = ParseNumber(args[2], expected); !error.empty())
            return error;
    } else {
        long long whole = 0;
        // Integer fields accept 0..0xFFFFFFFF, for example handlingFlags written as 0x40000000.
        // Every value in that range is exact in a double, so the exact comparison holds.
        if (std::string error = ParseInteger(args[2], 0, 0xFFFFFFFFll, whole); !error.empty())
            return error;
        expected = static_cast<double>(whole);
    }
    // The field name is copied into the step because `args` does not outlive the parse, and the
    // failure text needs the name as written.
    const std::string name = args[1].text;
    step = [modelId, field, expected, name](Context&) {
        int vehicles = 0;
        std::string failure;
        seed::ForEachVehicle(modelId, [&](uint32_t vehicle) {
            ++vehicles;
            const double actual = seed::VehicleValue(vehicle, field);
            if (failure.empty() && !ValuesMatch(actual, expected, seed::VehicleFieldIsFloat(field)))
                failure = "car " + std::to_string(modelId) + " " + name + " is " + FormatValue(actual) +
                          ", expected " + FormatValue(expected);
        });
        if (vehicles == 0)
            return "no vehicle of model " + std::to_string(modelId) + " in the pool";
        return failure;
    };
    return "";
}

// Every vehicle of the model holds what its entry gives a vehicle at creation, now.
std::string ParseExpectCarsFollowEntry(const Args& args, Step& step) {
    int modelId = 0;
    std::string error = ExpectCount(args, 1, "expect cars-follow-entry MODEL");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    step = [modelId](Context&) {
        int vehicles = 0;
        std::string failure;
        // seed::VehicleDiffersFromEntry returns an empty string for a vehicle that matches its
        // entry. Only the first difference found is kept.
        seed::ForEachVehicle(modelId, [&](uint32_t vehicle) {
            ++vehicles;
            if (failure.empty())
                failure = seed::VehicleDiffersFromEntry(vehicle);
        });
        if (vehicles == 0)
            return "no vehicle of model " + std::to_string(modelId) + " in the pool";
        // An empty failure is the pass. A difference is prefixed with the model id.
        return failure.empty() ? failure : "car " + std::to_string(modelId) + ": " + failure;
    };
    return error;
}

// These names are matched whole against the runner's lookup name, which joins "expect" and the
// next word, as in "expect car".
const Action kVehicleActions[] = {
    {"spawn", "spawn MODEL", ParseVehicleOperation<Spawn>},
    {"despawn", "despawn MODEL", ParseVehicleOperation<Despawn>},
    {"car-flags", "car-flags MODEL HEX", ParseCarFlags},
    {"expect car", "expect car MODEL FIELD VALUE", ParseExpectCar},
    {"expect cars-follow-entry", "expect cars-follow-entry MODEL", ParseExpectCarsFollowEntry},
};

} // namespace

// MakeTable takes the row count from the array's length, so adding a row needs no count update.
const ActionTable kVehicleActionTable = MakeTable(kVehicleActions);

} // namespace gw::scenario
