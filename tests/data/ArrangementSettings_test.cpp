/*
 * Tests the arrangement settings, a 160-byte record loaded from and saved to Horalis.cfg and held
 * in the shared record that Settings returns. Loading adopts a file of at least 160 bytes, repairs
 * out-of-range fields and copies the school's afternoon start in. A missing or short file leaves
 * the defaults. The tests work on raw byte offsets of the record image, and SetUp and TearDown
 * reset this record and the other config records so that no state passes between tests.
 */
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace horalis {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// The record's in-memory bytes. The default-image test below shows that sizeof the record is 160,
// so these compare byte for byte with the file.
std::string Image(const ArrangementSettings& s) {
    return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

class ArrangementSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(folder.Path());
        ResetConfigRecords();
        ResetArrangementSettings();
    }
    void TearDown() override {
        ResetArrangementSettings();
        ResetConfigRecords();
        SetProgramFolder("");
    }
    // A stored file: the default image with some bytes changed, cut or padded to size.
    void Store(std::initializer_list<std::pair<size_t, uint8_t>> bytes, size_t size = 160) {
        std::string image = Image(DefaultArrangementSettings());
        for (auto [offset, value] : bytes) image[offset] = static_cast<char>(value);
        // Padding bytes are 0x33, so the bytes past the record in a longer file are not zeros.
        image.resize(size, '\x33');
        WriteText(folder / "Horalis.cfg", image);
    }
    // Reads one byte of the live record at a file offset; the live record and the file share one
    // layout.
    uint8_t Byte(size_t offset) const {
        return reinterpret_cast<const uint8_t*>(&Settings())[offset];
    }
    TempFolder folder;
};

TEST_F(ArrangementSettingsTest, DefaultImageHasTheListedBytesAndZeroElsewhere) {
    std::string expected(160, '\0');
    const std::pair<size_t, uint8_t> listed[] = {
        {1, 5},  {2, 8},  {11, 1}, {12, 1}, {21, 1}, {22, 1}, {23, 1}, {32, 1},
        {57, 1}, {58, 1}, {60, 1}, {69, 1}, {70, 1}, {72, 4}, {73, 1},
    };
    for (auto [offset, value] : listed) expected[offset] = static_cast<char>(value);
    // Bytes 33 to 45 hold one daily maximum per grade from 1 to 13. Grades 1–4 get 5, grades 5–6
    // get 6, and the rest get 7.
    const uint8_t daily[13] = {5, 5, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7, 7};
    for (int g = 0; g < 13; ++g) expected[33 + g] = static_cast<char>(daily[g]);
    EXPECT_EQ(Image(DefaultArrangementSettings()), expected);
    // After a reset, the live record equals the default image.
    EXPECT_EQ(Image(Settings()), expected);
}

TEST_F(ArrangementSettingsTest, OnlyAWholeRecordIsAdopted) {
    struct Case {
        size_t size;
        bool adopted;
    };
    for (const Case& c : {Case{159, false}, Case{160, true}, Case{161, true}, Case{0, false}}) {
        Store({{71, 1}}, c.size);
        // The field is set to 7 first so that a refused file shows as a reset to the default 0,
        // not as the earlier value left alone. Byte 71 is this field and is 1 in the stored file.
        // Sizes 159 and 0 are refused; 160 and 161 are adopted.
        Settings().MaximiseFreeDays = 7;
        EXPECT_EQ(LoadArrangementSettings(), c.adopted) << c.size;
        EXPECT_EQ(Settings().MaximiseFreeDays, c.adopted ? 1 : 0) << c.size << " bytes";
    }
}

TEST_F(ArrangementSettingsTest, MissingFileGivesTheDefaults) {
    Settings().UseRooms = 0;
    // The missing file still resets the record, which undoes the UseRooms change.
    EXPECT_FALSE(LoadArrangementSettings(folder / "nowhere"));
    EXPECT_EQ(Image(Settings()), Image(DefaultArrangementSettings()));
}

