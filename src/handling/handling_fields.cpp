// Gripwise: why a value lies outside its field's domain.
#include "handling/handling_fields.h"

#include "numbers/number_text.h"

namespace gw {

TranslatedText DomainProblem(FieldDomain domain, double value, const TranslatedText& shown) {
    const bool finite = value >= -static_cast<double>(FLT_MAX) && value <= static_cast<double>(FLT_MAX);
    switch (domain) {
    case FieldDomain::Divisor:
        if (!(value > 0.0))
            return Translate(TextId::LineAboveZero, {shown});
        return Translate(finite ? TextId::LineTooSmallToDivide : TextId::LineOutOfRange, {shown});
    case FieldDomain::NotZero:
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
        return Translate(TextId::LineOutOfRangeBetween, {shown, Untranslated(ShortestFloatText(-static_cast<float>(kHalfPi))),
                                                         Untranslated(ShortestFloatText(static_cast<float>(kHalfPi)))});
    case FieldDomain::AnyFloat:
    case FieldDomain::AnyWhole: break;
    }
    return Translate(TextId::LineOutOfRange, {shown});
}

bool AcceptsShownValue(const HandlingField& field, double shown, double held) {
    if (field.shown != ShownAs::Stored && !(shown >= -kRightAngleDegrees && shown <= kRightAngleDegrees))
        return ShownValue(field, held) == shown;
    return AcceptsValue(field.domain, StoredValue(field, shown), held);
}

TranslatedText ShownDomainProblem(const HandlingField& field, double shown, const TranslatedText& text) {
    if (field.shown == ShownAs::Stored)
        return DomainProblem(field.domain, shown, text);
    return Translate(TextId::LineOutOfRangeBetween, {text, Untranslated(-90), Untranslated(90)});
}

TranslatedText SuspensionLimitsProblem(const HandlingRecord& record) {
    return Translate(TextId::LineAboveLowerLimit, {Untranslated(ShortestFloatText(record.SuspensionUpperLimit)),
                                                   Untranslated(ShortestFloatText(record.SuspensionLowerLimit))});
}

} // namespace gw
