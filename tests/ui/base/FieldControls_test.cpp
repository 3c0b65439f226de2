// The field checks bound to widgets: the message lines of each problem, the values, the focus
// moved to the field, and the fitting of names in real font metrics.
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "util/ValueTypes.h"

#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

namespace horalis {
namespace {

class FieldControlsTest : public ::testing::Test {
protected:
    // Returns the lines of the latest message, or an empty list when none was shown, so a test can
    // check the wording without indexing an empty vector.
    QStringList LastLines() const { return shown.empty() ? QStringList() : shown.back().lines; }

    uitest::MessageRecorder recorder;
    // Binds to the recorder's vector, which works because recorder is declared first and is built
    // before this reference.
    std::vector<MessageRecord>& shown = recorder.shown;
    QLineEdit edit;
};

// The expected lines for a required field left empty, with the field caption in quotes on the
// first line.
const QStringList kMustBeFilled = {QStringLiteral("Полето \"Номер\""),
                                   QStringLiteral("трябва да бъде попълнено.")};
const QStringList kInvalid = {QStringLiteral("Невалидни данни"),
                              QStringLiteral("в поле \"Номер\".")};

TEST_F(FieldControlsTest, TextFieldsOfTheTypesTheDialogsUse) {
    // The cases show that "-" and blanks count as empty, that a number field keeps "0012" as typed
    // while an integer field turns "+007" into "7", and that text is trimmed.
    const struct {
        const char* text;
        int type;
        bool required;
        bool ok;
        const char* value;   // when ok
        QStringList message; // when not ok
    } cases[] = {
        {"-", kTypeNumber, true, false, "", kMustBeFilled},
        {"  ", kTypeNumber, true, false, "", kMustBeFilled},
        {"-", kTypeNumber, false, true, "", {}},
        {"12a", kTypeNumber, true, false, "", kInvalid},
        {"0012", kTypeNumber, true, true, "0012", {}},
        {"-5", kTypeInteger, true, true, "-5", {}},
        {"+007", kTypeInteger, true, true, "7", {}},
        {"5-", kTypeInteger, true, false, "", kInvalid},
        {"3,5", kTypeInteger, true, false, "", kInvalid},
        {" Химия ", kTypeText, true, true, "Химия", {}},
    };
    // Each case starts with no messages and the value "unchanged", so a failed check is seen to
    // leave the output alone and to show exactly one error.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shown.clear();
        edit.setText(QString::fromUtf8(c.text));
        QString value = QStringLiteral("unchanged");
        EXPECT_EQ(CheckTextField(&edit, QStringLiteral("Номер"), c.type, c.required, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, QString::fromUtf8(c.value));
            EXPECT_TRUE(shown.empty());
        } else {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].lines, c.message);
            EXPECT_EQ(shown[0].kind, MessageKind::Error);
            // Error messages carry the caption returned by MainCaption().
            EXPECT_EQ(shown[0].caption, MainCaption());
            EXPECT_EQ(value, QStringLiteral("unchanged"));
        }
    }
}

TEST_F(FieldControlsTest, MustBeFilledWithoutCaptionNamesNoField) {
    edit.clear();
    QString value;
    // With an empty caption, the quoted name is left out and the first line is just "Полето".
    EXPECT_FALSE(CheckTextField(&edit, {}, kTypeText, true, value));
    EXPECT_EQ(LastLines(), QStringList({"Полето", "трябва да бъде попълнено."}));
}

