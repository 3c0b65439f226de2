/*
 * Checks the semicolon-separated export of weekly timetables byte for byte against lines joined by
 * CrLfLines on the shared school fixture. Each test picks a view, a content mask and a full-names
 * flag, and may first trim the fixture's classes, settings or stored timetables. It then compares
 * TimetableCsvBytes with the exact lines expected. The last two tests go through the file entry
 * points: WriteTimetableCsv must write those same bytes, and ExportTimetableCsv must first load
 * the saved final timetable.
 */
#include "output/TimetableExport.h"

#include "OutputFixture.h"
#include "timetable/TimetableFiles.h"

namespace horalis::testing {
namespace {

using TimetableCsv = ExportSchoolTest;

// The day row of a five-day week has an empty first cell over the period labels, then one cell per
// day.
const char* const kDays = ";Понеделник;Вторник;Сряда;Четвъртък;Петък";

// Subjects and teachers: the lesson split into two groups gives four lines per period, only the
// first with the period label; the afternoon class's periods 8 and 9 are labelled 1 and 2.
TEST_F(TimetableCsv, ClassesWithSubjectsAndTeachers) {
    // Every block opens with an empty line, a heading with an empty first cell and the day row. A
    // period takes items times the class's largest part count lines. Two ticked items with one
    // part in 10 б give two lines. Period 1 of 10 б is empty and comes before its first lesson, so
    // its block starts at period 2.
    const std::string expected = CrLfLines({
        "",
        ";10 а, сутрин",
        kDays,
        "1;Математика;Химия;;;",
        ";Иван Петров;Иван Петров;;;",
        ";;;;;",
        ";;;;;",
        "2;Английски;;;;",
        ";Мария Илиева;;;;",
        ";Немски;;;;",
        ";Георги Колев;;;;",
        "3;Физическо;;;;",
        ";Георги Колев;;;;",
        ";;;;;",
        ";;;;;",
        "",
        ";10 б, сутрин",
        kDays,
        "2;;Математика;;;",
        ";;Иван Петров;;;",
        "3;Физическо;;;;",
        ";Георги Колев;;;;",
        "",
        ";11 а, следобед",
        kDays,
        "1;Математика;;;;",
        ";Анна Димова;;;;",
        "2;Химия;;;;",
        ";Анна Димова;;;;",
    });
    // For a class timetable the first two items are subject and teacher, in that order within each
    // part.
    EXPECT_EQ(TimetableCsvBytes({ClassesView, kContentFirst | kContentSecond, false}), expected);
}

TEST_F(TimetableCsv, ClassesWithRoomsOnly) {
    // A class of its own keeps the output short: one part, so one line per period.
    Data().classes.Remove(0, 2);
    // Only 11 а is left, as its single heading shows. The third item of a class is the room, so
    // one item and one part make each period a single line, though full names are asked for.
    const std::string expected = CrLfLines({
        "",
        ";11 а, следобед",
        kDays,
        "1;301;;;;",
        "2;301;;;;",
    });
    EXPECT_EQ(TimetableCsvBytes({ClassesView, kContentThird, true}), expected)
        << "full names are for the word processor only";
}

TEST_F(TimetableCsv, TeachersWithEveryItem) {
    // The mask 7 gives three lines per period in a teacher block: class, subject, room. German has
    // no room, so its room line stays empty. A lesson shared by two classes names them as "10 а,
    // б". Headings put the teacher's number before the name, and no CSV heading carries an
    // afternoon mark.
    const std::string expected = CrLfLines({
        "",
        ";01 Иван Петров",
        kDays,
        "1;10 а;10 а;;;",
        ";Математика;Химия;;;",
        ";101;101;;;",
        "2;;10 б;;;",
        ";;Математика;;;",
        ";;;;;",
        "",
        ";02 Мария Илиева",
        kDays,
        "2;10 а;;;;",
        ";Английски;;;;",
        ";102;;;;",
        "",
        ";03 Георги Колев",
        kDays,
        "2;10 а;;;;",
        ";Немски;;;;",
        ";;;;;",
        "3;10 а, б;;;;",
        ";Физическо;;;;",
        ";201;;;;",
        "",
        ";04 Анна Димова",
        kDays,
        "1;11 а;;;;",
        ";Математика;;;;",
        ";301;;;;",
        "2;11 а;;;;",
        ";Химия;;;;",
        ";301;;;;",
    });
    EXPECT_EQ(TimetableCsvBytes({TeachersView, 7, false}), expected);
}

TEST_F(TimetableCsv, RoomsWithClassAndTeacher) {
    // Room blocks list class, then teacher. An afternoon room's heading carries the mark, as a
    // class heading does. The last room has no lessons, yet it still gets its heading and day row,
    // with no period lines.
    const std::string expected = CrLfLines({
        "",
        ";101 Мат. кабинет",
        kDays,
        "1;10 а;10 а;;;",
        ";Иван Петров;Иван Петров;;;",
        "",
        ";102 Езиков",
        kDays,
        "2;10 а;;;;",
        ";Мария Илиева;;;;",
        "",
        ";201 Салон",
        kDays,
        "3;10 а, б;;;;",
        ";Георги Колев;;;;",
        "",
        ";301 Лаборатория, следобед",
        kDays,
        "1;11 а;;;;",
        ";Анна Димова;;;;",
        "2;11 а;;;;",
        ";Анна Димова;;;;",
        "",
        ";401 Склад",
        kDays,
    });
    EXPECT_EQ(TimetableCsvBytes({RoomsView, kContentFirst | kContentSecond, false}), expected);
}

TEST_F(TimetableCsv, NothingTickedWritesTheFirstItem) {
    // A mask of zero gives exactly the bytes of the first item ticked alone.
    EXPECT_EQ(TimetableCsvBytes({RoomsView, 0, false}),
              TimetableCsvBytes({RoomsView, kContentFirst, false}));
}

TEST_F(TimetableCsv, SixDayWeekAndEmptyPeriodsInside) {
    // A sixth day adds a sixth cell to the day row and to every period line.
    Settings().DaysPerWeek = 6;
    Data().classes.Remove(1, 2); // 10 а alone
    ClassTimetable& a = EmptyWeek(kClass10a);
    SetPart(a.slots[5][0], 0, kMaths, 0, 0); // zero period on Saturday
    // The first index is the day and the second the period, as the expected rows show. Periods 1
    // and 2 lie empty between periods 0 and 3, yet they still get their lines, unlike the empty
    // period before 10 б's first lesson.
    SetPart(a.slots[2][3], 0, kGerman, 0, 0);
    const std::string expected = CrLfLines({
        "",
        ";10 а, сутрин",
        ";Понеделник;Вторник;Сряда;Четвъртък;Петък;Събота",
        "0;;;;;;Математика",
        "1;;;;;;",
        "2;;;;;;",
        "3;;;Немски;;;",
    });
    EXPECT_EQ(TimetableCsvBytes({ClassesView, kContentFirst, false}), expected);
}

TEST_F(TimetableCsv, EntitiesWithoutTimetableAreLeftOut) {
    // Erasing the first three teacher timetables leaves only the fourth. A teacher without a
    // stored timetable gets no block at all, not even a heading.
    Timetable().teachers.erase(Timetable().teachers.begin(), Timetable().teachers.begin() + 3);
    const std::string expected = CrLfLines({
        "",
        ";04 Анна Димова",
        kDays,
        "1;11 а;;;;",
        "2;11 а;;;;",
    });
    EXPECT_EQ(TimetableCsvBytes({TeachersView, kContentFirst, false}), expected);
    // A view number that matches no view yields an empty result, not a failure.
    EXPECT_EQ(TimetableCsvBytes({9, kContentFirst, false}), "") << "no such view";
}

TEST_F(TimetableCsv, WritesTheFileAndRefusesAMissingFolder) {
    const TimetableExportOptions options{ClassesView, 7, false};
    const std::string path = Path(kTimetableCsvFile);
    ASSERT_TRUE(WriteTimetableCsv(path, options));
    // The written file must hold exactly the bytes built in memory.
    EXPECT_EQ(ReadBack(path), TimetableCsvBytes(options));
    // No file at TemporaryPathFor of the target may be left beside it after a successful write.
    EXPECT_FALSE(FileExists(TemporaryPathFor(path)));
    // A target inside a missing folder fails, and the folder must not be created on the way.
    EXPECT_FALSE(WriteTimetableCsv(Path("missing/Horalis.csv"), options));
    EXPECT_FALSE(FileExists(Path("missing")));
}

TEST_F(TimetableCsv, ExportLoadsTheFinalTimetable) {
    const TimetableExportOptions options{TeachersView, 7, false};
    // The expected bytes come from the timetable in memory, before anything is saved or cleared.
    const std::string expected = TimetableCsvBytes(options);
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    // Once the store is cleared, the export can only match if ExportTimetableCsv loads the saved
    // final timetable itself, which loadedKind then confirms.
    ClearTimetableStore();
    const std::string path = Path(kTimetableCsvFile);
    ASSERT_TRUE(ExportTimetableCsv(path, options));
    EXPECT_EQ(Timetable().loadedKind, FinalTimetable);
    EXPECT_EQ(ReadBack(path), expected);
}

} // namespace
} // namespace horalis::testing
