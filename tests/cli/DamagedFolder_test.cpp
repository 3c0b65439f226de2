// The batch companion on copies of the arranged demo school whose data files were damaged the way
// a school meets it: Linux line ends, empty or broken files, stray bytes, files of gigabytes. No
// command may shrink or delete the timetable without saying so and keeping a copy.
#include "BatchFixture.h"

#include "data/DataFiles.h"
#include "timetable/TimetableFiles.h"

#include <unistd.h>

namespace horalis::testing {
namespace {

namespace fs = std::filesystem;

class DamagedFolderTest : public BatchTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BatchTest::SetUp());
        const CommandResult arranged = Run(RunArrangeCommand, {"--seed", "1"});
        ASSERT_EQ(arranged.code, 0) << arranged.out << arranged.err;
        original = ReadWholeFile(FinalPath()).value_or("");
        ASSERT_EQ(original.size(), 24 * sizeof(ClassTimetable));
        TearDownStores();
    }

    // Each command runs as a fresh process would: nothing of the last one stays loaded.
    void TearDownStores() {
        ClearTimetableStore();
        ReleaseSchoolData();
        ResetArrangementSettings();
        ResetConfigRecords();
    }

    CommandResult Fresh(BatchCommand command, const BatchArguments& args = {}) {
        TearDownStores();
        return Run(command, args);
    }

    std::string FinalPath() const { return At("Data/Horalis2.bin"); }
    std::string BackupPath() const { return At("Data/Horalis2.bak"); }
    std::string DataPath(DataFile kind) const { return At("Data/") + DataFileName(kind); }

    void Replace(DataFile kind, const std::string& bytes) {
        ASSERT_TRUE(WriteFileAtomically(DataPath(kind), bytes));
    }

    // The lessons of Horalis2.bin as the stats command counts them.
    int LessonsInFile() {
        const CommandResult stats = Fresh(RunStatsCommand);
        EXPECT_EQ(stats.code, 0) << stats.err;
        const std::string line = LineStarting(stats.out, "Lessons:");
        return line.empty() ? -1 : std::stoi(line.substr(line.find_first_of("0123456789")));
    }

    std::string original;
};

std::string WithLf(const std::string& crlf) {
    std::string lf;
    for (char c : crlf)
        if (c != '\r') lf += c;
    return lf;
}

// A spreadsheet's CSV export writes LF: the classes read as before and nothing is lost.
TEST_F(DamagedFolderTest, ClassesWithLfOrCrLineEndsKeepEveryLesson) {
    const std::string crlf = ReadWholeFile(DataPath(DataFile::Classes)).value_or("");
    std::string cr = crlf;
    cr.erase(std::remove(cr.begin(), cr.end(), '\n'), cr.end());
    for (const std::string& bytes : {WithLf(crlf), cr}) {
        Replace(DataFile::Classes, bytes);
        const CommandResult rooms = Fresh(RunRoomsCommand);
        EXPECT_EQ(rooms.code, 0) << rooms.out << rooms.err;
        EXPECT_EQ(rooms.err.find("warning"), std::string::npos) << rooms.err;
        EXPECT_EQ(LessonsInFile(), 680);
        EXPECT_FALSE(FileExists(BackupPath()));
    }
}

// A class table that is empty, a link to nothing, or holds no readable id: the room distribution
// is refused before it touches the timetable, which stays byte for byte.
TEST_F(DamagedFolderTest, NoReadableClassesLeaveTheTimetableByteIdentical) {
    const std::string classes = ReadWholeFile(DataPath(DataFile::Classes)).value_or("");
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* message;
    };
    const Case cases[] = {
        {"empty", [&] { Replace(DataFile::Classes, ""); }, "Няма въведени паралелки."},
        {"header only", [&] { Replace(DataFile::Classes, classes.substr(0, classes.find('\n') + 1)); },
         "Няма въведени паралелки."},
        {"ids unreadable", [&] { Replace(DataFile::Classes, "x;5;а\r\ny;6;б\r\n"); },
         "Няма въведени паралелки."},
        {"link to nothing",
         [&] {
             ASSERT_TRUE(DeleteFileRetrying(DataPath(DataFile::Classes)));
             ASSERT_EQ(::symlink(At("gone.csv").c_str(), DataPath(DataFile::Classes).c_str()), 0);
         },
         "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DeleteFileRetrying(DataPath(DataFile::Classes)));
        Replace(DataFile::Classes, classes);
        c.damage();
        for (BatchCommand command : {RunRoomsCommand, RunArrangeCommand, RunOptimiseCommand}) {
            const BatchArguments args =
                command == RunOptimiseCommand ? BatchArguments{"--seconds", "0.1"} : BatchArguments{};
            const CommandResult result = Fresh(command, args);
            EXPECT_EQ(result.code, 2) << result.out << result.err;
            const bool teachersToo = command == RunOptimiseCommand && c.message[0] != 'c';
            const std::string message = teachersToo ? "Няма въведени учители и паралелки." : c.message;
            EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
            EXPECT_EQ(ReadWholeFile(FinalPath()), original);
            EXPECT_FALSE(FileExists(BackupPath()));
        }
    }
}

