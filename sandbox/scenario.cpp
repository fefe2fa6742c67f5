// Gripwise: the scenario runner.
#include "scenario.h"

#include "handling/vehicle_catalogue.h"
#include "scenario_driver.h"
#include "seams/win32_messages.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>

namespace gw::scenario {

namespace {

// The line number and source text are kept so that the run phase can trace "[n] source" and report
// a failure against the file's line.
struct ParsedLine {
    int number;
    std::string source;
    Step step;
};

// Splits a line into tokens; false with `error` set for an unterminated quote.
bool Tokenise(const std::string& line, Args& tokens, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            Token token{"", true};
            ++i;
            while (i < line.size() && line[i] != '"') {
                // A backslash keeps the next character, so "a\"b" gives a"b. A backslash just
                // before the end of the line is copied, and the quote then counts as unterminated.
                if (line[i] == '\\' && i + 1 < line.size())
                    ++i;
                token.text += line[i++];
            }
            if (i >= line.size()) {
                error = "unterminated quoted text";
                return false;
            }
            // An empty "" pair yields an empty token marked quoted, which is how an empty name is
            // written.
            ++i;
            tokens.push_back(token);
        } else {
            Token token;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token.text += line[i++];
            tokens.push_back(token);
        }
    }
    return true;
}

// This is a linear scan over each table in order, returning the first row whose name matches.
const Action* FindAction(const std::vector<ActionTable>& tables, const std::string& name) {
    for (const ActionTable& table : tables)
        for (size_t k = 0; k < table.count; ++k)
            if (name == table.rows[k].name)
                return &table.rows[k];
    return nullptr;
}

// A model whose entry cannot be read is filled with NaN, so TraceEffects never reports changes for
// it.
std::vector<testbed::EntryValues> ReadWholeGame() {
    std::vector<testbed::EntryValues> game(testbed::kModelCount);
    for (int i = 0; i < testbed::kModelCount; ++i)
        if (!testbed::ReadEntry(testbed::kFirstModelId + i, game[static_cast<size_t>(i)]))
            game[static_cast<size_t>(i)].fill(std::nan(""));
    return game;
}

// Reports what the last action changed: chat lines, the selected model, game entries.
void TraceEffects(Context& context) {
    const std::vector<std::string>& chat = driver::ChatLines();
    // Only chat lines beyond the count already reported are printed, numbered from 1, so the fifth
    // line appears as "chat 5".
    for (; context.reportedChat < chat.size(); ++context.reportedChat)
        context.trace << "    chat " << context.reportedChat + 1 << ": " << chat[context.reportedChat] << "\n";
    const int selected = driver::SelectedModelId();
    // A selection below the first model id is neither traced nor remembered.
    if (selected != context.reportedSelected && selected >= testbed::kFirstModelId) {
        context.trace << "    selected " << selected << " (" << VehicleCatalogue[selected - testbed::kFirstModelId] << ")\n";
        context.reportedSelected = selected;
    }
    const std::vector<testbed::EntryValues> game = ReadWholeGame();
    for (size_t i = 0; i < game.size(); ++i) {
        for (size_t f = 0; f < testbed::kGameFieldCount; ++f) {
            const double before = context.reportedGame[i][f];
            const double after = game[i][f];
            // The two scaled floats may move by their last bit on the first write; that is not traced.
            // A model without an entry (NaN) has nothing to trace.
            const testbed::EntryField& field = testbed::GameField(f);
            const bool isFloat = field.type == testbed::ValueType::F32;
            // A NaN on either side is skipped, so a model that gains or loses its entry prints
            // nothing.
            if (!ValuesMatch(after, before, isFloat) && !std::isnan(before) && !std::isnan(after))
                context.trace << "    game " << testbed::kFirstModelId + i << " " << field.name << ": "
                              << FormatValue(before) << " -> " << FormatValue(after) << "\n";
        }
    }
    // The snapshot replaces the previous one, so the next action reports only its own changes.
    context.reportedGame = game;
}

} // namespace

