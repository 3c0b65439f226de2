// The subject and room dialogs: every check of OK in its order, with its message and the field
// that gets the focus, and what OK gives back.
#include "DataDialogFixture.h"

#include "data/PeriodMasks.h"
#include "ui/base/PeriodMarkGrid.h"
#include "ui/data/DialogParts.h"
#include "ui/data/TFRoom.h"
#include "ui/data/TFSubject.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>

namespace horalis::uitest {
namespace {

class SubjectDialog : public DataDialogTest {};

// Each case fixes the fields checked before its own. A "-" number counts as empty, "007"
// duplicates number 7, "мАТЕМАТИКА" duplicates the name regardless of case, and "✓" and "中" are
// refused as unstorable, while "0009" is accepted.
TEST_F(SubjectDialog, OkChecksEachFieldInOrder) {
    struct Case {
        const char* number;
        const char* name;
        const char* memo;
        QString message; // empty: accepted
        // This is the object name of the widget expected to hold the focus after the refusal.
        const char* focus;
    } cases[] = {
        {"", "Физика", "", MustFill(QStringLiteral("Номер")), "CmbNumber"},
        {"-", "Физика", "", MustFill(QStringLiteral("Номер")), "CmbNumber"},
        {"12a", "Физика", "", Invalid(QStringLiteral("Номер")), "CmbNumber"},
        {"007", "Физика", "", QStringLiteral("Номерът на предмета се дублира."), "CmbNumber"},
        {"9", "", "", MustFill(QStringLiteral("Работно име")), "EditName"},
        {"9", "мАТЕМАТИКА", "", QStringLiteral("Работното име на предмета се дублира."),
         "EditName"},
        {"9", "Физика ✓", "", Unstorable(QStringLiteral("✓"), QStringLiteral("Работно име")),
         "EditName"},
        {"9", "Физика", "中", Unstorable(QStringLiteral("中"), QStringLiteral("Съкращение")),
         "EditMemo"},
        {"9", "Физика", "ФИЗ", {}, nullptr},
        {"0009", "Физика", "", {}, nullptr},
    };
    for (const Case& c : cases) {
        SubjectRecord record = ProposedSubject();
        // A fresh proposed subject is used for each case, so no case sees another's input.
        TFSubject dialog(record, true);
        // The dialog is shown so that focusWidget() reports where the refusal put the focus.
        dialog.show();
        Type(dialog.CmbNumber, QString::fromUtf8(c.number));
        Type(dialog.EditName, QString::fromUtf8(c.name));
        Type(dialog.EditMemo, QString::fromUtf8(c.memo));
        Click(dialog.BtnOk);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(TakeMessages().isEmpty()) << c.number << c.name;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.number << c.name;
            continue;
        }
        EXPECT_EQ(TakeMessages(), QStringList{c.message}) << c.number << " " << c.name;
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        ASSERT_NE(dialog.focusWidget(), nullptr);
        const QWidget* focus = dialog.focusWidget();
        // The focus can land on a child without an object name, such as an editable combo box's
        // line edit. The parent's name is used then.
        const QString focusName = focus->objectName().isEmpty() && focus->parentWidget()
                                      ? focus->parentWidget()->objectName()
                                      : focus->objectName();
        EXPECT_EQ(focusName, QString::fromLatin1(c.focus)) << c.number << " " << c.name;
    }
}

TEST_F(SubjectDialog, AutomaticNumberingLetsANumberRepeat) {
    // With automatic numbering on, number 7 may repeat and OK passes.
    Lists().autoNumberSubjects = 1;
    SubjectRecord record = ProposedSubject();
    TFSubject dialog(record, true);
    Type(dialog.CmbNumber, QStringLiteral("7"));
    Type(dialog.EditName, QStringLiteral("Физика"));
    Click(dialog.BtnOk);
    EXPECT_TRUE(TakeMessages().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SubjectDialog, EasyAndSpecialExcludeEachOtherAndTheTextsToggleThem) {
    // The record starts with both easy and special set and competence group 2.
    SubjectRecord record = Data().subjects[0];
    record.easy = 1;
    record.special = 1;
    record.competenceGroup = 2;
    TFSubject dialog(record, false);
    dialog.show();
    QTest::mouseClick(dialog.LblEasy, Qt::LeftButton); // both were set: easy goes
    EXPECT_FALSE(dialog.ChkEasy->isChecked());
    // Clicking a label toggles its box, and ticking easy clears special.
    QTest::mouseClick(dialog.LblEasy, Qt::LeftButton);
    EXPECT_TRUE(dialog.ChkEasy->isChecked());
    EXPECT_FALSE(dialog.ChkSpecialSubject->isChecked());
    // Ticking special clears easy in the same way.
    QTest::mouseClick(dialog.LblSpecial, Qt::LeftButton);
    EXPECT_TRUE(dialog.ChkSpecialSubject->isChecked());
    EXPECT_FALSE(dialog.ChkEasy->isChecked());
    Type(dialog.EditName, QStringLiteral(" Час  на класа; "));
    dialog.ColorPanel->SetValue(0x0000FF);
    Click(dialog.BtnOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const SubjectRecord& out = dialog.Record();
    EXPECT_EQ(out.easy, 0);
    EXPECT_EQ(out.special, 1);
    // The competence group comes back 0, although the record had 2.
    EXPECT_EQ(out.competenceGroup, 0);
    // The name comes back trimmed, with the double space collapsed and ";" turned into ",".
    EXPECT_EQ(FieldText(out.name), QStringLiteral("Час на класа,"));
    // The colour set on the panel is stored as is.
    EXPECT_EQ(Colour{out.colour}, 0x0000FFu);
}

class RoomDialog : public DataDialogTest {};

// In the cases, "7" duplicates the fixture room, while "07" is accepted.
TEST_F(RoomDialog, OkChecksEachFieldInOrder) {
    struct Case {
        const char* number;
        const char* name;
        QString message;
    } cases[] = {
        {"", "Лаборатория", MustFill(QStringLiteral("Номер"))},
        {"7a", "Лаборатория", Invalid(QStringLiteral("Номер"))},
        {"7", "Лаборатория", QStringLiteral("Номерът на кабинета се дублира.")},
        {"07", "", MustFill(QStringLiteral("Име"))},
        {"07", "Лаб ✓", Unstorable(QStringLiteral("✓"), QStringLiteral("Име"))},
        {"07", "Лаборатория", {}},
    };
    for (const Case& c : cases) {
        // Each case starts from the stored form of a proposed room.
        TFRoom dialog(StoredRoomEdit(ProposedRoom()));
        Type(dialog.EditNumber, QString::fromUtf8(c.number));
        Type(dialog.EditName, QString::fromUtf8(c.name));
        Click(dialog.BtnOk);
        const QStringList shown = TakeMessages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << c.number;
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(shown, QStringList{c.message}) << c.number << " " << c.name;
        }
    }
}

TEST_F(RoomDialog, EveryItemTickedMeansNoLinksAndTheGridsGiveTheRestriction) {
    // Room 1 gets one subject link, to subject 2.
    ASSERT_TRUE(ReplaceRoomSubjects(1, {2}, true));
    RoomEdit edit = StoredRoomEdit(Data().rooms[0]);
    TFRoom dialog(edit);
    dialog.show();
    // The room's one subject link is ticked; its teachers list has no link: all ticked.
    EXPECT_EQ(CheckedIds(dialog.ChkListSubjects), std::vector<EntityId>{2});
    // The teachers list has no links, so every item shows ticked.
    EXPECT_TRUE(AllChecked(dialog.ChkListTeachers));
    // "All" on the subjects list and "None" on the teachers list both give back an empty link
    // list.
    Click(dialog.findChild<QAbstractButton*>(QStringLiteral("ChkListSubjectsAll")));
    Click(dialog.findChild<QAbstractButton*>(QStringLiteral("ChkListTeachersNone")));
    dialog.PageControl->setCurrentIndex(1);
    QTest::mouseClick(dialog.Grid1->viewport(), Qt::LeftButton, {},
                      dialog.Grid1->CellRect(2, 4).center()); // day 1, period 3
    QTest::mouseClick(dialog.Grid2->viewport(), Qt::LeftButton, {},
                      dialog.Grid2->CellRect(0, 1).center()); // the afternoon's first period
    Click(dialog.BtnOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    const RoomEdit& out = dialog.Edit();
    EXPECT_TRUE(out.subjects.empty());
    EXPECT_TRUE(out.teachers.empty()); // none ticked also admits all
    // Period 3's mask gets bit 0x02 from that click.
    EXPECT_EQ(out.restriction.periods[3], 0x02);
    // A click in column 0 of the second grid marks the whole row, 0x1F, for the afternoon's first
    // period.
    EXPECT_EQ(out.restriction.periods[School().afternoonStart], 0x1F);
    WriteResult written;
    // Storing returns room id 1 and reports a write. The old subject link is gone, and
    // FindRoomRestriction(1) returns 0.
    EXPECT_EQ(StoreRoomEdit(out, written), 1);
    EXPECT_TRUE(written);
    EXPECT_EQ(Data().roomSubjects.Count(), 0);
    EXPECT_EQ(FindRoomRestriction(1), 0);
}

} // namespace
} // namespace horalis::uitest
