#include "arrange/InitialArrangement.h"

#include "regulation/BlockDays.h"
#include "regulation/GroupLessons.h"
#include "regulation/LessonTemplates.h"
#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/ClassHours.h"
#include "data/ConfigFiles.h"
#include "data/DataWrites.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "optimise/ImprovementStep.h"
#include "optimise/OptimisationWorker.h"
#include "timetable/AutoPlacement.h"
#include "timetable/LessonPlacement.h"
#include "timetable/RoomLinkIndex.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace horalis {

namespace {

constexpr int kTidiedClassesBefore = 8; // classes before the placed one that get a step too

void Report(const ArrangementProgress& progress, int kind, int value) {
    if (progress) progress(kind, value);
}

// The rows of the class-hours table from first up to (not including) the end of the run of
// rows that share first's value of key.
template <class Key> int RunEnd(int first, int end, Key key) {
    const auto& rows = Data().classHours;
    int last = first + 1;
    while (last < end && key(rows[last]) == key(rows[first])) ++last;
    return last;
}

std::span<const ClassHoursRecord> RowSpan(int first, int end) {
    return {Data().classHours.Data() + first, static_cast<size_t>(end - first)};
}

// A row taught to two or more groups by its first teacher alone: that teacher takes the groups
// one after the other, so every block is given twice and stands at the edge of a day.
bool GivenOncePerGroup(std::span<const ClassHoursRecord> block) {
    const ClassHoursRecord& row = block.front();
    return block.size() == 1 && row.groups >= 2 && row.teachers[0] != 0 && row.teachers[1] == 0;
}

// The blocks PlacePatternBlocks will try in this phase.
int DueBlocks(const ClassTimetable& record, const LessonSlot& content, int hours, int threshold,
              bool doubled) {
    DayPattern pattern{};
    if (content.subject[0] == 0 || hours <= 0 ||
        PlanBlockDays(record, content.subject[0], hours, doubled, pattern) == 0) {
        return 0;
    }
    const int days = WeekDays();
    int due = 0;
    for (int i = 0; i < days; ++i) due += pattern[i] > 0 && pattern[i] >= threshold;
    return due;
}

// One improvement step on each class from position last - 8 up to last, in the mode the last
// optimisation window chose.
void TidyClassesUpTo(int last) {
    for (int k = std::max(0, last - kTidiedClassesBefore); k <= last; ++k) {
        Worker().currentClass = k;
        ImprovementStep();
    }
}

// Every lesson planned by hand is fixed where it stands.
void FixPlannedLessons() {
    const int days = WeekDays();
    for (const ClassRecord& row : Data().classes) {
        ClassTimetable* record = FindClassTimetable(row.id);
        if (record == nullptr) continue;
        RefreshClassHeader(row.id);
        for (int day = 0; day < days; ++day) {
            for (LessonSlot& slot : record->slots[day]) {
                if (IsOccupied(slot)) slot.flags |= SlotFixed;
            }
        }
    }
    // The teacher and room cells of the fixed lessons carry the mark as well.
    RebuildTeacherViews();
    RebuildRoomViews();
}

int PlaceEveryClass(int threshold, bool useTeachers, bool useRooms,
                    const ArrangementProgress& progress) {
    int unplaced = 0;
    TimetableModel& model = Timetable();
    for (size_t i = 0; i < model.classes.size(); ++i) {
        ClassTimetable& record = model.classes[i];
        Report(progress, ProgressClass, record.classId);
        unplaced += PlaceClassBlocks(record, threshold, useTeachers, useRooms);
    }
    return unplaced;
}

// One member class of a combined group and its part of the lesson.
struct GroupMember {
    EntityId classId = 0;
    LessonSlot content{};
    int parts = 0;
};

// The members in table order: each maximal run of rows of the group with one class id.
std::vector<GroupMember> GroupMembers(int group) {
    std::vector<GroupMember> members;
    const auto& rows = Data().classHours;
    const int count = rows.Count();
    for (int first = 0; first < count;) {
        if (rows[first].combinedNumber != group) {
            ++first;
            continue;
        }
        int end = first + 1;
        while (end < count && rows[end].combinedNumber == group &&
               rows[end].classId == rows[first].classId) {
            ++end;
        }
        GroupMember member;
        member.classId = rows[first].classId;
        member.parts = BuildGroupLesson(RowSpan(first, end), member.content);
        if (!Settings().UseRooms) std::memset(member.content.roomKind, 0, kLessonParts);
        member.content.flags = SlotCombined;
        member.content.combinedNumber = static_cast<uint8_t>(group);
        members.push_back(member);
        first = end;
    }
    return members;
}

// Every member (with a lesson and a timetable) can take its lesson at (day, period); the rooms
// chosen are left in the GroupRoomList.
bool GroupFitsAt(const std::vector<GroupMember>& members, int day, int period, int length) {
    ClearGroupRoomList();
    for (const GroupMember& member : members) {
        const ClassTimetable* record = FindClassTimetable(member.classId);
        if (member.parts == 0 || record == nullptr) continue;
        if (!TestGroupLesson(*record, day, period, length, member.parts, member.content)) {
            return false;
        }
    }
    return true;
}

void PutGroupLesson(const std::vector<GroupMember>& members, int day, int period, int length) {
    for (const GroupMember& member : members) {
        ClassTimetable* record = FindClassTimetable(member.classId);
        if (member.parts == 0 || record == nullptr) continue;
        LessonSlot lesson = member.content;
        for (int part = 0; part < kLessonParts; ++part) {
            switch (lesson.roomKind[part]) {
            case RoomKindClassRoom:
                lesson.room[part] = record->homeRoom;
                break;
            case RoomKindSpecialised:
                lesson.room[part] =
                    FindGroupRoom(member.classId, lesson.subject[part], lesson.teacher[part]);
                break;
            default:
                lesson.room[part] = 0;
                break;
            }
        }
        PutLesson(*record, day, period, length, lesson);
    }
}

// The first-fit search of one block: periods from the shift start up to 15, then the zero hours
// from 0, and for each period the days in order.
bool PlaceGroupBlock(const std::vector<GroupMember>& members, int shiftStart, int length) {
    const int days = WeekDays();
    for (int step = 0; step < kPeriods; ++step) {
        const int period = (shiftStart + step) % kPeriods;
        if (period + length > kPeriods) continue;
        for (int day = 0; day < days; ++day) {
            if (!GroupFitsAt(members, day, period, length)) continue;
            PutGroupLesson(members, day, period, length);
            return true;
        }
    }
    return false;
}

// A block of a combined group that fits nowhere, in one member class.
struct MissingGroupBlock {
    EntityId classId;
    int length;
    LessonSlot content;
};

// A missing block is missing in every member that has a lesson and a timetable.
void NoteMissingGroupBlock(const std::vector<GroupMember>& members, int length,
                           std::vector<MissingGroupBlock>& missing) {
    for (const GroupMember& member : members) {
        if (member.parts == 0 || FindClassTimetable(member.classId) == nullptr) continue;
        missing.push_back({member.classId, length, member.content});
    }
}

// Each is listed in the log and raises the flag, like any other unplaced block, so the attempt
// does not count as complete.
void ReportMissingGroupBlocks(const std::vector<MissingGroupBlock>& missing) {
    for (const MissingGroupBlock& block : missing) {
        if (const ClassTimetable* record = FindClassTimetable(block.classId)) {
            ReportUnplannedLesson(*record, block.length, block.content);
        }
    }
}

// PlaceCombinedGroup, collecting the blocks that found no place instead of reporting them.
int PlaceGroupBlocks(int group, std::vector<MissingGroupBlock>& missing) {
    const auto& rows = Data().classHours;
    int headRow = -1;
    for (int i = 0; i < rows.Count() && headRow < 0; ++i) {
        if (rows[i].combinedNumber == group) headRow = i;
    }
    if (group <= 0 || headRow < 0) return -1;

    const ClassHoursRecord head = rows[headRow];
    const int hours = CurrentTermHours(head);
    const ClassTimetable* headRecord = FindClassTimetable(head.classId);
    if (head.subject == 0 || hours == 0 || headRecord == nullptr) return 0;
    DayPattern pattern{};
    if (PlanBlockDays(*headRecord, head.subject, hours, false, pattern) == 0) return 0;
    const int shiftStart = ShiftStartPeriod(*headRecord);

    const std::vector<GroupMember> members = GroupMembers(group);
    const size_t before = missing.size();
    for (int length : pattern) {
        if (length > 0 && !PlaceGroupBlock(members, shiftStart, length)) {
            NoteMissingGroupBlock(members, length, missing);
        }
    }
    ClearGroupRoomList();
    return static_cast<int>(missing.size() - before);
}

} // namespace

