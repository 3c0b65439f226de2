// The timetable week grid: day columns of the school's week, period labels from the class's
// shift and the afternoon start, the cell texts and the two colourings, a teacher's week.
#include "ui/output/WeekGrid.h"

#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "tests/support/Lessons.h"
#include "tests/support/SchoolRecords.h"
#include "tests/ui/UiFixture.h"
#include "timetable/TimetableModel.h"
#include "ui/base/Colours.h"

#include <QSignalSpy>

namespace horalis {
namespace {

using testing::AddClass;
using testing::AddSubject;
using testing::AddTeacher;
using testing::Combined;
using testing::Lesson;

// Tests WeekGrid on a small school built in SetUp: three subjects, the first easy and the second
// special, teacher 7, and classes 501 and 502. Column 0 holds the period labels, and columns from
// 1 onward are the days. Rows come from RowOfPeriod, with row 0 as the header. StoreClass writes
// class 501's week for either shift, and Labels reads column 0 for every period. Tests change
// Settings before they build a grid, since the layout reads the settings.
class WeekGridTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Settings().AfternoonFirstPeriod = 8;
        AddSubject(1, "Математика");
        AddSubject(2, "Музика");
        AddSubject(3, "Физическо");
        Data().subjects[0].easy = 1;
        Data().subjects[1].special = 1;
        AddTeacher(7, "Иван Петров");
        AddClass(501, "5 а", 0);
        AddClass(502, "5 б", 0);
    }
    // Class 501's week with the shift given: Mathematics fixed on Monday at the first period of
    // the shift, a combined Music lesson on Tuesday one period later, a closed empty slot on
    // Wednesday and a plain lesson on Thursday.
    void StoreClass(bool afternoon) {
        Data().classes[0].shift = afternoon ? 1 : 0;
        ClassTimetable record{};
        record.classId = 501;
        // The first period of a shift is 1 in the morning and 7 in the afternoon. With the
        // afternoon starting at 8, period 7 is labelled 0, the afternoon zero hour.
        const int first = afternoon ? 7 : 1;
        record.slots[0][first] = Lesson(1, 7);
        record.slots[0][first].flags |= SlotFixed;
        record.slots[1][first + 1] = Combined(Lesson(2, 7), 1);
        record.slots[2][first].flags = SlotBlocked;
        record.slots[3][first] = Lesson(3, 7);
        // A negative result means the timetable was not stored.
        ASSERT_GE(StoreClassTimetable(record), 0);
    }
    QStringList Labels(const WeekGrid& grid) {
        QStringList labels;
        for (int period = 0; period < kPeriods; ++period)
            labels << grid.Cell(0, WeekGrid::RowOfPeriod(period));
        return labels;
    }
};

