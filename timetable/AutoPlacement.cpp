/*
 * Places a lesson automatically, first fit, into one class's timetable. PlaceLessonAutomatically
 * tries periods from the shift start round to just before it, and every day for each period.
 * PlaceOpen rejects a run whose slots are taken or blocked, whose subject is already on that day,
 * or whose teachers are busy. Rooms are found for the run, or cleared when rooms are off, before
 * PutLesson writes it. When nothing fits, ReportUnplannedLesson sets the shared hoursLeftUnplanned
 * flag and appends a log line, writing the header only while the flag is clear.
 */
#include "timetable/AutoPlacement.h"

#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/DataWrites.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"
#include "platform/Codec1251.h"
#include "timetable/LessonPlacement.h"
#include "timetable/RoomSearch.h"
#include "timetable/TimetableModel.h"

#include <cstring>
#include <string>

namespace horalis {

namespace {

// Empty, unblocked slots, the subject not yet on the day, and every teacher free.
bool PlaceOpen(const ClassTimetable& record, const LessonSlot& content, int day, int period,
               int count) {
    // The day's row of slots; every check below reads only this day.
    const LessonSlot* slots = record.slots[day];
    // Each of the count periods must be free, not only the first.
    for (int p = period; p < period + count; ++p) {
        if (IsOccupied(slots[p]) || (slots[p].flags & SlotBlocked)) return false;
    }
    // The whole day is scanned, so the subject at any period rules the day out; a subject of 0
    // blocks nothing.
    const EntityId subject = content.subject[0];
    for (int p = 0; p < kPeriods; ++p) {
        if (subject != 0 && slots[p].subject[0] == subject) return false;
    }
    // The setting decides whether IsTeacherBusy also honours teacher preferences.
    const bool preferences = Settings().RespectTeacherPreferences;
    // A teacher of 0 is an empty place in the lesson and is skipped.
    for (EntityId teacher : content.teacher) {
        if (teacher != 0 && IsTeacherBusy(teacher, day, period, count, preferences)) return false;
    }
    return true;
}

} // namespace

void ReportUnplannedLesson(const ClassTimetable& record, int count, const LessonSlot& content) {
    // Converted once to single-byte text and reused on every call.
    static const std::string header = Utf8ToCp1251("\r\n Непланирани часове\r\n");
    static const std::string hours = Utf8ToCp1251(" ч.");
    TimetableModel& model = Timetable();
    // The header goes in only when the flag is clear, so later unplanned lessons share one header.
    if (!model.hoursLeftUnplanned) NoteDataWrite(ArrangementLog::Append(header));
    model.hoursLeftUnplanned = true;

    const SchoolData& data = Data();
    std::string line = "\r\n ";
    // A class, subject or teacher with no row is left out of the line rather than failing it.
    const int classRow = FindClass(record.classId);
    if (classRow >= 0) line += TextOf(data.classes[classRow].symbol);
    const int subjectRow = FindSubject(content.subject[0]);
    if (subjectRow >= 0) {
        line += ", ";
        line += TextOf(data.subjects[subjectRow].name);
    }
    // The hours follow as the count with the hours suffix, after the class and subject.
    line += ", " + std::to_string(count) + hours;
    for (EntityId teacher : content.teacher) {
        const int teacherRow = FindTeacher(teacher);
        if (teacherRow < 0) continue;
        line += ", ";
        line += TextOf(data.teachers[teacherRow].name);
    }
    NoteDataWrite(ArrangementLog::Append(line));
}

bool PlaceLessonAutomatically(ClassTimetable& record, int count, const LessonSlot& content) {
    // A lesson with no parts, or a count below 1, has nothing to place and counts as placed.
    if (PartCount(content) == 0 || count < 1) return true;
    // The period order wraps: with a start of 7, periods 7 to the last are tried, then 0 to 6.
    const int start = ShiftStartPeriod(record);
    const int days = WeekDays();
    const bool afternoon = record.flags & TimetableAfternoon;
    // A copy, so the rooms can be filled or cleared without touching content, which the report
    // still uses.
    LessonSlot placed = content;
    for (int step = 0; step < kPeriods; ++step) {
        const int period = (start + step) % kPeriods;
        // A run must end within the day; a start too late is skipped rather than wrapped.
        if (period + count > kPeriods) continue;
        for (int day = 0; day < days; ++day) {
            if (!PlaceOpen(record, placed, day, period, count)) continue;
            // With rooms off, the copy's rooms are zeroed so no room is written with the lesson.
            if (!Settings().UseRooms) {
                std::memset(placed.room, 0, sizeof placed.room);
            } else if (!FindRoomsForRun(record.classId, day, period, count, placed, afternoon)) {
                continue;
            }
            PutLesson(record, day, period, count, placed);
            return true;
        }
    }
    // Reached only after every period and day failed.
    ReportUnplannedLesson(record, count, content);
    return false;
}

} // namespace horalis
