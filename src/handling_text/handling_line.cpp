// Gripwise: handling lines.
//
// Index
// - [SECTION] Columns and the game's load-time conversions
// - [SECTION] Number texts
// - [SECTION] Writing a line
// - [SECTION] Reading a line
// - [SECTION] Lines of the bike, flying and boat entries
#include "handling_text/handling_line.h"

#include "game/game_derivations.h"
#include "handling/handling_fields.h"
#include "handling/handling_identifiers.h"
#include "handling/handling_store.h"
#include "handling/handling_tables.h"
#include "handling/vehicle_catalogue.h"
#include "numbers/number_text.h"
#include "language/language.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace gw {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Columns and the game's load-time conversions
//-----------------------------------------------------------------------------

enum class Column {
    Mass = 1, TurnMass, Drag, CentreOfMassX, CentreOfMassY, CentreOfMassZ, PercentSubmerged,
    TractionMultiplier, TractionLoss, TractionBias, Gears, MaxVelocity, EngineAcceleration, EngineInertia,
    DriveType, EngineType, BrakeDeceleration, BrakeBias, Abs, SteeringLock, SuspensionForce, SuspensionDamping,
    HighSpeedDamping, UpperLimit, LowerLimit, SuspensionBias, AntiDive, SeatOffset, CollisionDamage,
    MonetaryValue, ModelFlags, HandlingFlags, FrontLights, RearLights, AnimGroup,
};

const TextId kColumnNames[kHandlingLineColumns + 1] = {
    TextId::ColumnIdentifier, TextId::ColumnMass, TextId::ColumnTurnMass, TextId::ColumnDrag,
    TextId::ColumnCentreOfMassX, TextId::ColumnCentreOfMassY, TextId::ColumnCentreOfMassZ,
    TextId::ColumnPercentSubmerged, TextId::ColumnTractionMultiplier, TextId::ColumnTractionLoss,
    TextId::ColumnTractionBias, TextId::ColumnGears, TextId::ColumnMaxVelocity, TextId::ColumnEngineAcceleration,
    TextId::ColumnEngineInertia, TextId::ColumnDriveType, TextId::ColumnEngineType, TextId::ColumnBrakeDeceleration,
    TextId::ColumnBrakeBias, TextId::ColumnAbs, TextId::ColumnSteeringLock, TextId::ColumnSuspensionForce,
    TextId::ColumnSuspensionDamping, TextId::ColumnHighSpeedDamping, TextId::ColumnUpperLimit,
    TextId::ColumnLowerLimit, TextId::ColumnSuspensionBias, TextId::ColumnAntiDive, TextId::ColumnSeatOffset,
    TextId::ColumnCollisionDamage, TextId::ColumnMonetaryValue, TextId::ColumnModelFlags,
    TextId::ColumnHandlingFlags, TextId::ColumnFrontLights, TextId::ColumnRearLights, TextId::ColumnAnimGroup,
};

// Float columns whose file value is the record's value as it stands.
struct PlainFloatColumn {
    Column column;
    float HandlingRecord::*field;
};
const PlainFloatColumn kPlainFloatColumns[] = {
    {Column::Mass, &HandlingRecord::Mass},
    {Column::TurnMass, &HandlingRecord::TurnMass},
    {Column::Drag, &HandlingRecord::DragMult},
    {Column::CentreOfMassX, &HandlingRecord::CentreOfMassX},
    {Column::CentreOfMassY, &HandlingRecord::CentreOfMassY},
    {Column::CentreOfMassZ, &HandlingRecord::CentreOfMassZ},
    {Column::TractionMultiplier, &HandlingRecord::fTractionMultiplier},
    {Column::TractionLoss, &HandlingRecord::fTractionLoss},
    {Column::TractionBias, &HandlingRecord::fTractionBias},
    {Column::EngineInertia, &HandlingRecord::fEngineInertia},
    {Column::BrakeDeceleration, &HandlingRecord::fBrakeDeceleration}, // file / 2500 in the game = record / 2500
    {Column::BrakeBias, &HandlingRecord::fBrakeBias},
    {Column::SteeringLock, &HandlingRecord::fSteeringLock},
    {Column::SuspensionForce, &HandlingRecord::fSuspensionForceLevel},
    {Column::SuspensionDamping, &HandlingRecord::fSuspensionDampingLevel},
    {Column::HighSpeedDamping, &HandlingRecord::fSuspensionHighSpdComDamp},
    {Column::UpperLimit, &HandlingRecord::SuspensionUpperLimit},
    {Column::LowerLimit, &HandlingRecord::SuspensionLowerLimit},
    {Column::SuspensionBias, &HandlingRecord::SuspensionBiasBetweenFrontandRear},
    {Column::AntiDive, &HandlingRecord::SuspensionAntiDiveMultiplier},
    {Column::SeatOffset, &HandlingRecord::fSeatOffsetDistance},
};

