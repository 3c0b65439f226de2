#include "output/DayTimetableExport.h"

#include "OutputFixture.h"
#include "timetable/TimetableFiles.h"

namespace horalis::testing {
namespace {

using DayTimetableCsv = ExportSchoolTest;

// The two groups of 10 а on Monday, period 2, learn two subjects: their full names stand on two
// lines (LF alone) inside double quotation marks. Chemistry has no full name and keeps its name.
TEST_F(DayTimetableCsv, BothShiftsDayByDay) {
    const std::string expected =
        CrLfLines({";Сутрин", "", ";Понеделник", ";1;2;3"}) +
        W("10 а;Математика;\"Английски език\nНемски език\";Физическо възпитание и спорт\r\n") +
        CrLfLines({"10 б;;;Физическо възпитание и спорт",
                   "",
                   ";Вторник",
                   ";1;2;3",
                   "10 а;Химия;;",
                   "10 б;;Математика;",
                   "",
                   ";Сряда",
                   ";1;2;3",
                   "10 а;;;",
                   "10 б;;;",
                   "",
                   ";Четвъртък",
                   ";1;2;3",
                   "10 а;;;",
                   "10 б;;;",
                   "",
                   ";Петък",
                   ";1;2;3",
                   "10 а;;;",
                   "10 б;;;",
                   "",
                   ";Следобед",
                   "",
                   ";Понеделник",
                   ";1;2",
                   "11 а;Математика;Химия",
                   "",
                   ";Вторник",
                   ";1;2",
                   "11 а;;",
                   "",
                   ";Сряда",
                   ";1;2",
                   "11 а;;",
                   "",
                   ";Четвъртък",
                   ";1;2",
                   "11 а;;",
                   "",
                   ";Петък",
                   ";1;2",
                   "11 а;;"});
    EXPECT_EQ(DayTimetableCsvBytes(), expected);
}

TEST_F(DayTimetableCsv, OneShiftHasNoHeading) {
    Data().classes.Remove(0, 2); // 11 а alone
    Settings().DaysPerWeek = 4;
    const std::string expected =
        CrLfLines({"", ";Понеделник", ";1;2", "11 а;Математика;Химия", "", ";Вторник", ";1;2",
                   "11 а;;", "", ";Сряда", ";1;2", "11 а;;", "", ";Четвъртък", ";1;2", "11 а;;"});
    EXPECT_EQ(DayTimetableCsvBytes(), expected);

    // With the afternoon starting at period 7 the same lessons are the second and third.
    Settings().AfternoonFirstPeriod = 7;
    EXPECT_NE(DayTimetableCsvBytes().find(";2;3\r\n"), std::string::npos);
}

TEST_F(DayTimetableCsv, MorningPeriodsArePlainNumbersFromTheZeroPeriod) {
    Data().classes.Remove(1, 2); // 10 а alone
    ClassTimetable& a = EmptyWeek(kClass10a);
    SetPart(a.slots[0][0], 0, kMaths, 0, 0);
    SetPart(a.slots[1][9], 0, kGerman, 0, 0);
    const std::string csv = DayTimetableCsvBytes();
    EXPECT_EQ(csv.substr(0, csv.find(W("Вторник")) - 3),
              CrLfLines({"", ";Понеделник", ";0;1;2;3;4;5;6;7;8;9", "10 а;Математика;;;;;;;;;"}));
}

TEST_F(DayTimetableCsv, GroupsAndQuotes) {
    Data().classes.Remove(1, 2); // 10 а alone
    ClassTimetable& a = EmptyWeek(kClass10a);
    SetPart(a.slots[0][1], 0, kEnglish, 0, 0);
    SetPart(a.slots[0][1], 2, kGerman, 0, 0); // an empty part between two groups
    SetPart(a.slots[0][2], 0, kMaths, 0, 0);
    SetPart(a.slots[0][2], 1, kMaths, 0, 0);
    SetPart(a.slots[1][1], 1, kMaths, 0, 0); // nothing in part 0: an empty slot
    SetFixedText(Data().subjects[0].fullName, W("Мат. \"А\""));
    const std::string csv = DayTimetableCsvBytes();
    const std::string monday = csv.substr(0, csv.find(W("Вторник")) - 3);
    EXPECT_EQ(monday, CrLfLines({"", ";Понеделник", ";1;2"}) +
                          W("10 а;\"Английски език\n\nНемски език\";\"Мат. \"\"А\"\"\nМат. "
                            "\"\"А\"\"\"\r\n"));
    EXPECT_NE(csv.find(CrLfLines({";Вторник", ";1;2", "10 а;;"})), std::string::npos);

    // A single line is written as it is, its quotation marks too.
    a.slots[0][2].subject[1] = 0;
    EXPECT_NE(DayTimetableCsvBytes().find(W(";Мат. \"А\"\r\n")), std::string::npos);
}

TEST_F(DayTimetableCsv, NoClassesNoLines) {
    Data().classes.Clear();
    EXPECT_EQ(DayTimetableCsvBytes(), "");
}

TEST_F(DayTimetableCsv, ExportLoadsTheFinalTimetableAnew) {
    const std::string expected = DayTimetableCsvBytes();
    ASSERT_TRUE(SaveTimetable(FinalTimetable));
    // A change not saved is dropped by the export.
    FindClassTimetable(kClass10b)->slots[2][2].subject[0] = kMaths;
    const std::string path = Path(kDayTimetableCsvFile);
    ASSERT_TRUE(ExportDayTimetableCsv(path));
    EXPECT_EQ(ReadBack(path), expected);
    EXPECT_FALSE(WriteDayTimetableCsv(Path("missing/TimeTable.csv")));
}

} // namespace
} // namespace horalis::testing
