#pragma once
// The process-wide school data: one RecordTable per entity table, and the class grid.
#include "data/RecordTable.h"
#include "data/Records.h"

namespace horalis {

struct SchoolData {
    RecordTable<SubjectRecord> subjects;
    RecordTable<SubjectGroupRecord> subjectGroups;
    RecordTable<StudyPlanRecord> plans;
    RecordTable<PlanHoursRecord> planHours;
    RecordTable<ClassRecord> classes;
    RecordTable<ClassHoursRecord> classHours;
    RecordTable<HourBlockRecord> hourBlocks;
    RecordTable<TeacherRecord> teachers;
    RecordTable<TeacherHoursRecord> teacherHours;
    RecordTable<TeacherPreferenceRecord> teacherPreferences;
    RecordTable<RoomRecord> rooms;
    RecordTable<RoomTeacherLink> roomTeachers;
    RecordTable<RoomSubjectLink> roomSubjects;
    RecordTable<RoomRestrictionRecord> roomRestrictions;
    RecordTable<ClassGroupRecord> classGroups;
    RecordTable<ClassGroupTeacherLink> classGroupTeachers;
    // (grade - 1, LetterIndex) -> class id, 0 where no class exists; rebuilt after every change
    // of the class table.
    EntityId classGrid[kGrades][kClassLetters];
};

SchoolData& Data();
// Empties every table and the class grid (tests; ReleaseSchoolData).
void ResetSchoolData();

} // namespace horalis
