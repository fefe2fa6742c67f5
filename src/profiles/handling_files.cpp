// Gripwise: handling files in and out of the profile folder.
#include "profiles/handling_files.h"

#include "game/game_handling.h"
#include "handling/handling_fields.h"
#include "handling_text/handling_line.h"
#include "handling/handling_store.h"
#include "handling/handling_tables.h"
#include "handling_text/handling_text.h"
#include "language/language.h"
#include "profiles/profile_library.h"

#include <ctime>
#include <vector>

namespace gw {

namespace {

// Records the failure message, built from the file name and the reason, as the profile outcome and
// returns false, so each failed check in the callers ends in a single return statement.
bool Fail(TextId failed, const std::string& fileName, const TranslatedText& why) {
    SetProfileOutcome(Translate(failed, {QuotedFileName(fileName), why}), why);
    return false;
}

// Who holds each entry, by handling index: its first model, or the entry no model uses.
struct EntryHolder {
    int model = kNoModel;
    const UnusedEntry* unused = nullptr;
};
// Models are walked from last to first so that, where several models share one handling index, the
// lowest model is the last one written and stays as the holder. An unused entry is recorded only
// at an index that no model holds, so a holder never has both a model and an unused entry.
std::vector<EntryHolder> EntryHolders() {
    std::vector<EntryHolder> holders(kHandlingEntryCount);
    for (int model = kModelCount - 1; model >= 0; --model) {
        const int index = HandlingIndexOf(static_cast<uint16_t>(model + kFirstModelId));
        if (index >= 0)
            holders[static_cast<size_t>(index)].model = model;
    }
    for (const UnusedEntry& entry : UnusedEntries())
        if (holders[static_cast<size_t>(entry.handlingIndex)].model == kNoModel)
            holders[static_cast<size_t>(entry.handlingIndex)].unused = &entry;
    return holders;
}

// The entries' lines, each followed by '\n': the car lines, then the bike, flying and boat lines, each
// in index order; `count` the number of lines. The entries no model uses, as the game holds them,
// only in a whole export.
std::string EntryLines(bool changedOnly, int& count) {
    std::string lines;
    count = 0;
    const std::vector<EntryHolder> holders = EntryHolders();
    const auto add = [&](const std::string& line) {
        lines += line + "\n";
        ++count;
    };
    // The car pass visits every index in order. An unused entry is skipped in a changed-only
    // listing: its holder has no model, so the else branch cannot take it either.
    for (const EntryHolder& holder : holders) {
        // A model's car line is written in a whole export, or in a changed-only one when any of
        // its car fields, from 0 up to kCarFieldCount, differ from the factory record.
        if (holder.unused != nullptr && !changedOnly)
            add(FormatUnusedEntryLine(*holder.unused, HandlingTable::Car));
        else if (holder.model != kNoModel && (!changedOnly || FieldsDiffer(Live(holder.model), Factory(holder.model), 0, kCarFieldCount)))
            add(FormatHandlingLine(holder.model, Live(holder.model)));
    }
    // Each extra table gets its own pass over all indices, in kExtraTables order, so its lines
    // come out grouped after the car lines. A model whose only change is in a bike field gets a
    // bike line but no car line in a changed-only listing.
    for (const HandlingTableInfo& table : kExtraTables)
        for (const EntryHolder& holder : holders) {
            const int model = holder.model;
            if (holder.unused != nullptr && !changedOnly && holder.unused->usesTable[static_cast<int>(table.table)])
                add(FormatUnusedEntryLine(*holder.unused, table.table));
            else if (model != kNoModel && ModelUsesTable(model, table.table) &&
                     (!changedOnly || FieldsDiffer(Live(model), Factory(model), table.firstField, static_cast<size_t>(table.valueCount))))
                add(FormatTableLine(model, Live(model), table));
        }
    return lines;
}

// Why the live table cannot be written as lines, naming the first model that cannot; empty when it can.
TranslatedText UnwritableTableLinesProblem() {
    // Models are checked in catalogue order, and the first problem found is returned, so the
    // message names the lowest model that cannot be written.
    for (int model = 0; model < kModelCount; ++model) {
        TranslatedText problem = UnwritableLinesProblem(model);
        if (!IsEmpty(problem))
            return problem;
    }
    return {};
}

std::string UtcNow() {
    // When gmtime fails, the buffer stays empty and the header line simply has no time. The
    // formatted text is 20 characters, which fits in the 32-byte buffer.
    const std::time_t now = std::time(nullptr);
    const std::tm* utc = std::gmtime(&now);
    char text[32] = "";
    if (utc != nullptr)
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", utc);
    return text;
}

} // namespace

// The checks run in order: the name, then whether handling has been captured, then the read capped
// at kMaxHandlingFileBytes, then the parse. The first failure becomes the outcome. Only exceptions
// derived from std::exception are turned into a failure outcome.
bool ImportHandlingFile(const std::string& name) {
    const std::string fileName = name + kHandlingFileExtension;
    try {
        const TranslatedText problem = ProfileNameProblem(name);
        if (!IsEmpty(problem))
            return Fail(TextId::HandlingImportFailed, fileName, problem);
        if (!HandlingCaptured())
            return Fail(TextId::HandlingImportFailed, fileName, Translate(TextId::SettingsNotRegistered));
        std::string text;
        TranslatedText why;
        if (!ReadFolderFile(fileName, kMaxHandlingFileBytes, text, why))
            return Fail(TextId::HandlingImportFailed, fileName, why);
        const HandlingTextOutcome taken = TakeHandlingText(text, 0, HandlingTextTarget::ByIdentifier);
        if (!taken.ok)
            return Fail(TextId::HandlingImportFailed, fileName, taken.text);
        SetProfileOutcome(Translate(TextId::HandlingImported, {QuotedFileName(fileName), taken.text}), taken.text);
        return true;
    } catch (const std::exception& e) {
        return Fail(TextId::HandlingImportFailed, fileName, Untranslated(e.what()));
    }
}

bool ExportHandlingFile(const std::string& name, bool changedOnly) {
    const std::string fileName = name + kHandlingFileExtension;
    try {
        const TranslatedText problem = ProfileNameProblem(name);
        if (!IsEmpty(problem))
            return Fail(TextId::HandlingExportFailed, fileName, problem);
        if (!HandlingCaptured())
            return Fail(TextId::HandlingExportFailed, fileName, Translate(TextId::SettingsNotRegistered));
        // Every model is checked before any line is built, so a table that cannot be written fully
        // produces no file at all, rather than a partial one.
        const TranslatedText unwritable = UnwritableTableLinesProblem();
        if (!IsEmpty(unwritable))
            return Fail(TextId::HandlingExportFailed, fileName, unwritable);
        int count = 0;
        const std::string lines = EntryLines(changedOnly, count);
        if (count == 0)   // a file of no line would not import
            return Fail(TextId::HandlingExportFailed, fileName, Translate(TextId::NothingChanged));
        // The header lines begin with ';' as comments, and the body ends with the ";the end" line.
        std::string text = "; Handling written by Gripwise 1.1 on " + UtcNow() + "\n";
        text += "; " + std::to_string(count) + (changedOnly ? " changed" : "") +
                " lines, as the game's handling.cfg: car lines (identifier and 35 values), then bike (!), flying ($) and boat (%) lines\n";
        text += "; max velocity is the one the game holds, which may be below what its own file says\n";
        text += lines + ";the end\n";
        TranslatedText why;
        if (!WriteFolderFile(name, fileName, text, why))
            return Fail(TextId::HandlingExportFailed, fileName, why);
        SetProfileOutcome(Translate(TextId::HandlingExported, {QuotedFileName(fileName), Untranslated(count)}));
        return true;
    } catch (const std::exception& e) {
        return Fail(TextId::HandlingExportFailed, fileName, Untranslated(e.what()));
    }
}

// Always lists only changed lines. When handling has not been captured, this is reported as having
// nothing changed rather than as an error.
void CopyChangedLines(void (*setClipboard)(const char* text)) {
    if (!HandlingCaptured()) {
        SetProfileOutcome(Translate(TextId::NoChangedLines));
        return;
    }
    const TranslatedText unwritable = UnwritableTableLinesProblem();
    if (!IsEmpty(unwritable)) {
        SetProfileOutcome(Translate(TextId::LinesNotCopied, {unwritable}), unwritable);
        return;
    }
    int count = 0;
    const std::string lines = EntryLines(true, count);
    if (count == 0) {
        SetProfileOutcome(Translate(TextId::NoChangedLines));
        return;
    }
    // The pointer stays valid only while `lines` lives, so a callback that keeps the text must
    // copy it.
    setClipboard(lines.c_str());
    SetProfileOutcome(Translate(TextId::ChangedLinesCopied, {Untranslated(count)}));
}

} // namespace gw
