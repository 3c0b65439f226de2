/*
 * Runs the "archive" subcommand. RunArchiveCommand checks that the program folder exists, then
 * hands the remaining arguments to the store, list, restore or delete action named by the first
 * argument. Store builds a VariantEntry from the next variant number and either the given
 * description (converted from UTF-8 to Windows-1251 and tidied) or a proposed one, then prints the
 * new folder. List writes the entries as a JSON array or as aligned text rows. Restore and Delete
 * first locate the entry with FindVariant. Every failure goes through BatchError, with multi-line
 * messages joined by OneLine.
 */
#include "cli/BatchCommands.h"
#include "cli/BatchSupport.h"

#include "archive/ArchiveTexts.h"
#include "archive/VariantTransfer.h"
#include "archive/Variants.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "util/FieldChecks.h"

#include <cstdio>

namespace horalis {

namespace {

// Prefix of every error line on err, giving lines such as "archive: message".
constexpr const char* kCommand = "archive";

// The lines of a message as one line for stderr.
std::string OneLine(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        // Lines are joined with single spaces, so {"a", "b"} becomes "a b"; each line is converted
        // from Windows-1251 by ForTerminal.
        if (!text.empty()) text += " ";
        text += ForTerminal(line);
    }
    return text;
}

void PrintLines(std::ostream& out, const std::vector<std::string>& lines) {
    // One terminal line per message line, each ending in a newline.
    for (const std::string& line : lines) out << ForTerminal(line) << "\n";
}

// A description on one line: its line ends shown as " | ".
std::string OnOneLine(const std::string& description) {
    std::string text;
    for (size_t i = 0; i < description.size(); ++i) {
        if (description[i] == '\r' || description[i] == '\n') {
            // A "\r\n" pair counts as one line end, so "a\r\nb" becomes "a | b" rather than "a |
            // | b"; a lone '\r' or '\n' gives its own " | ".
            if (description[i] == '\r' && i + 1 < description.size() && description[i + 1] == '\n')
                ++i;
            text += " | ";
        } else {
            text += description[i];
        }
    }
    // The conversion to terminal text runs once over the joined result, after the line ends are
    // gone.
    return ForTerminal(text);
}

std::string IsoTime(const VariantTime& time) {
    // An invalid date gives the empty string, which List's JSON output writes as null.
    if (!DateValid(time)) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year, time.month, time.day);
    std::string iso = text;
    // The time part is appended only when valid, giving "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS".
    if (TimeValid(time)) {
        std::snprintf(text, sizeof text, "T%02d:%02d:%02d", time.hour, time.minute, time.second);
        iso += text;
    }
    return iso;
}

int Store(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {{"--description", true}}, error))
        return BatchError(err, kCommand, error);
    VariantEntry entry;
    // The number is taken first because the proposed description is built from it.
    entry.number = NextVariantNumber();
    entry.description = options.Has("--description")
                            ? TidyVariantDescription(Utf8ToCp1251(options.Value("--description")))
                            : ProposedVariantDescription(entry.number);
    // A description that is empty after tidying is refused with the message for a field that must
    // be filled.
    if (entry.description.empty()) {
        return BatchError(err, kCommand,
                          OneLine(FieldMessageLines(FieldProblem::MustBeFilled,
                                                    Utf8ToCp1251("Описание (коментар)"))));
    }
    const ArchiveOutcome outcome = StoreVariant(entry);
    if (!outcome.Ok())
        return BatchError(err, kCommand, OneLine(ArchiveFailureLines(ArchiveAction::Store, outcome)));
    // On success only the folder reported by the outcome is printed.
    out << outcome.folder << "\n";
    return kBatchDone;
}

