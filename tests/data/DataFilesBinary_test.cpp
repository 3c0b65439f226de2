/*
 * Checks the binary period-mask table format from both sides. A table is written as a 128-byte
 * header followed by the records' raw bytes. The header holds three little-endian fields: the
 * first record's offset (2 bytes at byte 6), the record size (2 bytes at byte 8) and the record
 * count (4 bytes at byte 10). Parsing honours a stored offset as low as 18, but refuses any size,
 * count or length that does not match exactly. Failed reads leave the table empty, and failed
 * writes leave the old file untouched.
 */
#include "data/DataFiles.h"
#include "platform/Files.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace horalis {
namespace {

using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// Period p holds seed + p, wrapping past 255, so records made with different seeds differ in every
// period byte.
PeriodMaskRecord Mask(EntityId id, uint8_t seed) {
    PeriodMaskRecord record{};
    record.id = id;
    for (int p = 0; p < kPeriods; ++p) record.periods[p] = static_cast<uint8_t>(seed + p);
    return record;
}

// Writes the low width bytes of value starting at at, lowest byte first; for example 128 with
// width 2 gives 0x80 then 0x00. The caller must make sure bytes already holds at + width
// characters.
void Put(std::string& bytes, size_t at, uint32_t value, int width) {
    for (int i = 0; i < width; ++i, value >>= 8) bytes[at + i] = static_cast<char>(value & 0xFF);
}

// The record's in-memory bytes, so expected file contents are built from the same packed layout
// the writer copies.
std::string RecordBytes(const PeriodMaskRecord& record) {
    return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// A file image with the given header fields followed by the records.
std::string Image(uint32_t offset, uint32_t recordSize, uint32_t count, size_t headerSize,
                  const std::vector<PeriodMaskRecord>& records) {
    std::string bytes(headerSize, '\0');
    // The header fields end at byte 14 (count at 10 plus 4 bytes), so a shorter image is left all
    // zeros.
    if (headerSize >= 14) {
        Put(bytes, 6, offset, 2);
        Put(bytes, 8, recordSize, 2);
        Put(bytes, 10, count, 4);
    }
    for (const PeriodMaskRecord& r : records) bytes += RecordBytes(r);
    return bytes;
}

TEST(DataFilesBinary, HeaderIsExactlyAsStored) {
    RecordTable<PeriodMaskRecord> table;
    table.Append(Mask(0x0102, 1));
    table.Append(Mask(7, 40));
    const std::string bytes = FormatBinaryTable(table);
    ASSERT_EQ(bytes.size(), 128u + 2 * 18);
    std::string header(128, '\0');
    // 0x80 is the low byte of the offset 128; the high bytes stay zero.
    header[6] = '\x80'; // first record at 128
    header[8] = 18;     // record size
    header[10] = 2;     // two records
    EXPECT_EQ(bytes.substr(0, 128), header);
    // Id 0x0102 must be stored low byte first: 0x02 at byte 128, then 0x01.
    EXPECT_EQ(static_cast<uint8_t>(bytes[128]), 0x02); // ids little-endian
    EXPECT_EQ(static_cast<uint8_t>(bytes[129]), 0x01);
    EXPECT_EQ(bytes.substr(128), RecordBytes(table[0]) + RecordBytes(table[1]));

    // An empty table still gets the full header, with a count of zero.
    RecordTable<PeriodMaskRecord> empty;
    std::string emptyHeader(128, '\0');
    emptyHeader[6] = '\x80';
    emptyHeader[8] = 18;
    EXPECT_EQ(FormatBinaryTable(empty), emptyHeader);
}

TEST(DataFilesBinary, AcceptanceChecks) {
    const std::vector<PeriodMaskRecord> two = {Mask(3, 0), Mask(5, 9)};
    struct Case {
        const char* what;
        std::string bytes;
        int records; // -1 = refused
    };
    const Case cases[] = {
        {"stored header", Image(128, 18, 2, 128, two), 2},
        {"header alone", Image(128, 18, 0, 128, {}), 0},
        {"short offset honoured", Image(20, 18, 2, 20, two), 2},
        {"records right after 18 bytes", Image(18, 18, 1, 18, {two[0]}), 1},
        {"count larger than the file", Image(128, 18, 3, 128, two), -1},
        {"count smaller than the file", Image(128, 18, 1, 128, two), -1},
        {"huge count", Image(128, 18, 0xFFFFFFFF, 128, two), -1},
        {"record size 0", Image(128, 0, 2, 128, two), -1},
        {"record size 17", Image(128, 17, 2, 128, two), -1},
        {"offset beyond the records", Image(200, 18, 2, 128, two), -1},
        {"trailing byte", Image(128, 18, 2, 128, two) + "x", -1},
        {"17 bytes", std::string(17, '\0'), -1},
        {"empty", std::string(), -1},
    };
    for (const Case& c : cases) {
        RecordTable<PeriodMaskRecord> table;
        // The record put in first must not survive: an accepted image replaces the contents, and a
        // refused one leaves the table empty.
        table.Append(Mask(99, 99)); // whatever the table held goes
        const bool accepted = ParseBinaryTable(table, c.bytes);
        EXPECT_EQ(accepted, c.records >= 0) << c.what;
        // For refused cases records is -1, so the expected count is clamped to 0.
        EXPECT_EQ(table.Count(), std::max(c.records, 0)) << c.what;
        for (int i = 0; i < table.Count(); ++i)
            EXPECT_TRUE(SameBytes(table[i], two[static_cast<size_t>(i)])) << c.what;
    }
}

TEST(DataFilesBinary, FilesRoundTripAndBadFilesLeaveTheTableEmpty) {
    TempFolder folder;
    const std::string path = folder / kTeacherPreferencesFile;
    RecordTable<PeriodMaskRecord> table;
    for (EntityId id = 1; id <= 50; ++id) table.Append(Mask(id, static_cast<uint8_t>(id * 3)));
    ASSERT_TRUE(WriteBinaryTable(table, path));
    // A successful write must leave no temporary sibling file behind.
    EXPECT_FALSE(FileExists(folder / "TeachersPreferences.tmp"));

    RecordTable<PeriodMaskRecord> back;
    ASSERT_TRUE(ReadBinaryTable(back, path));
    ASSERT_EQ(back.Count(), table.Count());
    for (int i = 0; i < table.Count(); ++i) EXPECT_TRUE(SameBytes(back[i], table[i]));

    // A record count that does not match the length: every teacher is without preferences.
    std::string bytes = ReadText(path);
    // Byte 10 is the low byte of the count, so 50 becomes 49 while 50 records stay in the file.
    bytes[10] = 49;
    WriteText(path, bytes);
    EXPECT_FALSE(ReadBinaryTable(back, path));
    EXPECT_EQ(back.Count(), 0);

    // A file that cannot be opened also empties a table that held records.
    back.Append(Mask(1, 1));
    EXPECT_FALSE(ReadBinaryTable(back, folder / "missing.bin"));
    EXPECT_EQ(back.Count(), 0);

    // An empty table is written as the header alone and reads back empty.
    RecordTable<PeriodMaskRecord> empty;
    ASSERT_TRUE(WriteBinaryTable(empty, path));
    EXPECT_EQ(ReadText(path).size(), 128u);
    back.Append(Mask(1, 1));
    EXPECT_TRUE(ReadBinaryTable(back, path));
    EXPECT_EQ(back.Count(), 0);
}

TEST(DataFilesBinary, FailedWriteLeavesTheOldFile) {
    TempFolder folder;
    RecordTable<PeriodMaskRecord> table;
    table.Append(Mask(1, 1));
    // Writing into a folder that does not exist fails outright.
    EXPECT_FALSE(WriteBinaryTable(table, folder / "no-such-folder/RoomsRestrictions.bin"));

    const std::string path = folder / kRoomRestrictionsFile;
    ASSERT_TRUE(WriteBinaryTable(table, path));
    const std::string before = ReadText(path);
    // The temporary file cannot be made where a folder of its name stands.
    ASSERT_TRUE(MakeFolders(folder / "RoomsRestrictions.tmp"));
    table.Append(Mask(2, 2));
    EXPECT_FALSE(WriteBinaryTable(table, path));
    EXPECT_EQ(ReadText(path), before);
}

} // namespace
} // namespace horalis
