// The room distribution on the demo school, over a week filled greedily without rooms: every
// part gets the room its class hours row asks for, or is counted and reported once per run, the
// store stays consistent, and the saved timetable brings the rooms back.
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/SchoolDataLoad.h"
#include "optimise/RoomDistribution.h"
#include "platform/ProgramFolder.h"
#include "tests/support/ProgramFolderTest.h"
#include "timetable/LessonPlacement.h"
#include "timetable/RoomRules.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace horalis::testing {
namespace {

// The lesson of a class hours row: one part per group with the group's teacher.
LessonSlot ContentOf(const ClassHoursRecord& row) {
    // More than one group gives one part per group, capped at kLessonParts; zero or one group
    // gives part 0 only. For example, groups 3 fills parts 0 to 2, each with the teacher of its
    // own group.
    LessonSlot content{};
    const int parts = row.groups > 1 ? std::min<int>(row.groups, kLessonParts) : 1;
    for (int part = 0; part < parts; ++part) {
        content.subject[part] = row.subject;
        content.teacher[part] = row.teachers[part];
    }
    // The combined number goes into the slot so that every member class receives the same lesson
    // with the same number.
    if (row.combinedNumber != 0) {
        content.flags = SlotCombined;
        content.combinedNumber = row.combinedNumber;
    }
    return content;
}

// Empty teacher entries are skipped; one busy teacher in any part makes the period unusable.
bool TeachersFree(const LessonSlot& content, int day, int period) {
    for (EntityId teacher : content.teacher) {
        if (teacher != 0 && IsTeacherBusy(teacher, day, period, 1, true)) return false;
    }
    return true;
}

// Only part 0 of each slot is compared.
bool SubjectOnDay(const ClassTimetable& record, int day, EntityId subject) {
    for (const LessonSlot& slot : record.slots[day]) {
        if (slot.subject[0] == subject) return true;
    }
    return false;
}

// Single hours at the first free period of the shift, days without the subject first. A
// combined row goes into every member class at once.
void FillWeek() {
    const int days = WeekDays();
    const int term = CurrentTerm();
    // Holds each combined number already placed, so that a combined row is placed once, from the
    // first member class reached; the insert fails for later members and their row is skipped.
    std::set<int> combinedDone;
    for (ClassTimetable& record : Timetable().classes) {
        const RowRun rows = ClassHoursOf(record.classId);
        for (int i = rows.first; i < rows.first + rows.count; ++i) {
            const ClassHoursRecord row = Data().classHours[i];
            if (row.combinedNumber != 0 && !combinedDone.insert(row.combinedNumber).second) {
                continue;
            }
            // The class itself comes first, then every other class with a row of the same combined
            // number that has a store record.
            std::vector<ClassTimetable*> members{&record};
            for (const ClassHoursRecord& other : Data().classHours) {
                if (row.combinedNumber == 0 || other.combinedNumber != row.combinedNumber ||
                    other.classId == record.classId) {
                    continue;
                }
                if (ClassTimetable* member = FindClassTimetable(other.classId)) {
                    members.push_back(member);
                }
            }
            const LessonSlot content = ContentOf(row);
            int hours = term == 1 ? row.term1Hours : row.term2Hours;
            const int start = ShiftStartPeriod(record);
            // Pass 0 avoids days on which any member already has the subject; pass 1 drops that
            // rule for the hours still left. Periods run outside and days inside, so with free
            // days two hours go to days 0 and 1 at the shift's first period. Hours that find no
            // place in the seven periods from the shift start are dropped.
            for (int pass = 0; pass < 2 && hours > 0; ++pass) {
                for (int period = start; period < start + 7 && hours > 0; ++period) {
                    for (int day = 0; day < days && hours > 0; ++day) {
                        bool free = TeachersFree(content, day, period);
                        for (ClassTimetable* member : members) {
                            // The period must be empty in every member, not only in the class
                            // whose row is placed.
                            free = free && !IsOccupied(member->slots[day][period]) &&
                                   !(pass == 0 && SubjectOnDay(*member, day, row.subject));
                        }
                        if (!free) continue;
                        for (ClassTimetable* member : members) {
                            PutLesson(*member, day, period, 1, content);
                        }
                        --hours;
                    }
                }
            }
        }
    }
    // Runs once the whole week is filled, so each record's statistics cover all of its lessons.
    for (ClassTimetable& record : Timetable().classes) UpdateDayStatistics(record);
}

// The part holds the same lesson as in the period before.
bool ContinuesLesson(const ClassTimetable& record, int day, int period, int part) {
    // Period 0 has no period before it. Otherwise the first part's subject, this part's subject
    // and teacher, and the combined number must all match.
    if (period == 0) return false;
    const LessonSlot& slot = record.slots[day][period];
    const LessonSlot& before = record.slots[day][period - 1];
    return before.subject[0] == slot.subject[0] && before.subject[part] == slot.subject[part] &&
           before.teacher[part] == slot.teacher[part] &&
           CombinedNumberOf(before) == CombinedNumberOf(slot);
}

// Uses the class's own run of rows and the first row with the subject; a subject without a row
// gives RoomKindNone.
uint8_t RowRoomKind(EntityId classId, EntityId subject) {
    const RowRun rows = ClassHoursOf(classId);
    for (int i = rows.first; i < rows.first + rows.count; ++i) {
        if (Data().classHours[i].subject == subject) return Data().classHours[i].roomKind;
    }
    return RoomKindNone;
}

// A negative index from FindRoom means the room is not in the table.
const RoomRecord* RoomRow(EntityId room) {
    const int row = FindRoom(room);
    return row < 0 ? nullptr : &Data().rooms[row];
}

class DemoSchoolRooms : public ProgramFolderTest {
protected:
    DemoSchoolRooms() : ProgramFolderTest("optimise-demo") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        CopyDemoSchool(folder_);
        ResetArrangementSettings();
        LoadSchoolDataAndTables();
        ClearTimetableStore();
        ResetTimetableModel();
        FillWeek();
        // A false result means the check found no disagreement, so distribution starts from a
        // consistent store.
        ASSERT_FALSE(CheckTimetableConsistency());
    }
    void TearDown() override {
        ClearTimetableStore();
        ReleaseSchoolData();
        ResetArrangementSettings();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(DemoSchoolRooms, EveryPartGetsItsRoomOrIsReportedOnce) {
    // Every report line begins with CR LF and a space, so counting that sequence counts the lines.
    std::string report;
    const int shortage = DistributeRooms(&report);
    EXPECT_FALSE(CheckTimetableConsistency());

    int lines = 0;
    for (size_t at = report.find("\r\n "); at != std::string::npos;
         at = report.find("\r\n ", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, shortage);

    int roomsGiven = 0;
    int missing = 0;
    const int days = WeekDays();
    for (const ClassTimetable& record : Timetable().classes) {
        // The shift decides which owner of a home room counts as the class's own.
        const bool afternoon = record.flags & TimetableAfternoon;
        for (int day = 0; day < days; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const LessonSlot& slot = record.slots[day][period];
                for (int part = 0; part < kLessonParts; ++part) {
                    const EntityId subject = slot.subject[part];
                    if (subject == 0) continue;
                    const uint8_t kind = slot.roomKind[part];
                    // Every filled part carries the room kind of its class's row, RoomKindNone
                    // when there is no row.
                    ASSERT_EQ(kind, RowRoomKind(record.classId, subject));
                    const EntityId room = slot.room[part];
                    if (room != 0) {
                        ++roomsGiven;
                        // A class-room part may only hold the class's own home room, and a
                        // specialised part only a room that exists and fits the lesson.
                        if (kind == RoomKindClassRoom) {
                            EXPECT_EQ(room, record.homeRoom);
                        }
                        if (kind == RoomKindSpecialised) {
                            ASSERT_NE(RoomRow(room), nullptr);
                            EXPECT_TRUE(RoomFitsLesson(record.classId, subject, slot.teacher[part],
                                                       *RoomRow(room), afternoon));
                        }
                        continue;
                    }
                    // A part that needs a room and could have one was left short; a run of
                    // the same lesson counts once.
                    FittingRoomWalk walk;
                    EntityId first = 0;
                    // A part counts as missing only if a room could exist for it: a home room for
                    // the class-room kind, or at least one fitting room for the specialised kind.
                    // RoomKindNone never counts.
                    const bool possible = (kind == RoomKindClassRoom && record.homeRoom != 0) ||
                                          (kind == RoomKindSpecialised &&
                                           FirstFittingRoom(walk, subject, slot.teacher[part],
                                                            record.classId, afternoon, first));
                    // Skipping continued lessons means a double lesson left short at periods 1 and
                    // 2 counts once, as it is reported once.
                    if (possible && !ContinuesLesson(record, day, period, part)) ++missing;
                }
            }
        }
    }
    EXPECT_GT(roomsGiven, 0);
    EXPECT_EQ(missing, shortage);
}

TEST_F(DemoSchoolRooms, SavedRoomsComeBackOnLoad) {
    DistributeRooms(nullptr);
    // UseRooms is set before the save so that the saved file asks for rooms.
    Settings().UseRooms = 1;
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    // A load drops the room kind of a part without a room (one left short).
    std::vector<ClassTimetable> before = Timetable().classes;
    // The expected state keeps the kind only where a room was given.
    for (ClassTimetable& record : before) {
        for (auto& day : record.slots) {
            for (LessonSlot& slot : day) {
                for (int part = 0; part < kLessonParts; ++part) {
                    if (slot.room[part] == 0) slot.roomKind[part] = RoomKindNone;
                }
            }
        }
    }

    // Cleared before the load, so only the load can set it again.
    Settings().UseRooms = 0;
    LoadTimetable(FinalTimetable, true);
    EXPECT_TRUE(Settings().UseRooms);
    ASSERT_EQ(Timetable().classes.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Compares the slot arrays byte by byte, class by class, so the load must also keep the
        // order of the classes.
        EXPECT_EQ(
            std::memcmp(before[i].slots, Timetable().classes[i].slots, sizeof before[i].slots), 0)
            << "class " << before[i].classId;
    }
    EXPECT_FALSE(CheckTimetableConsistency());
}

} // namespace
} // namespace horalis::testing
