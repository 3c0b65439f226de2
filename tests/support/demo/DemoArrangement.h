#pragma once
// Places the lessons of every class of the loaded school the way the automatic arrangement does:
// blocks of three and more hours, then the combined groups in all their member classes, then
// pairs, then single hours, each with the first-fit placement. Used on the demo school by the
// benchmarks and by the tests that need a whole, realistic timetable.
#include "regulation/BlockDays.h"
#include "regulation/GroupLessons.h"
#include "regulation/LessonTemplates.h"
#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <utility>
#include <vector>

namespace horalis::demo {

inline int TermHours(const ClassHoursRecord& row) {
    return CurrentTerm() == 1 ? row.term1Hours : row.term2Hours;
}

// The rows of the class in blocks of equal block number; combined-group rows are left to
// PlaceGroup.
inline void PlaceClassBlocks(ClassTimetable& record, int threshold) {
    const RowRun rows = ClassHoursOf(record.classId);
    if (rows.count == 0) return;
    const std::span<const ClassHoursRecord> all(&Data().classHours[rows.first],
                                                static_cast<size_t>(rows.count));
    for (size_t first = 0; first < all.size();) {
        size_t end = first + 1;
        while (end < all.size() && all[end].block == all[first].block) ++end;
        const ClassHoursRecord& row = all[first];
        if (row.subject != 0 && TermHours(row) != 0 && row.combinedNumber == 0) {
            LessonSlot content;
            if (BuildBlockLesson(all.subspan(first, end - first), true, Settings().UseRooms,
                                 content) > 0) {
                PlacePatternBlocks(record, content, TermHours(row), threshold, false);
            }
        }
        first = end;
    }
}

// The member classes of the combined group with their lesson contents.
inline std::vector<std::pair<ClassTimetable*, LessonSlot>>
GroupMembers(int group, EntityId& subject, int& hours) {
    std::vector<std::pair<ClassTimetable*, LessonSlot>> members;
    const auto& table = Data().classHours;
    subject = 0;
    hours = 0;
    for (int i = 0; i < table.Count();) {
        if (table[i].combinedNumber != group) {
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < table.Count() && table[end].combinedNumber == group &&
               table[end].classId == table[i].classId) {
            ++end;
        }
        if (subject == 0) {
            subject = table[i].subject;
            hours = TermHours(table[i]);
        }
        ClassTimetable* record = FindClassTimetable(table[i].classId);
        LessonSlot content;
        const std::span<const ClassHoursRecord> rows(&table[i], static_cast<size_t>(end - i));
        if (record != nullptr && BuildGroupLesson(rows, content) > 0) {
            content.flags = SlotCombined;
            content.combinedNumber = static_cast<uint8_t>(group);
            if (!Settings().UseRooms)
                std::fill(std::begin(content.roomKind), std::end(content.roomKind), uint8_t{0});
            members.emplace_back(record, content);
        }
        i = end;
    }
    return members;
}

// First fit of each block of the combined group in all its member classes at once.
inline void PlaceGroup(int group) {
    EntityId subject = 0;
    int hours = 0;
    std::vector<std::pair<ClassTimetable*, LessonSlot>> members =
        GroupMembers(group, subject, hours);
    if (members.empty()) return;
    DayPattern pattern{};
    if (PlanBlockDays(*members.front().first, subject, hours, false, pattern) == 0) return;
    const int start = ShiftStartPeriod(*members.front().first);
    for (int block : pattern) {
        if (block == 0) continue;
        bool placed = false;
        for (int step = 0; step < kPeriods && !placed; ++step) {
            const int period = (start + step) % kPeriods;
            for (int day = 0; day < WeekDays() && !placed && period + block <= kPeriods; ++day) {
                ClearGroupRoomList();
                bool all = true;
                for (const auto& [record, content] : members) {
                    all = all &&
                          TestGroupLesson(*record, day, period, block, PartCount(content), content);
                }
                if (!all) continue;
                for (auto& [record, content] : members) {
                    LessonSlot lesson = content;
                    for (int part = 0; part < kLessonParts; ++part) {
                        const uint8_t kind = lesson.roomKind[part];
                        lesson.room[part] =
                            kind == RoomKindClassRoom ? record->homeRoom
                            : kind == RoomKindSpecialised
                                ? FindGroupRoom(record->classId, lesson.subject[part],
                                                lesson.teacher[part])
                                : 0;
                    }
                    PutLesson(*record, day, period, block, lesson);
                }
                placed = true;
            }
        }
    }
}

// Places every class's hours into the (empty) store and refreshes the day statistics. Returns
// the number of lessons placed.
inline int ArrangeLoadedSchool() {
    if (!ArrangementLog::Create()) std::abort(); // the placement appends to it
    for (ClassTimetable& record : Timetable().classes) PlaceClassBlocks(record, 3);
    int groups = 0;
    for (const ClassHoursRecord& row : Data().classHours) {
        groups = std::max<int>(groups, row.combinedNumber);
    }
    for (int group = 1; group <= groups; ++group) PlaceGroup(group);
    for (int threshold : {2, 0}) {
        for (ClassTimetable& record : Timetable().classes) PlaceClassBlocks(record, threshold);
    }
    int lessons = 0;
    for (ClassTimetable& record : Timetable().classes) {
        UpdateDayStatistics(record);
        lessons += record.totalLessons;
    }
    return lessons;
}

} // namespace horalis::demo
