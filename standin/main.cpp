// gripwise-standin: the real plug-in (Gripwise.sf) inside the stand-in game, driven by a scenario
// file; reports like the sandbox.
// Usage: gripwise-standin [--dir GAME_DIR] [--out OUT_DIR] [--loader SAMPFUNCS.asi|none] [--plugin Gripwise.sf]
//                         [--code-page N] [--expect-inert] SCENARIO
// Exit code: 0 passed, 1 a failed expectation (or a stray write into game memory), 2 a malformed
// scenario, bad usage or a game that could not start.
#include "scenario.h"
#include "scenario_driver.h"
#include "standin_game.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int Usage(const std::string& why) {
    std::cerr << "gripwise-standin: " << why << "\n"
              << "usage: gripwise-standin [--dir GAME_DIR] [--out OUT_DIR] [--loader SAMPFUNCS.asi|none]"
                 " [--plugin Gripwise.sf] [--code-page N] [--expect-inert] SCENARIO\n";
    return gw::scenario::kMalformed;
}

std::string FullPath(const std::string& path) {
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    return length > 0 && length < MAX_PATH ? std::string(full) : path;
}

} // namespace

int main(int argc, char** argv) {
    std::cout << std::unitbuf;   // every line reaches the log at once, even when a run is stopped
    std::string gameDir = ".", outDir = ".", scenarioPath, loader = "SAMPFUNCS.asi", plugin = "Gripwise.sf";
    long codePage = 0;
    bool expectInert = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue)
            gameDir = argv[++i];
        else if (arg == "--out" && hasValue)
            outDir = argv[++i];
        else if (arg == "--loader" && hasValue)
            loader = argv[++i];
        else if (arg == "--plugin" && hasValue)
            plugin = argv[++i];
        else if (arg == "--code-page" && hasValue)
            codePage = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "--expect-inert")
            expectInert = true;
        else if (!arg.empty() && arg[0] == '-')
            return Usage("unknown option " + arg);
        else if (scenarioPath.empty())
            scenarioPath = arg;
        else
            return Usage("more than one scenario");
    }
    if (scenarioPath.empty())
        return Usage("no scenario given");
    if (codePage != 0 && GetACP() != static_cast<UINT>(codePage))
        return Usage("the session's ANSI code page is " + std::to_string(GetACP()) + ", not " + std::to_string(codePage));

    gw::standin::Options options;
    options.loaderPath = loader == "none" ? std::string() : FullPath(loader);
    options.pluginPath = FullPath(plugin);
    scenarioPath = FullPath(scenarioPath);
    outDir = FullPath(outDir);
    CreateDirectoryA(outDir.c_str(), nullptr);
    CreateDirectoryA(gameDir.c_str(), nullptr);
    if (!SetCurrentDirectoryA(gameDir.c_str()))
        return Usage("cannot enter " + gameDir);
    CreateDirectoryA("SAMPFUNCS", nullptr);
    char current[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, current);
    std::cout << "game directory: " << current << "\n";

    if (!gw::standin::Boot(options))
        return gw::scenario::kMalformed;
    for (const std::string& line : gw::standin::DebugOutput())
        std::cout << "debug output: " << line << "\n";
    if (gw::standin::PluginTookOver() == expectInert) {
        std::cout << scenarioPath << ": FAILED: the plug-in "
                  << (expectInert ? "handed its per-frame function to an incomplete loader" : "did not start") << "\n";
        return gw::scenario::kFailedExpectation;
    }

    gw::scenario::Context context{std::cout, outDir, true, {}, 0, -1};
    int result = gw::scenario::RunScenarioFile(scenarioPath, gw::driver::ActionTables(), context);
    // Whatever the scenario did, the plug-in may have written only the listed offsets of the entries.
    const std::vector<std::string> strays = gw::testbed::StrayWrites();
    for (const std::string& stray : strays)
        std::cout << scenarioPath << ": FAILED: stray write at " << stray << "\n";
    if (!strays.empty() && result == gw::scenario::kPassed)
        result = gw::scenario::kFailedExpectation;
    std::cout.flush();
    std::fflush(stdout);
    // Wine's server kills a process that has not gone away a second after its last thread ended; on
    // a busy machine under emulation the exit can take longer, so the verdict is left in a file too.
    if (FILE* file = std::fopen((outDir + "\\exit-code").c_str(), "wb")) {
        std::fprintf(file, "%d\n", result);
        std::fclose(file);
    }
    return result;
}
