// The improvement step: how it walks the classes (wrap, random jump, a current class out of
// range, an empty store), the teachers' window step after a full pass in teacher mode, and the
// invariants of a long run of steps on random weeks of the small school and on the demo school,
// for many seeds, both modes and with the daily-load rules on and off. The acceptance rules of
// the random exchange and of the score improvement are checked on the demo school; the step
// allocates nothing.
#include "DemoTimetableFixture.h"
#include "MovesFixture.h"

#include "regulation/ClassLoad.h"
#include "optimise/ClassMoves.h"
#include "optimise/ImprovementStep.h"
#include "optimise/TeacherStatistics.h"
#include "tests/support/AllocationCounter.h"

#include <random>

namespace horalis::testing {
namespace {

class ImprovementStepTest : public MovesTest {};

// With the store cleared the step must not touch the current class or the step counter; 3 and 7
// are not the fixture's zero values, so any reset or advance would show.
TEST_F(ImprovementStepTest, NothingHappensWithoutClassTimetables) {
    ClearTimetableStore();
    Worker().currentClass = 3;
    Worker().stepCounter = 7;
    ImprovementStep();
    EXPECT_EQ(Worker().currentClass, 3);
    EXPECT_EQ(Worker().stepCounter, 7);
}

// From class 0 with four classes each step moves on by one and wraps from 3 to 0, and the counter
// grows by one per step; five steps stay far below the random jump.
TEST_F(ImprovementStepTest, WalksTheClassesAndWraps) {
    ASSERT_EQ(Timetable().classes.size(), 4u);
    const int expected[] = {1, 2, 3, 0, 1};
    for (int next : expected) {
        ImprovementStep();
        EXPECT_EQ(Worker().currentClass, next);
    }
    EXPECT_EQ(Worker().stepCounter, 5);
}

// 4 equals the class count, 99 lies far beyond it and -1 is negative; in each case the step
// behaves as if it had stood on class 0 and moves on to 1.
TEST_F(ImprovementStepTest, ACurrentClassOutsideTheArrayBecomesTheFirst) {
    for (int outside : {4, 99, -1}) {
        Worker().currentClass = outside;
        ImprovementStep();
        EXPECT_EQ(Worker().currentClass, 1) << outside;
    }
}

TEST_F(ImprovementStepTest, JumpsToARandomClassAfterFivePasses) {
    // 4 classes: the counter exceeds 20 at the 21st step.
    std::set<int> starts;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        Worker().currentClass = 0;
        Worker().stepCounter = 0;
        // Twenty steps are five full passes of the four classes, so the walk is back on class 0
        // with the counter at 20.
        for (int i = 0; i < 20; ++i) ImprovementStep();
        EXPECT_EQ(Worker().stepCounter, 20);
        EXPECT_EQ(Worker().currentClass, 0);
        ImprovementStep();
        // The 21st step resets the counter to 0 along with the jump.
        EXPECT_EQ(Worker().stepCounter, 0);
        starts.insert(Worker().currentClass);
    }
    // Over 20 seeds the class after the jump must differ at least once, so the jump follows the
    // random source and is not a fixed advance.
    EXPECT_GT(starts.size(), 1u);
}

// Twelve steps on a single class go past five passes more than once, so the random jump runs too
// and can only land on index 0.
TEST_F(ImprovementStepTest, ASingleClassStaysTheCurrentClass) {
    ClearTimetableStore();
    ClassTimetable only{};
    only.classId = kClassA;
    StoreClassTimetable(only);
    for (int i = 0; i < 12; ++i) {
        ImprovementStep();
        EXPECT_EQ(Worker().currentClass, 0);
    }
}

// The Maths teacher teaches 10 а in periods 1-3 and 10 б in period 7 every day, so he has three
// windows a day; 10 а has Chemistry in periods 4-6. No class move can change anything (blocks of
// three periods, fixed lessons of 10 б), so only the teachers' window step can.
class TeacherPassTest : public ImprovementStepTest {
protected:
    void SetUp() override {
        ImprovementStepTest::SetUp();
        // The leading '.' leaves period 0 empty; the week is the same on all five days.
        SetWeek(kClassA, Week(5, ".MMMCCC"));
        // The lower-case m makes 10 б's period-7 Maths lesson fixed, so no class move can take it
        // away.
        SetWeek(kClassB, Week(5, ".......m"));
    }
    // Repeats one day string for each day of the week.
    static std::vector<std::string> Week(int days, const std::string& day) {
        return std::vector<std::string>(static_cast<size_t>(days), day);
    }
};

// Forty steps are ten passes of four classes, random jumps included; in class mode the window step
// never runs, so 10 а's week and the 15 windows (three a day on five days) stay as they are.
TEST_F(TeacherPassTest, ClassModeLeavesTheTeachersWindows) {
    const std::vector<std::string> week = WeekText(kClassA);
    for (int i = 0; i < 40; ++i) ImprovementStep();
    EXPECT_EQ(WeekText(kClassA), week);
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).windows, 15);
}

