/*
 * Tests the value-type table and typed comparison. ValueTypes lists the types in a fixed order,
 * and FindValueType looks a code up for its name and description. CompareTyped orders empty texts
 * last in both directions, numeric codes by the number their text starts with, codes 1 to 5 byte
 * by byte, and the other codes alphabetically with case breaking only ties.
 */
#include "util/ValueTypes.h"

#include "Text1251.h"

#include <gtest/gtest.h>

namespace horalis {
namespace {

using test::W;

// Rows follow the table's own order, so the index check also pins the order.
TEST(ValueTypes, EveryCodeHasItsNameAndDescription) {
    const struct {
        int code;
        const char* name;
        const char* description;
    } cases[] = {
        {0, "TEXT", "Произволен текст"},
        {10, "INTEGER", "Цяло число"},
        {5, "NUMBER", "Номер с водещи нули"},
        {31, "DATE", "Дата"},
        {21, "TIME", "Час, минути, секунди"},
        {12, "CURRENCY", "Парична сума"},
        {2, "EGN", "ЕГН"},
        {50, "IBAN", "IBAN"},
        {1, "NAMES", "Име, презиме, фамилия"},
        {33, "YEARS", "Възраст, стаж"},
        {11, "FLOAT1", "Число с един знак след точката"},
        {13, "FLOAT3", "Число с три знака след точката"},
        {14, "FLOAT4", "Число с четири знака след точката"},
        {9, "HEXINT", "Шестнадесетично цяло число"},
    };
    // Equal sizes mean the table has no entries beyond the ones listed.
    ASSERT_EQ(ValueTypes().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // The i-th table entry must carry the i-th code, which fixes the order.
        EXPECT_EQ(ValueTypes()[i].code, c.code);
        const ValueTypeInfo* type = FindValueType(c.code);
        ASSERT_NE(type, nullptr) << c.code;
        EXPECT_EQ(type->name, c.name);
        // Descriptions are stored as single bytes, so the expected UTF-8 goes through W.
        EXPECT_EQ(type->description, W(c.description)) << c.name;
    }
    // Codes between the listed ones are not types and give nullptr.
    for (int code : {-1, 3, 4, 6, 15, 20, 99}) EXPECT_EQ(FindValueType(code), nullptr) << code;
}

struct CompareCase {
    int type;
    const char* a;
    const char* b;
    bool descending;
    int expected;
};

// Each case converts both texts with W and reports the type and direction when it fails.
void ExpectOrders(const CompareCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(CompareTyped(c.type, W(c.a), W(c.b), c.descending), c.expected)
            << "type " << c.type << " '" << c.a << "' vs '" << c.b << "'"
            << (c.descending ? " descending" : "");
    }
}

// An empty text sorts after a non-empty one whichever way the sort runs: ("", "5") gives 1 both
// ascending and descending, and two empties are equal.
TEST(CompareTyped, EmptyTextsComeLastInBothDirections) {
    const CompareCase cases[] = {
        {kTypeInteger, "", "5", false, 1},  {kTypeInteger, "", "5", true, 1},
        {kTypeInteger, "5", "", false, -1}, {kTypeInteger, "5", "", true, -1},
        {kTypeText, "", "", false, 0},      {kTypeText, "", "", true, 0},
        {kTypeNumber, "", "0", true, 1},    {kTypeText, "а", "", true, -1},
    };
    ExpectOrders(cases, std::size(cases));
}

// Descending flips the sign for non-empty numbers. "12 ч." counts as 12 and "abc" as 0, so "abc"
// equals "0". The exponent form is read whole, so 1.5e3 is above 9.
TEST(CompareTyped, NumbersCompareByTheirValue) {
    const CompareCase cases[] = {
        {kTypeInteger, "9", "10", false, -1},
        {kTypeInteger, "9", "10", true, 1},
        {kTypeInteger, "007", "7", false, 0},
        {kTypeInteger, "-3", "2", false, -1},
        {kTypeInteger, "12 ч.", "9", false, 1}, // the number at the start counts
        {kTypeInteger, "abc", "1", false, -1},  // no number counts as 0
        {kTypeInteger, "abc", "0", false, 0},
        {kTypeFloat1, "2.5", "2.25", false, 1},
        {kTypeCurrency, "10.00", "9.99", true, -1},
        {20, "1.500000e+03", "9.000000e+00", false, 1}, // the exponent form reads whole
        {20, "1.0e-5", "1.0e-4", false, -1},
    };
    ExpectOrders(cases, std::size(cases));
}

// Codes 1 to 5 compare bytes, so "010" is below "9" and a prefix comes first. In the single-byte
// coding, upper-case Cyrillic lies below lower-case and Latin lies below Cyrillic.
TEST(CompareTyped, CodesOneToFiveCompareByteByByte) {
    const CompareCase cases[] = {
        {kTypeNumber, "010", "9", false, -1},
        {kTypeNumber, "010", "9", true, 1},
        {kTypeNumber, "12", "12", false, 0},
        {kTypeNumber, "1", "12", false, -1},
        {kTypeEgn, "Б", "а", false, -1}, // upper-case Cyrillic bytes lie below lower-case
        {kTypeNames, "Z", "a", false, -1},
        {kTypeNames, "z", "а", false, -1}, // Latin before Cyrillic
    };
    ExpectOrders(cases, std::size(cases));
}

// Letters compare alphabetically first, so "Б" follows "а". Only equal words fall back to case,
// with lower-case first, and descending flips that too. "ёж" sorts after "еж" but before "жаба".
// Digits compare as characters, so "10 а" comes before "9 б".
TEST(CompareTyped, TextsCompareAlphabeticallyWithCaseOnlyBreakingTies) {
    const CompareCase cases[] = {
        {kTypeText, "Б", "а", false, 1},
        {kTypeText, "абв", "Абв", false, -1},
        {kTypeText, "Абв", "абв", false, 1},
        {kTypeText, "Абв", "абв", true, -1},
        {kTypeText, "Zeta", "alpha", false, 1},
        {kTypeText, "Химия", "химия", false, 1},
        {kTypeText, "Химия", "Химия", false, 0},
        {kTypeText, "Хим", "Химия", false, -1},
        {kTypeText, "ёж", "еж", false, 1},
        {kTypeText, "ёж", "жаба", false, -1},
        {kTypeText, "10 а", "9 б", false, -1},
        {kTypeDate, "б", "А", false, 1}, // codes without an order of their own: as TEXT
    };
    ExpectOrders(cases, std::size(cases));
}

// "9" and "09" compare equal, so stable_sort keeps their order in both sorts, and the empties stay
// at the end even when descending.
TEST(CompareTyped, SortsAColumnOfWholeNumbers) {
    std::vector<std::string> column = {"10", "", "9", "-1", "100", "", "09"};
    std::stable_sort(column.begin(), column.end(), [](const auto& a, const auto& b) {
        return CompareTyped(kTypeInteger, a, b, false) < 0;
    });
    EXPECT_EQ(column, (std::vector<std::string>{"-1", "9", "09", "10", "100", "", ""}));
    std::stable_sort(column.begin(), column.end(), [](const auto& a, const auto& b) {
        return CompareTyped(kTypeInteger, a, b, true) < 0;
    });
    EXPECT_EQ(column, (std::vector<std::string>{"100", "10", "9", "09", "-1", "", ""}));
}

} // namespace
} // namespace horalis
