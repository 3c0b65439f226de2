// The main window's editing commands: each loads the timetable it needs and opens its editor.
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"

#include "tests/ui/UiFixture.h"
#include "timetable/TimetableFiles.h"

#include <QAction>

#include <memory>

namespace horalis {
namespace {

// Holds the main window so TearDown can destroy it before the base fixture's teardown.
class EditorCommandsTest : public uitest::UiTest {
protected:
    void TearDown() override {
        main.reset();
        uitest::UiTest::TearDown();
    }
    std::unique_ptr<TFMain> main;
};

TEST_F(EditorCommandsTest, EachCommandLoadsItsTimetableAndOpensItsWindow) {
    CopyDemoSchool();
    main = std::make_unique<TFMain>();
    struct Case {
        const char* command;
        const char* window;
        int kind;
    };
    // Each case names a command, the window it must open and the timetable kind that must be
    // loaded by then.
    for (const Case c : {Case{"CmEditStartTables", "FEditTimeTable", StartTimetable},
                         Case{"CmEditFinalTables", "FEditTimeTable", FinalTimetable},
                         Case{"CmPlanSubject", "FPlanSubject", StartTimetable},
                         Case{"CmExpertForm", "FExpertForm", FinalTimetable},
                         Case{"CmVerticalExpertForm", "FVerticalExpertForm", FinalTimetable}}) {
        SCOPED_TRACE(c.command);
        // Cleared so each case sees only the windows its own command opened.
        dialogs.shown.clear();
        int loaded = 0;
        // Records which timetable kind is loaded at the moment the window opens. It then rejects
        // the window so the command returns.
        dialogs.answer = [&](QDialog&) {
            loaded = Timetable().loadedKind;
            return static_cast<int>(QDialog::Rejected);
        };
        main->Command(c.command)->trigger();
        // Exactly one window must open, and it must be the named one.
        EXPECT_EQ(dialogs.shown, QStringList{QString::fromLatin1(c.window)});
        EXPECT_EQ(loaded, c.kind);
    }
    EXPECT_TRUE(messages.empty());
}

} // namespace
} // namespace horalis
