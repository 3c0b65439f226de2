// The contents of the hour reports: on the writers' small school the lines counted by hand, and
// on the demo school the sums of the reports against the class-hours and assignment tables.
#include "output/HourReports.h"

#include "OutputFixture.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/SchoolDataLoad.h"
#include "tests/support/TestFolders.h"

#include <filesystem>
#include <map>

namespace horalis::testing {
namespace {

// Report cells are compared as UTF-8, so they can match the source literals.
std::string U(const std::string& cp1251) {
    return Cp1251ToUtf8(cp1251);
}

// Copies at most sizeof row.letters bytes; row{} leaves the rest zero. combined is stored as 0 or
// 1.
void AddAssignment(EntityId teacher, EntityId subject, uint8_t grade, const char* lettersUtf8,
                   uint8_t hours, bool combined) {
    TeacherHoursRecord row{};
    row.teacher = teacher;
    row.subject = subject;
    row.grade = grade;
    const std::string letters = W(lettersUtf8);
    std::memcpy(row.letters, letters.data(), std::min(letters.size(), sizeof row.letters));
    row.hours = hours;
    row.combined = combined ? 1 : 0;
    Data().teacherHours.Append(row);
}

class HourReportsTest : public ExportSchoolTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ExportSchoolTest::SetUp());
        RebuildClassGrid();
        // Петров teaches mathematics in both 10th-grade classes and chemistry in 10 а. Колев
        // teaches a combined sport row for 10 а and б plus German. Димова teaches mathematics in
        // 11 а.
        AddAssignment(kPetrov, kMaths, 10, "аб", 2, false);
        AddAssignment(kPetrov, kChemistry, 10, "а", 1, false);
        AddAssignment(kKolev, kSport, 10, "аб", 1, true);
        AddAssignment(kKolev, kGerman, 10, "а", 1, false);
        AddAssignment(kDimova, kMaths, 11, "а", 1, false);
    }
};

// Collects one column from every line, total lines included, as UTF-8, so the index in the vector
// is the line number.
std::vector<std::string> Column(const HourReport& report, int column) {
    std::vector<std::string> cells;
    for (const ReportLine& line : report.lines) cells.push_back(U(line.cells[static_cast<size_t>(column)]));
    return cells;
}

TEST_F(HourReportsTest, ClassHoursCountABlockOnceAndDropEmptyTeacherColumns) {
    const HourReport report = ClassHoursReport();
    // One teacher a row: only "Учител 1" stays.
    ASSERT_EQ(report.ColumnCount(), ChTeacher1 + 1);
    EXPECT_EQ(U(report.header.back()), "Учител 1");
    // 10 а: maths, english + german (block 2), sport, chemistry and a total; 10 б: 2 rows + total;
    // 11 а: 2 rows + total.
    ASSERT_EQ(report.lines.size(), 6u + 3u + 3u);
    // The number appears only on the first line of each class.
    EXPECT_EQ(Column(report, ChNo), (std::vector<std::string>{"1", "", "", "", "", "", "2", "", "",
                                                              "3", "", ""}));
    EXPECT_EQ(Column(report, ChClass)[0], "10 а");
    EXPECT_EQ(Column(report, ChBlock)[1], "2");
    EXPECT_EQ(Column(report, ChBlock)[2], "");    // second row of block 2
    EXPECT_EQ(Column(report, ChTerm1)[2], "");    // its hours stand on the block's first line
    EXPECT_EQ(Column(report, ChTerm1)[5], "4");   // 1 + 1 (block 2 once) + 1 + 1
    EXPECT_TRUE(report.lines[5].total);
    EXPECT_TRUE(report.lines[5].yellow[ChTerm1]);
    EXPECT_EQ(Column(report, ChCombined)[3], "а, б");
    EXPECT_EQ(Column(report, ChTeacher1)[0], "01 Иван Петров");
    EXPECT_EQ(Column(report, ChNo)[6], "2");
    // Block 2's first line is not ruled off from its second, except where hours follow.
    EXPECT_FALSE(report.lines[1].ruleBelow[ChSubject]);
    EXPECT_TRUE(report.lines[0].ruleBelow[ChSubject]);
    EXPECT_TRUE(report.lines[5].ruleBelow[ChSubject]);
}

TEST_F(HourReportsTest, ClassHoursShortenTeacherNamesWithTheGivenFit) {
    const HourReport report = ClassHoursReport(
        [](const std::string&, const std::string& name) { return name.substr(0, 4); });
    EXPECT_EQ(U(report.lines[0].cells[ChTeacher1]), "01 Иван");
}