TEST_F(TeacherPassTest, TeacherModeClosesAWindowAfterEachPass) {
    Worker().ImprovementMode = TeacherImprovement;
    // Three steps leave the walk on class 3, one step short of a full pass.
    for (int i = 0; i < 3; ++i) ImprovementStep();
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).windows, 15); // no full pass yet
    // Captured just before the step that completes the pass, so only the teachers' window step is
    // judged.
    const TimetableInvariants before = CaptureInvariants();
    // This fourth step wraps to class 0, which completes the pass and runs the teachers' window
    // step, taking three windows off the 15.
    ImprovementStep();
    EXPECT_EQ(Worker().currentClass, 0);
    EXPECT_EQ(TeacherStatistics(kTeacherMaths).windows, 12);
    KeepsInvariants(before, "teacher pass");
}

// Random weeks of the small school: lessons of one and two periods with their teachers, rooms
// for IT and Maths where free, zero hours, windows, fixed lessons, closed slots, day-edge
// lessons and one combined lesson of 10 а and 10 б.
void FillRandomWeek(unsigned seed) {
    std::mt19937 gen(seed);
    const char letters[] = "MCSIUA";
    const int days = WeekDays();
    for (ClassTimetable& record : Timetable().classes) {
        const int start = ShiftStartPeriod(record);
        for (int day = 0; day < days; ++day) {
            // One day in five starts a period before the class's shift start.
            int period = start - (gen() % 5 == 0 ? 1 : 0);
            // Between 1 and 7 attempts to place a lesson on this day; a skipped attempt still
            // counts.
            const int count = 1 + static_cast<int>(gen() % 7);
            for (int k = 0; k < count && period < kPeriods; ++k) {
                const int length = gen() % 4 == 0 ? 2 : 1;
                LessonSlot content = LessonOfLetter(letters[gen() % 6]);
                const EntityId teacher = content.teacher[0];
                // A lesson that would run past the day, or whose teacher is busy in any of its
                // periods, is skipped by moving on one period; Art has teacher 0 and is never
                // checked.
                if (period + length > kPeriods ||
                    (teacher != 0 && IsTeacherBusy(teacher, day, period, length, false))) {
                    ++period;
                    continue;
                }
                // IT tries both computer rooms; the room[0] == 0 test keeps the first free one
                // although the loop does not stop.
                if (content.subject[0] == kIT) {
                    for (EntityId room : {kComputer1, kComputer2}) {
                        if (content.room[0] == 0 && !IsRoomBusy(room, day, period, length, false)) {
                            content.room[0] = room;
                            content.roomKind[0] = RoomKindSpecialised;
                        }
                    }
                }
                // Maths goes to the class's home room only when the class has one and it is free;
                // otherwise the lesson keeps no room.
                if (content.subject[0] == kMaths && record.homeRoom != 0 &&
                    !IsRoomBusy(record.homeRoom, day, period, length, false)) {
                    content.room[0] = record.homeRoom;
                    content.roomKind[0] = RoomKindClassRoom;
                }
                // One lesson in twelve is fixed, and one in twelve is marked for the day edge, but
                // only when it lasts one period.
                const unsigned mark = gen() % 12;
                if (mark == 0) content.flags |= SlotFixed;
                if (mark == 1 && length == 1) content.flags |= SlotDayEdge;
                PutLesson(record, day, period, length, content);
                // One draw in six leaves a one-period window after the lesson.
                period += length + (gen() % 6 == 0 ? 1 : 0);
            }
            // On a quarter of the days the empty slot right after the last lesson is closed.
            if (period < kPeriods && gen() % 4 == 0) record.slots[day][period].flags |= SlotBlocked;
        }
    }
    // On the last day, from 10 а's shift start, the first period where both classes are empty and
    // neither slot is closed gets one combined Art lesson numbered 9 in both; if no period
    // qualifies the week has no combined lesson.
    for (int period = ShiftStartPeriod(*FindClassTimetable(kClassA)); period < kPeriods; ++period) {
        ClassTimetable& a = *FindClassTimetable(kClassA);
        ClassTimetable& b = *FindClassTimetable(kClassB);
        const int day = days - 1;
        if (IsOccupied(a.slots[day][period]) || IsOccupied(b.slots[day][period]) ||
            ((a.slots[day][period].flags | b.slots[day][period].flags) & SlotBlocked)) {
            continue;
        }
        const LessonSlot art = Combined(Lesson(kArt, 0), 9);
        PutLesson(a, day, period, 1, art);
        PutLesson(b, day, period, 1, art);
        break;
    }
    // Day statistics are refreshed once every lesson is in place, so they match the finished week.
    for (ClassTimetable& record : Timetable().classes) UpdateDayStatistics(record);
}

