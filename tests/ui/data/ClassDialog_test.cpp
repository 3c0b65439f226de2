// The class dialog: the checks of OK in their order, the letters it offers, the hours table and
// the user-defined blocks.
#include "DataDialogFixture.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Lookups.h"
#include "ui/base/StringGrid.h"
#include "ui/data/DialogParts.h"
#include "ui/data/TFClass.h"

#include <QLabel>
#include <QListWidget>
#include <QTabWidget>

namespace horalis::uitest {
namespace {

// The fixture's school teaches grades 5 and 6, so grade 9 is out of range. Class 501 also gets one
// row of five mathematics hours in block 1 for each term.
class ClassDialog : public DataDialogTest {
protected:
    void SetUp() override {
        DataDialogTest::SetUp();
        School().firstGrade = 5;
        School().lastGrade = 6;
        ClassHoursRecord math{};
        math.classId = 501;
        math.subject = 1;
        math.block = 1;
        math.term1Hours = 5;
        math.term2Hours = 5;
        // Later checks rely on this row: the OK test finds it under the new class id, and the sums
        // show its 5 hours.
        ASSERT_TRUE(ReplaceClassHours(501, {math}));
    }
    // The dialog is always built from the first stored class, 5 а from the fixture.
    ClassEdit FiveA() const { return StoredClassEdit(Data().classes[0]); }
};

TEST_F(ClassDialog, OnlyTheLettersTheProgramCanHoldAreOffered) {
    School().maxParallel = 16;
    TFClass dialog(FiveA());
    // With maxParallel set to 16, exactly 16 letters are offered, and the last one is "р".
    ASSERT_EQ(dialog.CmbLetter->count(), 16);
    EXPECT_EQ(dialog.CmbLetter->itemText(15), QStringLiteral("р"));
}

TEST_F(ClassDialog, OkChecksInOrder) {
    struct Case {
        const char* grade;
        const char* letter;
        const char* room;
        const char* symbol;
        QString message;
    } cases[] = {
        {"", "в", "-", "5 в", MustFill(QStringLiteral("Клас"))},
        {"9", "в", "-", "5 в", Invalid(QStringLiteral("Клас"))},
        {"5", "", "-", "5 в", MustFill(QStringLiteral("Буква"))},
        {"5", "й", "-", "5 в", Invalid(QStringLiteral("Буква"))},
        {"5", "с", "-", "5 с", Invalid(QStringLiteral("Буква"))}, // past р: no place in the grid
        {"5", "z", "-", "5 z", Invalid(QStringLiteral("Буква"))},
        {"5", "Б", "-", "5 б", QStringLiteral("Дублиране на паралелка.")},
        {"5", "в", "99", "5 в", Invalid(QStringLiteral("Класна стая"))},
        {"5", "в", "-", "", MustFill(QStringLiteral("Символ"))},
        {"6", "в", "7", "6 в;", {}},
    };
    // Each case gets a fresh dialog. Every case fills the fields checked before its own with valid
    // values, so exactly the check under test fails.
    for (const Case& c : cases) {
        TFClass dialog(FiveA());
        dialog.CmbCourse->setEditText(QString::fromUtf8(c.grade));
        dialog.CmbLetter->setEditText(QString::fromUtf8(c.letter));
        dialog.CmbRoom->setEditText(QString::fromUtf8(c.room));
        dialog.EditName->setText(QString::fromUtf8(c.symbol));
        Click(dialog.BtnOk);
        const QStringList shown = TakeMessages();
        // An empty message marks the one case that should pass: 6 в, room 7, symbol "6 в;".
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(dialog.result(), QDialog::Accepted);
            // The stored symbol has its ";" replaced by ",".
            EXPECT_EQ(FieldText(dialog.Edit().record.symbol), QStringLiteral("6 в,"));
            // Room "7" is room id 1, the only room in the fixture.
            EXPECT_EQ(EntityId{dialog.Edit().record.homeRoom}, 1);
            WriteResult written;
            // Storing the edit gives 603 for 6 в. The hours stored under 501 must then be found
            // under 603.
            EXPECT_EQ(StoreClassEdit(dialog.Edit(), false, written), 603);
            EXPECT_EQ(ClassHoursOf(603).count, 1); // the hours moved with the class
        } else {
            // On a mismatch, the inputs are printed with the failure.
            EXPECT_EQ(shown, QStringList{c.message}) << c.grade << c.letter << c.room;
        }
    }
}

TEST_F(ClassDialog, AHomeRoomOfAnotherClassInTheSameShiftIsRefused) {
    ClassRecord fiveB = Data().classes[1];
    // 5 б is given room id 1 (room 7) in the same shift, and AssignHomeRooms registers this before
    // the dialog opens.
    fiveB.homeRoom = 1;
    UpdateClass(fiveB);
    AssignHomeRooms();
    TFClass dialog(FiveA());
    dialog.CmbRoom->setEditText(QStringLiteral("7"));
    Click(dialog.BtnOk);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Дублиране на класни стаи.")});
    // Moving 5 а to index 1 of the afternoon choice frees the room, and OK then passes with no
    // message.
    dialog.CmbAfternoon->setCurrentIndex(1); // the afternoon slot of the room is free
    Click(dialog.BtnOk);
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ClassDialog, HoursCellsAndUserBlocks) {
    struct Case {
        const char* what;
        int col;
        const char* text;
        const char* blocks; // for a "Нещо друго" layout; nullptr keeps the even layout
        QString message;
    } cases[] = {
        {"45 hours", 2, "45", nullptr, QStringLiteral("Максималният седмичен брой часове е 40.")},
        {"7 groups", 4, "7", nullptr, QStringLiteral("Максималният брой групи е 6.")},
        {"6 groups", 4, "6", nullptr, {}},
        {"a text", 3, "x", nullptr, QStringLiteral("Невалидни данни.")},
        {"blocks 2 x 2, 1 x 1", 2, "5", "2 x 2, 1 x 1", {}},
        {"blocks of 4 hours", 2, "5", "2 x 2",
         QStringLiteral("Броят на часовете се различава/от този в учебния план.")},
        {"six blocks", 2, "6", "6 x 1",
         QStringLiteral("Броят на блоковете е по-голям от броя/на учебните дни през седмицата.")},
        {"no blocks", 2, "5", "", MustFill(QStringLiteral("Блокове часове"))},
        {"unreadable blocks", 2, "5", "2 x 0", {}},
    };
    for (const Case& c : cases) {
        TFClass dialog(FiveA());
        // Cells go into data row 1, the mathematics row. The cases use column 2 for hours (40 at
        // most), column 4 for groups (6 at most) and column 3 for a number that must be readable.
        dialog.Grid->SetCell(c.col, 1, QString::fromUtf8(c.text));
        if (c.blocks) {
            // Layout index 6 is the one whose blocks text is read. In the cases, "2 x 2, 1 x 1"
            // adds up to 5 hours and passes, "2 x 2" gives only 4, and "6 x 1" gives more blocks
            // than teaching days.
            dialog.Requirements[0].layout->setCurrentIndex(6);
            dialog.Requirements[0].blocks->setText(QString::fromUtf8(c.blocks));
        }
        Click(dialog.BtnOk);
        const QStringList shown = TakeMessages();
        // Unreadable blocks like "2 x 0" show no message but still keep the dialog from closing.
        if (std::string(c.what) == "unreadable blocks") {
            // an unreadable text only moves the focus
            EXPECT_TRUE(shown.isEmpty());
            EXPECT_NE(dialog.result(), QDialog::Accepted);
            continue;
        }
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << c.what << shown.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
        } else {
            EXPECT_EQ(shown, QStringList{c.message}) << c.what;
            // After a refusal, the hours grid's current row is row 1, the row that holds the
            // faulty entry.
            EXPECT_EQ(dialog.Grid->Row(), 1) << c.what;
        }
    }
}

