/*
 * Tests the data-check report. Each test fills the class-hours, assignment, subject-group and room
 * tables through the fixture helpers, calls CheckSchoolData with the number of days in a week, and
 * compares the report's text, line list and problem count with the expected lines. The fixture
 * gives every test five subjects, two grade-5 classes, three teachers and one room that takes
 * mathematics only, and clears them afterwards. Sections come in a fixed order, each written as a
 * blank line, a heading, a blank line and its items, and sections with no items are left out. The
 * later tests add 150 or more rows to show where the line limit cuts the report and which sections
 * still count.
 */
#include "output/DataCheck.h"

#include "OutputFixture.h"

namespace horalis::testing {
namespace {

constexpr EntityId k5a = 501, k5b = 502;
// Music exists only in this file's fixture, on top of the shared subject ids.
constexpr EntityId kMusic = 6;

// Adds one teacher-hours row: the teacher teaches the subject in each class of the grade whose
// letter is in letters. For grade 5, "аб" means 5 а and 5 б. Because of row{}, the letter bytes
// after the copied ones stay zero.
void AddAssignment(EntityId teacher, EntityId subject, uint8_t grade, std::string_view letters) {
    TeacherHoursRecord row{};
    row.teacher = teacher;
    row.subject = subject;
    row.grade = grade;
    std::string bytes = W(letters);
    std::copy(bytes.begin(), bytes.end(), row.letters);
    Data().teacherHours.Append(row);
}

// Puts the subject into the given group of the class. The incompatible-subjects section adds up
// the days that the group's subjects take and compares the sum with the week.
void AddSubjectGroup(EntityId classId, uint8_t group, EntityId subject) {
    Data().subjectGroups.Append(SubjectGroupRecord{classId, group, subject});
}

// A room with subject links takes only the linked subjects, so room 101 leaves chemistry without a
// room.
void AddRoomSubject(EntityId room, EntityId subject) {
    Data().roomSubjects.Append(RoomLink{room, subject});
}

// Subjects 1..count named "S1".."S<count>", in place of the fixture's subjects.
void AddNumberedSubjects(int count) {
    Data().subjects.Clear();
    for (int i = 1; i <= count; ++i) {
        AddSubject(static_cast<EntityId>(i), std::to_string(i), "S" + std::to_string(i), "");
    }
}

class DataCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing here as well as in TearDown means each test sees only the rows it adds to these
        // names.
        ClearSchoolTables();
        ResetConfigRecords();
        AddSubject(kMaths, "01", "Математика", "");
        AddSubject(kEnglish, "02", "Английски", "");
        AddSubject(kChemistry, "05", "Химия", "");
        AddSubject(kSport, "04", "Физическо", "");
        AddSubject(kMusic, "06", "Музика", "");
        AddClass(k5a, "5 а", 0);
        AddClass(k5b, "5 б", 0);
        AddTeacher(kPetrov, "01", "Иван Петров");
        AddTeacher(kIlieva, "02", "Мария Илиева");
        AddTeacher(kKolev, "03", "Георги Колев");
        AddRoom(kRoom101, "101", "Мат. кабинет");
        AddRoomSubject(kRoom101, kMaths); // the only room takes mathematics alone
    }
    void TearDown() override {
        ClearSchoolTables();
        ResetConfigRecords();
    }

