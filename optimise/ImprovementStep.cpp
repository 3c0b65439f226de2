#include "optimise/ImprovementStep.h"

#include "optimise/ClassMoves.h"
#include "optimise/MoveSupport.h"
#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "optimise/TeacherMoves.h"
#include "timetable/RoomLinkIndex.h"

namespace horalis {

namespace {

constexpr int kPassesBeforeJump = 5; // steps over all classes before a jump to a random class

// The improving moves of step 1: at most one of them acts.
bool TidyClass(ClassTimetable& record) {
    return MoveZeroHourLessons(record) || FillGaps(record) || BalanceLongDays(record) ||
           MoveDayEdgeLessons(record);
}

// The daily-load moves of step 4 (they do nothing while the rules are not respected).
bool RepairDailyLoad(ClassTimetable& record) {
    if (!RegulationRespected()) return false;
    if (RelieveOverfullDay(record) || SpreadEasySubjects(record)) return true;
    const bool improved = ImproveRegulationScore(record);
    return SpreadDifficultSubjects(record) || improved;
}

} // namespace

bool ImproveClassAt(int position) {
    std::vector<ClassTimetable>& classes = Timetable().classes;
    if (position < 0 || position >= static_cast<int>(classes.size())) return false;
    ClassTimetable& record = classes[position];
    const RoomLinkScope links;
    bool changed = TidyClass(record);
    changed = (InTeacherMode() ? TeacherRandomExchange(record) : RandomExchange(record)) || changed;
    changed = ShiftBlockInDay(record) || changed;
    changed = RepairDailyLoad(record) || changed;
    changed = RefreshRooms(record) || changed;
    return changed;
}

void ImprovementStep() {
    WorkerControl& control = Worker();
    const int count = static_cast<int>(Timetable().classes.size());
    if (count == 0) return;
    const RoomLinkScope links;
    if (control.currentClass < 0 || control.currentClass >= count) control.currentClass = 0;
    ImproveClassAt(control.currentClass);

    control.currentClass = control.currentClass + 1 < count ? control.currentClass + 1 : 0;
    if (control.currentClass == 0 && InTeacherMode()) CloseWindowsOfAllTeachers();

    // After about five passes the order is broken up at a random class.
    if (++control.stepCounter > kPassesBeforeJump * count) {
        control.stepCounter = 0;
        if (count > 1) control.currentClass = random(count);
    }
}

} // namespace horalis
