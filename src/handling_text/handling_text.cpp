// Gripwise: blocks of handling lines.
//
// Index
// - [SECTION] Lines and sections
// - [SECTION] Taking a block
#include "handling_text/handling_text.h"

#include "game/game_handling.h"
#include "handling/handling_identifiers.h"
#include "handling_text/handling_line.h"
#include "handling/handling_store.h"
#include "handling/handling_tables.h"
#include "handling/vehicle_catalogue.h"

#include <string>
#include <vector>

namespace gw {

namespace {

//-----------------------------------------------------------------------------
// [SECTION] Lines and sections
//-----------------------------------------------------------------------------

enum class LineKind { Blank, Handling, AnimationGroup, End };

// A line as KindOf leaves it. `text`, `word` and `table` are filled only for a handling line, and
// both views point into the text given to SortLines, so a TextLine must not outlive that text.
struct TextLine {
    int number = 0;                            // from 1
    std::string_view text;                     // without its line end
    std::string_view word;                     // its identifier
    const HandlingTableInfo* table = nullptr;  // a bike, flying or boat line's table; null for a car line
};

// Searches kExtraTables for the table whose marker is `marker`. Any other first character gives
// null, and the line is then read as a car line whose first word is its identifier.
const HandlingTableInfo* TableMarkedBy(char marker) {
    for (const HandlingTableInfo& table : kExtraTables)
        if (table.lineMarker == marker)
            return &table;
    return nullptr;
}

// Matched as a prefix after leading blanks, so ";the end" followed by anything still ends the
// text.
constexpr std::string_view kEndLine = ";the end";

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Checks in this order. The end line comes first, because it is itself a comment and cutting at
// ';' would make it blank. Then the comment is cut, so blanks plus a comment count as blank. Then
// the marker is checked. For "  $ ABC 1.0 ;x" the table is the one marked `$` and the word is
// "ABC". `line.text` keeps the whole line, marker included, for the parser.
LineKind KindOf(TextLine& line) {
    std::string_view text = line.text;
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    if (text.substr(0, kEndLine.size()) == kEndLine)
        return LineKind::End;
    text = text.substr(0, text.find(';'));
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        return LineKind::Blank;
    // The blank check above guarantees `text` is not empty here, so front() is valid.
    if (text.front() == '^')
        return LineKind::AnimationGroup;
    line.table = TableMarkedBy(text.front());
    if (line.table != nullptr) {
        text.remove_prefix(1);
        while (!text.empty() && IsSpace(text.front()))
            text.remove_prefix(1);
    }
    size_t end = 0;
    while (end < text.size() && !IsSpace(text[end]))
        ++end;
    line.word = text.substr(0, end);
    return LineKind::Handling;
}

// Animation group lines are only counted, not kept.
struct SortedLines {
    std::vector<TextLine> handling;   // car, bike, flying and boat lines in the text's order
    int animationGroups = 0;
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";   // UTF-8's, as Notepad saves "UTF-8"

// The text's lines up to `;the end`, by kind; a byte-order mark before the first skipped.
SortedLines SortLines(std::string_view text) {
    SortedLines sorted;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    // Numbers count every line, blank and comment lines too, so a fault names the line as the text
    // numbers it.
    int number = 0;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        TextLine line{++number, text.substr(start, end - start), {}};
        // "\r\n" is one line end, and a lone CR or LF is one each: "A\r\nB\rC" gives lines A, B
        // and C numbered 1 to 3. At the text's end, compare() at position size() does not match,
        // so start becomes size()+1 and the loop stops. A final line end therefore adds no empty
        // line.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        switch (KindOf(line)) {
        // Lines after the end line are never read.
        case LineKind::End: return sorted;
        case LineKind::Blank: break;
        case LineKind::Handling: sorted.handling.push_back(line); break;
        case LineKind::AnimationGroup: ++sorted.animationGroups; break;
        }
    }
    return sorted;
}

//-----------------------------------------------------------------------------
// [SECTION] Taking a block
//-----------------------------------------------------------------------------

constexpr size_t kQuotedWordMax = 24;

// Shows at most 24 bytes and turns control and non-ASCII bytes into '?', one per byte. A
// 30-character word shows its first 24 followed by "...'".
TranslatedText QuotedWord(std::string_view word) {
    std::string text(word.substr(0, kQuotedWordMax));
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
            c = '?';
    return Untranslated("'" + text + (word.size() > kQuotedWordMax ? "...'" : "'"));
}

// Whether every line names one entry (or carries one word): one model's lines.
bool OneIdentifier(const std::vector<TextLine>& lines) {
    // Needs `lines` not to be empty. When the first word names no entry, every line must carry
    // exactly that word; otherwise a line may use another word that resolves to the same entry.
    const int first = FindHandlingIdentifier(lines.front().word);
    for (const TextLine& line : lines) {
        const bool sameWord = line.word == lines.front().word;
        if (!sameWord && (first < 0 || FindHandlingIdentifier(line.word) != first))
            return false;
    }
    return true;
}

// Works on a copy of every live record, so a faulty block leaves the live table untouched.
// `records` is written back only when faultyLines stays 0.
struct Block {
    std::vector<HandlingRecord> records;   // the live table with the block's lines
    std::vector<uint8_t> taken;            // by model index
    // Indexed as table × kHandlingEntryCount + entry, with a car line as table 0.
    std::vector<uint8_t> entryNamed;       // by table (car, bike, flying, boat) and handling index
    TranslatedText firstFault;
    int faultyLines = 0;
    int linesTaken = 0;
    int repeated = 0;                      // lines naming an entry an earlier line named
    int unusedEntries = 0;                 // lines naming an entry no model uses

