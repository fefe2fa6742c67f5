// The profile file format over a small registry fixture: exact bytes, every reading rule, the
// 8-bit settings, numbers no type can hold, and all-or-nothing reads.
#include <gtest/gtest.h>

#include "numbers/number_text.h"
#include "profile_test_support.h"

#include <cfloat>
#include <cmath>
#include <functional>

using namespace gw;
using gw::test::English;
using gw::test::FixtureProfileText;
using gw::test::FixtureVariables;
using gw::test::Snapshot;

namespace {

// What a read does with a file: takes every setting in it, leaves the one setting out that cannot be
// taken (the rest of the file loads), or refuses the whole file.
enum class Read { Taken, LeftOut, Refused };

// One reading case for RunRow: the file text, whether it should be taken, left out in part or
// refused, and what to check afterwards. check may be empty; RunRow calls it only for Taken rows.
struct ReadRow {
    const char* name;
    std::string text;
    Read read;
    const char* error;                                     // a part of the reason, unless Taken
    std::function<void(const FixtureVariables&)> check;    // the variables after a read that took them
};

// Compares six fixture variables with a freshly constructed FixtureVariables, so a row passes only
// when the read left them at their starting values; mass2 and mass10 are not checked.
void Unchanged(const FixtureVariables& v) {
    const FixtureVariables fresh;
    EXPECT_EQ(v.toggleKey, fresh.toggleKey);
    EXPECT_EQ(v.windowBg3, fresh.windowBg3);
    EXPECT_EQ(v.mass1, fresh.mass1);
    EXPECT_EQ(v.monetary, fresh.monetary);
    EXPECT_EQ(v.driveType, fresh.driveType);
    EXPECT_EQ(v.percent, fresh.percent);
}

// A read that leaves no setting out.
bool ParseWhole(std::string_view text, const SettingRegistry& registry, ProfileDocument& document, TranslatedText& error) {
    std::vector<TranslatedText> leftOut;
    const bool ok = ParseProfile(text, registry, document, error, leftOut);
    // The message is streamed only when the expectation fails, that is when leftOut has an
    // element, so leftOut[0] is never read from an empty vector.
    EXPECT_TRUE(leftOut.empty()) << English(leftOut[0]);
    return ok;
}

// Builds a one-member object with the value pasted in as raw text, not quoted: Key("menu.key",
// "7") gives {"menu.key": 7}, and a string value must bring its own quotes, as "\"121\"" does. The
// key is not escaped.
std::string Key(const std::string& key, const std::string& value) { return "{\"" + key + "\": " + value + "}"; }

// Reads `row.text` into a fresh fixture whose working document holds an earlier profile, and checks
// the result; a refused read must change neither a variable nor the document, and a setting left out
// keeps its variable.
void RunRow(const ReadRow& row) {
    SCOPED_TRACE(row.name);
    FixtureVariables vars;
    const SettingRegistry registry = vars.Registry();
    // A non-empty starting document makes a refused read visible: it must stay equal to
    // documentBefore, whereas a read that succeeds replaces the document with the file's contents.
    ProfileDocument document = {{"earlier", 1}};
    const ProfileDocument documentBefore = document;
    const auto before = Snapshot(registry);
    TranslatedText error;
    std::vector<TranslatedText> leftOut;
    const bool ok = ParseProfile(std::string_view(row.text), registry, document, error, leftOut);
    EXPECT_EQ(ok, row.read != Read::Refused) << English(error);
    // Each LeftOut row's file holds just the one bad key, so exactly one reason is expected; every
    // other row expects none.
    EXPECT_EQ(leftOut.size(), row.read == Read::LeftOut ? 1u : 0u);
    switch (row.read) {
    case Read::Taken:
        EXPECT_TRUE(IsEmpty(error)) << English(error);
        if (row.check)
            row.check(vars);
        break;
    case Read::LeftOut:
        // The guard keeps leftOut[0] from being read when the count check above has already
        // failed.
        if (!leftOut.empty()) {
            EXPECT_NE(English(leftOut[0]).find(row.error), std::string::npos) << "left out: " << English(leftOut[0]);
        }
        // The file held only the key that was left out, so every registered variable must keep the
        // value it had before.
        EXPECT_EQ(Snapshot(registry), before);
        break;
    case Read::Refused:
        EXPECT_NE(English(error).find(row.error), std::string::npos) << "error: " << English(error);
        EXPECT_EQ(Snapshot(registry), before);
        EXPECT_EQ(document, documentBefore);
        break;
    }
}

} // namespace

