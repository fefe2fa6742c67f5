// Gripwise: numbers as text.
//
// Index
// - [SECTION] Writing
// - [SECTION] Whole numbers of any size
// - [SECTION] Reading
#include "numbers/number_text.h"

// nlohmann::detail::dtoa_impl::grisu2, the JSON library's shortest digits of a float or a double
// (whole-number arithmetic only), already in the plug-in for the profiles.
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <vector>

namespace gw {

namespace {

// A finite value above 0 as digits x 10^exponent.
struct Digits {
    std::string digits;   // no leading and no trailing zero
    int exponent = 0;

    int Count() const { return static_cast<int>(digits.size()); }
};

template <typename Float>
Digits ShortestDigits(Float value) {
    char buffer[32];
    int length = 0;
    int exponent = 0;
    nlohmann::detail::dtoa_impl::grisu2(buffer, length, exponent, value);
    Digits d{std::string(buffer, static_cast<size_t>(length)), exponent};
    while (d.Count() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
    return d;
}

// Keeps at most `count` significant digits, the last one rounded half up.
void RoundToDigits(Digits& d, int count) {
    if (d.Count() <= count)
        return;
    const bool up = d.digits[static_cast<size_t>(count)] >= '5';
    d.exponent += d.Count() - count;
    d.digits.resize(static_cast<size_t>(count));
    int i = count - 1;
    for (; up && i >= 0 && d.digits[static_cast<size_t>(i)] == '9'; --i)
        d.digits[static_cast<size_t>(i)] = '0';
    if (up && i < 0) {                       // 999 became 1000
        d.digits.insert(d.digits.begin(), '1');
        d.digits.pop_back();
        ++d.exponent;
    } else if (up) {
        ++d.digits[static_cast<size_t>(i)];
    }
    while (d.Count() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.exponent;
    }
}

std::string Positional(const Digits& d) {
    const int point = d.Count() + d.exponent;   // digits before the point
    if (point <= 0)
        return "0." + std::string(static_cast<size_t>(-point), '0') + d.digits;
    if (point >= d.Count())
        return d.digits + std::string(static_cast<size_t>(point - d.Count()), '0');
    return d.digits.substr(0, static_cast<size_t>(point)) + "." + d.digits.substr(static_cast<size_t>(point));
}

// "1.5e+25", "1e-07": the exponent with two digits at least.
std::string Scientific(const Digits& d) {
    const int exponent = d.Count() + d.exponent - 1;
    std::string text = d.digits.substr(0, 1);
    if (d.Count() > 1)
        text += "." + d.digits.substr(1);
    text += exponent < 0 ? "e-" : "e+";
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10)
        text += '0';
    return text + std::to_string(magnitude);
}

// Zero and the values no digits describe, as the C++ library writes them.
template <typename Float>
bool SpecialText(Float value, std::string& text) {
    if (std::isnan(value))
        text = "nan";
    else if (std::isinf(value))
        text = std::signbit(value) ? "-inf" : "inf";
    else if (!(value < 0 || value > 0))
        text = std::signbit(value) ? "-0" : "0";
    else
        return false;
    return true;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Writing
//-----------------------------------------------------------------------------

std::string ShortestFloatText(float value) {
    std::string text;
    if (SpecialText(value, text))
        return text;
    const Digits d = ShortestDigits(std::fabs(value));
    const std::string fixed = Positional(d);
    const std::string scientific = Scientific(d);
    return (value < 0 ? "-" : "") + (scientific.size() < fixed.size() ? scientific : fixed);
}

std::string DoubleTextWithDigits(double value, int digits) {
    std::string text;
    if (SpecialText(value, text))
        return text;
    Digits d = ShortestDigits(std::fabs(value));
    RoundToDigits(d, digits);
    const int leading = d.Count() + d.exponent - 1;
    return (value < 0 ? "-" : "") + (leading >= -6 && leading <= 20 ? Positional(d) : Scientific(d));
}

//-----------------------------------------------------------------------------
// [SECTION] Whole numbers of any size
//-----------------------------------------------------------------------------

namespace {

using Big = std::vector<uint32_t>;   // little-endian 32-bit limbs, no leading zero limb; 0 is empty

void Trim(Big& a) {
    while (!a.empty() && a.back() == 0)
        a.pop_back();
}

void MultiplyAdd(Big& a, uint32_t factor, uint32_t add) {
    uint64_t carry = add;
    for (uint32_t& limb : a) {
        const uint64_t v = static_cast<uint64_t>(limb) * factor + carry;
        limb = static_cast<uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0)
        a.push_back(static_cast<uint32_t>(carry));
}

void MultiplyByPowerOf10(Big& a, int n) {
    for (; n >= 9; n -= 9)
        MultiplyAdd(a, 1000000000u, 0);
    uint32_t factor = 1;
    for (; n > 0; --n)
        factor *= 10;
    MultiplyAdd(a, factor, 0);
}

int BitLength(const Big& a) {
    if (a.empty())
        return 0;
    int bits = 32 * static_cast<int>(a.size() - 1);
    for (uint32_t top = a.back(); top != 0; top >>= 1)
        ++bits;
    return bits;
}

Big Shifted(const Big& a, int bits) {
    if (a.empty())
        return a;
    Big r(static_cast<size_t>(bits / 32), 0);
    const int shift = bits % 32;
    uint32_t carry = 0;
    for (const uint32_t limb : a) {
        r.push_back((limb << shift) | carry);
        carry = shift != 0 ? limb >> (32 - shift) : 0;
    }
    r.push_back(carry);
    Trim(r);
    return r;
}

int Compare(const Big& a, const Big& b) {
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (size_t i = a.size(); i-- > 0;)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return 0;
}

void Subtract(Big& a, const Big& b) {   // a >= b
    int64_t borrow = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        int64_t v = static_cast<int64_t>(a[i]) - (i < b.size() ? static_cast<int64_t>(b[i]) : 0) - borrow;
        borrow = v < 0 ? 1 : 0;
        a[i] = static_cast<uint32_t>(v + (borrow != 0 ? (int64_t{1} << 32) : 0));
    }
    Trim(a);
}

// An IEEE binary format: significand bits (the hidden one included), the exponent of the least
// significant bit of the smallest subnormal, the first biased exponent that means infinity.
struct BinaryFormat {
    int precision;
    int minExponent;
    int infinityExponent;
    int maxDecimalDigitsBeforePoint;   // of the largest finite value
    int minDecimalDigitsBeforePoint;   // below this a value rounds to 0 (digits before the point, negative after it)
};
constexpr BinaryFormat kFloatFormat{24, -149, 255, 39, -45};
constexpr BinaryFormat kDoubleFormat{53, -1074, 2047, 309, -323};

// The bits (sign apart) of the value nearest to digits x 10^exponent, ties to even; false when it
// lies beyond the format's range or rounds to 0. `digits` holds no leading zero and is not empty.
bool NearestBinary(const std::string& digits, int exponent, const BinaryFormat& format, uint64_t& bits) {
    const int beforePoint = static_cast<int>(digits.size()) + exponent;   // value in [10^(b-1), 10^b)
    if (beforePoint > format.maxDecimalDigitsBeforePoint || beforePoint < format.minDecimalDigitsBeforePoint)
        return false;
    Big numerator;
    for (const char c : digits)
        MultiplyAdd(numerator, 10, static_cast<uint32_t>(c - '0'));
    Big denominator{1};
    MultiplyByPowerOf10(exponent >= 0 ? numerator : denominator, exponent >= 0 ? exponent : -exponent);

    // q = numerator / (denominator x 2^e) with `precision` bits; `half` compares the rest with half of
    // the divisor.
    uint64_t q = 0;
    int half = 0;
    const auto divide = [&](int e) {
        Big rest = e < 0 ? Shifted(numerator, -e) : numerator;
        const Big divisor = e > 0 ? Shifted(denominator, e) : denominator;
        q = 0;
        for (int bit = format.precision; bit >= 0; --bit) {
            const Big part = Shifted(divisor, bit);
            if (Compare(rest, part) >= 0) {
                Subtract(rest, part);
                q |= uint64_t{1} << bit;
            }
        }
        half = Compare(Shifted(rest, 1), divisor);
    };
    int e = BitLength(numerator) - BitLength(denominator) - format.precision;
    if (e < format.minExponent)
        e = format.minExponent;
    divide(e);
    if (q >> format.precision) {
        ++e;
        divide(e);
    }
    if (half > 0 || (half == 0 && (q & 1) != 0))
        ++q;
    if (q >> format.precision) {
        q >>= 1;
        ++e;
    }
    const uint64_t hidden = uint64_t{1} << (format.precision - 1);
    if (q == 0)
        return false;
    if (q < hidden) {                        // subnormal: e is the smallest exponent
        bits = q;
        return true;
    }
    const int biased = e - format.minExponent + 1;
    if (biased >= format.infinityExponent)
        return false;
    bits = (static_cast<uint64_t>(biased) << (format.precision - 1)) | (q - hidden);
    return true;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Reading
//-----------------------------------------------------------------------------

bool IsDecimalNumber(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        size_t exponentDigits = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
            ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    return i == text.size();
}

namespace {

// More significant digits than a double's halfway points need; beyond them only whether some
// digit is not 0 matters.
constexpr size_t kKeptDigits = 800;

// A decimal number as its significant digits x 10^exponent; digits empty for 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

bool SplitDecimal(std::string_view text, Decimal& d) {
    if (!IsDecimalNumber(text))
        return false;
    size_t i = 0;
    d.negative = text[0] == '-';
    if (text[0] == '-' || text[0] == '+')
        ++i;
    long exponent = 0;
    bool afterPoint = false;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            afterPoint = true;
            continue;
        }
        exponent -= afterPoint ? 1 : 0;
        if (text[i] != '0' || !d.digits.empty())
            d.digits.push_back(text[i]);
    }
    if (i < text.size()) {
        ++i;
        const bool negativeExponent = text[i] == '-';
        if (text[i] == '-' || text[i] == '+')
            ++i;
        long written = 0;
        for (; i < text.size(); ++i)
            written = std::min(written * 10 + (text[i] - '0'), 1000000L);   // far beyond every range
        exponent += negativeExponent ? -written : written;
    }
    while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++exponent;
    }
    if (d.digits.size() > kKeptDigits) {     // the last digit is not 0: it stands for all dropped
        exponent += static_cast<long>(d.digits.size() - kKeptDigits - 1);
        d.digits.erase(kKeptDigits, d.digits.size() - kKeptDigits - 1);
    }
    d.exponent = static_cast<int>(std::max(-3000000L, std::min(exponent, 3000000L)));
    return true;
}

// The nearest value by one multiplication or division, when both operands are exact in the format:
// significant digits below 2^precision and a power of ten the format holds exactly (10^22 for a
// double, 10^10 for a float). IEEE arithmetic rounds that one operation to nearest, ties to even,
// as NearestBinary does (both builds compute floats in SSE registers, whatever the x87 control word
// holds). Most texts of handling lines and profiles take this path; the rest the exact division.
template <typename Float>
bool NearestByOneOperation(const Decimal& d, const BinaryFormat& format, Float& value) {
    const int exactPowers = format.precision > 24 ? 22 : 10;
    if (d.digits.size() > 19 || d.exponent < -exactPowers || d.exponent > exactPowers)
        return false;
    uint64_t significand = 0;
    for (const char c : d.digits)
        significand = significand * 10 + static_cast<uint64_t>(c - '0');
    if (significand >> format.precision != 0)
        return false;
    Float power = 1;
    for (int i = 0; i < (d.exponent < 0 ? -d.exponent : d.exponent); ++i)
        power *= 10;
    // From two 31-bit halves: a 32-bit build converts a 64-bit integer on the x87 unit, whose
    // precision Direct3D lowers; these conversions and the sum stay in SSE registers, exact.
    const Float exact = static_cast<Float>(static_cast<int32_t>(significand >> 31)) * static_cast<Float>(2147483648.0) +
                        static_cast<Float>(static_cast<int32_t>(significand & 0x7FFFFFFF));
    value = d.exponent < 0 ? exact / power : exact * power;
    return true;
}

template <typename Float, typename Bits>
bool ReadBinary(std::string_view text, const BinaryFormat& format, Float& value) {
    static_assert(sizeof(Float) == sizeof(Bits));
    Decimal d;
    if (!SplitDecimal(text, d))
        return false;
    Float near = 0;
    if (!d.digits.empty() && NearestByOneOperation(d, format, near)) {
        value = d.negative ? -near : near;
        return true;
    }
    uint64_t bits = 0;
    if (!d.digits.empty() && !NearestBinary(d.digits, d.exponent, format, bits))
        return false;
    Bits stored = static_cast<Bits>(bits);
    if (d.negative)
        stored |= Bits{1} << (8 * sizeof(Bits) - 1);
    std::memcpy(&value, &stored, sizeof value);
    return true;
}

} // namespace

bool ReadFloat(std::string_view text, float& value) { return ReadBinary<float, uint32_t>(text, kFloatFormat, value); }

bool ReadDouble(std::string_view text, double& value) { return ReadBinary<double, uint64_t>(text, kDoubleFormat, value); }

bool ReadWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& value) {
    size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    if (i == text.size())
        return false;
    uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        if (magnitude > (UINT64_MAX - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    constexpr uint64_t kLargestMagnitude = uint64_t{1} << 63;   // of INT64_MIN
    if (magnitude > (negative ? kLargestMagnitude : kLargestMagnitude - 1))
        return false;
    const int64_t number = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
    if (number < min || number > max)
        return false;
    value = number;
    return true;
}

} // namespace gw
