/*
 * Builds the three hour reports from the tables returned by Data(). Class hours walk the
 * class-hours table in runs of rows that share a class. Teacher hours walk each teacher's rows
 * through TeacherHoursOf. The room report pairs rooms, teachers and subjects through the link
 * tables in one of three layouts. Every line starts from NewLine with all cells empty, nothing
 * yellow and every rule on. Each builder then fills cells, marks total cells yellow and switches
 * rules off so that the lines of one class, teacher, block or room read as one group.
 */
#include "output/HourReports.h"

#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "platform/Codec1251.h"

#include <algorithm>

namespace horalis {
namespace {

// Shorthand that converts UTF-8 literals to the Windows-1251 text the report cells hold.
std::string W(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}

// The three per-cell vectors always have the same length as the column count. The builders only
// switch yellow on and rules off from this starting state.
ReportLine NewLine(int columns, EntityId entity) {
    ReportLine line;
    line.cells.assign(static_cast<size_t>(columns), std::string());
    line.yellow.assign(static_cast<size_t>(columns), false);
    line.ruleBelow.assign(static_cast<size_t>(columns), true);
    line.entity = entity;
    return line;
}

// Zero gives an empty cell, so a row without hours in a term shows nothing rather than "0".
std::string NumberText(int value) {
    return value != 0 ? std::to_string(value) : std::string();
}

// The room layout writes "-" for zero instead, so a shift without hours still shows a filled cell.
std::string DashedNumber(int value) {
    return value != 0 ? std::to_string(value) : std::string("-");
}

// The classes of a grade and a letter set that exist, in letter order.
std::vector<EntityId> ClassesOfLetters(int grade, const uint8_t (&letters)[kLetterSetSize]) {
    std::vector<EntityId> classes;
    if (grade < 1 || grade > kGrades) return classes;
    for (uint8_t letter : letters) {
        if (letter == 0) break;
        const int position = LetterIndex(letter);
        if (position < 0) continue;
        const EntityId id = ClassAt(grade, position);
        if (id != 0) classes.push_back(id);
    }
    return classes;
}

// The letters as class symbols without their grade, joined by ", ".
std::string MemberSymbols(int grade, const uint8_t (&letters)[kLetterSetSize]) {
    std::string text;
    for (uint8_t letter : letters) {
        if (letter == 0) break;
        const EntityId id = grade >= 1 && grade <= kGrades && LetterIndex(letter) >= 0
                                ? ClassAt(grade, LetterIndex(letter))
                                : 0;
        const std::string symbol = id != 0 ? ClassText(id) : ClassDisplayName(grade, letter);
        if (!text.empty()) text += ", ";
        text += WithoutLeadingDigitsAndBlanks(symbol);
    }
    return text;
}

// An id missing from the teacher table gives an empty text; the same holds for TeacherName below.
std::string TeacherNumber(EntityId teacher) {
    const int at = FindTeacher(teacher);
    return at >= 0 ? FixedText(Data().teachers[at].number) : std::string();
}

std::string TeacherName(EntityId teacher) {
    const int at = FindTeacher(teacher);
    return at >= 0 ? FixedText(Data().teachers[at].name) : std::string();
}

// The distinct subjects of a teacher's assignment rows, in the order of the rows.
std::vector<EntityId> SubjectsOfTeacher(EntityId teacher) {
    std::vector<EntityId> subjects;
    const RowRun run = TeacherHoursOf(teacher);
    for (int i = run.first; i >= 0 && i < run.first + run.count; ++i) {
        const EntityId subject = Data().teacherHours[i].subject;
        if (std::find(subjects.begin(), subjects.end(), subject) == subjects.end())
            subjects.push_back(subject);
    }
    return subjects;
}

} // namespace

// Only the cell texts are carried over: yellow, rules, entity and the total flag stay in the
// report.
TableGrid HourReport::AsTable() const {
    TableGrid grid;
    grid.rows.push_back(header);
    for (const ReportLine& line : lines) grid.rows.push_back(line.cells);
    return grid;
}

// The grade number and a blank come before the letter symbols; grade 0 gives an empty cell.
std::string GradeClassesText(int grade, const uint8_t (&letters)[kLetterSetSize]) {
    if (grade == 0) return {};
    return std::to_string(grade) + " " + MemberSymbols(grade, letters);
}

// ---- Class hours ----

HourReport ClassHoursReport(const NameFit& fitName) {
    HourReport report;
    report.header = {"No", W("Пар."), W("Блок"), W("Предмет"), W("1 ср."), W("2 ср."), W("Групи"), W("Сб. гр.")};
    for (int t = 1; t <= kMaxGroups; ++t) report.header.push_back(W("Учител ") + std::to_string(t));
    const int columns = report.ColumnCount();
    const auto& rows = Data().classHours;
    int classNumber = 0;
    // The table is walked in runs of consecutive rows with the same classId. The inner while moves
    // i past the run, so the for header has no increment. classNumber counts runs from 1.
    for (int i = 0; i < rows.Count();) {
        const EntityId classId = rows[i].classId;
        ++classNumber;
        int term1 = 0;
        int term2 = 0;
        const size_t firstLine = report.lines.size();
        std::string lastSubject;
        const int first = i;
        while (i < rows.Count() && rows[i].classId == classId) ++i;
        for (int j = first; j < i; ++j) {
            const ClassHoursRecord row = rows[j];
            ReportLine line = NewLine(columns, classId);
            // A block's number and hours are written and summed only on its first row, so rows
            // sharing a block count once. For example, rows with blocks 1, 1, 2 and term-1 hours
            // 2, 2, 3 give a term-1 total of 5.
            const bool blockStart = j == first || rows[j - 1].block != row.block;
            if (j == first) {
                line.cells[ChNo] = std::to_string(classNumber);
                line.cells[ChClass] = ClassText(classId);
            }
            if (blockStart) {
                line.cells[ChBlock] = std::to_string(row.block);
                line.cells[ChTerm1] = NumberText(row.term1Hours);
                line.cells[ChTerm2] = NumberText(row.term2Hours);
                term1 += row.term1Hours;
                term2 += row.term2Hours;
            }
            const std::string subject = SubjectText(row.subject, false);
            // A subject equal to the one on the line above is left blank. lastSubject starts empty
            // for each class.
            if (subject != lastSubject) line.cells[ChSubject] = subject;
            lastSubject = subject;
            // A group count below 2 leaves the cell blank.
            if (row.groups >= 2) line.cells[ChGroups] = std::to_string(row.groups);
            // With explicit letters, the cell lists those class symbols within this class's grade.
            // Otherwise the text of the combined group number is used, with its leading digits and
            // blanks removed.
            if (row.combinedNumber != 0)
                line.cells[ChCombined] =
                    row.combinedLetters[0] != 0
                        ? MemberSymbols(GradeOfClass(classId), row.combinedLetters)
                        : WithoutLeadingDigitsAndBlanks(CombinedGroupText(row.combinedNumber, 0, 0));
            for (int t = 0; t < kMaxGroups; ++t) {
                const EntityId teacher = row.teachers[t];
                // Empty slots and ids missing from the teacher table leave the cell blank, which
                // lets the column be dropped below.
                if (teacher == 0 || FindTeacher(teacher) < 0) continue;
                const std::string number = TeacherNumber(teacher);
                // fitName, when set, receives the number and the full name and returns the name to
                // print; the number is never shortened.
                const std::string name = fitName ? fitName(number, TeacherName(teacher)) : TeacherName(teacher);
                line.cells[static_cast<size_t>(ChTeacher1 + t)] = number + " " + name;
            }
            report.lines.push_back(std::move(line));
        }
        // Every class gets a total line, even with a single row; only its two term cells are
        // yellow.
        ReportLine total = NewLine(columns, classId);
        total.total = true;
        total.cells[ChTerm1] = NumberText(term1);
        total.cells[ChTerm2] = NumberText(term2);
        total.yellow[ChTerm1] = total.yellow[ChTerm2] = true;
        report.lines.push_back(std::move(total));

        // Rules: the lines of one block stand together, except in the hour columns wherever
        // the next line shows hours; the class's last line is ruled all across.
        for (size_t l = firstLine; l + 1 < report.lines.size(); ++l) {
            // The loop stops before the class's total line, which keeps every rule from NewLine.
            // For blocks 1, 1, 2 the first line has no rules (its next line continues the block),
            // while the second and third are ruled across.
            ReportLine& line = report.lines[l];
            const ReportLine& next = report.lines[l + 1];
            const bool nextStartsBlock = next.total || !next.cells[ChBlock].empty();
            for (int c = 0; c < columns; ++c) {
                const bool hourColumn = c == ChTerm1 || c == ChTerm2;
                line.ruleBelow[static_cast<size_t>(c)] =
                    nextStartsBlock || (hourColumn && !next.cells[static_cast<size_t>(c)].empty());
            }
        }
    }
    // Teacher columns empty in every line go from the right; the first always stays.
    int keep = columns;
    // With no lines at all, all_of is true, so every teacher column but the first goes.
    while (keep > ChTeacher1 + 1) {
        const size_t c = static_cast<size_t>(keep - 1);
        const bool empty = std::all_of(report.lines.begin(), report.lines.end(),
                                       [c](const ReportLine& line) { return line.cells[c].empty(); });
        if (!empty) break;
        --keep;
    }
    // Header and the three per-line vectors are cut to the same width so ColumnCount stays true
    // for every line.
    report.header.resize(static_cast<size_t>(keep));
    for (ReportLine& line : report.lines) {
        line.cells.resize(static_cast<size_t>(keep));
        line.yellow.resize(static_cast<size_t>(keep));
        line.ruleBelow.resize(static_cast<size_t>(keep));
    }
    return report;
}

// ---- Teacher hours ----

HourReport TeacherHoursReport() {
    HourReport report;
    report.header = {"No", W("Учител"), W("Предмет"), W("Паралелки"), W("Часове"), W("Сб. гр.")};
    const int columns = report.ColumnCount();
    for (const TeacherRecord& teacherRecord : Data().teachers) {
        const EntityId teacher = teacherRecord.id;
        const RowRun run = TeacherHoursOf(teacher);
        // Teachers without assignment rows get no lines and no total.
        if (run.count == 0) continue;
        int sum = 0;
        for (int i = run.first; i < run.first + run.count; ++i) {
            const TeacherHoursRecord row = Data().teacherHours[i];
            ReportLine line = NewLine(columns, teacher);
            // Number and name appear only on the teacher's first row.
            if (i == run.first) {
                line.cells[ThNo] = FixedText(teacherRecord.number);
                line.cells[ThTeacher] = FixedText(teacherRecord.name);
            }
            line.cells[ThSubject] = SubjectText(row.subject, false);
            line.cells[ThClasses] = GradeClassesText(row.grade, row.letters);
            line.cells[ThHours] = NumberText(row.hours);
            // The combined column shows "Да" only for combined rows, otherwise blank.
            if (row.combined) line.cells[ThCombined] = W("Да");
            sum += row.hours;
            // Number and name are ruled only where another teacher begins.
            line.ruleBelow[ThNo] = line.ruleBelow[ThTeacher] = false;
            report.lines.push_back(std::move(line));
        }
        // One total line per teacher, even with a single row, with only the hours cell yellow.
        ReportLine total = NewLine(columns, teacher);
        total.total = true;
        total.cells[ThHours] = NumberText(sum);
        total.yellow[ThHours] = true;
        report.lines.push_back(std::move(total));
    }
    return report;
}

// ---- Rooms, teachers and subjects ----

std::string AdmittingRooms(EntityId subject, EntityId teacher) {
    // Rooms are taken in table order; only those for which RoomAccepts is true for both the
    // subject and the teacher are listed.
    std::string text;
    for (const RoomRecord& room : Data().rooms) {
        if (!RoomAccepts(room.id, subject, teacher)) continue;
        if (!text.empty()) text += ", ";
        text += FixedText(room.number);
        // The length is checked after each number is appended, so the text may exceed 200 by one
        // number before "..." ends it.
        if (text.size() > 200) {
            text += "...";
            break;
        }
    }
    return text;
}

ShiftHours TeacherSubjectHours(EntityId teacher, EntityId subject) {
    ShiftHours hours;
    const RowRun run = TeacherHoursOf(teacher);
    // Term 2 reads term2Hours; any other current term reads term1Hours.
    const bool secondTerm = CurrentTerm() == 2;
    for (int i = run.first; i >= 0 && i < run.first + run.count; ++i) {
        const TeacherHoursRecord row = Data().teacherHours[i];
        if (row.subject != subject) continue;
        std::vector<EntityId> classes = ClassesOfLetters(row.grade, row.letters);
        // A combined row counts only its first existing class. For example, a combined grade-10
        // row over two classes that each plan 3 hours adds 3, not 6.
        if (row.combined && classes.size() > 1) classes.resize(1);
        for (EntityId classId : classes) {
            // Class ids absent from the class table are skipped.
            const int at = FindClass(classId);
            if (at < 0) continue;
            const RowRun own = ClassHoursOf(classId);
            int sum = 0;
            // Every hours row of the class for this subject is summed, whichever teachers it
            // names.
            for (int j = own.first; j >= 0 && j < own.first + own.count; ++j) {
                const ClassHoursRecord& hoursRow = Data().classHours[j];
                if (hoursRow.subject == subject)
                    sum += secondTerm ? hoursRow.term2Hours : hoursRow.term1Hours;
            }
            (Data().classes[at].shift ? hours.afternoon : hours.morning) += sum;
        }
    }
    return hours;
}

namespace {

// For each room, the first line carries the room's number and name. Every teacher with assignment
// rows who is linked to the room then gets one line per subject of theirs that is also linked to
// the room. A room with no match keeps its bare first line, and a total line is added only when
// some hours are nonzero.
HourReport RoomsLayout() {
    HourReport report;
    report.header = {"No", W("Име"), W("Учител"), W("Предмет"), W("Сутрин"), W("Следобед")};
    const int columns = report.ColumnCount();
    for (const RoomRecord& room : Data().rooms) {
        ReportLine first = NewLine(columns, room.id);
        first.cells[0] = FixedText(room.number);
        first.cells[1] = FixedText(room.name);
        std::vector<ReportLine> lines;
        ShiftHours sum;
        for (const TeacherRecord& teacher : Data().teachers) {
            if (TeacherHoursOf(teacher.id).count == 0 ||
                !LinksAccept(Data().roomTeachers, room.id, teacher.id))
                continue;
            bool teacherShown = false;
            for (EntityId subject : SubjectsOfTeacher(teacher.id)) {
                if (!LinksAccept(Data().roomSubjects, room.id, subject)) continue;
                // The first produced line is a copy of the line holding the room's number and
                // name.
                ReportLine line = lines.empty() ? first : NewLine(columns, room.id);
                // teacherShown puts the teacher's number and name on their first subject line
                // only.
                if (!teacherShown)
                    line.cells[2] = FixedText(teacher.number) + " " + FixedText(teacher.name);
                teacherShown = true;
                line.cells[3] = SubjectText(subject, false);
                const ShiftHours hours = TeacherSubjectHours(teacher.id, subject);
                line.cells[4] = DashedNumber(hours.morning);
                line.cells[5] = DashedNumber(hours.afternoon);
                sum.morning += hours.morning;
                sum.afternoon += hours.afternoon;
                lines.push_back(std::move(line));
            }
        }
        if (lines.empty()) lines.push_back(first);
        for (ReportLine& line : lines) report.lines.push_back(std::move(line));
        if (sum.morning != 0 || sum.afternoon != 0) {
            ReportLine total = NewLine(columns, room.id);
            total.total = true;
            total.cells[4] = DashedNumber(sum.morning);
            total.cells[5] = DashedNumber(sum.afternoon);
            total.yellow[4] = total.yellow[5] = true;
            report.lines.push_back(std::move(total));
        }
    }
    return report;
}

// One line per subject of each teacher, with the admitting rooms. A teacher without subjects still
// gets a line with number and name, and the first subject line carries them.
HourReport TeachersLayout() {
    HourReport report;
    report.header = {"", W("Име"), W("Предмет"), W("Кабинети")};
    const int columns = report.ColumnCount();
    for (const TeacherRecord& teacher : Data().teachers) {
        ReportLine line = NewLine(columns, teacher.id);
        line.cells[0] = FixedText(teacher.number);
        line.cells[1] = FixedText(teacher.name);
        const std::vector<EntityId> subjects = SubjectsOfTeacher(teacher.id);
        if (subjects.empty()) report.lines.push_back(line);
        for (size_t s = 0; s < subjects.size(); ++s) {
            ReportLine subjectLine = s == 0 ? line : NewLine(columns, teacher.id);
            subjectLine.cells[2] = SubjectText(subjects[s], false);
            subjectLine.cells[3] = AdmittingRooms(subjects[s], teacher.id);
            report.lines.push_back(std::move(subjectLine));
        }
    }
    return report;
}

// Teachers of each subject are gathered from all teacher-hours rows in table order, distinct and
// present in the teacher table. A subject without teachers still gets its own line.
HourReport SubjectsLayout() {
    HourReport report;
    report.header = {"No", W("Име"), W("Учител"), W("Кабинети")};
    const int columns = report.ColumnCount();
    for (const SubjectRecord& subject : Data().subjects) {
        ReportLine line = NewLine(columns, subject.id);
        line.cells[0] = FixedText(subject.number);
        line.cells[1] = FixedText(subject.name);
        std::vector<EntityId> teachers;
        for (const TeacherHoursRecord& row : Data().teacherHours) {
            const EntityId teacher = row.teacher; // a packed field: copied before find binds it
            if (row.subject == subject.id && FindTeacher(teacher) >= 0 &&
                std::find(teachers.begin(), teachers.end(), teacher) == teachers.end())
                teachers.push_back(teacher);
        }
        if (teachers.empty()) report.lines.push_back(line);
        for (size_t t = 0; t < teachers.size(); ++t) {
            ReportLine teacherLine = t == 0 ? line : NewLine(columns, subject.id);
            teacherLine.cells[2] = TeacherNumberAndName(teachers[t]);
            teacherLine.cells[3] = AdmittingRooms(subject.id, teachers[t]);
            report.lines.push_back(std::move(teacherLine));
        }
    }
    return report;
}

} // namespace

// Any order other than ByTeachers and BySubjects gives the room layout.
HourReport SubjectRoomsReport(RoomReportOrder order) {
    HourReport report = order == RoomReportOrder::ByTeachers   ? TeachersLayout()
                        : order == RoomReportOrder::BySubjects ? SubjectsLayout()
                                                               : RoomsLayout();
    // The first three columns are ruled only above a line that fills them.
    for (size_t l = 0; l < report.lines.size(); ++l) {
        // A cell is ruled below only when the next line fills it or when it is on the last line.
        // Consecutive lines with a blank cell in that column therefore join the group above. The
        // size check bounds c; all three layouts have at least four columns.
        for (size_t c = 0; c < 3 && c < report.lines[l].cells.size(); ++c)
            report.lines[l].ruleBelow[c] =
                l + 1 == report.lines.size() || !report.lines[l + 1].cells[c].empty();
    }
    return report;
}

} // namespace horalis
