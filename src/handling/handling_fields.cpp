// Gripwise: records compared field by field; why a value lies outside its field's domain.
#include "handling/handling_fields.h"

#include "numbers/number_text.h"

namespace gw {

// finite is false for NaN, since both comparisons fail, and also for a value beyond float range
// even though the double itself is finite.
TranslatedText DomainProblem(FieldDomain domain, double value, const TranslatedText& shown) {
    const bool finite = value >= -static_cast<double>(FLT_MAX) && value <= static_cast<double>(FLT_MAX);
    switch (domain) {
    case FieldDomain::Divisor:
        // NaN, zero and negatives all fail value > 0 and get the above-zero text. A positive value
        // that still failed is reported as too small to divide by when within float range, and as
        // out of range beyond it.
        if (!(value > 0.0))
            return Translate(TextId::LineAboveZero, {shown});
        return Translate(finite ? TextId::LineTooSmallToDivide : TextId::LineOutOfRange, {shown});
    case FieldDomain::NotZero:
        // Only exact zero gets the not-zero text; any other value that reaches this domain was
        // rejected for its range.
        return Translate(value == 0.0 ? TextId::LineNotZero : TextId::LineOutOfRange, {shown});
    case FieldDomain::AboveZero: return Translate(TextId::LineAboveZero, {shown});
    case FieldDomain::DriveType: return Translate(TextId::LineOneOf, {shown, Untranslated("4, F, R")});
    case FieldDomain::EngineType: return Translate(TextId::LineOneOf, {shown, Untranslated("P, D, E")});
    case FieldDomain::GearCount:
        return Translate(TextId::LineOutOfRangeBetween, {shown, Untranslated(kMinGearCount), Untranslated(kMaxGearCount)});
    case FieldDomain::Bit: return Translate(TextId::LineOneOf, {shown, Untranslated("0, 1")});
    case FieldDomain::LightType:
        return Translate(TextId::LineOutOfRangeBetween, {shown, Untranslated(0), Untranslated(kLightTypeCount - 1)});
    case FieldDomain::AnimGroup:
        return Translate(TextId::LineOutOfRangeBetween, {shown, Untranslated(0), Untranslated(kAnimGroupCount - 1)});
    case FieldDomain::Sine:
        return Translate(TextId::LineOutOfRangeBetween, {shown, Untranslated(-1), Untranslated(1)});
    case FieldDomain::RightAngle:
        // The bounds are ±kHalfPi as float, each printed as its shortest float text.
        return Translate(TextId::LineOutOfRangeBetween, {shown, Untranslated(ShortestFloatText(-static_cast<float>(kHalfPi))),
                                                         Untranslated(ShortestFloatText(static_cast<float>(kHalfPi)))});
    // These domains have no message of their own and fall through to the plain out-of-range text.
    case FieldDomain::AnyFloat:
    case FieldDomain::AnyWhole: break;
    }
    return Translate(TextId::LineOutOfRange, {shown});
}

// For a converted field, a shown value outside ±kRightAngleDegrees, or NaN, is accepted only when
// it equals what the held value shows as, so a held value beyond the range can be kept. Otherwise
// the shown value is turned into its stored form, and the domain decides with held passed on.
bool AcceptsShownValue(const HandlingField& field, double shown, double held) {
    if (field.shown != ShownAs::Stored && !(shown >= -kRightAngleDegrees && shown <= kRightAngleDegrees))
        return ShownValue(field, held) == shown;
    return AcceptsValue(field.domain, StoredValue(field, shown), held);
}

// Mirrors AcceptsShownValue: a converted field reports the shown range of -90 to 90, whatever its
// domain.
TranslatedText ShownDomainProblem(const HandlingField& field, double shown, const TranslatedText& text) {
    if (field.shown == ShownAs::Stored)
        return DomainProblem(field.domain, shown, text);
    return Translate(TextId::LineOutOfRangeBetween, {text, Untranslated(-90), Untranslated(90)});
}

// Compares raw bytes, one byte for a field of size 1 and four bytes otherwise. Floats thus compare
// by bits: 0.0 and -0.0 differ, and a NaN equals a NaN with the same bits.
bool SameField(const HandlingRecord& a, const HandlingRecord& b, const HandlingField& field) {
    const auto* x = reinterpret_cast<const unsigned char*>(&a) + field.offset;
    const auto* y = reinterpret_cast<const unsigned char*>(&b) + field.offset;
    if (FieldSize(field) == 1)
        return *x == *y;
    uint32_t u, v;
    std::memcpy(&u, x, sizeof u);
    std::memcpy(&v, y, sizeof v);
    return u == v;
}

// Copies FieldSize bytes at the field's offset, the same bytes SameField compares.
void CopyField(HandlingRecord& to, const HandlingRecord& from, const HandlingField& field) {
    std::memcpy(reinterpret_cast<unsigned char*>(&to) + field.offset,
                reinterpret_cast<const unsigned char*>(&from) + field.offset, FieldSize(field));
}

// Compared over the record's spans of field bytes: one comparison a span instead of one a field.
bool SameFields(const HandlingRecord& a, const HandlingRecord& b) {
    struct Span { size_t begin, end; };
    // Four spans cover the record's field bytes. The static_asserts below pin the layout the spans
    // rely on, so moving a field breaks the build rather than the comparison.
    static constexpr Span kSpans[] = {
        {0, offsetof(HandlingRecord, VehicleAnimGroup) + 1},
        {offsetof(HandlingRecord, nMonetaryValue), offsetof(HandlingRecord, handlingFlags) + 4},
        {offsetof(HandlingRecord, ABS), offsetof(HandlingRecord, ABS) + 1},
        {offsetof(HandlingRecord, Bike), offsetof(HandlingRecord, Boat) + sizeof(HandlingRecord::Boat)},
    };
    static_assert(offsetof(HandlingRecord, Bike) + sizeof(HandlingRecord::Bike) == offsetof(HandlingRecord, Flight));
    static_assert(offsetof(HandlingRecord, Flight) + sizeof(HandlingRecord::Flight) == offsetof(HandlingRecord, Boat));
    static_assert(offsetof(HandlingRecord, nPercentSubmerged) + 4 == offsetof(HandlingRecord, nDriveType));
    static_assert(offsetof(HandlingRecord, VehicleAnimGroup) - offsetof(HandlingRecord, nDriveType) == 5);
    static_assert(offsetof(HandlingRecord, handlingFlags) + 4 == offsetof(HandlingRecord, ABS));
    // A new field changes the count and stops the build until the spans are checked.
    static_assert(kHandlingFieldCount == 85, "a new field needs its span here");
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    // memcmp stops at the first span that differs; like SameField, the comparison is by bytes, not
    // by value.
    for (const Span& span : kSpans)
        if (std::memcmp(x + span.begin, y + span.begin, span.end - span.begin) != 0)
            return false;
    return true;
}

// Checks fields first through first + count - 1 of kHandlingFields in order and returns at the
// first difference; a count of 0 gives false.
bool FieldsDiffer(const HandlingRecord& a, const HandlingRecord& b, size_t first, size_t count) {
    for (size_t f = first; f < first + count; ++f)
        if (!SameField(a, b, kHandlingFields[f]))
            return true;
    return false;
}

// The message carries the upper limit first, then the lower, each as shortest float text.
TranslatedText SuspensionLimitsProblem(const HandlingRecord& record) {
    return Translate(TextId::LineAboveLowerLimit, {Untranslated(ShortestFloatText(record.SuspensionUpperLimit)),
                                                   Untranslated(ShortestFloatText(record.SuspensionLowerLimit))});
}

} // namespace gw
