// "archive store|list|restore|delete" end to end on a copy of the demo school.
#include "BatchFixture.h"

#include "platform/Codec1251.h"
#include "platform/FaultSeam.h"

#include <algorithm>
#include <cerrno>
#include <regex>

namespace horalis::testing {
namespace {

// Runs the archive command in the BatchTest program folder, where no variant is stored yet; the
// first store is therefore numbered 1 and goes to Var_0001.
class ArchiveCommandTest : public BatchTest {
protected:
    // Switches off any file fault a test has injected before the base teardown runs, so the fault
    // cannot reach that teardown or later tests.
    void TearDown() override {
        InjectFileFault(FileFault::Off, 0);
        BatchTest::TearDown();
    }
    // Runs the archive command with these arguments and returns its exit code, stdout and stderr
    // for the checks.
    static CommandResult Archive(const BatchArguments& args) { return Run(RunArchiveCommand, args); }
    // Description.txt is stored in code page 1251; converting it to UTF-8 lets it be compared with
    // the UTF-8 literals in these tests.
    std::string Description(const std::string& folder) const {
        return Cp1251ToUtf8(ReadText(At(folder + "/Description.txt")));
    }
    // The data folder and the settings files, as a user would compare them.
    std::map<std::string, std::string> CurrentFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& [path, bytes] : FolderContents()) {
            if (path.find("/Var_") == std::string::npos) files[path] = bytes;
        }
        return files;
    }
};

// Each store takes the next free number, prints the new folder followed by a newline, and copies
// the data tables into that folder.
TEST_F(ArchiveCommandTest, StorePrintsTheFolderWithTheProposedOrGivenDescription) {
    CommandResult first = Archive({"store"});
    EXPECT_EQ(first.code, kBatchDone) << first.err;
    EXPECT_EQ(first.out, At("Var_0001") + "\n");
    EXPECT_EQ(Description("Var_0001"), "Вариант 1");
    EXPECT_EQ(ReadText(At("Var_0001/Subjects.csv")), ReadText(At("Data/Subjects.csv")));

    // A given description is trimmed, so the leading spaces and the trailing newline are not
    // stored.
    CommandResult second = Archive({"store", "--description", "  Опит с блокове\n"});
    EXPECT_EQ(second.code, kBatchDone) << second.err;
    EXPECT_EQ(second.out, At("Var_0002") + "\n");
    EXPECT_EQ(Description("Var_0002"), "Опит с блокове");
}

// A description made only of spaces and tabs counts as empty and is refused. The folder snapshot
// checks that no variant folder was started.
TEST_F(ArchiveCommandTest, AnEmptyDescriptionIsRefused) {
    const auto before = FolderContents();
    CommandResult result = Archive({"store", "--description", " \t "});
    EXPECT_EQ(result.code, kBatchFailed);
    EXPECT_EQ(result.err, "archive: Полето \"Описание (коментар)\" трябва да бъде попълнено.\n");
    EXPECT_EQ(FolderContents(), before);
}

// The fault strikes after a few file operations, once the copy has begun. The error must be
// exactly one line that names the data file and the disk-full message, and the half-copied
// Var_0001 must be gone.
TEST_F(ArchiveCommandTest, AFailedStoreNamesTheFileAndLeavesNoFolder) {
    InjectFileFaultAfter(5, ENOSPC);
    CommandResult result = Archive({"store"});
    EXPECT_EQ(result.code, kBatchFailed);
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_NE(result.err.find("Данните не са записани в архива. Файлът не може да бъде копиран: " +
                              At("Data/")),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("Няма достатъчно място на диска."), std::string::npos);
    EXPECT_FALSE(FolderExists(At("Var_0001")));
}

// The second description holds CR LF and quotes. The text list shows the line break as " | ". JSON
// escapes it as \n and escapes the quotes. The text time column is 20 characters (dd.mm.yyyy,
// hh:mm:ss), and the JSON time is the 19-character yyyy-mm-ddThh:mm:ss form.
TEST_F(ArchiveCommandTest, ListsAsTextAndAsJson) {
    CommandResult empty = Archive({"list"});
    EXPECT_EQ(empty.code, kBatchDone);
    EXPECT_EQ(empty.out, "Няма записани данни.\n");
    EXPECT_EQ(Archive({"list", "--json"}).out, "[]\n");

    ASSERT_EQ(Archive({"store"}).code, kBatchDone);
    ASSERT_EQ(Archive({"store", "--description", "две\r\nредa \"x\""}).code, kBatchDone);

    CommandResult text = Archive({"list"});
    EXPECT_EQ(text.code, kBatchDone);
    EXPECT_TRUE(std::regex_match(text.out,
                                 std::regex("   1  Var_0001  \\d\\d\\.\\d\\d\\.\\d{4}, \\d\\d:\\d\\d:\\d\\d  "
                                            "Вариант 1\n"
                                            "   2  Var_0002  [0-9.,: ]{20}  две \\| редa \"x\"\n")))
        << text.out;

    CommandResult json = Archive({"list", "--json"});
    EXPECT_EQ(json.code, kBatchDone);
    EXPECT_TRUE(std::regex_match(
        json.out,
        std::regex("\\[\n"
                   " \\{\"number\": 1, \"folder\": \"Var_0001\", \"description\": \"Вариант 1\", "
                   "\"time\": \"\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\"\\},\n"
                   " \\{\"number\": 2, \"folder\": \"Var_0002\", \"description\": "
                   "\"две\\\\nредa \\\\\"x\\\\\"\", \"time\": \"[-0-9T:]{19}\"\\}\n"
                   "\\]\n")))
        << json.out;
}

