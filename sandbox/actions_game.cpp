// Gripwise: scenario actions that any game can carry out: frames, time, the loader's state, the
// local player's seat, shutdown, and expectations on the game's memory, chat and cursor.
#include "actions.h"

#include "scenario_driver.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace gw::scenario {

namespace {

// N may be 0; at most one million, it always fits in an int.
std::string ParseFrames(const Args& args, Step& step) {
    long long count = 0;
    std::string error = ExpectCount(args, 1, "frames N");
    if (error.empty())
        error = ParseInteger(args[0], 0, 1000000, count);
    step = [count](Context&) { driver::Frames(static_cast<int>(count)); return std::string(); };
    return error;
}

std::string ParseWait(const Args& args, Step& step) {
    long long ms = 0;
    std::string error = ExpectCount(args, 1, "wait MS");
    if (error.empty())
        error = ParseInteger(args[0], 0, 0xFFFFFFFFll, ms);
    step = [ms](Context&) { driver::Wait(static_cast<uint32_t>(ms)); return std::string(); };
    return error;
}

std::string ParseGame(const Args& args, Step& step) {
    // An unknown word returns before step is assigned, unlike the parsers that assign it whatever
    // the outcome.
    if (std::string error = ExpectCount(args, 1, "game absent|loading|ready"); !error.empty())
        return error;
    const std::string& word = args[0].text;
    driver::GameState state;
    if (word == "absent")
        state = driver::GameState::Absent;
    else if (word == "loading")
        state = driver::GameState::Loading;
    else if (word == "ready")
        state = driver::GameState::Ready;
    else
        return "'" + word + "' is not absent, loading or ready";
    // The state is captured by value and applied only when the step runs.
    step = [state](Context&) { driver::SetGameState(state); return std::string(); };
    return "";
}

std::string ParseClient(const Args& args, Step& step) {
    if (args.size() != 1 || (args[0].text != "ready" && args[0].text != "loading"))
        return "expected 'ready' or 'loading'";
    const bool ready = args[0].text == "ready";
    step = [ready](Context&) { driver::SetClientReady(ready); return std::string(); };
    return "";
}

std::string ParseVersion(const Args& args, Step& step) {
    long long version = 0;
    std::string error = ExpectCount(args, 1, "version N");
    if (error.empty())
        error = ParseInteger(args[0], 0, 0xFFFFFFFFll, version);
    step = [version](Context&) { driver::SetLoaderVersion(static_cast<uint32_t>(version)); return std::string(); };
    return error;
}

// One parser serves both seat actions: the seat function is a template argument, instantiated for
// drive and ride in the table below.
template <void (*Seat)(int)>
std::string ParseSeat(const Args& args, Step& step) {
    int modelId = 0;
    std::string error = ExpectCount(args, 1, "MODEL");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    step = [modelId](Context&) { Seat(modelId); return std::string(); };
    return error;
}

std::string ParseLeave(const Args& args, Step& step) {
    // The step is assigned before the count is checked; any argument at all makes the returned
    // text an error.
    step = [](Context&) { driver::Leave(); return std::string(); };
    return ExpectCount(args, 0, "leave");
}

std::string ParseShutdown(const Args& args, Step& step) {
    step = [](Context&) { driver::ShutdownGame(); return std::string(); };
    return ExpectCount(args, 0, "shutdown");
}

// "MODEL FIELD VALUE" on the game's entry, FIELD a name of the testbed's table.
struct GameExpectation {
    int modelId = 0;
    // Points into the testbed's field table and is found by the field's name.
    const testbed::EntryField* field = nullptr;
    double value = 0;
};

// Stops at the first bad part: the count, then the model, then the field name, then the value in
// that field's own format.
std::string ParseGameExpectation(const Args& args, GameExpectation& expectation) {
    if (std::string error = ExpectCount(args, 3, "MODEL FIELD VALUE"); !error.empty())
        return error;
    if (std::string error = ParseModelId(args[0], expectation.modelId); !error.empty())
        return error;
    expectation.field = testbed::FindEntryField(args[1].text);
    if (!expectation.field)
        return "unknown field '" + args[1].text + "'";
    return ParseEntryValue(*expectation.field, args[2], expectation.value);
}

std::string NoEntry(int modelId) { return "model " + std::to_string(modelId) + " has no handling entry in the game"; }

std::string NoEntry(int modelId, const testbed::HandlingArray& array) {
    // The car table keeps the plain wording; other arrays put their own name into the message.
    if (array.address == testbed::kHandlingTable)
        return NoEntry(modelId);
    return "model " + std::to_string(modelId) + " has no " + array.name + " entry in the game";
}

// Plants a handling index into the model's information record, as a different game might hold it.
std::string ParseModelIndex(const Args& args, Step& step) {
    int modelId = 0;
    long long index = 0;
    std::string error = ExpectCount(args, 2, "model-index MODEL N");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    // N spans the int16_t range, -32768..32767, so negative indexes can be planted too.
    if (error.empty())
        error = ParseInteger(args[1], INT16_MIN, INT16_MAX, index);
    step = [modelId, index](Context&) {
        testbed::SetHandlingIndex(modelId, static_cast<int16_t>(index));
        return std::string();
    };
    return error;
}

// Bytes written into the game's code, where the testbed holds it (the page of the code that loads
// the handling manager), as another modification would patch it.
std::string ParsePutGameCode(const Args& args, Step& step) {
    long long address = 0;
    std::string error = ExpectCount(args, 2, "put-game-code ADDRESS \"HEX BYTES\"");
    if (error.empty())
        error = ParseInteger(args[0], 0, UINT32_MAX, address);
    std::vector<uint8_t> bytes;
    if (error.empty() && !args[1].quoted)
        error = "bytes: expected a quoted list of hexadecimal bytes";
    // Splits the quoted text on spaces, skipping runs of them. Each token must be exactly two hex
    // digits, so "0F a0" passes while "F" or "0x0F" fail.
    for (size_t i = 0; error.empty() && i < args[1].text.size();) {
        const std::string& text = args[1].text;
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        // find returns npos for the last token; min turns that into the end of the text.
        const size_t end = std::min(text.find(' ', i), text.size());
        const std::string byte = text.substr(i, end - i);
        if (byte.size() != 2 || !std::isxdigit(static_cast<unsigned char>(byte[0])) || !std::isxdigit(static_cast<unsigned char>(byte[1])))
            error = "bytes: '" + byte + "' is not a hexadecimal byte";
        else
            bytes.push_back(static_cast<uint8_t>(std::stoul(byte, nullptr, 16)));
        i = end;
    }
    if (error.empty() && bytes.empty())
        error = "bytes: none given";
    // Rounds the load address down to the start of its 4 KiB page.
    const uint32_t page = testbed::kHandlingManagerLoad & ~0xFFFu;
    // The whole run of bytes must fit inside that page: 4 bytes at page + 0xFFE would end at page
    // + 0x1002 and are rejected.
    if (error.empty() && (address < page || address + static_cast<long long>(bytes.size()) > page + 0x1000))
        error = "address: the testbed holds the game's code at 0x5BF000..0x5C0000 only";
    step = [address, bytes](Context&) {
        testbed::WriteBytes(static_cast<uint32_t>(address), bytes.data(), bytes.size());
        return std::string();
    };
    return error;
}

std::string ParseExpectGame(const Args& args, Step& step) {
    GameExpectation expectation;
    if (std::string error = ParseGameExpectation(args, expectation); !error.empty())
        return error;
    step = [expectation](Context&) {
        // The field decides which array (car, bike, flying or boat) is read; an address of 0 means
        // the model has no entry in that array.
        const testbed::HandlingArray& array = testbed::ArrayOfField(*expectation.field);
        const uint32_t entry = testbed::EntryAddress(expectation.modelId, array);
        if (entry == 0)
            return NoEntry(expectation.modelId, array);
        const testbed::EntryField& field = *expectation.field;
        const double actual = testbed::ReadField(entry, field);
        // The last argument tells ValuesMatch whether the field is a 32-bit float.
        if (ValuesMatch(actual, expectation.value, field.type == testbed::ValueType::F32))
            return std::string();
        // Both values go through the field's format, so hexadecimal fields are reported in hex.
        return "game " + std::to_string(expectation.modelId) + " " + field.name + " is " + FormatEntryValue(field, actual) +
               ", expected " + FormatEntryValue(field, expectation.value);
    };
    return "";
}

std::string ParseExpectChat(const Args& args, Step& step) {
    long long count = 0;
    std::string error = ExpectCount(args, 1, "expect chat COUNT");
    if (error.empty())
        error = ParseInteger(args[0], 0, 1000, count);
    step = [count](Context&) {
        const size_t lines = driver::ChatLines().size();
        // The number of chat lines must match exactly.
        if (lines == static_cast<size_t>(count))
            return std::string();
        return "expected " + std::to_string(count) + " chat line(s), found " + std::to_string(lines);
    };
    return error;
}

std::string ParseExpectChatLine(const Args& args, Step& step) {
    long long number = 0;
    std::string error = ExpectCount(args, 2, "expect chat-line N \"TEXT\"");
    if (error.empty())
        error = ParseInteger(args[0], 1, 1000, number);
    if (error.empty() && !args[1].quoted)
        error = "the chat text must stand in double quotes";
    // Guards the index when the argument count was wrong, since the step is assigned even then.
    const std::string text = args.size() == 2 ? args[1].text : "";
    step = [number, text](Context&) {
        const auto& chat = driver::ChatLines();
        if (static_cast<size_t>(number) > chat.size())
            return "chat line " + std::to_string(number) + " does not exist (" + std::to_string(chat.size()) + " lines)";
        const std::string& line = chat[static_cast<size_t>(number - 1)];
        return line == text ? std::string() : "chat line " + std::to_string(number) + " is \"" + line + "\"";
    };
    return error;
}

std::string ParseExpectSelected(const Args& args, Step& step) {
    int modelId = 0;
    std::string error = ExpectCount(args, 1, "expect selected MODEL");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    step = [modelId](Context&) {
        const int selected = driver::SelectedModelId();
        // A negative selection means this game cannot report it, and the step fails instead of
        // comparing.
        if (selected < 0)
            return std::string("this game cannot see the menu's selection");
        return selected == modelId ? std::string() : "selected model is " + std::to_string(selected);
    };
    return error;
}

// Every field of the model's game entries (car, and bike, flying or boat where it uses one) equals
// the factory handling the game was seeded with (the two scaled fields within their round trip
// through the game's units).
std::string GameIsFactory(int modelId) {
    const testbed::EntryValues* factory = testbed::FactoryValues(modelId);
    testbed::EntryValues game;
    // Reports a missing entry when there are no factory values or the game's entry cannot be read.
    if (!factory || !testbed::ReadEntry(modelId, game))
        return NoEntry(modelId);
    for (size_t f = 0; f < testbed::kGameFieldCount; ++f) {
        const testbed::EntryField& field = testbed::GameField(f);
        if (std::isnan(game[f]) && std::isnan((*factory)[f]))   // an array the model does not use
            continue;
        // The float flag lets ValuesMatch treat 32-bit float fields differently; the first field
        // that differs ends the check.
        if (!ValuesMatch(game[f], (*factory)[f], field.type == testbed::ValueType::F32))
            return "game " + std::to_string(modelId) + " " + field.name + " is " + FormatValue(game[f]) + ", factory " +
                   FormatValue((*factory)[f]);
    }
    return "";
}

// "MODEL|all": the check on one model, or on every model with an entry (the first failure).
std::string ParseEveryModel(const Args& args, const char* usage, std::string (*check)(int), Step& step) {
    if (std::string error = ExpectCount(args, 1, usage); !error.empty())
        return error;
    int modelId = 0;
    // For "all", modelId stays 0, which the step reads as every model.
    if (args[0].text != "all")
        if (std::string error = ParseModelId(args[0], modelId); !error.empty())
            return error;
    // check is a plain function pointer, captured together with the model id.
    step = [modelId, check](Context&) {
        if (modelId != 0)
            return check(modelId);
        // Walks every model id in the testbed's range, skips those without a car entry, and
        // returns the first failure.
        for (int id = testbed::kFirstModelId; id < testbed::kFirstModelId + testbed::kModelCount; ++id)
            if (testbed::EntryAddress(id) != 0)
                if (std::string failure = check(id); !failure.empty())
                    return failure;
        return std::string();
    };
    return "";
}

std::string ParseExpectGameIsFactory(const Args& args, Step& step) {
    // game-is-factory and game-as-loaded share this MODEL|all form through ParseEveryModel.
    return ParseEveryModel(args, "expect game-is-factory MODEL|all", GameIsFactory, step);
}

// The fields of the array (for cars, the derived values too) that hold the byte at `offset`.
std::vector<const testbed::EntryField*> FieldsAt(const testbed::HandlingArray& array, uint32_t offset) {
    std::vector<const testbed::EntryField*> fields;
    const auto add = [&](const testbed::EntryField& field) {
        // A byte lies in a field when offset falls within [field.offset, field.offset + size): a
        // 4-byte field at 0x10 covers 0x10..0x13.
        if (offset >= field.offset && offset < field.offset + testbed::SizeOf(field.type))
            fields.push_back(&field);
    };
    std::for_each(array.fields, array.fields + array.fieldCount, add);
    // Compares addresses, so array must be the testbed's own car table object; derived fields are
    // added only for that table.
    if (&array == &testbed::kCarArray)
        std::for_each(std::begin(testbed::kDerivedEntryFields), std::end(testbed::kDerivedEntryFields), add);
    return fields;
}

// The first byte of the entry at `entry` that differs from the game's load, the car entry's current
// velocity aside (the game's drive code writes it every frame); empty when none does.
std::string AsLoadedMismatch(int modelId, const testbed::HandlingArray& array, uint32_t entry) {
    for (uint32_t offset = 0; offset < array.entrySize; ++offset) {
        // For a car entry, the four bytes starting at kEntryCurrentVelocity are skipped.
        const bool scratch = &array == &testbed::kCarArray && offset >= testbed::kEntryCurrentVelocity &&
                             offset < testbed::kEntryCurrentVelocity + 4;
        const uint8_t now = *testbed::At(entry + offset);
        // AsLoadedBytes gives the byte at the same address as the game's load left it.
        const uint8_t loaded = *testbed::AsLoadedBytes(entry + offset);
        if (scratch || now == loaded)
            continue;
        char where[96];
        std::snprintf(where, sizeof where, "game %d %s entry +0x%02X is 0x%02X, as loaded 0x%02X", modelId, array.name,
                      static_cast<unsigned>(offset), now, loaded);
        std::string failure = where;
        // Each field that covers the differing byte is added with its current and loaded values;
        // none is added when the byte lies outside every listed field.
        for (const testbed::EntryField* field : FieldsAt(array, offset))
            failure += "; " + std::string(field->name) + " is " + FormatEntryValue(*field, testbed::ReadField(entry, *field)) +
                       ", as loaded " + FormatEntryValue(*field, testbed::ReadFieldAsLoaded(entry, *field));
        return failure;
    }
    return "";
}

// Every byte of the model's car entry and of its bike, flying or boat entry equals what the game's
// load made of the factory data.
std::string GameIsAsLoaded(int modelId) {
    // The car entry is required. After that, every handling array with an entry for the model is
    // compared, stopping at the first mismatch.
    if (testbed::EntryAddress(modelId) == 0)
        return NoEntry(modelId);
    for (const testbed::HandlingArray& array : testbed::kHandlingArrays)
        if (const uint32_t entry = testbed::EntryAddress(modelId, array); entry != 0)
            if (std::string failure = AsLoadedMismatch(modelId, array, entry); !failure.empty())
                return failure;
    return "";
}

std::string ParseExpectGameAsLoaded(const Args& args, Step& step) {
    return ParseEveryModel(args, "expect game-as-loaded MODEL|all", GameIsAsLoaded, step);
}

// Some field of the model's game entry differs from its factory handling.
std::string ParseExpectGameEdited(const Args& args, Step& step) {
    int modelId = 0;
    std::string error = ExpectCount(args, 1, "expect game-edited MODEL");
    if (error.empty())
        error = ParseModelId(args[0], modelId);
    step = [modelId](Context&) {
        if (!testbed::FactoryValues(modelId) || testbed::EntryAddress(modelId) == 0)
            return NoEntry(modelId);
        // GameIsFactory returns text exactly when some field differs, so non-empty text here means
        // this check passes.
        if (!GameIsFactory(modelId).empty())
            return std::string();
        return "game " + std::to_string(modelId) + " still holds its factory handling";
    };
    return error;
}

// Since start-up no byte of game memory has changed outside the bytes the plug-in may write: the
// listed bytes of the 210 car entries, the bike, flying and boat entries but their handling index.
std::string ParseExpectWrittenOnly(const Args& args, Step& step) {
    // Takes no arguments; the step is assigned before the count is checked.
    step = [](Context&) {
        std::string failure;
        // All stray writes are joined into one message, separated by semicolons; an empty list
        // means success.
        for (const std::string& stray : testbed::StrayWrites())
            failure += (failure.empty() ? "stray writes: " : "; ") + stray;
        return failure;
    };
    return ExpectCount(args, 0, "expect written-only");
}

std::string ParseExpectCursor(const Args& args, Step& step) {
    if (args.size() != 1 || (args[0].text != "shown" && args[0].text != "hidden"))
        return "expected 'shown' or 'hidden'";
    const bool want = args[0].text == "shown";
    // Only the cursor's visibility at step time is compared, not how it got there.
    step = [want](Context&) {
        const bool shown = driver::Cursor().shown;
        if (shown == want)
            return std::string();
        return std::string("the cursor is ") + (shown ? "shown" : "hidden");
    };
    return "";
}

std::string ParseExpectCursorToggles(const Args& args, Step& step) {
    long long shows = 0, hides = 0;
    std::string error = ExpectCount(args, 2, "expect cursor-toggles ON OFF");
    if (error.empty())
        error = ParseInteger(args[0], 0, 1000000, shows);
    if (error.empty())
        error = ParseInteger(args[1], 0, 1000000, hides);
    step = [shows, hides](Context&) {
        const driver::CursorState cursor = driver::Cursor();
        // Both the number of show calls and the number of hide calls must match exactly.
        if (cursor.showCalls == shows && cursor.hideCalls == hides)
            return std::string();
        return "the cursor was shown " + std::to_string(cursor.showCalls) + " and hidden " +
               std::to_string(cursor.hideCalls) + " times";
    };
    return error;
}

// Each entry pairs the action's words, which may be several, with its usage text and its parser.
const Action kGameActions[] = {
    {"frames", "frames N", ParseFrames},
    {"wait", "wait MS", ParseWait},
    {"game", "game absent|loading|ready", ParseGame},
    {"client", "client ready|loading", ParseClient},
    {"version", "version N", ParseVersion},
    {"drive", "drive MODEL", ParseSeat<driver::Drive>},
    {"ride", "ride MODEL", ParseSeat<driver::Ride>},
    {"leave", "leave", ParseLeave},
    {"shutdown", "shutdown", ParseShutdown},
    {"model-index", "model-index MODEL N", ParseModelIndex},
    {"put-game-code", "put-game-code ADDRESS \"HEX BYTES\"", ParsePutGameCode},
    {"expect game", "expect game MODEL FIELD VALUE", ParseExpectGame},
    {"expect chat", "expect chat COUNT", ParseExpectChat},
    {"expect chat-line", "expect chat-line N \"TEXT\"", ParseExpectChatLine},
    {"expect selected", "expect selected MODEL", ParseExpectSelected},
    {"expect game-is-factory", "expect game-is-factory MODEL|all", ParseExpectGameIsFactory},
    {"expect game-edited", "expect game-edited MODEL", ParseExpectGameEdited},
    {"expect game-as-loaded", "expect game-as-loaded MODEL|all", ParseExpectGameAsLoaded},
    {"expect written-only", "expect written-only", ParseExpectWrittenOnly},
    {"expect cursor", "expect cursor shown|hidden", ParseExpectCursor},
    {"expect cursor-toggles", "expect cursor-toggles ON OFF", ParseExpectCursorToggles},
};

} // namespace