TEST_F(FieldControlsTest, NumberFieldsAndTheirRanges) {
    // Both bounds are inclusive, so 1 and 13 pass while 0 and 14 fail; when lower >= upper, as
    // with 0,0 and 5,5, there is no range, so 99999 and -40 pass; an empty optional field gives 0.
    const struct {
        const char* text;
        bool required;
        int lower, upper;
        bool ok;
        int value;
    } cases[] = {
        {"14", true, 1, 13, false, 0},
        {"13", true, 1, 13, true, 13},
        {"1", true, 1, 13, true, 1},
        {"0", true, 1, 13, false, 0},
        {"99999", true, 0, 0, true, 99999},
        {"-40", true, 5, 5, true, -40}, // lower >= upper: no range
        {"", false, 1, 13, true, 0},
        {"", true, 1, 13, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shown.clear();
        edit.setText(QString::fromUtf8(c.text));
        // The -1 start value is compared only on success, because a failed check's output is not
        // asserted here.
        int value = -1;
        EXPECT_EQ(
            CheckNumberField(&edit, QStringLiteral("Клас"), c.required, c.lower, c.upper, value),
            c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
        }
        // Each failure shows exactly one message and each success shows none.
        EXPECT_EQ(shown.size(), c.ok ? 0u : 1u);
    }
    edit.setText(QStringLiteral("14"));
    int value = 0;
    CheckNumberField(&edit, QStringLiteral("Клас"), true, 1, 13, value);
    // The range message has three lines: a heading, the quoted field, and the bounds.
    EXPECT_EQ(LastLines(),
              QStringList({"Допустимите стойности", "в полето \"Клас\"", "са от 1 до 13."}));
}

TEST_F(FieldControlsTest, ListFieldsTakeTheNumberOfTheMatchingItem) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItem(QStringLiteral("-"), 0);
    combo.addItem(QStringLiteral("Сутрин"), 1);
    combo.addItem(QStringLiteral("Следобед"), 2);
    combo.addItem(QStringLiteral("Нищо"), 0);
    // Items carry their number as item data, and both "-" and "Нищо" carry 0. Trimmed text is
    // matched against the item texts, so " Сутрин " selects index 1 and gives 1. "-" counts as
    // empty, but "Нищо" is refused as invalid even though it matches an item.
    const struct {
        const char* text;
        bool required;
        bool ok;
        int value;
        int selected;
        const char* firstLine;
    } cases[] = {
        {"Следобед", true, true, 2, 2, ""},
        {" Сутрин ", true, true, 1, 1, ""},
        {"-", false, true, 0, -1, ""}, // "-" counts as empty
        {"", false, true, 0, -1, ""},
        {"", true, false, 0, -1, "Полето \"Смяна\""},
        {"Вечер", true, false, 0, -1, "Невалидни данни"},
        {"Нищо", true, false, 0, -1, "Невалидни данни"}, // a 0 item that is not the "-" entry
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        shown.clear();
        // The index is reset to -1 before each case, so "selected" shows that the check itself
        // chose the matching item.
        combo.setCurrentIndex(-1);
        combo.setEditText(QString::fromUtf8(c.text));
        int value = -1;
        EXPECT_EQ(CheckListField(&combo, QStringLiteral("Смяна"), c.required, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value, c.value);
            if (c.selected >= 0) {
                EXPECT_EQ(combo.currentIndex(), c.selected);
            }
        } else {
            ASSERT_FALSE(shown.empty());
            // value(0) gives an empty string when there are no lines, so a message without lines
            // fails the comparison instead of crashing.
            EXPECT_EQ(shown[0].lines.value(0), QString::fromUtf8(c.firstLine));
        }
    }
}

TEST_F(FieldControlsTest, SelectedValueIsTheNumberOfTheSelectedItem) {
    QComboBox combo;
    // With no items, or later with no current item, the result is 0.
    EXPECT_EQ(SelectedValue(&combo), 0);
    combo.addItem(QStringLiteral("а"), 7);
    combo.addItem(QStringLiteral("б"), 9);
    combo.setCurrentIndex(1);
    EXPECT_EQ(SelectedValue(&combo), 9);
    combo.setCurrentIndex(-1);
    EXPECT_EQ(SelectedValue(&combo), 0);
}

TEST_F(FieldControlsTest, AFailedCheckTurnsToThePageOfTheFieldAndSelectsItsText) {
    QTabWidget tabs;
    auto* first = new QWidget;
    auto* second = new QWidget;
    auto* panel = new QFrame(second);
    auto* field = new QLineEdit(panel);
    auto* layout = new QVBoxLayout(second);
    layout->addWidget(panel);
    tabs.addTab(first, QStringLiteral("Общи"));
    tabs.addTab(second, QStringLiteral("Часове"));
    tabs.setCurrentIndex(0);
    tabs.show();
    tabs.activateWindow();
    // The window may not become active in every environment, so focus is asserted only when it
    // did; the page switch and the text selection are asserted in both cases.
    const bool active = QTest::qWaitForWindowActive(&tabs);
    field->setText(QStringLiteral("12a"));
    QString value;
    EXPECT_FALSE(CheckTextField(field, QStringLiteral("Номер"), kTypeNumber, true, value));
    // The field sits inside a frame on the second page, and the failed check must bring that page
    // forward even though the field is not a direct child of it.
    EXPECT_EQ(tabs.currentIndex(), 1);
    EXPECT_EQ(field->selectedText(), QStringLiteral("12a"));
    if (active) {
        EXPECT_TRUE(field->hasFocus());
    }
}

TEST_F(FieldControlsTest, NamesShortenStepByStepInRealFontMetrics) {
    const QFontMetrics metrics(QFont(QStringLiteral("Tahoma"), 9));
    // The forms run from the full name to the middle initial, no middle name, both initials, one
    // initial, and the surname alone.
    const QString name = QStringLiteral("Валентина Александрова Янева");
    const QStringList forms = {name,
                               QStringLiteral("Валентина А. Янева"),
                               QStringLiteral("Валентина Янева"),
                               QStringLiteral("В. А. Янева"),
                               QStringLiteral("В. Янева"),
                               QStringLiteral("Янева")};
    for (const QString& form : forms) {
        SCOPED_TRACE(form.toStdString());
        // The width is exactly the form's own advance, so that form fits but the longer forms
        // before it do not, and the result pins the order of the steps.
        EXPECT_EQ(FitNameToWidth(metrics, metrics.horizontalAdvance(form), name), form);
    }
    EXPECT_EQ(FitNameToWidth(metrics, 1, name), QStringLiteral("Янева"));
    // A width of 1 fits no form, and the result is the last word, also for a two-word name.
    EXPECT_EQ(FitNameToWidth(metrics, 1, QStringLiteral("Иван Петров")), QStringLiteral("Петров"));
}

} // namespace
} // namespace horalis