// The game's load-time conversions, from file units to record units. The record holds the engine
// acceleration at 2500 x the entry, which holds file x 0.4 / 2500, then / 4 for four-wheel drive,
// else / 2; the entry's collision damage is file x 2000 / mass. All in double; the caller rounds to
// float once. The max velocity is where the game's drag balance starts (LoadLineSpeeds).
constexpr double kAccelerationFileScale = 0.4;
constexpr double kCollisionFileScale = 2000.0;

double DriveShare(int8_t driveType) { return DrivenWheelsDivisor(driveType); }

double AccelerationToRecord(double file, const HandlingRecord& r) { return file * kAccelerationFileScale / DriveShare(r.nDriveType); }
double AccelerationToFile(double record, const HandlingRecord& r) { return record * DriveShare(r.nDriveType) / kAccelerationFileScale; }
double CollisionToRecord(double file, const HandlingRecord& r) { return file * kCollisionFileScale / static_cast<double>(r.Mass); }
double CollisionToFile(double record, const HandlingRecord& r) { return record * static_cast<double>(r.Mass) / kCollisionFileScale; }

struct ConvertedColumn {
    Column column;
    float HandlingRecord::*field;
    double (*toRecord)(double file, const HandlingRecord& context);   // context: mass and drive type
    double (*toFile)(double record, const HandlingRecord& context);
};
const ConvertedColumn kConvertedColumns[] = {
    {Column::EngineAcceleration, &HandlingRecord::fEngineAcceleration, AccelerationToRecord, AccelerationToFile},
    {Column::CollisionDamage, &HandlingRecord::fCollisionDamageMultiplier, CollisionToRecord, CollisionToFile},
};

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Number texts
//-----------------------------------------------------------------------------

namespace {

// The shortest text that the line's reader turns back into exactly `target` through `toRecord`:
// the file value's digits rounded to ever more significant ones.
std::string ConvertedText(float target, const HandlingRecord& context, const ConvertedColumn& column) {
    const double file = column.toFile(static_cast<double>(target), context);
    std::string text;
    for (int digits = 1; digits <= 17; ++digits) {
        text = DoubleTextWithDigits(file, digits);
        double read = 0;
        if (ReadDouble(text, read) && static_cast<float>(column.toRecord(read, context)) == target)
            break;
    }
    return text;
}

//-----------------------------------------------------------------------------
// [SECTION] Writing a line
//-----------------------------------------------------------------------------

// The max velocity from which the game's balance lands on the record's top gear velocity (the
// shortest text that does, within 1e-6); `reachable` false when none can (the drag stops the
// balance above it).
std::string MaxVelocityText(const HandlingRecord& r, int handlingIndex, bool& reachable) {
    const LineVelocity velocity = LineVelocityFor(r.max_speed, r.DragMult, r.fEngineAcceleration * kAccelerationWriteScale,
                                                  r.nDriveType, handlingIndex, r.handlingFlags);
    reachable = velocity.reachable;
    const double fileAcceleration = AccelerationToFile(static_cast<double>(r.fEngineAcceleration), r);
    const auto lands = [&](double kmh) {
        const LoadedSpeeds loaded = LoadLineSpeeds(kmh, r.DragMult, fileAcceleration, handlingIndex, r.handlingFlags);
        return loaded.balance.outcome == BalanceOutcome::Ended &&
               std::fabs(static_cast<double>(loaded.speeds.topGear) - static_cast<double>(r.max_speed)) <=
                   1e-6 * std::fabs(static_cast<double>(r.max_speed));
    };
    std::string text;
    for (int digits = 1; digits <= 17; ++digits) {
        text = DoubleTextWithDigits(velocity.fileKmh, digits);
        double read = 0;
        if (ReadDouble(text, read) && lands(read))
            break;
    }
    return text;
}

// A letter the record holds as a byte; a code that is not printable shows as '?'.
char Printable(int code) { return code > ' ' && code < 0x7F ? static_cast<char>(code) : '?'; }

} // namespace