    // One problem of each of the eight kinds.
    static void AddOneProblemOfEachKind() {
        // Each row is AddHoursRow(class, block, subject, hours, groups, teachers, room kind). 5 а
        // mathematics is complete and raises nothing; each later row raises one problem.
        AddHoursRow(k5a, 1, kMaths, 4, 0, {kPetrov});
        AddHoursRow(k5a, 2, kEnglish, 2, 2, {kIlieva});                 // one group without
        AddHoursRow(k5a, 3, kChemistry, 2, 1, {}, RoomKindSpecialised); // no teacher
        AddHoursRow(k5a, 4, kMusic, 1, 1, {kKolev, kIlieva});           // duplicated
        // Two groups with two teachers, held in the class's own room: only the more-than-one-group
        // section reports it.
        AddHoursRow(k5a, 5, kSport, 2, 2, {kKolev, kPetrov}, RoomKindClassRoom);
        // Петров is in both rows of block 1 of 5 б, and the expected line names the later row,
        // chemistry.
        AddHoursRow(k5b, 1, kMaths, 4, 0, {kPetrov});
        AddHoursRow(k5b, 1, kChemistry, 2, 0, {kPetrov}, RoomKindSpecialised); // same block
        AddAssignment(kPetrov, kMaths, 5, "аб");
        AddAssignment(kPetrov, kChemistry, 5, "б"); // no room takes chemistry
        AddAssignment(kPetrov, kSport, 5, "а");
        AddAssignment(kIlieva, kEnglish, 5, "аб"); // 5 б does not study English
        AddAssignment(kIlieva, kMusic, 5, "а");
        AddAssignment(kKolev, kMusic, 5, "а");
        AddAssignment(kKolev, kSport, 5, "а");
        AddSubjectGroup(k5b, 1, kMaths); // 4 days and 2 days in a week of 5
        AddSubjectGroup(k5b, 1, kChemistry);
    }
};

TEST_F(DataCheck, OneProblemOfEachKindInSectionOrder) {
    AddOneProblemOfEachKind();
    // The five-day week is what makes group 1 of 5 б overflow: mathematics 4 days plus chemistry 2
    // days is 6.
    const DataCheckReport report = CheckSchoolData(5);
    const std::string expected = CrLfLines({
        "",
        " Паралелки без учители",
        "",
        "  5 а - Химия",
        "",
        " Групи без учители",
        "",
        "  5 а - Английски, една група",
        "",
        " Дублирани часове",
        "",
        "  5 а - Музика",
        "",
        " Не фигурират в учебния план",
        "",
        "  02 Мария Илиева - 5 б, Английски",
        "",
        " Липсващи кабинети",
        "",
        "  01 Иван Петров - Химия",
        "",
        " Повече от една група за часове,",
        " които се провеждат в класната стая",
        "",
        "  5 а - Физическо",
        "",
        " Учители (неизпълними изисквания)",
        "",
        "  5 б - Химия, Иван Петров",
        "",
        " Несъвместими предмети (неизпълними изисквания)",
        "",
        "  5 б - Група 1",
    });
    EXPECT_EQ(report.text, expected);
    // One problem for each of the eight sections.
    EXPECT_EQ(report.problems, 8);
    EXPECT_FALSE(report.Empty());
    const std::vector<std::string> lines = report.Lines();
    // Eight sections of four lines each, plus one extra line for the sixth section's two-line
    // heading, give 33 lines.
    ASSERT_EQ(lines.size(), 33u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[3], W("  5 а - Химия"));
    EXPECT_EQ(lines.back(), W("  5 б - Група 1"));
}

TEST_F(DataCheck, AllClear) {
    AddHoursRow(k5a, 1, kMaths, 4, 0, {kPetrov});
    // Two groups with two teachers: not a group without a teacher, and not duplicated.
    AddHoursRow(k5a, 2, kEnglish, 2, 2, {kIlieva, kKolev});
    AddAssignment(kPetrov, kMaths, 5, "а");
    AddSubjectGroup(k5a, 1, kMaths);
    AddSubjectGroup(k5a, 1, kEnglish); // 4 + 2 days fit a week of six
    const DataCheckReport report = CheckSchoolData(6);
    EXPECT_TRUE(report.Empty()) << Cp1251ToUtf8(report.text);
    EXPECT_EQ(report.problems, 0);
    // A clean report has no lines at all; the all-clear message comes separately from
    // DataCheckAllClearLines.
    EXPECT_TRUE(report.Lines().empty());
    EXPECT_EQ(DataCheckAllClearLines(),
              (std::vector<std::string>{W("При проверката на данните"),
                                        W("не са открити грешки или непълноти.")}));
}