TEST_F(HourReportsTest, TeacherHoursLinesAndTotals) {
    const HourReport report = TeacherHoursReport();
    // Petrov 2 rows + total, Kolev 2 + total, Dimova 1 + total; Ilieva has no rows.
    ASSERT_EQ(report.lines.size(), 3u + 3u + 2u);
    EXPECT_EQ(Column(report, ThTeacher)[0], "Иван Петров");
    EXPECT_EQ(Column(report, ThTeacher)[1], "");
    EXPECT_EQ(Column(report, ThClasses)[0], "10 а, б");
    // Петров's total is mathematics 2 plus chemistry 1.
    EXPECT_EQ(Column(report, ThHours)[2], "3");
    EXPECT_EQ(Column(report, ThCombined)[3], "Да");
    EXPECT_TRUE(report.lines[2].yellow[ThHours]);
    // No rule under the teacher cell while the same teacher continues; the total line closes it.
    EXPECT_FALSE(report.lines[0].ruleBelow[ThTeacher]);
    EXPECT_TRUE(report.lines[0].ruleBelow[ThSubject]);
    EXPECT_TRUE(report.lines[2].ruleBelow[ThTeacher]);
}

TEST_F(HourReportsTest, RoomsReportHoursByShiftAndTotals) {
    // Room 101 admits only Petrov; the others admit everyone.
    Data().roomTeachers.Append({kRoom101, kPetrov});
    const HourReport report = SubjectRoomsReport(RoomReportOrder::ByRooms);
    ASSERT_EQ(U(report.header[4]), "Сутрин");
    // Petrov: maths in 10 а and 10 б (1 + 1), chemistry in 10 а (1).
    ASSERT_GE(report.lines.size(), 3u);
    EXPECT_EQ(U(report.lines[0].cells[0]), "101");
    EXPECT_EQ(U(report.lines[0].cells[2]), "01 Иван Петров");
    EXPECT_EQ(U(report.lines[0].cells[3]), "Математика");
    EXPECT_EQ(U(report.lines[0].cells[4]), "2");
    // A dash stands for zero afternoon hours, since Петров's classes are in the morning.
    EXPECT_EQ(U(report.lines[0].cells[5]), "-");
    EXPECT_EQ(U(report.lines[1].cells[2]), "");
    EXPECT_TRUE(report.lines[2].total);
    EXPECT_EQ(U(report.lines[2].cells[4]), "3");
    // The total line is highlighted in both shift columns.
    EXPECT_TRUE(report.lines[2].yellow[5]);
    // The combined sport row counts its first class only; Dimova's maths is in the afternoon.
    const ShiftHours sport = TeacherSubjectHours(kKolev, kSport);
    // The combined row holds one hour for two classes and counts it once.
    EXPECT_EQ(sport.morning, 1);
    const ShiftHours maths = TeacherSubjectHours(kDimova, kMaths);
    EXPECT_EQ(maths.afternoon, 1);
    EXPECT_EQ(maths.morning, 0);
}

TEST_F(HourReportsTest, TeachersAndSubjectsLayoutsListAdmittingRooms) {
    Data().roomSubjects.Append({kLab, kChemistry});
    EXPECT_EQ(AdmittingRooms(kMaths, kPetrov), "101, 102, 201, 401");
    // Adding the chemistry link brings 301 into chemistry's list; mathematics' list still leaves
    // it out.
    EXPECT_EQ(AdmittingRooms(kChemistry, kPetrov), "101, 102, 201, 301, 401");
    const HourReport byTeachers = SubjectRoomsReport(RoomReportOrder::ByTeachers);
    EXPECT_EQ(U(byTeachers.lines[0].cells[1]), "Иван Петров");
    EXPECT_EQ(U(byTeachers.lines[0].cells[2]), "Математика");
    EXPECT_EQ(U(byTeachers.lines[1].cells[1]), "");
    // The teacher cell continues into the next line, while the room cell is ruled off.
    EXPECT_FALSE(byTeachers.lines[0].ruleBelow[1]);
    EXPECT_TRUE(byTeachers.lines[0].ruleBelow[3]);
    const HourReport bySubjects = SubjectRoomsReport(RoomReportOrder::BySubjects);
    EXPECT_EQ(U(bySubjects.lines[0].cells[1]), "Математика");
    EXPECT_EQ(U(bySubjects.lines[0].cells[2]), "01 Иван Петров");
    EXPECT_EQ(U(bySubjects.lines[1].cells[2]), "04 Анна Димова");
    // English is taught by nobody: its line stands alone.
    EXPECT_EQ(U(bySubjects.lines[2].cells[1]), "Английски");
    EXPECT_EQ(U(bySubjects.lines[2].cells[2]), "");
}

