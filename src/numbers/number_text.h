// Gripwise: numbers as text, written and read alike in every build. Decimal texts are read with
// whole-number arithmetic only, correctly rounded: no floating-point operation is involved, so a
// process whose x87 unit runs at a float's precision (the game's, once its Direct3D device exists)
// reads every text to the same value as any other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gw {

// A short text that reads back exactly as the same float, fixed or scientific, whichever is shorter
// (the JSON library's digits: the shortest for nearly every float, a digit more for a few in a million)
// ("0.1", "1400", "-0", "1e-07", "3.4028235e+38"). The value must be finite.
std::string ShortestFloatText(float value);

// The shortest decimal digits of a finite double rounded to at most `digits` significant ones
// (half up), written positionally while the leading digit's exponent lies within -6..20
// ("0.000015", "200"), else as "1.5e+25".
std::string DoubleTextWithDigits(double value, int digits);

// A decimal number: an optional sign, digits with at most one point (one digit at least), an
// optional exponent (e or E, an optional sign, digits). Nothing else: no blanks, no "0x", no "inf".
bool IsDecimalNumber(std::string_view text);

// The float (double) nearest to the decimal number `text`, ties to even. False when `text` is no
// decimal number, when its value lies beyond the type's range (it would round to infinity) and
// when a value other than 0 would round to 0.
bool ReadFloat(std::string_view text, float& value);
bool ReadDouble(std::string_view text, double& value);

// A whole number: an optional sign and decimal digits, nothing else; false beyond [min, max].
bool ReadWholeNumber(std::string_view text, int64_t min, int64_t max, int64_t& value);

} // namespace gw
