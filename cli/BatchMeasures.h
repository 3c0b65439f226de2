#pragma once
// The measures of the loaded timetable that the batch companion prints: what the class
// optimisation window and the teacher optimisation window judge a variant by, and plain counts
// of the lessons in the store.
#include "regulation/RegulationRecord.h"
#include "optimise/ClassWindowMeasures.h"
#include "optimise/TeacherTotals.h"

#include <ostream>

namespace horalis {

// Lessons of the store within the school week.
struct TimetableCounts {
    int classes = 0;         // class timetables
    int lessons = 0;         // occupied slots (class and period)
    int parts = 0;           // lesson parts with a subject
    int fixedLessons = 0;    // slots marked fixed
    int combinedLessons = 0; // slots of combined groups
    int partsWithRoom = 0;   // parts with a room planned
    bool consistent = true;  // the class records agree with the teacher and room views
};
TimetableCounts CountTimetable();

// "windows 12, max lessons 140, failing classes 3 of 24, failing days 5 of 120, score 2280"
void PrintClassSide(std::ostream& out, const ClassSideMeasures& measures);
// "hours over 0, violated preferences 2, windows 30, free days 17, class windows 0"
void PrintTeacherSide(std::ostream& out, const TeacherTotals& totals);

} // namespace horalis