namespace {

// A car line under `identifier` for the entry of handling index `handlingIndex`.
std::string CarLine(const std::string& identifier, const HandlingRecord& r, int handlingIndex, bool* velocityReachable) {
    std::string columns[kHandlingLineColumns + 1];
    const auto at = [&](Column column) -> std::string& { return columns[static_cast<int>(column)]; };
    columns[0] = identifier;
    for (const PlainFloatColumn& column : kPlainFloatColumns)
        at(column.column) = ShortestFloatText(r.*column.field);
    for (const ConvertedColumn& column : kConvertedColumns)
        at(column.column) = ConvertedText(r.*column.field, r, column);
    char hex[12];
    at(Column::PercentSubmerged) = std::to_string(r.nPercentSubmerged);
    at(Column::Gears) = std::to_string(GearCount(r));
    bool reachable = false;
    at(Column::MaxVelocity) = MaxVelocityText(r, handlingIndex, reachable);
    at(Column::DriveType) = std::string(1, Printable(static_cast<uint8_t>(r.nDriveType)));
    at(Column::EngineType) = std::string(1, Printable(EngineTypeCode(r)));
    at(Column::Abs) = std::to_string(r.ABS);
    at(Column::MonetaryValue) = std::to_string(r.nMonetaryValue);
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(r.modelFlags));
    at(Column::ModelFlags) = hex;
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(r.handlingFlags));
    at(Column::HandlingFlags) = hex;
    at(Column::FrontLights) = std::to_string(r.FrontLights);
    at(Column::RearLights) = std::to_string(r.RearLights);
    at(Column::AnimGroup) = std::to_string(r.VehicleAnimGroup);

    std::string line = columns[0];
    for (int i = 1; i <= kHandlingLineColumns; ++i)
        line += ' ' + columns[i];
    if (!reachable)
        line += kUnreachableVelocityComment;
    if (velocityReachable != nullptr)
        *velocityReachable = reachable;
    return line;
}

} // namespace

TranslatedText UnwritableLinesProblem(int modelIndex) {
    TranslatedText problem = UnwritableRecordProblem(modelIndex);
    const HandlingRecord& r = Live(modelIndex);
    const auto check = [&](Column column, const std::string& text) {
        float asTheGameReadsIt = 0;
        if (!IsEmpty(problem) || ReadFloat(text, asTheGameReadsIt))
            return;
        problem = Untranslated(std::string(VehicleCatalogue[modelIndex]) + ", ");
        Append(problem, Translate(kColumnNames[static_cast<int>(column)]));
        Append(problem, Translate(TextId::LineFileValueBeyondFloat, {Untranslated(text)}));
    };
    for (const ConvertedColumn& column : kConvertedColumns)
        check(column.column, ConvertedText(r.*column.field, r, column));
    bool reachable = false;
    check(Column::MaxVelocity, MaxVelocityText(r, CapturedHandlingIndex(modelIndex), reachable));
    return problem;
}

//-----------------------------------------------------------------------------
// [SECTION] Reading a line
//-----------------------------------------------------------------------------

namespace {

constexpr size_t kQuotedTextMax = 24;

// The text found, quoted, cut short when long.
TranslatedText Quoted(std::string_view text) {
    if (text.size() > kQuotedTextMax)
        return Translate(TextId::QuotedLineTextCut, {Untranslated(std::string(text.substr(0, kQuotedTextMax)))});
    return Translate(TextId::QuotedLineText, {Untranslated(std::string(text))});
}


// "column 12, max velocity"
TranslatedText ColumnName(int column) { return Translate(TextId::LineColumn, {Untranslated(column), Translate(kColumnNames[column])}); }

struct LineReader {
    std::vector<std::string_view> tokens;   // identifier, then the values
    TranslatedText error;

    // The first failure is the line's reason: the column, then `what` (": 'fast' is not a number").
    bool Fail(int column, const TranslatedText& what) {
        if (IsEmpty(error)) {
            error = ColumnName(column);
            Append(error, what);
        }
        return false;
    }
    // The same with `rule` ("%s is not a number") naming the column's text.
    bool Fail(Column column, TextId rule) {
        return Fail(static_cast<int>(column), Translate(rule, {Quoted(Text(column))}));
    }
    std::string_view Text(Column column) const { return tokens[static_cast<size_t>(column)]; }

