// Numbering, listing, sorting and describing the variant folders.
#include "archive/Variants.h"
#include "platform/Codec1251.h"
#include "tests/archive/ArchiveFixture.h"


namespace horalis {
namespace {

using testing::ArchiveTest;
using testing::WriteText;

class VariantList : public ArchiveTest {
protected:
    // Creates the folder inside the program folder; "Description.txt" is written only when a
    // description is given.
    void MakeVariantFolder(const std::string& name, const std::string* description = nullptr) {
        ASSERT_TRUE(MakeFolders(InProgram(name)));
        if (description) WriteText(JoinPath(InProgram(name), "Description.txt"), *description);
    }
};

// The number is the smallest one not taken: 1 on an empty folder, 2 while 1 and 3 exist, 4 once 2
// is filled in.
TEST_F(VariantList, NextNumberIsTheSmallestFreeOne) {
    EXPECT_EQ(NextVariantNumber(), 1);
    MakeVariantFolder("Var_0001");
    MakeVariantFolder("Var_0003");
    EXPECT_EQ(NextVariantNumber(), 2);
    MakeVariantFolder("Var_0002");
    EXPECT_EQ(NextVariantNumber(), 4);
}

TEST_F(VariantList, AFileOfAVariantsNameTakesItsNumberToo) {
    // A plain file with a variant's name blocks its number, yet it is not listed as a variant.
    WriteText(InProgram("Var_0001"), "not a folder");
    EXPECT_EQ(NextVariantNumber(), 2);
    EXPECT_TRUE(ListVariants().empty());
}

TEST_F(VariantList, ListsOnlyFoldersWithANumberAfterVar) {
    const std::string described = "  first\r\nsecond \t\r\n";
    MakeVariantFolder("Var_0001", &described);
    MakeVariantFolder("Var_abc");
    MakeVariantFolder("Var_0000");
    MakeVariantFolder("Var_99999999999");
    MakeVariantFolder("var_0004");
    MakeVariantFolder(".Var_0005");
    MakeVariantFolder("Var_7x");
    WriteText(InProgram("Var_0006"), "a file");

    // Only "Var_0001" and "Var_7x" are expected to be listed: the others lack digits, have number
    // zero, have too many digits, use lower case, start with a dot or are files. "Var_7x" gets
    // number 7 from its leading digits.
    std::vector<VariantEntry> entries = ListVariants();
    // Keyed by number, because the test does not rely on the order of the listing.
    std::map<int, VariantEntry> byNumber;
    for (const VariantEntry& entry : entries) byNumber[entry.number] = entry;
    ASSERT_EQ(byNumber.size(), 2u);
    EXPECT_EQ(byNumber[1].folder, "Var_0001");
    // Blanks at both ends are trimmed, but the line break inside the text is kept.
    EXPECT_EQ(byNumber[1].description, "first\r\nsecond");
    EXPECT_EQ(byNumber[7].folder, "Var_7x");
    EXPECT_EQ(byNumber[7].description, "");
    EXPECT_EQ(VariantFolderPath(byNumber[7]), InProgram("Var_7x"));
}

TEST_F(VariantList, DescriptionIsTrimmedAndCutAt250) {
    // The leading control character is stripped along with the blanks, then the 300 x's are cut to
    // 250.
    const std::string longText = "\x01 " + std::string(300, 'x') + " ";
    MakeVariantFolder("Var_0001", &longText);
    ASSERT_EQ(ListVariants().size(), 1u);
    EXPECT_EQ(ListVariants()[0].description, std::string(250, 'x'));
    // Tabs, spaces and the control characters 0x14 and 0x01 at either end are all trimmed, leaving
    // "text".
    EXPECT_EQ(TidyVariantDescription("\t \x14text\x01 \x20"), "text");
}

TEST_F(VariantList, WrittenDescriptionIsTidiedAndReadBack) {
    MakeVariantFolder("Var_0001");
    // The text is tidied before it is written, so the file holds "new text" without the
    // surrounding blanks.
    ASSERT_TRUE(WriteVariantDescription(InProgram("Var_0001"), "  new text\r\n"));
    EXPECT_EQ(testing::ReadText(InProgram("Var_0001/Description.txt")), "new text");
    EXPECT_EQ(ReadVariantDescription(InProgram("Var_0001")), "new text");
}

TEST_F(VariantList, AFolderGetsTheLocalTimeOfItsCreation) {
    const std::string description = "d";
    MakeVariantFolder("Var_0001", &description);
    const VariantTime time = VariantFolderTime(InProgram("Var_0001"));
    EXPECT_TRUE(DateValid(time));
    EXPECT_TRUE(TimeValid(time));
    EXPECT_GE(time.year, 2024);
    ASSERT_EQ(ListVariants().size(), 1u);
    // 20 characters is "dd.mm.yyyy, hh:mm:ss": 10 for the date, 2 for the separator and 8 for the
    // time.
    EXPECT_EQ(VariantTimeText(ListVariants()[0].time).size(), 20u);
    // A folder that does not exist gives a zero year, which is an invalid date.
    EXPECT_EQ(VariantFolderTime(InProgram("Var_none")).year, 0);
}

VariantEntry At(int number, VariantTime time) {
    VariantEntry entry;
    entry.number = number;
    entry.time = time;
    return entry;
}

TEST(SortVariants, ByDateThenTimeRowsWithoutADateLast) {
    const VariantTime noDate{};
    const VariantTime day1Late{2026, 3, 0, 1, 18, 0, 0, 0};
    const VariantTime day1Early{2026, 3, 0, 1, 8, 30, 0, 0};
    const VariantTime day2{2026, 3, 0, 2, 7, 0, 0, 0};
    // Hour 99 is not a valid time, so this entry has a date but no time.
    const VariantTime day1NoTime{2026, 3, 0, 1, 99, 0, 0, 0};
    std::vector<VariantEntry> entries = {At(1, noDate),    At(2, day2),      At(3, day1Late),
                                         At(4, day1Early), At(5, day1NoTime), At(6, day1Early)};
    SortVariants(entries);
    std::vector<int> order;
    for (const VariantEntry& entry : entries) order.push_back(entry.number);
    // Entries 4 and 6 have equal times and keep their input order. Entry 3 follows at 18:00, then
    // entry 5 on the same day without a time, then entry 2 on the next day, and entry 1 with no
    // date comes last.
    EXPECT_EQ(order, (std::vector<int>{4, 6, 3, 5, 2, 1}));
}

TEST(VariantTimeText, DateAndTimeOrDateAloneOrNothing) {
    struct Case {
        VariantTime time;
        const char* text;
    };
    const Case cases[] = {
        {{2026, 12, 0, 3, 9, 5, 7, 0}, "03.12.2026, 09:05:07"},
        {{2026, 12, 0, 3, 24, 0, 0, 0}, "03.12.2026"},
        {{0, 12, 0, 3, 9, 5, 7, 0}, ""},
        {{2026, 13, 0, 3, 9, 5, 7, 0}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(VariantTimeText(c.time), c.text);
}

TEST(VariantNames, FolderNameAndProposedDescription) {
    // Numbers are zero-padded to four digits, and wider numbers are written in full.
    EXPECT_EQ(VariantFolderName(1), "Var_0001");
    EXPECT_EQ(VariantFolderName(12345), "Var_12345");
    EXPECT_EQ(Cp1251ToUtf8(ProposedVariantDescription(3)), "Вариант 3");
}

} // namespace
} // namespace horalis