// Restoring 1 first saves the replaced data as the next variant, Var_0002, with an automatic
// description, and then copies back the stored files. Restoring 2 returns to the changed state, so
// both directions are checked.
TEST_F(ArchiveCommandTest, RestoreGivesBackTheStoredStateAndKeepsTheReplacedOne) {
    ASSERT_EQ(Archive({"store"}).code, kBatchDone);
    const auto stored = CurrentFiles();
    WriteText(At("Data/Subjects.csv"), "changed");
    WriteText(At("Data/Horalis2.bin"), std::string(4304, '\x01'));
    const auto changed = CurrentFiles();

    CommandResult result = Archive({"restore", "1"});
    EXPECT_EQ(result.code, kBatchDone) << result.err;
    EXPECT_EQ(result.out, "Данните са копирани успешно.\nПредишните данни са записани в Var_0002.\n");
    EXPECT_EQ(CurrentFiles(), stored);
    EXPECT_EQ(Description("Var_0002"), "Автоматичен запис преди възстановяване на Var_0001");
    EXPECT_EQ(ReadText(At("Var_0002/Subjects.csv")), "changed");

    ASSERT_EQ(Archive({"restore", "2"}).code, kBatchDone);
    EXPECT_EQ(CurrentFiles(), changed);
}

// The fault is set so that it strikes partway through the restore. The whole folder, variant
// folders included, must match the state before the call, so no automatic backup variant is left
// behind either.
TEST_F(ArchiveCommandTest, AFailedRestoreChangesNothing) {
    ASSERT_EQ(Archive({"store"}).code, kBatchDone);
    WriteText(At("Data/Subjects.csv"), "changed");
    const auto before = FolderContents();
    InjectFileFaultAfter(40, EACCES);
    CommandResult result = Archive({"restore", "1"});
    EXPECT_EQ(result.code, kBatchFailed);
    EXPECT_TRUE(result.out.empty());
    EXPECT_EQ(result.err.rfind("archive: Данните не са възстановени. Текущите данни са без промяна.", 0),
              0u)
        << result.err;
    EXPECT_EQ(FolderContents(), before);
}

// A successful delete prints "deleted" followed by the removed folder.
TEST_F(ArchiveCommandTest, DeleteRemovesTheVariant) {
    ASSERT_EQ(Archive({"store"}).code, kBatchDone);
    CommandResult result = Archive({"delete", "1"});
    EXPECT_EQ(result.code, kBatchDone) << result.err;
    EXPECT_EQ(result.out, "deleted " + At("Var_0001") + "\n");
    EXPECT_FALSE(FolderExists(At("Var_0001")));
}

// The fault hits while the variant's files are being deleted. The error names that step, and the
// variant must still appear in the list afterwards.
TEST_F(ArchiveCommandTest, AFailedDeleteKeepsTheVariantListed) {
    ASSERT_EQ(Archive({"store"}).code, kBatchDone);
    InjectFileFaultAfter(3, EACCES);
    CommandResult result = Archive({"delete", "1"});
    EXPECT_EQ(result.code, kBatchFailed);
    EXPECT_NE(result.err.find("Архивният вариант не е изтрит. Файлът не може да бъде изтрит: "),
              std::string::npos)
        << result.err;
    EXPECT_NE(Archive({"list"}).out.find("Var_0001  "), std::string::npos);
}

// Only variant 1 exists, so "9" is refused as a missing variant, while "0" and "x" are refused as
// bad numbers. Each call must fail with an empty stdout and exactly one stderr line that contains
// the fragment, and it must change no file.
TEST_F(ArchiveCommandTest, BadCallsAreRefusedWithOneLine) {
    ASSERT_EQ(Archive({"store"}).code, kBatchDone);
    const auto before = FolderContents();
    const std::pair<BatchArguments, const char*> calls[] = {
        {{}, "store, list, restore or delete"},
        {{"pack"}, "unknown action \"pack\""},
        {{"restore"}, "variant number"},
        {{"restore", "0"}, "variant number"},
        {{"restore", "x"}, "variant number"},
        {{"restore", "9"}, "no variant 9"},
        {{"delete", "1", "2"}, "unexpected argument \"2\""},
        {{"list", "--yaml"}, "--yaml"},
        {{"store", "--description"}, "needs a value"},
    };
    for (const auto& [args, mentions] : calls) {
        CommandResult result = Archive(args);
        EXPECT_EQ(result.code, kBatchFailed) << mentions;
        EXPECT_TRUE(result.out.empty()) << mentions;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
        EXPECT_NE(result.err.find(mentions), std::string::npos) << result.err;
    }
    EXPECT_EQ(FolderContents(), before);
}

} // namespace
} // namespace horalis::testing