int List(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {{"--json", false}}, error)) return BatchError(err, kCommand, error);
    const std::vector<VariantEntry> entries = ListVariants();
    if (options.Has("--json")) {
        out << "[";
        for (size_t i = 0; i < entries.size(); ++i) {
            const VariantEntry& e = entries[i];
            const std::string time = IsoTime(e.time);
            // The first object is preceded by "\n " and later ones by ",\n ", so each object sits
            // on its own line.
            out << (i ? ",\n " : "\n ") << "{\"number\": " << e.number
                << ", \"folder\": " << JsonString(e.folder)
                << ", \"description\": " << JsonString(ForTerminal(e.description))
                << ", \"time\": " << (time.empty() ? "null" : JsonString(time)) << "}";
        }
        // An empty list prints "[]" on one line; otherwise the closing bracket gets its own line.
        out << (entries.empty() ? "]\n" : "\n]\n");
        return kBatchDone;
    }
    if (entries.empty()) {
        out << ForTerminal(NoVariantsText()) << "\n";
        return kBatchDone;
    }
    for (const VariantEntry& e : entries) {
        char number[16];
        // The number is right-aligned in four columns; a larger number simply widens its row.
        std::snprintf(number, sizeof number, "%4d", e.number);
        std::string time = VariantTimeText(e.time);
        // resize cuts the time text to 20 bytes or pads it with spaces, so the descriptions start
        // in one column.
        time.resize(20, ' ');
        out << number << "  " << e.folder << "  " << time << "  " << OnOneLine(e.description)
            << "\n";
    }
    return kBatchDone;
}

// The variant of number N among the listed ones (the one in the folder "Var_%04d" first).
bool FindVariant(const BatchArguments& args, std::ostream& err, VariantEntry& found) {
    long long number = 0;
    // Exactly one argument, a whole number from 1 to INT32_MAX, is accepted; with extra arguments
    // the error names the second one, otherwise it asks for the number.
    if (args.size() != 1 || !ParseWholeNumber(args[0], 1, INT32_MAX, number)) {
        BatchError(err, kCommand, args.size() > 1 ? "unexpected argument \"" + args[1] + "\""
                                                  : "a variant number N >= 1 is required");
        return false;
    }
    bool any = false;
    for (const VariantEntry& entry : ListVariants()) {
        if (entry.number != number) continue;
        // Several entries may share a number: the first match is kept until an entry whose folder
        // equals VariantFolderName for that number replaces it.
        if (!any || entry.folder == VariantFolderName(entry.number)) found = entry;
        any = true;
    }
    // FindVariant has already reported its own errors, so Restore and Delete only return
    // kBatchFailed when it fails.
    if (!any) BatchError(err, kCommand, "no variant " + std::to_string(number) + " in " + ProgramFolder());
    return any;
}

int Restore(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    VariantEntry entry;
    if (!FindVariant(args, err, entry)) return kBatchFailed;
    const ArchiveOutcome outcome = RestoreVariant(entry);
    if (!outcome.Ok())
        return BatchError(err, kCommand,
                          OneLine(ArchiveFailureLines(ArchiveAction::Restore, outcome)));
    PrintLines(out, RestoredLines(outcome.folder));
    return kBatchDone;
}

int Delete(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    VariantEntry entry;
    if (!FindVariant(args, err, entry)) return kBatchFailed;
    const ArchiveOutcome outcome = DeleteVariant(entry);
    if (!outcome.Ok())
        return BatchError(err, kCommand,
                          OneLine(ArchiveFailureLines(ArchiveAction::Delete, outcome)));
    // The path comes from the entry found before deletion, because the variant is gone by then.
    out << "deleted " << VariantFolderPath(entry) << "\n";
    return kBatchDone;
}

} // namespace

int RunArchiveCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) return BatchError(err, kCommand, "store, list, restore or delete is required");
    // Checked here for every action, since none of the actions opens the folder itself.
    if (!FolderExists(ProgramFolder()))
        return BatchError(err, kCommand, "program folder \"" + ProgramFolder() + "\" does not exist");
    // The action name is dropped, so each action parses only its own arguments.
    const BatchArguments rest(args.begin() + 1, args.end());
    if (args[0] == "store") return Store(rest, out, err);
    if (args[0] == "list") return List(rest, out, err);
    if (args[0] == "restore") return Restore(rest, out, err);
    if (args[0] == "delete") return Delete(rest, out, err);
    return BatchError(err, kCommand, "unknown action \"" + args[0] + "\"");
}

} // namespace horalis
