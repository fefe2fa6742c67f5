// Gripwise: scenario files, the scripts that drive the plug-in inside a game (the simulated game of
// the sandbox, or the Windows stand-in game). One action per line, `#` starts a comment, tokens are
// separated by spaces, text stands in double quotes.
//
// Index
// - [SECTION] Tokens and actions
// - [SECTION] Running a scenario
// - [SECTION] Argument helpers for action tables
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/testbed_memory.h"

namespace gw::scenario {

//-----------------------------------------------------------------------------
// [SECTION] Tokens and actions
//-----------------------------------------------------------------------------

struct Token {
    std::string text;
    bool quoted = false;
};
using Args = std::vector<Token>;

struct Context;

// A parsed action, ready to run: returns an empty string on success, else why the run failed.
using Step = std::function<std::string(Context&)>;

// One row of an action table. `name` is the first word, or "expect WORD" for expectations.
// `parse` checks the arguments and binds them into a Step; it returns an error text when malformed.
struct Action {
    const char* name;
    const char* usage;
    std::string (*parse)(const Args& args, Step& step);
};

struct ActionTable {
    const Action* rows;
    size_t count;
};

template <size_t N>
constexpr ActionTable MakeTable(const Action (&rows)[N]) { return ActionTable{rows, N}; }

//-----------------------------------------------------------------------------
// [SECTION] Running a scenario
//-----------------------------------------------------------------------------

struct Context {
    std::ostream& trace;
    std::string outDir;                       // where screenshots go
    bool lastResultOk = true;                 // outcome of the last profile operation
    // What the trace has already reported.
    std::vector<testbed::EntryValues> reportedGame;   // by model index; NaN for a model without an entry
    size_t reportedChat = 0;
    int reportedSelected = -1;
};

enum ExitCode { kPassed = 0, kFailedExpectation = 1, kMalformed = 2 };

constexpr size_t kMaxScenarioBytes = 1u << 20;

// Parses the whole file against the tables first (a malformed line, or no action at all, runs
// nothing), then runs it, tracing each action's effects; stops at the first failed expectation. A
// file that cannot be read, or is larger than kMaxScenarioBytes, is malformed with the reason.
int RunScenarioText(const std::string& text, const std::string& sourceName, const std::vector<ActionTable>& tables,
                    Context& context);
int RunScenarioFile(const std::string& path, const std::vector<ActionTable>& tables, Context& context);

// The folder of the scenario file being run ("" for a text), against which actions find relative paths.
const std::string& ScenarioFolder();

//-----------------------------------------------------------------------------
// [SECTION] Argument helpers for action tables
//-----------------------------------------------------------------------------

// Each returns an empty string, or the reason the token does not fit.
std::string ParseModelId(const Token& token, int& modelId);          // 400..611
std::string ParseInteger(const Token& token, long long min, long long max, long long& value);
std::string ParseNumber(const Token& token, double& value);
std::string ExpectCount(const Args& args, size_t count, const char* usage);
// A Windows virtual-key code: a name (F1..F24, ESC, ENTER, TAB, ...), a letter or digit, or a code (0x41, 65).
std::string ParseVirtualKey(const Token& token, uint32_t& code);

// Floats compare within a relative 1e-5, integers exactly.
bool ValuesMatch(double actual, double expected, bool isFloat);
std::string FormatValue(double value);

} // namespace gw::scenario