//-----------------------------------------------------------------------------
// Writing
//-----------------------------------------------------------------------------

TEST(ProfileFormat, WritesTheExactBytesOfASmallProfile) {
    FixtureVariables vars;
    const SettingRegistry registry = vars.Registry();
    ProfileDocument document;
    std::string text;
    TranslatedText error;
    // With an empty working document every registered variable is written, so the text must match
    // the fixture's expected profile byte for byte.
    ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);
    EXPECT_EQ(text, FixtureProfileText());
}

TEST(ProfileFormat, FloatsRoundTripExactly) {
    const float values[] = {0.7f, 1500.0f, -0.5f, 1e-30f, FLT_MAX, -FLT_MAX, FLT_MIN, 1.0f / 3.0f, 123456.789f,
                            std::nextafter(1.0f, 2.0f), -0.0f, 3.0e-45f /* subnormal */};
    for (float value : values) {
        SCOPED_TRACE(value);
        float variable = value;
        SettingRegistry registry;
        RegisterSetting(variable, "veh.0.Mass", registry);
        ProfileDocument document;
        std::string text;
    TranslatedText error;
        ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);
        // The registry reaches this variable itself, so overwriting it with 42 and reading the
        // written text back must restore the original.
        variable = 42.0f;
        ProfileDocument read;
        ASSERT_TRUE(ParseWhole(std::string_view(text), registry, read, error)) << English(error);
        // memcmp on the bytes, not ==, tells -0.0f from 0.0f and demands the exact subnormal
        // pattern.
        EXPECT_EQ(std::memcmp(&variable, &value, sizeof value), 0) << text;
    }
}

// A float is the one nearest to the number's text, rounded once, as a handling line reads it: never
// the float nearest to the double nearest to the text.
TEST(ProfileFormat, FloatsAreReadFromTheNumbersText) {
    // Halfway between 1 and the next float is 1 + 2^-24 = 1.000000059604644775390625, which a
    // double holds exactly; the second text lies just above it, so a read through a double would
    // land on that halfway value and round to even, 1, instead of up. The third text lies just
    // below 1 + 1.5 * 2^-23, between 1 + 2^-23 and 1 + 2^-22, and must stay on the lower float.
    const char* const texts[] = {
        "7.038531e-26",
        "1.00000005960464477539062500001",      // just above halfway between 1 and the next float
        "1.000000178813934326171874999999",     // just below halfway, from an odd float up to an even one
        "-1.00000005960464477539062500001",
        "0.1", "1400.0", "3.4028235e38",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        float variable = 0, expected = 0;
        // The expected float comes from ReadFloat, which the number-text tests check against the C
        // library; the profile reader must reach the same single rounding.
        ASSERT_TRUE(ReadFloat(text, expected));
        SettingRegistry registry;
        RegisterSetting(variable, "veh.0.Mass", registry);
        ProfileDocument document;
        TranslatedText error;
        std::vector<TranslatedText> leftOut;
        ASSERT_TRUE(ParseProfile(Key("veh.0.Mass", text), registry, document, error, leftOut)) << English(error);
        EXPECT_TRUE(leftOut.empty());
        EXPECT_EQ(variable, expected);
    }
}

