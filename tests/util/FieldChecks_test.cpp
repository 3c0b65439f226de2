/*
 * Tests the field helpers: the message lines for each problem, the check and normal form of a
 * field's text by value type, the whole-number check against a range, the lookup of a text among
 * list items and the cleaning of text before it is stored. Literals are written in UTF-8 and
 * turned by W into one byte per letter, so the checked functions and the expected texts share that
 * encoding. Most tests walk a table of cases, and a failing case reports its text and type.
 */
#include "util/FieldChecks.h"

#include "Text1251.h"
#include "util/ValueTypes.h"

#include <gtest/gtest.h>

#include <climits>

namespace horalis {
namespace {

using test::W;

// Converts each expected line with W, so it compares equal to the single-byte lines that
// FieldMessageLines returns.
std::vector<std::string> Lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> lines;
    for (const char* line : utf8) lines.push_back(W(line));
    return lines;
}

// ---- messages ----

TEST(FieldMessageLines, AreTheProgramsExactTexts) {
    // A named field quotes its name on the first line.
    EXPECT_EQ(FieldMessageLines(FieldProblem::MustBeFilled, W("Брой часове")),
              Lines({"Полето \"Брой часове\"", "трябва да бъде попълнено."}));
    // With an empty name the first line keeps only the word, with no quotes.
    EXPECT_EQ(FieldMessageLines(FieldProblem::MustBeFilled, ""),
              Lines({"Полето", "трябва да бъде попълнено."}));
    EXPECT_EQ(FieldMessageLines(FieldProblem::InvalidData, W("Номер")),
              Lines({"Невалидни данни", "в поле \"Номер\"."}));
    // OutOfRange uses the two bounds, which appear in the third line; a negative lower bound keeps
    // its sign, as the next case shows.
    EXPECT_EQ(FieldMessageLines(FieldProblem::OutOfRange, W("Клас"), 1, 13),
              Lines({"Допустимите стойности", "в полето \"Клас\"", "са от 1 до 13."}));
    EXPECT_EQ(FieldMessageLines(FieldProblem::OutOfRange, W("Смяна"), -5, 0),
              Lines({"Допустимите стойности", "в полето \"Смяна\"", "са от -5 до 0."}));
    // None gives no lines at all, so a caller can show the result without testing the problem
    // first.
    EXPECT_TRUE(FieldMessageLines(FieldProblem::None, W("Клас")).empty());
}

// ---- CheckFieldText ----

struct TextCase {
    const char* text;
    int type;
    bool required;
    FieldProblem problem;
    // Read only for passing cases; failing rows put "" here, and it is never compared.
    const char* normal; // the text when the check passes
};

// Compares the problem first, then the normal text only when the check passes, because a failing
// check's text is not part of the contract.
void ExpectChecks(std::initializer_list<TextCase> cases) {
    for (const auto& c : cases) {
        const FieldCheck check = CheckFieldText(W(c.text), c.type, c.required);
        EXPECT_EQ(check.problem, c.problem) << "type " << c.type << " '" << c.text << "'";
        if (check.Ok()) {
            EXPECT_EQ(check.text, W(c.normal)) << "type " << c.type << " '" << c.text << "'";
        }
    }
}

// Short aliases keep each case row on one line.
constexpr auto kNone = FieldProblem::None;
constexpr auto kFill = FieldProblem::MustBeFilled;
constexpr auto kInvalid = FieldProblem::InvalidData;

// After trimming, a lone dash counts as an empty field for each type shown: required gives
// MustBeFilled and optional passes with empty text. A double dash is ordinary text.
TEST(CheckFieldText, EmptyAndDashAreEmpty) {
    ExpectChecks({
        {"-", kTypeNumber, true, kFill, ""},
        {"-", kTypeNumber, false, kNone, ""},
        {"", kTypeText, true, kFill, ""},
        {" \t\r\n", kTypeText, true, kFill, ""},
        {"  -  ", kTypeInteger, true, kFill, ""},
        {"", kTypeInteger, false, kNone, ""},
        {"--", kTypeText, true, kNone, "--"},
    });
}

// The control bytes are split into their own literal because a hex escape runs on through hex
// letters, so "\x1Fa" would be read as one escape. The semicolon survives here; only
// CleanStoredText replaces it.
TEST(CheckFieldText, TrimsBytesOneToTwentyOnly) {
    ExpectChecks({
        {"  Химия\t", kTypeText, true, kNone, "Химия"},
        {"\x01\x1F"
         "a b\x20",
         kTypeText, true, kNone, "a b"},
        {"a;b", kTypeText, true, kNone, "a;b"}, // storing cleans, checking does not
        {"\x7F", kTypeText, true, kNone, "\x7F"},
    });
}

// NUMBER keeps leading zeros ("0012" stays "0012") but takes no sign, inner blank or point.
TEST(CheckFieldText, NumberTakesDigitsOnlyAndKeepsLeadingZeros) {
    ExpectChecks({
        {"0012", kTypeNumber, true, kNone, "0012"},
        {" 7 ", kTypeNumber, true, kNone, "7"},
        {"12a", kTypeNumber, true, kInvalid, ""},
        {"+1", kTypeNumber, true, kInvalid, ""},
        {"1 2", kTypeNumber, true, kInvalid, ""},
        {"1.5", kTypeNumber, true, kInvalid, ""},
    });
}

// INTEGER takes one leading sign and is rewritten without the plus or leading zeros: "+007" gives
// "7", "-0" gives "0". The 23-digit case passes unchanged, so the check does not limit the value
// to an int.
TEST(CheckFieldText, IntegerTakesASignAndDigitsAndIsRewrittenAsTheNumber) {
    ExpectChecks({
        {"-5", kTypeInteger, true, kNone, "-5"},
        {"5-", kTypeInteger, true, kInvalid, ""},
        {"3,5", kTypeInteger, true, kInvalid, ""},
        {"3.5", kTypeInteger, true, kInvalid, ""},
        {"+007", kTypeInteger, true, kNone, "7"},
        {"000", kTypeInteger, true, kNone, "0"},
        {"-0", kTypeInteger, true, kNone, "0"},
        {"-007", kTypeInteger, true, kNone, "-7"},
        {"+", kTypeInteger, true, kInvalid, ""},
        {"+-5", kTypeInteger, true, kInvalid, ""},
        {"1e3", kTypeInteger, true, kInvalid, ""},
        {"12345678901234567890123", kTypeInteger, true, kNone, "12345678901234567890123"},
    });
}

// The comma is read as the point and the result has fixed decimals: FLOAT1 gives 1 ("2" becomes
// "2.0"), CURRENCY 2, FLOAT3 3 with rounding (1.23456 gives 1.235), FLOAT4 4, and code 19 gives 9.
// "-0,001" rounds to 0.00 and loses its sign. Code 20 gives the exponent form.
TEST(CheckFieldText, DecimalTypesTakeACommaAsThePointAndShowTheirDecimals) {
    ExpectChecks({
        {"3,5", kTypeFloat1, true, kNone, "3.5"},
        {"2", kTypeFloat1, true, kNone, "2.0"},
        {"12,5", kTypeCurrency, true, kNone, "12.50"},
        {"-0,001", kTypeCurrency, true, kNone, "0.00"},
        {"1.23456", kTypeFloat3, true, kNone, "1.235"},
        {"1,5", kTypeFloat4, true, kNone, "1.5000"},
        {"1,5", 19, true, kNone, "1.500000000"},
        {"1,2,3", kTypeFloat1, true, kInvalid, ""},
        {"abc", kTypeFloat1, true, kInvalid, ""},
        {"1e3", kTypeFloat1, true, kInvalid, ""},
        {"1500", 20, true, kNone, "1.500000e+03"},
        {"1,5", 20, true, kInvalid, ""}, // the comma counts as a point for 11 to 19 only
    });
}

// EGN: the two ten-digit cases differ only in the last digit, and only one passes; nine digits
// fail. HEXINT is upper-cased. TIME is padded to hh:mm:ss with seconds 00, and 24 hours or 60
// minutes fail. DATE is padded to dd.mm.yyyy with leap years honoured: 2024 and 2000 have a 29
// February, 2023 and 1900 do not. IBAN drops blanks and is upper-cased, and a changed check pair
// (83 for 82) fails. An unknown code such as 77 passes any text as it is.
TEST(CheckFieldText, TheTypesNoDialogUses) {
    ExpectChecks({
        {"Иван Петров", kTypeNames, true, kNone, "Иван Петров"},
        {"7501020018", kTypeEgn, true, kNone, "7501020018"},
        {"7501020019", kTypeEgn, true, kInvalid, ""},
        {"750102001", kTypeEgn, true, kInvalid, ""},
        {"1aF", kTypeHexInt, true, kNone, "1AF"},
        {"G1", kTypeHexInt, true, kInvalid, ""},
        {"8:05", kTypeTime, true, kNone, "08:05:00"},
        {"1:2:3", kTypeTime, true, kNone, "01:02:03"},
        {"23:59:59", kTypeTime, true, kNone, "23:59:59"},
        {"24:00", kTypeTime, true, kInvalid, ""},
        {"12:60", kTypeTime, true, kInvalid, ""},
        {"12", kTypeTime, true, kInvalid, ""},
        {"1:2:3:4", kTypeTime, true, kInvalid, ""},
        {"1.2.2024", kTypeDate, true, kNone, "01.02.2024"},
        {"29.02.2024", kTypeDate, true, kNone, "29.02.2024"},
        {"29.02.2023", kTypeDate, true, kInvalid, ""},
        {"29.02.1900", kTypeDate, true, kInvalid, ""},
        {"29.02.2000", kTypeDate, true, kNone, "29.02.2000"},
        {"31.04.2024", kTypeDate, true, kInvalid, ""},
        {"1.13.2024", kTypeDate, true, kInvalid, ""},
        {"1.2.24", kTypeDate, true, kInvalid, ""},
        {"1..2024", kTypeDate, true, kInvalid, ""},
        {"007", kTypeYears, true, kNone, "7"},
        {"1234", kTypeYears, true, kInvalid, ""},
        {"BG80 BNBG 9661 1020 3456 78", kTypeIban, true, kNone, "BG80BNBG96611020345678"},
        {"gb82west12345698765432", kTypeIban, true, kNone, "GB82WEST12345698765432"},
        {"GB83WEST12345698765432", kTypeIban, true, kInvalid, ""},
        {"GB82-WEST-1234", kTypeIban, true, kInvalid, ""},
        {"anything; at all", 77, true, kNone, "anything; at all"},
    });
}

// ---- CheckNumberText ----

TEST(CheckNumberText, ChecksTheWholeNumberAgainstItsRange) {
    // value is compared only when the check gives None or OutOfRange.
    const struct {
        const char* text;
        bool required;
        int lower, upper;
        FieldProblem problem;
        int value;
    } cases[] = {
        {"14", true, 1, 13, FieldProblem::OutOfRange, 14},
        {"0", true, 1, 13, FieldProblem::OutOfRange, 0},
        {"1", true, 1, 13, kNone, 1},
        {"13", true, 1, 13, kNone, 13},
        {"+007", true, 1, 13, kNone, 7},
        {"-99999", true, 0, 0, kNone, -99999}, // equal bounds: no range
        {"100", true, 5, 1, kNone, 100},       // lower above upper: no range
        {"", false, 1, 13, kNone, 0},          // empty and not required passes
        {"-", false, 1, 13, kNone, 0},
        {"", true, 1, 13, kFill, 0},
        {"abc", false, 1, 13, kInvalid, 0},
        {"3,5", true, 0, 0, kInvalid, 0},
        {"2147483647", true, 0, 0, kNone, INT_MAX},
        {"-2147483648", true, 0, 0, kNone, INT_MIN},
        {"3000000000", true, 0, 0, kInvalid, 0}, // no int holds it
        {"3000000000", true, 1, 13, FieldProblem::OutOfRange, 0},
        {"-99999999999999999999", true, 1, 13, FieldProblem::OutOfRange, 0},
    };
    // Each case passes a plain ASCII text, so no W is needed.
    for (const auto& c : cases) {
        const NumberCheck check = CheckNumberText(c.text, c.required, c.lower, c.upper);
        EXPECT_EQ(check.problem, c.problem) << "'" << c.text << "' " << c.lower << ".." << c.upper;
        // OutOfRange still reports a value. For "3000000000", which no int holds, that value is 0.
        if (check.problem != FieldProblem::InvalidData && check.problem != kFill) {
            EXPECT_EQ(check.value, c.value) << "'" << c.text << "'";
        }
    }
}

// Shows the caller passing the same bounds to FieldMessageLines that the check used.
TEST(CheckNumberText, AnOutOfRangeNumberGivesTheMessageWithItsBounds) {
    const NumberCheck check = CheckNumberText("14", true, 1, 13);
    ASSERT_EQ(check.problem, FieldProblem::OutOfRange);
    // The third line is the one with the bounds; its expected form is written as raw single-byte
    // text rather than through W.
    EXPECT_EQ(FieldMessageLines(check.problem, W("Клас"), 1, 13)[2],
              "\xF1\xE0 \xEE\xF2 1 \xE4\xEE 13.");
}

// ---- CheckListText ----

TEST(CheckListText, TakesTheNumberOfTheFirstItemWithTheSameText) {
    // The list holds the dash first with 0 and the same chemistry text twice, carrying 3 and then
    // 9, so the cases show which match wins.
    const std::string chemistry = W("Химия"), physics = W("Физика"), none = "-";
    // Expected: the first match wins (3 at index 1, never 9); the text is trimmed before matching;
    // case must match exactly; physics carries 0 but is not first, so it is invalid even when
    // optional. The dash matches index 0. Empty required gives MustBeFilled with index -1. A blank
    // optional text passes with no item (index -1).
    const ListItem items[] = {{none, 0}, {chemistry, 3}, {physics, 0}, {chemistry, 9}};
    const struct {
        std::string text;
        bool required;
        FieldProblem problem;
        int value;
        int index;
    } cases[] = {
        {W("Химия"), true, kNone, 3, 1},
        {W("  Химия\t"), true, kNone, 3, 1},
        {W("химия"), true, kInvalid, 0, -1},   // the match is exact
        {W("Физика"), false, kInvalid, 0, -1}, // an item carrying 0 that is not the first
        {W("Биология"), false, kInvalid, 0, -1},
        {"-", false, kNone, 0, 0}, // the "none" entry
        {"-", true, kNone, 0, 0},
        {"", true, kFill, 0, -1},
        {" ", false, kNone, 0, -1},
    };
    // Problem, value and index are checked in every case, including index -1 for no match.
    for (const auto& c : cases) {
        const ListCheck check = CheckListText(c.text, items, c.required);
        EXPECT_EQ(check.problem, c.problem) << c.text;
        EXPECT_EQ(check.value, c.value) << c.text;
        EXPECT_EQ(check.index, c.index) << c.text;
    }
}

// A first item carrying 0 counts only when its text is the dash. Here the first item is another
// word, so it fails, and the dash at index 1 carrying 0 fails too. An empty list fails any text.
TEST(CheckListText, AZeroFirstItemCountsOnlyWhenItIsTheDash) {
    const std::string nothing = W("няма");
    const ListItem items[] = {{nothing, 0}, {"-", 0}, {"x", 4}};
    EXPECT_EQ(CheckListText(nothing, items, false).problem, kInvalid);
    EXPECT_EQ(CheckListText("-", items, false).problem, kInvalid);
    EXPECT_EQ(CheckListText("x", items, false).value, 4);
    EXPECT_EQ(CheckListText("x", {}, false).problem, kInvalid);
}

// ---- CleanStoredText ----

TEST(CleanStoredText, TrimsShrinksRunsAndReplacesTheSeparator) {
    // Cleaning trims, shrinks each run of blanks to its last byte ("a \t b" gives "a b", "a\t\tb"
    // gives "a\tb") and turns each semicolon into a comma. Control bytes at the ends go; 0x7F is
    // left alone.
    const struct {
        const char* text;
        const char* clean;
    } cases[] = {
        {"  Химия  ", "Химия"},
        {"a  b", "a b"},
        {"a \t b", "a b"}, // a run keeps its last byte
        {"a\t\tb;c", "a\tb,c"},
        {"Иван  Петров;  10 а", "Иван Петров, 10 а"},
        {"a;b", "a,b"},
        {";", ","},
        {"\x01\x02x\x03", "x"},
        {"ab\x7F\x7F", "ab\x7F\x7F"}, // 7F is no blank
        {"", ""},
        {"   ", ""},
    };
    // Both sides go through W, so Cyrillic cases compare as single bytes.
    for (const auto& c : cases) EXPECT_EQ(CleanStoredText(W(c.text)), W(c.clean)) << c.text;
}

} // namespace
} // namespace horalis