    // A decimal number that a float holds: it rounds neither to infinity nor, unless it is 0, to 0.
    bool Float(Column column, float& out) {
        const std::string_view text = Text(column);
        if (!IsDecimalNumber(text))
            return Fail(column, TextId::LineNotNumber);
        return ReadFloat(text, out) || Fail(column, TextId::LineOutOfRange);
    }
    // The same for a double: a file value that a conversion turns into the record's. The game's
    // loader reads it as a float: it lies within the float's range too.
    bool Double(Column column, double& out) {
        const std::string_view text = Text(column);
        if (!IsDecimalNumber(text))
            return Fail(column, TextId::LineNotNumber);
        float asTheGameReadsIt = 0;
        return (ReadFloat(text, asTheGameReadsIt) && ReadDouble(text, out)) || Fail(column, TextId::LineOutOfRange);
    }

    bool Whole(Column column, long long min, long long max, long long& out) {
        std::string_view text = Text(column);
        const bool negative = !text.empty() && text[0] == '-';
        std::string_view digits = text.substr(!text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0);
        if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
            return Fail(column, IsDecimalNumber(text) ? TextId::LineNotWholeNumber : TextId::LineNotNumber);
        unsigned long long magnitude = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        const bool tooBig = result.ec != std::errc() || magnitude > (1ull << 62);
        const long long value = negative ? -static_cast<long long>(magnitude) : static_cast<long long>(magnitude);
        if (tooBig || value < min || value > max)
            return Fail(static_cast<int>(column), Translate(TextId::LineOutOfRangeBetween, {Quoted(text), Untranslated(min), Untranslated(max)}));
        out = value;
        return true;
    }

    bool Hex(Column column, uint32_t& out) {
        const std::string_view text = Text(column);
        if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos)
            return Fail(column, TextId::LineNotHexNumber);
        unsigned long long value = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
        if (result.ec != std::errc() || value > 0xFFFFFFFFull)
            return Fail(column, TextId::LineOutOfRangeHex);
        out = static_cast<uint32_t>(value);
        return true;
    }

    // One character: one of `letters` (letters in either case), or the character a line shows for
    // `held`, the code the record holds (kept as it is); `choices` names the letters in the message.
    bool Choice(Column column, const char* letters, const char* choices, int held, int& out) {
        const std::string_view text = Text(column);
        if (text.size() == 1) {
            for (const char* l = letters; *l; ++l)
                if (text[0] == *l || (*l >= 'A' && *l <= 'Z' && text[0] == *l - 'A' + 'a')) {
                    out = *l;
                    return true;
                }
            if (text[0] == Printable(held)) {
                out = held;
                return true;
            }
        }
        return Fail(static_cast<int>(column), Translate(TextId::LineOneOf, {Quoted(text), Untranslated(choices)}));
    }

    // A value the game cannot take: `fits` false fails with `rule` ("%s must be above 0").
    bool Require(Column column, bool fits, TextId rule) { return fits || Fail(column, rule); }

    // The column's value of the field `name`: within the field's domain, or what `base` holds.
    bool Accepts(Column column, const char* name, double value, const HandlingRecord& base) {
        const HandlingField& field = *FindHandlingField(name);
        return AcceptsValue(field.domain, value, FieldValue(base, field)) ||
               Fail(static_cast<int>(column), DomainProblem(field.domain, value, Quoted(Text(column))));
    }
};

// Appends the columns of a line: its runs of characters between spaces, tabs and carriage returns.
void SplitColumns(std::string_view line, std::vector<std::string_view>& tokens) {
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        const size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
            ++i;
        tokens.push_back(line.substr(begin, i - begin));
    }
}

