/*
 * Tests that drive the installer window the way a user would: each finds the folder edit and the
 * buttons by object name, types a target folder and clicks Install. The sandbox fixture collects
 * every message into messages, answers questions from answers, and records started programs
 * instead of running them. Each test builds archives and loose files in the source folder, runs
 * one or more installs, then checks the sequence of messages, the files in the target, the
 * temporary folder, the started program and whether the window is still visible.
 */
#include "SetupFixture.h"

#include "setup/TFMain.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace horalis::setup::testing {
namespace {

// Caption that every installer message must carry; Shown checks it on each record.
const QString kCaption = QStringLiteral(" Инсталиране");
// Lines of the final question after a successful install; answering OK starts the program.
const QStringList kDone = {QStringLiteral("Инсталацията завърши успешно."),
                           QStringLiteral("Искате ли да стартирате продукта?")};
// Question asked when the target folder already exists; answering no stops before anything is
// written.
const QStringList kFolderExists = {QStringLiteral("Въведената директория вече съществува."),
                                   QStringLiteral("Вашите файлове с данни (ако има такива)"),
                                   QStringLiteral("ще бъдат запазени."),
                                   QStringLiteral("Искате ли да продължите?")};
// Last line of each fatal error message (unpacking, copying, missing unpacker).
const QString kCannotInstall = QStringLiteral("Продуктът не може да се инсталира.");

// Fixture that adds a visible installer window to the sandbox and points its folder at the sandbox
// target.
class InstallTest : public SetupSandbox {
protected:
    // The window is built after the sandbox has set HOME and installed the hooks, because its
    // default folder comes from home. Target does not exist yet, so a plain install skips the
    // folder-exists question.
    void SetUp() override {
        SetupSandbox::SetUp();
        window = std::make_unique<TFMain>();
        window->show();
        SetFolder(target);
    }
    // The window is destroyed while the sandbox hooks and environment are still in place.
    void TearDown() override {
        window.reset();
        SetupSandbox::TearDown();
    }

    // Assumes the window has an EditFolder child; there is no null check.
    void SetFolder(const std::string& folder) {
        window->findChild<QLineEdit*>(QStringLiteral("EditFolder"))
            ->setText(QString::fromStdString(folder));
    }
    // ASSERT in a void helper leaves only the helper, so the calling test goes on after a missing
    // button.
    void Click(const char* button) {
        auto* found = window->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }
    void Install() { Click("BtnInstall"); }

    // The captions and line lists of the messages shown so far.
    std::vector<QStringList> Shown() const {
        // Only the lines are returned, so comparisons against kDone and the other lists ignore the
        // message kind; the caption is checked here on every record instead.
        std::vector<QStringList> lines;
        for (const MessageRecord& record : messages) {
            EXPECT_EQ(record.caption, kCaption);
            lines.push_back(record.lines);
        }
        return lines;
    }

    // The product as its two archives carry it, with forms in the source folder beside them.
    void MakeProduct() {
        // Entries of each kind the install sorts: program and other root files, a .ccf data file,
        // an .htm form, .jpg pictures in both letter cases, a subfolder with a file, and folder
        // entries that stay empty.
        MakeZip(In(source, "Vorlane.zip"), {{"Vorlane.exe", "program"},
                                            {"School.ccf", "data of the product"},
                                            {"Bill.htm", "bill form"},
                                            {"Checked.jpg", "checked"},
                                            {"UNCHECKED.JPG", "unchecked"},
                                            {"a.db", "short name"},
                                            {"Help/", ""},
                                            {"Help/Index.txt", "help"},
                                            {"Help/Pictures/", ""},
                                            {"Empty/", ""}});
        // An upper-case .ZIP extension is still unpacked: its Readme.txt is expected in the
        // target.
        MakeZip(In(source, "Extra.ZIP"), {{"Readme.txt", "readme"}});
        // A name that starts with a dot is neither unpacked nor copied, and its bad content causes
        // no error.
        Write(In(source, ".hidden.zip"), "not an archive, never copied");
        // A loose file that is neither an archive nor a form stays behind.
        Write(In(source, "notes.txt"), "stays in the source folder");
        // A loose form with a companion folder named after it gets that folder copied beside it
        // into Blanks; Plain.htm has none, so no Plain_files appears.
        Write(In(source, "Card.htm"), "card form");
        Write(In(source, "Card_files/logo.png"), "logo");
        Write(In(source, "Card_files/styles/card.css"), "css");
        Write(In(source, "Plain.htm"), "form without companion");
    }

