#pragma once
// The contents of the three hour reports: the planned hours by class, the assignments by
// teacher, and the rooms related to teachers and subjects. Each report is a header and lines of
// cell texts (Windows-1251) with the cells drawn on yellow and the rules drawn under them.
#include "output/PageLayout.h"
#include "data/Records.h"

#include <string>
#include <vector>

namespace horalis {

struct ReportLine {
    std::vector<std::string> cells;
    std::vector<bool> yellow;    // total cells
    std::vector<bool> ruleBelow; // a horizontal rule under the cell
    EntityId entity = 0;         // the class, teacher, room or subject of the line
    bool total = false;
};

struct HourReport {
    std::vector<std::string> header;
    std::vector<ReportLine> lines;
    int ColumnCount() const { return static_cast<int>(header.size()); }
    // The header and the lines as a grid (row 0 the header) for export and print.
    TableGrid AsTable() const;
};

// Class hours: "No", "Пар.", "Блок", "Предмет", "1 ср.", "2 ср.", "Групи", "Сб. гр." and the
// teacher columns "Учител 1".. (the empty ones removed from the right, the first always kept).
// One line per class-hours row, classes in the order of the table, and a total line per class
// with the term sums, each block counted once. Teachers are shown as number and name, the name
// shortened by fitName (kept whole when it is empty).
using NameFit = std::function<std::string(const std::string& number, const std::string& name)>;
HourReport ClassHoursReport(const NameFit& fitName = {});
// Columns of the class hours report.
enum ClassHoursColumn { ChNo, ChClass, ChBlock, ChSubject, ChTerm1, ChTerm2, ChGroups, ChCombined, ChTeacher1 };

// Teacher hours: "No", "Учител", "Предмет", "Паралелки", "Часове", "Сб. гр."; one line per
// assignment row of every teacher with rows, and a total line with the sum of the hours.
HourReport TeacherHoursReport();
enum TeacherHoursColumn { ThNo, ThTeacher, ThSubject, ThClasses, ThHours, ThCombined };

// Rooms, teachers and subjects, in one of three layouts.
enum class RoomReportOrder { ByRooms = 0, ByTeachers = 1, BySubjects = 2 };
HourReport SubjectRoomsReport(RoomReportOrder order);
// The numbers of the rooms that admit both the subject and the teacher, joined by ", "; once
// the text passes 200 characters "..." ends it.
std::string AdmittingRooms(EntityId subject, EntityId teacher);
// The weekly hours (current term) a teacher teaches of a subject in morning and in afternoon
// classes, from the classes' hours rows; a combined row counts its first existing class only.
struct ShiftHours {
    int morning = 0;
    int afternoon = 0;
};
ShiftHours TeacherSubjectHours(EntityId teacher, EntityId subject);

// "10 а, б": a grade, a blank and the symbols of the classes of the letter set without their
// leading digits and blanks; empty for grade 0.
std::string GradeClassesText(int grade, const uint8_t (&letters)[kLetterSetSize]);

} // namespace horalis
