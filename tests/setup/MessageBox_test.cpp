// The shared message routine, the exception box and the Windows-1251 text helpers.
#include "platform/Codec1251.h"
#include "ui/base/ExceptionBox.h"
#include "ui/base/MessageBox.h"
#include "ui/base/Text1251.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>
#include <stdexcept>
#include <vector>

namespace horalis {
namespace {

// Routes ShowMessage through a hook that records each record and returns answer instead of showing
// a box.
class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMessageHook([this](const MessageRecord& record) {
            shown.push_back(record);
            return answer;
        });
    }
    // An empty hook removes this one, so later tests do not write into a destroyed fixture.
    void TearDown() override { SetMessageHook({}); }

    std::vector<MessageRecord> shown;
    bool answer = true;
};

// Lines past the fifth are dropped (six lines become five), and Text joins the kept lines with CR
// LF.
TEST_F(MessageBoxTest, LinesAreJoinedByCrLfAndCutAtFive) {
    ShowMessage(MessageKind::Information, {QStringLiteral("Първи"), QStringLiteral("Втори")});
    ShowMessage(MessageKind::Warning, {"1", "2", "3", "4", "5", "6"});
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].Text(), QStringLiteral("Първи\r\nВтори"));
    EXPECT_EQ(shown[0].kind, MessageKind::Information);
    EXPECT_EQ(shown[1].lines, QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(shown[1].kind, MessageKind::Warning);
}

// Without a caption argument the main window caption is used; a given caption replaces it.
TEST_F(MessageBoxTest, CaptionDefaultsToTheMainWindowCaption) {
    ShowMessage(MessageKind::Error, {QStringLiteral("Грешка")});
    ShowMessage(MessageKind::Error, {QStringLiteral("Грешка")}, QStringLiteral(" Инсталиране"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, QStringLiteral(" Седмично разписание"));
    EXPECT_EQ(shown[1].caption, QStringLiteral(" Инсталиране"));
}

// For a question, ShowMessage returns whatever the hook answered, both yes and no.
TEST_F(MessageBoxTest, QuestionAnswerComesBack) {
    for (bool given : {true, false}) {
        answer = given;
        EXPECT_EQ(ShowMessage(MessageKind::Question, {QStringLiteral("Да продължа ли?")}), given);
    }
    EXPECT_EQ(shown.back().kind, MessageKind::Question);
}

// An object whose event handler throws what it is given.
class Thrower : public QObject {
public:
    // The action is kept and run on each User event.
    explicit Thrower(std::function<void()> action) : action_(std::move(action)) {}
    bool event(QEvent* event) override {
        // After the action, the base handler still runs so other events are handled normally.
        if (event->type() == QEvent::User) action_();
        return QObject::event(event);
    }

private:
    std::function<void()> action_;
};

TEST_F(MessageBoxTest, ExceptionReachingTheLoopIsShownAndTheLoopGoesOn) {
    // Requires the test program's application object to be a GuardedApplication, which catches
    // exceptions from event handlers.
    auto* app = qobject_cast<GuardedApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    struct Case {
        std::function<void()> action;
        QString text;
    };
    // A message gets a full stop added unless it already ends with one; a throw of something that
    // is not a std::exception gives one empty line.
    const Case cases[] = {
        {[] { throw std::runtime_error("Disk full"); }, QStringLiteral("Disk full.")},
        {[] { throw std::runtime_error("Done."); }, QStringLiteral("Done.")},
        {[] { throw 42; }, QString()},
    };
    app->SetExceptionCaption(QStringLiteral(" Инсталиране"));
    for (const Case& c : cases) {
        shown.clear();
        Thrower thrower(c.action);
        QEvent event(QEvent::User);
        // sendEvent delivers at once, so the exception has been caught and shown when it returns.
        QCoreApplication::sendEvent(&thrower, &event);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, MessageKind::Error);
        EXPECT_EQ(shown[0].caption, QStringLiteral(" Инсталиране"));
        EXPECT_EQ(shown[0].lines, QStringList{c.text});
    }
    // Clears the caption again so later tests see the default.
    app->SetExceptionCaption({});
    shown.clear();
    ShowCurrentException(); // outside a catch block: nothing to show
    EXPECT_TRUE(shown.empty());
}

TEST(Text1251, ConvertsBothWays) {
    // Text is converted to Windows-1251 bytes and back in both directions; a character outside the
    // code page becomes "?".
    const std::string bytes = Utf8ToCp1251("Химия 10 а");
    EXPECT_EQ(FromCp1251(bytes), QStringLiteral("Химия 10 а"));
    EXPECT_EQ(ToCp1251(QStringLiteral("Химия 10 а")), bytes);
    EXPECT_EQ(ToCp1251(QStringLiteral("日")), "?");
    EXPECT_EQ(FromCp1251(std::string_view("\x88", 1)), QStringLiteral("€"));
}

} // namespace
} // namespace horalis
