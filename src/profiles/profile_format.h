// Gripwise: the profile file format: one flat JSON object mapping setting keys to numbers,
// the working document every read and write goes through, and the conversions between the
// document and the registered variables.
//
// A read parses the whole text and converts every registered setting into a staging area first;
// only then are the variables written and the parsed document kept. A text that is no profile
// changes nothing; a setting whose value cannot be taken is left out, named with why, and the rest
// of the file loads (a profile saved by an earlier version that took more, say a toggle key it now
// refuses, still loads).
#pragma once

#include "language/language.h"
#include "profiles/setting_registry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gw {

// The one JSON value through which every profile read and write goes.
using ProfileDocument = nlohmann::json;

// Deeper nesting than this anywhere in a file is a read error: the library writes and copies
// values recursively, so an unbounded depth kept in the document could exhaust the stack.
constexpr int kMaxProfileDepth = 256;
// More values than this in a file (every number, string, object and array counts; a full profile
// holds 7,403) is a read error, found while parsing: a file within the size limit could otherwise
// hold millions and cost seconds and hundreds of MB to parse.
constexpr size_t kMaxProfileValues = 65536;

// One converted value, ready to be stored in its variable.
struct StagedSetting {
    void* target = nullptr;
    SettingType type = SettingType::Float;
    uint32_t bits = 0;                       // the value's bytes (the first SettingTypeSize(type) of them)
    const SettingEntry* entry = nullptr;     // the setting it came from
};

enum class ReadResult {
    Skipped,     // the value is empty in the library's sense (null, {}, []): the variable keeps its value
    Converted,   // `staged` holds the value
    Failed,      // `error` says why (without the key)
};

// Converts one document member to the type of `entry` without storing anything. Accepts any JSON
// number and true/false (1/0); integers are truncated toward zero from fractions. A value that
// the type cannot represent (beyond the float range, beyond the integer's range, NaN) fails,
// as does a string or a non-empty array or object, and so does a value the entry's check refuses.
ReadResult ReadSetting(const SettingEntry& entry, const nlohmann::json& value, StagedSetting& staged, TranslatedText& error);

// Stores a staged value into its variable.
void StoreSetting(const StagedSetting& staged);

// Stores the variable of `entry` into `document` under its key (a null document becomes an
// object; an existing member of any type is replaced). float: a number (non-finite is written as
// null by the library); int and int8: a signed integer; DWORD: an unsigned integer.
// Throws the library's type error when `document` is neither null nor an object.
void WriteSetting(const SettingEntry& entry, ProfileDocument& document);

// Reads a whole profile text. An optional UTF-8 byte-order mark is accepted and text after the
// first complete value is ignored. A text that is not one JSON value, or whose top level is neither
// an object nor null, is refused whole: false, nothing changes, neither the variables nor `document`,
// and `error` says why. Otherwise every registered setting present and non-empty in the file takes
// its value (a float setting the float nearest to its number's text, rounded once, as a handling
// line reads it), except those that cannot: a value its variable cannot hold or its check refuses, a
// handling field's value outside its field's domain (unless the field holds it already), and both
// suspension limits of a record whose upper limit would not stay above the lower one + 0.01. Those
// keep their variables and are named in `leftOut`, each with why ("veh.5.Mass: expected a number,
// found a string"): those that do not convert in registry order, then the handling values record by
// record. The engine-type key sets the engine-type byte
// only; the number of gears and the game's bytes behind it stay as the record holds them.
// `document` then holds the parsed value (unknown keys and values left out included); a top level of
// null succeeds and changes no variable. Never throws.
bool ParseProfile(std::string_view text, const SettingRegistry& registry, ProfileDocument& document, TranslatedText& error,
                  std::vector<TranslatedText>& leftOut);

// Stores every registered variable into `document` (registry order) and formats it: the library's
// pretty form with four spaces, members in ascending byte order of their keys, one '\n' after the
// closing brace (the library turns '\n' into the platform's line end when it writes the file). A
// null document is written as an object. False with `error` set, never throws.
bool FormatProfile(const SettingRegistry& registry, ProfileDocument& document, std::string& text, TranslatedText& error);

} // namespace gw
