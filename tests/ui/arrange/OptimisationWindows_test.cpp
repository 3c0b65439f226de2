// The class and teacher optimisation windows on the arranged demo school: Start/Stop and the
// measures they show, the status grid, the best variant kept and saved, the teacher goals and
// daily maximum, and the reports of failed saves.
#include "ArrangeWindowFixture.h"

#include "arrange/ArrangeWithRetries.h"
#include "data/SchoolData.h"
#include "optimise/ClassWindowMeasures.h"
#include "optimise/Random.h"
#include "optimise/TeacherTotals.h"
#include "platform/FaultSeam.h"
#include "tests/support/FakeClock.h"
#include "regulation/ClassLoad.h"
#include "ui/arrange/TFOptimizeTeachers.h"
#include "ui/arrange/TFTablesStatus.h"
#include "ui/base/Colours.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/output/WeekGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>

#include <cerrno>

namespace horalis {
namespace {

using uitest::ArrangeWindowTest;

// Every test starts from the demo school arranged with a fixed random seed, so each window opens
// on the same freshly arranged timetable; an arrangement failure stops the test in SetUp.
class OptimisationWindowTest : public ArrangeWindowTest {
protected:
    void SetUp() override {
        ArrangeWindowTest::SetUp();
        SeedRandom(7);
        ASSERT_TRUE(ArrangeWithRetries(Settings(), {}).success);
    }
    // Start, a few ticks of the worker, Stop. The ticks are waited for, never timed.
    static void RunAWhile(OptimisationWindow& window, int ticks = 2) {
        // The first click starts the run and the label turns to stop; each qWait processes events
        // for just over a second so the window's timer and the worker can report; the second click
        // stops the run.
        Click(window, "BtnStartStop");
        EXPECT_EQ(window.BtnStartStop->text(), QStringLiteral("Стоп"));
        for (int i = 0; i < ticks; ++i) QTest::qWait(1100);
        Click(window, "BtnStartStop");
        EXPECT_EQ(window.BtnStartStop->text(), QStringLiteral("Старт"));
    }
    // The store and the model are dropped before the final timetable is read back, so later
    // measures come from the saved file rather than from memory.
    static void ReloadFinalTimetable() {
        ClearTimetableStore();
        ResetTimetableModel();
        LoadTimetable(FinalTimetable, true);
    }
};

TEST_F(OptimisationWindowTest, TheClassWindowShowsTheMeasuresOfTheFileItSaves) {
    Settings().ClassAutoSave = 0;
    QString weekly;
    QString daily;
    {
        TFTablesStatus window;
        EXPECT_EQ(Text(window, "LblTime"), QStringLiteral("00:00"));
        RunAWhile(window);
        // The elapsed-time label has moved on from 00:00, so the run really ticked.
        EXPECT_NE(Text(window, "LblTime"), QStringLiteral("00:00"));
        weekly = Text(window, "LblPercents");
        daily = Text(window, "LblPercents2");
        window.close(); // without automatic saving the store is saved
    }
    EXPECT_TRUE(messages.empty());
    ReloadFinalTimetable();
    const ClassSideMeasures saved = MeasureClassSide(); // what the batch companion's stats reports
    // Both labels must equal the text FailingCountText builds from the failing and total counts of
    // the saved file, so the window showed the measures of what it saved.
    EXPECT_EQ(weekly, FromCp1251(FailingCountText(saved.counts.failingClasses, saved.counts.classes)));
    EXPECT_EQ(daily, FromCp1251(FailingCountText(saved.counts.failingDays, saved.counts.days)));
}

TEST_F(OptimisationWindowTest, StatusCellsShowPassingAndFailingClasses) {
    Settings().ExtraRequirementsOn = 0;
    // a class given a window on its first day, and one that passes every day without windows
    ClassTimetable* broken = nullptr;
    EntityId passing = 0;
    for (ClassTimetable& record : Timetable().classes) {
        // The day statistics are refreshed before firstPeriod, endPeriod and totalGaps are read.
        UpdateDayStatistics(record);
        const int first = record.firstPeriod[0];
        const int end = record.endPeriod[0];
        // A class becomes the broken one when its first day spans at least three periods and the
        // slot after its first lesson is not fixed; for example, first 1 and end 4 give 3, and
        // slot 2 is later cleared.
        if (broken == nullptr && end - first >= 3 && !(record.slots[0][first + 1].flags & SlotFixed)) {
            broken = &record;
            // Skipping on, the broken class can never also be chosen as the passing one.
            continue;
        }
        // The passing class has no gaps and meets the load rules on every day.
        if (passing == 0 && record.totalGaps == 0 && AllDaysMet(EvaluateClassLoad(record)))
            passing = record.classId;
    }
    ASSERT_NE(broken, nullptr);
    ASSERT_NE(passing, 0);
    const EntityId brokenId = broken->classId;
    // A default LessonSlot empties the slot after the first lesson, leaving a window; the teacher
    // views are then rebuilt from the changed classes.
    broken->slots[0][broken->firstPeriod[0] + 1] = LessonSlot{};
    RebuildTeacherViews();
    TFTablesStatus window;
    // Ids are read as grade times 100 plus a letter number from 1: id 705 gives grade 7 and letter
    // index 4, which StatusCol and StatusRow turn into grid coordinates.
    auto cellOf = [](EntityId id) {
        const int grade = id / 100;
        const int letter = id % 100 - 1;
        return std::pair{TFTablesStatus::StatusCol(grade), TFTablesStatus::StatusRow(letter)};
    };
    auto* grid = Find<StringGrid>(window, "StatusGrid");
    const auto [brokenCol, brokenRow] = cellOf(brokenId);
    EXPECT_EQ(grid->Cell(brokenCol, brokenRow), QStringLiteral("Не"));
    EXPECT_EQ(window.StatusColour(brokenCol, brokenRow), ToQColor(kStatusRed));
    const auto [passCol, passRow] = cellOf(passing);
    EXPECT_EQ(grid->Cell(passCol, passRow), QStringLiteral("Да"));
    EXPECT_EQ(window.StatusColour(passCol, passRow), ToQColor(kStatusGreen));
    // the hours-and-windows indication: the maximum lessons per day and the windows
    Find<QComboBox>(window, "CmbShow1")->setCurrentIndex(1);
    EXPECT_TRUE(grid->Cell(brokenCol, brokenRow).contains(QStringLiteral(" / ")));
    Find<QComboBox>(window, "CmbShow1")->setCurrentIndex(0);
    // a click on the failing class shows its week with "Прозорци" under its first day
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(brokenCol, brokenRow).center());
    EXPECT_EQ(window.SelectedClass(), brokenId);
    EXPECT_EQ(Find<WeekGrid>(window, "TimeTableGrid")->ShownClass(), brokenId);
    EXPECT_EQ(Text(window, "LblC1"), QStringLiteral("Прозорци"));
    // an empty cell changes nothing
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->CellRect(TFTablesStatus::StatusCol(1), TFTablesStatus::StatusRow(15)).center());
    // A click on an empty cell leaves the broken class selected.
    EXPECT_EQ(window.SelectedClass(), brokenId);
    window.close();
}

