// The teacher dialog: the checks of OK, the assignment lines (merging, repeats, combined groups,
// more than 24 rows), the class picker and the availability grids.
#include "DataDialogFixture.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/PeriodMasks.h"
#include "ui/base/PeriodMarkGrid.h"
#include "ui/data/DialogParts.h"
#include "ui/data/TFTeacher.h"

#include <QCheckBox>
#include <QScrollArea>

namespace horalis::uitest {
namespace {

// Tests the teacher edit dialog through its widgets against fixture data in which classes 501 and
// 502 each plan four hours of subject 1 and one of subject 2. Each test builds a TFTeacher from a
// stored or proposed teacher, fills fields or assignment lines (FillLine writes grade, subject,
// class list and combined box of one line), clicks OK and reads the messages the fixture recorded
// with TakeMessages. A dialog that passes its checks ends Accepted and exposes the parsed result
// through Edit(), which the tests inspect or store. Refusals show as exactly one recorded message
// and leave the dialog open.
class TeacherDialog : public DataDialogTest {
protected:
    void SetUp() override {
        DataDialogTest::SetUp();
        for (EntityId c : {501, 502})
            ASSERT_TRUE(ReplaceClassHours(c, {ClassHours(c, 1, 4), ClassHours(c, 2, 1)}));
    }
    static ClassHoursRecord ClassHours(EntityId c, EntityId subject, int hours) {
        ClassHoursRecord r{};
        r.classId = c;
        r.subject = subject;
        r.term1Hours = static_cast<uint8_t>(hours);
        r.term2Hours = static_cast<uint8_t>(hours);
        return r;
    }
    static void FillLine(TFTeacher& dialog, int line, const QString& subject, const QString& grade,
                         const QString& classes, bool combined = false) {
        const AssignmentLine& l = dialog.Lines[static_cast<size_t>(line)];
        l.grade->setEditText(grade);
        l.subject->setEditText(subject);
        l.classes->setText(classes);
        l.combined->setChecked(combined);
    }
};

// Each case gets past the checks listed before it and fails only its own one, so the list order is
// the order in which OK checks the fields. "012" draws the duplicate-number message, while "13"
// passes that check.
TEST_F(TeacherDialog, OkChecksInOrder) {
    struct Case {
        const char* number;
        const char* name;
        const char* ownClass;
        QString message;
    } cases[] = {
        {"", "Петрова", "", MustFill(QStringLiteral("Номер"))},
        {"12a", "Петрова", "", Invalid(QStringLiteral("Номер"))},
        {"012", "Петрова", "", QStringLiteral("Номерът на учителя се дублира.")},
        {"13", "", "", MustFill(QStringLiteral("Име"))},
        {"13", "Петрова", "7 я", QStringLiteral("Невалидна паралелка.")},
        {"13", "Петрова", " 5 а ", {}},
    };
    for (const Case& c : cases) {
        // A fresh dialog per case, so no text or message from an earlier case carries over.
        TFTeacher dialog(StoredTeacherEdit(ProposedTeacher()), true);
        Type(dialog.CmbNumber, QString::fromUtf8(c.number));
        Type(dialog.EditName, QString::fromUtf8(c.name));
        dialog.CmbClass->setEditText(QString::fromUtf8(c.ownClass));
        Click(dialog.BtnOk);
        const QStringList shown = TakeMessages();
        // An empty expected message marks the case that must pass: no message shown and the dialog
        // accepted.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
            ASSERT_EQ(dialog.result(), QDialog::Accepted);
            // " 5 а " with its surrounding spaces still parses, giving grade 5 for the teacher's
            // own class.
            EXPECT_EQ(dialog.Edit().record.ownClassGrade, 5);
            // the class is kept though the primary-teacher box is clear
            EXPECT_EQ(dialog.Edit().record.primaryTeacher, 0);
        } else {
            EXPECT_EQ(shown, QStringList{c.message}) << c.number << " " << c.name;
        }
    }
}

TEST_F(TeacherDialog, AssignmentLinesMergeAndAreRefused) {
    struct Case {
        const char* what;
        QString secondClasses;
        bool secondCombined;
        QString message;
        size_t rows;
    } cases[] = {
        {"а then б merge", QStringLiteral("б"), false, {}, 1},
        {"а then а, б repeats", QStringLiteral("а, б"), false, QStringLiteral("Дублирани данни"), 0},
        {"combined with one class",
         QStringLiteral("б"), true,
         QStringLiteral("За формиране на сборна група трябва/да се въведат поне две паралелки."), 0},
        {"unknown class", QStringLiteral("а, я"), false, Invalid(QStringLiteral("Паралелки")), 0},
    };
    for (const Case& c : cases) {
        TFTeacher dialog(StoredTeacherEdit(ProposedTeacher()), true);
        FillLine(dialog, 0, QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("а"));
        FillLine(dialog, 1, QStringLiteral("7"), QStringLiteral("5"), c.secondClasses,
                 c.secondCombined);
        // With no subject this line is skipped even though its grade and class are filled, so it
        // neither adds a row nor triggers the repeat check.
        FillLine(dialog, 2, QString(), QStringLiteral("5"), QStringLiteral("б")); // ignored
        Click(dialog.BtnOk);
        const QStringList shown = TakeMessages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << c.what;
            ASSERT_EQ(dialog.Edit().assignments.size(), c.rows) << c.what;
            // Only reached in the merge case, where row 0 carries both а and б.
            EXPECT_EQ(LetterCount(dialog.Edit().assignments[0].letters), 2) << c.what;
        } else {
            EXPECT_EQ(shown, QStringList{c.message}) << c.what;
        }
    }
}