    std::unique_ptr<TFMain> window;
};

TEST_F(InstallTest, NewFolderGetsEveryFileInItsPlace) {
    MakeProduct();
    Install();

    // Only the final question appears, because the target did not exist before the install.
    EXPECT_EQ(Shown(), std::vector<QStringList>{kDone});
    EXPECT_EQ(messages.back().kind, MessageKind::Question);
    // Where each file lands: .ccf goes to Data, every .htm (from the archive or loose) goes to
    // Blanks with its companion folder, .jpg in any case goes to Bill_files, and other names keep
    // their archive paths.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Vorlane.exe", "program"},
        {"a.db", "short name"},
        {"Readme.txt", "readme"},
        {"Data/School.ccf", "data of the product"},
        {"Blanks/Bill.htm", "bill form"},
        {"Blanks/Card.htm", "card form"},
        {"Blanks/Plain.htm", "form without companion"},
        {"Blanks/Card_files/logo.png", "logo"},
        {"Blanks/Card_files/styles/card.css", "css"},
        {"Bill_files/Checked.jpg", "checked"},
        {"Bill_files/UNCHECKED.JPG", "unchecked"},
        {"Help/Index.txt", "help"},
    };
    for (const auto& [name, content] : expected)
        EXPECT_EQ(Content(In(target, name)), content) << name;
    // Folder entries are created even when nothing is put into them.
    EXPECT_TRUE(FolderExists(In(target, "Help/Pictures")));
    EXPECT_TRUE(FolderExists(In(target, "Empty")));
    // Archives and stray files are not copied into the target, and Temp1 is gone after success.
    for (const char* absent :
         {"Vorlane.zip", "Extra.ZIP", ".hidden.zip", "notes.txt", "Blanks/Plain_files", "Temp1"})
        EXPECT_FALSE(std::filesystem::exists(In(target, absent))) << absent;

    // OK to the last question starts the product in its folder; the window has closed
    ASSERT_EQ(started.size(), 1u);
    // The program is started with the target as its working folder.
    EXPECT_EQ(started[0].first, In(target, "Vorlane.exe"));
    EXPECT_EQ(started[0].second, target);
    EXPECT_FALSE(window->isVisible());
    // The window still reports the temporary folder it used, though that folder has been removed.
    EXPECT_EQ(window->TemporaryFolder(), In(target, "Temp1"));
}

TEST_F(InstallTest, CancelToTheLastQuestionStartsNothing) {
    // The only question on this path is the final one, so this single no answers it.
    answers = {false};
    Install();
    EXPECT_EQ(Shown(), std::vector<QStringList>{kDone});
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(window->isVisible());
}

// With no archive at all, the fixed folders are still made and the starter hook is still called
// with the program path.
TEST_F(InstallTest, WithoutArchivesTheInstallationStillCompletes) {
    Install();
    EXPECT_EQ(Shown(), std::vector<QStringList>{kDone});
    for (const char* folder : {"Data", "Blanks", "Bill_files"})
        EXPECT_TRUE(FolderExists(In(target, folder))) << folder;
    EXPECT_FALSE(FolderExists(In(target, "Temp1")));
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, In(target, "Vorlane.exe"));
}

// Data and the program already exist, so the folder-exists question comes first.
TEST_F(InstallTest, ExistingFolderKeepsItsDataFiles) {
    Write(In(target, "Data/School.ccf"), "the user's data");
    Write(In(target, "Vorlane.exe"), "old program");
    MakeZip(In(source, "Vorlane.zip"), {{"Vorlane.exe", "new program"},
                                        {"School.ccf", "empty school"},
                                        {"Other.CCF", "new data file"},
                                        {"Sub/Local.ccf", "data below a folder"}});
    Install();

    EXPECT_EQ(Shown(), (std::vector<QStringList>{kFolderExists, kDone}));
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    // The user's existing data file is kept, while the program is replaced by the archive's copy.
    EXPECT_EQ(Content(In(target, "Data/School.ccf")), "the user's data");
    EXPECT_EQ(Content(In(target, "Vorlane.exe")), "new program");
    // Data files from the archive that are not already installed are not added to an existing
    // folder, whether at the archive root or below a subfolder.
    EXPECT_FALSE(FileExists(In(target, "Data/Other.CCF")));
    EXPECT_FALSE(FileExists(In(target, "Sub/Local.ccf")));
    EXPECT_FALSE(FolderExists(In(target, "Temp1")));
}