TEST_F(OptimisationWindowTest, TheClassWindowKeepsTheBestVariantAndClosesOnIt) {
    Settings().ClassAutoSave = 1;
    VariantMeasures best;
    VariantMeasures start;
    {
        TFTablesStatus window;
        // The measures at the start and the best measures are copied out before the window is
        // destroyed.
        start = window.Run().StartMeasures().classes.variant;
        RunAWhile(window, 3);
        best = window.Run().Best().classes.variant;
        window.close();
    }
    EXPECT_TRUE(messages.empty());
    // Scores count only when regulation 10 or the extra requirements are on, and IsBetterVariant
    // gets the same flag.
    const bool scoreCounts = Settings().RespectRegulation10 || Settings().ExtraRequirementsOn;
    // The start must not be better than the kept best.
    EXPECT_FALSE(IsBetterVariant(start, best, scoreCounts)); // never worse than the start
    // the store after closing is the saved best variant, and so is the file
    const VariantMeasures closed = MeasureCurrentVariant();
    EXPECT_EQ(closed.windows, best.windows);
    EXPECT_EQ(closed.maxLessonsTotal, best.maxLessonsTotal);
    EXPECT_EQ(closed.scoreSum, best.scoreSum);
    // The same measures are checked again after reading the file back.
    ReloadFinalTimetable();
    const VariantMeasures saved = MeasureCurrentVariant();
    EXPECT_EQ(saved.windows, best.windows);
    EXPECT_EQ(saved.scoreSum, best.scoreSum);
}