    // Keeps only the first fault's message but counts every faulty line.
    void Fault(const TranslatedText& why) {
        if (faultyLines++ == 0)
            firstFault = why;
    }
    // One line into one model over what the block gave it so far; `name` names the model (or the
    // entry) when it has no entry of the line's table.
    bool Take(const TextLine& line, int model, const TranslatedText& name) {
        // `base` is the model's record as earlier lines of this block left it, so a car line and a
        // bike line for one model build on each other.
        const HandlingRecord& base = records[static_cast<size_t>(model)];
        if (line.table != nullptr && !ModelUsesTable(model, line.table->table)) {
            Fault(Translate(TextId::BlockNoTable, {Untranslated(line.number), name, Translate(line.table->title)}));
            return false;
        }
        // A car line is read with the model's captured handling index and with whether the model
        // uses the boat table, which decides if the suspension limits are checked.
        const ParsedHandlingLine parsed =
            line.table != nullptr ? ParseTableLine(line.text, base, *line.table)
                                  : ParseHandlingLine(line.text, base, CapturedHandlingIndex(model), ModelUsesTable(model, HandlingTable::Boat));
        if (!parsed.ok) {
            Fault(Translate(TextId::BlockLineFault, {Untranslated(line.number), parsed.error}));
            return false;
        }
        records[static_cast<size_t>(model)] = parsed.record;
        taken[static_cast<size_t>(model)] = 1;
        return true;
    }
};

// An unknown identifier is a fault. Otherwise the line is applied to every model whose entry it
// names, stopping at the first model that refuses it. A line counts once in linesTaken however
// many models share its entry: a good line for an entry of three models adds 1 line and 3 taken
// models.
void TakeByIdentifier(Block& block, const TextLine& line) {
    const int index = FindHandlingIdentifier(line.word);
    if (index < 0) {
        block.Fault(Translate(TextId::BlockUnknownIdentifier, {Untranslated(line.number), QuotedWord(line.word)}));
        return;
    }
    const size_t named = static_cast<size_t>(line.table != nullptr ? static_cast<int>(line.table->table) : 0) * kHandlingEntryCount +
                         static_cast<size_t>(index);
    // Adds 1 when this table and entry were already named by an earlier line.
    block.repeated += block.entryNamed[named];
    block.entryNamed[named] = 1;
    bool used = false, good = true;
    for (int model = 0; model < kModelCount && good; ++model)
        if (HandlingIndexOf(static_cast<uint16_t>(model + kFirstModelId)) == index) {
            used = true;
            good = block.Take(line, model, Untranslated(HandlingIdentifier(index)));
        }
    // A line for an entry no model uses is counted but is no fault, and it changes nothing.
    block.unusedEntries += used ? 0 : 1;
    block.linesTaken += used && good ? 1 : 0;
}

} // namespace

