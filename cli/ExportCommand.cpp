/*
 * Parses the export subcommand's options, checks the output path, opens the program folder
 * read-only and writes the timetable to one file. There are two paths: --days takes none of the
 * view options and writes the day timetable as CSV; otherwise --kind picks the class, teacher or
 * room view, --format picks CSV or RTF, and --content and --full-names refine the request. Every
 * option check comes before OpenProgramFolder, so a bad command line fails without loading
 * anything. Each failure writes one line on err and returns kBatchFailed.
 */
#include "cli/BatchCommands.h"
#include "cli/BatchSupport.h"

#include "output/DayTimetableExport.h"
#include "output/TimetableExport.h"

#include <filesystem>

namespace horalis {

namespace {

constexpr const char* kCommand = "export";

// The folder of the output file must exist and the file must not be a folder: the writers
// replace the file whole and create no folders.
bool UsableOutput(const std::string& path, std::ostream& err) {
    // The filesystem queries report errors through ec instead of throwing, and an error reads as
    // "not a folder".
    std::error_code ec;
    const std::filesystem::path file(path);
    // A bare name such as "out.csv" has no parent, so its folder is the current one.
    const std::filesystem::path folder =
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
    // A path that ends in a separator, such as "out/", has an empty file name and is refused like
    // an existing folder.
    if (file.filename().empty() || std::filesystem::is_directory(file, ec)) {
        BatchError(err, kCommand, "--out must name a file, not a folder: \"" + path + "\"");
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        BatchError(err, kCommand, "folder \"" + folder.string() + "\" does not exist");
        return false;
    }
    return true;
}

// Turns a writer's result into the exit code: on failure the write error line on err, otherwise a
// line on out naming the created file.
int Written(const WriteResult& written, const std::string& path, std::ostream& out,
            std::ostream& err) {
    if (!written) return BatchWriteFailed(err, kCommand, written);
    out << "Създаден е файл " << path << "\n";
    return kBatchDone;
}

} // namespace

int RunExportCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args,
                       {{"--kind", true},
                        {"--format", true},
                        {"--content", true},
                        {"--full-names", false},
                        {"--days", false},
                        {"--out", true}},
                       error)) {
        return BatchError(err, kCommand, error);
    }
    // Value gives an empty path for a missing option, so --out is checked first.
    if (!options.Has("--out")) return BatchError(err, kCommand, "--out FILE is required");
    const std::string& path = options.Value("--out");

    if (options.Has("--days")) {
        // With --days, giving any of the view options is an error.
        for (const char* other : {"--kind", "--format", "--content", "--full-names"}) {
            if (options.Has(other)) {
                return BatchError(err, kCommand, std::string(other) + " does not go with --days");
            }
        }
        if (!UsableOutput(path, err)) return kBatchFailed;
        if (!OpenProgramFolder(kCommand, err, FolderUse::ReadOnly)) return kBatchFailed;
        // RefuseWithout returns kBatchDone, which is zero, when the data have classes, so any
        // nonzero result means its message is already on err.
        if (RefuseWithout(CommandNeeds::Classes, kCommand, err)) return kBatchFailed;
        return Written(ExportDayTimetableCsv(path), path, out, err);
    }

    TimetableExportOptions request;
    // A missing --kind gives an empty value and falls through to the error branch, so --kind is in
    // effect required; --format below works the same way.
    const std::string& kind = options.Value("--kind");
    if (kind == "classes") {
        request.view = ClassesView;
    } else if (kind == "teachers") {
        request.view = TeachersView;
    } else if (kind == "rooms") {
        request.view = RoomsView;
    } else {
        return BatchError(err, kCommand,
                          "--kind must be classes, teachers or rooms (or use --days)");
    }
    const std::string& format = options.Value("--format");
    if (format != "csv" && format != "rtf") {
        return BatchError(err, kCommand, "--format must be csv or rtf");
    }
    if (options.Has("--content")) {
        // Bits 1, 2 and 4 each select one item, and 7 selects all three; 0 or 8 is refused.
        // Without --content the request keeps its default mask.
        long long mask = 0;
        if (!ParseWholeNumber(options.Value("--content"), 1, 7, mask)) {
            return BatchError(
                err, kCommand,
                "--content needs a mask from 1 to 7 (1, 2 and 4 for the three items)");
        }
        request.contentMask = static_cast<int>(mask);
    }
    if (options.Has("--full-names")) {
        // Only the word-processor export of the class timetables writes full subject names.
        if (format != "rtf" || request.view != ClassesView) {
            return BatchError(err, kCommand,
                              "--full-names goes with --kind classes --format rtf only");
        }
        request.fullSubjectNames = true;
    }
    // The output path is checked before the folder is opened, so a bad path fails without loading
    // data.
    if (!UsableOutput(path, err)) return kBatchFailed;
    if (!OpenProgramFolder(kCommand, err, FolderUse::ReadOnly)) return kBatchFailed;
    if (RefuseWithout(CommandNeeds::Classes, kCommand, err)) return kBatchFailed;
    const WriteResult written =
        format == "csv" ? ExportTimetableCsv(path, request) : ExportTimetableRtf(path, request);
    return Written(written, path, out, err);
}

} // namespace horalis
