/*
 * Tests number formatting by type code, plus two readers of decimal text. FormatNumber gives code
 * minus ten decimals for codes 10 to 19, the exponent form for 20 and the shortest text for other
 * codes, and a value that rounds to zero loses its minus sign. ParseDecimal accepts only a whole
 * plain decimal, while LeadingNumber reads as much of a number as starts the text. The C library's
 * printf checks FormatNumber for every code from 10 to 20.
 */
#include "util/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace horalis {
namespace {

// Code 10 rounds to a whole number (2.6 gives "3") and writes large values in full. A value that
// rounds to zero shows no sign ("-0.04" at one decimal gives "0.0"), but "-0.06" rounds to "-0.1"
// and keeps it.
TEST(FormatNumber, ShowsAsManyDecimalsAsTheCodeExceedsTen) {
    const struct {
        int type;
        double value;
        const char* text;
    } cases[] = {
        {10, 7.0, "7"},
        {10, 2.6, "3"},
        {10, -3.0, "-3"},
        {10, 1e20, "100000000000000000000"},
        {11, 3.14159, "3.1"},
        {12, 12.5, "12.50"},
        {13, 1.0, "1.000"},
        {19, 1.0, "1.000000000"},
        {20, 1234.5, "1.234500e+03"},
        {20, 0.0, "0.000000e+00"},
        {20, -0.00012, "-1.200000e-04"},
        // a value that rounds to zero shows no sign
        {10, -0.4, "0"},
        {11, -0.04, "0.0"},
        {10, -0.0, "0"},
        {20, -0.0, "0.000000e+00"},
        {11, -0.06, "-0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.type, c.value), c.text) << c.type;
}

// The C library's printf is the witness: the same digits for every code and many values.
TEST(FormatNumber, AgreesWithPrintfInTheCLocale) {
    // Half-way values such as 0.5, 2.5 and 99.995 check that rounding follows the binary value
    // just as printf does; tiny, huge and negative values cover the sign and exponent cases.
    const double values[] = {0.5,   1.5,    2.5,        0.125,    1.0 / 3, 123456.789,
                             -2.75, 1e-300, 9.99999999, 1e15 + 3, -1e-5,   99.995};
    // 512 bytes holds the longest expected text here, 1e15 with nine decimals.
    char expected[512];
    for (int type = 10; type <= 20; ++type) {
        for (double value : values) {
            // Code 20 matches %e, and codes 10 to 19 match %.*f with code minus ten decimals.
            if (type == 20)
                std::snprintf(expected, sizeof expected, "%e", value);
            else
                std::snprintf(expected, sizeof expected, "%.*f", type - 10, value);
            std::string want = expected;
            // When no digit but 0 comes before the exponent or the end, the minus is dropped to
            // match the no-sign-on-zero rule. For example, -1e-5 at code 11 prints "-0.0" and is
            // expected as "0.0", while "-1.000000e-05" keeps its sign because the 1 comes before
            // the e.
            if (want.find_first_not_of("-0.", 0) >= want.find_first_of("e"))
                want.erase(0, want.front() == '-' ? 1 : 0);
            EXPECT_EQ(FormatNumber(type, value), want) << type << " " << value;
        }
    }
}

// Codes outside 10 to 20 give the shortest text: 2.5 and 100, with no trailing decimals.
TEST(FormatNumber, CodesWithoutANumberFormatGiveTheShortestText) {
    EXPECT_EQ(FormatNumber(0, 2.5), "2.5");
    EXPECT_EQ(FormatNumber(5, 100.0), "100");
}

// ParseDecimal takes an optional sign and digits with at most one point, and either side of the
// point may be empty but not both. An exponent, a comma, any blank, inf, nan or hex gives nullopt,
// as does the empty text.
TEST(ParseDecimal, ReadsOnlyAWholeDecimalNumber) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12", 12},
        {"+3.5", 3.5},
        {"-0.25", -0.25},
        {"5.", 5},
        {".5", 0.5},
        {"007", 7},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"1e3", std::nullopt},
        {"1,5", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"0x10", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseDecimal(c.text), c.value) << "'" << c.text << "'";
}

// Too many digits is still a valid decimal: 400 nines give plus or minus HUGE_VAL rather than
// nullopt, and a value below the smallest double reads as 0.
TEST(ParseDecimal, ANumberTooLargeForADoubleIsInfiniteAndATinyOneZero) {
    const std::string huge(400, '9');
    EXPECT_EQ(ParseDecimal(huge), HUGE_VAL);
    EXPECT_EQ(ParseDecimal("-" + huge), -HUGE_VAL);
    EXPECT_EQ(ParseDecimal("0." + std::string(400, '0') + "1"), 0.0);
}

// LeadingNumber skips leading blanks and reads a sign, digits, point and exponent as far as they
// form a number. An unfinished exponent ("1e", "1e+") is ignored, and no number gives 0, including
// "- 5". "0.0001e400" is 1e396, so it overflows to HUGE_VAL.
TEST(LeadingNumber, ReadsTheNumberAtTheStartOfAText) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12 ch.", 12},
        {"abc", 0},
        {"", 0},
        {"  7x", 7},
        {"-3", -3},
        {"+2.5 kg", 2.5},
        {"1.234500e+03", 1234.5},
        {"1e", 1},
        {"1e+", 1},
        {"2E2x", 200},
        {"- 5", 0},
        {"1e-999", 0},
        {"1e999", HUGE_VAL},
        {"0.0001e400", HUGE_VAL},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.value) << "'" << c.text << "'";
}

} // namespace
} // namespace horalis