TEST_F(ArrangementSettingsTest, StoredValuesAreRepairedOnLoad) {
    struct Case {
        const char* what;
        size_t offset;
        uint8_t stored;
        uint8_t expected;
    };
    // Offset 1 keeps 4 and 6 but turns 3 and 7 into 5. Offset 72 keeps 0 and 8 but turns 9 and 255
    // into 2. A zero daily maximum takes its grade default, e.g. offset 37 is grade 5 and gets 6.
    // Offsets 74 and 21 are not checked.
    const Case cases[] = {
        {"7 days", 1, 7, 5},
        {"3 days", 1, 3, 5},
        {"4 days kept", 1, 4, 4},
        {"6 days kept", 1, 6, 6},
        {"allowed windows 9", 72, 9, 2},
        {"allowed windows 255", 72, 255, 2},
        {"allowed windows 8 kept", 72, 8, 8},
        {"allowed windows 0 kept", 72, 0, 0},
        {"zero maximum of grade 1", 33, 0, 5},
        {"zero maximum of grade 5", 37, 0, 6},
        {"zero maximum of grade 13", 45, 0, 7},
        {"maximum 8 kept", 40, 8, 8},
        {"teacher daily hours taken as they are", 74, 200, 200},
        {"switch value taken as it is", 21, 0, 0},
    };
    for (const Case& c : cases) {
        Store({{c.offset, c.stored}});
        ASSERT_TRUE(LoadArrangementSettings()) << c.what;
        EXPECT_EQ(Byte(c.offset), c.expected) << c.what;
    }
}

TEST_F(ArrangementSettingsTest, EveryZeroDailyMaximumGetsItsGradeDefault) {
    std::initializer_list<std::pair<size_t, uint8_t>> zeros = {
        {33, 0}, {34, 0}, {35, 0}, {36, 0}, {37, 0}, {38, 0}, {39, 0},
        {40, 0}, {41, 0}, {42, 0}, {43, 0}, {44, 0}, {45, 0}};
    // All thirteen maxima are zeroed at once, and offset 33 + g − 1 belongs to grade g, so each
    // grade's own default is checked.
    Store(zeros);
    ASSERT_TRUE(LoadArrangementSettings());
    for (int g = 1; g <= 13; ++g) {
        EXPECT_EQ(Settings().MaxDailyHoursByGrade[g - 1], DefaultMaxDailyHours(g)) << g;
    }
}

TEST_F(ArrangementSettingsTest, RequirementMaskIsSixteenBitsAndNeverZero) {
    struct Case {
        uint8_t low, high;
        uint16_t expected;
    };
    // Byte 58 is the low byte and byte 59 the high one, so 0 and 1 read as 256. An all-zero mask
    // becomes 1.
    for (const Case& c : {Case{0, 0, 1}, Case{6, 0, 6}, Case{0, 1, 256}, Case{7, 0, 7}}) {
        Store({{58, c.low}, {59, c.high}});
        ASSERT_TRUE(LoadArrangementSettings());
        EXPECT_EQ(Settings().ExtraRequirementsMask, c.expected);
    }
}

TEST_F(ArrangementSettingsTest, RepairKeepsTheAfternoonInRange) {
    struct Case {
        uint8_t stored, expected;
    };
    // 6 and 10 fall outside 7 to 9 and become 8, while 7 and 9 stay.
    for (const Case& c : {Case{6, 8}, Case{10, 8}, Case{7, 7}, Case{9, 9}}) {
        ArrangementSettings s = DefaultArrangementSettings();
        s.AfternoonFirstPeriod = c.stored;
        RepairArrangementSettings(s);
        EXPECT_EQ(s.AfternoonFirstPeriod, c.expected) << int(c.stored);
    }
}

TEST_F(ArrangementSettingsTest, LoadMirrorsTheSchoolAfternoonStart) {
    School().afternoonStart = 9;
    // The stored 7 at offset 2 is replaced by the school's 9, and the school's value is also taken
    // when the file is missing.
    Store({{2, 7}});
    LoadArrangementSettings();
    EXPECT_EQ(Settings().AfternoonFirstPeriod, 9);
    School().afternoonStart = 7;
    LoadArrangementSettings(folder / "nowhere");
    EXPECT_EQ(Settings().AfternoonFirstPeriod, 7);
}

TEST_F(ArrangementSettingsTest, ReservedBytesAreCarriedIntoTheNextSave) {
    // Offsets 0, 3, 50 and 159 and the 0 at offset 69 need no repair. A load followed by a save
    // elsewhere must therefore reproduce the stored file exactly and leave no Horalis.tmp behind.
    Store({{0, 0x11}, {3, 0x22}, {50, 0x33}, {69, 0}, {159, 0x44}});
    const std::string stored = ReadText(folder / "Horalis.cfg");
    ASSERT_TRUE(LoadArrangementSettings());
    TempFolder other;
    ASSERT_TRUE(SaveArrangementSettings(other.Path()));
    EXPECT_EQ(ReadText(other / "Horalis.cfg"), stored);
    EXPECT_FALSE(FileExists(other / "Horalis.tmp"));
}