// Class 6 а is added with no class-hours rows, so subject 8 taught there lies outside its study
// plan and OK must ask before saving.
TEST_F(TeacherDialog, ASubjectOutsideTheStudyPlanAsks) {
    ClassRecord c{};
    c.grade = 6;
    c.letter = static_cast<uint8_t>(W("а")[0]);
    AddClass(c);
    TFTeacher dialog(StoredTeacherEdit(ProposedTeacher()), true);
    FillLine(dialog, 0, QStringLiteral("8"), QStringLiteral("6"), QStringLiteral("а"));
    // The fixture's answer to the question: false refuses it and the dialog stays open; true, on a
    // second click, lets the same data be accepted.
    answer = false;
    Click(dialog.BtnOk);
    EXPECT_EQ(TakeMessages(), QStringList{QStringLiteral(
                                  "Предметът \"Музика\" не фигурира/в учебния план на 6 а./Искате ли "
                                  "да запишете данните?")});
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    answer = true;
    Click(dialog.BtnOk);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Builds 30 subjects numbered 20 to 49, each planned at one hour for class 501 and assigned to
// teacher 1 for grade 5, letter а.
TEST_F(TeacherDialog, RowsBeyondTwentyFourAreShownAndKept) {
    // 30 subjects, each taught to 5 а: thirty assignment rows.
    std::vector<TeacherHoursRecord> rows;
    std::vector<ClassHoursRecord> hours;
    for (int i = 0; i < 30; ++i) {
        SubjectRecord s{};
        SetFixedText(s.number, std::to_string(20 + i));
        SetFixedText(s.name, "S" + std::to_string(i));
        s.colour = kNoColour;
        // SetFixedText writes into the record's fixed-size text fields; the id returned here links
        // the class-hours row and the teacher row.
        const EntityId id = AddSubject(s, true);
        hours.push_back(ClassHours(501, id, 1));
        TeacherHoursRecord row{};
        row.teacher = 1;
        row.subject = id;
        row.grade = 5;
        AddLetter(row.letters, static_cast<uint8_t>(W("а")[0]));
        rows.push_back(row);
    }
    ASSERT_TRUE(ReplaceClassHours(501, hours));
    ASSERT_TRUE(ReplaceTeacherHours(1, rows));
    TeacherEdit edit = StoredTeacherEdit(Data().teachers[0]);
    ASSERT_EQ(edit.assignments.size(), 30u);
    TFTeacher dialog(edit, false);
    EXPECT_GE(dialog.Lines.size(), 31u); // every row and a free line
    // Row 29 holds the last subject: number 20 + 29 = 49 and name S29, shown together as "49 S29".
    EXPECT_EQ(dialog.Lines[29].subject->currentText(), QStringLiteral("49 S29"));
    Click(dialog.BtnOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted) << TakeMessages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialog.Edit().assignments.size(), 30u);
    WriteResult written;
    // One teacher written, and all 30 rows reach the store, so rows past the 24th survive the
    // dialog and the write.
    EXPECT_EQ(StoreTeacherEdit(dialog.Edit(), written), 1);
    EXPECT_EQ(Data().teacherHours.Count(), 30);
}

TEST_F(TeacherDialog, TheClassPickerAndThePreferences) {
    TFTeacher dialog(StoredTeacherEdit(Data().teachers[0]), false);
    FillLine(dialog, 0, QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("б"));
    // Runs in place of the class picker when it opens: the picker is titled by the line's grade
    // and starts with only the line's own letter б checked; SpBtnAll checks every box before it is
    // accepted.
    dialogs.answer = [](QDialog& tool) {
        auto* classTool = dynamic_cast<TFClassTool*>(&tool);
        EXPECT_NE(classTool, nullptr);
        EXPECT_EQ(tool.windowTitle(), QStringLiteral("5 клас"));
        EXPECT_FALSE(classTool->Boxes[0]->isChecked());
        EXPECT_TRUE(classTool->Boxes[1]->isChecked());
        Click(classTool->SpBtnAll);
        return static_cast<int>(QDialog::Accepted);
    };
    Click(dialog.Lines[0].pick);
    EXPECT_EQ(dialog.Lines[0].classes->text(), QStringLiteral("а, б"));
    dialog.show();
    dialog.PageControl->setCurrentIndex(1);
    // period 3: two of five days marked, a click on its label marks all five
    dialog.Grid1->SetMarked(0, 3, true);
    dialog.Grid1->SetMarked(1, 3, true);
    QTest::mouseClick(dialog.Grid1->viewport(), Qt::LeftButton, {},
                      dialog.Grid1->CellRect(0, 4).center());
    EXPECT_EQ(dialog.Grid1->MarkedInRow(3), 5);
    Click(dialog.BtnOk);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // 0x1F is binary 11111, one set bit for each of the five marked days of period 3.
    EXPECT_EQ(dialog.Edit().preference.periods[3], 0x1F);
    EXPECT_EQ(LetterCount(dialog.Edit().assignments[0].letters), 2);
}

} // namespace
} // namespace horalis::uitest