// A line's columns: comment cut, split on spaces and tabs. False with `why` set when the text has
// no line or more than one, a character that does not belong, or not 35 values.
bool SplitLine(std::string_view text, std::vector<std::string_view>& tokens, TranslatedText& why) {
    std::string_view line;
    int lines = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view candidate = text.substr(start, end - start);
        candidate = candidate.substr(0, candidate.find(';'));
        if (candidate.find_first_not_of(" \t\r") != std::string_view::npos) {
            ++lines;
            line = candidate;
        }
        start = end + 1;
    }
    if (lines == 0) {
        why = Translate(TextId::LineNoLine);
        return false;
    }
    if (lines > 1) {
        why = Translate(TextId::LineManyLines, {Untranslated(lines)});
        return false;
    }
    SplitColumns(line, tokens);
    for (size_t k = 0; k < tokens.size(); ++k)
        for (const char c : tokens[k])
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
                char byte[8];
                std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(c));
                if (k > static_cast<size_t>(kHandlingLineColumns))
                    break;   // beyond the last column: the count is the message
                why = k == 0 ? Translate(TextId::ColumnIdentifier) : ColumnName(static_cast<int>(k));
                Append(why, Translate(TextId::LineNotPrintable, {Untranslated(byte)}));
                return false;
            }
    if (tokens.size() != static_cast<size_t>(kHandlingLineColumns) + 1) {
        why = Translate(TextId::LineValueCount, {Untranslated(tokens.empty() ? 0 : static_cast<long long>(tokens.size()) - 1)});
        return false;
    }
    return true;
}

} // namespace

ParsedHandlingLine ParseHandlingLine(std::string_view text, const HandlingRecord& base, int handlingIndex, bool boat) {
    ParsedHandlingLine parsed;
    LineReader reader;
    if (!SplitLine(text, reader.tokens, parsed.error))
        return parsed;
    HandlingRecord r = base;
    double file[kHandlingLineColumns + 1] = {};   // the converted columns, in file units
    long long percent = 0, gears = 0, money = 0, abs = 0, front = 0, rear = 0, anim = 0;
    int drive = 0, engine = 0;
    bool ok = true;
    for (int c = 1; c <= kHandlingLineColumns && ok; ++c) {
        const Column column = static_cast<Column>(c);
        switch (column) {
        case Column::PercentSubmerged: ok = reader.Whole(column, INT32_MIN, INT32_MAX, percent); break;
        case Column::Gears: ok = reader.Whole(column, kMinGearCount, kMaxGearCount, gears); break;
        case Column::DriveType:
            ok = reader.Choice(column, kDriveTypeLetters, "4, F, R", static_cast<uint8_t>(base.nDriveType), drive);
            break;
        case Column::EngineType:
            ok = reader.Choice(column, kEngineTypeLetters, "P, D, E", EngineTypeCode(base), engine);
            break;
        case Column::Abs: ok = reader.Whole(column, INT32_MIN, INT32_MAX, abs); break;
        case Column::MonetaryValue: ok = reader.Whole(column, 0, UINT32_MAX, money); break;
        case Column::ModelFlags: ok = reader.Hex(column, r.modelFlags); break;
        case Column::HandlingFlags: ok = reader.Hex(column, r.handlingFlags); break;
        case Column::FrontLights: ok = reader.Whole(column, INT32_MIN, INT32_MAX, front); break;
        case Column::RearLights: ok = reader.Whole(column, INT32_MIN, INT32_MAX, rear); break;
        case Column::AnimGroup: ok = reader.Whole(column, INT32_MIN, INT32_MAX, anim); break;
        case Column::MaxVelocity: case Column::EngineAcceleration: case Column::CollisionDamage:
            ok = reader.Double(column, file[c]);
            break;
        default:
            for (const PlainFloatColumn& plain : kPlainFloatColumns)
                if (plain.column == column)
                    ok = reader.Float(column, r.*plain.field);
            break;
        }
    }
    // Values the game cannot survive or does not know, unless the record holds them already (the
    // small codes are checked before they are narrowed to their bytes); then a suspension that
    // cannot travel.
    ok = ok && reader.Accepts(Column::Mass, "Mass", r.Mass, base) && reader.Accepts(Column::TurnMass, "TurnMass", r.TurnMass, base) &&
         reader.Accepts(Column::PercentSubmerged, "nPercentSubmerged", static_cast<double>(percent), base) &&
         reader.Accepts(Column::EngineInertia, "fEngineInertia", r.fEngineInertia, base) &&
         reader.Accepts(Column::Abs, "ABS", static_cast<double>(abs), base) &&
         reader.Accepts(Column::FrontLights, "FrontLights", static_cast<double>(front), base) &&
         reader.Accepts(Column::RearLights, "RearLights", static_cast<double>(rear), base) &&
         reader.Accepts(Column::AnimGroup, "VehicleAnimGroup", static_cast<double>(anim), base);
    r.nPercentSubmerged = static_cast<int32_t>(percent);
    r.nDriveType = static_cast<int8_t>(drive);
    r.nEngineType = static_cast<int8_t>(engine);
    r.nNumberOfGears = static_cast<int8_t>(gears);
    r.ABS = static_cast<int8_t>(abs);
    r.nMonetaryValue = static_cast<uint32_t>(money);
    r.FrontLights = static_cast<int8_t>(front);
    r.RearLights = static_cast<int8_t>(rear);
    r.VehicleAnimGroup = static_cast<int8_t>(anim);
    const bool limitsKept = r.SuspensionUpperLimit == base.SuspensionUpperLimit && r.SuspensionLowerLimit == base.SuspensionLowerLimit;
    if (ok && !SuspensionLimitsFit(r, boat) && !limitsKept)
        ok = reader.Fail(static_cast<int>(Column::UpperLimit),
                         Translate(TextId::LineAboveLowerLimit, {Quoted(reader.Text(Column::UpperLimit)),
                                                                 Untranslated(ShortestFloatText(r.SuspensionLowerLimit))}));
    for (const ConvertedColumn& converted : kConvertedColumns) {
        if (!ok)
            break;
        const double value = converted.toRecord(file[static_cast<int>(converted.column)], r);
        const float stored = static_cast<float>(value);
        ok = reader.Require(converted.column, std::isfinite(stored) && (stored != 0.0f || value == 0.0), TextId::LineOutOfRange);
        r.*converted.field = stored;
    }
    if (ok) {
        // The game's drag balance, from the file's max velocity down to where the drag meets the engine.
        const LoadedSpeeds loaded = LoadLineSpeeds(file[static_cast<int>(Column::MaxVelocity)], r.DragMult,
                                                   file[static_cast<int>(Column::EngineAcceleration)], handlingIndex, r.handlingFlags);
        switch (loaded.balance.outcome) {
        case BalanceOutcome::Ended: r.max_speed = loaded.speeds.topGear; break;
        case BalanceOutcome::NegativeDrag: ok = reader.Fail(Column::Drag, TextId::LineNotNegative); break;
        case BalanceOutcome::TooManySteps: ok = reader.Fail(Column::MaxVelocity, TextId::LineBalanceTooLong); break;
        case BalanceOutcome::EndsAtZero: ok = reader.Fail(Column::MaxVelocity, TextId::LineBalanceEndsAtZero); break;
        case BalanceOutcome::NotFinite: ok = reader.Fail(Column::MaxVelocity, TextId::LineOutOfRange); break;
        }
    }
    if (!ok) {
        parsed.error = reader.error;
        return parsed;
    }
    parsed.ok = true;
    parsed.record = r;
    return parsed;
}

