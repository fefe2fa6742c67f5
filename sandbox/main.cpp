// gripwise-sandbox: runs the plug-in inside the simulated game, driven by a scenario file.
// Usage: gripwise-sandbox [--dir GAME_DIR] [--out OUT_DIR] [--window] [SCENARIO]
// Without --window the run is headless and needs a scenario. With --window the scenario (if any)
// runs first, then an interactive window shows the game (F9 opens the menu) until it is closed.
// Exit code: 0 passed, 1 a failed expectation, 2 a malformed scenario, bad usage or a run that cannot
// run (no display for --window); builds with the sanitizers exit 3 on a sanitizer report.
#include "scenario.h"
#include "scenario_driver.h"
#include "sim_game.h"
#include "sim_gui.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

int Usage(const char* why) {
    std::cerr << "gripwise-sandbox: " << why << "\n"
              << "usage: gripwise-sandbox [--dir GAME_DIR] [--out OUT_DIR] [--window] [SCENARIO]\n";
    return gw::scenario::kMalformed;
}

} // namespace

int main(int argc, char** argv) {
    // Every trace line reaches the log at once, so that a crash or a kill leaves the lines before it.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string gameDir, outDir = ".", scenarioPath;
    bool window = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window")
            window = true;
        else if ((arg == "--dir" || arg == "--out") && i + 1 < argc)
            (arg == "--dir" ? gameDir : outDir) = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return Usage(("unknown option " + arg).c_str());
        else if (scenarioPath.empty())
            scenarioPath = arg;
        else
            return Usage("more than one scenario");
    }
    if (scenarioPath.empty() && !window)
        return Usage("no scenario given");

    std::error_code error;
    const fs::path scenario = fs::absolute(scenarioPath, error);
    const fs::path out = fs::absolute(outDir, error);
    fs::create_directories(out, error);
    if (gameDir.empty()) {
        char pattern[] = "/tmp/gripwise-game-XXXXXX";
        if (!mkdtemp(pattern))
            return Usage("cannot create a temporary game directory");
        gameDir = pattern;
    }
    fs::create_directories(fs::path(gameDir) / "SAMPFUNCS", error);
    if (error)
        return Usage(("cannot create " + gameDir + "/SAMPFUNCS: " + error.message()).c_str());
    fs::current_path(gameDir, error);
    if (error)
        return Usage(("cannot enter " + gameDir + ": " + error.message()).c_str());
    std::cout << "game directory: " << fs::current_path().string() << "\n";

    gw::sim::Boot();
    gw::scenario::Context context{std::cout, out.string(), true, {}, 0, -1};
    if (!scenarioPath.empty()) {
        const int result = gw::scenario::RunScenarioFile(scenario.string(), gw::driver::ActionTables(), context);
        if (result != gw::scenario::kPassed || !window)
            return result;
    }
    return gw::sim::RunWindow(nullptr);
}
