// The life of the program: window placement on the screen, the busy box, the demo school offered
// to an empty program folder, and the single running copy (the built program started twice as
// processes).
#include "ui/base/TFWait.h"
#include "ui/base/WindowPlacement.h"
#include "ui/main/Startup.h"

#include "tests/ui/UiFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FileFaults.h"

#include <QLabel>
#include <QProcess>
#include <QThread>
#include <QWidget>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace horalis {
namespace {

TEST(WindowPlacementTest, StoredMainWindowPlacementIsCorrectedOntoTheScreen) {
    const QSize screen(1600, 1000);
    const struct {
        QRect stored;
        QRect placed;
    } cases[] = {
        {{10, 20, 800, 600}, {10, 20, 800, 600}},
        {{10, 20, 150, 600}, {10, 20, 1520, 600}},   // too narrow: screen width - 80
        {{10, 20, 1600, 600}, {10, 20, 1520, 600}},  // not below the screen width
        {{1000, 20, 801, 600}, {399, 20, 801, 600}}, // past the right edge: centred
        {{10, 20, 800, 150}, {10, 20, 800, 920}},    // too low: screen height - 80
        {{10, 700, 800, 400}, {10, 300, 800, 400}},  // past the bottom edge: centred
        {{-900, 20, 800, 600}, {400, 20, 800, 600}}, // wholly left of the screen: centred
        {{-8, -8, 800, 600}, {-8, -8, 800, 600}},    // partly off the screen stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.x() * 10000 + c.stored.width());
        EXPECT_EQ(MainWindowRect(c.stored, screen), c.placed);
    }
}

TEST(WindowPlacementTest, WindowPositionsAreKeptOnTheScreen) {
    const QSize screen(1600, 1000);
    const QSize window(300, 200);
    EXPECT_EQ(PositionOnScreen({100, 100}, window, screen), QPoint(100, 100));
    EXPECT_EQ(PositionOnScreen({-5, -7}, window, screen), QPoint(0, 0));
    EXPECT_EQ(PositionOnScreen({1500, 900}, window, screen), QPoint(1300, 800));
    EXPECT_EQ(PositionOnScreen({1500, 900}, QSize(2000, 1200), screen), QPoint(0, 0));
}

class BusyBoxTest : public ::testing::Test {
protected:
    void TearDown() override { HideBusyBox(0); }
    testing::FakeClock clock;
    uint64_t& now = clock.now;
    QWidget owner;
};

TEST_F(BusyBoxTest, ShowsItsOwnTextsUnlessGivenOthers) {
    ShowBusyBox(&owner);
    ASSERT_NE(BusyBox(), nullptr);
    EXPECT_TRUE(BusyBox()->isVisible());
    EXPECT_EQ(BusyBox()->windowTitle(), QStringLiteral(" Седмично разписание"));
    EXPECT_EQ(BusyBox()->LblText1->text(), QStringLiteral("Генериране на справка..."));
    EXPECT_EQ(BusyBox()->LblText2->text(), QStringLiteral("Моля, почакайте."));
    ShowBusyBox(&owner, QStringLiteral(" Експорт"), QStringLiteral("Търсене на програмите..."));
    EXPECT_EQ(BusyBox()->windowTitle(), QStringLiteral(" Експорт"));
    EXPECT_EQ(BusyBox()->LblText1->text(), QStringLiteral("Търсене на програмите..."));
    EXPECT_EQ(BusyBox()->LblText2->text(), QStringLiteral("Моля, почакайте."));
    // only one busy box at a time
    EXPECT_EQ(owner.findChildren<TFWait*>().size(), 1);
}

TEST_F(BusyBoxTest, HidingWaitsForTheMinimumTime) {
    ShowBusyBox(&owner);
    now += 300;
    HideBusyBox(500);
    EXPECT_NE(BusyBox(), nullptr);
    now += 200;
    HideBusyBox(500);
    EXPECT_EQ(BusyBox(), nullptr);
    ShowBusyBox(&owner);
    HideBusyBox(0);
    EXPECT_EQ(BusyBox(), nullptr);
    HideBusyBox(0); // nothing shown: nothing happens
}

// The first start of an installed program whose folder holds no school yet.
class ExampleSchoolOfferTest : public uitest::UiTest {
protected:
    const std::string example = testing::DemoSchoolPath();
    std::string Classes() const { return DataPath("Classes.csv"); }
};

TEST_F(ExampleSchoolOfferTest, AnEmptyFolderIsAskedAndGetsTheDemoSchoolOnlyWhenTheUserAgrees) {
    const QStringList question{
        QStringLiteral("В програмната папка още няма данни за училище."),
        QStringLiteral("Да се заредят ли данните на демонстрационното училище?")};
    answer = false;
    EXPECT_FALSE(OfferExampleSchool(example, folder.Path()));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, question);
    EXPECT_FALSE(std::filesystem::exists(Classes()));

