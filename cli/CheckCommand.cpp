#include "cli/BatchCommands.h"
#include "cli/BatchSupport.h"

#include "output/DataCheck.h"
#include "timetable/TimetableModel.h"

namespace horalis {

int RunCheckCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {}, error)) return BatchError(err, "check", error);
    if (!OpenProgramFolder("check", err, FolderUse::ReadOnly)) return kBatchFailed;
    const DataCheckReport report = CheckSchoolData(WeekDays());
    if (report.Empty()) {
        // The two lines of the all-clear box make one sentence.
        std::string sentence;
        for (const std::string& line : DataCheckAllClearLines()) {
            sentence += (sentence.empty() ? "" : " ") + line;
        }
        out << ForTerminal(sentence) << "\n";
        return kBatchDone;
    }
    // The report begins with an empty line before its first heading.
    std::string text = ForTerminal(report.text);
    while (!text.empty() && text.front() == '\n') text.erase(0, 1);
    out << text;
    if (!text.empty() && text.back() != '\n') out << "\n";
    return kBatchFindings;
}

} // namespace horalis
