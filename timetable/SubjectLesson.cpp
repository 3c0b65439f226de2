/*
 * Builds the content of one lesson slot for a subject from a class's hours rows. ClassHoursRows
 * takes the class's rows out of the school data. FirstRowOfSubject finds the row that names the
 * subject's block. BuildSubjectLesson then gathers every row of that block into parts.
 */
#include "timetable/SubjectLesson.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"

namespace horalis {

std::span<const ClassHoursRecord> ClassHoursRows(EntityId classId) {
    const RowRun run = ClassHoursOf(classId);
    // A negative first row means the class has no hours rows, so the span is empty.
    if (run.first < 0) return {};
    return {Data().classHours.Data() + run.first, static_cast<size_t>(run.count)};
}

const ClassHoursRecord* FirstRowOfSubject(std::span<const ClassHoursRecord> rows,
                                          EntityId subject) {
    // A zero subject would match rows that hold no subject, so it finds nothing.
    if (subject == 0) return nullptr;
    for (const ClassHoursRecord& row : rows) {
        if (row.subject == subject) return &row;
    }
    return nullptr;
}

int BuildSubjectLesson(std::span<const ClassHoursRecord> rows, EntityId subject,
                       LessonSlot& content) {
    content = LessonSlot{};
    const ClassHoursRecord* first = FirstRowOfSubject(rows, subject);
    if (first == nullptr) return 0;
    // The block groups rows: asking for subject A, whose first row is in block 2, also adds every
    // other subject row of block 2.
    const uint8_t block = first->block;
    int parts = 0;
    for (const ClassHoursRecord& row : rows) {
        if (row.block != block || row.subject == 0) continue;
        // Each combined row overwrites the number, so the last such row in row order sets it.
        if (row.combinedNumber != 0) {
            content.flags |= SlotCombined;
            content.combinedNumber = row.combinedNumber;
        }
        // A row whose teachers are not assigned yet still gives its subject one part, so that
        // a subject can be planned before the teaching assignments are made.
        const int teachers = row.teachers[0] == 0 ? 1 : kMaxGroups;
        // Parts stop at kLessonParts, and any further teachers are not added.
        for (int group = 0; group < teachers && parts < kLessonParts; ++group) {
            const EntityId teacher = row.teachers[group];
            // Only group 0 may be empty. For example, teachers {7, 9, 0, …} give two parts, while
            // {0, …} gives one part with no teacher.
            if (group > 0 && teacher == 0) break;
            content.subject[parts] = row.subject;
            content.teacher[parts] = teacher;
            content.roomKind[parts] = row.roomKind;
            ++parts;
        }
    }
    return parts;
}

} // namespace horalis
