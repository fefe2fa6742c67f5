// Gripwise: the profile file format.
//
// Index
// - [SECTION] Reading one setting
// - [SECTION] Writing one setting
// - [SECTION] Parsing a whole profile
// - [SECTION] Writing a whole profile
#include "profiles/profile_format.h"

#include "handling/handling_fields.h"
#include "numbers/number_text.h"
#include "profiles/setting_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <limits>
#include <utility>
#include <vector>

namespace gw {

using nlohmann::json;

namespace {

// "a string", "an array", ... for messages.
TranslatedText Found(const json& value) {
    switch (value.type()) {
    case json::value_t::null: return Untranslated("null");
    case json::value_t::object: return Translate(TextId::FoundObject);
    case json::value_t::array: return Translate(TextId::FoundArray);
    case json::value_t::string: return Translate(TextId::FoundString);
    case json::value_t::boolean: return Translate(TextId::FoundBoolean);
    case json::value_t::binary: return Translate(TextId::FoundBinary);
    case json::value_t::discarded: return Translate(TextId::FoundInvalid);
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return Translate(TextId::FoundNumber);
    }
    return Translate(TextId::FoundUnknown);
}

// "key: why".
TranslatedText KeyedReason(const std::string& key, const TranslatedText& why) {
    TranslatedText reason = Untranslated(key + ": ");
    Append(reason, why);
    return reason;
}

// The library's messages without their "[json.exception.parse_error.101] " prefix.
std::string LibraryMessage(const char* what) {
    std::string text = what;
    if (!text.empty() && text[0] == '[') {
        const size_t end = text.find("] ");
        if (end != std::string::npos)
            text.erase(0, end + 2);
    }
    return text;
}

} // namespace

//-----------------------------------------------------------------------------
// [SECTION] Reading one setting
//-----------------------------------------------------------------------------

namespace {

TextId RangeName(SettingType type) {
    switch (type) {
    case SettingType::Float: return TextId::RangeFloat;
    case SettingType::Int: return TextId::RangeInt;
    case SettingType::Dword: return TextId::RangeDword;
    case SettingType::Int8: return TextId::RangeInt8;
    }
    return TextId::RangeSetting;
}

// The open interval of doubles whose truncation toward zero an integer type holds.
struct TruncationRange {
    double lowExclusive;
    double highExclusive;
};

TruncationRange TruncationRangeOf(SettingType type) {
    switch (type) {
    case SettingType::Int: return {-2147483649.0, 2147483648.0};
    case SettingType::Dword: return {-1.0, 4294967296.0};
    case SettingType::Int8: return {-129.0, 128.0};
    case SettingType::Float: break;
    }
    return {0.0, 0.0};
}

// The inclusive range of an integer type, as 64-bit values.
void IntegerRange(SettingType type, int64_t& low, int64_t& high) {
    switch (type) {
    case SettingType::Int: low = std::numeric_limits<int32_t>::min(); high = std::numeric_limits<int32_t>::max(); return;
    case SettingType::Dword: low = 0; high = std::numeric_limits<uint32_t>::max(); return;
    case SettingType::Int8: low = std::numeric_limits<int8_t>::min(); high = std::numeric_limits<int8_t>::max(); return;
    case SettingType::Float: break;
    }
    low = 0;
    high = 0;
}

template <typename T>
void Stage(StagedSetting& staged, T value) {
    static_assert(sizeof(T) <= sizeof(staged.bits));
    std::memcpy(&staged.bits, &value, sizeof value);
}

// Stages a whole number already known to lie within the type's range.
void StageInteger(StagedSetting& staged, int64_t value) {
    switch (staged.type) {
    case SettingType::Float: Stage(staged, static_cast<float>(value)); return;
    case SettingType::Int: Stage(staged, static_cast<int32_t>(value)); return;
    case SettingType::Dword: Stage(staged, static_cast<uint32_t>(value)); return;
    case SettingType::Int8: Stage(staged, static_cast<int8_t>(value)); return;
    }
}

TranslatedText OutOfRange(const std::string& number, SettingType type) {
    return Translate(TextId::OutOfRangeFor, {Untranslated(number), Translate(RangeName(type))});
}

} // namespace

namespace {

ReadResult ConvertSetting(const SettingEntry& entry, const json& value, StagedSetting& staged, TranslatedText& error) {
    staged.target = entry.target;
    staged.type = entry.typeTag;
    staged.bits = 0;
    staged.entry = &entry;
    const SettingType type = entry.typeTag;

    switch (value.type()) {
    case json::value_t::boolean:
        StageInteger(staged, value.get<bool>() ? 1 : 0);
        return ReadResult::Converted;

    case json::value_t::number_integer: {
        const int64_t number = value.get<int64_t>();
        if (type != SettingType::Float) {
            int64_t low = 0, high = 0;
            IntegerRange(type, low, high);
            if (number < low || number > high) {
                error = OutOfRange(std::to_string(number), type);
                return ReadResult::Failed;
            }
        }
        StageInteger(staged, number);        // every 64-bit integer lies within the float range
        return ReadResult::Converted;
    }

    case json::value_t::number_unsigned: {
        const uint64_t number = value.get<uint64_t>();
        if (type == SettingType::Float) {
            Stage(staged, static_cast<float>(number));
            return ReadResult::Converted;
        }
        int64_t low = 0, high = 0;
        IntegerRange(type, low, high);
        if (number > static_cast<uint64_t>(high)) {
            error = OutOfRange(std::to_string(number), type);
            return ReadResult::Failed;
        }
        StageInteger(staged, static_cast<int64_t>(number));
        return ReadResult::Converted;
    }

    case json::value_t::number_float: {
        const double number = value.get<double>();
        if (std::isnan(number)) {
            error = Translate(TextId::NotANumber);
            return ReadResult::Failed;
        }
        if (type == SettingType::Float) {
            // Beyond this a float rounds to infinity (the float maximum's own shortest text,
            // 3.4028235e38, lies above the maximum but rounds to it).
            if (!(std::fabs(number) < 0x1.ffffffp127)) {
                error = OutOfRange(value.dump(), type);
                return ReadResult::Failed;
            }
            Stage(staged, static_cast<float>(number));
            return ReadResult::Converted;
        }
        const TruncationRange range = TruncationRangeOf(type);
        if (!(number > range.lowExclusive && number < range.highExclusive)) {
            error = OutOfRange(value.dump(), type);
            return ReadResult::Failed;
        }
        // Within the open interval the truncated value is representable: the cast is defined.
        switch (type) {
        case SettingType::Int: Stage(staged, static_cast<int32_t>(number)); break;
        case SettingType::Dword: Stage(staged, static_cast<uint32_t>(number)); break;
        case SettingType::Int8: Stage(staged, static_cast<int8_t>(number)); break;
        case SettingType::Float: break;
        }
        return ReadResult::Converted;
    }

    case json::value_t::null:
    case json::value_t::object:
    case json::value_t::array:
    case json::value_t::string:
    case json::value_t::binary:
    case json::value_t::discarded:
        break;
    }
    error = Translate(TextId::ExpectedNumber, {Found(value)});
    return ReadResult::Failed;
}

} // namespace

ReadResult ReadSetting(const SettingEntry& entry, const json& value, StagedSetting& staged, TranslatedText& error) {
    if (value.empty())                       // null, {} or []
        return ReadResult::Skipped;
    const ReadResult result = ConvertSetting(entry, value, staged, error);
    if (result == ReadResult::Converted && entry.check != nullptr && !entry.check(&staged.bits, error))
        return ReadResult::Failed;
    return result;
}

void StoreSetting(const StagedSetting& staged) {
    switch (staged.type) {
    case SettingType::Float: {
        float value;
        std::memcpy(&value, &staged.bits, sizeof value);
        *static_cast<float*>(staged.target) = value;
        return;
    }
    case SettingType::Int: {
        int32_t value;
        std::memcpy(&value, &staged.bits, sizeof value);
        *static_cast<int32_t*>(staged.target) = value;
        return;
    }
    case SettingType::Dword: {
        uint32_t value;
        std::memcpy(&value, &staged.bits, sizeof value);
        *static_cast<uint32_t*>(staged.target) = value;
        return;
    }
    case SettingType::Int8: {
        int8_t value;
        std::memcpy(&value, &staged.bits, sizeof value);
        *static_cast<int8_t*>(staged.target) = value;
        return;
    }
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Writing one setting
//-----------------------------------------------------------------------------

namespace {

// The JSON value of a registered variable: float as a number (the float widened to a double),
// int and int8 as a signed integer, DWORD as an unsigned integer.
json ValueOf(const SettingEntry& entry) {
    switch (entry.typeTag) {
    case SettingType::Float: return static_cast<double>(*static_cast<const float*>(entry.target));
    case SettingType::Int: return static_cast<int64_t>(*static_cast<const int32_t*>(entry.target));
    case SettingType::Dword: return static_cast<uint64_t>(*static_cast<const uint32_t*>(entry.target));
    case SettingType::Int8: return static_cast<int64_t>(*static_cast<const int8_t*>(entry.target));
    }
    return nullptr;
}

} // namespace

void WriteSetting(const SettingEntry& entry, ProfileDocument& document) { document[entry.key] = ValueOf(entry); }

//-----------------------------------------------------------------------------
// [SECTION] Parsing a whole profile
//-----------------------------------------------------------------------------

namespace {

// The double a document keeps for a number's text: the nearest one, unless that lies exactly halfway
// between two floats while the text does not (a float setting would round it once more, perhaps
// away from the text); then its neighbour on the text's side. So every float setting is the float
// nearest to the number's text, as a handling line reads it (number_text.h).
double CarryingTheNearestFloat(double nearest, std::string_view text) {
    const float once = static_cast<float>(nearest);
    if (!std::isfinite(nearest) || static_cast<double>(once) == nearest)
        return nearest;
    const float other = std::nextafter(once, static_cast<double>(once) < nearest ? HUGE_VALF : -HUGE_VALF);
    const bool halfway = std::isfinite(other) && std::isfinite(once) &&
                         (static_cast<double>(once) + static_cast<double>(other)) / 2.0 == nearest;
    const bool atTheTop = !std::isfinite(once) && std::fabs(nearest) == 0x1.ffffffp127;   // halfway to infinity
    float fromText = 0;
    if (!(halfway || atTheTop) || !ReadFloat(text, fromText) || fromText == once)
        return nearest;
    return std::nextafter(nearest, static_cast<double>(fromText));
}

// The library's DOM builder behind a depth limit, reporting errors instead of throwing.
class BoundedDomParser {
public:
    explicit BoundedDomParser(json& result) : dom_(result, false) {}

    bool null() { return Counted() && dom_.null(); }
    bool boolean(bool value) { return Counted() && dom_.boolean(value); }
    bool number_integer(json::number_integer_t value) { return Counted() && dom_.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Counted() && dom_.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return Counted() && dom_.number_float(CarryingTheNearestFloat(value, text), text);
    }
    bool string(json::string_t& value) { return Counted() && dom_.string(value); }
    bool binary(json::binary_t& value) { return Counted() && dom_.binary(value); }
    bool key(json::string_t& value) { return dom_.key(value); }
    bool start_object(std::size_t size) { return Counted() && Deeper() && dom_.start_object(size); }
    bool end_object() { --depth_; return dom_.end_object(); }
    bool start_array(std::size_t size) { return Counted() && Deeper() && dom_.start_array(size); }
    bool end_array() { --depth_; return dom_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
        error_ = Untranslated(LibraryMessage(ex.what()));
        return false;
    }

    const TranslatedText& error() const { return error_; }

private:
    bool Counted() {
        if (++values_ <= kMaxProfileValues)
            return true;
        error_ = Translate(TextId::TooManyValues, {Untranslated(std::to_string(kMaxProfileValues))});
        return false;
    }

    bool Deeper() {
        if (++depth_ <= kMaxProfileDepth)
            return true;
        error_ = Translate(TextId::NestingTooDeep, {Untranslated(std::to_string(kMaxProfileDepth))});
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int depth_ = 0;
    size_t values_ = 0;
    TranslatedText error_;
};

// Parses the first JSON value of `text` as the library's stream extraction does: an optional
// UTF-8 byte-order mark first, nothing examined after the value.
bool ParseJson(std::string_view text, json& result, TranslatedText& error) {
    BoundedDomParser parser(result);
    const bool ok = json::sax_parse(text.data(), text.data() + text.size(), &parser, nlohmann::json::input_format_t::json,
                                    /*strict=*/false);
    if (ok && !result.is_discarded())
        return true;
    error = IsEmpty(parser.error()) ? Translate(TextId::NotJsonValue) : parser.error();
    return false;
}

// Converts the members of every registered setting into `staged`, looking each key up in
// registry order; a value that cannot be converted is left out, "key: why" appended to `leftOut`.
void StageInRegistryOrder(const SettingRegistry& registry, const json::object_t& members, std::vector<StagedSetting>& staged,
                          std::vector<TranslatedText>& leftOut) {
    staged.clear();
    TranslatedText why;
    for (const SettingEntry& entry : registry) {
        const auto found = members.find(entry.key);
        if (found == members.end())
            continue;
        StagedSetting value;
        switch (ReadSetting(entry, found->second, value, why)) {
        case ReadResult::Skipped: break;
        case ReadResult::Converted: staged.push_back(value); break;
        case ReadResult::Failed: leftOut.push_back(KeyedReason(entry.key, why)); break;
        }
    }
}

// The same in one walk over the members, each key looked up in an index of the registry's keys.
// False when a value fails (the caller then walks in registry order, which names what is left out in
// that order) or when two settings share a key; `staged` is then incomplete.
bool StageInDocumentOrder(const SettingRegistry& registry, const json::object_t& members, std::vector<StagedSetting>& staged) {
    SettingKeyIndex index;
    if (!BuildSettingKeyIndex(registry, index))
        return false;
    staged.clear();
    staged.reserve(registry.size() < members.size() ? registry.size() : members.size());
    TranslatedText why;
    for (const auto& [key, member] : members) {
        const SettingEntry* entry = FindSetting(registry, index, key);
        if (entry == nullptr)
            continue;
        StagedSetting value;
        switch (ReadSetting(*entry, member, value, why)) {
        case ReadResult::Skipped: break;
        case ReadResult::Converted: staged.push_back(value); break;
        case ReadResult::Failed: return false;
        }
    }
    return true;
}

// A handling field's value as a profile holds it, for messages.
TranslatedText Shown(const HandlingField& field, double value) {
    if (field.type == FieldType::Float)
        return Untranslated(ShortestFloatText(static_cast<float>(value)));
    return Untranslated(static_cast<long long>(value));
}

// Orders staged values by the address of their record, each record's values in the order staged.
// The values of one record arrive together (a model's keys are neighbours), so the runs are sorted
// rather than the values.
template <typename RecordOf>
void SortByRecord(std::vector<size_t>& order, const RecordOf& recordOf) {
    struct Run {
        const unsigned char* record;
        size_t begin, end;
    };
    std::vector<Run> runs;
    for (size_t k = 0; k < order.size(); ++k) {
        if (runs.empty() || runs.back().record != recordOf(order[k]))
            runs.push_back({recordOf(order[k]), k, k});
        runs.back().end = k + 1;
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return std::less<>()(a.record, b.record); });
    std::vector<size_t> sorted;
    sorted.reserve(order.size());
    for (const Run& run : runs)
        sorted.insert(sorted.end(), order.begin() + static_cast<std::ptrdiff_t>(run.begin), order.begin() + static_cast<std::ptrdiff_t>(run.end));
    order.swap(sorted);
}

// The staged values of handling fields, record by record: each within its field's domain or the
// value the field holds; a record whose limits the file changes with its limits apart. A value that breaks its
// rule is left out (its `target` cleared, "key why" appended to `leftOut`), and so are both limits
// of a record whose limits would not stay apart (a boat's need not).
void CheckHandlingValues(std::vector<StagedSetting>& staged, std::vector<TranslatedText>& leftOut) {
    std::vector<size_t> order;
    for (size_t i = 0; i < staged.size(); ++i)
        if (staged[i].entry->handlingField != nullptr)
            order.push_back(i);
    const auto recordOf = [&](size_t i) {
        return static_cast<const unsigned char*>(staged[i].target) - staged[i].entry->handlingField->offset;
    };
    SortByRecord(order, recordOf);
    const auto isLimit = [](const HandlingField& field) {
        return field.offset == offsetof(HandlingRecord, SuspensionUpperLimit) ||
               field.offset == offsetof(HandlingRecord, SuspensionLowerLimit);
    };
    for (size_t first = 0; first < order.size();) {
        const auto* heldBytes = recordOf(order[first]);
        HandlingRecord held;
        std::memcpy(&held, heldBytes, sizeof held);
        HandlingRecord candidate = held;
        const SettingEntry* limitEntry = nullptr;
        size_t end = first;
        for (; end < order.size() && recordOf(order[end]) == heldBytes; ++end) {
            StagedSetting& value = staged[order[end]];
            const HandlingField& field = *value.entry->handlingField;
            unsigned char* const candidateField = reinterpret_cast<unsigned char*>(&candidate) + field.offset;
            std::memcpy(candidateField, &value.bits, FieldSize(field));
            const double number = FieldValue(candidate, field);
            if (!AcceptsValue(field.domain, number, FieldValue(held, field))) {
                TranslatedText reason = Untranslated(value.entry->key);
                Append(reason, DomainProblem(field.domain, number, Shown(field, number)));
                leftOut.push_back(reason);
                std::memcpy(candidateField, reinterpret_cast<const unsigned char*>(&held) + field.offset, FieldSize(field));
                value.target = nullptr;
                continue;
            }
            if (field.offset == offsetof(HandlingRecord, SuspensionUpperLimit) ||
                (limitEntry == nullptr && field.offset == offsetof(HandlingRecord, SuspensionLowerLimit)))
                limitEntry = value.entry;
        }
        const bool limitsKept = candidate.SuspensionUpperLimit == held.SuspensionUpperLimit &&
                                candidate.SuspensionLowerLimit == held.SuspensionLowerLimit;
        if (limitEntry != nullptr && !limitsKept && !SuspensionLimitsFit(candidate, limitEntry->boat)) {
            TranslatedText reason = Untranslated(limitEntry->key);
            Append(reason, SuspensionLimitsProblem(candidate));
            leftOut.push_back(reason);
            for (size_t k = first; k < end; ++k)
                if (staged[order[k]].target != nullptr && isLimit(*staged[order[k]].entry->handlingField))
                    staged[order[k]].target = nullptr;
        }
        first = end;
    }
}

// Profiles written before the number of gears had a key of its own hold in ".nEngineType" the
// entry's four bytes from +0x75: the engine type, the number of gears, then two bytes of the game's.
// Such a value means its engine type and, unless the profile gives it, its number of gears.
void ReadFormerEngineTypes(json::object_t& members) {
    static constexpr std::string_view kEngineType = ".nEngineType";
    static constexpr std::string_view kGears = ".nNumberOfGears";
    std::vector<std::pair<std::string, int64_t>> gears;
    for (auto& [key, value] : members) {
        if (key.size() <= kEngineType.size() || key.compare(key.size() - kEngineType.size(), kEngineType.size(), kEngineType) != 0 ||
            !value.is_number_integer())
            continue;
        const int64_t bytes = value.get<int64_t>();
        if (bytes >= std::numeric_limits<int8_t>::min() && bytes <= std::numeric_limits<int8_t>::max())
            continue;
        value = bytes & 0xFF;
        gears.emplace_back(key.substr(0, key.size() - kEngineType.size()) + std::string(kGears), (bytes >> 8) & 0xFF);
    }
    for (const auto& [key, count] : gears)
        members.emplace(key, count);   // kept when the profile gives it
}

} // namespace

bool ParseProfile(std::string_view text, const SettingRegistry& registry, ProfileDocument& document, TranslatedText& error,
                  std::vector<TranslatedText>& leftOut) {
    leftOut.clear();
    try {
        json parsed;
        if (!ParseJson(text, parsed, error))
            return false;
        if (parsed.is_null()) {              // changes no variable, like an empty object
            document = std::move(parsed);
            return true;
        }
        if (!parsed.is_object()) {
            error = Translate(TextId::ExpectedObject, {Found(parsed)});
            return false;
        }

        ReadFormerEngineTypes(parsed.get_ref<json::object_t&>());
        const auto& members = parsed.get_ref<const json::object_t&>();
        std::vector<StagedSetting> staged;
        std::vector<TranslatedText> reasons;
        if (!StageInDocumentOrder(registry, members, staged))
            StageInRegistryOrder(registry, members, staged, reasons);
        CheckHandlingValues(staged, reasons);

        // Every value taken is converted: from here on nothing can fail.
        for (const StagedSetting& value : staged)
            if (value.target != nullptr)
                StoreSetting(value);
        leftOut = std::move(reasons);
        document = std::move(parsed);
        return true;
    } catch (const std::exception& e) {
        error = Untranslated(LibraryMessage(e.what()));
        return false;
    }
}

//-----------------------------------------------------------------------------
// [SECTION] Writing a whole profile
//-----------------------------------------------------------------------------

namespace {

// WriteSetting for every entry of an object document, in one walk over the members and the
// registry in key order. False when the cached key order is not strictly ascending (the caller
// then writes in registry order; whatever this walk stored is overwritten by that).
bool WriteInKeyOrder(const SettingRegistry& registry, ProfileDocument& document) {
    const std::vector<uint32_t>& order = SettingKeyOrder(registry, false);
    auto& members = document.get_ref<json::object_t&>();
    auto member = members.begin();
    const std::string* previous = nullptr;
    for (uint32_t index : order) {
        const SettingEntry& entry = registry[index];
        if (previous != nullptr && !(*previous < entry.key)) {
            SettingKeyOrder(registry, true);
            return false;
        }
        previous = &entry.key;
        int relation = 1;
        while (member != members.end() && (relation = member->first.compare(entry.key)) < 0)
            ++member;
        if (member != members.end() && relation == 0)
            member->second = ValueOf(entry);
        else
            member = members.emplace_hint(member, entry.key, ValueOf(entry));
        ++member;
    }
    return true;
}

} // namespace

bool FormatProfile(const SettingRegistry& registry, ProfileDocument& document, std::string& text, TranslatedText& error) {
    try {
        if (document.is_null())
            document = json::object();
        if (!document.is_object()) {
            error = Translate(TextId::DocumentNotObject, {Found(document)});
            return false;
        }
        if (!WriteInKeyOrder(registry, document)) {
            for (const SettingEntry& entry : registry)
                WriteSetting(entry, document);
        }
        text = document.dump(4);
        text.push_back('\n');
        return true;
    } catch (const std::exception& e) {
        error = Untranslated(LibraryMessage(e.what()));
        return false;
    }
}

} // namespace gw