int CountHandlingLines(std::string_view text) { return static_cast<int>(SortLines(text).handling.size()); }

bool HoldsTableLine(std::string_view text) {
    for (const TextLine& line : SortLines(text).handling)
        if (line.table != nullptr)
            return true;
    return false;
}

// The size is checked before any reading. A text holding only animation groups passes both checks
// and ends ok with 0 lines taken.
HandlingTextOutcome TakeHandlingText(std::string_view text, int selectedModel, HandlingTextTarget target) {
    HandlingTextOutcome outcome;
    if (text.size() > kMaxHandlingTextBytes) {
        outcome.text = Translate(TextId::BlockTooLarge, {Untranslated(static_cast<long long>(text.size()))});
        return outcome;
    }
    const SortedLines lines = SortLines(text);
    if (lines.handling.empty() && lines.animationGroups == 0) {
        outcome.text = Translate(TextId::LineNoLine);
        return outcome;
    }
    Block block;
    block.records.reserve(kModelCount);
    for (int model = 0; model < kModelCount; ++model)
        block.records.push_back(Live(model));
    block.taken.assign(kModelCount, 0);
    block.entryNamed.assign(static_cast<size_t>(kHandlingTableCount) * kHandlingEntryCount, 0);
    // One identifier throughout sends every line to the selected model, even when that identifier
    // names no entry or another model's entry.
    const bool toSelected =
        target == HandlingTextTarget::SelectedOrByIdentifier && !lines.handling.empty() && OneIdentifier(lines.handling);
    const TranslatedText selectedName = Untranslated(toSelected ? VehicleCatalogue[selectedModel] : "");
    std::vector<uint8_t> selectedTables(kHandlingTableCount, 0);
    for (const TextLine& line : lines.handling) {
        if (toSelected) {
            // Repeats are counted per table for the selected model: two car lines give 1 repeat.
            uint8_t& seen = selectedTables[line.table != nullptr ? static_cast<size_t>(line.table->table) : 0];
            block.repeated += seen;
            seen = 1;
            block.linesTaken += block.Take(line, selectedModel, selectedName) ? 1 : 0;
        } else {
            TakeByIdentifier(block, line);
        }
    }
    // One faulty line refuses the whole block. The outcome gives the first fault and the count,
    // and nothing live has changed.
    if (block.faultyLines > 0) {
        outcome.text = block.firstFault;
        Append(outcome.text, Translate(TextId::BlockFaultyLines, {Untranslated(block.faultyLines)}));
        return outcome;
    }
    int models = 0;
    // Only models that some line changed are written back to the live table.
    for (int model = 0; model < kModelCount; ++model)
        if (block.taken[static_cast<size_t>(model)]) {
            Live(model) = block.records[static_cast<size_t>(model)];
            TakeGivenValues(model);
            ++models;
        }
    outcome.ok = true;
    outcome.text = Translate(TextId::BlockTaken, {Untranslated(block.linesTaken), Untranslated(models)});
    if (block.repeated > 0)
        Append(outcome.text, Translate(TextId::BlockRepeated, {Untranslated(block.repeated)}));
    if (block.unusedEntries > 0)
        Append(outcome.text, Translate(TextId::BlockUnusedEntries, {Untranslated(block.unusedEntries)}));
    if (lines.animationGroups > 0)
        Append(outcome.text, Translate(TextId::BlockAnimationGroups, {Untranslated(lines.animationGroups)}));
    return outcome;
}

} // namespace gw