int RunScenarioText(const std::string& text, const std::string& sourceName, const std::vector<ActionTable>& tables,
                    Context& context) {
    std::vector<ParsedLine> lines;
    std::istringstream in(text);
    std::string line;
    // Numbers count every line, including blank and comment-only ones, so errors point at the real
    // line of the file.
    for (int number = 1; std::getline(in, line); ++number) {
        Args tokens;
        std::string error;
        if (!Tokenise(line, tokens, error)) {
            context.trace << sourceName << ":" << number << ": malformed: " << error << "\n";
            return kMalformed;
        }
        if (tokens.empty())
            continue;
        std::string name = tokens[0].text;
        size_t firstArg = 1;
        // "expect" joins its next word into the lookup name, and arguments then start after both
        // words. A lone "expect" is looked up as is.
        if (name == "expect" && tokens.size() > 1) {
            name += " " + tokens[1].text;
            firstArg = 2;
        }
        // A quoted first word never names an action, so a quoted "save" is reported as an unknown
        // action.
        const Action* action = tokens[0].quoted ? nullptr : FindAction(tables, name);
        if (!action) {
            context.trace << sourceName << ":" << number << ": malformed: unknown action '" << name << "'\n";
            return kMalformed;
        }
        const Args args(tokens.begin() + static_cast<std::ptrdiff_t>(firstArg), tokens.end());
        ParsedLine parsed{number, line, {}};
        error = action->parse(args, parsed.step);
        if (!error.empty()) {
            context.trace << sourceName << ":" << number << ": malformed: " << error << " (usage: " << action->usage
                          << ")\n";
            return kMalformed;
        }
        lines.push_back(std::move(parsed));
    }

    // The file is parsed in full before anything runs, so any malformed line, or a file with no
    // actions, leaves the game untouched.
    if (lines.empty()) {
        context.trace << sourceName << ": malformed: the scenario holds no action\n";
        return kMalformed;
    }

    // The baseline is taken before the first step, so chat lines and entry values that already
    // exist are not traced as effects of that step.
    context.reportedGame = ReadWholeGame();
    context.reportedChat = driver::ChatLines().size();
    for (ParsedLine& parsed : lines) {
        context.trace << "[" << parsed.number << "] " << parsed.source << "\n";
        const std::string failure = parsed.step(context);
        // Effects are traced before a failure is reported, so the trace shows what the failing
        // action changed.
        TraceEffects(context);
        if (!failure.empty()) {
            context.trace << sourceName << ":" << parsed.number << ": FAILED: " << failure << "\n";
            return kFailedExpectation;
        }
    }
    context.trace << sourceName << ": passed (" << lines.size() << " actions)\n";
    return kPassed;
}

namespace {
std::string g_scenarioFolder;
} // namespace

const std::string& ScenarioFolder() { return g_scenarioFolder; }

int RunScenarioFile(const std::string& path, const std::vector<ActionTable>& tables, Context& context) {
    const auto cannotRead = [&](const std::string& why) {
        context.trace << path << ": cannot read the scenario file: " << why << "\n";
        return kMalformed;
    };
    // errno is cleared so that a value left over from earlier calls is not reported as the reason.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return cannotRead(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    // Read to the end whatever size the file reports (files of /proc report 0), up to the cap, so
    // that an endless file (/dev/zero) ends the run instead of filling memory.
    std::string text;
    char buffer[16384];
    while (file.read(buffer, sizeof buffer), file.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(file.gcount()));
        // The size is checked after each append, so at most one buffer past the cap is held before
        // the run stops.
        if (text.size() > kMaxScenarioBytes)
            return cannotRead("it is larger than " + std::to_string(kMaxScenarioBytes) + " bytes");
    }
    // Reaching end of file sets failbit, so only badbit marks a read error.
    if (file.bad())
        return cannotRead(errno != 0 ? std::strerror(errno) : "a read failed");
    const size_t slash = path.find_last_of("/\\");
    // The folder is set only after a successful read. "a/b.txt" gives "a", while "b.txt" and
    // "/b.txt" both give "".
    g_scenarioFolder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    return RunScenarioText(text, path, tables, context);
}

// Base 0 follows the C prefixes: "120" is decimal, "0x79" hex, and "010" octal (8). `value` is
// written even when an error is returned.
std::string ParseInteger(const Token& token, long long min, long long max, long long& value) {
    const char* begin = token.text.c_str();
    char* end = nullptr;
    value = std::strtoll(begin, &end, 0);
    if (token.quoted || token.text.empty() || *end != '\0')
        return "'" + token.text + "' is not a whole number";
    // An out-of-range long long is clamped by strtoll, so the range test also catches overflowing
    // text whenever the range is narrower.
    if (value < min || value > max)
        return "'" + token.text + "' is outside " + std::to_string(min) + ".." + std::to_string(max);
    return "";
}

