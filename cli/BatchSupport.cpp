#include "cli/BatchSupport.h"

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

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int signal) {
    if (interrupted) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    interrupted = 1;
}

bool& TerminalFlag() {
    static bool terminal = false;
    return terminal;
}

// Exists but is no regular file or cannot be opened. The readers would retry such a file for
// ten seconds and then carry on with an empty table, which must not pass unnoticed here.
bool Unreadable(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return false;
    if (!std::filesystem::is_regular_file(path, ec)) return true;
    std::ifstream in(path, std::ios::binary);
    return !in.is_open();
}

std::vector<std::string> ReadFiles() {
    std::vector<std::string> paths;
    for (const char* name : {kSchoolFile, kListsFile, kViewFile, kPrinterFile, kTimetablePrintFile,
                             kExportFile, kArrangementSettingsFile}) {
        paths.push_back(JoinPath(ProgramFolder(), name));
    }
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
    values_.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const BatchOption* option = nullptr;
        for (const BatchOption& candidate : known) {
            if (arg == candidate.name) option = &candidate;
        }
        if (!option) {
            error = (arg.rfind("--", 0) == 0 ? "unknown option \"" : "unexpected argument \"") +
                    arg + "\"";
            return false;
        }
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
            value = args[++i];
        }
        values_[arg] = value;
    }
    return true;
}

const std::string& BatchOptions::Value(const std::string& name) const {
    static const std::string none;
    const auto at = values_.find(name);
    return at == values_.end() ? none : at->second;
}

bool ParseWholeNumber(std::string_view text, long long min, long long max, long long& value) {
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

int BatchError(std::ostream& err, std::string_view command, std::string_view message) {
    err << command << ": " << message << "\n";
    return kBatchFailed;
}

std::string FirstUnreadableFile() {
    for (const std::string& path : ReadFiles()) {
        if (Unreadable(path)) return path;
    }
    return {};
}

void LoadProgramFolder() {
    ReadConfigFiles();
    LoadSchoolDataAndTables();
    LoadArrangementSettings();
}

bool OpenProgramFolder(std::string_view command, std::ostream& err) {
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
    const std::string unreadable = FirstUnreadableFile();
    if (!unreadable.empty()) {
        BatchError(err, command, "cannot read \"" + unreadable + "\"");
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
    ResetTimetableModel();
    LoadTimetable(FinalTimetable, false);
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
    if (!options.Has("--seed")) {
        SeedRandomFromClock();
        return true;
    }
    long long seed = 0;
    if (!ParseWholeNumber(options.Value("--seed"), 0, 4294967295LL, seed)) {
        BatchError(err, command, "--seed needs a whole number from 0 to 4294967295");
        return false;
    }
    SeedRandom(static_cast<uint64_t>(seed));
    return true;
}

} // namespace horalis
