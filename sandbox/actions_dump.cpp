// Gripwise: a scenario action that any game can carry out: the game's handling arrays, every byte of
// the 210 car entries and of the bike, flying and boat entries behind them, written to a file in the output folder, so that runs of one
// scenario in different games can be compared byte for byte.
#include "actions.h"

#include "common/testbed_memory.h"

#include <fstream>
#include <string>

namespace gw::scenario {

namespace {

std::string ParseDumpGame(const Args& args, Step& step) {
    if (std::string error = ExpectCount(args, 1, "dump-game FILE"); !error.empty())
        return error;
    if (args[0].text.find_first_of("/\\") != std::string::npos)
        return "the file name must not contain a folder";
    const std::string name = args[0].text;
    step = [name](Context& context) {
        const std::string path = context.outDir + "/" + name;
        std::ofstream file(path, std::ios::binary);
        const auto* table = reinterpret_cast<const char*>(testbed::At(testbed::kHandlingTable));
        file.write(table, static_cast<std::streamsize>(testbed::kHandlingArraysEnd - testbed::kHandlingTable));
        return file ? std::string() : "cannot write " + path;
    };
    return "";
}

const Action kDumpActions[] = {
    {"dump-game", "dump-game FILE", ParseDumpGame},
};

} // namespace

const ActionTable kDumpActionTable = MakeTable(kDumpActions);

} // namespace gw::scenario
