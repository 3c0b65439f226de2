/*
 * Exercises the file layer against real temporary folders. The reads tell missing, unreadable and
 * oversize files apart. Reads and appends retry a path that exists but cannot be opened. Writes go
 * through a temporary file moved onto the target, deletion retries, and there are read-only
 * attributes and folder helpers. FakeClock records each pause instead of sleeping, so tests count
 * the retries and their total time. Its onSleep hook lets a test change the file in the middle of
 * the waiting. MakeUnopenablePath supplies the paths that exist yet cannot be opened.
 */
#include "platform/Files.h"

#include "tests/support/FakeClock.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace horalis {
namespace {

using testing::FakeClock;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

// A path that exists but can never be opened as a file, even by root: open() on a Unix socket
// fails with ENXIO. It stands for a file another program keeps locked.
bool MakeUnopenablePath(const std::string& path) {
    // The socket file appears at the path only when bind succeeds. Closing the descriptor leaves
    // that file on disk, and that file is what the tests use.
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address and the copy of at most one byte less than sun_path keep the path
    // terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

bool RunningAsRoot() {
    // Only the test on a folder without write permission skips itself with this, since root writes
    // there anyway.
    return ::geteuid() == 0;
}

bool AllPausesAre(const std::vector<unsigned>& pauses, unsigned ms) {
    for (unsigned pause : pauses)
        if (pause != ms) return false;
    // An empty list counts as false, so a check built on it also fails when no retry happened at
    // all.
    return !pauses.empty();
}

// ---- ReadWholeFile, ReadFilePrefix ----

TEST(ReadWholeFile, ReadsEveryByteOfABinaryFileLargerThanOneBuffer) {
    TempFolder folder;
    std::string bytes;
    // i * 7 mod 256 runs through all 256 byte values, zero included, since 7 and 256 share no
    // factor. The 200000 bytes force several buffer fills.
    for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 7 % 256);
    WriteText(folder / "Big.bin", bytes);
    EXPECT_EQ(ReadWholeFile(folder / "Big.bin"), bytes);
}

TEST(ReadWholeFile, AnEmptyFileIsPresentAndEmpty) {
    TempFolder folder;
    WriteText(folder / "Empty.csv", "");
    // An empty file reads as an empty string, not as nullopt, which stands for absence.
    EXPECT_EQ(ReadWholeFile(folder / "Empty.csv"), std::string());
}

TEST(ReadWholeFile, MissingFilesAndNonFilesGiveNothingWithoutWaiting) {
    TempFolder folder;
    ::mkdir((folder / "Folder").c_str(), 0755);
    ::mkfifo((folder / "Fifo").c_str(), 0644); // must not hang the reader
    WriteText(folder / "File", "x");
    FakeClock clock;
    // The names cover a missing file, a missing folder, a path below a regular file, a folder and
    // a FIFO.
    for (const std::string name :
         {"Missing.csv", "NoFolder/Subjects.csv", "File/Below", "Folder", "Fifo"}) {
        EXPECT_EQ(ReadWholeFile(folder / name), std::nullopt) << name;
        EXPECT_EQ(ReadFilePrefix(folder / name, 10), std::nullopt) << name;
    }
    // Waiting cannot change any of these cases, so no pause may be recorded.
    EXPECT_TRUE(clock.pauses.empty());
}

// A link reads as its target when that is a regular file; a link to a folder, a FIFO or to
// nothing cannot be read, and says so rather than passing for a missing file.
TEST(ReadFileChecked, LinksFoldersAndFifosAreToldApartFromMissingFiles) {
    TempFolder folder;
    WriteText(folder / "Real.csv", "1;a\r\n");
    ::mkdir((folder / "Folder").c_str(), 0755);
    ::mkfifo((folder / "Fifo").c_str(), 0644);
    // These are links to a real file, to nothing, to a folder and to a FIFO, plus one that points
    // at itself.
    ASSERT_EQ(::symlink((folder / "Real.csv").c_str(), (folder / "ToReal.csv").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "Gone.csv").c_str(), (folder / "Dangling.csv").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "Folder").c_str(), (folder / "ToFolder.csv").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "Fifo").c_str(), (folder / "ToFifo.csv").c_str()), 0);
    ASSERT_EQ(::symlink((folder / "Loop.csv").c_str(), (folder / "Loop.csv").c_str()), 0);
    struct Case {
        const char* name;
        FileReadStatus status;
    };
    // Only a plain absent name is Missing. A dangling link or a self-loop is Unreadable, because
    // an entry exists at that name.
    const Case cases[] = {
        {"Real.csv", FileReadStatus::Read},         {"ToReal.csv", FileReadStatus::Read},
        {"Missing.csv", FileReadStatus::Missing},   {"Dangling.csv", FileReadStatus::Unreadable},
        {"Folder", FileReadStatus::Unreadable},     {"ToFolder.csv", FileReadStatus::Unreadable},
        {"Fifo", FileReadStatus::Unreadable},       {"ToFifo.csv", FileReadStatus::Unreadable},
        {"Loop.csv", FileReadStatus::Unreadable},
    };
    FakeClock clock;
    for (const Case& c : cases) {
        const FileReadResult read = ReadFileChecked(folder / c.name);
        EXPECT_EQ(read.status, c.status) << c.name;
        // ProbeFile must reach the same status as a full read of the same path.
        EXPECT_EQ(ProbeFile(folder / c.name).status, c.status) << c.name;
        if (c.status == FileReadStatus::Read) {
            EXPECT_EQ(read.bytes, "1;a\r\n") << c.name;
        }
    }
    EXPECT_TRUE(clock.pauses.empty());
}