//-----------------------------------------------------------------------------
// [SECTION] Lines of the bike, flying and boat entries
//-----------------------------------------------------------------------------

namespace {

const HandlingField& TableField(const HandlingTableInfo& table, int value) {
    return kHandlingFields[table.firstField + static_cast<size_t>(value)];
}

// The field's name without its table's ("MaxLean" for "Bike.MaxLean").
const char* ShortName(const HandlingField& field) {
    const char* dot = std::strchr(field.name, '.');
    return dot != nullptr ? dot + 1 : field.name;
}

// The shortest text of the shown value that reads back to exactly the stored one.
std::string TableValueText(const HandlingField& field, float stored) {
    if (field.shown == ShownAs::Stored)
        return ShortestFloatText(stored);
    const double shown = ShownValue(field, static_cast<double>(stored));
    std::string text;
    for (int digits = 1; digits <= 17; ++digits) {
        text = DoubleTextWithDigits(shown, digits);
        double read = 0;
        if (ReadDouble(text, read) && static_cast<float>(StoredValue(field, read)) == stored)
            break;
    }
    return text;
}

// A value's number as the game reads it: a decimal number, perhaps followed by letters that the game
// ignores (its own file holds "0.1s"); empty when there is none.
std::string_view TableNumber(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && std::isalpha(static_cast<unsigned char>(text[end - 1])))
        --end;
    const std::string_view number = IsDecimalNumber(text) ? text : text.substr(0, end);
    return IsDecimalNumber(number) ? number : std::string_view();
}

} // namespace

