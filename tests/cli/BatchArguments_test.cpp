// Bad arguments, a missing or unreadable program folder: every command refuses with one line on
// stderr and exit code 2, and writes nothing.
#include "BatchFixture.h"

#include <algorithm>

namespace horalis::testing {
namespace {

// One refused call. The name only labels failure messages, and the mentions text must occur
// somewhere in the error line.
struct BadCall {
    const char* name;
    BatchCommand command;
    BatchArguments args;
    const char* mentions; // a piece of the error line
};

class BatchArgumentsTest : public BatchTest {
protected:
    // Snapshots the folder before the call and compares it afterwards, so a refusal that writes
    // any file fails. Counting exactly one newline enforces a single-line error.
    void ExpectRefused(const BadCall& call) {
        const auto before = FolderContents();
        const CommandResult result = Run(call.command, call.args);
        EXPECT_EQ(result.code, kBatchFailed) << call.name;
        EXPECT_TRUE(result.out.empty()) << call.name << ": " << result.out;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << call.name << ": " << result.err;
        EXPECT_NE(result.err.find(call.mentions), std::string::npos)
            << call.name << ": " << result.err;
        EXPECT_EQ(FolderContents(), before) << call.name;
    }
};

// Covers the following refusals. The --seed option needs a numeric value. The --use-rooms and
// --no-rooms options exclude each other. Optimise needs --seconds exactly once with a non-negative
// plain number, and rooms is not a mode. Export needs --out and a known kind and format. It
// refuses --full-names with csv, and with teachers as rtf, and refuses --kind together with
// --days. The --out path may not be an existing folder or lie in a missing one.
TEST_F(BatchArgumentsTest, BadArgumentsAreRefusedAndWriteNothing) {
    const std::string out = At("Horalis.csv");
    const BadCall calls[] = {
        {"check extra", RunCheckCommand, {"--all"}, "--all"},
        {"summary extra", RunSummaryCommand, {"now"}, "now"},
        {"stats format", RunStatsCommand, {"--yaml"}, "--yaml"},
        {"rooms extra", RunRoomsCommand, {"--force"}, "--force"},
        {"arrange seed", RunArrangeCommand, {"--seed", "x1"}, "--seed"},
        {"arrange seed value", RunArrangeCommand, {"--seed"}, "needs a value"},
        {"arrange rooms both", RunArrangeCommand, {"--use-rooms", "--no-rooms"}, "exclude"},
        {"optimise no seconds", RunOptimiseCommand, {"--mode", "class"}, "--seconds"},
        {"optimise seconds", RunOptimiseCommand, {"--seconds", "-1"}, "--seconds"},
        {"optimise seconds text", RunOptimiseCommand, {"--seconds", "1.5s"}, "--seconds"},
        {"optimise mode", RunOptimiseCommand, {"--mode", "rooms", "--seconds", "1"}, "rooms"},
        {"optimise twice", RunOptimiseCommand, {"--seconds", "1", "--seconds", "2"}, "twice"},
        {"export no out", RunExportCommand, {"--kind", "classes", "--format", "csv"}, "--out"},
        {"export kind",
         RunExportCommand,
         {"--kind", "pupils", "--format", "csv", "--out", out},
         "--kind"},
        {"export format",
         RunExportCommand,
         {"--kind", "rooms", "--format", "xls", "--out", out},
         "--format"},
        {"export content",
         RunExportCommand,
         {"--kind", "classes", "--format", "csv", "--content", "8", "--out", out},
         "--content"},
        {"export full names csv",
         RunExportCommand,
         {"--kind", "classes", "--format", "csv", "--full-names", "--out", out},
         "--full-names"},
        {"export full names teachers",
         RunExportCommand,
         {"--kind", "teachers", "--format", "rtf", "--full-names", "--out", out},
         "--full-names"},
        {"export days kind",
         RunExportCommand,
         {"--days", "--kind", "classes", "--out", out},
         "--kind"},
        {"export missing folder",
         RunExportCommand,
         {"--kind", "classes", "--format", "csv", "--out", At("Exports/Horalis.csv")},
         "does not exist"},
        {"export days missing folder",
         RunExportCommand,
         {"--days", "--out", At("Exports/TimeTable.csv")},
         "does not exist"},
        {"export to a folder",
         RunExportCommand,
         {"--kind", "classes", "--format", "rtf", "--out", At("Data")},
         "not a folder"},
    };
    for (const BadCall& call : calls) ExpectRefused(call);
}

// With Data removed, every command refuses and names the folder in quotes.
TEST_F(BatchArgumentsTest, EveryCommandRefusesAProgramFolderWithoutData) {
    std::filesystem::remove_all(At("Data"));
    const BadCall calls[] = {
        {"summary", RunSummaryCommand, {}, "\"Data\""},
        {"check", RunCheckCommand, {}, "\"Data\""},
        {"arrange", RunArrangeCommand, {}, "\"Data\""},
        {"optimise", RunOptimiseCommand, {"--seconds", "1"}, "\"Data\""},
        {"rooms", RunRoomsCommand, {}, "\"Data\""},
        {"export", RunExportCommand, {"--days", "--out", At("TimeTable.csv")}, "\"Data\""},
        {"stats", RunStatsCommand, {"--json"}, "\"Data\""},
    };
    for (const BadCall& call : calls) ExpectRefused(call);
    // The desktop program would have made an empty data folder.
    EXPECT_FALSE(FolderExists(At("Data")));

    // Points the program at a folder that was never created. Stats must refuse it without creating
    // the folder.
    SetProgramFolder(At("elsewhere"));
    ExpectRefused({"missing folder", RunStatsCommand, {}, "does not exist"});
    EXPECT_FALSE(FolderExists(At("elsewhere")));
}

// Each path is replaced by a folder of the same name. Both stats and arrange must name the full
// path, and the original file is moved aside to "kept" and back so each later iteration starts
// from complete data.
TEST_F(BatchArgumentsTest, AnUnreadableFileIsNamed) {
    // A folder where a table or the timetable should be cannot be read as one.
    for (const char* name : {"Data/Classes.csv", "Data/Horalis2.bin", "School.cfg"}) {
        SCOPED_TRACE(name);
        const bool existed = FileExists(At(name));
        if (existed) std::filesystem::rename(At(name), At("kept"));
        ASSERT_TRUE(MakeFolders(At(name)));
        ExpectRefused({name, RunStatsCommand, {}, At(name).c_str()});
        ExpectRefused({name, RunArrangeCommand, {}, At(name).c_str()});
        std::filesystem::remove_all(At(name));
        if (existed) std::filesystem::rename(At("kept"), At(name));
    }
}

// The spec passed to Parse maps each accepted option to whether it takes a value. A stray word
// after a flag, a missing value and an unknown short option all fail. The error text must be empty
// exactly when parsing succeeds.
TEST_F(BatchArgumentsTest, OptionParsing) {
    struct Case {
        BatchArguments args;
        bool ok;
    };
    const Case cases[] = {
        {{}, true},
        {{"--seconds", "5", "--mode", "teacher"}, true},
        {{"--json"}, true},
        {{"--json", "x"}, false},
        {{"--seconds"}, false},
        {{"-s", "5"}, false},
    };
    for (const Case& c : cases) {
        BatchOptions options;
        std::string error;
        EXPECT_EQ(options.Parse(c.args, {{"--seconds", true}, {"--mode", true}, {"--json", false}},
                                error),
                  c.ok)
            << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(error.empty(), c.ok);
    }
    // Only digits, optionally followed by a dot and more digits, are accepted. An empty string, a
    // lone or trailing dot, a sign, an exponent, a comma or a leading space is rejected.
    double seconds = 0;
    EXPECT_TRUE(ParseSeconds("0.25", seconds));
    EXPECT_DOUBLE_EQ(seconds, 0.25);
    EXPECT_TRUE(ParseSeconds("10", seconds));
    EXPECT_DOUBLE_EQ(seconds, 10);
    for (const char* bad : {"", ".", "1.", "-1", "1e3", "1,5", " 1"}) {
        EXPECT_FALSE(ParseSeconds(bad, seconds)) << bad;
    }
}

} // namespace
} // namespace horalis::testing