TEST(ProfileFormat, EightBitSettingsAreWrittenAndReadAsIntegers) {
    int8_t drive = 'R', lights = -128, anim = 127;
    SettingRegistry registry;
    RegisterSetting(drive, "veh.0.nDriveType", registry);
    RegisterSetting(lights, "veh.0.FrontLights", registry);
    RegisterSetting(anim, "veh.0.VehicleAnimGroup", registry);
    ProfileDocument document;
    std::string text;
    TranslatedText error;
    ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);
    // Members come out in byte order of their keys, not in the order registered: 'F' and 'V' sort
    // before 'n', so nDriveType, registered first, is written last. Each member sits on its own
    // line, indented four spaces, and the 8-bit 'R' is written as the integer 82.
    EXPECT_EQ(text, "{\n    \"veh.0.FrontLights\": -128,\n    \"veh.0.VehicleAnimGroup\": 127,\n"
                    "    \"veh.0.nDriveType\": 82\n}\n");
    drive = lights = anim = 0;
    ASSERT_TRUE(ParseWhole(std::string_view(text), registry, document, error)) << English(error);
    EXPECT_EQ(drive, 'R');
    EXPECT_EQ(lights, -128);
    EXPECT_EQ(anim, 127);
}

TEST(ProfileFormat, NonFiniteFloatIsWrittenAsNullAndSkippedWhenRead) {
    float value = std::numeric_limits<float>::quiet_NaN();
    SettingRegistry registry;
    RegisterSetting(value, "veh.0.Mass", registry);
    ProfileDocument document;
    std::string text;
    TranslatedText error;
    ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);
    // JSON has no NaN, so the value is written as null; reading null leaves the variable as it is,
    // here the 5.0f set below.
    EXPECT_EQ(text, "{\n    \"veh.0.Mass\": null\n}\n");
    value = 5.0f;
    ASSERT_TRUE(ParseWhole(std::string_view(text), registry, document, error)) << English(error);
    EXPECT_EQ(value, 5.0f);
}

// Every member reaches the setting of its key, whatever the registry's order, among thousands of
// keys that share long prefixes; two settings registered under one key both take its value.
TEST(ProfileFormat, EveryKeyReachesItsSettingAndSharedKeysReachEach) {
    std::vector<float> values(5000, 0.0f);
    SettingRegistry registry;
    std::string text = "{";
    // Counting down fills the registry from values[4999] to values[0], so registry[values.size() -
    // 1 - i] is the entry of values[i], which the failure message below names. Each value is i
    // itself, exact in a float since every i is below 2^24.
    for (size_t i = values.size(); i-- > 0;) {
        // i % 250 picks the vehicle number and i / 250 the field suffix: i = 251 gives
        // "veh.1.fSuspensionField1", so 250 keys share each field name and many share long
        // prefixes.
        const std::string key = "veh." + std::to_string(i % 250) + ".fSuspensionField" + std::to_string(i / 250);
        RegisterSetting(values[i], key, registry);
        // The first member written, i = 4999, gets no leading comma; each value is i as integer
        // text, which the read turns into a float.
        text += (i + 1 == values.size() ? "\"" : ", \"") + key + "\": " + std::to_string(i);
    }
    float shared[2] = {0.0f, 0.0f};
    RegisterSetting(shared[0], "menu.shared", registry);
    RegisterSetting(shared[1], "menu.shared", registry);
    text += ", \"menu.shared\": 7}";
    ProfileDocument document;
    TranslatedText error;
    ASSERT_TRUE(ParseWhole(std::string_view(text), registry, document, error)) << English(error);
    for (size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(values[i], static_cast<float>(i)) << registry[values.size() - 1 - i].key;
    EXPECT_EQ(shared[0], 7.0f);
    EXPECT_EQ(shared[1], 7.0f);
}

TEST(ProfileFormat, UnknownKeysAreKeptAndWrittenBackUntilAFileWithoutThemIsRead) {
    FixtureVariables vars;
    const SettingRegistry registry = vars.Registry();
    ProfileDocument document;
    std::string text;
    TranslatedText error;
    ASSERT_TRUE(ParseWhole(std::string_view(R"({"comment": "tuned for races", "menu.key": 121, "zzz": [1, {"a": null}]})"),
                             registry, document, error))
        << English(error);
    EXPECT_EQ(vars.toggleKey, 121);
    ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);
    // "comment" sorts before the registered keys, so a comma follows it; the nested array and
    // object are indented four more spaces per level, and "zzz", last in byte order, closes the
    // object.
    EXPECT_NE(text.find("    \"comment\": \"tuned for races\",\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    \"zzz\": [\n        1,\n        {\n            \"a\": null\n        }\n    ]\n}\n"),
              std::string::npos)
        << text;
    // menu.key is written from its variable, which the read set to 121.
    EXPECT_NE(text.find("\"menu.key\": 121,"), std::string::npos);

    // Reading "{}" replaces the working document, so the unknown members are gone from the next
    // write.
    ASSERT_TRUE(ParseWhole(std::string_view("{}"), registry, document, error)) << English(error);
    ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);
    EXPECT_EQ(text.find("comment"), std::string::npos);
}

