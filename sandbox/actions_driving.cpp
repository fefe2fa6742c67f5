// Gripwise: scenario actions that drive: the time between frames, the game clock's pause, and the
// vehicle the local player sits in (its speed over game time, its pedals, its position). Any game
// with the testbed's clock (common/game_drive.h) carries them out.
#include "actions.h"

#include "common/game_drive.h"

#include <cfloat>
#include <string>
#include <vector>

namespace gw::scenario {

namespace {

std::string ParseFrameMs(const Args& args, Step& step) {
    long long ms = 0;
    std::string error = ExpectCount(args, 1, "frame-ms N");
    if (error.empty())
        error = ParseInteger(args[0], 1, 60000, ms);
    step = [ms](Context&) { seed::SetFrameMs(static_cast<uint32_t>(ms)); return std::string(); };
    return error;
}

std::string ParseSpeedTrace(const Args& args, Step& step) {
    if (args.size() != 1 || !args[0].quoted)
        return "usage: speed-trace \"T:V T:V ...\"";
    std::vector<seed::TracePoint> points;
    std::string error = seed::ParseSpeedTrace(args[0].text, points);
    // The parsed points are copied into the step; they take effect only when the step runs.
    step = [points](Context&) { seed::SetSpeedTrace(points); return std::string(); };
    return error;
}

std::string ParsePedals(const Args& args, Step& step) {
    double gas = 0, brake = 0;
    std::string error = ExpectCount(args, 2, "pedals GAS BRAKE");
    if (error.empty())
        error = ParseNumber(args[0], gas);
    if (error.empty())
        error = ParseNumber(args[1], brake);
    // Both pedals are inclusive fractions: "pedals 1 0" is full gas with no brake.
    if (error.empty() && (gas < 0 || gas > 1 || brake < 0 || brake > 1))
        error = "the pedals lie within 0..1";
    step = [gas, brake](Context&) {
        seed::SetPedals(static_cast<float>(gas), static_cast<float>(brake));
        return std::string();
    };
    return error;
}

std::string ParsePauseGame(const Args& args, Step& step) {
    if (args.size() != 1 || (args[0].text != "on" && args[0].text != "off"))
        return "usage: pause-game on|off";
    const bool paused = args[0].text == "on";
    step = [paused](Context&) { seed::PauseGame(paused); return std::string(); };
    return "";
}

std::string ParseTeleport(const Args& args, Step& step) {
    double at[3] = {0, 0, 0};
    std::string error = ExpectCount(args, 3, "teleport X Y Z");
    // Stops at the first bad coordinate. The range check keeps the float conversion in the step
    // finite.
    for (size_t k = 0; k < 3 && error.empty(); ++k) {
        error = ParseNumber(args[k], at[k]);
        if (error.empty() && (at[k] > FLT_MAX || at[k] < -FLT_MAX))
            error = "'" + args[k].text + "' is beyond a 32-bit float's range";
    }
    // The lambda copies the three-element array by value.
    step = [at](Context&) { seed::Teleport(at[0], at[1], at[2]); return std::string(); };
    return error;
}

// Each entry gives an action's words, its usage text and its parser.
const Action kDrivingActions[] = {
    {"frame-ms", "frame-ms N", ParseFrameMs},
    {"speed-trace", "speed-trace \"T:V T:V ...\"", ParseSpeedTrace},
    {"pedals", "pedals GAS BRAKE", ParsePedals},
    {"pause-game", "pause-game on|off", ParsePauseGame},
    {"teleport", "teleport X Y Z", ParseTeleport},
};

} // namespace

const ActionTable kDrivingActionTable = MakeTable(kDrivingActions);

} // namespace gw::scenario
