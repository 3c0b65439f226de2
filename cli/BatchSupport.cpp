/*
 * Holds the helpers shared by the subcommands: option and number parsing, error lines with the
 * failing exit code, JSON and terminal text conversion, the terminal and interrupt flags, and
 * random seeding. OpenProgramFolder is the common start of a command. It checks the folder and its
 * data folder, and refuses on the first file from ReadFiles that cannot be read. It then loads the
 * configuration, school data and settings, resets the worker to class mode, and loads the final
 * timetable into a cleared store.
 */
#include "cli/BatchSupport.h"

#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/SchoolDataLoad.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace horalis {

namespace {

// Written only by the signal handler and read by InterruptRequested.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int signal) {
    // The first signal only sets the flag so the running command can finish; a second one restores
    // the default action and raises it again, ending the process.
    if (interrupted) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    interrupted = 1;
}

bool& TerminalFlag() {
    // Set once at start through SetProgressOnTerminal; false until then.
    static bool terminal = false;
    return terminal;
}

// The reason a file that is there cannot be taken in, or empty. The readers would retry a held
// file for ten seconds and then carry on with an empty table, which must not pass unnoticed
// here; a file beyond the bound is refused before it is read.
std::string UnreadableReason(const std::string& path) {
    const FileReadResult probe = ProbeFile(path);
    switch (probe.status) {
    // A file that is present and readable and a missing file both give an empty reason; a missing
    // file is not refused here.
    case FileReadStatus::Read:
    case FileReadStatus::Missing:
        return {};
    case FileReadStatus::TooLarge:
        return "\"" + path + "\" is too large (" + std::to_string(probe.size) +
               " bytes; the largest file read is " + std::to_string(kLargestReadableFile >> 20) +
               " MB)";
    case FileReadStatus::Unreadable:
        break;
    }
    // Unreadable leaves the switch to reach this message.
    return "cannot read \"" + path + "\"";
}

// One line of a message's Windows-1251 lines, for the terminal.
std::string OneLine(const std::vector<std::string>& lines) {
    std::string text;
    // A separator space goes before every line but the first, and each line is converted by
    // ForTerminal.
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + ForTerminal(line);
    return text;
}

std::vector<std::string> ReadFiles() {
    // FirstUnreadableFile checks these paths in this order and reports the first failure.
    std::vector<std::string> paths;
    for (const char* name : {kSchoolFile, kListsFile, kViewFile, kPrinterFile, kTimetablePrintFile,
                             kExportFile, kArrangementSettingsFile}) {
        paths.push_back(JoinPath(ProgramFolder(), name));
    }
    // Covers every DataFile value from 0 up to kDataFileCount - 1.
    for (int kind = 0; kind < kDataFileCount; ++kind) {
        paths.push_back(DataFilePath(static_cast<DataFile>(kind)));
    }
    paths.push_back(JoinPath(DataFolder(), kTeacherPreferencesFile));
    paths.push_back(JoinPath(DataFolder(), kRoomRestrictionsFile));
    paths.push_back(TimetableFileName(StartTimetable));
    paths.push_back(TimetableFileName(FinalTimetable));
    return paths;
}

} // namespace

bool BatchOptions::Parse(const BatchArguments& args, std::initializer_list<BatchOption> known,
                         std::string& error) {
    // Cleared first so a reused object keeps nothing from an earlier parse.
    values_.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const BatchOption* option = nullptr;
        for (const BatchOption& candidate : known) {
            // A name is matched only exactly, with no abbreviations or "--name=value" forms.
            if (arg == candidate.name) option = &candidate;
        }
        if (!option) {
            // Text starting with "--" is reported as an unknown option, anything else as an
            // unexpected argument.
            error = (arg.rfind("--", 0) == 0 ? "unknown option \"" : "unexpected argument \"") +
                    arg + "\"";
            return false;
        }
        // A repeated option is refused, flags included.
        if (values_.count(arg)) {
            error = "option " + arg + " given twice";
            return false;
        }
        std::string value;
        if (option->takesValue) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--seed --json" makes "--json"
            // the seed text.
            value = args[++i];
        }
        // A flag is stored with an empty value, so its presence is what records it.
        values_[arg] = value;
    }
    return true;
}

const std::string& BatchOptions::Value(const std::string& name) const {
    // The static empty string lets a missing name return a reference that stays valid.
    static const std::string none;
    const auto at = values_.find(name);
    return at == values_.end() ? none : at->second;
}

bool ParseWholeNumber(std::string_view text, long long min, long long max, long long& value) {
    // Only the digits 0 to 9 and at most 18 of them, so there is no sign or space and the value
    // always fits in long long.
    if (text.empty() || text.size() > 18) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    long long parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (parsed < min || parsed > max) return false;
    value = parsed;
    return true;
}

// The part before the first dot must be 0 to 100000000 and an optional fraction has 1 to 9 digits:
// "2.25" gives 2 + 0.2 + 0.05, while "5." and ".5" are refused.
bool ParseSeconds(std::string_view text, double& seconds) {
    const size_t dot = text.find('.');
    long long whole = 0;
    if (!ParseWholeNumber(text.substr(0, dot), 0, 100000000, whole)) return false;
    double fraction = 0;
    if (dot != std::string_view::npos) {
        const std::string_view digits = text.substr(dot + 1);
        long long ignored = 0;
        if (digits.size() > 9 || !ParseWholeNumber(digits, 0, 999999999, ignored)) return false;
        double scale = 0.1;
        for (char c : digits) {
            fraction += (c - '0') * scale;
            scale /= 10;
        }
    }
    seconds = static_cast<double>(whole) + fraction;
    return true;
}

