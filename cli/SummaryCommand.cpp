/*
 * Prints a read-only summary of the loaded school data. It gives the record count of each table,
 * the classes split by shift, the primary teachers, and the weekly hours of the classes in the
 * current term and of all teachers. The data are read once, and the output is plain text lines on
 * out. A parse or folder error exits with kBatchFailed.
 */
#include "cli/BatchCommands.h"
#include "cli/BatchSupport.h"

#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "platform/ProgramFolder.h"

namespace horalis {

int RunSummaryCommand(const BatchArguments& args, std::ostream& out, std::ostream& err) {
    BatchOptions options;
    std::string error;
    if (!options.Parse(args, {}, error)) return BatchError(err, "summary", error);
    if (!OpenProgramFolder("summary", err, FolderUse::ReadOnly)) return kBatchFailed;
    const SchoolData& data = Data();
    const int term = CurrentTerm();
    int morning = 0, afternoon = 0, classHours = 0;
    for (const ClassRecord& c : data.classes) {
        (c.shift ? afternoon : morning)++;
        // Term 2 takes each class's second-term total; any other term value takes the first-term
        // total.
        classHours += term == 2 ? c.term2Total : c.term1Total;
    }
    int teacherHours = 0, primaryTeachers = 0;
    for (const TeacherRecord& t : data.teachers) {
        // Sums the weekly hours of every teacher, primary or not.
        teacherHours += t.weeklyHours;
        if (t.primaryTeacher) ++primaryTeachers;
    }
    out << "Program folder: " << ProgramFolder() << "\n";
    // The int() casts make these fields print as numbers even when they are stored in a character
    // type.
    out << "Term " << term << ", " << int(School().daysPerWeek) << " school days, grades "
        << int(School().firstGrade) << " to " << int(School().lastGrade) << "\n";
    out << "Subjects:             " << data.subjects.Count() << "\n";
    out << "Subject groups rows:  " << data.subjectGroups.Count() << "\n";
    out << "Study plans:          " << data.plans.Count() << " (" << data.planHours.Count()
        << " hour rows)\n";
    out << "Classes:              " << data.classes.Count() << " (" << morning << " morning, "
        << afternoon << " afternoon)\n";
    out << "Class hours rows:     " << data.classHours.Count() << " (" << data.hourBlocks.Count()
        << " with hour blocks)\n";
    out << "Teachers:             " << data.teachers.Count() << " (" << primaryTeachers
        << " primary)\n";
    out << "Assignments:          " << data.teacherHours.Count() << "\n";
    out << "Preferences:          " << data.teacherPreferences.Count() << "\n";
    out << "Rooms:                " << data.rooms.Count() << " (" << data.roomSubjects.Count()
        << " subject links, " << data.roomTeachers.Count() << " teacher links, "
        << data.roomRestrictions.Count() << " restrictions)\n";
    out << "Combined groups:      " << data.classGroups.Count() << "\n";
    out << "Weekly class hours:   " << classHours << "\n";
    out << "Weekly teacher hours: " << teacherHours << "\n";
    return kBatchDone;
}

} // namespace horalis
