// Gripwise: scenario actions on profiles, for games where the plug-in runs in-process: the profile
// library's operations as the menu's buttons call them, and expectations on the profile folder, the
// toggle key and the outcome of the last operation.
#include "actions.h"

#include "menu/menu_state.h"
#include "profiles/profile_library.h"

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <system_error>

namespace gw::scenario {

namespace {

// One argument: a name in double quotes (a bare word is taken too; an empty name needs quotes).
std::string ParseName(const Args& args, const char* usage, std::string& name) {
    if (std::string error = ExpectCount(args, 1, usage); !error.empty())
        return error;
    name = args[0].text;
    return "";
}

template <bool (*Operation)(const std::string&)>
std::string ParseProfileOperation(const Args& args, Step& step, const char* usage) {
    std::string name;
    std::string error = ParseName(args, usage, name);
    step = [name](Context& context) {
        context.lastResultOk = Operation(name);
        context.trace << "    " << LastProfileOutcome() << "\n";
        return std::string();
    };
    return error;
}

std::string ParseSave(const Args& args, Step& step) { return ParseProfileOperation<SaveProfile>(args, step, "save \"NAME\""); }
std::string ParseLoad(const Args& args, Step& step) { return ParseProfileOperation<LoadProfile>(args, step, "load \"FILE\""); }
std::string ParseDelete(const Args& args, Step& step) {
    return ParseProfileOperation<DeleteProfile>(args, step, "delete \"FILE\"");
}

// "FILE" present|absent: an entry of that name in the profile folder (of any kind).
std::string ParseExpectFile(const Args& args, Step& step) {
    if (args.size() != 2 || (args[1].text != "present" && args[1].text != "absent"))
        return "usage: expect file \"FILE\" present|absent";
    const std::string file = args[0].text;
    const bool wantPresent = args[1].text == "present";
    step = [file, wantPresent](Context&) {
        const std::string path = TheProfileLibrary().folder + "/" + file;
        std::error_code error;
        const bool present = std::filesystem::exists(std::filesystem::symlink_status(path, error));
        if (present == wantPresent)
            return std::string();
        return path + (present ? " is present" : " is absent");
    };
    return "";
}

// The toggle key, as a number (120, 0x79).
std::string ParseExpectKey(const Args& args, Step& step) {
    long long want = 0;
    std::string error = ExpectCount(args, 1, "expect key N");
    if (error.empty())
        error = ParseInteger(args[0], INT32_MIN, INT32_MAX, want);
    step = [want](Context&) {
        if (g_menu->toggleKey == want)
            return std::string();
        return "the toggle key is " + std::to_string(g_menu->toggleKey);
    };
    return error;
}

std::string ParseExpectLastResult(const Args& args, Step& step) {
    if (args.size() != 1 || (args[0].text != "ok" && args[0].text != "failed"))
        return "usage: expect last-result ok|failed";
    const bool wantOk = args[0].text == "ok";
    step = [wantOk](Context& context) {
        if (context.lastResultOk == wantOk)
            return std::string();
        return std::string("the last profile operation ") + (context.lastResultOk ? "succeeded" : "failed") + ": " +
               LastProfileOutcome();
    };
    return "";
}

const Action kProfileActions[] = {
    {"save", "save \"NAME\"", ParseSave},
    {"load", "load \"FILE\"", ParseLoad},
    {"delete", "delete \"FILE\"", ParseDelete},
    {"expect file", "expect file \"FILE\" present|absent", ParseExpectFile},
    {"expect key", "expect key N", ParseExpectKey},
    {"expect last-result", "expect last-result ok|failed", ParseExpectLastResult},
};

} // namespace

const ActionTable kProfileActionTable = MakeTable(kProfileActions);

} // namespace gw::scenario
