#pragma once
// Freeing a teacher at one day and period by moving the lesson that holds him elsewhere in its
// class, recursively through at most five classes.
#include "timetable/TimetableRecords.h"

namespace horalis {

// The classes the running FreeTeacherAt calls work in, innermost last. It holds at most five
// ids and is empty between top-level calls.
struct VisitedClassList {
    static constexpr int kCapacity = 5;
    EntityId ids[kCapacity];
    int count = 0;

    bool Contains(EntityId classId) const {
        for (int i = 0; i < count; ++i) {
            if (ids[i] == classId) return true;
        }
        return false;
    }
    bool Full() const { return count == kCapacity; }
};

// The process-wide list; only one arrangement or optimisation step runs at a time.
VisitedClassList& VisitedClasses();

// Tries to move the run that holds the teacher at (day, period) to another place of its class
// (an exchange with a run of equal length, freeing further teachers on the way when the
// recursion allows). askingClass is the class on whose behalf this is done; a class already
// asking, or a sixth nested class, gives false without any change. True when the teacher no
// longer stands in the way at that day and period.
bool FreeTeacherAt(EntityId teacher, int day, int period, EntityId askingClass);

} // namespace horalis