// Always returns kBatchFailed so callers can return the call directly.
int BatchError(std::ostream& err, std::string_view command, std::string_view message) {
    err << command << ": " << message << "\n";
    return kBatchFailed;
}

int BatchWriteFailed(std::ostream& err, std::string_view command, const WriteResult& failure) {
    // Without a path only the reason is printed.
    if (failure.Path().empty()) return BatchError(err, command, failure.Reason());
    return BatchError(err, command, "cannot write \"" + failure.Path() + "\": " + failure.Reason());
}

// A default result with an empty path means every file can be read.
UnreadableFile FirstUnreadableFile() {
    for (const std::string& path : ReadFiles()) {
        std::string reason = UnreadableReason(path);
        if (!reason.empty()) return {path, std::move(reason)};
    }
    return {};
}

int RefuseWithout(CommandNeeds needs, std::string_view command, std::ostream& err) {
    const std::vector<std::string> refusal = CommandRefusal(needs);
    // kBatchDone (0) means nothing is missing; RefuseWithout returns nonzero only after printing
    // the refusal.
    if (refusal.empty()) return kBatchDone;
    return BatchError(err, command, OneLine(refusal));
}

bool ArrangementLogWritable(std::string_view command, std::ostream& err) {
    // The log is created before the arrangement, so an unwritable log fails before any work is
    // done.
    const WriteResult created = ArrangementLog::Create();
    if (created) return true;
    BatchError(err, command,
               "cannot write the arrangement log \"" + ArrangementLog::Path() + "\": " +
                   created.Reason());
    return false;
}

void PrintTimetableWarnings(std::ostream& err) {
    for (const std::vector<std::string>& warning : TakeTimetableWarnings())
        err << "warning: " << OneLine(warning) << "\n";
}

bool ReportSaveRefusal(std::string_view command, std::ostream& err) {
    const std::vector<std::string>& refusal = LastTimetableSaveRefusal();
    // True only when a refusal was printed.
    if (refusal.empty()) return false;
    BatchError(err, command, OneLine(refusal));
    return true;
}

void LoadProgramFolder() {
    // Configuration first, then the school data and tables, then the arrangement settings.
    ReadConfigFiles();
    LoadSchoolDataAndTables();
    LoadArrangementSettings();
}

bool OpenProgramFolder(std::string_view command, std::ostream& err, FolderUse use) {
    const std::string folder = ProgramFolder();
    if (!FolderExists(folder)) {
        BatchError(err, command, "program folder \"" + folder + "\" does not exist");
        return false;
    }
    // The desktop program would create an empty data folder; here that hides a wrong --home.
    if (!FolderExists(DataFolder())) {
        BatchError(err, command, "program folder \"" + folder + "\" has no \"Data\" folder");
        return false;
    }
    // Any unreadable file stops the command before anything is loaded.
    const UnreadableFile unreadable = FirstUnreadableFile();
    if (!unreadable.path.empty()) {
        BatchError(err, command, unreadable.reason);
        return false;
    }
    LoadProgramFolder();
    // As the worker's creation and the main window do at start; every command starts as a
    // fresh program would, in class mode.
    WorkerControl& worker = Worker();
    worker.ImprovementMode = ClassImprovement;
    worker.currentClass = 0;
    worker.stepCounter = 0;
    ClearTimetableStore();
    // FolderUse::ReadOnly marks the timetable files read-only.
    SetTimetableFilesReadOnly(use == FolderUse::ReadOnly);
    ResetTimetableModel();
    LoadTimetable(FinalTimetable, false);
    // Warnings from loading the final timetable are printed at once.
    PrintTimetableWarnings(err);
    return true;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string ForTerminal(std::string_view cp1251) {
    const std::string utf8 = Cp1251ToUtf8(cp1251);
    std::string text;
    text.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        // The '\r' of each "\r\n" pair is dropped after conversion; a lone '\r' is kept.
        if (utf8[i] == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n') continue;
        text += utf8[i];
    }
    return text;
}

void SetProgressOnTerminal(bool terminal) {
    TerminalFlag() = terminal;
}

bool ProgressOnTerminal() {
    return TerminalFlag();
}

void InstallInterruptHandler() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

bool InterruptRequested() {
    return interrupted != 0;
}

bool SeedFromOption(const BatchOptions& options, std::string_view command, std::ostream& err) {
    // Without --seed the generator is seeded from the clock, so runs differ.
    if (!options.Has("--seed")) {
        SeedRandomFromClock();
        return true;
    }
    long long seed = 0;
    // The seed must lie within the unsigned 32-bit range, from 0 to 4294967295.
    if (!ParseWholeNumber(options.Value("--seed"), 0, 4294967295LL, seed)) {
        BatchError(err, command, "--seed needs a whole number from 0 to 4294967295");
        return false;
    }
    SeedRandom(static_cast<uint64_t>(seed));
    return true;
}

} // namespace horalis
