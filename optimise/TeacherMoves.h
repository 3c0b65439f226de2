#pragma once
// The moves of the teacher optimisation: exchanges of two runs of a class that the exchange test
// allows, that keep the class's daily-load score and that the teacher statistics of the teachers
// involved accept. Every record passed here must be the store's own. Nothing here allocates.
#include "timetable/TimetableRecords.h"

namespace horalis {

constexpr bool kTeacherStepsKeepClassWindows = true;

// Would exchanging the two equally long runs raise the windows of the class, or of another
// member class of a combined lesson in the runs (the gaps of the two days, counted as the day
// statistics count them)?
bool ExchangeRaisesClassWindows(const ClassTimetable& record, int dayA, int periodA, int dayB,
                                int periodB, int length);

// Exchanges runs A and B of the class when the exchange test passes, the daily-load score does
// not go down (with Regulation No 10 respected) and CompareTeacherStatistics accepts the
// teachers of both runs before and after. True when the exchange was made.
bool TeacherExchange(ClassTimetable& record, int dayA, int periodA, int dayB, int periodB,
                     int length);

// The random exchange of the improvement step in teacher mode: a random run of at most 2
// periods and a random target of its length, neither holding a day-edge lesson.
bool TeacherRandomExchange(ClassTimetable& record);

// Fills one window of the teacher (on a day after a random day, cyclically) by exchanging the
// teacher's first or last lesson of some day with the lesson the same class has at the window's
// time. True when an exchange was made.
bool CloseTeacherWindows(TeacherTimetable& teacher);

// Exchanges the run of the class that the teacher teaches at (day, period) with the run that the
// same class has at (targetDay, targetPeriod), when both are equally long and TeacherExchange
// allows it. A combined group's lesson is not moved here.
bool MoveTeacherLessonTo(TeacherTimetable& teacher, int day, int period, int targetDay,
                         int targetPeriod);

// The per-teacher step after each full pass over the classes in teacher mode: one
// CloseTeacherWindows for every teacher timetable in array order. Returns the number of
// teachers whose timetable changed.
int CloseWindowsOfAllTeachers();

} // namespace horalis