TEST_F(DataCheck, GroupsWithoutTeachersCountTheMissingGroups) {
    const struct {
        uint8_t groups;
        int teachers;
        const char* line;
    } cases[] = {
        {2, 1, "  5 а - Английски, една група"}, {3, 1, "  5 а - Английски, две групи"},
        {4, 1, "  5 а - Английски, три групи"},  {5, 1, "  5 а - Английски, 4 групи"},
        {6, 2, "  5 а - Английски, 4 групи"},    {6, 5, "  5 а - Английски, една група"},
    };
    // The missing groups are groups minus teachers, so 6 groups with 2 teachers leave 4. One to
    // three are written in words, four and up in digits.
    for (const auto& c : cases) {
        // Clearing leaves each case with only its own row.
        Data().classHours.Clear();
        // The row starts with an empty teacher list, and teachers are then written into the array
        // directly, so a case can have up to five.
        ClassHoursRecord& row = AddHoursRow(k5a, 1, kEnglish, 2, c.groups, {});
        for (int t = 0; t < c.teachers; ++t) row.teachers[t] = kIlieva;
        const DataCheckReport report = CheckSchoolData(5);
        EXPECT_EQ(report.text, CrLfLines({"", " Групи без учители", "", c.line}))
            << static_cast<int>(c.groups);
    }
}

// Rows that name a class, subject, teacher or room that does not exist have a section of their
// own, first; the other sections pass over them.
TEST_F(DataCheck, RowsNamingWhatDoesNotExistAreListedInTheirOwnSection) {
    // This row and the unknown-subject row below have no teachers, yet neither is listed as a
    // class without a teacher.
    AddHoursRow(503, 1, kMaths, 2, 0, {});                // no such class
    AddHoursRow(k5a, 1, 99, 2, 0, {});                    // no such subject
    AddHoursRow(k5a, 2, kMaths, 2, 1, {kPetrov, kKolev}); // but this one is duplicated
    AddHoursRow(k5b, 1, kMaths, 2, 0, {999});             // no such teacher
    AddAssignment(999, kMaths, 5, "б");                   // no such teacher
    AddAssignment(kPetrov, kMaths, 5, "ав");              // 5 в does not exist
    AddRoomSubject(kRoom101, 98);
    // A room link whose room id is not in the rooms table.
    Data().roomTeachers.Append(RoomLink{77, kPetrov});
    // Preferences for teacher 555, who does not exist.
    Data().teacherPreferences.Append(PeriodMaskRecord{555, {}});
    Data().roomRestrictions.Append(PeriodMaskRecord{kRoom101, {}}); // an existing room: fine
    // Only two sections appear: the unknown-names section first, then the duplicated 5 а
    // mathematics row.
    EXPECT_EQ(CheckSchoolData(5).text,
              CrLfLines({"",
                         " Липсващи паралелки, предмети, учители или кабинети",
                         "",
                         "  Учител 999 (липсва) - Математика, 5 клас",
                         "  01 Иван Петров - Математика, Паралелка 5 в (липсва)",
                         "  Паралелка 5 в (липсва) - Математика",
                         "  5 а - Предмет 99 (липсва)",
                         "  5 б - Математика, Учител 999 (липсва)",
                         "  Кабинет 77 (липсва) - 01 Иван Петров",
                         "  101 - Предмет 98 (липсва)",
                         "  Учител 555 (липсва) - предпочитания",
                         "",
                         " Дублирани часове",
                         "",
                         "  5 а - Математика"}));
}

TEST_F(DataCheck, OneGroupTwoTeachersIsDuplicated) {
    // Zero groups counts as one group, so two teachers are one too many.
    AddHoursRow(k5a, 1, kMaths, 2, 0, {kPetrov, kKolev});
    EXPECT_EQ(CheckSchoolData(5).text,
              CrLfLines({"", " Дублирани часове", "", "  5 а - Математика"}));
}

