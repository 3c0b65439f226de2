/*
 * Loads the program folder read-only, then computes the timetable counts, the class-side measures
 * and the teacher totals once each. It prints them either as a JSON object with a fixed layout or
 * as aligned text lines. Both printers take the same three values. Once the folder has opened, the
 * command always exits with kBatchDone.
 */
#include "cli/BatchCommands.h"
#include "cli/BatchMeasures.h"
#include "cli/BatchSupport.h"

#include "platform/ProgramFolder.h"
#include "timetable/TimetableFiles.h"

namespace horalis {

namespace {

// Writes one JSON object with its keys in a fixed order. Only the two path strings go through
// JsonString; every other value is a number or the literal true or false.
void PrintJson(std::ostream& out, const TimetableCounts& counts, const ClassSideMeasures& classes,
               const TeacherTotals& teachers) {
    out << "{\n";
    out << "  \"programFolder\": " << JsonString(ProgramFolder()) << ",\n";
    out << "  \"finalTimetable\": " << JsonString(TimetableFileName(FinalTimetable)) << ",\n";
    out << "  \"timetable\": {\"classes\": " << counts.classes
        << ", \"lessons\": " << counts.lessons << ", \"parts\": " << counts.parts
        << ", \"fixedLessons\": " << counts.fixedLessons
        << ", \"combinedLessons\": " << counts.combinedLessons
        << ", \"partsWithRoom\": " << counts.partsWithRoom
        << ", \"consistent\": " << (counts.consistent ? "true" : "false") << "},\n";
    // Draws on two parts of the class measures: the variant's windows, daily maximum and score
    // sum, and the failing class and day counts.
    out << "  \"classMeasures\": {\"windows\": " << classes.variant.windows
        << ", \"maxLessonsTotal\": " << classes.variant.maxLessonsTotal
        << ", \"failingClasses\": " << classes.counts.failingClasses
        << ", \"classes\": " << classes.counts.classes
        << ", \"failingDays\": " << classes.counts.failingDays
        << ", \"days\": " << classes.counts.days << ", \"scoreSum\": " << classes.variant.scoreSum
        << "},\n";
    out << "  \"teacherMeasures\": {\"teachers\": " << teachers.teachers
        << ", \"hoursOver\": " << teachers.hoursOver
        << ", \"violatedPreferences\": " << teachers.violatedPreferences
        << ", \"windows\": " << teachers.windows << ", \"freeDays\": " << teachers.freeDays
        << "}\n";
    out << "}\n";
}

// The labels are padded to one width so that the values line up in a column.
void PrintText(std::ostream& out, const TimetableCounts& counts, const ClassSideMeasures& classes,
               const TeacherTotals& teachers) {
    out << "Final timetable:    " << TimetableFileName(FinalTimetable) << "\n";
    out << "Classes:            " << counts.classes << "\n";
    out << "Lessons:            " << counts.lessons << " (" << counts.parts << " parts, "
        << counts.fixedLessons << " fixed, " << counts.combinedLessons << " of combined groups)\n";
    out << "Rooms:              " << counts.partsWithRoom << " parts with a room planned\n";
    out << "Consistent:         " << (counts.consistent ? "yes" : "no") << "\n";
    out << "Class measures:     ";
    PrintClassSide(out, classes);
    // The newline that ends the class measures line is written here, before the next label.
    out << "\nTeacher measures:   ";
    PrintTeacherSide(out, teachers);
    // The teacher count follows the teacher measures in brackets.
    out << " (" << teachers.teachers << " teachers)\n";
}

} // namespace

int RunStatsCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {{"--json", false}}, error)) return BatchError(err, "stats", error);
    if (!OpenProgramFolder("stats", err, FolderUse::ReadOnly)) return kBatchFailed;
    const TimetableCounts counts = CountTimetable();
    const ClassSideMeasures classes = MeasureClassSide();
    const TeacherTotals teachers = ComputeTeacherTotals();
    // --json takes no value, so its presence alone picks the format.
    if (options.Has("--json")) {
        PrintJson(out, counts, classes, teachers);
    } else {
        PrintText(out, counts, classes, teachers);
    }
    return kBatchDone;
}

} // namespace horalis
