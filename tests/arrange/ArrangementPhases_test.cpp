// One attempt of the initial arrangement on the small school: the order of its phases and
// progress reports, the shapes the blocks take, hand-planned lessons, combined groups, the
// switches for teachers and rooms, unplaced hours in the log, and a discarded inconsistent
// attempt.
#include "ArrangementFixture.h"

#include "arrange/InitialArrangement.h"
#include "optimise/Random.h"
#include "timetable/LessonPlacement.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace horalis::testing {
namespace {

class ArrangementPhases : public ArrangementTest {
protected:
    void SetUp() override {
        ArrangementTest::SetUp();
        UseSmallSchool();
        SeedRandom(7);
    }

    static const ClassTimetable& Class(EntityId id) { return *FindClassTimetable(id); }

    // Days and periods of the class holding the subject in part 0.
    static std::vector<std::pair<int, int>> Places(EntityId classId, EntityId subject) {
        std::vector<std::pair<int, int>> places;
        for (int day = 0; day < WeekDays(); ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                if (Class(classId).slots[day][period].subject[0] == subject) {
                    places.emplace_back(day, period);
                }
            }
        }
        return places;
    }
    // The lengths of the runs of the subject, one per day it is taught on.
    static std::vector<int> RunLengths(EntityId classId, EntityId subject) {
        std::vector<int> lengths(WeekDays(), 0);
        for (const auto& [day, period] : Places(classId, subject)) ++lengths[day];
        std::erase(lengths, 0);
        std::sort(lengths.rbegin(), lengths.rend());
        return lengths;
    }
};

TEST_F(ArrangementPhases, ProgressReportsThePhasesAndEveryClassInOrder) {
    std::vector<std::pair<int, int>> calls;
    const ArrangementAttempt attempt = RunInitialArrangement(
        true, true, [&](int kind, int value) { calls.emplace_back(kind, value); });
    ASSERT_TRUE(attempt.written);

    std::vector<std::pair<int, int>> expected;
    const auto classes = [&] {
        for (EntityId id : {k5a, k5b, k10a, k10b, k10c}) expected.emplace_back(ProgressClass, id);
    };
    expected.emplace_back(ProgressPlacementPhase, 3);
    classes();
    expected.emplace_back(ProgressGroupPhase, 0);
    expected.emplace_back(ProgressPlacementPhase, 2);
    classes();
    expected.emplace_back(ProgressPlacementPhase, 1);
    classes();
    expected.emplace_back(ProgressCheck, 0);
    EXPECT_EQ(calls, expected);
}