const ActionTable kGameActionTable = MakeTable(kGameActions);

std::string ParseEntryValue(const testbed::EntryField& field, const Token& token, double& value) {
    // Fields that are not hexadecimal go to ParseTypedValue; hexadecimal ones take an unsigned
    // base-16 number of at most 32 bits.
    if (!field.hexadecimal)
        return ParseTypedValue(field.type, token, value);
    const char* begin = token.text.c_str();
    char* end = nullptr;
    // strtoull with base 16 accepts an optional 0x prefix, so 1F and 0x1F both give 31.
    const unsigned long long whole = std::strtoull(begin, &end, 16);
    // Rejects quoted or empty text, trailing characters, and a leading minus, which strtoull would
    // otherwise turn into a large value.
    if (token.quoted || token.text.empty() || *end != '\0' || token.text[0] == '-')
        return "'" + token.text + "' is not a hexadecimal number";
    // An overflowing number comes back as ULLONG_MAX and is caught here too.
    if (whole > UINT32_MAX)
        return "'" + token.text + "' is beyond 32 bits";
    value = static_cast<double>(whole);
    return "";
}

std::string FormatEntryValue(const testbed::EntryField& field, double value) {
    if (!field.hexadecimal)
        return FormatValue(value);
    char text[16];
    // Uppercase hex with a 0x prefix: 31 prints as 0x1F. Sixteen characters hold the widest 32-bit
    // value, 0xFFFFFFFF, with its terminator.
    std::snprintf(text, sizeof text, "0x%lX", static_cast<unsigned long>(value));
    return text;
}