TEST_F(DataCheck, MissingRoomsAreListedOncePerTeacherAndSubject) {
    // RoomKindNone: this 5 а row needs no room, although Петров's chemistry assignment reaches 5
    // а.
    AddHoursRow(k5a, 1, kChemistry, 2, 0, {kPetrov}, RoomKindNone);
    AddHoursRow(k5b, 1, kChemistry, 2, 0, {kPetrov, kKolev}, RoomKindSpecialised);
    // Grade 5 twice: the first row needs no room, the later two do.
    AddAssignment(kPetrov, kChemistry, 5, "а");
    AddAssignment(kPetrov, kChemistry, 5, "б");
    // Петров reaches 5 б through two assignment rows, yet he is listed once.
    AddAssignment(kPetrov, kChemistry, 5, "аб");
    AddAssignment(kKolev, kChemistry, 5, "б");
    AddAssignment(kKolev, kMaths, 5, "б"); // mathematics has its room
    const std::string section = CrLfLines(
        {"", " Липсващи кабинети", "", "  01 Иван Петров - Химия", "  03 Георги Колев - Химия"});
    DataCheckReport report = CheckSchoolData(5);
    // The test uses find rather than equality, because the report can hold other sections too,
    // such as Колев's mathematics for 5 б, which has no class-hours row.
    EXPECT_NE(report.text.find(section), std::string::npos) << Cp1251ToUtf8(report.text);

    // A room that takes chemistry for Колев only.
    AddRoom(kRoom102, "102", "Химичен");
    AddRoomSubject(kRoom102, kChemistry);
    // A room with teacher links takes only those teachers, so Петров still has no chemistry room
    // while Колев now has one.
    Data().roomTeachers.Append(RoomLink{kRoom102, kKolev});
    report = CheckSchoolData(5);
    EXPECT_NE(report.text.find(W("01 Иван Петров - Химия")), std::string::npos);
    EXPECT_EQ(report.text.find(W("03 Георги Колев - Химия")), std::string::npos)
        << Cp1251ToUtf8(report.text);

    // With no rooms at all every such teacher is listed.
    Data().rooms.Clear();
    // The link rows stay in their tables, but with every room gone both teachers are listed again.
    report = CheckSchoolData(5);
    EXPECT_NE(report.text.find(section), std::string::npos);
}

TEST_F(DataCheck, EveryRepeatedTeacherOfABlockIsALine) {
    // In block 1 of 5 а, Илиева is in two rows and Колев is in all three.
    AddHoursRow(k5a, 1, kEnglish, 2, 2, {kIlieva, kKolev});
    AddHoursRow(k5a, 1, kMusic, 2, 0, {kKolev});
    AddHoursRow(k5a, 1, kSport, 2, 2, {kIlieva, kKolev});
    AddHoursRow(k5a, 2, kMaths, 2, 0, {kKolev}); // another block
    AddAssignment(kIlieva, kEnglish, 5, "а");
    AddAssignment(kIlieva, kSport, 5, "а");
    AddAssignment(kKolev, kEnglish, 5, "а");
    AddAssignment(kKolev, kMusic, 5, "а");
    AddAssignment(kKolev, kSport, 5, "а");
    AddAssignment(kKolev, kMaths, 5, "а");
    const DataCheckReport report = CheckSchoolData(5);
    // Колев, in three rows, gives three lines, sport twice. Илиева, in two rows, gives one. The
    // block-2 mathematics row adds none.
    EXPECT_EQ(report.text,
              CrLfLines({"", " Учители (неизпълними изисквания)", "",
                         "  5 а - Физическо, Мария Илиева", "  5 а - Музика, Георги Колев",
                         "  5 а - Физическо, Георги Колев", "  5 а - Физическо, Георги Колев"}));
    // One problem per line, four in all.
    EXPECT_EQ(report.problems, 4);
}

