/*
 * Tests the low-level dialect of the data files: how raw bytes split into rows, how rows split
 * into fields, how fields read as numbers, texts, colours and class letters, and how values are
 * written back. Each test is table-driven: it runs a list of inputs with their expected results
 * through one reader. RowSplitter and FieldScanner keep their position between calls to Next, so
 * rows and fields are taken strictly in order. The other readers and writers are free functions
 * that take a field or append to a line.
 */
#include "data/ClassLetters.h"
#include "data/TextDialect.h"
#include "tests/data/SchoolDataSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace horalis {
namespace {

using sdtest::W;

// Calls Next until it returns false and gathers every row, so a case compares the whole split at
// once. Empty input gives an empty vector.
std::vector<std::string> Rows(std::string_view bytes) {
    std::vector<std::string> rows;
    RowSplitter splitter(bytes);
    std::string_view row;
    while (splitter.Next(row)) rows.emplace_back(row);
    return rows;
}

// The cases show that lines of only blanks and control bytes are skipped, never returned empty.
// Any mix of CR and LF between rows yields no empty row. Leading blanks and control bytes of a row
// are dropped but trailing blanks stay ("a; b "). A zero byte inside a row is kept as data.
TEST(DataFilesDialect, RowsSplitAtAnyLineEndAfterSkippedBlanks) {
    struct Case {
        std::string bytes;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"", {}},
        {"\r\n \t\x01\r\n", {}},
        {"a;b\r\nc;d\r\n", {"a;b", "c;d"}},
        {"\r\n\r\n  a;b\r\n", {"a;b"}},
        {"a\rb", {"a", "b"}},
        {"last row without line end", {"last row without line end"}},
        {"a; b \r\n\x1f x", {"a; b ", "x"}},
        // LF alone and CR alone end rows as CR LF does.
        {"a;1\nb;2\n", {"a;1", "b;2"}},
        {"a;1\rb;2\r", {"a;1", "b;2"}},
        {"a;1\r\n\nb;2\n\r", {"a;1", "b;2"}},
        {"a;1\n\rb;2", {"a;1", "b;2"}},
        {std::string("a\0b\r\n", 5), {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) EXPECT_EQ(Rows(c.bytes), c.rows) << c.bytes;
}

// Next returns the text up to the next ";", and LastEndedBySeparator tells whether a ";" stopped
// it. After the row is used up, Next keeps giving empty fields with the flag false, so a reader
// may ask for more columns than a row holds. For example, "7;" gives "7" with true, then "" with
// false.
TEST(DataFilesDialect, FieldsRunToTheNextSeparatorAndReadEmptyWhenMissing) {
    struct Field {
        std::string text;
        bool separated;
    };
    struct Case {
        std::string row;
        std::vector<Field> fields;
    };
    const Case cases[] = {
        {"7", {{"7", false}, {"", false}, {"", false}}},
        {"7;", {{"7", true}, {"", false}, {"", false}}},
        {"1;ab;;c", {{"1", true}, {"ab", true}, {"", true}, {"c", false}, {"", false}}},
        {";;", {{"", true}, {"", true}, {"", false}, {"", false}}},
        {"", {{"", false}, {"", false}}},
    };
    for (const Case& c : cases) {
        FieldScanner scanner(c.row);
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(scanner.Next(), c.fields[i].text) << c.row << " field " << i;
            EXPECT_EQ(scanner.LastEndedBySeparator(), c.fields[i].separated)
                << c.row << " field " << i;
        }
    }
}

// ReadNumber skips everything before the first digit and reads one run. A minus sign is skipped,
// so "-3" reads 3. "0x" or "0X" followed by a hex digit reads hex ("0x1F" gives 31), "0x" with no
// hex digit after it reads 0, and "10x5" stops at the x. Leading zeros count toward the 32-digit
// limit, so 40 zeros and a 5 read 0.
TEST(DataFilesDialect, WholeNumbersTakeTheFirstDigitRun) {
    struct Case {
        std::string field;
        uint64_t value;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"12", 12},
        {" 12x", 12},
        {"-3", 3},
        {"a5b6", 5},
        {"007", 7},
        {"0x1F", 31},
        {"0X10", 16},
        {"0x", 0},
        {"0xg7", 0},
        {"10x5", 10},
        {"4294967296", 4294967296ull},
        {std::string(31, '1'), UINT64_MAX}, // too large for any field: saturated
        {std::string(32, '1'), 0},          // 32 digits or more read 0
        {"0x" + std::string(32, 'f'), 0},
        {std::string(40, '0') + "5", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadNumber(c.field), c.value) << c.field;
}

// A value that does not fit the target type reads 0 rather than being cut: 70000 exceeds uint16_t,
// and a saturated 31-digit value exceeds uint8_t. ReadLimited applies the same rule to a given
// maximum, so "6" with a limit of 5 reads 0.
TEST(DataFilesDialect, NumbersTooLargeForTheirFieldReadZero) {
    EXPECT_EQ(ReadNumberAs<uint16_t>("65535"), 65535);
    EXPECT_EQ(ReadNumberAs<uint16_t>("70000"), 0);
    EXPECT_EQ(ReadNumberAs<uint8_t>("255"), 255);
    EXPECT_EQ(ReadNumberAs<uint8_t>("256"), 0);
    EXPECT_EQ(ReadNumberAs<uint8_t>(std::string(31, '9')), 0);
    EXPECT_EQ(ReadLimited("1", 1), 1);
    EXPECT_EQ(ReadLimited("2", 1), 0);
    EXPECT_EQ(ReadLimited("5", 5), 5);
    EXPECT_EQ(ReadLimited("6", 5), 0);
    EXPECT_EQ(ReadLimited("257", 5), 0);
}

// In " x 12 а" the digits sit at offsets 3 and 4, so start is 3 and end 5, one past the last
// digit. lowByte keeps the value modulo 256: 300 - 256 = 44, and it still gives 44 for a run that
// overflows 64 bits. With the second argument false, "0x2" gives 0, the value of the digit before
// the x. A lone "-" has no digit.
TEST(DataFilesDialect, NumberScanReportsWhereTheDigitsAre) {
    const NumberScan scan = ScanNumber(" x 12 а");
    EXPECT_TRUE(scan.found);
    EXPECT_EQ(scan.start, 3u);
    EXPECT_EQ(scan.end, 5u);
    EXPECT_EQ(ScanNumber("300").lowByte, 44);
    EXPECT_EQ(ScanNumber("18446744073709551660").lowByte, 44); // 2^64 + 44
    EXPECT_EQ(ScanNumber("0x2", false).value, 0u);
    EXPECT_FALSE(ScanNumber(" - ").found);
}

// Bytes from zero up to the blank are trimmed from both ends of the text. After the cut to the
// limit the text is trimmed again, which is why "ab cd" cut to 3 ends as "ab". Quote marks are
// ordinary bytes and stay.
TEST(DataFilesDialect, TextsAreTrimmedOfControlBytesAndCutAtTheLimit) {
    struct Case {
        std::string field;
        size_t limit;
        std::string text;
    };
    const Case cases[] = {
        {"  ab  ", 16, "ab"},
        {"\x01\tab\x1f\x20", 16, "ab"},
        {W(" Химия "), 16, W("Химия")},
        {"\xA0x\xFF", 16, "\xA0x\xFF"}, // bytes 80-FF are never removed
        {"abcdef", 4, "abcd"},
        {"ab cd", 3, "ab"}, // no blank is left at the end of a cut text
        {"\"quoted\"", 16, "\"quoted\""},
        {"   ", 4, ""},
        {std::string("\xCF\x01\0\x03x", 5), 16, "\xCF"}, // a zero byte ends the text
        {"", 4, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimmedText(c.field, c.limit), c.text) << c.field;

    // The array size sets the limit: five bytes hold four characters and a closing zero, so "
    // 0512345 " becomes "0512". An empty field zeroes the whole array, not only its first byte.
    char number[5];
    ReadText(" 0512345 ", number);
    EXPECT_STREQ(number, "0512");
    char empty[3] = {'x', 'y', 'z'};
    ReadText("", empty);
    EXPECT_EQ(std::string(empty, 3), std::string(3, '\0'));
}

// kRgb packs red into the low byte, green into the next and blue into the third. The "RGB(" may
// appear in any case anywhere in the field, with blanks around its parts. Fewer than three parts
// give the fallback. Each part keeps its low byte, so 300 gives 44, 256 gives 0 and -1 gives 1,
// since the minus is skipped. Empty parts read 0. The last case shows that kNoColour equals packed
// white.
TEST(DataFilesDialect, ColoursReadFromRgbAnywhereInTheField) {
    constexpr Colour kRgb = 10 | (20 << 8) | (30 << 16);
    struct Case {
        std::string field;
        Colour fallback;
        Colour colour;
    };
    const Case cases[] = {
        {"RGB(10,20,30)", kNoColour, kRgb},
        {"rgb(10, 20, 30)", kNoColour, kRgb},
        {"  x Rgb ( 10 , 20 , 30 ) y", 0, kRgb},
        {"", kNoColour, kNoColour},
        {"", 0, 0},
        {"RGB(10,20)", kNoColour, kNoColour},
        {"10,20,30", 0, 0},
        {"RGB(300,256,-1)", 0, 44 | (0 << 8) | (1 << 16)}, // each part modulo 256
        {"RGB(,,)", kNoColour, 0},
        {"RGB(0x10,0,0)", 0, 16},
        {"RGB(255,255,255)", 0, kNoColour},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadColour(c.field, c.fallback), c.colour) << c.field;
}

// A colour equal to the fallback is not written at all. Any other colour is written as
// "RGB(r,g,b)" and, read back with the same fallback, gives the colour again. The empty texts are
// not read back because ReadColour of "" returns the fallback.
TEST(DataFilesDialect, ColoursAreWrittenOnlyWhenNotTheDefault) {
    struct Case {
        Colour colour;
        Colour fallback;
        std::string text;
    };
    const Case cases[] = {
        {kNoColour, kNoColour, ""},
        {0, 0, ""},
        {0, kNoColour, "RGB(0,0,0)"},
        {kNoColour, 0, "RGB(255,255,255)"},
        {10 | (20 << 8) | (30 << 16), kNoColour, "RGB(10,20,30)"},
    };
    for (const Case& c : cases) {
        std::string line;
        AppendColour(line, c.colour, c.fallback);
        EXPECT_EQ(line, c.text);
        if (!c.text.empty()) {
            EXPECT_EQ(ReadColour(line, c.fallback), c.colour);
        }
    }
}

// ReadLetterSet marks letters in a fixed array, and LetterList writes them back lower case,
// sorted, once each and comma separated, so "ВА" gives "а,в". The longest case feeds all sixteen
// accepted letters in reverse.
TEST(DataFilesDialect, LetterListsReadEveryClassLetterSortedOnce) {
    struct Case {
        const char* field; // UTF-8
        const char* list;  // UTF-8, as written back
    };
    const Case cases[] = {
        {"а, в ,б", "а,б,в"},
        {"а,б,в", "а,б,в"},
        {"ВА", "а,в"},
        {"а,а,а", "а"},
        {"с,й,я,x,1", ""}, // letters after р, й and anything else are ignored
        {"рпонмлкизжедгвба", "а,б,в,г,д,е,ж,з,и,к,л,м,н,о,п,р"},
        {"", ""},
    };
    for (const Case& c : cases) {
        uint8_t letters[kLetterSetSize] = {};
        ReadLetterSet(W(c.field), letters);
        EXPECT_EQ(LetterList(letters), W(c.list)) << c.field;
    }
}

// Unlike ReadLetterSet, order and repeats are kept. A letter after 62 blanks is still read, but
// one after 63 blanks is not.
TEST(DataFilesDialect, OrderedLettersKeepTheirOrderWithinSixtyThreeBytes) {
    struct Case {
        std::string field;
        const char* letters; // UTF-8
    };
    const Case cases[] = {
        {W("в, а ,Б"), "ваб"},
        {W("в,в"), "вв"},
        {W("с,й,x"), ""},
        {std::string(62, ' ') + W("а"), "а"},
        {std::string(63, ' ') + W("а"), ""},
        {W("абвгдежзиклмнопрабв"), "абвгдежзиклмнопр"}, // at most 16
    };
    for (const Case& c : cases) {
        uint8_t letters[kLetterSetSize] = {};
        ReadLettersInOrder(c.field, letters);
        EXPECT_EQ(sdtest::LettersOf(letters), c.letters) << c.field;
    }
}

// AppendText turns ";" into "," and each CR or LF into a blank, so a text cannot add a column or a
// row. From a char array it stops at the first zero byte. AppendNonzero writes nothing for 0,
// while AppendNumber writes "0".
TEST(DataFilesDialect, WrittenTextsCannotBreakColumnsOrRows) {
    std::string line;
    AppendText(line, std::string_view("a;b\r\nc"));
    EXPECT_EQ(line, "a,b  c");
    const char stored[6] = {'x', 'y', 0, 'z', 0, 0};
    line.clear();
    AppendText(line, stored);
    EXPECT_EQ(line, "xy");
    line.clear();
    AppendNonzero(line, 0);
    EXPECT_EQ(line, "");
    AppendNumber(line, 0);
    AppendSeparator(line);
    AppendNonzero(line, 65535);
    EXPECT_EQ(line, "0;65535");
}

} // namespace
} // namespace horalis