TEST_F(ArrangementSettingsTest, SaveWritesTheRecordAndAFailureChangesNothing) {
    Settings().UseRooms = 0;
    Settings().MaxDailyHoursByGrade[9] = 8;
    ASSERT_TRUE(SaveArrangementSettings());
    // The saved file is exactly the live record image.
    EXPECT_EQ(ReadText(folder / "Horalis.cfg"), Image(Settings()));

    const std::string kept = Image(Settings());
    // Saving into a folder that does not exist fails and leaves both the live record and the
    // earlier file as they were.
    EXPECT_FALSE(SaveArrangementSettings(folder / "missing"));
    EXPECT_EQ(Image(Settings()), kept);
    EXPECT_EQ(ReadText(folder / "Horalis.cfg"), kept);

    ResetArrangementSettings();
    ASSERT_TRUE(LoadArrangementSettings());
    EXPECT_EQ(Settings().UseRooms, 0);
    // After a reload from the file, grade 10 reads index 9, the value set above.
    EXPECT_EQ(MaxDailyHoursOfGrade(10), 8);
}

TEST_F(ArrangementSettingsTest, DailyMaximumOfGradeAndClass) {
    Settings().MaxDailyHoursByGrade[0] = 4;
    Settings().MaxDailyHoursByGrade[12] = 8;
    struct Case {
        int grade, expected;
    };
    // Grades 1 and 13 read their own entries, while 0, 14 and -1 are outside 1 to 13 and give 7.
    for (const Case& c :
         {Case{1, 4}, Case{5, 6}, Case{13, 8}, Case{0, 7}, Case{14, 7}, Case{-1, 7}}) {
        EXPECT_EQ(MaxDailyHoursOfGrade(c.grade), c.expected) << c.grade;
    }
    // The class number divided by 100 is its grade: 1301 is grade 13 and gives 8, 101 is grade 1
    // and gives 4, and 42 gives grade 0 and so 7.
    EXPECT_EQ(MaxDailyHoursOfClass(1301), 8);
    EXPECT_EQ(MaxDailyHoursOfClass(101), 4);
    EXPECT_EQ(MaxDailyHoursOfClass(42), 7);
}

TEST(KindItems, ValuesAndTextsInOfferOrder) {
    struct Case {
        int value;
        const char* utf8;
    };
    const Case blocking[] = {
        {0, "Равномерно разпределени"},
        {1, "Поне един блок от два часа"},
        {2, "Блокове от по два часа"},
        {3, "Веднъж седмично"},
        {4, "Два пъти седмично"},
        {5, "Три пъти седмично"},
        {9, "Нещо друго"},
    };
    const Case rooms[] = {{0, "Няма"}, {1, "Класната стая"}, {2, "Специализиран кабинет"}};
    // Each list keeps its items in offer order. KindItemIndex returns an item's position by value,
    // and -1 for a value that is not in the list.
    auto check = [](const std::vector<KindItem>& items, const auto& cases) {
        ASSERT_EQ(items.size(), std::size(cases));
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].value, cases[i].value);
            EXPECT_EQ(items[i].text, Utf8ToCp1251(cases[i].utf8));
            EXPECT_EQ(KindItemIndex(items, cases[i].value), static_cast<int>(i));
        }
    };
    check(BlockingKindItems(), blocking);
    check(RoomKindItems(), rooms);

    const auto& bulk = BulkBlockingKindItems();
    // The bulk list has six items and a different first text, shares the sixth text, and lacks the
    // user-blocks value.
    ASSERT_EQ(bulk.size(), 6u);
    EXPECT_EQ(bulk[0].text, Utf8ToCp1251("Равномерно разпределени часове"));
    EXPECT_EQ(bulk[5].text, BlockingKindItems()[5].text);
    EXPECT_EQ(KindItemIndex(bulk, BlockingUserBlocks), -1);
    EXPECT_EQ(KindItemIndex(RoomKindItems(), 3), -1);
}

} // namespace
} // namespace horalis