struct StepSettings {
    const char* name;
    uint8_t mode;
    bool regulation;
    bool classOptions; // zero hours and free first hours allowed in two classes
};

// The four rows give each mode once with the daily-load rules on and once off, and the class
// options vary too, so each mode meets both options on and off.
const StepSettings kStepSettings[] = {
    {"class mode", ClassImprovement, false, false},
    {"class mode, regulation", ClassImprovement, true, true},
    {"teacher mode", TeacherImprovement, false, true},
    {"teacher mode, regulation", TeacherImprovement, true, false},
};

TEST_F(ImprovementStepTest, KeepsTheInvariantsOnRandomWeeks) {
    for (const StepSettings& settings : kStepSettings) {
        for (unsigned seed = 1; seed <= 12; ++seed) {
            const std::string context =
                std::string(settings.name) + ", seed " + std::to_string(seed);
            ClearTimetableStore();
            ResetTimetableModel();
            // 10 а gets zero hours and 10 б free first hours, both only when the row asks for
            // class options.
            SetClassOptions(kClassA, settings.classOptions, false);
            SetClassOptions(kClassB, false, settings.classOptions);
            Settings().RespectRegulation10 = settings.regulation;
            Worker().ImprovementMode = settings.mode;
            Worker().currentClass = 0;
            Worker().stepCounter = 0;
            SeedRandom(seed);
            FillRandomWeek(seed);
            // The generated week must already be consistent, otherwise a later failure could not
            // be blamed on the step.
            ASSERT_FALSE(CheckTimetableConsistency()) << context;
            const TimetableInvariants before = CaptureInvariants();
            // Sixty steps are fifteen passes of four classes, each step checked; the first broken
            // step ends the test so one fault does not flood the output.
            for (int step = 0; step < 60; ++step) {
                ImprovementStep();
                if (!KeepsInvariants(before, context + ", step " + std::to_string(step))) return;
            }
        }
    }
}

class ImprovementStepDemoTest : public DemoTimetableTest {};

TEST_F(ImprovementStepDemoTest, KeepsTheInvariantsOnTheDemoSchool) {
    const int classes = static_cast<int>(Timetable().classes.size());
    for (const StepSettings& settings : kStepSettings) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            const std::string context =
                std::string(settings.name) + ", seed " + std::to_string(seed);
            // The first row with seed 1 reuses the week the fixture arranged; every later run
            // arranges the school again before slots are marked.
            if (seed > 1 || &settings != kStepSettings) {
                ClearTimetableStore();
                ResetTimetableModel();
                demo::ArrangeLoadedSchool();
            }
            MarkSomeSlots(seed);
            ASSERT_FALSE(CheckTimetableConsistency()) << context;
            Settings().RespectRegulation10 = settings.regulation;
            Worker().ImprovementMode = settings.mode;
            Worker().currentClass = 0;
            Worker().stepCounter = 0;
            SeedRandom(seed);
            const TimetableInvariants before = CaptureInvariants();
            // Two passes over the classes, checked after each pass.
            for (int step = 1; step <= 2 * classes; ++step) {
                ImprovementStep();
                // The invariants are checked only at the end of each pass, when the step number is
                // a multiple of the class count.
                if (step % classes == 0 &&
                    !KeepsInvariants(before, context + ", step " + std::to_string(step))) {
                    return;
                }
            }
        }
    }
}