TEST(ProfileFormat, ANullOrEmptyDocumentSavesEveryRegisteredValue) {
    for (const char* file : {"null", "{}"}) {
        SCOPED_TRACE(file);
        FixtureVariables vars;
        const SettingRegistry registry = vars.Registry();
        // The stale {"old": true} must not survive: reading null or {} replaces the document, so
        // the written text equals the plain fixture profile.
        ProfileDocument document = {{"old", true}};
        std::string text;
    TranslatedText error;
        ASSERT_TRUE(ParseWhole(std::string_view(file), registry, document, error)) << English(error);
        ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);
        EXPECT_EQ(text, FixtureProfileText());
    }
}

TEST(ProfileFormat, AnEmptyRegistryWritesAnEmptyObject) {
    ProfileDocument document;
    std::string text;
    TranslatedText error;
    ASSERT_TRUE(FormatProfile(SettingRegistry{}, document, text, error)) << English(error);
    // Even with no settings the result is an object, written as {} with a closing newline.
    EXPECT_EQ(text, "{}\n");
}

TEST(ProfileFormat, AWorkingDocumentThatIsNoObjectFailsTheWriteWithoutThrowing) {
    FixtureVariables vars;
    ProfileDocument document = nlohmann::json::array({1, 2});
    std::string text;
    TranslatedText error;
    // An array document cannot take settings as members, so FormatProfile reports failure through
    // error and returns false.
    EXPECT_FALSE(FormatProfile(vars.Registry(), document, text, error));
    EXPECT_NE(English(error).find("not an object"), std::string::npos) << English(error);
}

//-----------------------------------------------------------------------------
// Reading: one row per rule
//-----------------------------------------------------------------------------