TEST_F(InstallTest, CancelToTheExistingFolderQuestionChangesNothing) {
    // The target exists but is empty, so the question is asked and the empty check below proves
    // nothing was written, not even Temp1.
    ASSERT_TRUE(MakeFolders(target));
    MakeZip(In(source, "Vorlane.zip"), {{"Vorlane.exe", "program"}});
    answers = {false};
    Install();
    EXPECT_EQ(Shown(), std::vector<QStringList>{kFolderExists});
    EXPECT_TRUE(std::filesystem::is_empty(target));
    // The window stays open after this no, unlike a no to the final question.
    EXPECT_TRUE(window->isVisible());
}

// Temp1 already holds the user's folder, so Temp2 is used and removed, and Temp1 is left
// untouched.
TEST_F(InstallTest, TemporaryFolderSkipsNamesInUse) {
    Write(In(target, "Temp1/mine.txt"), "the user's own folder");
    MakeZip(In(source, "Vorlane.zip"), {{"Vorlane.exe", "program"}});
    Install();
    EXPECT_EQ(window->TemporaryFolder(), In(target, "Temp2"));
    EXPECT_FALSE(FolderExists(In(target, "Temp2")));
    EXPECT_EQ(Content(In(target, "Temp1/mine.txt")), "the user's own folder");
    EXPECT_EQ(Content(In(target, "Vorlane.exe")), "program");
}

// Each archive holds one good entry and one whose name points outside the target: a relative
// parent path or an absolute path under the sandbox root.
TEST_F(InstallTest, ArchiveLeavingTheFolderIsRefused) {
    const std::string outside = In(root, "evil.txt");
    for (const std::string& bad :
         {std::string("../evil.txt"), std::string("../../evil.txt"), outside}) {
        SCOPED_TRACE(bad);
        MakeZip(In(source, "Vorlane.zip"), {{"Good.txt", "good"}, {bad, "evil"}});
        // The target is removed and a fresh window is built on every pass: a failed install closes
        // the window, and an existing target would add the folder-exists question.
        std::filesystem::remove_all(target);
        window = std::make_unique<TFMain>();
        window->show();
        SetFolder(target);
        messages.clear();
        Install();

        // The archive is first copied into Temp1 and unpacked from there, so the error names that
        // copy, not the source archive.
        const std::string archive = In(target, "Temp1/Vorlane.zip");
        EXPECT_EQ(Shown(),
                  std::vector<QStringList>({{QStringLiteral("Грешка при разархивиране на файл"),
                                             QString::fromStdString(archive), kCannotInstall}}));
        EXPECT_EQ(messages[0].kind, MessageKind::Error);
        EXPECT_FALSE(window->isVisible());
        // Neither the bad entry nor the good one is left anywhere, and the temporary folder is
        // removed.
        for (const std::string& path :
             {outside, In(target, "evil.txt"), In(root, "../evil.txt"), In(target, "Good.txt")})
            EXPECT_FALSE(FileExists(path)) << path;
        EXPECT_FALSE(FolderExists(In(target, "Temp1")));
        EXPECT_TRUE(started.empty());
    }
}

TEST_F(InstallTest, DamagedArchiveStopsTheInstallation) {
    // The content is not a zip archive; only the first line of the error is checked.
    Write(In(source, "Vorlane.zip"), "PK but not really an archive");
    Install();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Грешка при разархивиране на файл"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(FolderExists(In(target, "Temp1")));
}

