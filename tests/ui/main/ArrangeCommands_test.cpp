// The arrangement commands of the main window: each opens its window, a successful arrangement
// goes straight on to the class optimisation, and the optimisation windows need teachers and
// classes.
#include "data/SchoolData.h"
#include "optimise/OptimisationWorker.h"
#include "tests/ui/UiFixture.h"
#include "ui/arrange/TFCreateTables.h"
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace horalis {
namespace {

class ArrangeCommandsTest : public uitest::UiTest {
protected:
    // Copies the demo school before the main window is built, so every command starts from
    // filled-in data; the find window is only constructed with the main window as parent and is
    // not kept here.
    void SetUp() override {
        UiTest::SetUp();
        CopyDemoSchool();
        main = std::make_unique<TFMain>();
        new TFFind(main.get());
    }
    // The main window is destroyed before the base fixture's teardown runs.
    void TearDown() override {
        main.reset();
        UiTest::TearDown();
    }
    std::unique_ptr<TFMain> main;
};

TEST_F(ArrangeCommandsTest, EveryArrangementCommandIsBoundAndOpensItsWindow) {
    struct Case {
        const char* command;
        const char* window;
    };
    const Case cases[] = {
        {"CmCreateFinalTables", "FCreateTables"},
        {"CmOptimizeClassesTables", "FTablesStatus"},
        {"CmOptimizeTeachersTables", "FOptimizeTeachers"},
        {"CmSubjectsBlocking", "FSubjectsSettings"},
        {"CmCulturalGroupsColors", "FCulturalGroupColors"},
    };
    // The shown list is cleared on each pass, so each case expects exactly one window name, that
    // of its own command.
    for (const Case& c : cases) {
        dialogs.shown.clear();
        QAction* action = main->Command(c.command);
        ASSERT_NE(action, nullptr) << c.command;
        EXPECT_TRUE(action->isEnabled()) << c.command;
        action->trigger();
        EXPECT_EQ(dialogs.shown, QStringList({c.window})) << c.command;
    }
    // After all five windows the worker's paused count is back at exactly one.
    EXPECT_EQ(Worker().paused.load(), 1); // no window leaves the worker running
}

TEST_F(ArrangeCommandsTest, ASuccessfulArrangementOpensTheClassOptimisation) {
    // Only the arrangement dialog is accepted: OK is clicked and the handler waits up to ten
    // minutes for it to stop running. Any other dialog, such as the class optimisation window that
    // follows, is rejected at once.
    dialogs.answer = [](QDialog& dialog) {
        auto* arrange = qobject_cast<TFCreateTables*>(&dialog);
        if (arrange == nullptr) return static_cast<int>(QDialog::Rejected);
        QTest::mouseClick(arrange->BtnOk, Qt::LeftButton);
        if (!QTest::qWaitFor([arrange] { return !arrange->Running(); }, 600000))
            return static_cast<int>(QDialog::Rejected);
        return arrange->result();
    };
    main->Command("CmCreateFinalTables")->trigger();
    EXPECT_EQ(dialogs.shown, QStringList({"FCreateTables", "FTablesStatus"}));
    ASSERT_FALSE(messages.empty());
    // The last message's second line holds the closing words of the success message.
    EXPECT_EQ(messages.back().lines.value(1), QStringLiteral("приключи успешно."));
}

TEST_F(ArrangeCommandsTest, TheOptimisationWindowsNeedTeachersAndClasses) {
    // With the teacher list empty, neither optimisation command shows a window.
    Data().teachers.Clear();
    main->Command("CmOptimizeClassesTables")->trigger();
    main->Command("CmOptimizeTeachersTables")->trigger();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
} // namespace horalis
