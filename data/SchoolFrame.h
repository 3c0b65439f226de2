#pragma once
// The school's frame as the school settings choose it: the grades taught, the parallel classes,
// the shift of each grade, the afternoon start, and which classes exist. Checked and applied
// without any window.
#include "data/ConfigFiles.h"
#include "data/Records.h"

#include <vector>

namespace horalis {

struct SchoolFrame {
    SchoolSettings school{}; // the record to store
    // The classes that are to exist, by grade - 1 and letter position.
    bool marks[kGrades][kClassLetters] = {};
};

// The frame of the stored settings and classes: every existing class marked.
SchoolFrame CurrentSchoolFrame();

// The record the dialog's choices make of the current one. The grade word, the days of the
// week, the term, the weeks and the shifts of grades outside the range stay as stored.
SchoolSettings ChosenSchoolSettings(const SchoolSettings& current, int firstGrade, int lastGrade,
                                    int maxParallel, int afternoonStart,
                                    const uint8_t (&gradeShift)[kGrades]);

// A class stays when its grade lies in the range and its cell is marked.
bool ClassStays(const SchoolFrame& frame, int grade, uint8_t letter);
// The existing classes the frame removes, in table order.
std::vector<EntityId> ClassesRemovedBy(const SchoolFrame& frame);

// Two classes that stay, share a home room and would learn in one shift; both 0 when none.
struct HomeRoomClash {
    EntityId first = 0;
    EntityId second = 0;
    EntityId room = 0;
    explicit operator bool() const { return first != 0; }
};
HomeRoomClash ShiftClash(const SchoolFrame& frame);

// Stores the frame: School.cfg when the record changed; the removed classes go with everything
// that names them; a class is added for every marked cell without one; every class takes the
// shift of its grade; Classes.csv written when a class changed. The first file that could not be
// written (what could be done is done).
[[nodiscard]] WriteResult ApplySchoolFrame(const SchoolFrame& frame);

} // namespace horalis