TEST_F(ClassDialog, SubjectsChosenAndTheSampleWeek) {
    TFClass dialog(FiveA());
    // The answer drives the modal subject chooser. OK with nothing ticked is refused, which leaves
    // the one message checked below, and OK with everything ticked is accepted.
    dialogs.answer = [](QDialog& d) {
        auto& choose = dynamic_cast<TFSelectSubjects&>(d);
        SetAllChecked(choose.ChkListSubjects, false);
        Click(choose.BtnOk);
        EXPECT_NE(choose.result(), QDialog::Accepted); // nothing ticked: refused
        SetAllChecked(choose.ChkListSubjects, true);
        Click(choose.BtnOk);
        return choose.result();
    };
    Click(dialog.BtnSubjects);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral("Моля, изберете поне един предмет.")});
    // Ticking both fixture subjects gives two hours rows.
    ASSERT_EQ(dialog.Edit().hours.size(), 2u);
    EXPECT_EQ(dialog.Grid->Cell(0, 2), QStringLiteral("2"));
    // The first sum still shows the 5 mathematics hours.
    EXPECT_EQ(dialog.LblSum1->text(), QStringLiteral("5"));
    dialog.show();
    dialog.PageControl->setCurrentIndex(2);
    EXPECT_EQ(dialog.TimeTableGrid->Cell(1, 1), QStringLiteral("Математика"));
    // The sample-week page lists mathematics and a verdict saying the hours can be met.
    EXPECT_TRUE(dialog.LblVerdict->text().contains(QStringLiteral("могат да бъдат удовлетворени")));
}

} // namespace
} // namespace horalis::uitest
