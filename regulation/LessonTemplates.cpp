#include "regulation/LessonTemplates.h"

#include "data/ArrangementSettings.h"

namespace horalis {

namespace {

int GroupCount(const ClassHoursRecord& row) {
    return row.groups == 0 || row.groups > kMaxGroups ? 1 : row.groups;
}

// Only the first part asking for the class's own room keeps that kind: one class has one home
// room, so later parts go without a room.
void KeepFirstClassRoom(LessonSlot& content) {
    bool seen = false;
    for (uint8_t& kind : content.roomKind) {
        if (kind != RoomKindClassRoom) continue;
        if (seen) kind = RoomKindNone;
        seen = true;
    }
}

// Appends the parts of the rows; withoutTeacher decides whether a group lacking a teacher
// still gives a part.
int BuildParts(std::span<const ClassHoursRecord> rows, bool useTeachers, bool useRooms,
               bool withoutTeacher, LessonSlot& content) {
    content = LessonSlot{};
    int parts = 0;
    for (const ClassHoursRecord& row : rows) {
        // A row without a subject would leave a part holding a teacher but no lesson.
        if (row.subject == 0) continue;
        const int groups = GroupCount(row);
        for (int group = 0; group < groups && parts < kLessonParts; ++group) {
            const EntityId teacher = row.teachers[group];
            if (!withoutTeacher && teacher == 0) continue;
            content.subject[parts] = row.subject;
            content.teacher[parts] = useTeachers ? teacher : 0;
            content.roomKind[parts] = useRooms ? row.roomKind : uint8_t{RoomKindNone};
            ++parts;
        }
        if (parts == kLessonParts) break;
    }
    KeepFirstClassRoom(content);
    return parts;
}

} // namespace

int BuildBlockLesson(std::span<const ClassHoursRecord> rows, bool useTeachers, bool useRooms,
                     LessonSlot& content) {
    return BuildParts(rows, useTeachers, useRooms, true, content);
}

int BuildGroupLesson(std::span<const ClassHoursRecord> rows, LessonSlot& content) {
    return BuildParts(rows, true, true, false, content);
}

} // namespace horalis