// Chemistry (3 hours at once) stands whole after the first phase; Bulgarian of the seniors
// (3 hours spread evenly) only appears in the single-hour phase.
TEST_F(ArrangementPhases, LargeBlocksComeFirstAndSingleHoursLast) {
    std::vector<int> chemistryAfterFirst, bulgarianBeforeLast;
    std::set<int> programmingBeforePairs;
    const ArrangementAttempt attempt = RunInitialArrangement(true, true, [&](int kind, int value) {
        if (kind == ProgressGroupPhase) chemistryAfterFirst = RunLengths(k10a, kChemistry);
        if (kind == ProgressPlacementPhase && value == 2) {
            programmingBeforePairs.insert(static_cast<int>(Places(k10a, kProgramming).size()));
        }
        if (kind == ProgressPlacementPhase && value == 1) {
            bulgarianBeforeLast = RunLengths(k10a, kBulgarian);
        }
    });
    ASSERT_TRUE(attempt.written);
    EXPECT_EQ(chemistryAfterFirst, (std::vector<int>{3}));
    EXPECT_EQ(programmingBeforePairs, (std::set<int>{2})); // the group phase came before
    EXPECT_TRUE(bulgarianBeforeLast.empty());
    EXPECT_EQ(RunLengths(k10a, kBulgarian), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(RunLengths(k10a, kChemistry), (std::vector<int>{3}));
    EXPECT_EQ(RunLengths(k5a, kReading), (std::vector<int>{3}));
    EXPECT_EQ(RunLengths(k10a, kPhysics), (std::vector<int>{2}));
    EXPECT_EQ(RunLengths(k10a, kGeography), (std::vector<int>{2})); // the user's block of two
    EXPECT_EQ(RunLengths(k10a, kMaths), (std::vector<int>{2, 1, 1}));
}

// Informatics has one teacher for its two groups: each block is given twice (3 hours: 2, 2, 1,
// 1) and the lessons carry the day-edge mark.
TEST_F(ArrangementPhases, LessonGivenOncePerGroupTakesEveryBlockTwice) {
    ASSERT_EQ(RunInitialArrangement(true, true, {}).unplaced, 0);
    for (EntityId classId : {k10a, k10b, k10c}) {
        EXPECT_EQ(RunLengths(classId, kInformatics), (std::vector<int>{2, 2, 1, 1}));
        for (const auto& [day, period] : Places(classId, kInformatics)) {
            const LessonSlot& slot = Class(classId).slots[day][period];
            EXPECT_TRUE(slot.flags & SlotDayEdge);
            EXPECT_EQ(slot.teacher[0], kComputingTeacher);
            EXPECT_EQ(slot.subject[1], kInformatics);
            EXPECT_EQ(slot.teacher[1], 0);
        }
    }
}

TEST_F(ArrangementPhases, BlockOfSeveralRowsGivesOnePartPerRow) {
    ASSERT_EQ(RunInitialArrangement(true, true, {}).unplaced, 0);
    const auto places = Places(k10c, kEnglish);
    ASSERT_EQ(places.size(), 3u);
    for (const auto& [day, period] : places) {
        const LessonSlot& slot = Class(k10c).slots[day][period];
        EXPECT_EQ(slot.teacher[0], kEnglishTeacher);
        EXPECT_EQ(slot.subject[1], kGerman);
        EXPECT_EQ(slot.teacher[1], kGermanTeacher);
    }
}

TEST_F(ArrangementPhases, CombinedGroupStandsAtTheSamePlaceInEveryMember) {
    EXPECT_EQ(PlaceCombinedGroup(1), 0);
    EXPECT_EQ(PlaceCombinedGroup(2), 0);
    const auto programming = Places(k10a, kProgramming);
    ASSERT_EQ(programming.size(), 2u);
    EXPECT_EQ(Places(k10b, kProgramming), programming);
    for (const auto& [day, period] : programming) {
        for (EntityId classId : {k10a, k10b}) {
            const LessonSlot& slot = Class(classId).slots[day][period];
            EXPECT_TRUE(slot.flags & SlotCombined);
            EXPECT_EQ(slot.combinedNumber, 1);
            EXPECT_EQ(slot.room[0], kComputerRoom); // the members share the room
        }
        const OccupancyCell& cell = FindTeacherTimetable(kComputingTeacher)->cells[day][period];
        EXPECT_EQ(cell.flags & CellCombined, CellCombined);
        EXPECT_EQ(+cell.occupant, 1);
    }
    // Business asks for the class's own room: each member takes its own.
    const auto business = Places(k10b, kBusiness);
    ASSERT_EQ(business.size(), 1u);
    EXPECT_EQ(Places(k10c, kBusiness), business);
    EXPECT_EQ(Class(k10b).slots[business[0].first][business[0].second].room[0], kHome2);
    EXPECT_EQ(Class(k10c).slots[business[0].first][business[0].second].room[0], kHome3);
    EXPECT_FALSE(CheckTimetableConsistency());

    // The optimisers move a combined lesson in all its classes together.
    ASSERT_EQ(RunInitialArrangement(true, true, {}).unplaced, 0);
    EXPECT_EQ(Places(k10a, kProgramming).size(), 2u);
    EXPECT_EQ(Places(k10b, kProgramming), Places(k10a, kProgramming));
    EXPECT_EQ(Places(k10b, kBusiness), Places(k10c, kBusiness));
}

TEST_F(ArrangementPhases, CombinedGroupNumbersEndAtTheFirstMissingOne) {
    EXPECT_EQ(PlaceCombinedGroup(3), -1);
    EXPECT_EQ(PlaceCombinedGroup(0), -1);
    EXPECT_EQ(PlaceCombinedGroup(1), 0);
    EXPECT_EQ(Places(k10a, kProgramming).size(), 2u);
    // Placed already: nothing is left of its pattern.
    EXPECT_EQ(PlaceCombinedGroup(1), 0);
    EXPECT_EQ(Places(k10a, kProgramming).size(), 2u);
}

TEST_F(ArrangementPhases, SchoolWithoutCombinedGroupsEndsTheGroupPhaseAtOnce) {
    for (ClassHoursRecord& row : Data().classHours) row.combinedNumber = 0;
    EXPECT_EQ(PlaceCombinedGroup(1), -1);
    const int unplaced = RunInitialArrangement(true, true, {}).unplaced;
    ExpectAttemptAccounted(unplaced, LogText(), "no groups");
    EXPECT_EQ(unplaced, 0);
}

// A combined block that fits nowhere is missing in every member: it is listed for each and
// raises the flag, so the attempt is not taken for complete.
TEST_F(ArrangementPhases, CombinedBlockThatFitsNowhereIsReportedForEveryMember) {
    MakeTeacherUnavailable(kComputingTeacher);
    Settings().RespectTeacherPreferences = 1;
    RebuildTeacherViews();
    ASSERT_TRUE(ArrangementLog::Create());
    EXPECT_EQ(PlaceCombinedGroup(1), 2);
    EXPECT_TRUE(Timetable().hoursLeftUnplanned);
    EXPECT_TRUE(Places(k10a, kProgramming).empty());
    const std::string log = Cp1251ToUtf8(LogText());
    EXPECT_EQ(log, "\r\n Непланирани часове\r\n"
                   "\r\n 10 а, Програмиране, 2 ч., Николов"
                   "\r\n 10 б, Програмиране, 2 ч., Николов");

    const int unplaced = RunInitialArrangement(true, true, {}).unplaced;
    ExpectAttemptAccounted(unplaced, LogText(), "teacher away");
    EXPECT_GT(unplaced, 2);
}

TEST_F(ArrangementPhases, UnplacedBlocksAreListedOnceEachUnderOneHeader) {
    MakeTeacherUnavailable(kHistoryTeacher);
    Settings().RespectTeacherPreferences = 1;
    ASSERT_TRUE(WriteFileAtomically(ArrangementLog::Path(), "stale lines of an earlier attempt"));
    const int unplaced = RunInitialArrangement(true, true, {}).unplaced;
    ExpectAttemptAccounted(unplaced, LogText(), "history teacher away");
    // History 1 + 1 and geography 2 in each senior class, business once in 10 б and 10 в.
    EXPECT_EQ(unplaced, 3 * 3 + 2);
    const std::string log = Cp1251ToUtf8(LogText());
    EXPECT_EQ(log.find("stale"), std::string::npos);
    EXPECT_EQ(log.rfind("Непланирани часове"), log.find("Непланирани часове"));
    EXPECT_NE(log.find("\r\n 10 а, География, 2 ч., Стоянов"), std::string::npos);
}

TEST_F(ArrangementPhases, HandPlannedLessonStaysFixedAndCountsAsPlaced) {
    LessonSlot history{};
    history.subject[0] = kHistory;
    history.teacher[0] = kHistoryTeacher;
    PutLesson(*FindClassTimetable(k10a), 4, 3, 1, history);
    ASSERT_TRUE(SaveTimetable(StartTimetable));
    const std::string startFile = ReadWholeFile(TimetableFileName(StartTimetable)).value_or("");

    const int unplaced = RunInitialArrangement(true, true, {}).unplaced;
    ExpectAttemptAccounted(unplaced, LogText(), "hand-planned");
    const LessonSlot& kept = Class(k10a).slots[4][3];
    EXPECT_EQ(kept.subject[0], kHistory);
    EXPECT_TRUE(kept.flags & SlotFixed);
    EXPECT_EQ(FindTeacherTimetable(kHistoryTeacher)->cells[4][3].flags & CellFixed, CellFixed);
    EXPECT_EQ(Places(k10a, kHistory).size(), 2u);
    // The lessons placed by the run are not fixed.
    const auto [mathsDay, mathsPeriod] = Places(k10a, kMaths).front();
    EXPECT_FALSE(Class(k10a).slots[mathsDay][mathsPeriod].flags & SlotFixed);
    EXPECT_EQ(ReadWholeFile(TimetableFileName(StartTimetable)).value_or(""), startFile);

    // A second attempt starts from the start timetable again, not from the first result.
    const int again = RunInitialArrangement(true, true, {}).unplaced;
    ExpectAttemptAccounted(again, LogText(), "second attempt");
    EXPECT_EQ(Places(k10a, kHistory).size(), 2u);
}

TEST_F(ArrangementPhases, WithoutRoomsNoLessonTakesARoom) {
    Settings().UseRooms = 0;
    const int unplaced = RunInitialArrangement(true, false, {}).unplaced;
    ExpectAttemptAccounted(unplaced, LogText(), "no rooms");
    for (const ClassTimetable& record : Timetable().classes) {
        for (const auto& day : record.slots) {
            for (const LessonSlot& slot : day) {
                for (int part = 0; part < kLessonParts; ++part) {
                    EXPECT_EQ(slot.room[part], 0);
                    EXPECT_EQ(slot.roomKind[part], 0);
                }
            }
        }
    }
}

// Without teachers only the combined groups keep theirs (their lessons are built with them).
TEST_F(ArrangementPhases, WithoutTeachersOnlyCombinedLessonsHaveTeachers) {
    const int unplaced = RunInitialArrangement(false, true, {}).unplaced;
    ExpectAttemptAccounted(unplaced, LogText(), "no teachers");
    for (const ClassTimetable& record : Timetable().classes) {
        for (const auto& day : record.slots) {
            for (const LessonSlot& slot : day) {
                if (!(slot.flags & SlotCombined)) {
                    EXPECT_EQ(slot.teacher[0], 0);
                }
            }
        }
    }
    const auto [day, period] = Places(k10a, kProgramming).front();
    EXPECT_EQ(Class(k10a).slots[day][period].teacher[0], kComputingTeacher);
}

// A store found inconsistent is thrown away: the start timetable is loaded again, and neither
// the final timetable file nor the snapshot is written.
TEST_F(ArrangementPhases, InconsistentAttemptIsDiscarded) {
    ASSERT_TRUE(WriteFileAtomically(TimetableFileName(FinalTimetable), "earlier"));
    const int unplaced = RunInitialArrangement(true, true, [](int kind, int) {
                             if (kind != ProgressCheck) return;
                             // A teacher's cell naming a lesson no class holds.
                             OccupancyCell& cell =
                                 FindTeacherTimetable(kGermanTeacher)->cells[0][15];
                             cell.occupant = k5a;
                             cell.subject = kGerman;
                         }).unplaced;
    EXPECT_EQ(unplaced, 0);
    EXPECT_TRUE(Timetable().inconsistent);
    EXPECT_EQ(Timetable().loadedKind, StartTimetable);
    EXPECT_FALSE(CheckTimetableConsistency());
    for (const ClassTimetable& record : Timetable().classes) {
        EXPECT_TRUE(Places(record.classId, kMaths).empty());
    }
    EXPECT_EQ(ReadWholeFile(TimetableFileName(FinalTimetable)).value_or(""), "earlier");
    EXPECT_FALSE(FileExists(SnapshotFileName()));
}

} // namespace
} // namespace horalis::testing