// A sparse file of a few gigabytes stands for a damaged or foreign file: it is refused by its
// size before any byte is read, so no reader tries to hold it in memory.
TEST(ReadFileChecked, AFileBeyondTheBoundIsRefusedBeforeItIsRead) {
    TempFolder folder;
    const std::string path = folder / "Huge.csv";
    // 3ull << 30 is 3 GiB. Truncate extends the one-byte file to that size without writing the
    // bytes.
    const uint64_t size = 3ull << 30;
    WriteText(path, "x");
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
    const FileReadResult read = ReadFileChecked(path);
    EXPECT_EQ(read.status, FileReadStatus::TooLarge);
    // The size is still reported, though no byte was read.
    EXPECT_EQ(read.size, size);
    EXPECT_TRUE(read.bytes.empty());
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
    // The bound is the caller's choice; the default one is far above any real table.
    WriteText(path, std::string(100, 'x'));
    // The bound is inclusive: a 100-byte file fails a bound of 99 and passes one of 100.
    EXPECT_EQ(ReadFileChecked(path, 99).status, FileReadStatus::TooLarge);
    EXPECT_EQ(ReadFileChecked(path, 100).status, FileReadStatus::Read);
    // 64ull << 20 is 64 MiB.
    EXPECT_GE(kLargestReadableFile, 64ull << 20);
}

TEST(ReadWholeFile, AFileThatStaysLockedIsRetriedEvery200msFor10sThenReadsAsMissing) {
    TempFolder folder;
    const std::string path = folder / "Locked.csv";
    ASSERT_TRUE(MakeUnopenablePath(path));
    FakeClock clock;
    const uint64_t start = clock.now;
    EXPECT_EQ(ReadWholeFile(path), std::nullopt);
    EXPECT_TRUE(AllPausesAre(clock.pauses, 200));
    // 10000 / 200 gives 50 pauses, and the last try comes after the final one.
    EXPECT_EQ(clock.now - start, 10000u); // the last try comes when the 10 s are over
}

TEST(ReadWholeFile, AFileUnlockedDuringTheRetriesIsRead) {
    TempFolder folder;
    const std::string path = folder / "Locked.csv";
    ASSERT_TRUE(MakeUnopenablePath(path));
    FakeClock clock;
    // After the third pause the socket is swapped for a regular file, so the fourth try reads it
    // and no fourth pause follows.
    clock.onSleep = [&] {
        if (clock.pauses.size() == 3) {
            ::unlink(path.c_str());
            WriteText(path, "1;01;Math\r\n");
        }
    };
    EXPECT_EQ(ReadWholeFile(path), "1;01;Math\r\n");
    EXPECT_EQ(clock.pauses.size(), 3u);
}

TEST(ReadFilePrefix, ReadsAtMostTheAskedBytes) {
    TempFolder folder;
    WriteText(folder / "View.cfg", "0123456789");
    const struct {
        size_t maxBytes;
        std::string expected;
    } cases[] = {{0, ""},
                 {1, "0"},
                 {4, "0123"},
                 {10, "0123456789"},
                 {11, "0123456789"},
                 {100000, "0123456789"}};
    for (const auto& c : cases)
        EXPECT_EQ(ReadFilePrefix(folder / "View.cfg", c.maxBytes), c.expected) << c.maxBytes;
}