// The copy into the temporary folder is made to fail by putting a folder at its destination.
TEST_F(InstallTest, FailedArchiveCopyStopsTheInstallation) {
    Write(In(source, "Vorlane.zip"), "archive");
    // a folder takes the copy's place during the pause before the copy
    bool blocked = false;
    // This clock replaces the sandbox clock for the test; the first sleep creates the blocking
    // folder, and blocked stops any retry from making it again.
    SetClock({[this] { return now; },
              [this, &blocked](unsigned ms) {
                  now += ms;
                  if (!blocked)
                      blocked = static_cast<bool>(MakeFolders(In(target, "Temp1/Vorlane.zip")));
              }});
    Install();
    // A copy error names the source archive, not its destination.
    EXPECT_EQ(Shown(), std::vector<QStringList>(
                           {{QStringLiteral("Грешка при копиране на файл."),
                             QString::fromStdString(In(source, "Vorlane.zip")), kCannotInstall}}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(FolderExists(In(target, "Temp1")));
}

TEST_F(InstallTest, MissingUnpackingFacilityIsFatal) {
    // A factory returning no unpacker makes the install fatal before the target folder is created.
    SetUnpackerFactory([] { return std::unique_ptr<Unpacker>(); });
    Install();
    EXPECT_EQ(Shown(),
              std::vector<QStringList>({{QStringLiteral("Фатална грешка."), kCannotInstall}}));
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(FolderExists(target));
}

TEST_F(InstallTest, SecondAttemptReusesTheUnpackerAndItsNewTemporaryFolder) {
    int created = 0;
    // The counter shows how many unpackers are created over both attempts.
    SetUnpackerFactory([&created] {
        ++created;
        return CreateZipUnpacker();
    });
    MakeZip(In(source, "Vorlane.zip"), {{"Vorlane.exe", "program"}});
    // A file named Data makes folder creation fail after the temporary folder exists.
    Write(In(target, "Data"), "a file where the data folder belongs");
    // Says yes to the first folder-exists question; later messages get the default yes once the
    // queue is empty.
    answers = {true};
    Install(); // fails at "Data", after the temporary folder was made
    // A folder error has no cannot-install line; the window stays open and Temp1 is kept.
    EXPECT_EQ(Shown(),
              (std::vector<QStringList>{kFolderExists,
                                        {QStringLiteral("Грешка при създаване на директория"),
                                         QString::fromStdString(In(target, "Data"))}}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(FolderExists(In(target, "Temp1")));

    EXPECT_TRUE(DeleteFileRetrying(In(target, "Data")));
    messages.clear();
    Install();
    EXPECT_EQ(Shown(), (std::vector<QStringList>{kFolderExists, kDone}));
    // The second attempt reuses the first unpacker rather than creating a new one.
    EXPECT_EQ(created, 1);
    EXPECT_EQ(Content(In(target, "Vorlane.exe")), "program");
    // the first attempt's temporary folder went before the second one was made
    EXPECT_EQ(window->TemporaryFolder(), In(target, "Temp1"));
    EXPECT_FALSE(FolderExists(In(target, "Temp1")));
    EXPECT_FALSE(FolderExists(In(target, "Temp2")));
}

TEST_F(InstallTest, CancelClosesTheWindowAndRemovesTheTemporaryFolder) {
    // Writing this file creates the target, so the first message is the folder-exists question and
    // the second is the folder error.
    Write(In(target, "Bill_files"), "a file where a folder belongs");
    answers = {true};
    Install();
    ASSERT_EQ(messages.size(), 2u);
    // The second line of the folder error is the path that could not be created.
    EXPECT_EQ(messages[1].lines.value(1), QString::fromStdString(In(target, "Bill_files")));
    ASSERT_TRUE(FolderExists(In(target, "Temp1")));
    // Cancel closes the window and removes the temporary folder left by the failed attempt.
    Click("BtnCancel");
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(FolderExists(In(target, "Temp1")));
}

TEST_F(InstallTest, FolderRefusals) {
    // Each case pairs a typed folder with the single error it must produce; the window stays open
    // either way.
    struct Case {
        std::string folder;
        QStringList lines;
    };
    Write(In(root, "file"), "a file, not a folder");
    const std::vector<Case> cases = {
        {"   ", {QStringLiteral("Моля, въведете директория.")}},
        {In(root, "file/Vorlane"),
         {QStringLiteral("Грешка при създаване на директория"),
          QString::fromStdString(In(root, "file/Vorlane"))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        messages.clear();
        SetFolder(c.folder);
        Install();
        EXPECT_EQ(Shown(), std::vector<QStringList>{c.lines});
        EXPECT_EQ(messages[0].kind, MessageKind::Error);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(InstallTest, HomeFolderSignIsExpanded) {
    // The leading ~ is expanded with HOME, which the sandbox points at its home folder.
    SetFolder("~/Products/Vorlane");
    Install();
    EXPECT_TRUE(FolderExists(In(home, "Products/Vorlane/Data")));
}

TEST_F(InstallTest, DesktopLauncherStartsTheProgram) {
    // The third field marks the entry as executable, so the native program is unpacked with its
    // exec bit and started instead of the .exe.
    MakeZip(In(source, "Vorlane.zip"),
            {{"Vorlane", "native program", true}, {"Vorlane.exe", "program"}});
    Install();
    const std::string program = In(target, "Vorlane");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, program);
    struct stat st;
    ASSERT_EQ(::stat(program.c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);

    // The launcher is written into home/Desktop, holds the name, the comment and the quoted
    // program path, and is itself executable.
    auto launcher = Content(DesktopFile());
    ASSERT_TRUE(launcher);
    EXPECT_NE(launcher->find("Name=Ambrel Vorlane\n"), std::string::npos);
    EXPECT_NE(launcher->find("Comment=Ambrel Vorlane\n"), std::string::npos);
    EXPECT_NE(launcher->find("Exec=\"" + program + "\"\n"), std::string::npos);
    ASSERT_EQ(::stat(DesktopFile().c_str(), &st), 0);
    EXPECT_NE(st.st_mode & S_IXUSR, 0u);
}

TEST_F(InstallTest, DesktopFolderNamedByTheUserDirectories) {
    // The desktop folder is read from user-dirs.dirs under XDG_CONFIG_HOME, with $HOME expanded,
    // and the default Desktop is then not used.
    Write(In(root, "config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/Работен плот\"\n");
    Install();
    EXPECT_TRUE(FileExists(In(home, "Работен плот/Ambrel Vorlane.desktop")));
    EXPECT_FALSE(FileExists(DesktopFile()));
}

TEST_F(InstallTest, FailedShortcutIsReportedAndTheInstallationGoesOn) {
    // A file where the desktop folder belongs makes the launcher fail; the error comes first and
    // the install still completes and starts the program.
    Write(In(home, "Desktop"), "a file where the desktop folder belongs");
    Install();
    EXPECT_EQ(Shown(),
              (std::vector<QStringList>{{QStringLiteral("Грешка при създаване на икона")}, kDone}));
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(InstallTest, BrowseReplacesTheFolderOnlyWhenOneIsChosen) {
    auto* edit = window->findChild<QLineEdit*>(QStringLiteral("EditFolder"));
    // The first pass returns a folder, which replaces the text; the second returns an empty
    // string, which leaves the old text.
    for (const QString& chosen : {QStringLiteral("/opt/Vorlane"), QString()}) {
        QString caption, start;
        // Replaces the sandbox browser, which fails any test that opens it, and captures the
        // caption and start folder it is given.
        SetFolderBrowser([&](QWidget*, const QString& c, const QString& s) {
            caption = c;
            start = s;
            return chosen;
        });
        edit->setText(QStringLiteral("/srv/old"));
        Click("BtnBrowse");
        EXPECT_EQ(caption, QStringLiteral(" Избор на директория"));
        EXPECT_EQ(start, QStringLiteral("/srv/old"));
        EXPECT_EQ(edit->text(), chosen.isEmpty() ? QStringLiteral("/srv/old") : chosen);
    }
}

TEST_F(InstallTest, WindowTextsAndDefaults) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Инсталиране на Ambrel Vorlane"));
    // A fresh window is needed because the fixture's window already had its folder set to target;
    // the default is home/Vorlane.
    TFMain fresh;
    EXPECT_EQ(fresh.findChild<QLineEdit*>(QStringLiteral("EditFolder"))->text(),
              QString::fromStdString(In(home, "Vorlane")));
    struct Button {
        const char* name;
        QString text;
    };
    for (const Button& b : {Button{"BtnBrowse", QStringLiteral("...")},
                            Button{"BtnInstall", QStringLiteral("Инсталиране")},
                            Button{"BtnCancel", QStringLiteral("Отказ")}}) {
        auto* button = fresh.findChild<QPushButton*>(QString::fromLatin1(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.text);
    }
    // Install is the default button, so Enter in the window runs the install.
    EXPECT_TRUE(fresh.findChild<QPushButton*>(QStringLiteral("BtnInstall"))->isDefault());
}

} // namespace
} // namespace horalis::setup::testing
