// Class letters, class keys, letter sets, display names and record numbering.
#include "SchoolDataSupport.h"

#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Renumber.h"

#include <vector>

namespace horalis::sdtest {
namespace {

// Tests class letters and the values built on them. LetterIndex and LetterAt map letters to
// positions, skipping й, and ClassKey combines a grade with a letter index. Letter sets are sorted
// arrays without repeats, and ClassDisplayName follows the Lists settings for roman grades and
// letter style. RenumberRecords rewrites record numbers with a width set by the record count.
class SchoolDataLetters : public SchoolDataTest {};

TEST_F(SchoolDataLetters, LetterIndexSkipsShortIAndMapsBothCases) {
    struct Case {
        const char* letter;
        int index;
    } cases[] = {
        {"а", 0},  {"А", 0},  {"и", 8},  {"И", 8},  {"й", -1}, {"Й", -1}, {"к", 9},
        {"р", 15}, {"Р", 15}, {"с", 16}, {"я", 30}, {"Я", 30}, {"a", -1}, {"7", -1},
    };
    // Both cases map to one index. й and non-Cyrillic characters give -1, so к follows и at 9 and
    // я ends at 30.
    for (const Case& c : cases) EXPECT_EQ(LetterIndex(L(c.letter)), c.index) << c.letter;
    EXPECT_EQ(LetterIndex(0xA8), -1); // Ё is no class letter
    // LetterAt reverses LetterIndex on each position below kClassLetters. It gives 0 at 16 and at
    // -1, although LetterIndex still ranks с as 16.
    for (int position = 0; position < kClassLetters; ++position)
        EXPECT_EQ(LetterIndex(LetterAt(position)), position);
    EXPECT_EQ(LetterAt(9), L("к"));
    EXPECT_EQ(LetterAt(16), 0);
    EXPECT_EQ(LetterAt(-1), 0);
}

// 1 р gives 100 + 15 + 1 = 116, and 13 я gives 1300 + 30 + 1 = 1331. Grades outside 1 to 13 and
// letters with no index give 0.
TEST_F(SchoolDataLetters, ClassKeyOfGradeAndLetter) {
    EXPECT_EQ(ClassKey(10, L("а")), 1001);
    EXPECT_EQ(ClassKey(10, L("Б")), 1002);
    EXPECT_EQ(ClassKey(1, L("р")), 116);
    EXPECT_EQ(ClassKey(13, L("я")), 1331);
    EXPECT_EQ(ClassKey(0, L("а")), 0);
    EXPECT_EQ(ClassKey(14, L("а")), 0);
    EXPECT_EQ(ClassKey(5, L("й")), 0);
    EXPECT_EQ(ClassKey(5, 'a'), 0);
}

// AddLetter returns false for a repeat, a letter past р and a non-letter, and the set stays sorted
// whatever the order of adding.
TEST_F(SchoolDataLetters, LetterSetsStaySortedWithoutRepeatsUpToSixteen) {
    uint8_t set[kLetterSetSize] = {};
    EXPECT_TRUE(AddLetter(set, L("в")));
    EXPECT_TRUE(AddLetter(set, L("А"))); // stored lower case
    EXPECT_FALSE(AddLetter(set, L("в")));
    EXPECT_FALSE(AddLetter(set, L("с"))); // after р: no place in a set
    EXPECT_FALSE(AddLetter(set, ','));
    EXPECT_TRUE(AddLetter(set, L("б")));
    EXPECT_EQ(LettersOf(set), "абв");
    EXPECT_EQ(Cp1251ToUtf8(LetterList(set)), "а,б,в");
    // Adding every position fills the set to its limit of 16, а through р without й.
    for (int position = 0; position < kClassLetters; ++position) AddLetter(set, LetterAt(position));
    EXPECT_EQ(LetterCount(set), 16);
    EXPECT_EQ(LettersOf(set), "абвгдежзиклмнопр");
}

// Style 0 is lower case with a space, 1 upper case with a space, 2 lower case joined and 3 upper
// case joined; roman grades turn 13 into XIII. An invalid grade or letter gives an empty name.
// Each case sets both settings because Lists() keeps them between cases.
TEST_F(SchoolDataLetters, DisplayNameFollowsTheListSettings) {
    struct Case {
        int roman;
        int style;
        int grade;
        const char* letter;
        const char* name;
    } cases[] = {
        {0, 0, 10, "а", "10 а"}, {0, 1, 10, "а", "10 А"},   {0, 2, 10, "А", "10а"},
        {0, 3, 10, "а", "10А"},  {1, 0, 13, "р", "XIII р"}, {1, 2, 4, "б", "IVб"},
        {0, 0, 14, "а", ""},     {0, 0, 5, "й", ""},        {0, 0, 0, "а", ""},
    };
    for (const Case& c : cases) {
        Lists().romanGrades = static_cast<uint8_t>(c.roman);
        Lists().letterStyle = static_cast<uint8_t>(c.style);
        EXPECT_EQ(Cp1251ToUtf8(ClassDisplayName(c.grade, L(c.letter))), c.name)
            << c.grade << " " << c.letter << " style " << c.style;
    }
}

// Copies each record's number text, in table order.
template <class Record> std::vector<std::string> Numbers(const RecordTable<Record>& table) {
    std::vector<std::string> numbers;
    for (const Record& r : table) numbers.emplace_back(r.number);
    return numbers;
}

// Every number starts as x, so the results come from RenumberRecords: under 100 records they have
// two digits, and from 100 on they have three.
TEST_F(SchoolDataLetters, RenumberingWidensToThreeDigitsAtOneHundredRecords) {
    struct Case {
        int count;
        const char* first;
        const char* last;
    } cases[] = {{1, "01", "01"}, {99, "01", "99"}, {100, "001", "100"}, {120, "001", "120"}};
    for (const Case& c : cases) {
        RecordTable<StudyPlanRecord> table;
        for (int i = 0; i < c.count; ++i) {
            StudyPlanRecord r{};
            r.id = static_cast<EntityId>(i + 1);
            Put(r.number, "x");
            table.Append(r);
        }
        RenumberRecords(table);
        const std::vector<std::string> numbers = Numbers(table);
        EXPECT_EQ(numbers.front(), c.first) << c.count;
        EXPECT_EQ(numbers.back(), c.last) << c.count;
    }
}

} // namespace
} // namespace horalis::sdtest