TEST_F(HourReportsTest, LongRoomListsEndWithDots) {
    // 60 extra rows, codes 500 to 559, push the list past 200 characters.
    for (int i = 0; i < 60; ++i) AddRoom(static_cast<EntityId>(100 + i), std::to_string(500 + i), "x");
    const std::string rooms = AdmittingRooms(kMaths, kPetrov);
    ASSERT_GT(rooms.size(), 200u);
    EXPECT_TRUE(rooms.ends_with("..."));
    // The bound allows 200 characters, one more ", 5xx" entry of five characters, and the three
    // dots.
    EXPECT_LE(rooms.size(), 200u + 5u + 3u);
}

// ---- The demo school ----

class DemoSchoolReports : public TempFolderTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TempFolderTest::SetUp());
        // The tests load a copy of the demo data in the temporary folder, overwriting any files
        // already there.
        std::filesystem::copy(DemoSchoolPath("Data"), DataFolder(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Config records are reset before loading, so no test's settings carry over.
        ResetConfigRecords();
        LoadSchoolDataAndTables();
    }
    void TearDown() override {
        ResetSchoolData();
        TempFolderTest::TearDown();
    }
};

int Number(const std::string& text) {
    // An empty cell counts as zero.
    return text.empty() ? 0 : std::stoi(text);
}

TEST_F(DemoSchoolReports, ClassTotalsEqualTheClassHoursTable) {
    ASSERT_GT(Data().classHours.Count(), 0);
    const HourReport report = ClassHoursReport();
    std::map<EntityId, std::pair<int, int>> totals;
    int classes = 0;
    for (const ReportLine& line : report.lines) {
        if (!line.total) continue;
        ++classes;
        // Each class's total line carries the class as its entity, so the map is keyed by class.
        totals[line.entity] = {Number(line.cells[ChTerm1]), Number(line.cells[ChTerm2])};
    }
    for (const ClassRecord& record : Data().classes) {
        // Classes without class-hours rows have no total line and are skipped.
        if (ClassHoursOf(record.id).count == 0) continue;
        const auto& [term1, term2] = totals[record.id];
        EXPECT_EQ(term1, record.term1Total) << record.id;
        EXPECT_EQ(term2, record.term2Total) << record.id;
    }
    // No two total lines share a class.
    EXPECT_EQ(classes, static_cast<int>(totals.size()));
    // Every class-hours row has its line.
    EXPECT_EQ(static_cast<int>(report.lines.size()) - classes, Data().classHours.Count());
}

TEST_F(DemoSchoolReports, TeacherTotalsEqualTheAssignmentTable) {
    ASSERT_GT(Data().teacherHours.Count(), 0);
    const HourReport report = TeacherHoursReport();
    std::map<EntityId, int> reported;
    int rows = 0;
    for (const ReportLine& line : report.lines) {
        // Total lines give the reported hours per teacher; every other line is one assignment row.
        if (line.total) reported[line.entity] = Number(line.cells[ThHours]);
        else ++rows;
    }
    EXPECT_EQ(rows, Data().teacherHours.Count());
    for (const TeacherRecord& teacher : Data().teachers) {
        int sum = 0;
        for (const TeacherHoursRecord& row : Data().teacherHours)
            if (row.teacher == teacher.id) sum += row.hours;
        // Teachers with no assignment hours have no total line.
        if (sum == 0) continue;
        const EntityId id = teacher.id; // packed: copied before the map binds it
        EXPECT_EQ(reported[id], sum) << id;
        // The total also has to equal the weekly hours stored on the teacher record.
        EXPECT_EQ(reported[id], teacher.weeklyHours) << id;
    }
}

TEST_F(DemoSchoolReports, RoomsReportSumsEqualItsLines) {
    const HourReport report = SubjectRoomsReport(RoomReportOrder::ByRooms);
    int morning = 0;
    int afternoon = 0;
    int rooms = 0;
    for (const ReportLine& line : report.lines) {
        // A dash counts as zero, as it stands for a shift with no hours.
        const auto value = [](const std::string& text) { return text == "-" ? 0 : Number(text); };
        // A room's code stands only on its first line, so each room is counted once.
        if (!line.cells[0].empty()) ++rooms;
        if (line.total) {
            // Each total line has to equal the lines summed since the previous total, after which
            // the sums start again.
            EXPECT_EQ(value(line.cells[4]), morning);
            EXPECT_EQ(value(line.cells[5]), afternoon);
            morning = afternoon = 0;
        } else {
            morning += value(line.cells[4]);
            afternoon += value(line.cells[5]);
        }
    }
    EXPECT_EQ(rooms, Data().rooms.Count());
}

} // namespace
} // namespace horalis::testing
