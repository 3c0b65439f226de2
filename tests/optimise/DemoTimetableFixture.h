#pragma once
// The demo school (examples/demo-school) in a private copy, with every class's hours placed the
// way the automatic arrangement places them, and a few lessons fixed, slots closed and lessons
// marked for the edge of their day, so that the optimisation meets all of them.
#include "MovesFixture.h"

#include "tests/support/demo/DemoArrangement.h"
#include "data/ConfigFiles.h"
#include "data/SchoolDataLoad.h"
#include "tests/support/ProgramFolderTest.h"

#include <random>

namespace horalis::testing {

class DemoTimetableTest : public ProgramFolderTest {
protected:
    DemoTimetableTest() : ProgramFolderTest("optimise-moves-demo") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        CopyDemoSchool(folder_);
        ReadConfigFiles();
        ResetArrangementSettings();
        RefreshAfternoonMirror();
        LoadSchoolDataAndTables();
        ClearTimetableStore();
        ResetTimetableModel();
        lessons_ = demo::ArrangeLoadedSchool();
        ASSERT_GT(lessons_, 0);
        ASSERT_FALSE(CheckTimetableConsistency());
        Worker().ImprovementMode = ClassImprovement;
        Worker().currentClass = 0;
        Worker().stepCounter = 0;
    }
    void TearDown() override {
        Worker().ImprovementMode = ClassImprovement;
        Worker().currentClass = 0;
        Worker().stepCounter = 0;
        ClearTimetableStore();
        ReleaseSchoolData();
        ResetArrangementSettings();
        ProgramFolderTest::TearDown();
    }

    // Fixes some runs, closes some empty slots inside the school hours and marks some single
    // lessons for the edge of their day.
    static void MarkSomeSlots(unsigned seed) {
        std::mt19937 gen(seed);
        const int days = WeekDays();
        for (ClassTimetable& record : Timetable().classes) {
            for (int day = 0; day < days; ++day) {
                for (int period = 0; period < kPeriods; ++period) {
                    LessonSlot& slot = record.slots[day][period];
                    const unsigned draw = gen() % 40;
                    if (!IsOccupied(slot)) {
                        if (draw == 0 && period >= ShiftStartPeriod(record)) {
                            slot.flags |= SlotBlocked;
                        }
                        continue;
                    }
                    if (slot.flags & SlotCombined) continue;
                    int start = period;
                    int length = 0;
                    FindRun(record, 0, day, start, length);
                    if (draw == 1) {
                        for (int p = start; p < start + length; ++p) {
                            record.slots[day][p].flags |= SlotFixed;
                        }
                    } else if (draw == 2 && length == 1) {
                        slot.flags |= SlotDayEdge;
                    }
                }
            }
        }
        RebuildTeacherViews();
        RebuildRoomViews();
    }

    int lessons_ = 0;
};

} // namespace horalis::testing