// Closing without automatic saving writes the final timetable; with every write failing it shows
// one error and the file keeps its bytes.
TEST_F(OptimisationWindowTest, AFailedSaveOnClosingIsReported) {
    Settings().ClassAutoSave = 0;
    const std::string before = FileBytes(TimetableFileName(FinalTimetable));
    TFTablesStatus window;
    InjectFileFault(FileFault::Every, ENOSPC);
    window.close();
    InjectFileFault(FileFault::Off, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Грешка при запис на файла."));
    EXPECT_EQ(FileBytes(TimetableFileName(FinalTimetable)), before);
}

TEST_F(OptimisationWindowTest, TheThreeTeacherGoalsAreNeverAllOff) {
    Settings().RespectTeacherPreferences = 0;
    Settings().MinimiseTeacherWindows = 0;
    Settings().MaximiseFreeDays = 0;
    TFOptimizeTeachers window;
    auto* preferences = Find<QCheckBox>(window, "ChkTeacherRestrictions");
    auto* gaps = Find<QCheckBox>(window, "ChkTeacherGaps");
    auto* daysOff = Find<QCheckBox>(window, "ChkTeacherDaysOff");
    EXPECT_TRUE(preferences->isChecked()); // opened with all three off
    EXPECT_FALSE(gaps->isChecked());
    // each box clicked off while the other two are off checks another
    QTest::mouseClick(preferences, Qt::LeftButton);
    EXPECT_TRUE(gaps->isChecked());
    EXPECT_FALSE(preferences->isChecked());
    QTest::mouseClick(gaps, Qt::LeftButton);
    EXPECT_TRUE(preferences->isChecked());
    QTest::mouseClick(daysOff, Qt::LeftButton); // on
    QTest::mouseClick(preferences, Qt::LeftButton); // off, days off still on
    // With days off still on, no other box is checked in its place.
    EXPECT_FALSE(gaps->isChecked());
    QTest::mouseClick(daysOff, Qt::LeftButton); // off: the preferences come back
    EXPECT_TRUE(preferences->isChecked());
    // At least one of the three goals stays on, whatever the sequence of clicks.
    EXPECT_TRUE(preferences->isChecked() || gaps->isChecked() || daysOff->isChecked());
    window.close();
}

TEST_F(OptimisationWindowTest, TheDailyMaximumRecomputesTheTotals) {
    // A maximum of 0 is shown as "-" in the combo and as an empty extra-hours label.
    Settings().MaxTeacherDailyHours = 0;
    TFOptimizeTeachers window;
    EXPECT_EQ(Text(window, "LblExtraHoursCount"), QString());
    auto* combo = Find<QComboBox>(window, "CmbMaxTeacherDayHours");
    EXPECT_EQ(combo->currentText(), QStringLiteral("-"));
    // findData(4) picks the item whose data is 4; choosing it writes straight into Settings and
    // refreshes the labels.
    combo->setCurrentIndex(combo->findData(4));
    EXPECT_EQ(Settings().MaxTeacherDailyHours, 4);
    // The totals are recomputed here to check the labels against them.
    const TeacherTotals totals = ComputeTeacherTotals();
    ASSERT_GT(totals.hoursOver, 0);
    EXPECT_EQ(Text(window, "LblExtraHoursCount"), QString::number(totals.hoursOver));
    // the teacher rows carry the hours over too
    auto* teachers = Find<StringGrid>(window, "TeachersGrid");
    int sum = 0;
    // Column 2 of each teacher row holds that teacher's hours over the maximum, "-" meaning none;
    // rows from 1 down, below the header, must add up to the total.
    for (int row = 1; row < teachers->RowCount(); ++row)
        sum += teachers->Cell(2, row) == QStringLiteral("-") ? 0 : teachers->Cell(2, row).toInt();
    EXPECT_EQ(sum, totals.hoursOver);
    EXPECT_EQ(Text(window, "LblPercent"),
              QStringLiteral("%1 от %2").arg(totals.failingClasses).arg(totals.classes));
    // the class side's windows stand beside the teacher totals
    EXPECT_EQ(Text(window, "LblClassGaps"), QString::number(totals.classWindows));
    window.close();
}

TEST_F(OptimisationWindowTest, TheTeacherWindowSavesItsBestVariant) {
    // Automatic saving of the best variant is on, so the file read back must hold the best teacher
    // totals.
    Settings().AutoSaveBest = 1;
    TeacherTotals best;
    {
        TFOptimizeTeachers window;
        // From the start the week grid shows the selected teacher.
        EXPECT_EQ(Find<WeekGrid>(window, "TimeTableGrid")->ShownTeacher(), window.SelectedTeacher());
        RunAWhile(window, 3);
        EXPECT_TRUE(Find<QComboBox>(window, "CmbGaps")->isEnabled());
        best = window.Run().Best().teachers;
        window.close();
    }
    EXPECT_TRUE(messages.empty());
    ReloadFinalTimetable();
    const TeacherTotals saved = ComputeTeacherTotals();
    EXPECT_EQ(saved.hoursOver, best.hoursOver);
    EXPECT_EQ(saved.windows, best.windows);
    EXPECT_EQ(saved.freeDays, best.freeDays);
    EXPECT_EQ(saved.failingDays, best.failingDays);
}

TEST_F(OptimisationWindowTest, AFailedPeriodicSaveOfTheTeacherWindowIsReportedAndTheRunGoesOn) {
    // The fake clock lets the test move time forward, not wait for it.
    testing::FakeClock clock;
    Settings().AutoSaveBest = 0;
    const std::string before = FileBytes(TimetableFileName(FinalTimetable));
    TFOptimizeTeachers window;
    Click(window, "BtnStartStop");
    // a minute later, as the worker stands still, with every write failing
    window.WithWorkerPaused([&clock] { clock.now += kPeriodicSaveMs + 1000; });
    InjectFileFault(FileFault::Every, ENOSPC);
    // The timer handler is called directly, so the periodic save happens while every write fails.
    window.TimerTimer();
    InjectFileFault(FileFault::Off, 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Грешка при запис на файла."));
    // The second line names the final timetable file.
    EXPECT_EQ(messages[0].lines.value(1), QString::fromStdString(TimetableFileName(FinalTimetable)));
    // The failed save does not stop the run: it is still started and its timer still active.
    EXPECT_TRUE(window.Started()); // the run goes on
    EXPECT_TRUE(window.Timer->isActive());
    EXPECT_EQ(FileBytes(TimetableFileName(FinalTimetable)), before);
    Click(window, "BtnStartStop");
    window.close();
}

// The rows of the teacher week number the periods from 1 again at AfternoonFirstPeriod; the row
// before it keeps its own number, start - 1.
TEST_F(OptimisationWindowTest, TeacherWeeksAreLabelledFromTheAfternoonStart) {
    TFOptimizeTeachers window;
    auto* week = Find<WeekGrid>(window, "TimeTableGrid");
    const int start = Settings().AfternoonFirstPeriod;
    EXPECT_EQ(week->Cell(0, WeekGrid::RowOfPeriod(start - 1)), QString::number(start - 1));
    EXPECT_EQ(week->Cell(0, WeekGrid::RowOfPeriod(start)), QStringLiteral("1"));
    window.close();
}

} // namespace
} // namespace horalis