int PlaceClassBlocks(ClassTimetable& record, int threshold, bool useTeachers, bool useRooms) {
    int unplaced = 0;
    const RowRun rows = ClassHoursOf(record.classId);
    const int end = rows.first + rows.count;
    for (int first = rows.first; rows.count > 0 && first < end;) {
        const int blockEnd = RunEnd(first, end, [](const ClassHoursRecord& r) { return r.block; });
        const std::span<const ClassHoursRecord> block = RowSpan(first, blockEnd);
        first = blockEnd;

        const ClassHoursRecord& head = block.front();
        const int hours = CurrentTermHours(head);
        if (head.subject == 0 || hours == 0 || head.combinedNumber != 0) continue;
        LessonSlot content{};
        if (BuildBlockLesson(block, useTeachers, useRooms, content) == 0) continue;
        const bool doubled = GivenOncePerGroup(block);
        if (doubled) content.flags |= SlotDayEdge;
        const int due = DueBlocks(record, content, hours, threshold, doubled);
        unplaced += due - PlacePatternBlocks(record, content, hours, threshold, doubled);
    }
    const int position = IndexOfClassTimetable(record.classId);
    if (position >= 0) TidyClassesUpTo(position);
    return unplaced;
}

int PlaceCombinedGroup(int group) {
    std::vector<MissingGroupBlock> missing;
    const int unplaced = PlaceGroupBlocks(group, missing);
    ReportMissingGroupBlocks(missing);
    return unplaced;
}

