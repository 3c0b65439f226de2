#pragma once
// Where a row read from a data file goes, and which rows a table refuses. The file readers
// parse a row into a zeroed record and offer it here; each returns false when refused.
// Class-hours rows are offered to AddClassHoursRow (data/ClassHours.h) instead.
#include "data/Records.h"

namespace horalis {

bool InsertLoadedSubject(const SubjectRecord& record);
bool InsertLoadedSubjectGroup(const SubjectGroupRecord& record);
bool InsertLoadedPlan(const StudyPlanRecord& record);
bool InsertLoadedPlanHours(const PlanHoursRecord& record);
bool InsertLoadedClass(const ClassRecord& record);
bool InsertLoadedHourBlock(const HourBlockRecord& record);
bool InsertLoadedTeacher(const TeacherRecord& record);
bool InsertLoadedTeacherHours(const TeacherHoursRecord& record);
bool InsertLoadedRoom(const RoomRecord& record);
bool InsertLoadedRoomTeacher(const RoomTeacherLink& record);
bool InsertLoadedRoomSubject(const RoomSubjectLink& record);
bool InsertLoadedClassGroup(const ClassGroupRecord& record);
bool InsertLoadedClassGroupTeacher(const ClassGroupTeacherLink& record);

} // namespace horalis