TEST(ReadFilePrefix, ALockedFileIsRetriedLikeAWholeRead) {
    TempFolder folder;
    ASSERT_TRUE(MakeUnopenablePath(folder / "Locked.cfg"));
    FakeClock clock;
    EXPECT_EQ(ReadFilePrefix(folder / "Locked.cfg", 4), std::nullopt);
    EXPECT_TRUE(AllPausesAre(clock.pauses, 200));
    // 50 pauses of 200 ms make the same 10 s as a whole read.
    EXPECT_EQ(clock.pauses.size(), 50u);
}

TEST(ReadWholeFile, TheReaderMayChooseItsPause) {
    TempFolder folder;
    ASSERT_TRUE(MakeUnopenablePath(folder / "Rooms.bin"));
    FakeClock clock;
    // The last argument sets the pause. With 100 ms over the same 10 s, each call makes 100
    // pauses, 200 for the two.
    EXPECT_EQ(ReadWholeFile(folder / "Rooms.bin", 100), std::nullopt);
    EXPECT_EQ(ReadFilePrefix(folder / "Rooms.bin", 18, 100), std::nullopt);
    EXPECT_TRUE(AllPausesAre(clock.pauses, 100));
    EXPECT_EQ(clock.pauses.size(), 200u);
}

// ---- TemporaryPathFor ----

TEST(TemporaryPathFor, ReplacesTheExtensionOfTheNameOnly) {
    // Only the extension of the last component is replaced, and a dot in a folder name is ignored.
    // A name with no extension, or whose only dot leads it, gets ".tmp" appended, and a trailing
    // dot is replaced. A target already ending in .tmp gets a second one, so in each case here the
    // temporary path differs from the target.
    const struct {
        const char* target;
        const char* temporary;
    } cases[] = {
        {"Data/Subjects.csv", "Data/Subjects.tmp"},
        {"Subjects.csv", "Subjects.tmp"},
        {"/home/u/Horalis/School.cfg", "/home/u/Horalis/School.tmp"},
        {"Data/Var_0001/Description.txt", "Data/Var_0001/Description.tmp"},
        {"Data/Horalis", "Data/Horalis.tmp"},
        {"my.folder/Horalis", "my.folder/Horalis.tmp"},
        {"a/b.c.d", "a/b.c.tmp"},
        {"Data/Subjects.", "Data/Subjects.tmp"},
        {"Data/.hidden", "Data/.hidden.tmp"},
        {".hidden", ".hidden.tmp"},
        {"Data/Old.tmp", "Data/Old.tmp.tmp"},
        {"Old.tmp", "Old.tmp.tmp"},
    };
    for (const auto& c : cases) EXPECT_EQ(TemporaryPathFor(c.target), c.temporary) << c.target;
}

// ---- WriteFileAtomically, ReplaceFile ----

TEST(WriteFileAtomically, CreatesANewFileAndLeavesNoTemporaryFile) {
    TempFolder folder;
    const std::string target = folder / "Subjects.csv";
    // The explicit length keeps the NUL byte and the byte above 0x7F, which must be written as
    // they are.
    EXPECT_TRUE(WriteFileAtomically(target, std::string("1;01;\xD5\0x\r\n", 9)));
    EXPECT_EQ(ReadText(target), std::string("1;01;\xD5\0x\r\n", 9));
    EXPECT_FALSE(FileExists(folder / "Subjects.tmp"));
}

TEST(WriteFileAtomically, ReplacesALongerFileWhole) {
    TempFolder folder;
    const std::string target = folder / "Rooms.csv";
    WriteText(target, "old content that is longer");
    // The new text replaces the longer file whole, with no old tail left. Empty content still
    // leaves the file in place, empty.
    EXPECT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_TRUE(WriteFileAtomically(target, ""));
    EXPECT_EQ(ReadText(target), "");
    EXPECT_TRUE(FileExists(target));
}

TEST(WriteFileAtomically, ReplacesAReadOnlyTargetWithAWritableFile) {
    TempFolder folder;
    const std::string target = folder / "Teachers.csv";
    WriteText(target, "old");
    ASSERT_TRUE(SetReadOnly(target, true));
    // A read-only target is still replaced, and the file that takes its place is writable.
    EXPECT_TRUE(WriteFileAtomically(target, "new"));
    EXPECT_EQ(ReadText(target), "new");
    EXPECT_FALSE(IsReadOnly(target));
}

