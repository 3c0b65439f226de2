// Giving a variant back: exactly its bytes, the replaced state kept as a new variant, and a
// failure at any step changes nothing.
#include "archive/ArchiveTexts.h"
#include "platform/Codec1251.h"
#include "tests/archive/ArchiveFixture.h"

#include <cerrno>

namespace horalis {
namespace {

using testing::ArchiveTest;
using testing::CurrentState;
using testing::FileBytes;
using testing::FilesOf;
using testing::Variant;
using testing::VariantFolders;

// Two snapshots frame each test: stored, taken before Var_0001 is stored, and changed, taken after
// the user's later edits.
class RestoreVariantTest : public ArchiveTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ArchiveTest::SetUp());
        // notes.txt is in the data folder but is not carried by any variant; Carried drops it and
        // a restore leaves it alone.
        WriteData("notes.txt", "not part of any variant");
        // Taken before StoreVariant, so it matches what Var_0001 holds plus notes.txt.
        stored = CurrentState();
        ASSERT_TRUE(StoreVariant(Variant(1, "stored")).Ok());
        // The user goes on working: data and timetable change, a final timetable appears,
        // a table is emptied, the settings change and the regulation table goes.
        WriteData("Subjects.csv", "id;name\r\n1;Math\r\n2;Art\r\n");
        // Horalis2.bin exists only in the changed state, so a restore must remove it.
        WriteData("Horalis2.bin", std::string(4304, '\x09'));
        ASSERT_TRUE(DeleteFileRetrying(JoinPath(DataFolder(), "Classes.csv")));
        WriteData("notes.txt", "notes of today");
        WriteProgram("School.cfg", std::string(64, '\x15'));
        ASSERT_TRUE(DeleteFileRetrying(InProgram("Naredba6.csv")));
        // Every failed restore below must leave exactly this state.
        changed = CurrentState();
    }

    // The files a variant carries, from a state snapshot.
    static FileBytes Carried(const FileBytes& state) {
        // Strips "Data/" so program and data files sit side by side as in a variant folder. For
        // example, "Data/Subjects.csv" becomes "Subjects.csv".
        FileBytes carried;
        for (const auto& [name, bytes] : state) {
            if (name == "notes.txt" || name == "Data/notes.txt") continue;
            const std::string plain = name.rfind("Data/", 0) == 0 ? name.substr(5) : name;
            carried[plain] = bytes;
        }
        return carried;
    }

    FileBytes stored, changed;
};

// Restoring Var_0001 first stores the current state as the next free number, Var_0002, and
// outcome.folder names it.
TEST_F(RestoreVariantTest, GivesBackTheStoredBytesAndKeepsTheStateItReplaced) {
    const ArchiveOutcome outcome = RestoreVariant(Variant(1));
    ASSERT_TRUE(outcome.Ok()) << outcome.path;
    EXPECT_EQ(outcome.folder, InProgram("Var_0002"));

    FileBytes expected = stored;
    expected["Data/notes.txt"] = "notes of today"; // not a data file: left alone
    EXPECT_EQ(CurrentState(), expected);
    EXPECT_FALSE(FileExists(JoinPath(DataFolder(), "Horalis2.bin")));

    // The safety variant holds the carried files of the changed state plus an automatic
    // description in cp1251.
    FileBytes safety = Carried(changed);
    safety["Description.txt"] =
        Utf8ToCp1251("Автоматичен запис преди възстановяване на Var_0001");
    EXPECT_EQ(FilesOf(InProgram("Var_0002")), safety);
    EXPECT_EQ(VariantFolders(), (std::vector<std::string>{"Var_0001", "Var_0002"}));
    EXPECT_FALSE(PathExists(InProgram(".restore")));

    std::vector<std::string> lines;
    for (const std::string& line : RestoredLines(outcome.folder)) lines.push_back(Cp1251ToUtf8(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Данните са копирани успешно.",
                                               "Предишните данни са записани в Var_0002."}));
}

// Each restore adds a safety variant, so two restores leave three folders. Restoring the first
// safety variant brings back the changed state byte for byte, notes included.
TEST_F(RestoreVariantTest, RestoringTheSafetyVariantUndoesTheRestore) {
    ASSERT_TRUE(RestoreVariant(Variant(1)).Ok());
    ASSERT_TRUE(RestoreVariant(Variant(2)).Ok());
    EXPECT_EQ(CurrentState(), changed);
    EXPECT_EQ(VariantFolders(), (std::vector<std::string>{"Var_0001", "Var_0002", "Var_0003"}));
}

// A settings file absent from the variant is deleted from the program folder and is not put into
// the data folder.
TEST_F(RestoreVariantTest, AVariantWithoutSettingsFilesRemovesThem) {
    ASSERT_TRUE(DeleteFileRetrying(InProgram("Var_0001/Horalis.cfg")));
    ASSERT_TRUE(DeleteFileRetrying(InProgram("Var_0001/Naredba6.csv")));
    WriteProgram("Naredba6.csv", "present now");
    ASSERT_TRUE(RestoreVariant(Variant(1)).Ok());
    EXPECT_FALSE(FileExists(InProgram("Horalis.cfg")));
    EXPECT_FALSE(FileExists(InProgram("Naredba6.csv")));
    EXPECT_FALSE(FileExists(JoinPath(DataFolder(), "Naredba6.csv")));
    EXPECT_EQ(testing::ReadText(InProgram("School.cfg")), stored.at("School.cfg"));
}