    answer = true;
    EXPECT_TRUE(OfferExampleSchool(example, folder.Path()));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(uitest::ReadText(Classes()), uitest::ReadText(example + "/Data/Classes.csv"));

    // a folder with a school, or an installation without the demo school: nothing is asked
    EXPECT_FALSE(OfferExampleSchool(example, folder.Path()));
    EXPECT_FALSE(OfferExampleSchool("", testing::TempFolder().Path()));
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ExampleSchoolOfferTest, ACopyThatFailsNamesTheFile) {
    InjectFileFaultAfter(1, ENOSPC); // the Data folder is made, its first file is not written
    EXPECT_FALSE(OfferExampleSchool(example, folder.Path()));
    ASSERT_EQ(messages.size(), 2u);
    const QStringList& lines = messages[1].lines;
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Грешка при запис на файла."));
    EXPECT_TRUE(lines[1].startsWith(QString::fromStdString(folder / "Data/"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("No space left on device"));
}

// The single running copy, with the built program.
class SecondInstanceTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        CopyDemoSchool();
        runtime = folder / "run";
        std::filesystem::create_directory(runtime);
        ::chmod(runtime.c_str(), 0700);
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("HORALIS_HOME", QString::fromStdString(folder.Path()));
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        environment.insert("HORALIS_MESSAGE_LOG", QString::fromStdString(folder / "messages.txt"));
    }
    void TearDown() override {
        for (QProcess* process : {&first, &later}) {
            if (process->state() == QProcess::NotRunning) continue;
            process->kill();
            process->waitForFinished(10000);
        }
        uitest::UiTest::TearDown();
    }
    void Launch(QProcess& process) {
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(HORALIS_BINARY_DIR "/ui/app/Horalis"), {});
        ASSERT_TRUE(process.waitForStarted(30000));
    }
    // The process holding the guard's lock (from /proc/locks), 0 when none. Waits up to 60 s
    // for the given process to take it.
    qint64 LockHolder(qint64 expected) const {
        const std::string lock = runtime + "/" + kInstanceGuardName + ".lock";
        for (int attempt = 0; attempt < 600; ++attempt) {
            struct stat info {};
            if (::stat(lock.c_str(), &info) == 0) {
                const std::string inode = ":" + std::to_string(info.st_ino) + " ";
                std::istringstream locks(uitest::ReadText("/proc/locks"));
                for (std::string line; std::getline(locks, line);) {
                    if (line.find(inode) == std::string::npos) continue;
                    std::istringstream fields(line);
                    std::string number, kind, mode, access;
                    qint64 pid = 0;
                    fields >> number >> kind >> mode >> access >> pid;
                    if (pid == expected) return pid;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return 0;
    }

    std::string runtime;
    QProcessEnvironment environment;
    QProcess first;
    QProcess later;
};

TEST_F(SecondInstanceTest, ASecondStartIsRefusedWithExitCodeZero) {
    Launch(first);
    ASSERT_EQ(LockHolder(first.processId()), first.processId());
    Launch(later);
    ASSERT_TRUE(later.waitForFinished(60000));
    EXPECT_EQ(later.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(later.exitCode(), 0);
    EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(uitest::ReadText(folder / "messages.txt"))),
              "Програмата вече е стартирана.\n");
    EXPECT_EQ(first.state(), QProcess::Running); // the running copy is not disturbed

    // a copy that dies leaves no lock behind
    first.kill();
    ASSERT_TRUE(first.waitForFinished(10000));
    Launch(later);
    EXPECT_EQ(LockHolder(later.processId()), later.processId());
}

} // namespace
} // namespace horalis