TEST_F(DataCheck, IncompatibleSubjectsNeedingMoreDaysThanTheWeek) {
    // Group 2 is mathematics 3 plus chemistry 3, which is 6 days and over five. Group 3 is music 1
    // plus mathematics 3, which is 4 days.
    AddHoursRow(k5a, 1, kMaths, 3, 0, {kPetrov});
    AddHoursRow(k5a, 2, kChemistry, 3, 0, {kPetrov});
    AddHoursRow(k5a, 3, kMusic, 1, 0, {kKolev});
    AddAssignment(kPetrov, kMaths, 5, "а");
    AddAssignment(kPetrov, kChemistry, 5, "а");
    AddAssignment(kKolev, kMusic, 5, "а");
    AddSubjectGroup(k5a, 2, kMaths);
    AddSubjectGroup(k5a, 2, kChemistry);
    AddSubjectGroup(k5a, 2, kEnglish); // not studied by the class: no days
    AddSubjectGroup(k5a, 3, kMusic);
    AddSubjectGroup(k5a, 3, kMaths);
    const std::string six =
        CrLfLines({"", " Несъвместими предмети (неизпълними изисквания)", "", "  5 а - Група 2"});
    EXPECT_EQ(CheckSchoolData(5).text, six);
    // A six-day week holds group 2's six days.
    EXPECT_EQ(CheckSchoolData(6).text, "");

    // Blocks of two take fewer days; the second term's hours count in the second term.
    Data().classHours[0].layout = BlockingDoubles; // 3 hours: 2 + 1
    // Mathematics now takes 2 days, and 2 plus 3 is 5, which fits.
    EXPECT_EQ(CheckSchoolData(5).text, "");
    Data().classHours[0].term2Hours = 6;
    // currentTerm 1 selects the second term. There, 6 hours in pairs take three days, and the
    // group-2 report comes back.
    School().currentTerm = 1;
    EXPECT_EQ(CheckSchoolData(5).text, six);
}

TEST_F(DataCheck, UserBlocksCountTheirOwnDays) {
    ClassHoursRecord& maths = AddHoursRow(k5a, 1, kMaths, 4, 0, {kPetrov});
    // The layout is BlockingUserBlocks, but no hour-block record exists yet for this row.
    maths.layout = BlockingUserBlocks;
    AddHoursRow(k5a, 2, kChemistry, 3, 0, {kPetrov});
    AddAssignment(kPetrov, kMaths, 5, "а");
    AddAssignment(kPetrov, kChemistry, 5, "а");
    AddSubjectGroup(k5a, 1, kMaths);
    AddSubjectGroup(k5a, 1, kChemistry);
    // Without blocks of its own the hours are spread evenly: 4 + 3 days.
    EXPECT_NE(CheckSchoolData(5).text, "");
    HourBlockRecord blocks{};
    blocks.classId = k5a;
    blocks.subject = kMaths;
    // One entry of two blocks of two hours each: mathematics takes 2 days instead of 4.
    blocks.counts[0] = 2;
    blocks.sizes[0] = 2;
    Data().hourBlocks.Append(blocks);
    EXPECT_EQ(CheckSchoolData(5).text, "") << "2 x 2 takes two days: 2 + 3 fit";
}

// 200 rows without a teacher: 150 lines, then the ending; the later sections do not run.
TEST_F(DataCheck, ReportStopsAfter150Lines) {
    AddNumberedSubjects(200);
    for (int i = 1; i <= 200; ++i) {
        // Two groups and no teacher: a row with no teacher is listed as a class without teachers,
        // whatever its groups.
        AddHoursRow(k5a, static_cast<uint8_t>(i), static_cast<EntityId>(i), 1, 2, {});
    }
    AddHoursRow(k5b, 1, 1, 1, 2, {kPetrov}); // a group without a teacher: not reached
    const DataCheckReport report = CheckSchoolData(5);
    // Section 1 stops at the first problem past the limit, so 200 rows count as 151.
    EXPECT_EQ(report.problems, kDataCheckLineLimit + 1);
    const std::vector<std::string> lines = report.Lines();
    // A blank line, the heading and a blank line, then 150 items, then a blank line and the ending
    // line.
    ASSERT_EQ(lines.size(), 3u + 150u + 2u);
    EXPECT_EQ(lines[1], W(" Паралелки без учители"));
    EXPECT_EQ(lines[3], W("  5 а - S1"));
    EXPECT_EQ(lines[152], W("  5 а - S150"));
    EXPECT_EQ(lines[153], "");
    EXPECT_EQ(lines[154], W(" и още..."));
}

