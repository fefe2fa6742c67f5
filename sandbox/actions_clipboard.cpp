// Gripwise: scenario actions on the system's clipboard, which the menu's "Copy line", "Paste line"
// and the editors' "Copy value" and "Paste value" use; each game reaches its own clipboard.
#include "actions.h"
#include "scenario_driver.h"

#include <string>

namespace gw::scenario {

namespace {

std::string ParseClipboard(const Args& args, Step& step) {
    if (args.size() != 1 || !args[0].quoted)
        return "usage: clipboard \"TEXT\"";
    const std::string text = args[0].text;
    step = [text](Context&) { return driver::SetClipboard(text) ? std::string() : std::string("the clipboard refused the text"); };
    return "";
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
        while (begin <= got.size()) {
            size_t end = got.find('\n', begin);
            if (end == std::string::npos)
                end = got.size();
            std::string line = got.substr(begin, end - begin);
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

const Action kClipboardActions[] = {
    {"clipboard", "clipboard \"TEXT\"", ParseClipboard},
    {"expect clipboard", "expect clipboard \"TEXT\"", ParseExpectClipboard},
    {"expect clipboard-line", "expect clipboard-line \"TEXT\"", ParseExpectClipboardLine},
};

} // namespace

const ActionTable kClipboardActionTable = MakeTable(kClipboardActions);

} // namespace gw::scenario