TEST(ProfileFormat, ReadingRules) {
    // Taken rows come first: fractions are cut toward zero, true and false become 1 and 0 in any
    // type, and an empty object, empty array or null leaves the variable alone. Only the first
    // JSON value is read, so text after its closing brace, even a second object, is ignored; a
    // repeated key keeps its last value, and an escaped key matches once unescaped.
    const std::vector<ReadRow> rows = {
        {"fraction truncates toward zero", Key("menu.key", "120.7"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 120); }},
        {"negative fraction truncates toward zero", Key("menu.key", "-120.7"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, -120); }},
        {"true is 1", Key("menu.key", "true"), Read::Taken, "", [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 1); }},
        {"false is 0", Key("menu.key", "false"), Read::Taken, "", [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 0); }},
        {"true into a float", Key("veh.1.Mass", "true"), Read::Taken, "", [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, 1.0f); }},
        {"true into a DWORD", Key("veh.1.nMonetaryValue", "true"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.monetary, 1u); }},
        {"true into an 8-bit value", Key("veh.1.nDriveType", "true"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.driveType, 1); }},
        {"integer into a float", Key("veh.1.Mass", "1800"), Read::Taken, "", [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, 1800.0f); }},
        {"{} leaves the value", Key("menu.key", "{}"), Read::Taken, "", Unchanged},
        {"[] leaves the value", Key("menu.key", "[]"), Read::Taken, "", Unchanged},
        {"null leaves the value", Key("menu.key", "null"), Read::Taken, "", Unchanged},
        {"empty object file", "{}", Read::Taken, "", Unchanged},
        {"top-level null", "null", Read::Taken, "", Unchanged},
        {"missing keys (an old file without the 8-bit keys) keep their values", Key("veh.1.Mass", "900.0"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, 900.0f); EXPECT_EQ(v.driveType, 'F'); EXPECT_EQ(v.toggleKey, 120); }},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + Key("menu.key", "7"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 7); }},
        {"text after the closing brace", Key("menu.key", "7") + " trailing {{ garbage \x01\xff", Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 7); }},
        {"a second value after the first", Key("menu.key", "7") + Key("menu.key", "8"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 7); }},
        {"CR LF line ends", "{\r\n    \"menu.key\": 9\r\n}\r\n", Read::Taken, "", [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 9); }},
        {"escaped key text", "{\"menu.k\\u0065y\": 11}", Read::Taken, "", [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 11); }},
        {"duplicate key: the last one counts", "{\"menu.key\": 1, \"menu.key\": 2}", Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, 2); }},
        {"colour outside 0..1 stored unchanged", Key("menu.clr.WindowBg[3]", "2.5"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.windowBg3, 2.5f); }},
        {"any 32-bit toggle key", Key("menu.key", "-2147483648"), Read::Taken, "",
         [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, INT32_MIN); }},

        {"string value", Key("menu.key", "\"121\""), Read::LeftOut, "menu.key: expected a number, found a string", nullptr},
        {"empty string value", Key("veh.1.Mass", "\"\""), Read::LeftOut, "veh.1.Mass: expected a number, found a string", nullptr},
        {"non-empty array value", Key("menu.key", "[1]"), Read::LeftOut, "menu.key: expected a number, found an array", nullptr},
        {"non-empty object value", Key("menu.key", "{\"a\": 1}"), Read::LeftOut, "menu.key: expected a number, found an object", nullptr},
        {"top level array", "[1, 2]", Read::Refused, "expected an object at the top level, found an array", nullptr},
        {"top level number", "5", Read::Refused, "expected an object at the top level, found a number", nullptr},
        {"top level string", "\"profile\"", Read::Refused, "found a string", nullptr},
        {"top level true", "true", Read::Refused, "found a boolean", nullptr},
        {"syntax error", "{\"menu.key\": 7,}", Read::Refused, "parse error", nullptr},
        {"empty file", "", Read::Refused, "parse error", nullptr},
        {"only a byte-order mark", "\xEF\xBB\xBF", Read::Refused, "parse error", nullptr},
        {"truncated file", "{\"menu.key\": 7, \"veh.1.Mass\": 1", Read::Refused, "parse error", nullptr},
        {"invalid UTF-8 in a string", "{\"comment\": \"\xff\"}", Read::Refused, "parse error", nullptr},
        {"lone surrogate escape", "{\"comment\": \"\\ud800\"}", Read::Refused, "parse error", nullptr},
    };
    // LeftOut rows give one key a value of the wrong kind and the file still loads; Refused rows
    // fail the whole file: a top level that is neither an object nor null, a syntax error, an
    // empty or truncated file, or bad text in a string, even under a key no setting has.
    for (const ReadRow& row : rows)
        RunRow(row);
}

