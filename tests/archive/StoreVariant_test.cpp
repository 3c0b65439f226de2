// Storing the current state: what a variant holds, and a failure at any step leaves no folder.
#include "archive/ArchiveTexts.h"
#include "platform/Codec1251.h"
#include "tests/archive/ArchiveFixture.h"

#include <cerrno>
#include <sys/stat.h>

namespace horalis {
namespace {

using testing::ArchiveTest;
using testing::CurrentState;
using testing::FileBytes;
using testing::FilesOf;
using testing::Variant;
using testing::VariantFolders;
using testing::WriteText;

// Converts each line from code page 1251 to UTF-8, so the expected texts below can be written as
// UTF-8 literals while the archive functions produce CP1251 lines.
std::vector<std::string> Utf8(const std::vector<std::string>& lines) {
    std::vector<std::string> utf8;
    for (const std::string& line : lines) utf8.push_back(Cp1251ToUtf8(line));
    return utf8;
}

using StoreVariantTest = ArchiveTest;

TEST_F(StoreVariantTest, HoldsTheDataFilesTheSettingsAndTheDescription) {
    WriteData("ROOMS.CSV", "upper case extension");
    WriteData("a.bin", "short but longer than four");
    WriteData(".csv", "a name of four characters");
    WriteData("notes.txt", "not archived");
    WriteData("Subjects.tmp", "a temporary file");
    ASSERT_TRUE(MakeFolders(JoinPath(DataFolder(), "Sub.csv")));
    WriteData("Sub.csv/Inner.csv", "subfolders are not copied");

    // The description is passed in CP1251, the encoding it is expected to have in
    // "Description.txt".
    const ArchiveOutcome outcome = StoreVariant(Variant(1, Utf8ToCp1251("Вариант 1")));
    ASSERT_TRUE(outcome.Ok());
    EXPECT_EQ(outcome.folder, InProgram("Var_0001"));

    FileBytes expected = FilesOf(DataFolder());
    // Starts from everything in the data folder, so any file the fixture placed there beforehand
    // is expected in the variant too.
    for (const char* skipped : {".csv", "notes.txt", "Subjects.tmp"}) expected.erase(skipped);
    // The three settings files come from the program folder, and their bytes must match the
    // originals exactly.
    for (const char* settings : {"School.cfg", "Horalis.cfg", "Naredba6.csv"})
        expected[settings] = testing::ReadText(InProgram(settings));
    expected["Description.txt"] = Utf8ToCp1251("Вариант 1");
    // Whole-map equality, so an extra or missing file in the variant fails the test, not only a
    // wrong content.
    EXPECT_EQ(FilesOf(InProgram("Var_0001")), expected);
    EXPECT_FALSE(FolderExists(InProgram("Var_0001/Sub.csv")));
    // The success message is three lines, the last being the full path of the new folder.
    EXPECT_EQ(Utf8(StoredLines(outcome.folder)),
              (std::vector<std::string>{"Текущите данни са записани", "успешно в папката",
                                        InProgram("Var_0001")}));
}

TEST_F(StoreVariantTest, MissingSettingsFilesAreSimplyNotInTheVariant) {
    ASSERT_TRUE(DeleteFileRetrying(InProgram("Naredba6.csv")));
    ASSERT_TRUE(DeleteFileRetrying(InProgram("Horalis.cfg")));
    // Deleting two of the settings files does not make the store fail; it only leaves them out.
    ASSERT_TRUE(StoreVariant(Variant(1)).Ok());
    EXPECT_TRUE(FileExists(InProgram("Var_0001/School.cfg")));
    EXPECT_FALSE(FileExists(InProgram("Var_0001/Naredba6.csv")));
    EXPECT_FALSE(FileExists(InProgram("Var_0001/Horalis.cfg")));
}

TEST_F(StoreVariantTest, AnExistingFolderIsNeverStoredInto) {
    ASSERT_TRUE(MakeFolders(InProgram("Var_0002")));
    WriteText(InProgram("Var_0002/Description.txt"), "older");
    const ArchiveOutcome outcome = StoreVariant(Variant(2));
    EXPECT_EQ(outcome.step, ArchiveStep::FolderExists);
    EXPECT_EQ(FilesOf(InProgram("Var_0002")), (FileBytes{{"Description.txt", "older"}}));
    EXPECT_EQ(Utf8(ArchiveFailureLines(ArchiveAction::Store, outcome)),
              (std::vector<std::string>{"Данните не са записани в архива.",
                                        "Папката вече съществува:", InProgram("Var_0002")}));
}

// Every change of a store fails in turn: each failure leaves no folder, names the file and the
// reason, and the current state is untouched; the first run that gets through stores it all.
TEST_F(StoreVariantTest, AFailureAtAnyStepLeavesNoFolderAndSaysWhichFileAndWhy) {
    // A snapshot of the current data and settings, compared after every failed attempt.
    const FileBytes before = CurrentState();
    int failures = 0;
    for (int passing = 0;; ++passing) {
        SCOPED_TRACE(passing);
        // The fault is armed with the count of operations to let through and ENOSPC; raising the
        // count each round moves the failure one step further until the store completes.
        InjectFileFaultAfter(passing, ENOSPC);
        const ArchiveOutcome outcome = StoreVariant(Variant(1));
        // Disarmed straight after the store, so the checks below and the next round run without
        // injected faults.
        InjectFileFault(FileFault::Off, 0);
        if (outcome.Ok()) break;
        ++failures;
        EXPECT_FALSE(PathExists(InProgram("Var_0001")));
        EXPECT_FALSE(outcome.leftover);
        EXPECT_EQ(CurrentState(), before);
        const std::vector<std::string> lines =
            Utf8(ArchiveFailureLines(ArchiveAction::Store, outcome));
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(lines[0], "Данните не са записани в архива.");
        EXPECT_EQ(lines[2], outcome.path);
        EXPECT_EQ(lines[3], "Няма достатъчно място на диска.");
        // Ends the loop if the store never succeeds.
        ASSERT_LT(passing, 100);
    }
    // Folder, description (write and replace) and two changes for each of 4 data and 3
    // settings files.
    EXPECT_EQ(failures, 1 + 2 + 2 * 7);
    // Only the folder of the final successful run exists, so none of the 17 failed attempts left a
    // folder behind.
    EXPECT_EQ(VariantFolders(), std::vector<std::string>{"Var_0001"});
}

TEST_F(StoreVariantTest, AFifoInThePlaceOfADataFileIsNotCarried) {
    // A named pipe in place of a data file; the store still succeeds but does not carry it.
    ASSERT_EQ(::mkfifo(JoinPath(DataFolder(), "Rooms.csv").c_str(), 0644), 0);
    const ArchiveOutcome outcome = StoreVariant(Variant(1));
    EXPECT_TRUE(outcome.Ok());
    EXPECT_FALSE(FileExists(InProgram("Var_0001/Rooms.csv")));
}

// Builds outcomes by hand and checks only the wording, without running a store.
TEST_F(StoreVariantTest, FailureLinesForEachReason) {
    struct Case {
        ArchiveStep step;
        int error;
        const char* stepLine;
        const char* reason;
    };
    const Case cases[] = {
        {ArchiveStep::CreateFolder, EACCES, "Папката не може да бъде създадена:",
         "Достъпът е отказан."},
        {ArchiveStep::WriteDescription, EROFS, "Описанието не може да бъде записано:",
         "Дискът е защитен срещу запис."},
        {ArchiveStep::CopyFile, EIO, "Файлът не може да бъде копиран:",
         "Грешка при четене или запис на диска."},
        {ArchiveStep::CopyFile, EMLINK, "Файлът не може да бъде копиран:", "Системна грешка 31."},
    };
    for (const Case& c : cases) {
        ArchiveOutcome outcome;
        outcome.step = c.step;
        outcome.error = c.error;
        outcome.path = "/p/Data/Subjects.csv";
        // With leftover set, a fifth line reports that the incomplete variant folder could not be
        // deleted.
        outcome.leftover = true;
        EXPECT_EQ(Utf8(ArchiveFailureLines(ArchiveAction::Store, outcome)),
                  (std::vector<std::string>{"Данните не са записани в архива.", c.stepLine,
                                            "/p/Data/Subjects.csv", c.reason,
                                            "Непълната папка на варианта не можа да бъде изтрита."}));
    }
}

} // namespace
} // namespace horalis
