// A small school entered into an empty program folder through the main window's commands and
// the dialogs, the way a person would; then the data check finds nothing and every data file
// equals its expected bytes (tests/ui/data/journey).
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/SchoolData.h"
#include "output/DataCheck.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "ui/base/PeriodMarkGrid.h"
#include "ui/base/StringGrid.h"
#include "ui/data/DialogParts.h"
#include "ui/data/TFClass.h"
#include "ui/data/TFRoom.h"
#include "ui/data/TFSchoolSettings.h"
#include "ui/data/TFSubject.h"
#include "ui/data/TFSubjectGroups.h"
#include "ui/data/TFSubjectRoomsOperation.h"
#include "ui/data/TFTeacher.h"
#include "ui/main/EntityLists.h"
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"

#include "tests/ui/UiFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <deque>
#include <memory>

namespace horalis {
namespace {

const std::string kExpected = std::string(HORALIS_SOURCE_DIR) + "/tests/ui/data/journey";

// Each dialog that a command opens is answered by the next step in a queue. A test therefore
// queues its steps with Then, in the order the dialogs will open, and only then calls Run to
// trigger the command.
class DataJourney : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        // Pops the front step, shows the dialog, runs the step on it and hands the dialog's result
        // back as the answer of its exec. If a dialog opens with no step queued, that is a
        // failure, and the dialog is rejected so the command can finish.
        dialogs.answer = [this](QDialog& dialog) {
            EXPECT_FALSE(steps.empty()) << dialog.objectName().toStdString();
            if (steps.empty()) return static_cast<int>(QDialog::Rejected);
            auto step = std::move(steps.front());
            steps.pop_front();
            // The dialog is shown before the step runs, so the simulated clicks and key presses
            // land on visible widgets.
            dialog.show();
            step(dialog);
            // The result is whatever the step's OK or cancel click set. A step that closes nothing
            // leaves the dialog's current result.
            return dialog.result();
        };
        main = std::make_unique<TFMain>();
        // The find window is parented to the main window, so it is destroyed together with it.
        new TFFind(main.get());
        main->show();
    }
    void TearDown() override {
        // The main window and its children are destroyed before the base fixture's teardown runs.
        main.reset();
        uitest::UiTest::TearDown();
    }
    // The dynamic_cast checks that the dialog which actually opened is the expected type. A failed
    // ASSERT_NE returns only from the step's lambda, so the test itself goes on and reports the
    // failure.
    template <class Dialog> void Then(std::function<void(Dialog&)> step) {
        steps.push_back([step](QDialog& dialog) {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            ASSERT_NE(typed, nullptr) << dialog.objectName().toStdString();
            step(*typed);
        });
    }
    // After the command returns, every queued step must have been used. Each message recorded
    // during the command is turned into a test failure, and the list is cleared for the next
    // command.
    void Run(const char* command) {
        main->Command(command)->trigger();
        EXPECT_TRUE(steps.empty()) << command;
        for (const MessageRecord& m : messages) ADD_FAILURE() << m.Text().toStdString();
        messages.clear();
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Clicks the centre of the cell's rectangle in viewport coordinates. The column comes first,
    // then the row.
    static void ClickCell(StringGrid* grid, int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
    }
    // The text must match exactly one item. The item is only ever checked, never unchecked.
    static void Tick(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
    // Types into the hours table of the class dialog as a person does: the cell, then the text
    // and Enter.
    static void TypeHours(TFClass& dialog, int row, int col, const QString& text) {
        dialog.Grid->setFocus();
        // Focus and the current cell must be set first. The first character is then typed into the
        // grid itself, which opens the cell editor; the rest of the text goes into that editor,
        // and Enter commits it to the cell.
        dialog.Grid->SetCurrent(col, row);
        QTest::keyClicks(dialog.Grid, text.left(1));
        ASSERT_NE(dialog.Grid->Editor(), nullptr);
        QTest::keyClicks(dialog.Grid->Editor(), text.mid(1));
        QTest::keyClick(dialog.Grid->Editor(), Qt::Key_Return);
        EXPECT_EQ(dialog.Grid->Cell(col, row), text);
    }
    // The class's subjects chosen, their hours typed.
    void EnterStudyPlan(const QStringList& subjects, const std::vector<std::pair<int, int>>& hours) {
        // The selection dialog is opened from inside the class dialog by its subjects button. Its
        // step must therefore be queued after the TFClass step. The hours are kept in
        // pendingHours, where the class step reads them only when it runs.
        Then<TFSelectSubjects>([subjects](TFSelectSubjects& choose) {
            for (const QString& s : subjects) Tick(choose.ChkListSubjects, s);
            Click(choose.BtnOk);
        });
        pendingHours = hours;
    }

    // Owned here so TearDown can destroy it at a known point.
    std::unique_ptr<TFMain> main;
    // Consumed front to back by dialogs.answer; each Run expects the queue to be empty again
    // afterwards.
    std::deque<std::function<void(QDialog&)>> steps;
    // One pair of term hours per ticked subject, in the order the subjects were ticked.
    std::vector<std::pair<int, int>> pendingHours;
};

TEST_F(DataJourney, ASmallSchoolFromAnEmptyFolder) {
    // The school: grade 5 only, two parallel classes, afternoon from period 8.
    Then<TFSchoolSettings>([](TFSchoolSettings& d) {
        d.CmbFrom->setCurrentIndex(4);
        d.CmbTo->setCurrentIndex(4);
        d.CmbClassCount->setCurrentIndex(1);
        d.CmbAfternoonStartHour->setCurrentIndex(1);
        ClickCell(d.Grid, 0, 1); // the row of grade 5: both classes
        Click(d.BtnOk);
    });
    // The settings dialog opens first; its step picks the grades and classes and confirms them.
    Run("CmSettings");
    ASSERT_EQ(Data().classes.Count(), 2);

    // Subjects: a new easy one with a colour and a new special one.
    ASSERT_TRUE(main->SelectList(kSubjectsList));
    Then<TFSubject>([](TFSubject& d) {
        d.EditName->setText(QStringLiteral("Танци"));
        d.EditFullName->setText(QStringLiteral("Народни танци"));
        d.EditMemo->setText(QStringLiteral("ТАН"));
        Click(d.ChkEasy);
        d.ColorPanel->SetValue(0x80FF80);
        Click(d.BtnOk);
    });
    // The new subject's dialog is answered by the step queued just above.
    Run("CmNew");
    Then<TFSubject>([](TFSubject& d) {
        d.EditName->setText(QStringLiteral("Спорт"));
        d.EditFullName->setText(QStringLiteral("Спортни дейности"));
        d.EditMemo->setText(QStringLiteral("СПД"));
        Click(d.ChkSpecialSubject);
        Click(d.BtnOk);
    });
    Run("CmNew");
    ASSERT_EQ(Data().subjects.Count(), 28);

    // Classes: 5 а with its study plan, requirements and the sample week; 5 б copies it.
    ASSERT_TRUE(main->SelectList(kClassesList));
    // After the subject selection, the ticked subjects fill rows 1 to 4. Columns 2 and 3 get the
    // first and second term hours. For example, the first pair {5, 5} goes to row 1, which is
    // Български.
    Then<TFClass>([this](TFClass& d) {
        Click(d.BtnSubjects);
        int row = 1;
        for (const auto& [term1, term2] : pendingHours) {
            TypeHours(d, row, 2, QString::number(term1));
            TypeHours(d, row, 3, QString::number(term2));
            ++row;
        }
        // Row 4 is the fourth ticked subject. Column 4 receives its number of groups.
        TypeHours(d, 4, 4, QStringLiteral("2")); // Физическо in two groups
        d.PageControl->setCurrentIndex(1);
        d.Requirements[0].layout->setCurrentIndex(6); // Български: user blocks
        d.Requirements[0].blocks->setText(QStringLiteral("2x2 1x1"));
        d.PageControl->setCurrentIndex(2);
        // The third page shows the verdict and a sample week, computed from the hours and
        // requirements entered before.
        EXPECT_TRUE(d.LblVerdict->text().endsWith(QStringLiteral("могат да бъдат удовлетворени")));
        EXPECT_EQ(d.TimeTableGrid->Cell(1, 1).isEmpty(), false);
        d.ChkZeroHours->setChecked(true);
        Click(d.BtnOk);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EnterStudyPlan({QStringLiteral("01 Български"), QStringLiteral("04 Математика"),
                    QStringLiteral("20 Музика"), QStringLiteral("25 Физическо")},
                   {{5, 5}, {4, 4}, {1, 1}, {2, 2}});
    // Record 501 is the class 5 а; its class dialog is answered by the steps queued above.
    main->SelectRecord(501);
    Run("CmEdit");
    // Four class-hours rows, one for each ticked subject, and one row of hour blocks for the
    // blocks the user typed.
    ASSERT_EQ(Data().classHours.Count(), 4);
    ASSERT_EQ(Data().hourBlocks.Count(), 1);
    Then<TFClass>([](TFClass& d) {
        // The copy button opens TFCopyClassHours. That dialog is answered by the step queued right
        // after this one, while this step is still running.
        Click(d.BtnCopy);
        // The copy brings the layouts but not the user-defined blocks: they are typed again.
        d.PageControl->setCurrentIndex(1);
        d.Requirements[0].blocks->setText(QStringLiteral("2 x 2, 1 x 1"));
        Click(d.BtnOk);
    });
    Then<TFCopyClassHours>([](TFCopyClassHours& d) { Click(d.BtnOk); });
    main->SelectRecord(502);
    Run("CmEdit");
    // Each of the two classes now has its four hours rows.
    ASSERT_EQ(Data().classHours.Count(), 8);

    // Teachers with assignments, a combined group and a preference.
    ASSERT_TRUE(main->SelectList(kTeachersList));
    struct TeacherLine {
        const char* name;
        const char* subject;
        const char* classes;
        bool combined;
    };
    // Each line becomes one teacher with a single assignment in grade 5, covering the listed
    // classes.
    const TeacherLine teachers[] = {
        {"Мария Иванова", "04", "а, б", true},
        {"Петър Петров", "01", "а, б", false},
        {"Елена Колева", "20", "а, б", false},
        {"Иван Стоянов", "25", "а, б", false},
        {"Ана Димова", "25", "а, б", false},
    };
    for (const TeacherLine& t : teachers) {
        // t is captured by value because the step runs later, during Run.
        Then<TFTeacher>([t](TFTeacher& d) {
            d.EditName->setText(QString::fromUtf8(t.name));
            d.Lines[0].grade->setEditText(QStringLiteral("5"));
            d.Lines[0].subject->setEditText(QString::fromUtf8(t.subject));
            d.Lines[0].classes->setText(QString::fromUtf8(t.classes));
            d.Lines[0].combined->setChecked(t.combined);
            d.PageControl->setCurrentIndex(1);
            ClickCell(d.Grid1, 5, 7); // Friday, period 6
            Click(d.BtnOk);
        });
        Run("CmNew");
    }
    ASSERT_EQ(Data().teachers.Count(), 5);

    // Rooms: a mathematics room for the first teacher, closed on Monday's first period.
    ASSERT_TRUE(main->SelectList(kRoomsList));
    Then<TFRoom>([](TFRoom& d) {
        d.EditName->setText(QStringLiteral("Математика"));
        // The room dialog comes with subjects already ticked, so all of them are cleared before
        // only one is ticked.
        SetAllChecked(d.ChkListSubjects, false);
        Tick(d.ChkListSubjects, QStringLiteral("04 Математика"));
        d.PageControl->setCurrentIndex(1);
        ClickCell(d.Grid1, 1, 2);
        Click(d.BtnOk);
    });
    Run("CmNew");
    Then<TFRoom>([](TFRoom& d) {
        d.EditName->setText(QStringLiteral("Физкултурен салон"));
        SetAllChecked(d.ChkListSubjects, false);
        Tick(d.ChkListSubjects, QStringLiteral("25 Физическо"));
        Click(d.BtnOk);
    });
    Run("CmNew");
    ASSERT_EQ(Data().rooms.Count(), 2);

    // Incompatible subjects in both classes.
    Then<TFSubjectGroups>([](TFSubjectGroups& d) {
        Click(d.BtnNew);
        EXPECT_EQ(d.Grid->Cell(1, 1), QStringLiteral("5 а, 5 б"));
        Click(d.BtnExit);
    });
    Then<TFEditSubjectGroup>([](TFEditSubjectGroup& d) {
        SetAllChecked(d.ChkListClasses, true);
        for (const char* s : {"20 Музика", "25 Физическо"}) {
            d.ListAllSubjects->setCurrentItem(
                d.ListAllSubjects->findItems(QString::fromUtf8(s), Qt::MatchExactly).first());
            Click(d.BtnAdd);
        }
        Click(d.BtnOk);
    });
    Run("CmSubjectGroups");
    ASSERT_EQ(Data().subjectGroups.Count(), 4);

    // The room requirement in bulk: mathematics and sport in special rooms.
    Then<TFSubjectRoomsOperation>([](TFSubjectRoomsOperation& d) {
        SetAllChecked(d.ChkListClasses, true);
        Tick(d.ChkListSubjects, QStringLiteral("04 Математика"));
        Tick(d.ChkListSubjects, QStringLiteral("25 Физическо"));
        d.CmbRoomType->setCurrentIndex(2);
        Click(d.BtnOk);
    });
    Run("CmSubjectRooms");

    // The data check finds nothing.
    const DataCheckReport report = CheckSchoolData(School().daysPerWeek);
    EXPECT_TRUE(report.Empty()) << Cp1251ToUtf8(report.text);

    // Every data file equals its expected bytes.
    for (int kind = 0; kind < kDataFileCount; ++kind) {
        const std::string name = DataFileName(static_cast<DataFile>(kind));
        const auto actual = ReadWholeFile(DataPath(name));
        const auto expected = ReadWholeFile(kExpected + "/" + name);
        EXPECT_EQ(actual.has_value(), expected.has_value()) << name;
        if (actual && expected) EXPECT_EQ(*actual, *expected) << name;
    }
    // These two binary files are compared in the same way, in addition to the data file kinds.
    for (const char* name : {"TeachersPreferences.bin", "RoomsRestrictions.bin"}) {
        const auto actual = ReadWholeFile(DataPath(name));
        const auto expected = ReadWholeFile(kExpected + "/" + name);
        EXPECT_EQ(actual.has_value(), expected.has_value()) << name;
        if (actual && expected) EXPECT_EQ(*actual, *expected) << name;
    }
    // When the variable is set, the whole produced Data folder is copied there recursively,
    // overwriting existing files.
    if (std::getenv("HORALIS_JOURNEY_OUT"))
        std::filesystem::copy(folder / "Data", std::getenv("HORALIS_JOURNEY_OUT"),
                              std::filesystem::copy_options::overwrite_existing |
                                  std::filesystem::copy_options::recursive);
}

} // namespace
} // namespace horalis
