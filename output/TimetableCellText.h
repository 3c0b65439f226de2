#pragma once
// The texts of the timetable as the viewer shows them and the export and print write them: the
// display texts of classes, combined groups, subjects, teachers and rooms, the period labels and
// day names, and the items of one cell chosen by the three content boxes. All texts are
// Windows-1251 bytes.
#include "timetable/TimetableRecords.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace horalis {

// Whose timetables are shown (the "Разписание на" choice).
enum TimetableView : int {
    ClassesView = 1,
    TeachersView = 2,
    RoomsView = 3,
};

// Content boxes: bit 1 the first item, 2 the second, 4 the third. The items are, by view:
// classes subject, teacher, room; teachers class, subject, room; rooms class, teacher, subject.
constexpr int kContentFirst = 1;
constexpr int kContentSecond = 2;
constexpr int kContentThird = 4;
// The mask limited to the three boxes; with no box ticked the first item is shown all the same.
int EffectiveContentMask(int mask);
// Number of items the mask shows (1..3).
int ShownItemCount(int mask);

// Display texts; an id without a record gives an empty text.
std::string ClassText(EntityId classId);                  // the symbol
std::string SubjectText(EntityId subject, bool fullName); // name, or the full name
std::string TeacherText(EntityId teacher);                // the whole name
std::string TeacherNumberAndName(EntityId teacher);       // "12 Иван Петров"
std::string RoomText(EntityId room);                      // the number
std::string RoomNumberAndName(EntityId room);             // "101 Физика"
// A class symbol without its grade: the leading digits and blanks dropped ("10 а" -> "а").
std::string WithoutLeadingDigitsAndBlanks(const std::string& symbol);

// A combined group: the grade, a blank and the symbols of its member classes without their
// leading digits and blanks, joined by ", " ("10 а, б"). The members are the classes whose
// hours rows carry the number, in table order; when no row carries it any more (data changed
// since the timetable was made), the classes whose slot at day and period carries it.
std::string CombinedGroupText(int combinedNumber, int day, int period);
// The occupant of a teacher's or room's cell: a class symbol or a combined group.
std::string OccupantText(const OccupancyCell& cell, int day, int period);

// Period p is labelled p before the afternoon start and p - start + 1 from it on.
int PeriodLabel(int period);
// "Понеделник" .. "Събота" for days 0..5; empty for any other day.
const std::string& DayName(int day);

// Number of parts of a slot up to its last occupied one (parts fill from part 0 upwards).
int OccupiedParts(const LessonSlot& slot);

struct CellTextOptions {
    int contentMask = kContentFirst;
    bool fullSubjectNames = false; // class view: subjects by their full names
    // Class view: shortens a teacher's name (the viewer fits it to its column); none keeps the
    // whole name.
    std::function<std::string(std::string_view)> fitTeacherName;
};

// Appends the shown items of one part of a class slot (subject, teacher, room); an empty part
// gives empty items.
void AppendClassPartItems(std::vector<std::string>& items, const LessonSlot& slot, int part,
                          const CellTextOptions& options);
// Appends the shown items of a teacher's (class, subject, room) or a room's (class, teacher,
// subject) cell at day and period; a free cell gives empty items.
void AppendOccupancyItems(std::vector<std::string>& items, int view, const OccupancyCell& cell,
                          int day, int period, int contentMask);

// The viewer's cell: the shown items joined by "|". Class view: the items of part 0 and, with
// groups, those of every further occupied part. Empty when the entity has no timetable or the
// day or period lies outside the week.
std::string ViewerCellText(int view, EntityId id, int day, int period,
                           const CellTextOptions& options, bool groups);

// The periods from the first that holds a lesson on any school day to the last such period.
struct PeriodRange {
    int first = 0;
    int last = -1;
    bool Empty() const { return last < first; }
};
PeriodRange UsedPeriods(const ClassTimetable& record);
PeriodRange UsedPeriods(const OccupancyTimetable& record);
// The largest OccupiedParts of the class's slots in the range over the school days; at least 1.
int LargestPartCount(const ClassTimetable& record, const PeriodRange& range);

} // namespace horalis
