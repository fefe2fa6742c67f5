// Gripwise: scenario actions on the system's clipboard, which the menu's "Copy line", "Paste line"
// and the editors' "Copy value" and "Paste value" use; each game reaches its own clipboard.
#include "actions.h"
#include "scenario_driver.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace gw::scenario {

namespace {

// The quoted text is copied into the step now. The clipboard is set only when the step runs, and a
// refusal becomes the step's failure.
std::string ParseClipboard(const Args& args, Step& step) {
    if (args.size() != 1 || !args[0].quoted)
        return "usage: clipboard \"TEXT\"";
    const std::string text = args[0].text;
    step = [text](Context&) { return driver::SetClipboard(text) ? std::string() : std::string("the clipboard refused the text"); };
    return "";
}

// The bytes of a file, found as written or else beside the scenario file; at most 64 MiB.
std::string ReadWholeFile(const std::string& path, std::string& bytes) {
    // 64 << 20 is 67108864 bytes.
    constexpr size_t kMaxBytes = 64u << 20;
    std::ifstream file(path, std::ios::binary);
    // The retry beside the scenario file happens only for a relative path, meaning one with no
    // drive colon and no leading slash. path must not be empty; the caller checks this.
    if (!file && !ScenarioFolder().empty() && path.find(':') == std::string::npos && path[0] != '/' && path[0] != '\\')
        file.open(ScenarioFolder() + "/" + path, std::ios::binary);
    // The stream may leave errno unset, so the caller zeroes it first, and a zero falls back to a
    // plain message.
    if (!file)
        return "cannot read '" + path + "': " + (errno != 0 ? std::strerror(errno) : "it cannot be opened");
    char buffer[65536];
    // The last, short read sets failbit but still reports its count, so its bytes are appended
    // before a zero count ends the loop.
    while (file.read(buffer, sizeof buffer), file.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(file.gcount()));
        // The size is checked after each 64 KiB append, so reading stops at most one chunk past
        // the limit.
        if (bytes.size() > kMaxBytes)
            return "cannot read '" + path + "': larger than 64 MiB";
    }
    // bad() separates a failed read from the normal end of the file.
    return file.bad() ? "cannot read '" + path + "': a read failed" : "";
}

std::string ParseClipboardFile(const Args& args, Step& step) {
    if (args.size() != 1 || !args[0].quoted || args[0].text.empty())
        return "usage: clipboard-file \"PATH\"";
    std::string bytes;
    errno = 0;
    // The file is read while parsing, not when the step runs. The step is assigned even on failure
    // and holds whatever was read.
    const std::string error = ReadWholeFile(args[0].text, bytes);
    step = [bytes](Context&) { return driver::SetClipboard(bytes) ? std::string() : std::string("the clipboard refused the text"); };
    return error;
}

std::string ParseExpectClipboard(const Args& args, Step& step) {
    if (args.size() != 1 || !args[0].quoted)
        return "usage: expect clipboard \"TEXT\"";
    const std::string want = args[0].text;
    step = [want](Context&) {
        const std::string got = driver::Clipboard();
        return got == want ? std::string() : "the clipboard holds \"" + got + "\"";
    };
    return "";
}

// The clipboard's text holds a line equal to TEXT (a line of a copied table, say).
std::string ParseExpectClipboardLine(const Args& args, Step& step) {
    if (args.size() != 1 || !args[0].quoted)
        return "usage: expect clipboard-line \"TEXT\"";
    const std::string want = args[0].text;
    step = [want](Context&) {
        const std::string got = driver::Clipboard();
        size_t begin = 0;
        // Using <= lets the text after a final line break count as one more line, so "a\r\nb\n"
        // yields a, b and an empty line, and an empty clipboard yields one empty line.
        while (begin <= got.size()) {
            size_t end = got.find('\n', begin);
            if (end == std::string::npos)
                end = got.size();
            std::string line = got.substr(begin, end - begin);
            // Strips the CR of a CR LF line end, so either line end matches the same text.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line == want)
                return std::string();
            begin = end + 1;
        }
        return "no line of the clipboard is \"" + want + "\"; it holds \"" + got + "\"";
    };
    return "";
}

// Each entry pairs the action's words with its usage text and its parser.
const Action kClipboardActions[] = {
    {"clipboard", "clipboard \"TEXT\"", ParseClipboard},
    {"clipboard-file", "clipboard-file \"PATH\"", ParseClipboardFile},
    {"expect clipboard", "expect clipboard \"TEXT\"", ParseExpectClipboard},
    {"expect clipboard-line", "expect clipboard-line \"TEXT\"", ParseExpectClipboardLine},
};

} // namespace

const ActionTable kClipboardActionTable = MakeTable(kClipboardActions);

} // namespace gw::scenario