TEST(ProfileFormat, NumbersNoTypeCanHoldAreErrorsOfTheirKey) {
    // Each helper builds a row around Key(key, value): ok expects the value taken and checked, bad
    // expects that one key left out with the message fragment, refused expects the whole file
    // refused.
    auto ok = [](const char* name, const char* key, const char* value, std::function<void(const FixtureVariables&)> check) {
        return ReadRow{name, Key(key, value), Read::Taken, "", std::move(check)};
    };
    auto bad = [](const char* name, const char* key, const char* value, const char* error) {
        return ReadRow{name, Key(key, value), Read::LeftOut, error, nullptr};
    };
    auto refused = [](const char* name, const char* key, const char* value, const char* error) {
        return ReadRow{name, Key(key, value), Read::Refused, error, nullptr};
    };
    // Integer limits apply after the fraction is cut: "2147483647.9" becomes INT32_MAX and "-0.5"
    // becomes 0 for a DWORD, but "2147483648.0" and "-1" are out of range, never wrapped. A float
    // too large is left out, while "1e-300" is taken as 0, unlike ReadFloat's refusal of non-zero
    // text that rounds to 0. A number beyond a double's range fails the whole file with "number
    // overflow".
    const std::vector<ReadRow> rows = {
        // signed 32-bit
        ok("int max", "menu.key", "2147483647", [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, INT32_MAX); }),
        ok("int fraction below max", "menu.key", "2147483647.9", [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, INT32_MAX); }),
        ok("int fraction above min", "menu.key", "-2147483648.9", [](const FixtureVariables& v) { EXPECT_EQ(v.toggleKey, INT32_MIN); }),
        bad("int max + 1", "menu.key", "2147483648", "menu.key: 2147483648 is out of range for a signed 32-bit integer"),
        bad("int min - 1", "menu.key", "-2147483649", "menu.key: -2147483649 is out of range for a signed 32-bit integer"),
        bad("int as float max + 1", "menu.key", "2147483648.0", "out of range for a signed 32-bit integer"),
        bad("int huge", "menu.key", "1e300", "menu.key: 1e+300 is out of range"),
        bad("int beyond 64 bits", "menu.key", "18446744073709551616", "out of range"),
        bad("int unsigned 64-bit", "menu.key", "18446744073709551615", "18446744073709551615 is out of range"),
        // unsigned 32-bit
        ok("DWORD max", "veh.1.nMonetaryValue", "4294967295", [](const FixtureVariables& v) { EXPECT_EQ(v.monetary, UINT32_MAX); }),
        ok("DWORD fraction below max", "veh.1.nMonetaryValue", "4294967295.5",
           [](const FixtureVariables& v) { EXPECT_EQ(v.monetary, UINT32_MAX); }),
        ok("DWORD small negative fraction is 0", "veh.1.nMonetaryValue", "-0.5",
           [](const FixtureVariables& v) { EXPECT_EQ(v.monetary, 0u); }),
        bad("DWORD -1 does not wrap", "veh.1.nMonetaryValue", "-1", "veh.1.nMonetaryValue: -1 is out of range for an unsigned 32-bit integer"),
        bad("DWORD -1.0 does not wrap", "veh.1.nMonetaryValue", "-1.0", "out of range for an unsigned 32-bit integer"),
        bad("DWORD max + 1", "veh.1.nMonetaryValue", "4294967296", "out of range for an unsigned 32-bit integer"),
        bad("DWORD int64 min", "veh.1.nMonetaryValue", "-9223372036854775808", "out of range"),
        // signed 8-bit
        ok("int8 max", "veh.1.nDriveType", "127", [](const FixtureVariables& v) { EXPECT_EQ(v.driveType, 127); }),
        ok("int8 min", "veh.1.nDriveType", "-128", [](const FixtureVariables& v) { EXPECT_EQ(v.driveType, -128); }),
        ok("int8 fraction", "veh.1.nDriveType", "-128.99", [](const FixtureVariables& v) { EXPECT_EQ(v.driveType, -128); }),
        ok("int8 letter code", "veh.1.nDriveType", "82", [](const FixtureVariables& v) { EXPECT_EQ(v.driveType, 'R'); }),
        bad("int8 max + 1", "veh.1.nDriveType", "128", "veh.1.nDriveType: 128 is out of range for a signed 8-bit integer"),
        bad("int8 min - 1", "veh.1.nDriveType", "-129", "out of range for a signed 8-bit integer"),
        bad("int8 as float", "veh.1.nDriveType", "128.0", "out of range for a signed 8-bit integer"),
        bad("int8 DWORD-sized", "veh.1.nDriveType", "4294967295", "out of range for a signed 8-bit integer"),
        // 32-bit float
        ok("float max", "veh.1.Mass", "3.4028234663852886e+38", [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, FLT_MAX); }),
        ok("float lowest", "veh.1.Mass", "-3.4028234663852886e+38", [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, -FLT_MAX); }),
        ok("float underflow to zero", "veh.1.Mass", "1e-300", [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, 0.0f); }),
        ok("float from a 64-bit integer", "veh.1.Mass", "18446744073709551615",
           [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, 18446744073709551616.0f); }),
        ok("float from the lowest 64-bit integer", "veh.1.Mass", "-9223372036854775808",
           [](const FixtureVariables& v) { EXPECT_EQ(v.mass1, -9223372036854775808.0f); }),
        bad("float beyond the range", "veh.1.Mass", "3.5e38", "veh.1.Mass: 3.5e+38 is out of range for a 32-bit float"),
        bad("float below the range", "veh.1.Mass", "-1e39", "out of range for a 32-bit float"),
        refused("float beyond double", "veh.1.Mass", "1e999", "number overflow"),
        refused("integer beyond double", "menu.key", "-1e999", "number overflow"),
    };
    for (const ReadRow& row : rows)
        RunRow(row);
}

