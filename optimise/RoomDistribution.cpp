#include "optimise/RoomDistribution.h"

#include "data/ArrangementSettings.h"
#include "data/FixedText.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/RoomRules.h"
#include "timetable/TimetableModel.h"

#include <cstring>

namespace horalis {

namespace {

int shortageCount = 0;

// The room kind of the class's first hours row with the subject; 0 when it has none.
uint8_t RoomKindOfSubject(RowRun rows, EntityId subject) {
    for (int i = rows.first; i < rows.first + rows.count; ++i) {
        const ClassHoursRecord& row = Data().classHours[i];
        if (row.subject == subject) return row.roomKind;
    }
    return RoomKindNone;
}

// Two slots hold the same lesson in the part: one run of it gets one room.
bool SameLessonPart(const LessonSlot& a, const LessonSlot& b, int part) {
    return a.subject[part] == b.subject[part] && a.teacher[part] == b.teacher[part] &&
           a.roomKind[part] == b.roomKind[part] && CombinedNumberOf(a) == CombinedNumberOf(b);
}

// The room may take the part for the run: every cell open and free. A combined group's lesson
// is one lesson in every member class, so a cell that holds the same combined lesson (number,
// subject and teacher) is free for it, unless an earlier part of the same slot took that room.
// Another row of the block, with the same number but another subject or teacher, is another
// lesson and keeps the room busy.
bool RoomFreeForPart(EntityId room, const ClassTimetable& record, int day, int period, int count,
                     int part) {
    const RoomTimetable* view = FindRoomTimetable(room);
    if (view == nullptr) return false;
    for (int p = period; p < period + count; ++p) {
        const OccupancyCell& cell = view->cells[day][p];
        if (cell.flags & CellUnavailable) return false;
        if (cell.occupant == 0) continue;
        const LessonSlot& slot = record.slots[day][p];
        if (!SameCombinedRoomLesson(cell, CombinedNumberOf(slot), slot.subject[part],
                                    slot.teacher[part]) ||
            RoomUsedBeforePart(slot, part, room)) {
            return false;
        }
    }
    return true;
}

// Writes the room into the part of every slot of the run, into the room's cells and into the
// room field of the part's teacher's cells.
void GiveRoom(ClassTimetable& record, int day, int period, int count, int part, EntityId room) {
    for (int p = period; p < period + count; ++p) {
        LessonSlot& slot = record.slots[day][p];
        slot.room[part] = room;
        OccupancyCell cell = MakeRoomCell(record.classId, slot, part);
        if (slot.flags & SlotFixed) cell.flags |= CellFixed; // as a rebuild of the view has it
        SetRoomCells(room, day, p, 1, &cell);
        if (TeacherTimetable* view = FindTeacherTimetable(slot.teacher[part])) {
            OccupancyCell& own = view->cells[day][p];
            if (own.occupant != 0 && !TeacherCellHeldByOther(own, record.classId,
                                                             CombinedNumberOf(slot),
                                                             slot.subject[part])) {
                own.other = room;
            }
        }
    }
}

// The first specialised room, in table order, that fits the part and is free for the run; 0
// when none is free, and no search at all (nothing to report) when none fits.
EntityId FreeSpecialisedRoom(const ClassTimetable& record, int day, int period, int count, int part,
                             bool& someRoomFits) {
    const LessonSlot& slot = record.slots[day][period];
    const bool afternoon = record.flags & TimetableAfternoon;
    FittingRoomWalk walk;
    EntityId room = 0;
    someRoomFits = FirstFittingRoom(walk, slot.subject[part], slot.teacher[part], record.classId,
                                    afternoon, room);
    if (!someRoomFits) return 0;
    do {
        if (RoomFreeForPart(room, record, day, period, count, part)) return room;
    } while (NextFittingRoom(walk, slot.subject[part], slot.teacher[part], record.classId,
                             afternoon, room));
    return 0;
}

// A room for one stretch of one part (the same lesson in every slot of it).
void AssignStretch(ClassTimetable& record, int day, int period, int count, int part,
                   std::string* report) {
    EntityId room = 0;
    if (record.slots[day][period].roomKind[part] == RoomKindClassRoom) {
        const EntityId home = record.homeRoom;
        // A class without a home room needs none: nothing to report.
        if (home == 0 || FindRoomTimetable(home) == nullptr) return;
        if (RoomFreeForPart(home, record, day, period, count, part)) room = home;
    } else {
        bool someRoomFits = false;
        room = FreeSpecialisedRoom(record, day, period, count, part, someRoomFits);
        if (!someRoomFits) return;
    }
    if (room != 0) {
        GiveRoom(record, day, period, count, part, room);
        return;
    }
    ++shortageCount;
    Timetable().hoursLeftUnplanned = true;
    ReportMissingRoom(report, record, day, period, part);
}

// Every stretch of the part within the run whose room kind belongs to the pass.
void AssignPartInRun(ClassTimetable& record, int day, int period, int count, int part,
                     bool classRoomsPass, bool specialisedRoomsPass, std::string* report) {
    const LessonSlot* slots = record.slots[day];
    for (int start = period; start < period + count;) {
        int end = start + 1;
        while (end < period + count && SameLessonPart(slots[start], slots[end], part)) ++end;
        const LessonSlot& slot = slots[start];
        const bool wanted = (slot.roomKind[part] == RoomKindClassRoom && classRoomsPass) ||
                            (slot.roomKind[part] == RoomKindSpecialised && specialisedRoomsPass);
        if (slot.subject[part] != 0 && wanted) {
            AssignStretch(record, day, start, end - start, part, report);
        }
        start = end;
    }
}

// Empties every room view (ids kept), closing the restricted periods when restrictions count.
void ClearRoomViews() {
    const bool respect = Settings().RespectRoomRestrictions;
    for (RoomTimetable& view : Timetable().rooms) {
        std::memset(view.cells, 0, sizeof view.cells);
        if (!respect) continue;
        for (const RoomRestrictionRecord& row : Data().roomRestrictions) {
            if (row.id != view.id) continue;
            for (int period = 0; period < kPeriods; ++period) {
                for (int day = 0; day < kMaxDays; ++day) {
                    if (row.periods[period] & (1u << day)) {
                        view.cells[day][period].flags = CellUnavailable;
                    }
                }
            }
            break;
        }
    }
}

void ClearTeacherRoomFields() {
    for (TeacherTimetable& view : Timetable().teachers) {
        for (auto& day : view.cells) {
            for (OccupancyCell& cell : day) cell.other = 0;
        }
    }
}

// A part without a subject keeps no room, nor the room its cell.
void DropRoomsOfEmptyParts() {
    for (ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < kMaxDays; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                LessonSlot& slot = record.slots[day][period];
                for (int part = 0; part < kLessonParts; ++part) {
                    const EntityId room = slot.room[part];
                    if (slot.subject[part] != 0 || room == 0) continue;
                    slot.room[part] = 0;
                    const RoomTimetable* view = FindRoomTimetable(room);
                    if (view != nullptr && view->cells[day][period].occupant == record.classId) {
                        SetRoomCells(room, day, period, 1, nullptr);
                    }
                }
            }
        }
    }
}

} // namespace

