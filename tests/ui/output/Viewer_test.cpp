// The timetable viewer on the demo school: the kinds offered, the cells and the content boxes,
// the school's days and the period labels from the afternoon start, the scroll to the first
// lesson, the colours, and the print of the one timetable shown.
#include "OutputUiFixture.h"

#include "output/TimetableCellText.h"
#include "ui/base/Text1251.h"
#include "ui/output/TFShowTables.h"
#include "ui/output/WeekGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace horalis {
namespace {

using ViewerTest = uitest::OutputUiTest;

// Tests TFShowTables over the demo school. CmbShow picks the kind of timetable and ListBox picks
// one entity, whose id Selected returns. Grid is a WeekGrid whose cells are compared with the text
// helpers after conversion through FromCp1251. Check1 to Check3 choose what a cell shows, and
// ChkGroups grows the rows for lessons in groups. Items lists a combo's texts in order.
QStringList Items(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

TEST_F(ViewerTest, KindsOfferedOnlyForTablesThatAreNotEmpty) {
    TFShowTables full;
    EXPECT_EQ(full.windowTitle(), QStringLiteral(" Разглеждане на разписанията"));
    EXPECT_EQ(Items(full.CmbShow),
              (QStringList{QStringLiteral("Паралелки"), QStringLiteral("Учители"), QStringLiteral("Кабинети")}));
    // Teachers are cleared before the second window is built, because the list of kinds is filled
    // on construction.
    Data().teachers.Clear();
    TFShowTables noTeachers;
    EXPECT_EQ(Items(noTeachers.CmbShow), (QStringList{QStringLiteral("Паралелки"), QStringLiteral("Кабинети")}));
}

TEST_F(ViewerTest, ClassCellsShowTheTickedItemsAndTheFirstWhenNoneIs) {
    TFShowTables viewer;
    const EntityId classId = viewer.Selected();
    ASSERT_EQ(classId, Data().classes[0].id);
    const ClassTimetable* record = FindClassTimetable(classId);
    ASSERT_NE(record, nullptr);
    int day = -1, period = -1;
    // The scan goes period by period, so the first lesson found is the earliest one. The break
    // leaves the day loop, and day >= 0 then ends the outer loop.
    for (int p = 0; p < kPeriods && day < 0; ++p)
        for (int d = 0; d < WeekDays(); ++d)
            if (IsOccupied(record->slots[d][p])) { day = d; period = p; break; }
    ASSERT_GE(day, 0);
    const QString subject = FromCp1251(SubjectText(record->slots[day][period].subject[0], false));
    const auto cell = [&] { return viewer.Grid->Cell(WeekGrid::ColumnOfDay(day), WeekGrid::RowOfPeriod(period)); };
    EXPECT_EQ(cell(), subject);
    viewer.Check3->setChecked(true);
    // Ticked items are joined with '|', here the subject and then the room.
    EXPECT_EQ(cell(), subject + QLatin1Char('|') + FromCp1251(RoomText(record->slots[day][period].room[0])));
    // With no item ticked, the cell falls back to the first item, the subject.
    viewer.Check1->setChecked(false);
    viewer.Check3->setChecked(false);
    EXPECT_EQ(cell(), subject);
    // Opened scrolled so that the first period with a lesson is the top line.
    EXPECT_EQ(viewer.Grid->TopRow(), std::min(WeekGrid::RowOfPeriod(UsedPeriods(*record).first), viewer.Grid->MaxTopRow()));
}

TEST_F(ViewerTest, TheSchoolsDaysAndPeriodsFromTheAfternoonStart) {
    Settings().DaysPerWeek = 6;
    School().afternoonStart = 8;
    TFShowTables viewer;
    // Six days give 7 columns: the period labels plus one per day.
    EXPECT_EQ(viewer.Grid->ColCount(), 7);
    EXPECT_EQ(viewer.Grid->Cell(6, 0), QStringLiteral("Събота"));
    EXPECT_EQ(viewer.Grid->Cell(0, WeekGrid::RowOfPeriod(7)), QStringLiteral("7"));
    // With the afternoon starting at 8, period 7 keeps its own number and period 8 restarts at 1.
    EXPECT_EQ(viewer.Grid->Cell(0, WeekGrid::RowOfPeriod(8)), QStringLiteral("1"));
    EXPECT_EQ(viewer.Grid->Cell(0, WeekGrid::RowOfPeriod(9)), QStringLiteral("2"));
    Settings().DaysPerWeek = 4;
    TFShowTables short_week;
    EXPECT_EQ(short_week.Grid->ColCount(), 5);
}

TEST_F(ViewerTest, TeacherAndRoomCellsAndTheirCaptions) {
    TFShowTables viewer;
    viewer.CmbShow->setCurrentIndex(1);
    EXPECT_EQ(viewer.Check1->text(), QStringLiteral(" Паралелка"));
    // The groups box is disabled for the teacher kind.
    EXPECT_FALSE(viewer.ChkGroups->isEnabled());
    const EntityId teacher = viewer.Selected();
    ASSERT_NE(teacher, 0);
    const OccupancyTimetable* record = FindTeacherTimetable(teacher);
    ASSERT_NE(record, nullptr);
    for (int p = 0; p < kPeriods; ++p)
        for (int d = 0; d < WeekDays(); ++d)
            EXPECT_EQ(viewer.Grid->Cell(WeekGrid::ColumnOfDay(d), WeekGrid::RowOfPeriod(p)),
                      FromCp1251(OccupantText(record->cells[d][p], d, p)));
    viewer.CmbShow->setCurrentIndex(2);
    EXPECT_EQ(viewer.Check2->text(), QStringLiteral(" Учител"));
    EXPECT_EQ(viewer.ListBox->count(), Data().rooms.Count());
    EXPECT_TRUE(viewer.ListBox->item(0)->text().contains(QStringLiteral("  ")));
}

TEST_F(ViewerTest, GroupsGrowEveryLineToTheLargestCell) {
    TFShowTables viewer;
    // A class with a lesson in groups.
    int row = -1;
    for (int i = 0; i < viewer.ListBox->count() && row < 0; ++i) {
        const ClassTimetable* record = FindClassTimetable(static_cast<EntityId>(viewer.ListBox->item(i)->data(Qt::UserRole).toInt()));
        // A part count above 1 in the used periods marks a lesson taught in groups.
        if (record != nullptr && LargestPartCount(*record, UsedPeriods(*record)) > 1) row = i;
    }
    ASSERT_GE(row, 0);
    viewer.ListBox->setCurrentRow(row);
    const int single = viewer.Grid->RowHeight(1);
    viewer.ChkGroups->setChecked(true);
    EXPECT_GT(viewer.Grid->RowHeight(1), single);
    // Row 1 and row 16, the last period row, must be equally tall, so every line takes the largest
    // cell's height.
    EXPECT_EQ(viewer.Grid->RowHeight(1), viewer.Grid->RowHeight(16));
}

TEST_F(ViewerTest, PrintsTheOneTeacherShown) {
    TFShowTables viewer;
    viewer.CmbShow->setCurrentIndex(1);
    viewer.ListBox->setCurrentRow(2);
    const EntityId teacher = viewer.Selected();
    viewer.BtnPrint->click();
    const std::vector<std::string> pages = PrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    // The single printed page must carry the shown teacher's number and name.
    EXPECT_NE(pages[0].find(FromCp1251(TeacherNumberAndName(teacher)).toStdString()), std::string::npos);
}

} // namespace
} // namespace horalis
