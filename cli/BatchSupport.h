#pragma once
// What the subcommands of horalis-batch share: exit codes, a small option parser, opening the
// program folder the way the desktop program does at start, and the conversion of the
// program's Windows-1251 texts for the terminal.
#include "cli/BatchCommands.h"
#include "data/CommandGuards.h"
#include "platform/WriteResult.h"

#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

namespace horalis {

enum BatchExitCode : int {
    kBatchDone = 0,
    kBatchFindings = 1, // the job ran and found something: data problems, unplaced hours, ...
    kBatchFailed = 2,   // bad argument, missing program folder, unreadable or unwritable file
};

// An option of a subcommand: "--name" alone, or "--name VALUE".
struct BatchOption {
    const char* name;
    bool takesValue;
};

// The options given to one subcommand. Every argument must be a known option, given once.
class BatchOptions {
public:
    // False, with a one-line reason in error, on an unknown or repeated option, a missing value
    // or a stray argument.
    bool Parse(const BatchArguments& args, std::initializer_list<BatchOption> known,
               std::string& error);
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The value of the option; empty when it was not given.
    const std::string& Value(const std::string& name) const;

private:
    std::map<std::string, std::string> values_;
};

// A whole number from min to max written in decimal digits only.
bool ParseWholeNumber(std::string_view text, long long min, long long max, long long& value);
// A non-negative number of seconds, whole or with a decimal fraction ("10", "0.5").
bool ParseSeconds(std::string_view text, double& seconds);

// Writes "<command>: <message>" as one line on err and gives kBatchFailed.
int BatchError(std::ostream& err, std::string_view command, std::string_view message);
// A failed write as one line on err, "<command>: cannot write "<file>": <reason>", and
// kBatchFailed.
int BatchWriteFailed(std::ostream& err, std::string_view command, const WriteResult& failure);

// How a command uses the program folder: ReadOnly commands (stats, summary, check, export) never
// write a file, not even to convert an old timetable file.
enum class FolderUse { Changes, ReadOnly };

// Checks that the program folder and its "Data" folder exist and that every file the program
// reads there can be read and is within the size bound, then loads the configuration records,
// the school data, the arrangement settings and the final timetable as the desktop program does
// at start. On a failure nothing is loaded, a one-line error is written and false returned. A
// timetable file that lost lessons to the load gives a warning on err.
bool OpenProgramFolder(std::string_view command, std::ostream& err,
                       FolderUse use = FolderUse::Changes);
// The first file of the program folder that exists but cannot be read (a folder, FIFO, broken
// link, locked file) or is beyond the size bound, with the one-line reason; empty when none.
struct UnreadableFile {
    std::string path;
    std::string reason;
};
UnreadableFile FirstUnreadableFile();

// The guard of the main window's commands: when the school data lack what the command needs,
// writes the window's message (one line, its lines joined by a blank) and gives kBatchFailed;
// otherwise kBatchDone.
int RefuseWithout(CommandNeeds needs, std::string_view command, std::ostream& err);
// The arrangement log must be writable before a job that reports through it starts: a folder in
// its place is reported at once. False after a one-line error.
bool ArrangementLogWritable(std::string_view command, std::ostream& err);
// Writes each queued warning of the timetable loads as one line "warning: ..." on err.
void PrintTimetableWarnings(std::ostream& err);
// After a save: when the timetable rules refused it, writes their reason and gives true.
bool ReportSaveRefusal(std::string_view command, std::ostream& err);

// The text as a JSON string in double quotes, control characters escaped.
std::string JsonString(const std::string& text);

// Windows-1251 text for the terminal: UTF-8 with LF line ends.
std::string ForTerminal(std::string_view cp1251);

// Whether progress goes to a terminal (redrawn in place) or to a log (whole lines).
void SetProgressOnTerminal(bool terminal);
bool ProgressOnTerminal();

// Ctrl-C (SIGINT) and SIGTERM ask a long optimisation to end early but properly, keeping its
// best variant; a second signal ends the program at once. The program installs it for that
// command only.
void InstallInterruptHandler();
bool InterruptRequested();

// Seeds the random source of this thread with the --seed value, or from the clock as the
// desktop program does at start when none is given. False on a bad value.
bool SeedFromOption(const BatchOptions& options, std::string_view command, std::ostream& err);

} // namespace horalis