// No safety variant is stored when the variant folder is missing, and the message names the
// missing path.
TEST_F(RestoreVariantTest, AMissingVariantChangesNothingAndStoresNothing) {
    const ArchiveOutcome outcome = RestoreVariant(Variant(9));
    EXPECT_EQ(outcome.step, ArchiveStep::FolderMissing);
    EXPECT_EQ(CurrentState(), changed);
    EXPECT_EQ(VariantFolders(), std::vector<std::string>{"Var_0001"});
    std::vector<std::string> lines;
    for (const std::string& line : ArchiveFailureLines(ArchiveAction::Restore, outcome))
        lines.push_back(Cp1251ToUtf8(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Данните не са възстановени.",
                                               "Папката на варианта не съществува:",
                                               InProgram("Var_0009")}));
}

// A stale file in the staging folder must not reach the restored data.
TEST_F(RestoreVariantTest, ALeftoverStagingFolderIsClearedFirst) {
    ASSERT_TRUE(MakeFolders(InProgram(".restore/new")));
    testing::WriteText(InProgram(".restore/new/Subjects.csv"), "stale");
    ASSERT_TRUE(RestoreVariant(Variant(1)).Ok());
    EXPECT_EQ(CurrentState().at("Data/Subjects.csv"), stored.at("Data/Subjects.csv"));
}

// Every change of a restore fails in turn (the safety store, the staging copies, each move into
// place): each failure leaves every current file byte-identical, leaves no new variant behind
// and tells the user; the first run that gets through restores the variant.
TEST_F(RestoreVariantTest, AFailureAtAnyStepLeavesEveryCurrentFileAsItWas) {
    // Each run lets passing file changes succeed and fails the next with EACCES. The loop ends at
    // the first run that succeeds, and the cap of 200 stops it from running forever. Each run
    // starts from changed only because the run before left that state and no Var_0002.
    std::set<ArchiveStep> stepsSeen;
    for (int passing = 0;; ++passing) {
        SCOPED_TRACE(passing);
        InjectFileFaultAfter(passing, EACCES);
        const ArchiveOutcome outcome = RestoreVariant(Variant(1));
        InjectFileFault(FileFault::Off, 0);
        if (outcome.Ok()) break;
        stepsSeen.insert(outcome.step);
        EXPECT_EQ(CurrentState(), changed);
        EXPECT_EQ(VariantFolders(), std::vector<std::string>{"Var_0001"});
        const std::vector<std::string> lines =
            ArchiveFailureLines(ArchiveAction::Restore, outcome);
        // At least the headline, the unchanged-data line, something naming the failure and the
        // error text, which comes last.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(Cp1251ToUtf8(lines[0]), "Данните не са възстановени.");
        EXPECT_EQ(Cp1251ToUtf8(lines[1]), "Текущите данни са без промяна.");
        EXPECT_EQ(Cp1251ToUtf8(lines.back()), "Достъпът е отказан.");
        ASSERT_LT(passing, 200);
    }
    // Every step of a restore must have been hit by some failure.
    EXPECT_EQ(stepsSeen, (std::set<ArchiveStep>{ArchiveStep::StoreCurrent, ArchiveStep::CreateFolder,
                                                ArchiveStep::CopyFile, ArchiveStep::MoveIntoPlace}));
    FileBytes expected = stored;
    expected["Data/notes.txt"] = "notes of today";
    EXPECT_EQ(CurrentState(), expected);
}

// When every change fails, the very first step, storing the current state, is the one reported.
TEST_F(RestoreVariantTest, EveryChangeFailingChangesNothing) {
    InjectFileFault(FileFault::Every, ENOSPC);
    const ArchiveOutcome outcome = RestoreVariant(Variant(1));
    InjectFileFault(FileFault::Off, 0);
    EXPECT_EQ(outcome.step, ArchiveStep::StoreCurrent);
    EXPECT_EQ(CurrentState(), changed);
    EXPECT_EQ(VariantFolders(), std::vector<std::string>{"Var_0001"});
}

} // namespace
} // namespace horalis

namespace horalis {
namespace {

// The outcome is built by hand, so this checks only the texts. A PutBack failure reads as a
// partial restore and names the variant holding the former state, and EIO maps to the disk read or
// write line.
TEST(RestoreFailureLines, AFailedPutBackNamesTheVariantThatKeepsTheFormerState) {
    ArchiveOutcome outcome;
    outcome.step = ArchiveStep::PutBack;
    outcome.path = "/p/Data/Subjects.csv";
    outcome.error = EIO;
    outcome.folder = "/p/Var_0004";
    std::vector<std::string> lines;
    for (const std::string& line : ArchiveFailureLines(ArchiveAction::Restore, outcome))
        lines.push_back(Cp1251ToUtf8(line));
    EXPECT_EQ(lines, (std::vector<std::string>{"Данните са възстановени частично.",
                                               "Файлът не може да бъде върнат:",
                                               "/p/Data/Subjects.csv",
                                               "Грешка при четене или запис на диска.",
                                               "Предишните данни са в Var_0004."}));
}

} // namespace
} // namespace horalis