// Subjects or teachers that read as empty would strip the lessons or their teachers: the command
// says how many lessons the data could not account for, and the old file is kept as a copy.
TEST_F(DamagedFolderTest, ATimetableThatLosesLessonsIsKeptAsBakWithAWarning) {
    struct Case {
        DataFile file;
        const char* warning;
    };
    const Case cases[] = {
        {DataFile::Subjects, "warning: Данните не обясняват 680 урока от разписанието"},
        {DataFile::Teachers, "warning: Данните не обясняват"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(DataFileName(c.file));
        const std::string kept = ReadWholeFile(DataPath(c.file)).value_or("");
        ASSERT_TRUE(WriteFileAtomically(FinalPath(), original));
        ASSERT_TRUE(DeleteFileRetrying(BackupPath()));
        Replace(c.file, "");

        // Looking changes nothing, though it warns.
        const CommandResult stats = Fresh(RunStatsCommand);
        EXPECT_EQ(stats.code, 0);
        EXPECT_NE(stats.err.find(c.warning), std::string::npos) << stats.err;
        EXPECT_EQ(ReadWholeFile(FinalPath()), original);
        EXPECT_FALSE(FileExists(BackupPath()));

        const CommandResult rooms = Fresh(RunRoomsCommand);
        EXPECT_NE(rooms.err.find(c.warning), std::string::npos) << rooms.err;
        EXPECT_NE(rooms.err.find("Horalis2.bak"), std::string::npos) << rooms.err;
        EXPECT_EQ(ReadWholeFile(BackupPath()), original);

        // Put right, the data load the copy whole again.
        Replace(c.file, kept);
        ASSERT_TRUE(WriteFileAtomically(FinalPath(), original));
        EXPECT_EQ(LessonsInFile(), 680);
    }
}

// A good file with 304 stray bytes is 103,600 bytes: a multiple of the older record size. The
// read-only commands neither rewrite nor convert it.
TEST_F(DamagedFolderTest, AFileWithStrayBytesIsNeitherRewrittenNorConverted) {
    const std::string damaged = original + std::string(304, '\x07');
    ASSERT_EQ(damaged.size(), 103600u);
    ASSERT_TRUE(WriteFileAtomically(FinalPath(), damaged));
    const std::string out = At("out.csv");
    const std::pair<BatchCommand, BatchArguments> commands[] = {
        {RunStatsCommand, {}},
        {RunSummaryCommand, {}},
        {RunCheckCommand, {}},
        {RunExportCommand, {"--kind", "classes", "--format", "csv", "--out", out}},
    };
    for (const auto& [command, args] : commands) {
        const CommandResult result = Fresh(command, args);
        EXPECT_NE(result.code, 2) << result.err;
        EXPECT_NE(result.err.find("warning:"), std::string::npos) << result.err;
        EXPECT_EQ(ReadWholeFile(FinalPath()), damaged);
        EXPECT_FALSE(FileExists(At("Data/Horalis2.old")));
    }
}

// A sparse file of gigabytes in the place of a table or the timetable is refused by its size
// before it is read, with the file named.
TEST_F(DamagedFolderTest, AnOversizedFileIsRefusedWithAClearMessage) {
    for (const char* name : {"Data/Subjects.csv", "Data/TeachersPreferences.bin",
                             "Data/Horalis2.bin"}) {
        SCOPED_TRACE(name);
        const std::string path = At(name);
        const std::string kept = ReadWholeFile(path).value_or("");
        ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(4ull << 30)), 0);
        for (BatchCommand command : {RunStatsCommand, RunRoomsCommand}) {
            const CommandResult result = Fresh(command);
            EXPECT_EQ(result.code, 2);
            EXPECT_NE(result.err.find("\"" + path + "\" is too large (4294967296 bytes; the "
                                      "largest file read is 64 MB)"),
                      std::string::npos)
                << result.err;
        }
        ASSERT_TRUE(WriteFileAtomically(path, kept));
    }
}