TEST(WriteFileAtomically, ALeftoverTemporaryFileIsReplacedNotWrittenThrough) {
    TempFolder folder;
    const std::string target = folder / "Plans.csv";
    WriteText(folder / "Elsewhere.csv", "must stay");
    // A leftover Plans.tmp that links elsewhere must be replaced, not written through, so the
    // linked file keeps its text.
    ASSERT_EQ(::symlink((folder / "Elsewhere.csv").c_str(), (folder / "Plans.tmp").c_str()), 0);
    EXPECT_TRUE(WriteFileAtomically(target, "plans"));
    EXPECT_EQ(ReadText(folder / "Elsewhere.csv"), "must stay");
    EXPECT_EQ(ReadText(target), "plans");

    // A stale read-only temporary file is also overwritten, and none is left after the move.
    WriteText(folder / "Plans.tmp", "stale");
    SetReadOnly(folder / "Plans.tmp", true);
    EXPECT_TRUE(WriteFileAtomically(target, "again"));
    EXPECT_EQ(ReadText(target), "again");
    EXPECT_FALSE(FileExists(folder / "Plans.tmp"));
}

TEST(WriteFileAtomically, AMissingFolderFailsAndCreatesNothing) {
    TempFolder folder;
    // The write fails, and the missing folder must not be created on the way.
    EXPECT_FALSE(WriteFileAtomically(folder / "Data/Subjects.csv", "x"));
    EXPECT_FALSE(FolderExists(folder / "Data"));
}

TEST(WriteFileAtomically, AFolderThatIsNotWritableFailsAndLeavesTheTargetUntouched) {
    if (RunningAsRoot()) GTEST_SKIP() << "root writes into folders whatever their permission bits";
    TempFolder folder;
    const std::string target = folder / "Classes.csv";
    WriteText(target, "old");
    ::chmod(folder.Path().c_str(), 0555);
    FakeClock clock;
    EXPECT_FALSE(WriteFileAtomically(target, "new"));
    ::chmod(folder.Path().c_str(), 0755);
    // The target keeps its old content, and no temporary file was left behind.
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_FALSE(FileExists(folder / "Classes.tmp"));
}

TEST(WriteFileAtomically, AFolderInTheTargetsPlaceFailsAtOnceAndTheTemporaryFileGoes) {
    // A folder in the place of the target cannot be renamed over, even by root, and no wait
    // changes that: it fails without the retries a held file gets.
    TempFolder folder;
    const std::string target = folder / "Classes.csv";
    // The target path is a folder holding a file, which must survive the failed write.
    ASSERT_TRUE(MakeFolders(target));
    WriteText(target + "/inside", "kept");
    FakeClock clock;
    EXPECT_FALSE(WriteFileAtomically(target, "new"));
    // No pause is recorded: a folder in the target's place is not retried.
    EXPECT_TRUE(clock.pauses.empty());
    EXPECT_EQ(ReadText(target + "/inside"), "kept");
    // The temporary file made for the failed move is removed.
    EXPECT_FALSE(FileExists(folder / "Classes.tmp"));
}

TEST(ReplaceFile, AMissingTemporaryFileFailsAtOnceAndTheTargetStays) {
    TempFolder folder;
    WriteText(folder / "Rooms.csv", "old");
    FakeClock clock;
    // The temporary path comes first and the target second. Without the temporary file the call
    // fails at once, with no pause.
    EXPECT_FALSE(ReplaceFile(folder / "Rooms.tmp", folder / "Rooms.csv"));
    EXPECT_EQ(ReadText(folder / "Rooms.csv"), "old");
    EXPECT_TRUE(clock.pauses.empty());
}

TEST(ReplaceFile, MovesTheTemporaryFileOntoTheTarget) {
    TempFolder folder;
    WriteText(folder / "Rooms.csv", "old");
    WriteText(folder / "Rooms.tmp", "new");
    EXPECT_TRUE(ReplaceFile(folder / "Rooms.tmp", folder / "Rooms.csv"));
    EXPECT_EQ(ReadText(folder / "Rooms.csv"), "new");
    EXPECT_FALSE(FileExists(folder / "Rooms.tmp"));
}

// ---- DeleteFileRetrying ----