TEST_F(WeekGridTest, ClassPeriodLabelsFollowTheShiftAndTheAfternoonStart) {
    struct Case {
        int start;
        bool afternoon;
        QStringList labels;
    };
    // With a start of 8, a morning class labels periods 0 to 7 as 0 to 7 and leaves the rest
    // blank. An afternoon class labels period 7 as 0 and period 8 as 1, up to period 15 as 8. A
    // start of 7 shifts both by one.
    const Case cases[] = {
        {8, false, {"0", "1", "2", "3", "4", "5", "6", "7", "", "", "", "", "", "", "", ""}},
        {8, true, {"", "", "", "", "", "", "", "0", "1", "2", "3", "4", "5", "6", "7", "8"}},
        {7, false, {"0", "1", "2", "3", "4", "5", "6", "", "", "", "", "", "", "", "", ""}},
        {7, true, {"", "", "", "", "", "", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {9, true, {"", "", "", "", "", "", "", "", "0", "1", "2", "3", "4", "5", "6", "7"}},
    };
    for (const Case& c : cases) {
        Settings().AfternoonFirstPeriod = static_cast<uint8_t>(c.start);
        QStringList labels;
        for (int period = 0; period < kPeriods; ++period)
            labels << WeekGrid::ClassPeriodLabel(period, c.afternoon);
        EXPECT_EQ(labels, c.labels) << "start " << c.start << " afternoon " << c.afternoon;
    }
    Settings().AfternoonFirstPeriod = 9;
    // Whole-day labels keep the period's number before the afternoon start and count from 1 after
    // it: with a start of 9, period 9 is 1 and period 15 is 7.
    EXPECT_EQ(WeekGrid::WholeDayPeriodLabel(8), QStringLiteral("8"));
    EXPECT_EQ(WeekGrid::WholeDayPeriodLabel(9), QStringLiteral("1"));
    EXPECT_EQ(WeekGrid::WholeDayPeriodLabel(15), QStringLiteral("7"));
}

TEST_F(WeekGridTest, DayColumnsAreTheSchoolDaysWithTheirNames) {
    for (int days : {5, 6}) {
        Settings().DaysPerWeek = static_cast<uint8_t>(days);
        WeekGrid grid;
        // The first argument sets the label column's width and the second sets each day column's
        // width.
        grid.LayOutWeek(24, 90);
        EXPECT_EQ(grid.ColCount(), days + 1);
        EXPECT_EQ(grid.RowCount(), kPeriods + 1);
        EXPECT_EQ(grid.Cell(1, 0), QStringLiteral("Понеделник"));
        EXPECT_EQ(grid.Cell(days, 0),
                  days == 6 ? QStringLiteral("Събота") : QStringLiteral("Петък"));
        EXPECT_EQ(grid.ColWidth(0), 24);
        EXPECT_EQ(grid.ColWidth(2), 90);
    }
}

TEST_F(WeekGridTest, AnAfternoonClassShowsItsLessonsLabelsAndStandardColours) {
    StoreClass(true);
    WeekGrid grid;
    grid.resize(600, 200);
    // The grid is sized and shown so that scrolling takes effect and TopRow can move to the
    // afternoon zero hour.
    grid.show();
    grid.LayOutWeek(24, 90);
    grid.ShowClass(501);
    EXPECT_EQ(grid.ShownClass(), 501);
    EXPECT_EQ(Labels(grid).mid(6, 3), QStringList({"", "0", "1"}));
    EXPECT_EQ(grid.TopRow(), WeekGrid::RowOfPeriod(7)); // scrolled to the afternoon zero hour
    EXPECT_EQ(grid.Cell(1, WeekGrid::RowOfPeriod(7)), QStringLiteral("Математика"));
    EXPECT_EQ(grid.Cell(2, WeekGrid::RowOfPeriod(8)), QStringLiteral("Музика"));
    EXPECT_EQ(grid.CellColour(1, WeekGrid::RowOfPeriod(7)), WeekGrid::FixedLessonColour());
    EXPECT_EQ(grid.CellColour(2, WeekGrid::RowOfPeriod(8)), WeekGrid::CombinedLessonColour());
    EXPECT_EQ(grid.CellColour(3, WeekGrid::RowOfPeriod(7)), WeekGrid::BlockedColour());
    // Thursday's plain lesson takes the palette's base colour under the standard colouring.
    EXPECT_EQ(grid.CellColour(4, WeekGrid::RowOfPeriod(7)), grid.palette().color(QPalette::Base));
    // the other contents of part 0
    grid.SetContent(WeekGrid::ClassContent::Teachers);
    EXPECT_EQ(grid.Cell(4, WeekGrid::RowOfPeriod(7)), QStringLiteral("Иван Петров"));
    grid.SetContent(WeekGrid::ClassContent::Rooms);
    EXPECT_EQ(grid.Cell(4, WeekGrid::RowOfPeriod(7)), QString());
}

TEST_F(WeekGridTest, ColouringByGroupsTakesTheSubjectKindColours) {
    StoreClass(false);
    View().easyColour = FromQColor(QColor(1, 2, 3));
    View().specialColour = FromQColor(QColor(4, 5, 6));
    WeekGrid grid;
    grid.LayOutWeek(24, 90);
    // The colouring is set before ShowClass, which then draws with it.
    grid.SetColouring(WeekGrid::Colouring::ByGroups);
    grid.ShowClass(501);
    // The morning class stays scrolled at row 1.
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.CellColour(1, WeekGrid::RowOfPeriod(1)), QColor(1, 2, 3));       // easy
    EXPECT_EQ(grid.CellColour(2, WeekGrid::RowOfPeriod(2)), QColor(4, 5, 6));       // special
    // The third subject is neither easy nor special, so it is painted white.
    EXPECT_EQ(grid.CellColour(4, WeekGrid::RowOfPeriod(1)), QColor(Qt::white));     // other
    EXPECT_EQ(grid.CellColour(3, WeekGrid::RowOfPeriod(1)),
              grid.palette().color(QPalette::Base)); // an empty slot, closed or not
}

TEST_F(WeekGridTest, ATeachersWeekShowsClassesAndMarksFixedCombinedAndUnavailableCells) {
    TeacherTimetable teacher{};
    teacher.id = 7;
    // An empty timetable for teacher 7 is stored first. RebuildTeacherViews then fills it from the
    // class timetables, so class 501's lessons appear in the teacher's week.
    StoreTeacherTimetable(teacher);
    StoreClass(false);
    RebuildTeacherViews();
    TeacherTimetable* record = FindTeacherTimetable(7);
    ASSERT_NE(record, nullptr);
    // The unavailable flag is set on the rebuilt record, on Friday at period 3, so it is not
    // overwritten.
    record->cells[4][3].flags |= CellUnavailable;
    Settings().AfternoonFirstPeriod = 8;
    WeekGrid grid;
    grid.LayOutWeek(24, 90);
    grid.ShowTeacher(7);
    // A teacher's week uses whole-day labels: with a start of 8, periods 7, 8 and 9 show 7, 1 and
    // 2.
    EXPECT_EQ(Labels(grid).mid(7, 3), QStringList({"7", "1", "2"}));
    EXPECT_EQ(grid.Cell(1, WeekGrid::RowOfPeriod(1)), QStringLiteral("5 а"));
    EXPECT_EQ(grid.CellColour(1, WeekGrid::RowOfPeriod(1)), WeekGrid::FixedLessonColour());
    EXPECT_EQ(grid.CellColour(2, WeekGrid::RowOfPeriod(2)), WeekGrid::CombinedLessonColour());
    EXPECT_EQ(grid.CellColour(5, WeekGrid::RowOfPeriod(3)), WeekGrid::BlockedColour());
    EXPECT_EQ(grid.CellColour(4, WeekGrid::RowOfPeriod(1)), grid.palette().color(QPalette::Base));
    // a teacher without a timetable: an empty week
    grid.ShowTeacher(99);
    EXPECT_EQ(grid.Cell(1, WeekGrid::RowOfPeriod(1)), QString());
    grid.ShowNothing();
    // ShowNothing clears the shown teacher to 0.
    EXPECT_EQ(grid.ShownTeacher(), 0);
}

} // namespace
} // namespace horalis
