/*
 * Answers read-only lookups on the shared tables returned by Data(): an entity's index by id, the
 * run of class-hours or teacher-hours rows owned by an id, the first class-hours or hour-block row
 * of a class and subject, and whether a room's subject and teacher links accept a pair. RunOf
 * expects an owner's rows to lie together.
 */
#include "data/Lookups.h"

#include "data/SchoolData.h"
#include "data/TableOrder.h"

namespace horalis {

int FindSubject(EntityId id) {
    return FindById(Data().subjects, id);
}
int FindPlan(EntityId id) {
    return FindById(Data().plans, id);
}
int FindClass(EntityId id) {
    return FindById(Data().classes, id);
}
int FindTeacher(EntityId id) {
    return FindById(Data().teachers, id);
}
int FindRoom(EntityId id) {
    return FindById(Data().rooms, id);
}

namespace {

// The first run of rows whose owner (as `ownerOf` reads it) is the id.
template <class Record, class Owner>
RowRun RunOf(const RecordTable<Record>& table, EntityId id, Owner ownerOf) {
    RowRun run;
    // Owner id 0 finds nothing, even when rows carry 0 as their owner.
    if (id == 0) return run;
    const int count = table.Count();
    int i = 0;
    while (i < count && ownerOf(table[i]) != id) ++i;
    if (i == count) return run;
    // Only the first stretch is measured: for owners 4, 7, 7, 4 and id 4 the run is first 0, count
    // 1.
    run.first = i;
    while (i < count && ownerOf(table[i]) == id) ++i;
    run.count = i - run.first;
    return run;
}

} // namespace

// A room with links that all name other partners is refused: with links of room 3 to 5 and 7,
// partner 5 passes and 9 fails, while a room with no links accepts 9.
bool LinksAccept(const RecordTable<RoomLink>& links, EntityId room, EntityId partner) {
    bool any = false;
    for (const RoomLink& link : links) {
        if (link.room != room) continue;
        if (link.partner == partner) return true;
        any = true;
    }
    return !any;
}

RowRun ClassHoursOf(EntityId classId) {
    return RunOf(Data().classHours, classId, [](const ClassHoursRecord& r) { return r.classId; });
}

RowRun TeacherHoursOf(EntityId teacherId) {
    return RunOf(Data().teacherHours, teacherId,
                 [](const TeacherHoursRecord& r) { return r.teacher; });
}

uint8_t LayoutOfClassSubject(EntityId classId, EntityId subject) {
    for (const ClassHoursRecord& row : Data().classHours)
        if (row.classId == classId && row.subject == subject) return row.layout;
    return 0;
}

const HourBlockRecord* HourBlocksOf(EntityId classId, EntityId subject) {
    for (const HourBlockRecord& row : Data().hourBlocks)
        if (row.classId == classId && row.subject == subject) return &row;
    return nullptr;
}

bool RoomAccepts(EntityId room, EntityId subject, EntityId teacher) {
    if (!LinksAccept(Data().roomSubjects, room, subject)) return false;
    return teacher == 0 || LinksAccept(Data().roomTeachers, room, teacher);
}

bool SomeRoomAccepts(EntityId subject, EntityId teacher) {
    for (const RoomRecord& room : Data().rooms)
        if (RoomAccepts(room.id, subject, teacher)) return true;
    return false;
}

// With four subjects, an unknown id gets 4, after indices 0 to 3.
int SubjectOrder(EntityId subject) {
    const int at = FindSubject(subject);
    return at < 0 ? Data().subjects.Count() : at;
}

} // namespace horalis
