// Numbers as text: the shortest text of a float, and decimal texts read correctly rounded with
// whole-number arithmetic only (checked against the C library, which rounds correctly on Linux).
#include <gtest/gtest.h>

#include "numbers/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

using namespace gw;

namespace {

// Copies the float's bytes into an integer, so the tests compare exact bit patterns and can tell
// -0.0f from 0.0f, which == calls equal.
uint32_t BitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float FloatOf(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// std::to_chars with no format or precision writes the shortest text that reads back to the same
// float; the returned ptr marks the end of what it wrote, so the string holds exactly those
// characters. The longest float text, such as "-3.4028235e+38", is 14 characters.
std::string LibraryShortest(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

} // namespace

TEST(NumberText, ShortestFloatTextIsAsShortAsTheLibrarysAndReadsBackExactly) {
    struct Row { float value; const char* text; };
    // The rows show how the form is chosen: 0.0001 becomes "1e-04", one character shorter than
    // "0.0001", while 0.001 keeps "0.001" where both forms take five characters. In every row the
    // exponent has a sign and at least two digits, and -0.0f keeps its sign.
    const Row rows[] = {
        {0.1f, "0.1"}, {1400.0f, "1400"}, {2725.3f, "2725.3"}, {-0.25f, "-0.25"}, {0.0f, "0"}, {-0.0f, "-0"},
        {1e-7f, "1e-07"}, {1.5e-5f, "1.5e-05"}, {0.0001f, "1e-04"}, {0.001f, "0.001"}, {1e8f, "1e+08"}, {123456.0f, "123456"},
        {FLT_MAX, "3.4028235e+38"}, {-FLT_MAX, "-3.4028235e+38"}, {FLT_TRUE_MIN, "1e-45"}, {FLT_MIN, "1.1754944e-38"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ShortestFloatText(row.value), row.text);
    }
    // Finite floats across the whole range, every exponent and both signs.
    for (uint64_t bits = 1; bits < 0x1'0000'0000ull; bits += 40009) {
        const float value = FloatOf(static_cast<uint32_t>(bits));
        if (!std::isfinite(value))
            continue;
        const std::string text = ShortestFloatText(value);
        // As short as the library's; where two texts lie equally close, either may be chosen.
        ASSERT_EQ(text.size(), LibraryShortest(value).size()) << text << " " << LibraryShortest(value);
        float back = 0;
        // The text must also read back through ReadFloat to the very same bits, sign and
        // subnormals included.
        ASSERT_TRUE(ReadFloat(text, back)) << text;
        ASSERT_EQ(BitsOf(back), BitsOf(value)) << text;
    }
}

TEST(NumberText, DoubleTextWithDigitsRoundsTheShortestDigits) {
    struct Row { double value; int digits; const char* text; };
    // The shortest digits are rounded to the count given, an exact half going up in magnitude:
    // -0.125 to two digits gives "-0.13". A carry can add a digit, as 9.96 to two gives "10", and
    // 2e20 is written out with all 21 digits while 1.8e39 takes exponent form.
    const Row rows[] = {
        {240.0, 1, "200"}, {240.0, 2, "240"}, {1.0 / 3.0, 3, "0.333"}, {0.0000154, 2, "0.000015"},
        {1.5e-7, 2, "1.5e-07"}, {9.96, 2, "10"}, {999.6, 3, "1000"}, {1.8e39, 2, "1.8e+39"}, {2e20, 1, "200000000000000000000"},
        {-0.125, 2, "-0.13"}, {0.0, 3, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(DoubleTextWithDigits(row.value, row.digits), row.text);
    }
}

TEST(NumberText, DecimalTextsReadAsTheNearestFloatOrAreRefused) {
    struct Row { const char* text; bool ok; float value; };
    // Round-to-nearest sets the bounds: "3.4028236e38" lies past halfway to 2^128 and would be
    // infinity, so it is refused. 8e-46 lies above half of FLT_TRUE_MIN and rounds up to it, while
    // 7e-46 lies below and would become 0, so it is refused.
    const Row rows[] = {
        {"1400", true, 1400.0f}, {"-0.25", true, -0.25f}, {"+2.5e3", true, 2500.0f}, {".5", true, 0.5f}, {"5.", true, 5.0f},
        {"0", true, 0.0f}, {"-0", true, -0.0f}, {"0e999999999", true, 0.0f}, {"000.000100", true, 0.0001f},
        {"3.4028235e38", true, FLT_MAX}, {"3.40282356e38", true, FLT_MAX},     // below the halfway point to 2^128
        {"1e-45", true, FLT_TRUE_MIN}, {"8e-46", true, FLT_TRUE_MIN},
        {"3.4028236e38", false, 0}, {"1e39", false, 0}, {"1e999999999999", false, 0},   // rounds to infinity
        {"1e-400", false, 0}, {"7e-46", false, 0}, {"1e-999999999999", false, 0},      // a value that is not 0 rounds to 0
        {"0x1p3", false, 0}, {"0x10", false, 0}, {"inf", false, 0}, {"nan", false, 0}, {"", false, 0}, {"-", false, 0},
        {".", false, 0}, {"1e", false, 0}, {"1e+", false, 0}, {"1.5.2", false, 0}, {" 1", false, 0}, {"1 ", false, 0},
        {"12 kg", false, 0}, {"1,5", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        float value = 123.0f;
        ASSERT_EQ(ReadFloat(row.text, value), row.ok);
        if (row.ok) {
            EXPECT_EQ(BitsOf(value), BitsOf(row.value));
        }
    }
    // Beyond what any text of ours holds: 10,000 digits, the last one deciding the rounding.
    const std::string longHalf = "16777217" + std::string(10000, '0');   // 2^24 + 1: halfway, ties to even
    float value = 0;
    ASSERT_TRUE(ReadFloat(longHalf + "e-10000", value));
    EXPECT_EQ(value, 16777216.0f);
    // A 1 one place below the zeros puts the value just above halfway, so it rounds up to
    // 16777218; only the last of 10,009 digits separates the two results.
    ASSERT_TRUE(ReadFloat(longHalf + "1e-10001", value));
    EXPECT_EQ(value, 16777218.0f);
}

TEST(NumberText, RandomDecimalTextsReadAsTheCLibraryReadsThem) {
    std::mt19937 random(12345);
    for (int i = 0; i < 40000; ++i) {
        std::string text = (random() % 2) ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 20);
        for (int k = 0; k < digits; ++k)
            text += static_cast<char>('0' + random() % 10);
        // Half of them near the exponents handling values have, where one operation may round them.
        const int exponent = i % 2 ? static_cast<int>(random() % 700) - 350 : static_cast<int>(random() % 61) - 30;
        text += "e" + std::to_string(exponent);
        SCOPED_TRACE(text);
        const float libraryFloat = std::strtof(text.c_str(), nullptr);
        float ours = 0;
        // A text fits unless the result overflowed to infinity or became zero although a mantissa
        // digit is non-zero. With no digit 1-9 before 'e', find_first_of returns npos or a
        // position in the exponent, both past the 'e': "-000e12" fits as -0, while "5e-400" must
        // be refused.
        const bool fits = std::isfinite(libraryFloat) && (libraryFloat != 0.0f || text.find_first_of("123456789") > text.find('e'));
        ASSERT_EQ(ReadFloat(text, ours), fits);
        if (fits) {
            ASSERT_EQ(BitsOf(ours), BitsOf(libraryFloat));
        }
        const double libraryDouble = std::strtod(text.c_str(), nullptr);
        double oursDouble = 0;
        const bool fitsDouble =
            std::isfinite(libraryDouble) && (libraryDouble != 0.0 || text.find_first_of("123456789") > text.find('e'));
        ASSERT_EQ(ReadDouble(text, oursDouble), fitsDouble);
        if (fitsDouble) {
            ASSERT_EQ(oursDouble, libraryDouble);
        }
    }
}

TEST(NumberText, WholeNumbersAreDigitsOnlyWithinTheirRange) {
    struct Row { const char* text; int64_t min, max; bool ok; int64_t value; };
    const Row rows[] = {
        {"15", 0, 100, true, 15}, {"-128", -128, 127, true, -128}, {"+3", 0, 3, true, 3}, {"007", 0, 10, true, 7},
        {"4294967295", 0, UINT32_MAX, true, UINT32_MAX}, {"-9223372036854775808", INT64_MIN, 0, true, INT64_MIN},
        {"4294967296", 0, UINT32_MAX, false, 0}, {"-1", 0, 1, false, 0}, {"99999999999999999999999", 0, 1, false, 0},
        {"0.5", 0, 1, false, 0}, {"2.5", 0, 3, false, 0}, {"1e5", 0, UINT32_MAX, false, 0}, {"0x10", 0, 100, false, 0},
        {"1.0", 0, 1, false, 0}, {"", 0, 1, false, 0}, {"-", 0, 1, false, 0}, {" 1", 0, 1, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // No row expects 77, so the check after the read shows that a refusal leaves the variable
        // untouched.
        int64_t value = 77;
        ASSERT_EQ(ReadWholeNumber(row.text, row.min, row.max, value), row.ok);
        EXPECT_EQ(value, row.ok ? row.value : 77);
    }
}