// The range runs from testbed::kFirstModelId through the last model, and errors are prefixed with
// "model: ".
std::string ParseModelId(const Token& token, int& modelId) {
    long long value = 0;
    const std::string error = ParseInteger(token, testbed::kFirstModelId, testbed::kFirstModelId + testbed::kModelCount - 1, value);
    if (!error.empty())
        return "model: " + error;
    modelId = static_cast<int>(value);
    return "";
}

std::string ParseNumber(const Token& token, double& value) {
    const char* begin = token.text.c_str();
    char* end = nullptr;
    value = std::strtod(begin, &end);
    // The finiteness test rejects "inf", "nan" and overflowing text such as "1e999", which strtod
    // would otherwise accept.
    if (token.quoted || token.text.empty() || *end != '\0' || !std::isfinite(value))
        return "'" + token.text + "' is not a number";
    return "";
}

std::string ParseVirtualKey(const Token& token, uint32_t& code) {
    struct NamedKey {
        const char* name;
        uint32_t code;
    };
    static const NamedKey kNamedKeys[] = {
        {"ESC", win32::kVkEscape}, {"ESCAPE", win32::kVkEscape}, {"ENTER", win32::kVkReturn},
        {"RETURN", win32::kVkReturn}, {"TAB", win32::kVkTab}, {"SPACE", win32::kVkSpace},
        {"BACKSPACE", win32::kVkBack}, {"DELETE", win32::kVkDelete}, {"LEFT", win32::kVkLeft},
        {"UP", win32::kVkUp}, {"RIGHT", win32::kVkRight}, {"DOWN", win32::kVkDown}, {"HOME", win32::kVkHome},
        {"END", win32::kVkEnd}, {"SHIFT", win32::kVkShift}, {"CTRL", win32::kVkControl}, {"ALT", win32::kVkMenu},
    };
    // Names match case-insensitively. The quoted flag is checked only in the numeric branch, so a
    // quoted "esc" still matches.
    std::string name = token.text;
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const NamedKey& key : kNamedKeys)
        if (name == key.name) {
            code = key.code;
            return "";
        }
    unsigned number = 0;
    char extra = 0;
    // The "%u%c" check accepts F1..F24 only when nothing follows the digits, and "F9" becomes
    // kVkF1 + 8. A lone "F" falls through to the letter branch.
    if (name.size() >= 2 && name[0] == 'F' && std::sscanf(name.c_str() + 1, "%u%c", &number, &extra) == 1 &&
        number >= 1 && number <= 24) {
        code = win32::kVkF1 + number - 1;
        return "";
    }
    // A single letter or digit maps to its uppercase character code: "a" gives 65 and "0" gives
    // 48. This means 0 is never read as the number zero here.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        code = static_cast<uint32_t>(name[0]);
        return "";
    }
    long long value = 0;
    // Any other text must be a whole number from 1 to 0xFE, such as 0x41 or 65.
    if (token.quoted || !ParseInteger(token, 1, 0xFE, value).empty())
        return "'" + token.text + "' is no key name or virtual-key code (F9, ESC, 0x41, ...)";
    code = static_cast<uint32_t>(value);
    return "";
}

std::string ExpectCount(const Args& args, size_t count, const char* usage) {
    if (args.size() != count)
        return std::string("expected ") + std::to_string(count) + " argument(s): " + usage;
    return "";
}

bool ValuesMatch(double actual, double expected, bool isFloat) {
    if (!isFloat)
        return actual == expected;
    // The tolerance is relative to the expected value: an expected 1500 accepts
    // 1499.985..1500.015, while an expected 0 accepts only 0.
    return actual == expected || std::fabs(actual - expected) <= std::fabs(expected) * 1e-5;
}

std::string FormatValue(double value) {
    char text[64];
    // Whole values below 1e15 print without decimals, so 1500.0 prints "1500". Others use nine
    // significant digits, so 1500.5 prints "1500.5" and 1e20 prints "1e+20".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(text, sizeof text, "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

} // namespace gw::scenario