std::string ParseTypedValue(testbed::ValueType type, const Token& token, double& value) {
    // A quoted single character gives its byte value, and only for 8-bit fields: "A" gives 65.
    if (token.quoted) {
        if (type != testbed::ValueType::I8 || token.text.size() != 1)
            return "a quoted value must be one character, for an 8-bit field";
        value = static_cast<unsigned char>(token.text[0]);
        return "";
    }
    long long whole = 0;
    std::string error;
    switch (type) {
    case testbed::ValueType::F32:
        error = ParseNumber(token, value);
        // Beyond the float maximum, but not so far that a float would round it to infinity: the
        // maximum's own shortest text (3.4028235e38) lies there.
        if (error.empty() && !(std::fabs(value) < 0x1.ffffffp127))
            error = "'" + token.text + "' is beyond a 32-bit float's range";
        return error;
    // Each integer type gets its own inclusive range; I8, for example, takes -128..127.
    case testbed::ValueType::I32: error = ParseInteger(token, INT32_MIN, INT32_MAX, whole); break;
    case testbed::ValueType::U32: error = ParseInteger(token, 0, UINT32_MAX, whole); break;
    case testbed::ValueType::I8: error = ParseInteger(token, INT8_MIN, INT8_MAX, whole); break;
    }
    value = static_cast<double>(whole);
    return error;
}

} // namespace gw::scenario