TEST(DeleteFileRetrying, DeletesOrFindsNothingToDelete) {
    TempFolder folder;
    WriteText(folder / "Plain.csv", "x");
    WriteText(folder / "ReadOnly.csv", "x");
    SetReadOnly(folder / "ReadOnly.csv", true);
    WriteText(folder / "File", "x");
    FakeClock clock;
    // The names cover a plain file, a read-only one, a missing file, a missing folder and a path
    // below a regular file. Each counts as success because nothing stays at the name, and none of
    // them waits.
    for (const std::string name :
         {"Plain.csv", "ReadOnly.csv", "Missing.csv", "NoFolder/Missing.csv", "File/Below"}) {
        EXPECT_TRUE(DeleteFileRetrying(folder / name)) << name;
        EXPECT_FALSE(FileExists(folder / name)) << name;
    }
    EXPECT_TRUE(clock.pauses.empty());
}

TEST(DeleteFileRetrying, WhatCannotBeDeletedIsRetriedEvery100msFor10s) {
    TempFolder folder;
    ASSERT_TRUE(MakeFolders(folder / "Busy.csv")); // unlink refuses a folder, even for root
    FakeClock clock;
    EXPECT_FALSE(DeleteFileRetrying(folder / "Busy.csv"));
    EXPECT_TRUE(AllPausesAre(clock.pauses, 100));
    // 100 pauses of 100 ms make the same 10 s as the 200 ms reads, and the folder stays.
    EXPECT_EQ(clock.pauses.size(), 100u);
    EXPECT_TRUE(FolderExists(folder / "Busy.csv"));
}

TEST(DeleteFileRetrying, SucceedsWhenTheObstacleGoesDuringTheRetries) {
    TempFolder folder;
    const std::string path = folder / "Busy.csv";
    ASSERT_TRUE(MakeFolders(path));
    FakeClock clock;
    // After the second pause the folder is swapped for a file, which the next try deletes.
    clock.onSleep = [&] {
        if (clock.pauses.size() == 2) {
            ::rmdir(path.c_str());
            WriteText(path, "x");
        }
    };
    EXPECT_TRUE(DeleteFileRetrying(path));
    EXPECT_FALSE(FileExists(path));
}

// ---- AppendToExistingFile ----

TEST(AppendToExistingFile, AppendsAtTheEndOfAnExistingFile) {
    TempFolder folder;
    const std::string log = folder / "Horalis.log";
    WriteText(log, "first");
    // The text goes right after the last byte, with no separator of its own.
    EXPECT_TRUE(AppendToExistingFile(log, "\r\n second"));
    EXPECT_TRUE(AppendToExistingFile(log, "\r\n third"));
    EXPECT_EQ(ReadText(log), "first\r\n second\r\n third");
}

TEST(AppendToExistingFile, AMissingFileFailsAndAnEmptyTextWritesNothing) {
    TempFolder folder;
    const std::string log = folder / "Horalis.log";
    FakeClock clock;
    // A missing log is not created, and the call fails at once, without pause.
    EXPECT_FALSE(AppendToExistingFile(log, "line"));
    EXPECT_FALSE(FileExists(log));
    WriteText(log, "kept");
    EXPECT_TRUE(AppendToExistingFile(log, "")); // nothing to write is no failure
    EXPECT_EQ(ReadText(log), "kept");
    EXPECT_TRUE(clock.pauses.empty());
}

TEST(AppendToExistingFile, AFileThatCannotBeOpenedIsRetriedWithTheGivenPause) {
    TempFolder folder;
    ASSERT_TRUE(MakeUnopenablePath(folder / "Horalis.log"));
    for (unsigned pause : {50u, 250u}) {
        FakeClock clock;
        EXPECT_FALSE(AppendToExistingFile(folder / "Horalis.log", "line", pause));
        EXPECT_TRUE(AllPausesAre(clock.pauses, pause));
        // The pause sets the count over 10 s: 50 ms gives 200 pauses and 250 ms gives 40.
        EXPECT_EQ(clock.pauses.size(), 10000u / pause);
    }
}