TEST(ProfileFormat, BadValuesAreLeftOutNamingTheirKeysAndTheRestIsTaken) {
    FixtureVariables vars;
    const SettingRegistry registry = vars.Registry();
    ProfileDocument document = {{"comment", "before"}};
    // Settings registered before and after the bad ones all carry new values.
    const std::string text = R"({"menu.key": 200, "menu.clr.WindowBg[3]": 0.25, "veh.1.Mass": 999.0,
        "veh.10.Mass": "heavy", "veh.2.Mass": 7.0, "veh.1.nDriveType": 82, "veh.1.nPercentSubmerged": 1e20})";
    TranslatedText error;
    std::vector<TranslatedText> leftOut;
    // Saved before the read, so the left-out variables can be shown to keep their values.
    const float mass10 = vars.mass10;
    const int32_t percent = vars.percent;
    ASSERT_TRUE(ParseProfile(std::string_view(text), registry, document, error, leftOut)) << English(error);
    // Two reasons, one per bad key, each naming its key, while the read still reports success.
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_EQ(English(leftOut[0]), "veh.10.Mass: expected a number, found a string");
    EXPECT_EQ(English(leftOut[1]), "veh.1.nPercentSubmerged: 1e+20 is out of range for a signed 32-bit integer");
    EXPECT_EQ(vars.mass10, mass10);
    EXPECT_EQ(vars.percent, percent);
    EXPECT_EQ(vars.toggleKey, 200);
    EXPECT_EQ(vars.windowBg3, 0.25f);
    EXPECT_EQ(vars.mass1, 999.0f);
    EXPECT_EQ(vars.mass2, 7.0f);
    EXPECT_EQ(vars.driveType, 'R');
    EXPECT_EQ(document["veh.10.Mass"], "heavy") << "the document is the file as read";
}

TEST(ProfileFormat, NestingIsBoundedSoNothingRecursesWithoutLimit) {
    FixtureVariables vars;
    const SettingRegistry registry = vars.Registry();
    // nested(depth) wraps depth - 1 empty arrays inside the top object, so the deepest value sits
    // depth levels down: nested(3) is {"x": [[]], "menu.key": 5}, an object and two arrays.
    auto nested = [](int depth) {
        return "{\"x\": " + std::string(static_cast<size_t>(depth - 1), '[') + std::string(static_cast<size_t>(depth - 1), ']') +
               ", \"menu.key\": 5}";
    };
    ProfileDocument document;
    std::string text;
    TranslatedText error;
    // Exactly kMaxProfileDepth levels are taken, and the result can be written again, so the
    // writer handles the deepest document the reader lets in.
    ASSERT_TRUE(ParseWhole(std::string_view(nested(kMaxProfileDepth)), registry, document, error)) << English(error);
    EXPECT_EQ(vars.toggleKey, 5);
    ASSERT_TRUE(FormatProfile(registry, document, text, error)) << English(error);

    // Reset to its starting value, so a refused read that still applied menu.key, which follows
    // the deep member, would show.
    vars.toggleKey = 120;
    const ProfileDocument documentBefore = document;
    // One level more refuses the whole file: the error names the limit, and neither menu.key nor
    // the document changes.
    EXPECT_FALSE(ParseWhole(std::string_view(nested(kMaxProfileDepth + 1)), registry, document, error));
    EXPECT_NE(English(error).find("nesting deeper than"), std::string::npos) << English(error);
    EXPECT_EQ(vars.toggleKey, 120);
    EXPECT_EQ(document, documentBefore);

    // A depth that would exhaust the stack of a recursive writer is refused, not kept.
    EXPECT_FALSE(ParseWhole(std::string_view(nested(1'000'000)), registry, document, error));
}