TEST_F(ImprovementStepDemoTest, RandomExchangeNeverLowersTheScoreOfItsClass) {
    Settings().RespectRegulation10 = 1;
    MarkSomeSlots(5);
    std::vector<ClassTimetable>& classes = Timetable().classes;
    int exchanges = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        for (ClassTimetable& record : classes) {
            for (int i = 0; i < 10; ++i) {
                // Before and after each call, whether or not it made an exchange, the class's load
                // score must not drop; ASSERT stops at the first drop.
                const int before = EvaluateClassLoad(record).score;
                const bool made = RandomExchange(record);
                const int after = EvaluateClassLoad(record).score;
                ASSERT_GE(after, before) << record.classId;
                // The bool adds 1 only when an exchange was made.
                exchanges += made;
            }
        }
    }
    // At least one exchange over 20 seeds keeps the score check from passing with nothing done.
    EXPECT_GT(exchanges, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(ImprovementStepDemoTest, ImproveRegulationScoreOnlyRaisesTheScore) {
    Settings().RespectRegulation10 = 1;
    int raised = 0;
    for (int round = 0; round < 3; ++round) {
        for (ClassTimetable& record : Timetable().classes) {
            const int before = EvaluateClassLoad(record).score;
            const bool made = ImproveRegulationScore(record);
            const int after = EvaluateClassLoad(record).score;
            // A reported change must strictly raise the score, and no change must leave the score
            // exactly as it was.
            if (made) {
                ++raised;
                EXPECT_GT(after, before) << record.classId;
            } else {
                EXPECT_EQ(after, before) << record.classId;
            }
        }
    }
    // At least one class over three rounds must have been raised, so both branches are exercised.
    EXPECT_GT(raised, 0);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(ImprovementStepDemoTest, StepsImproveTheDemoTimetable) {
    Settings().RespectRegulation10 = 1;
    int gapsBefore = 0;
    for (const ClassTimetable& record : Timetable().classes) gapsBefore += record.totalGaps;
    const RegulationCounts failingBefore = RegulationTotals();
    SeedRandom(3);
    // Ten passes' worth of steps with seed 3.
    for (int i = 0; i < 10 * static_cast<int>(Timetable().classes.size()); ++i) ImprovementStep();
    int gapsAfter = 0;
    for (ClassTimetable& record : Timetable().classes) {
        // Statistics are refreshed before totalGaps is read, so the sum reflects the week after
        // the steps.
        UpdateDayStatistics(record);
        gapsAfter += record.totalGaps;
    }
    const RegulationCounts failingAfter = RegulationTotals();
    // Neither the total of gaps nor the number of failing days may grow.
    EXPECT_LE(gapsAfter, gapsBefore);
    EXPECT_LE(failingAfter.failingDays, failingBefore.failingDays);
    EXPECT_FALSE(CheckTimetableConsistency());
}

TEST_F(ImprovementStepDemoTest, StepAllocatesNothing) {
    MarkSomeSlots(7);
    // Both modes run under the same seed and marked slots, three passes each.
    for (uint8_t mode : {ClassImprovement, TeacherImprovement}) {
        Worker().ImprovementMode = mode;
        SeedRandom(11);
        long seen = 0;
        {
            CountAllocations counter;
            for (int i = 0; i < 3 * static_cast<int>(Timetable().classes.size()); ++i) {
                ImprovementStep();
            }
            // The count is read while the counter is still in scope.
            seen = counter.Count();
        }
        EXPECT_EQ(seen, 0) << static_cast<int>(mode);
    }
}

} // namespace
} // namespace horalis::testing