// A folder in the log's place never becomes a file: it is reported at once, not after the
// retries that a file held by another program gets.
TEST(AppendToExistingFile, AFolderOrFifoInTheFilesPlaceFailsAtOnce) {
    TempFolder folder;
    ASSERT_TRUE(MakeFolders(folder / "Horalis.log"));
    ::mkfifo((folder / "Fifo.log").c_str(), 0644);
    FakeClock clock;
    // A folder and a FIFO both fail at once. WriteFileAtomically onto the folder fails as well and
    // leaves no Horalis.tmp.
    EXPECT_FALSE(AppendToExistingFile(folder / "Horalis.log", "line"));
    EXPECT_FALSE(AppendToExistingFile(folder / "Fifo.log", "line"));
    EXPECT_FALSE(WriteFileAtomically(folder / "Horalis.log", "line"));
    EXPECT_TRUE(clock.pauses.empty());
    EXPECT_TRUE(FolderExists(folder / "Horalis.log"));
    EXPECT_FALSE(FileExists(folder / "Horalis.tmp"));
}

// ---- Folders and attributes ----

TEST(ReadOnlyAttribute, IsTheOwnersWritePermission) {
    TempFolder folder;
    const std::string path = folder / "School.cfg";
    WriteText(path, "x");
    EXPECT_FALSE(IsReadOnly(path));
    EXPECT_TRUE(SetReadOnly(path, true));
    EXPECT_TRUE(IsReadOnly(path));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // Read-only means the owner's write bit is clear, as stat confirms.
    EXPECT_EQ(st.st_mode & S_IWUSR, 0u);
    EXPECT_TRUE(SetReadOnly(path, false));
    EXPECT_FALSE(IsReadOnly(path));
    // For a missing file, setting the flag fails, and the file reads as not read-only.
    EXPECT_FALSE(SetReadOnly(folder / "Missing.cfg", false));
    EXPECT_FALSE(IsReadOnly(folder / "Missing.cfg"));
}

TEST(ClearReadOnlyBelow, ClearsFilesInSubfoldersAndSkipsDotEntries) {
    TempFolder folder;
    ASSERT_TRUE(MakeFolders(folder / "Data/Var_0001"));
    ASSERT_TRUE(MakeFolders(folder / ".git"));
    const std::string cleared[] = {folder / "School.cfg", folder / "Data/Subjects.csv",
                                   folder / "Data/Var_0001/Rooms.csv"};
    const std::string skipped[] = {folder / ".hidden", folder / ".git/config",
                                   folder / "Data/.lock"};
    for (const auto& path : cleared) WriteText(path, "x"), SetReadOnly(path, true);
    for (const auto& path : skipped) WriteText(path, "x"), SetReadOnly(path, true);
    // Every name starting with a dot is skipped, file or folder, at the top or below. The contents
    // of .git stay read-only because their folder is never entered.
    ClearReadOnlyBelow(folder.Path());
    for (const auto& path : cleared) EXPECT_FALSE(IsReadOnly(path)) << path;
    for (const auto& path : skipped) EXPECT_TRUE(IsReadOnly(path)) << path;
}

TEST(ClearReadOnlyBelow, AMissingFolderIsNoFault) {
    TempFolder folder;
    // A missing folder is neither an error nor created.
    ClearReadOnlyBelow(folder / "Missing");
    EXPECT_FALSE(FolderExists(folder / "Missing"));
}

TEST(MakeFolders, CreatesParentsAndAcceptsWhatExists) {
    TempFolder folder;
    EXPECT_TRUE(MakeFolders(folder / "a/b/c"));
    EXPECT_TRUE(FolderExists(folder / "a/b/c"));
    // Making a folder that already exists succeeds again, and a trailing slash is accepted.
    EXPECT_TRUE(MakeFolders(folder / "a/b/c"));
    EXPECT_TRUE(MakeFolders(folder / "d/e/"));
    EXPECT_TRUE(FolderExists(folder / "d/e"));
    WriteText(folder / "file", "x");
    // A path below a regular file fails, and so does an empty path.
    EXPECT_FALSE(MakeFolders(folder / "file/sub"));
    EXPECT_FALSE(MakeFolders(""));
    // The folder "a" exists, yet FileExists is false for it, so it reports files only.
    EXPECT_FALSE(FileExists(folder / "a"));
    EXPECT_TRUE(FileExists(folder / "file"));
}

TEST(JoinPath, JoinsWithOneSlash) {
    const struct {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {{"Data", "Subjects.csv", "Data/Subjects.csv"},
                 {"Data/", "Subjects.csv", "Data/Subjects.csv"},
                 {"/", "tmp", "/tmp"},
                 {"", "Subjects.csv", "Subjects.csv"}};
    // A trailing slash on the folder is not doubled, "/" and "tmp" give "/tmp", and an empty
    // folder gives the name alone.
    for (const auto& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.joined);
}

} // namespace
} // namespace horalis
