// The measures of the class optimisation window: the status cell of each class in both
// indications, the counts and their labels, the day labels of the selected class, and the rule
// by which the best variant is judged.
#include "OptimiseFixture.h"

#include "regulation/ClassLoad.h"
#include "data/Classes.h"
#include "optimise/ClassWindowMeasures.h"
#include "timetable/TimetableFiles.h"

#include <string>

namespace horalis::testing {
namespace {

// A small school in which music and art are easy and maths, chemistry and IT are difficult.
class ClassWindowMeasuresTest : public SmallSchoolTest {
protected:
    void SetUp() override {
        SmallSchoolTest::SetUp();
        // Music and art relieve, maths, chemistry and IT are difficult.
        for (SubjectRecord& row : Data().subjects) {
            row.easy = row.id == kMusic || row.id == kArt;
            row.competenceGroup = row.id == kMaths || row.id == kChemistry || row.id == kIT;
        }
        // Extra requirements start off; only the cases that turn them on check them.
        Settings().ExtraRequirementsOn = 0;
        RebuildClassGrid();
    }

    // Looks up one class's cell in the grid that ClassStatusDisplay fills. The row is classId /
    // 100 - 1 and the column classId % 100 - 1, so an id of 1002 reads cells[9][1].
    static ClassStatusCell Status(EntityId classId, int indication) {
        ClassWindowStatus status;
        ClassStatusDisplay(indication, status);
        return status.cells[classId / 100 - 1][classId % 100 - 1];
    }
    // The cell texts are compared with CP1251 strings, so the UTF-8 literals are converted first.
    static std::string Text(const char* utf8) { return Utf8ToCp1251(utf8); }
};

TEST_F(ClassWindowMeasuresTest, RegulationIndication) {
    struct Case {
        const char* name;
        bool extraOn;
        // Each case's lambdas capture nothing, so they convert to this plain function pointer.
        void (*fill)();
        bool coloured;
        Colour colour;
        const char* text;
    };
    // Cases with windows or too many lessons fail, shown in red. A failed extra requirement gives
    // yellow and still counts as passing the regulation; with requirements off the same week is
    // green.
    const Case cases[] = {
        {"empty week", false, [] {}, true, kStatusGreen, "Да"},
        {"days pass", false, [] { PutDay(kClassA, 0, {kMaths, kMusic, kSport}); }, true,
         kStatusGreen, "Да"},
        {"window", false, [] { PutDay(kClassA, 0, {kMaths, 0, kSport}); }, true, kStatusRed, "Не"},
        {"too many hours", false,
         [] { PutDay(kClassA, 0, {kMaths, kSport, kMusic, kArt, kIT, kChemistry, kSport, kArt}); },
         true, kStatusRed, "Не"},
        // Maths on two days one after the other breaks requirement 1.
        {"requirement fails", true,
         [] {
             PutDay(kClassA, 0, {kMaths, kSport});
             PutDay(kClassA, 1, {kMaths, kMusic});
         },
         true, kStatusYellow, "Да"},
        {"requirement off", false,
         [] {
             PutDay(kClassA, 0, {kMaths, kSport});
             PutDay(kClassA, 1, {kMaths, kMusic});
         },
         true, kStatusGreen, "Да"},
        {"requirement met", true,
         [] {
             PutDay(kClassA, 0, {kMaths, kSport});
             PutDay(kClassA, 2, {kMaths, kMusic});
         },
         true, kStatusGreen, "Да"},
    };
    // Each case starts from an empty week and sets its requirements option before filling.
    for (const Case& c : cases) {
        ClearTimetableStore();
        ResetTimetableModel();
        Settings().ExtraRequirementsOn = c.extraOn;
        c.fill();
        const ClassStatusCell cell = Status(kClassA, IndicateRegulation);
        EXPECT_EQ(cell.classId, kClassA) << c.name;
        EXPECT_EQ(cell.coloured, c.coloured) << c.name;
        EXPECT_EQ(cell.colour, c.colour) << c.name;
        EXPECT_EQ(cell.text, Text(c.text)) << c.name;
    }
}

TEST_F(ClassWindowMeasuresTest, HoursAndWindowsIndication) {
    // In PutDay, 0 leaves that period free.
    PutDay(kClassA, 0, {kMaths, 0, kSport, kMusic}); // 3 lessons, 1 window
    PutDay(kClassB, 0, {kMaths, kSport, kMusic});    // longest day 3, average 1
    for (int day = 0; day < 5; ++day) PutDay(kClassNoHome, day, {kSport}); // one a day
    const ClassStatusCell window = Status(kClassA, IndicateHoursAndWindows);
    // The text gives the longest day and, when there are windows, " / " and their count.
    EXPECT_EQ(window.text, "3 / 1");
    EXPECT_TRUE(window.coloured);
    EXPECT_EQ(window.colour, kStatusRed);
    const ClassStatusCell uneven = Status(kClassB, IndicateHoursAndWindows);
    // No windows, so only the longest day is shown; the uneven week is marked yellow.
    EXPECT_EQ(uneven.text, "3");
    EXPECT_TRUE(uneven.coloured);
    EXPECT_EQ(uneven.colour, kStatusYellow);
    const ClassStatusCell even = Status(kClassNoHome, IndicateHoursAndWindows);
    EXPECT_EQ(even.text, "1");
    // Equal days without windows get no colour.
    EXPECT_FALSE(even.coloured);
}

TEST_F(ClassWindowMeasuresTest, GridCellsStandForTheirClassesAndCountsMatch) {
    PutDay(kClassA, 0, {kMaths, 0, kSport});                               // a window
    PutDay(kAfternoonClass, 0, {kMusic, kArt});                            // two easy lessons
    PutDay(kAfternoonClass, 1, {kMaths});
    PutDay(kAfternoonClass, 2, {kSport});
    ClassWindowStatus status;
    ClassStatusDisplay(IndicateRegulation, status);
    int classes = 0;
    for (int grade = 0; grade < kGrades; ++grade) {
        // Empty places in the grid must have id 0, no text and no colour.
        for (int letter = 0; letter < kClassLetters; ++letter) {
            const ClassStatusCell& cell = status.cells[grade][letter];
            EXPECT_EQ(cell.classId, Data().classGrid[grade][letter]);
            if (cell.classId == 0) {
                EXPECT_TRUE(cell.text.empty());
                EXPECT_FALSE(cell.coloured);
            }
            classes += cell.classId != 0;
        }
    }
    // The small school has four classes in its grid.
    EXPECT_EQ(classes, 4);
    const RegulationCounts totals = RegulationTotals();
    EXPECT_EQ(status.counts.classes, 4);
    EXPECT_EQ(status.counts.failingClasses, 2);
    // Four days have lessons: day 0 of class A and days 0 to 2 of the afternoon class.
    EXPECT_EQ(status.counts.days, 4);
    EXPECT_EQ(status.counts.failingDays, 2);
    EXPECT_EQ(status.counts.failingDays, totals.failingDays);
    EXPECT_EQ(status.counts.days, totals.days);
    EXPECT_EQ(FailingCountText(status.counts.failingClasses, status.counts.classes),
              Text("2 от 4"));
    // Zero failing classes are shown with their own word instead of "0 от 4".
    EXPECT_EQ(FailingCountText(0, 4), Text("Няма"));

    EXPECT_EQ(status.variant.windows, 1);
    EXPECT_EQ(status.variant.failingDays, 2);
    // The longest day of class A has 2 lessons and that of the afternoon class 2.
    EXPECT_EQ(status.variant.maxLessonsTotal, 2 + 2);
    const VariantMeasures measured = MeasureCurrentVariant();
    // Measuring the current variant directly gives the same numbers as the display.
    EXPECT_EQ(measured.windows, status.variant.windows);
    EXPECT_EQ(measured.scoreSum, status.variant.scoreSum);
    EXPECT_EQ(measured.maxLessonsTotal, status.variant.maxLessonsTotal);
}

TEST_F(ClassWindowMeasuresTest, DayLabelsNameTheWindowOrTheFirstFailingRule) {
    const EntityId junior = kAfternoonClass;
    PutDay(junior, 0, {kMaths, 0, kSport});                     // window
    PutDay(junior, 1, {kMaths, kSport, kMaths, kSport, kSport, kSport, kSport}); // 7 > 6
    PutDay(junior, 2, {kMusic, kArt});                          // two easy, fewer than days
    PutDay(junior, 3, {kMaths, kSport, kChemistry, kSport, kIT}); // three difficult runs
    const ClassTimetable& record = Class(junior);
    ClassWindowStatus status;
    ClassStatusDisplay(IndicateRegulation, status);
    const RegulationRecord result = EvaluateClassLoad(record);
    // Each day's label names the first rule the day breaks: the window, the lesson count, the easy
    // subjects, then the groups of difficult subjects.
    EXPECT_EQ(DayStatusText(record, result, 0), Text("Прозорци"));
    EXPECT_EQ(DayStatusText(record, result, 1), Text("Брой часове"));
    EXPECT_EQ(DayStatusText(record, result, 2), Text("Леки предмети"));
    EXPECT_EQ(DayStatusText(record, result, 3), Text("Групи"));
    // A day that passes gives an empty label, and so does day 9.
    EXPECT_EQ(DayStatusText(record, result, 4), "");
    EXPECT_EQ(DayStatusText(record, result, 9), "");
}

TEST_F(ClassWindowMeasuresTest, BetterVariantRule) {
    struct Case {
        const char* name;
        VariantMeasures current;
        VariantMeasures best;
        bool scoreCounts;
        bool better;
    };
    const Case cases[] = {
        {"fewer windows, lower score", {3, 40, 9, 500}, {4, 30, 0, 900}, true, true},
        {"more windows", {5, 20, 0, 999}, {4, 30, 0, 100}, true, false},
        {"higher score", {4, 40, 0, 600}, {4, 30, 0, 500}, true, true},
        {"lower score", {4, 20, 0, 400}, {4, 30, 0, 500}, true, false},
        {"score ignored", {4, 40, 0, 600}, {4, 30, 0, 500}, false, false},
        {"shorter days", {4, 29, 0, 500}, {4, 30, 0, 500}, true, true},
        {"same", {4, 30, 0, 500}, {4, 30, 0, 500}, true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsBetterVariant(c.current, c.best, c.scoreCounts), c.better) << c.name;
    }
}

} // namespace
} // namespace horalis::testing