// A later section that crosses the limit goes on counting, without lines; the sections after
// section 4 do not start once the limit is passed.
TEST_F(DataCheck, LaterSectionsCountPastTheLimit) {
    AddNumberedSubjects(152);
    for (int i = 1; i <= 149; ++i) {
        AddHoursRow(k5a, static_cast<uint8_t>(i), static_cast<EntityId>(i), 1, 0, {});
    }
    for (int i = 150; i <= 152; ++i) { // three duplicated rows
        // Blocks 1 to 3 of 5 б, each a whole-class row with two teachers. With no groups, the
        // class-room section does not count them.
        AddHoursRow(k5b, static_cast<uint8_t>(i - 149), static_cast<EntityId>(i), 1, 0,
                    {kPetrov, kKolev}, RoomKindClassRoom);
    }
    AddAssignment(kIlieva, 1, 5, "б"); // not in the plan: section 4 does not run
    const DataCheckReport report = CheckSchoolData(5);
    // 149 problems from section 1 plus all three duplicates. Section 3 counts past 150 but writes
    // only S150, and the assignment is never counted.
    EXPECT_EQ(report.problems, 152);
    const std::vector<std::string> lines = report.Lines();
    // Section 1's 149 items, section 3's three framing lines and one item, then the two ending
    // lines: 158.
    ASSERT_EQ(lines.size(), 3u + 149u + 3u + 1u + 2u);
    EXPECT_EQ(lines[153], W(" Дублирани часове"));
    EXPECT_EQ(lines[155], W("  5 б - S150"));
    EXPECT_EQ(lines[156], "");
    EXPECT_EQ(lines[157], W(" и още..."));
}

TEST_F(DataCheck, Exactly150ProblemsHaveNoEnding) {
    AddNumberedSubjects(150);
    for (int i = 1; i <= 150; ++i) {
        AddHoursRow(k5a, static_cast<uint8_t>(i), static_cast<EntityId>(i), 1, 0, {});
    }
    const DataCheckReport report = CheckSchoolData(5);
    EXPECT_EQ(report.problems, 150);
    // 150 items plus three framing lines, and no ending, because the limit is reached but not
    // passed.
    EXPECT_EQ(report.Lines().size(), 153u);
    EXPECT_EQ(report.text.find(W("и още")), std::string::npos);
}

// Section 5 onwards run as a whole once section 4 ends within the limit, and a section that
// crosses the limit there still writes its heading.
TEST_F(DataCheck, SectionsAfterTheFourthRunTogether) {
    AddNumberedSubjects(151);
    for (int i = 1; i <= 150; ++i) { // 150 rows held in the class's room by two teachers
        // Two groups, two teachers, in the class room: these rows fill section 6 exactly up to the
        // limit.
        AddHoursRow(k5a, static_cast<uint8_t>(i), static_cast<EntityId>(i), 1, 2, {kPetrov, kKolev},
                    RoomKindClassRoom);
    }
    AddHoursRow(k5b, 1, 151, 1, 0, {kPetrov});
    AddHoursRow(k5b, 1, 1, 1, 0, {kPetrov}); // same block, same teacher: section 7
    const DataCheckReport report = CheckSchoolData(5);
    // Section 6 ends at exactly 150, so section 7 still runs and counts its one problem, making
    // 151.
    EXPECT_EQ(report.problems, 151);
    const std::vector<std::string> lines = report.Lines();
    // Section 6's blank line, two-line heading and blank line, 150 items, section 7's three
    // framing lines with no item, then the two ending lines: 159.
    ASSERT_EQ(lines.size(), 4u + 150u + 3u + 2u);
    EXPECT_EQ(lines[154], "");
    EXPECT_EQ(lines[155], W(" Учители (неизпълними изисквания)"));
    EXPECT_EQ(lines[156], "");
    // The blank line after section 7's heading is followed straight by the ending's blank line,
    // with no item between.
    EXPECT_EQ(lines[157], "");
    EXPECT_EQ(lines[158], W(" и още..."));
}

} // namespace
} // namespace horalis::testing
