// The small pieces of the dialogs: the check list with its "All" / "None" buttons, the colour
// panel with its "..." button and the font text with the font chooser.
#include "ui/base/CheckList.h"
#include "ui/base/ColourPanel.h"
#include "ui/base/FontText.h"
#include "ui/base/ModalDialog.h"

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QFontDialog>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace horalis {
namespace {

// The panel gives its list and its two buttons the object names passed to its constructor, so the
// test finds each child by those names.
TEST(CheckListTest, AllAndNoneCheckEveryItemAndCheckedObjectsKeepListOrder) {
    CheckListPanel panel(QStringLiteral("За кои паралелки"), QStringLiteral("ChkListClasses"),
                         QStringLiteral("SpBtnClassAll"), QStringLiteral("SpBtnClassNone"));
    CheckList* list = panel.findChild<CheckList*>(QStringLiteral("ChkListClasses"));
    // ASSERT stops the test here if no child has the list's name, before the null pointer is used.
    ASSERT_NE(list, nullptr);
    list->AddItem(QStringLiteral("5 а"), 501);
    list->AddItem(QStringLiteral("5 б"), 502, true);
    list->AddItem(QStringLiteral("6 а"), 601);
    // The third AddItem argument checks the item when it is added, so only "5 б" starts checked
    // and the count is 1.
    EXPECT_EQ(list->CheckedCount(), 1);
    EXPECT_EQ(list->ObjectAt(2), 601);
    // Index 9 is past the three items, and the test expects 0 for it rather than a failure.
    EXPECT_EQ(list->ObjectAt(9), 0);
    QTest::mouseClick(panel.findChild<QToolButton*>(QStringLiteral("SpBtnClassAll")),
                      Qt::LeftButton);
    // "All" checks every item, including the one already checked, and the objects come back in
    // list order.
    EXPECT_EQ(list->CheckedObjects(), (std::vector<qintptr>{501, 502, 601}));
    QTest::mouseClick(panel.findChild<QToolButton*>(QStringLiteral("SpBtnClassNone")),
                      Qt::LeftButton);
    EXPECT_EQ(list->CheckedCount(), 0);
    list->SetChecked(2, true);
    list->SetChecked(0, true);
    // Index 2 is checked before index 0, yet the result is {501, 601}, so CheckedObjects follows
    // the order of the items, not the order of the checks.
    EXPECT_EQ(list->CheckedObjects(), (std::vector<qintptr>{501, 601}));
}

class ColourPanelTest : public ::testing::Test {
protected:
    // The hook set in a test lambda captures that test's locals, so clearing it after each test
    // keeps a later dialog from calling it.
    void TearDown() override { SetDialogHook({}); }
    ColourPanel panel{QStringLiteral("Pnl1"), QStringLiteral("Btn1")};
};

TEST_F(ColourPanelTest, TheButtonOpensTheChooserAndATakenColourFillsTheSwatch) {
    panel.SetColour(QColor(128, 255, 128));
    QSignalSpy changed(&panel, &ColourPanel::ColourChanged);
    QStringList opened;
    // With a hook set, the opened dialog is handed to this lambda, and its return value is taken
    // as the dialog's result.
    SetDialogHook([&](QDialog& dialog) {
        opened << dialog.objectName();
        // A reference dynamic_cast throws std::bad_cast if the dialog is not a colour chooser,
        // which fails the test.
        auto& chooser = dynamic_cast<QColorDialog&>(dialog);
        EXPECT_EQ(chooser.currentColor(), QColor(128, 255, 128)); // opens on the current colour
        chooser.setCurrentColor(QColor(10, 20, 30));
        return static_cast<int>(QDialog::Accepted);
    });
    QTest::mouseClick(panel.findChild<QToolButton*>(QStringLiteral("Btn1")), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"ColourDialog"}));
    EXPECT_EQ(panel.Colour(), QColor(10, 20, 30));
    // The swatch is the frame named by the first constructor argument, and it shows the colour
    // through its Window palette role.
    EXPECT_EQ(panel.findChild<QFrame*>(QStringLiteral("Pnl1"))->palette().color(QPalette::Window),
              QColor(10, 20, 30));
    // SetColour ran before the spy existed, so the one counted signal is the accepted choice.
    EXPECT_EQ(changed.count(), 1);
    // cancelled: nothing changes
    SetDialogHook([](QDialog& dialog) {
        dynamic_cast<QColorDialog&>(dialog).setCurrentColor(Qt::red);
        return static_cast<int>(QDialog::Rejected);
    });
    // Called directly, ChooseColour returns false on Rejected, and the red set inside the chooser
    // must not reach the panel or fire a signal.
    EXPECT_FALSE(panel.ChooseColour());
    EXPECT_EQ(panel.Colour(), QColor(10, 20, 30));
    EXPECT_EQ(changed.count(), 1);
}

TEST(FontTextTest, NamesTheFamilySizeAndStyle) {
    struct Case {
        bool bold;
        bool italic;
        const char* text;
    };
    // Expected form is "family, N pt", with ", Bold" always placed before ", Italic".
    const Case cases[] = {{false, false, "Tahoma, 9 pt"},
                          {true, false, "Tahoma, 9 pt, Bold"},
                          {false, true, "Tahoma, 9 pt, Italic"},
                          {true, true, "Tahoma, 9 pt, Bold, Italic"}};
    for (const Case& c : cases)
        EXPECT_EQ(FontText(QStringLiteral("Tahoma"), 9, c.bold, c.italic), QString(c.text));
    QFont font(QStringLiteral("Courier New"), 12);
    font.setBold(true);
    // The family is read back from the QFont because Qt may resolve "Courier New" to another
    // installed family.
    EXPECT_EQ(FontText(font), QStringLiteral("%1, 12 pt, Bold").arg(font.family()));
}

TEST(FontTextTest, TheChooserGivesTheTakenFontOnlyWhenAccepted) {
    QFont font(QStringLiteral("Tahoma"), 9);
    SetDialogHook([](QDialog& dialog) {
        QFont chosen = dynamic_cast<QFontDialog&>(dialog).currentFont();
        chosen.setPointSize(14);
        dynamic_cast<QFontDialog&>(dialog).setCurrentFont(chosen);
        return static_cast<int>(QDialog::Rejected);
    });
    // The rejected hook sets 14 pt in the chooser, but the caller's font must keep its 9 pt.
    EXPECT_FALSE(ChooseFont(font, nullptr));
    EXPECT_EQ(font.pointSize(), 9);
    SetDialogHook([](QDialog& dialog) {
        QFont chosen = dynamic_cast<QFontDialog&>(dialog).currentFont();
        chosen.setPointSize(14);
        dynamic_cast<QFontDialog&>(dialog).setCurrentFont(chosen);
        return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_TRUE(ChooseFont(font, nullptr));
    EXPECT_EQ(font.pointSize(), 14);
    // There is no fixture here with a TearDown, so the hook is cleared inline.
    SetDialogHook({});
}

} // namespace
} // namespace horalis
