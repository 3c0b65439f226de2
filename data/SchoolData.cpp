/*
 * Holds the single process-wide SchoolData, which is built on the first call of Data(), and
 * empties it table by table.
 */
#include "data/SchoolData.h"

#include <cstring>

namespace horalis {

SchoolData& Data() {
    static SchoolData data{};
    return data;
}

void ResetSchoolData() {
    SchoolData& d = Data();
    d.subjects.Clear();
    d.subjectGroups.Clear();
    d.plans.Clear();
    d.planHours.Clear();
    d.classes.Clear();
    d.classHours.Clear();
    d.hourBlocks.Clear();
    d.teachers.Clear();
    d.teacherHours.Clear();
    d.teacherPreferences.Clear();
    d.rooms.Clear();
    d.roomTeachers.Clear();
    d.roomSubjects.Clear();
    d.roomRestrictions.Clear();
    d.classGroups.Clear();
    d.classGroupTeachers.Clear();
    // Zeroing the grid marks every cell as having no class, matching the emptied class table.
    std::memset(d.classGrid, 0, sizeof d.classGrid);
}

} // namespace horalis