namespace {

std::string TableLine(const std::string& identifier, const HandlingRecord& record, const HandlingTableInfo& table) {
    std::vector<std::string> columns(static_cast<size_t>(table.valueCount));
    const float* values = TableValues(record, table);
    for (int v = 0; v < table.valueCount; ++v)
        columns[TableField(table, v).column] = TableValueText(TableField(table, v), values[v]);
    std::string line(1, table.lineMarker);
    line += ' ' + identifier;
    for (const std::string& column : columns)
        line += ' ' + column;
    return line;
}

} // namespace

std::string FormatHandlingLine(int modelIndex, const HandlingRecord& r, bool* velocityReachable) {
    return CarLine(HandlingLineIdentifier(modelIndex), r, CapturedHandlingIndex(modelIndex), velocityReachable);
}

std::string FormatTableLine(int modelIndex, const HandlingRecord& record, const HandlingTableInfo& table) {
    return TableLine(HandlingLineIdentifier(modelIndex), record, table);
}

std::string FormatUnusedEntryLine(const UnusedEntry& entry, HandlingTable table) {
    const std::string identifier = HandlingIdentifier(entry.handlingIndex);
    const HandlingTableInfo* info = ExtraTableInfo(table);
    return info == nullptr ? CarLine(identifier, entry.record, entry.handlingIndex, nullptr) : TableLine(identifier, entry.record, *info);
}

std::string FormatModelLines(int modelIndex, const HandlingRecord& record, bool* velocityReachable) {
    std::string lines = FormatHandlingLine(modelIndex, record, velocityReachable);
    for (const HandlingTableInfo& table : kExtraTables)
        if (ModelUsesTable(modelIndex, table.table))
            lines += '\n' + FormatTableLine(modelIndex, record, table);
    return lines;
}

ParsedHandlingLine ParseTableLine(std::string_view line, const HandlingRecord& base, const HandlingTableInfo& table) {
    ParsedHandlingLine parsed;
    line = line.substr(0, line.find(';'));
    std::vector<std::string_view> tokens;
    SplitColumns(line, tokens);
    // The marker may stand alone or before the identifier without a space.
    if (!tokens.empty() && tokens[0].size() > 1 && tokens[0][0] == table.lineMarker)
        tokens[0].remove_prefix(1);
    else if (!tokens.empty() && tokens[0].size() == 1 && tokens[0][0] == table.lineMarker)
        tokens.erase(tokens.begin());
    if (tokens.size() != static_cast<size_t>(table.valueCount) + 1) {
        parsed.error = Translate(TextId::TableLineValueCount, {Untranslated(tokens.empty() ? 0 : static_cast<long long>(tokens.size()) - 1),
                                                              Untranslated(table.valueCount)});
        return parsed;
    }
    HandlingRecord r = base;
    float* values = TableValues(r, table);
    for (int v = 0; v < table.valueCount; ++v) {
        const HandlingField& field = TableField(table, v);
        const std::string_view text = tokens[static_cast<size_t>(field.column) + 1];
        // Checked as the float the shown value becomes, as every editor checks it; a converted value
        // is computed from the text's double, so that a written line reads back to its bits.
        TranslatedText why;
        const std::string_view number = TableNumber(text);
        float shownFloat = 0;
        double shown = 0;
        const float held = TableValues(base, table)[v];
        if (number.empty())
            why = Translate(TextId::LineNotNumber, {Quoted(text)});
        else if (!ReadFloat(number, shownFloat) || !ReadDouble(number, shown))
            why = Translate(TextId::LineOutOfRange, {Quoted(text)});
        const float stored = field.shown == ShownAs::Stored ? shownFloat : static_cast<float>(StoredValue(field, shown));
        if (IsEmpty(why) && stored != held && !AcceptsShownValue(field, static_cast<double>(shownFloat), static_cast<double>(held)))
            why = ShownDomainProblem(field, static_cast<double>(shownFloat), Quoted(text));
        if (!IsEmpty(why)) {
            parsed.error = Translate(TextId::LineColumn, {Untranslated(field.column + 1), Untranslated(ShortName(field))});
            Append(parsed.error, why);
            return parsed;
        }
        values[v] = stored;
    }
    parsed.ok = true;
    parsed.record = r;
    return parsed;
}

} // namespace gw