ArrangementAttempt RunInitialArrangement(bool useTeachers, bool useRooms,
                                         const ArrangementProgress& progress) {
    TimetableModel& model = Timetable();
    const RoomLinkScope links;
    // Collects the log's appends made while the blocks are placed.
    const DataWrites logWrites;
    model.hoursLeftUnplanned = false;
    ArrangementAttempt attempt;
    attempt.written = ArrangementLog::Create();

    LoadTimetable(StartTimetable, false);
    FixPlannedLessons();

    Report(progress, ProgressPlacementPhase, 3);
    PlaceEveryClass(3, useTeachers, useRooms, progress);

    Report(progress, ProgressGroupPhase, 0);
    ClearGroupRoomList();
    std::vector<MissingGroupBlock> missingGroupBlocks;
    int group = 1;
    while (PlaceGroupBlocks(group, missingGroupBlocks) >= 0) ++group;

    Report(progress, ProgressPlacementPhase, 2);
    PlaceEveryClass(2, useTeachers, useRooms, progress);

    // The last phase tries every block still missing once more, so the log and the flag start
    // afresh here: a block that failed earlier and fits now is not listed, and one that fails
    // again is listed once. The combined groups are not tried again; their gaps are listed
    // first.
    Report(progress, ProgressPlacementPhase, 1);
    model.hoursLeftUnplanned = false;
    attempt.written &= ArrangementLog::Create();
    ReportMissingGroupBlocks(missingGroupBlocks);
    attempt.unplaced = static_cast<int>(missingGroupBlocks.size()) +
                       PlaceEveryClass(0, useTeachers, useRooms, progress);
    attempt.written &= logWrites.Result();

    Report(progress, ProgressCheck, 0);
    for (ClassTimetable& record : model.classes) UpdateDayStatistics(record);
    if (CheckTimetableConsistency()) {
        // The attempt is discarded; the next one starts from the start timetable again.
        LoadTimetable(StartTimetable, true);
        model.inconsistent = true;
        return attempt;
    }
    model.loadedKind = FinalTimetable;
    attempt.written &= SaveCurrentTimetable();
    attempt.written &= WriteSnapshotFile();
    return attempt;
}

} // namespace horalis
