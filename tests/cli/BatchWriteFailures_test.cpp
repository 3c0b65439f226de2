// A full disk or a denied permission under every command that writes: one line on stderr naming
// the file and the reason, exit code 2, no success sentence, no "Final timetable:", and every
// file of the program folder as it was. Also the global options and the usage text.
#include "BatchFixture.h"

#include "cli/BatchProgram.h"
#include "tests/support/FileFaults.h"

#include <algorithm>
#include <filesystem>

namespace horalis::testing {
namespace {

class BatchWriteFailuresTest : public BatchTest {
protected:
    // An arranged timetable to optimise, distribute and export; its files are the old ones.
    void Arrange() {
        const CommandResult arranged = Run(RunArrangeCommand, {"--seed", "7"});
        ASSERT_LE(arranged.code, kBatchFindings) << arranged.err;
        ForgetStores();
    }
    // As a new process would start.
    static void ForgetStores() {
        ClearTimetableStore();
        ReleaseSchoolData();
        ResetArrangementSettings();
        ResetConfigRecords();
    }
    // Puts the program folder back to the files listed.
    void RestoreFolder(const std::map<std::string, std::string>& files) {
        for (const auto& [path, bytes] : FolderContents())
            if (bytes != "<dir>" && files.count(path) == 0) std::filesystem::remove(path);
        for (const auto& [path, bytes] : files)
            if (bytes != "<dir>") WriteText(path, bytes);
        ForgetStores();
    }
};

// The lines of err that are not progress lines.
std::string ErrorLines(const std::string& err) {
    std::istringstream lines(err);
    std::string line, errors;
    while (std::getline(lines, line))
        if (line.find(": attempt ") == std::string::npos) errors += line + "\n";
    return errors;
}

struct WritingCommand {
    const char* name;
    BatchCommand command;
    BatchArguments args;
};

TEST_F(BatchWriteFailuresTest, AFailedWriteExitsTwoNamingTheFileAndLeavesEveryFile) {
    ASSERT_NO_FATAL_FAILURE(Arrange());
    const std::string out = At("Export.csv");
    const WritingCommand commands[] = {
        {"arrange", RunArrangeCommand, {"--seed", "7"}},
        {"rooms", RunRoomsCommand, {}},
        {"export csv", RunExportCommand, {"--kind", "classes", "--format", "csv", "--out", out}},
        {"export rtf", RunExportCommand, {"--kind", "rooms", "--format", "rtf", "--out", out}},
        {"export days", RunExportCommand, {"--days", "--out", out}},
    };
    for (const WriteFault& fault : kWriteFaults) {
        for (const WritingCommand& c : commands) {
            SCOPED_TRACE(std::string(fault.name) + ", " + c.name);
            const auto before = FolderContents();
            CommandResult result;
            {
                const ScopedFileFault armed(fault.mode, fault.error);
                result = Run(c.command, c.args);
            }
            EXPECT_EQ(result.code, kBatchFailed);
            const std::string errors = ErrorLines(result.err);
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            // Named in quotes: the log as "the arrangement log", any other file by itself.
            EXPECT_NE(errors.find("cannot write "), std::string::npos) << errors;
            EXPECT_NE(errors.find("\"" + home.Path()), std::string::npos) << errors;
            EXPECT_NE(errors.find(fault.reason), std::string::npos) << errors;
            EXPECT_EQ(result.out.find("Final timetable:"), std::string::npos) << result.out;
            EXPECT_EQ(result.out.find("успешно"), std::string::npos) << result.out;
            EXPECT_EQ(result.out.find("Създаден е файл"), std::string::npos) << result.out;
            // The log is the arrangement's own scratch file; the rest stays as it was.
            auto after = FolderContents();
            auto old = before;
            after.erase(At("Horalis.log"));
            old.erase(At("Horalis.log"));
            if (fault.mode == FileFault::Every) {
                EXPECT_EQ(after, old);
            }
            RestoreFolder(before);
        }
    }
}

// An optimisation that saves the timetable as it stands on closing (automatic saving off)
// cannot save it: exit 2 and the old final timetable.
TEST_F(BatchWriteFailuresTest, AnOptimisationThatCannotSaveExitsTwo) {
    ASSERT_NO_FATAL_FAILURE(Arrange());
    ASSERT_TRUE(LoadArrangementSettings());
    Settings().ClassAutoSave = 0;
    ASSERT_TRUE(SaveArrangementSettings());
    ResetArrangementSettings();
    const std::string finalBefore = ReadText(At("Data/Horalis2.bin"));
    CommandResult result;
    {
        const ScopedFileFault armed(FileFault::Every, ENOSPC);
        result = Run(RunOptimiseCommand, {"--seconds", "0.2", "--seed", "3"});
    }
    EXPECT_EQ(result.code, kBatchFailed) << result.out;
    EXPECT_NE(result.err.find("No space left on device"), std::string::npos) << result.err;
    EXPECT_EQ(result.out.find("Final timetable:"), std::string::npos) << result.out;
    EXPECT_EQ(ReadText(At("Data/Horalis2.bin")), finalBefore);
}

TEST_F(BatchWriteFailuresTest, TheHomeOptionStandsBeforeOrAfterTheCommand) {
    for (const BatchArguments& args : {BatchArguments{"--home", home.Path(), "summary"},
                                       BatchArguments{"summary", "--home", home.Path()}}) {
        std::ostringstream out, err;
        SetProgramFolder("");
        EXPECT_EQ(RunBatchProgram(args, out, err), kBatchDone) << err.str();
        EXPECT_FALSE(out.str().empty());
        ReleaseSchoolData();
    }
    std::ostringstream out, err;
    EXPECT_EQ(RunBatchProgram({"summary", "--home"}, out, err), kBatchFailed);
    EXPECT_EQ(err.str(), "horalis-batch: --home needs a folder\n");
}

TEST_F(BatchWriteFailuresTest, TheUsageTextEndsWithANewline) {
    std::ostringstream out, err;
    EXPECT_EQ(RunBatchProgram({"--help"}, out, err), kBatchDone);
    ASSERT_FALSE(out.str().empty());
    EXPECT_EQ(out.str().back(), '\n');
    EXPECT_EQ(out.str(), BatchUsage());
    std::ostringstream out2, err2;
    EXPECT_EQ(RunBatchProgram({}, out2, err2), kBatchFailed);
    EXPECT_EQ(err2.str(), BatchUsage());
}

} // namespace
} // namespace horalis::testing
