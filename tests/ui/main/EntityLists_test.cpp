// The entity lists and the data side of their commands, on the demo school and on small tables:
// columns, texts, order, sorting types, delete questions and deletes, proposed new records,
// grade labels and tree node flags.
#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "ui/base/Text1251.h"
#include "ui/main/EntityLists.h"
#include "ui/main/ListCommands.h"
#include "ui/main/ListTree.h"
#include "util/ValueTypes.h"

#include "tests/ui/UiFixture.h"

#include <map>

namespace horalis {
namespace {

using uitest::Fields;
using uitest::ReadLines;

class EntityListsTest : public uitest::UiTest {};

// Gives the first byte of the text's cp1251 encoding. For a single Cyrillic letter, that byte is
// the letter's code.
uint8_t Letter(const char* utf8) {
    return static_cast<uint8_t>(Utf8ToCp1251(utf8)[0]);
}

// Writes the text into a fixed-size char field in cp1251.
template <size_t N> void Put(char (&field)[N], const QString& text) {
    SetFixedText(field, ToCp1251(text));
}

TEST_F(EntityListsTest, HeadersOfTheFourLists) {
    // A "|" in a header splits it into two lines. List kind 0 has no headers at all.
    EXPECT_EQ(ListHeaders(kSubjectsList),
              QStringList({"Номер", "Име", "Работно име", "Съкращение", "Разтоварващ", "Особен"}));
    EXPECT_EQ(ListHeaders(kClassesList),
              QStringList({"Паралелка", "1 ср.", "2 ср.", "Учи", "Класна|стая", "Нулеви|часове",
                           "Свободни|часове"}));
    EXPECT_EQ(ListHeaders(kTeachersList),
              QStringList({"Номер", "Име", "Съкращение", "Начален|учител", "Паралелка",
                           "Часове|седмично", "Предпо-|читания"}));
    EXPECT_EQ(ListHeaders(kRoomsList), QStringList({"Номер", "Име", "Стая на", "Ограничения"}));
    EXPECT_TRUE(ListHeaders(0).isEmpty());
    EXPECT_TRUE(HasTwoLineHeader(kClassesList));
    EXPECT_TRUE(HasTwoLineHeader(kTeachersList));
    EXPECT_FALSE(HasTwoLineHeader(kSubjectsList));
    EXPECT_FALSE(HasTwoLineHeader(kRoomsList));
}

TEST_F(EntityListsTest, ClassesListShowsWhatTheFilesHold) {
    LoadDemoSchool();
    // term totals from ClassesHours.csv: each block counts once, with the hours of its first row
    std::map<std::string, std::map<std::string, std::pair<int, int>>> blocks;
    const auto hours = ReadLines(DataPath("ClassesHours.csv"));
    // The header line is skipped, and so are lines with fewer than five fields. try_emplace keeps
    // the first row of each block, so the block's later rows are ignored. For example, rows with
    // hours 3,3 and then 2,2 in the same block count as 3,3.
    for (size_t i = 1; i < hours.size(); ++i) {
        const auto f = Fields(hours[i]);
        if (f.size() < 5) continue;
        blocks[f[0]].try_emplace(f[1], std::stoi(f[3]), std::stoi(f[4]));
    }
    const auto classes = ReadLines(DataPath("Classes.csv"));
    const ListContents list = BuildList(kClassesList, 0);
    ASSERT_EQ(list.rows.size(), classes.size() - 1);
    // List rows follow the order of Classes.csv. Field 0 is the id, field 3 the class name, and
    // field 4 equal to "1" means the class learns in the afternoon.
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const auto f = Fields(classes[i + 1]);
        const ListRow& row = list.rows[i];
        SCOPED_TRACE(f[3]);
        EXPECT_EQ(row.id, std::stoi(f[0]));
        EXPECT_EQ(row.cells[0].toStdString(), f[3]);
        int term1 = 0;
        int term2 = 0;
        for (const auto& [block, h] : blocks[f[0]]) {
            term1 += h.first;
            term2 += h.second;
        }
        // A term total of zero is shown as "-" rather than 0.
        EXPECT_EQ(row.cells[1], term1 ? QString::number(term1) : QStringLiteral("-"));
        EXPECT_EQ(row.cells[2], term2 ? QString::number(term2) : QStringLiteral("-"));
        EXPECT_EQ(row.cells[3],
                  f[4] == "1" ? QStringLiteral("Следобед") : QStringLiteral("Сутрин"));
    }
    // 1 а learns in the afternoon in room 201
    EXPECT_EQ(list.rows[0].cells, QStringList({"1 а", list.rows[0].cells[1], list.rows[0].cells[2],
                                               "Следобед", "201", "", ""}));
}

TEST_F(EntityListsTest, GradeParameterKeepsTheClassesOfTheGrade) {
    LoadDemoSchool();
    // Parameter 10 keeps only the classes of grade 10, and parameter 0 keeps all classes.
    const ListContents tenth = BuildList(kClassesList, 10);
    ASSERT_EQ(tenth.rows.size(), 2u);
    EXPECT_EQ(tenth.rows[0].cells[0], QStringLiteral("10 а"));
    EXPECT_EQ(tenth.rows[1].cells[0], QStringLiteral("10 б"));
    EXPECT_EQ(BuildList(kClassesList, 0).rows.size(), static_cast<size_t>(Data().classes.Count()));
}

TEST_F(EntityListsTest, OtherListsFollowTheirTables) {
    LoadDemoSchool();
    const ListContents subjects = BuildList(kSubjectsList, 0);
    ASSERT_EQ(subjects.rows.size(), static_cast<size_t>(Data().subjects.Count()));
    // number, full name, working name, abbreviation
    EXPECT_EQ(subjects.rows[0].cells.mid(0, 4),
              QStringList({"01", "Български език и литература", "Български", "БЕЛ"}));
    const ListContents teachers = BuildList(kTeachersList, 0);
    ASSERT_EQ(teachers.rows.size(), static_cast<size_t>(Data().teachers.Count()));
    EXPECT_EQ(teachers.rows[0].cells.mid(0, 5),
              QStringList({"01", "Мария Иванова Петрова", "МИП", "Да", "1 а"}));
    const ListContents rooms = BuildList(kRoomsList, 0);
    ASSERT_EQ(rooms.rows.size(), static_cast<size_t>(Data().rooms.Count()));
    // room 201 is the home room of the morning class 5 а and the afternoon class 1 а
    const auto room201 = std::find_if(rooms.rows.begin(), rooms.rows.end(), [](const ListRow& r) {
        return r.cells[0] == QStringLiteral("201");
    });
    ASSERT_NE(room201, rooms.rows.end());
    // The home room's cell lists the morning class first and the afternoon class second.
    EXPECT_EQ(room201->cells[2], QStringLiteral("5 а, 1 а"));
}

TEST_F(EntityListsTest, PreferenceAndRestrictionCellsNeedASetPeriod) {
    // Builds one teacher, one room and two classes by hand. The room's morning class id 1001 and
    // afternoon class id 1102 are the keys of 10 а and 11 б made below.
    TeacherRecord teacher{};
    teacher.id = 1;
    Put(teacher.number, QStringLiteral("01"));
    Put(teacher.name, QStringLiteral("Иван Петров"));
    Data().teachers.Append(teacher);
    RoomRecord room{};
    room.id = 3;
    Put(room.number, QStringLiteral("101"));
    room.morningClass = 1001;
    room.afternoonClass = 1102;
    Data().rooms.Append(room);
    for (const auto& [grade, letter] : {std::pair{10, "а"}, std::pair{11, "б"}}) {
        ClassRecord c{};
        c.grade = static_cast<uint8_t>(grade);
        c.letter = Letter(letter);
        c.id = ClassKey(grade, c.letter);
        SetFixedText(c.symbol, ClassDisplayName(grade, c.letter));
        Data().classes.Append(c);
    }
    PeriodMaskRecord mask{};
    mask.id = 1;
    Data().teacherPreferences.Append(mask);
    mask.id = 3;
    Data().roomRestrictions.Append(mask);
    // An all-zero period record counts as no preference and shows an empty cell. A teacher with no
    // weekly hours shows "-".
    EXPECT_EQ(BuildList(kTeachersList, 0).rows[0].cells[6], QString());
    EXPECT_EQ(BuildList(kTeachersList, 0).rows[0].cells[5], QStringLiteral("-"));
    EXPECT_EQ(BuildList(kRoomsList, 0).rows[0].cells[3], QString());
    EXPECT_EQ(BuildList(kRoomsList, 0).rows[0].cells[2], QStringLiteral("10 а, 11 б"));
    // One nonzero period byte is enough to show "Да".
    Data().teacherPreferences[0].periods[15] = 1;
    Data().roomRestrictions[0].periods[0] = 4;
    EXPECT_EQ(BuildList(kTeachersList, 0).rows[0].cells[6], QStringLiteral("Да"));
    EXPECT_EQ(BuildList(kRoomsList, 0).rows[0].cells[3], QStringLiteral("Да"));
    // a home room with its morning class gone shows the afternoon class alone
    Data().classes.Remove(0);
    EXPECT_EQ(BuildList(kRoomsList, 0).rows[0].cells[2], QStringLiteral("11 б"));
}

TEST_F(EntityListsTest, ColumnsAlignAndSortByTheirType) {
    // Each case gives the alignment and the sort type of one column. The trace value kind*10+col
    // identifies the case that failed.
    const struct {
        int kind;
        int col;
        bool right;
        int type;
    } cases[] = {
        {kSubjectsList, 0, true, kTypeText},    {kSubjectsList, 1, false, kTypeNumber},
        {kSubjectsList, 2, false, kTypeText},   {kClassesList, 1, false, kTypeInteger},
        {kClassesList, 2, true, kTypeInteger},  {kClassesList, 3, true, kTypeInteger},
        {kClassesList, 4, false, kTypeText},    {kTeachersList, 1, false, kTypeNumber},
        {kTeachersList, 6, true, kTypeInteger}, {kTeachersList, 5, false, kTypeText},
        {kRoomsList, 1, false, kTypeNumber},    {kRoomsList, 3, false, kTypeInteger},
        {kRoomsList, 2, false, kTypeText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind * 10 + c.col);
        EXPECT_EQ(IsRightAligned(c.kind, c.col), c.right);
        EXPECT_EQ(ColumnSortType(c.kind, c.col), c.type);
    }
    // "10 а" counts as 10, "-" as 0; zero-padded numbers compare byte by byte
    EXPECT_LT(
        CompareListCells(kClassesList, 1, QStringLiteral("9 б"), QStringLiteral("10 а"), false), 0);
    EXPECT_LT(CompareListCells(kClassesList, 2, QStringLiteral("-"), QStringLiteral("1"), false),
              0);
    EXPECT_LT(CompareListCells(kSubjectsList, 1, QStringLiteral("010"), QStringLiteral("9"), false),
              0);
    EXPECT_GT(CompareListCells(kSubjectsList, 2, QString(), QStringLiteral("Б"), true), 0);
}

TEST_F(EntityListsTest, DeleteQuestionsNameTheRecord) {
    LoadDemoSchool();
    // The first class-hours row names a subject that is in a study plan, so its question warns
    // about that plan.
    const EntityId usedSubject = Data().classHours[0].subject;
    EXPECT_EQ(DeleteQuestion(kSubjectsList, usedSubject),
              QStringList({"Избраният предмет фигурира в учебния план",
                           "на една или повече паралелки.", "Наистина ли искате да го изтриете?"}));
    SubjectRecord unused{};
    unused.id = 4000; // no class-hours row names it
    Data().subjects.Append(unused);
    EXPECT_EQ(DeleteQuestion(kSubjectsList, unused.id),
              QStringList(
                  {"Избраният предмет ще бъде", "изтрит от списъка.", "Искате ли да продължите?"}));
    EXPECT_EQ(DeleteQuestion(kClassesList, 1001),
              QStringList(
                  {"Паралелката 10 а ще бъде", "изтрита от списъка.", "Искате ли да продължите?"}));
    EXPECT_EQ(DeleteQuestion(kTeachersList, Data().teachers[0].id),
              QStringList({"Учителят Мария Иванова Петрова", "ще бъде изтрит от списъка.",
                           "Искате ли да продължите?"}));
    EXPECT_EQ(
        DeleteQuestion(kRoomsList, Data().rooms[0].id),
        QStringList({"Кабинет No 101", "ще бъде изтрит от списъка.", "Искате ли да продължите?"}));
    // An id that no record has gives no question, and deleting it reports Missing.
    for (int kind : {kSubjectsList, kClassesList, kTeachersList, kRoomsList}) {
        EXPECT_TRUE(DeleteQuestion(kind, 9999).isEmpty());
        EXPECT_EQ(DeleteListRecord(kind, 9999), DeleteResult::Missing);
    }
}

TEST_F(EntityListsTest, DeletingAClassRemovesItsHoursRowsFromTheFile) {
    LoadDemoSchool();
    // Deleting the class removes it from memory together with its hours rows. Both CSV files are
    // written again without the class's id.
    ASSERT_TRUE(ClassHoursOf(1201).count > 0);
    ASSERT_EQ(DeleteListRecord(kClassesList, 1201), DeleteResult::Done);
    EXPECT_LT(FindClass(1201), 0);
    EXPECT_EQ(ClassHoursOf(1201).count, 0);
    for (const std::string& line : ReadLines(DataPath("ClassesHours.csv")))
        EXPECT_NE(Fields(line).at(0), "1201");
    for (const std::string& line : ReadLines(DataPath("Classes.csv")))
        EXPECT_NE(Fields(line).at(0), "1201");
}

TEST_F(EntityListsTest, DeletingASubjectRecomputesTheTeachersLoads) {
    LoadDemoSchool();
    // The first teacher of the first hours row teaches this subject, so that teacher's weekly load
    // must drop once the subject is deleted.
    const EntityId subject = Data().classHours[0].subject;
    const int teacher = FindTeacher(Data().classHours[0].teachers[0]);
    ASSERT_GE(teacher, 0);
    const int before = Data().teachers[teacher].weeklyHours;
    ASSERT_EQ(DeleteListRecord(kSubjectsList, subject), DeleteResult::Done);
    EXPECT_LT(FindSubject(subject), 0);
    EXPECT_LT(Data().teachers[teacher].weeklyHours, before);
    for (const std::string& line : ReadLines(DataPath("Subjects.csv")))
        EXPECT_NE(Fields(line).at(0), std::to_string(subject));
}

TEST_F(EntityListsTest, DeletingATeacherOrRoomDropsItsPeriodRecord) {
    LoadDemoSchool();
    EntityId teacher = 0;
    // Each loop leaves the id of the last record in its table. Both ids must be nonzero for the
    // deletes below to test anything.
    for (const PeriodMaskRecord& r : Data().teacherPreferences) teacher = r.id;
    EntityId room = 0;
    for (const PeriodMaskRecord& r : Data().roomRestrictions) room = r.id;
    ASSERT_NE(teacher, 0);
    ASSERT_NE(room, 0);
    ASSERT_EQ(DeleteListRecord(kTeachersList, teacher), DeleteResult::Done);
    EXPECT_LT(FindTeacher(teacher), 0);
    EXPECT_LT(FindTeacherPreference(teacher), 0);
    ASSERT_EQ(DeleteListRecord(kRoomsList, room), DeleteResult::Done);
    EXPECT_LT(FindRoom(room), 0);
    EXPECT_LT(FindRoomRestriction(room), 0);
}

TEST_F(EntityListsTest, NewSubjectsAndTeachersAreNumberedAfterTheLargest) {
    // Subjects 01 to 98 are zero-padded to two digits. The proposed number is one more than the
    // largest, so 99 is proposed, and after 99 exists the number grows to 100.
    for (int i = 1; i <= 98; ++i) {
        SubjectRecord s{};
        s.id = static_cast<EntityId>(i);
        SetFixedText(s.number, (i < 10 ? "0" : "") + std::to_string(i));
        Data().subjects.Append(s);
    }
    SubjectRecord proposed = ProposedSubject();
    EXPECT_STREQ(proposed.number, "99");
    EXPECT_EQ(FieldText(proposed.name), QStringLiteral("Нов предмет"));
    EXPECT_EQ(FieldText(proposed.fullName), QStringLiteral("Нов предмет"));
    EXPECT_EQ(FieldText(proposed.abbreviation), QStringLiteral("НОВ"));
    EXPECT_EQ(Colour{proposed.colour}, kNoColour);
    EXPECT_EQ(Colour{proposed.secondColour}, 0u);
    SubjectRecord s{};
    s.id = 99;
    SetFixedText(s.number, "99");
    Data().subjects.Append(s);
    EXPECT_STREQ(ProposedSubject().number, "100");

    // With no teachers, the proposal is "01". Rooms are numbered with three digits, and after room
    // "204" the next proposal is "205".
    EXPECT_STREQ(ProposedTeacher().number, "01");
    EXPECT_EQ(FieldText(ProposedTeacher().name), QStringLiteral("Нов учител"));
    EXPECT_STREQ(ProposedRoom().number, "001");
    EXPECT_EQ(FieldText(ProposedRoom().name), QStringLiteral("Нов кабинет"));
    RoomRecord room{};
    SetFixedText(room.number, "204");
    Data().rooms.Append(room);
    EXPECT_STREQ(ProposedRoom().number, "205");
}

TEST_F(EntityListsTest, NewClassTakesTheFirstFreeLetterOfTheSelectedOrHighestGrade) {
    // The class grid is rebuilt after each append, because ProposedClass reads it. The study plan
    // id grade*10+position shows which class a proposal copied its plan from. For example, 5 б at
    // position 1 has plan 51.
    auto addClass = [](int grade, int position) {
        ClassRecord c{};
        c.grade = static_cast<uint8_t>(grade);
        c.letter = LetterAt(position);
        c.id = ClassKey(grade, c.letter);
        c.studyPlan = static_cast<EntityId>(grade * 10 + position);
        Data().classes.Append(c);
        RebuildClassGrid();
    };
    // no class at all: the first grade of the school, letter а
    School().firstGrade = 5;
    ClassRecord proposed = ProposedClass(0);
    EXPECT_EQ(proposed.grade, 5);
    EXPECT_EQ(proposed.letter, Letter("а"));
    EXPECT_EQ(proposed.id, ClassKey(5, Letter("а")));
    EXPECT_EQ(FieldText(proposed.symbol), QStringLiteral("5 а"));
    EXPECT_EQ(EntityId{proposed.studyPlan}, 0);

    addClass(5, 0);
    addClass(5, 1);
    addClass(3, 0);
    proposed = ProposedClass(5);
    // Positions 0 and 1 of grade 5 are taken, so the first free letter is position 2, which is в.
    EXPECT_EQ(FieldText(proposed.symbol), QStringLiteral("5 в"));
    EXPECT_EQ(EntityId{proposed.studyPlan}, 51); // that of the last class of the grade
    // Positions 0 to 5 make six classes in grade 5.
    for (int position = 2; position < 6; ++position) addClass(5, position);
    // grade 5 is full (six parallels): the highest grade with a class and a free letter
    proposed = ProposedClass(5);
    EXPECT_EQ(FieldText(proposed.symbol), QStringLiteral("3 б"));
    // no grade node selected: the same rule
    EXPECT_EQ(FieldText(ProposedClass(0).symbol), QStringLiteral("3 б"));
    // a selected grade without classes takes its first letter
    EXPECT_EQ(FieldText(ProposedClass(7).symbol), QStringLiteral("7 а"));
}

TEST_F(EntityListsTest, GradeLabelsFollowTheSettings) {
    // By default the grade number is Arabic. romanGrades switches it to Roman numerals, and
    // gradeWord changes the word that follows it.
    EXPECT_EQ(GradeLabel(10), QStringLiteral("10 клас"));
    Lists().romanGrades = 1;
    EXPECT_EQ(GradeLabel(10), QStringLiteral("X клас"));
    School().gradeWord = 1;
    EXPECT_EQ(GradeLabel(4), QStringLiteral("IV курс"));
}

TEST_F(EntityListsTest, GradesWithClassesAreListedOnceInOrder) {
    LoadDemoSchool();
    std::vector<int> expected;
    for (int grade = 1; grade <= 12; ++grade) expected.push_back(grade);
    // The demo school has classes in every grade from 1 to 12, and each grade appears once, in
    // ascending order.
    EXPECT_EQ(GradesWithClasses(), expected);
}

TEST_F(EntityListsTest, TreeNodeFlagsMarkTheNodesWithChildren) {
    // A single true at input index 1 sets only flag 0. Forty true inputs give all ones, and an
    // empty input gives no nonzero flag.
    auto flags = TreeNodeFlags({false, true, false, false, false, false});
    EXPECT_EQ(flags[0], 1);
    for (size_t i = 1; i < flags.size(); ++i) EXPECT_EQ(flags[i], 0);
    flags = TreeNodeFlags(std::vector<bool>(40, true));
    for (uint8_t flag : flags) EXPECT_EQ(flag, 1);
    flags = TreeNodeFlags({});
    for (uint8_t flag : flags) EXPECT_EQ(flag, 0);
}

} // namespace
} // namespace horalis
