/*
 * Checks that a text table written over an older file is never torn. A forked child rewrites the
 * same class-groups file over and over, alternating between two tables, until the parent kills it
 * with SIGKILL after a random delay. Each time, the file must match one of the two formatted
 * images byte for byte, and it must parse back to that table's record count. Formatting and
 * writing both go through the global Data() table, so the helper's side effect forces it to be
 * reassigned before every write. The test relies on POSIX fork, kill and waitpid.
 */
#include "data/DataFiles.h"
#include "data/SchoolData.h"
#include "platform/Files.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace horalis {
namespace {

using testing::ReadText;
using testing::TempFolder;

// Rows built from their index differ between counts and hour values, so the two tables format
// differently. Group numbers stay within 1..200 and grades within 1..13.
std::vector<ClassGroupRecord> Groups(int count, uint8_t hours) {
    std::vector<ClassGroupRecord> rows;
    for (int i = 1; i <= count; ++i) {
        ClassGroupRecord r{};
        r.id = static_cast<EntityId>(i);
        r.groupNumber = static_cast<uint8_t>(i % 200 + 1);
        r.subject = static_cast<EntityId>(i * 7);
        r.grade = static_cast<uint8_t>(i % 13 + 1);
        r.letters[0] = 0xE0;
        r.letters[1] = 0xE1;
        r.term1Hours = hours;
        r.term2Hours = hours;
        rows.push_back(r);
    }
    return rows;
}

// Overwrites the global class-groups table as a side effect.
std::string Format(const std::vector<ClassGroupRecord>& rows) {
    Data().classGroups.Assign(rows);
    return FormatTextTable(DataFile::ClassGroups);
}

// A writer killed at any moment leaves the file holding exactly the old or the new table:
// never a torn, short or missing file.
TEST(DataFilesCrash, KilledWriterLeavesTheOldOrTheNewTable) {
    TempFolder folder;
    const std::string path = folder / "ClassGroups.csv";
    const std::vector<ClassGroupRecord> tables[2] = {Groups(1500, 2), Groups(2500, 3)};
    const std::string images[2] = {Format(tables[0]), Format(tables[1])};
    // Identical images would make the old-or-new check unable to tell the two tables apart.
    ASSERT_NE(images[0], images[1]);
    Data().classGroups.Assign(tables[0]);
    ASSERT_TRUE(WriteTextTable(DataFile::ClassGroups, path));

    // Kills are spread over a few writes' time, whatever the disk's speed.
    const auto start = std::chrono::steady_clock::now();
    // Times one full write so that kill delays scale with the disk. For example, a 3000 µs write
    // gives delays from 0 to 13000 µs, and delays never exceed 20000 µs.
    ASSERT_TRUE(WriteTextTable(DataFile::ClassGroups, path));
    const auto writeUs = std::chrono::duration_cast<std::chrono::microseconds>(
                             std::chrono::steady_clock::now() - start)
                             .count();
    // A fixed seed makes the delay sequence repeat from run to run.
    std::mt19937 random(12345);
    std::uniform_int_distribution<long> delayUs(0, std::min<long>(4 * writeUs + 1000, 20000));
    constexpr int kKills = 250;
    int sawNew = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child never returns. A failed write exits with 3, which then fails the parent's
        // SIGKILL check.
        if (child == 0) {
            // Alternates the two tables for ever, each written whole.
            for (int n = 0;; ++n) {
                // Write 0 stores the new table, so even an early kill can leave it.
                Data().classGroups.Assign(tables[n % 2 == 0 ? 1 : 0]);
                if (!WriteTextTable(DataFile::ClassGroups, path)) _exit(3);
            }
        }
        ::usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        // The child must be reaped before the file is read, so no write can still be in progress.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

        const std::string bytes = ReadText(path);
        ASSERT_TRUE(bytes == images[0] || bytes == images[1])
            << "torn file after kill " << kill << ": " << bytes.size() << " bytes";
        if (bytes == images[1]) ++sawNew;
        // Reading replaces the global table, so its count shows which image was parsed.
        ASSERT_TRUE(ReadTextTable(DataFile::ClassGroups, path));
        EXPECT_EQ(Data().classGroups.Count(), bytes == images[0] ? 1500 : 2500);
    }
    // Records how many kills left the new table, to show that kills landed both before and after a
    // complete write.
    RecordProperty("kills_leaving_the_new_table", sawNew);
    // Clears the shared global table so that later tests start empty.
    Data().classGroups.Clear();
}

} // namespace
} // namespace horalis
