/*
 * Tests the log file kept as Horalis.log in the program folder or in a given folder. Create makes
 * or empties it, and Append and AppendLine add bytes only to a log that already exists. A failed
 * write reports the log's path and the system's error text. A fake clock records each pause, so
 * the retry loop for a log that exists but will not open can be checked without waiting. A Unix
 * socket bound at the log's path stands for such a log.
 */
#include "data/ArrangementLog.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace horalis {
namespace {

using testing::FakeClock;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

class ArrangementLogTest : public ::testing::Test {
protected:
    void SetUp() override { SetProgramFolder(folder.Path()); }
    void TearDown() override { SetProgramFolder(""); }
    // This is the path used when no folder is passed, since SetUp made the temporary folder the
    // program folder.
    std::string LogPath() const { return folder / "Horalis.log"; }
    TempFolder folder;
};

TEST_F(ArrangementLogTest, LivesInTheProgramFolderOrTheGivenOne) {
    EXPECT_EQ(ArrangementLog::Path(), LogPath());
    EXPECT_EQ(ArrangementLog::Path("/x/y"), "/x/y/Horalis.log");
}

TEST_F(ArrangementLogTest, CreateMakesAnEmptyLogOrTruncatesTheOld) {
    ASSERT_TRUE(ArrangementLog::Create());
    EXPECT_TRUE(FileExists(LogPath()));
    EXPECT_EQ(ReadText(LogPath()), "");
    WriteText(LogPath(), "old lines\r\n");
    ASSERT_TRUE(ArrangementLog::Create());
    EXPECT_EQ(ReadText(LogPath()), "");
    // Create does not make missing folders, so it fails here.
    EXPECT_FALSE(ArrangementLog::Create(folder / "missing"));
}

TEST_F(ArrangementLogTest, LinesAreAppendedAsWindows1251WithCrLf) {
    ASSERT_TRUE(ArrangementLog::Create());
    const std::string line = Utf8ToCp1251("10 а: Химия - 2 часа");
    EXPECT_TRUE(ArrangementLog::AppendLine(line));
    EXPECT_TRUE(ArrangementLog::AppendLine("second"));
    EXPECT_TRUE(ArrangementLog::Append("raw"));
    // AppendLine adds CR LF after the text and Append adds nothing. The bytes are written as
    // given, so the caller converts them to Windows-1251 first.
    EXPECT_EQ(ReadText(LogPath()), line + "\r\nsecond\r\nraw");
}

TEST_F(ArrangementLogTest, AMissingLogFailsAndEmptyTextWritesNothing) {
    // Appending never creates the log. With no Create first the call fails, and its result carries
    // the log's path.
    EXPECT_EQ(ArrangementLog::AppendLine("line").Path(), LogPath());
    EXPECT_EQ(ArrangementLog::Append("text").Reason(), "No such file or directory");
    EXPECT_FALSE(FileExists(LogPath()));

    ASSERT_TRUE(ArrangementLog::Create());
    // Empty text succeeds and writes nothing, not even the CR LF of AppendLine.
    EXPECT_TRUE(ArrangementLog::Append(""));
    EXPECT_TRUE(ArrangementLog::AppendLine(""));
    EXPECT_EQ(ReadText(LogPath()), "");
}

// A path that exists but can never be opened as a file, even by root: a Unix socket. It stands
// for a log another program holds.
bool MakeHeldPath(const std::string& path) {
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // At most one byte less than sun_path is copied, and the value-initialised address keeps the
    // final zero; a longer path is cut.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    // Binding creates the socket file at the path, and that file stays after the descriptor is
    // closed.
    const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// A folder in the log's place never turns into a file: it is reported at once.
TEST_F(ArrangementLogTest, AFolderInTheLogsPlaceFailsAtOnce) {
    std::filesystem::remove_all(LogPath());
    std::filesystem::create_directory(LogPath());
    // Pauses go to the fake clock, so an empty pause list below shows that no retry happened.
    FakeClock clock;
    EXPECT_FALSE(ArrangementLog::Create());
    EXPECT_FALSE(ArrangementLog::AppendLine("x"));
    EXPECT_TRUE(clock.pauses.empty());
}

TEST_F(ArrangementLogTest, AnUnopenableLogIsRetriedEveryFiftyMilliseconds) {
    struct Case {
        const char* what;
        size_t mendAfterPauses; // 0: never
        bool written;
    };
    const Case cases[] = {{"opens on the third try", 2, true}, {"stays closed", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(LogPath());
        ASSERT_TRUE(MakeHeldPath(LogPath())); // exists but cannot be opened for writing
        FakeClock clock;
        clock.onSleep = [&] {
            // This runs after each pause is recorded. With mendAfterPauses 2: try 1 fails, pause
            // 1, try 2 fails, pause 2 swaps the socket for an empty file, and try 3 writes,
            // leaving two pauses. With 0 the count never matches, because it is at least 1 here.
            if (clock.pauses.size() == c.mendAfterPauses) {
                std::filesystem::remove(LogPath());
                WriteText(LogPath(), "");
            }
        };
        EXPECT_EQ(static_cast<bool>(ArrangementLog::AppendLine("x")), c.written);
        ASSERT_FALSE(clock.pauses.empty());
        for (unsigned pause : clock.pauses) EXPECT_EQ(pause, 50u);
        if (c.written) {
            EXPECT_EQ(clock.pauses.size(), 2u);
            EXPECT_EQ(ReadText(LogPath()), "x\r\n");
        } else {
            // The clock must have moved at least 10000 past 1000000 before the append gave up, so
            // the retries cover a span rather than a few quick tries.
            EXPECT_GE(clock.now - 1000000, 10000u);
        }
    }
}

} // namespace
} // namespace horalis