int DistributeRooms(std::string* report) {
    const RoomLinkScope links;
    ClearPlannedRooms();
    ClearRoomViews();
    ClearTeacherRoomFields();
    shortageCount = 0;
    Timetable().hoursLeftUnplanned = false;
    // The array is sorted by class id.
    for (ClassTimetable& record : Timetable().classes) {
        AssignRoomsForClass(record, true, false, report);
    }
    for (ClassTimetable& record : Timetable().classes) {
        AssignRoomsForClass(record, false, true, report);
    }
    DropRoomsOfEmptyParts();
    return shortageCount;
}

int RoomShortageCount() {
    return shortageCount;
}

void AssignRoomsForClass(ClassTimetable& record, bool classRoomsPass, bool specialisedRoomsPass,
                         std::string* report) {
    const RowRun rows = ClassHoursOf(record.classId);
    if (rows.count == 0) return;
    const int days = WeekDays();
    for (int day = 0; day < days; ++day) {
        int first = 0;
        int end = 0;
        FindDayBounds(record, 0, day, first, end);
        for (int period = first; period < end;) {
            if (!IsOccupied(record.slots[day][period])) {
                ++period;
                continue;
            }
            int start = period;
            int length = 0;
            FindRun(record, 0, day, start, length);
            for (int p = start; p < start + length; ++p) {
                LessonSlot& slot = record.slots[day][p];
                for (int part = 0; part < kLessonParts; ++part) {
                    if (slot.subject[part] == 0) continue;
                    slot.roomKind[part] = RoomKindOfSubject(rows, slot.subject[part]);
                }
            }
            for (int part = 0; part < kLessonParts; ++part) {
                AssignPartInRun(record, day, start, length, part, classRoomsPass,
                                specialisedRoomsPass, report);
            }
            period = start + length;
        }
    }
}

bool FirstFittingRoom(FittingRoomWalk& walk, EntityId subject, EntityId teacher, EntityId classId,
                      bool afternoon, EntityId& room) {
    walk.position = -1;
    return NextFittingRoom(walk, subject, teacher, classId, afternoon, room);
}

bool NextFittingRoom(FittingRoomWalk& walk, EntityId subject, EntityId teacher, EntityId classId,
                     bool afternoon, EntityId& room) {
    const RecordTable<RoomRecord>& rooms = Data().rooms;
    RoomCandidates candidates(subject, teacher, walk.position);
    for (int i = candidates.Next(); i >= 0; i = candidates.Next()) {
        if (RoomFitsLesson(classId, subject, teacher, rooms[i], afternoon)) {
            walk.position = i;
            room = rooms[i].id;
            return true;
        }
    }
    walk.position = -1;
    room = 0;
    return false;
}

void ReportMissingRoom(std::string* report, const ClassTimetable& record, int day, int period,
                       int part) {
    if (report == nullptr) return;
    const int classRow = FindClass(record.classId);
    if (classRow < 0) return;
    const LessonSlot& slot = record.slots[day][period];
    std::string line = "\r\n ";
    line += TextOf(Data().classes[classRow].symbol);
    if (const int row = FindSubject(slot.subject[part]); row >= 0) {
        line += ", ";
        line += TextOf(Data().subjects[row].name);
    }
    if (const int row = FindTeacher(slot.teacher[part]); row >= 0) {
        line += ", ";
        line += TextOf(Data().teachers[row].name);
    }
    line += ", ";
    line += WeekDayName(day);
    line += ", ";
    line += std::to_string(period - ShiftStartPeriod(record) + 1);
    line += " \xF7."; // "ч."
    report->append(line);
}

const std::string& WeekDayName(int day) {
    static const std::string names[kMaxDays + 1] = {Utf8ToCp1251("Понеделник"),
                                                    Utf8ToCp1251("Вторник"),
                                                    Utf8ToCp1251("Сряда"),
                                                    Utf8ToCp1251("Четвъртък"),
                                                    Utf8ToCp1251("Петък"),
                                                    Utf8ToCp1251("Събота"),
                                                    std::string()};
    return names[day >= 0 && day < kMaxDays ? day : kMaxDays];
}

} // namespace horalis