// The commands that need classes, or teachers and classes, give exit 2 and the window's text.
TEST_F(DamagedFolderTest, TheCommandsGuardsGiveExit2WithTheWindowsMessage) {
    Replace(DataFile::Teachers, "");
    const CommandResult optimise = Fresh(RunOptimiseCommand, {"--seconds", "0.1"});
    EXPECT_EQ(optimise.code, 2);
    EXPECT_EQ(optimise.err.substr(optimise.err.rfind("optimise: ")),
              "optimise: Няма въведени учители и паралелки. Командата изисква учители и "
              "паралелки.\n");
    EXPECT_EQ(ReadWholeFile(FinalPath()), original);

    Replace(DataFile::Classes, "");
    const std::string out = At("out.csv");
    const std::pair<BatchCommand, BatchArguments> commands[] = {
        {RunRoomsCommand, {}},
        {RunArrangeCommand, {}},
        {RunExportCommand, {"--kind", "classes", "--format", "csv", "--out", out}},
        {RunExportCommand, {"--days", "--out", out}},
    };
    for (const auto& [command, args] : commands) {
        const CommandResult result = Fresh(command, args);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find(": Няма въведени паралелки. Командата изисква поне една "
                                  "паралелка.\n"),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(ReadWholeFile(FinalPath()), original);
        EXPECT_FALSE(FileExists(out));
    }
}

// A folder named Horalis.log blocks the log: the jobs that report through it say so at once.
TEST_F(DamagedFolderTest, ABlockedLogIsReportedBeforeTheJobRuns) {
    ASSERT_TRUE(DeleteFileRetrying(At("Horalis.log")));
    ASSERT_TRUE(MakeFolders(At("Horalis.log")));
    for (BatchCommand command : {RunArrangeCommand, RunRoomsCommand}) {
        const CommandResult result = Fresh(command);
        EXPECT_EQ(result.code, 2);
        EXPECT_NE(result.err.find("cannot write the arrangement log \"" + At("Horalis.log") + "\""),
                  std::string::npos)
            << result.err;
        EXPECT_EQ(ReadWholeFile(FinalPath()), original);
    }
}

} // namespace
} // namespace horalis::testing

namespace horalis::testing {
namespace {

// TeachersHours.csv names teacher 999, who does not exist: the check lists the row, and an
// arrangement that fails on it names it instead of only "inconsistent".
TEST_F(DamagedFolderTest, AMissingTeacherIsListedByTheCheckAndNamedByTheArrangement) {
    // The first data row's teacher becomes 999: the row's lessons have no one who exists.
    std::string hours = ReadWholeFile(DataPath(DataFile::TeachersHours)).value_or("");
    const size_t row = hours.find("\r\n") + 2;
    hours.replace(row, hours.find(';', row) - row, "999");
    Replace(DataFile::TeachersHours, hours);

    const CommandResult check = Fresh(RunCheckCommand);
    EXPECT_EQ(check.code, 1) << check.out << check.err;
    EXPECT_NE(check.out.find("Липсващи паралелки, предмети, учители или кабинети"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("  Учител 999 (липсва) - "), std::string::npos) << check.out;

    const CommandResult arrange = Fresh(RunArrangeCommand, {"--seed", "1"});
    EXPECT_EQ(arrange.code, 1);
    EXPECT_NE(arrange.out.find(" Липсващи паралелки, предмети, учители или кабинети\n\n"
                               "  Учител 999 (липсва) - "),
              std::string::npos)
        << arrange.out;
    EXPECT_EQ(ReadWholeFile(FinalPath()), original);
}

} // namespace
} // namespace horalis::testing
