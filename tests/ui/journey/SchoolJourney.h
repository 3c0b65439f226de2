#pragma once
// The fixture of the journeys through the program: the main window over an empty program
// folder, the dialogs it opens answered in order by the steps queued with Then, and the steps
// of entering a school through the settings and data dialogs, as a person types them.
#include "data/SchoolData.h"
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
#include <QToolButton>

#include <deque>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Messages and cell texts read in failures.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

namespace horalis::uitest {

// One line of the teacher dialog: the grade, the subject's number, the parallel classes.
struct AssignmentTyped {
    const char* grade;
    const char* subject;
    const char* classes;
    bool combined = false;
};

struct TeacherTyped {
    const char* name;
    std::vector<AssignmentTyped> lines;
};

struct RoomTyped {
    const char* name;
    const char* subject;          // the one subject it accepts, "04 Математика"
    int closedCol = -1;           // the cell of its week clicked closed (-1: none)
    int closedRow = -1;
};

class SchoolJourney : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dialogs.answer = [this](QDialog& dialog) {
            EXPECT_FALSE(steps.empty()) << dialog.objectName().toStdString();
            if (steps.empty()) return static_cast<int>(QDialog::Rejected);
            auto step = std::move(steps.front());
            steps.pop_front();
            dialog.show();
            step(dialog);
            return dialog.result();
        };
        main = std::make_unique<TFMain>();
        new TFFind(main.get());
        main->show();
    }
    void TearDown() override {
        main.reset();
        UiTest::TearDown();
    }

    // The next dialog the program opens is a Dialog, answered by `step`.
    template <class Dialog> void Then(std::function<void(Dialog&)> step) {
        steps.push_back([step](QDialog& dialog) {
            auto* typed = dynamic_cast<Dialog*>(&dialog);
            ASSERT_NE(typed, nullptr) << dialog.objectName().toStdString();
            step(*typed);
        });
    }
    // The command run from the menu; every dialog queued for it was opened.
    void Trigger(const char* command) {
        QAction* action = main->Command(command);
        ASSERT_NE(action, nullptr) << command;
        EXPECT_TRUE(action->isEnabled()) << command;
        action->trigger();
        EXPECT_TRUE(steps.empty()) << command;
        steps.clear();
    }
    // The command run, and no message shown by it.
    void Run(const char* command) {
        Trigger(command);
        for (const MessageRecord& m : messages) ADD_FAILURE() << m.Text().toStdString();
        messages.clear();
    }
    // The messages shown since the last call, one line of text each ("a / b").
    QStringList TakeMessages() {
        QStringList texts;
        for (const MessageRecord& m : messages) texts << m.lines.join(QStringLiteral(" / "));
        messages.clear();
        return texts;
    }

    // A check box is clicked on its box: a box stretched by its layout takes no click beyond
    // its text.
    // Every text of the main window's list, row by row, below the heading.
    QStringList ListTexts(int list) {
        QStringList texts;
        EXPECT_TRUE(main->SelectList(list));
        for (int row = 1; row < main->Grid->RowCount(); ++row)
            for (int col = 0; col < main->Grid->ColCount(); ++col) texts << main->Grid->Cell(col, row);
        return texts;
    }

    static void Click(QAbstractButton* button) {
        if (qobject_cast<QCheckBox*>(button) != nullptr)
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        else
            QTest::mouseClick(button, Qt::LeftButton);
    }
    static void ClickCell(StringGrid* grid, int col, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
    }
    static void Tick(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        found.first()->setCheckState(Qt::Checked);
    }
    // Types into the hours table of the class dialog as a person does: the cell, then the text
    // and Enter.
    static void TypeHours(TFClass& dialog, int row, int col, const QString& text) {
        dialog.Grid->setFocus();
        dialog.Grid->SetCurrent(col, row);
        QTest::keyClicks(dialog.Grid, text.left(1));
        ASSERT_NE(dialog.Grid->Editor(), nullptr);
        QTest::keyClicks(dialog.Grid->Editor(), text.mid(1));
        QTest::keyClick(dialog.Grid->Editor(), Qt::Key_Return);
        EXPECT_EQ(dialog.Grid->Cell(col, row), text);
    }

    // The school's frame: the grades from `first` to `last`, `parallel` classes in each, all of
    // them ticked, the afternoon from period 8.
    void EnterSchoolFrame(int first, int last, int parallel) {
        Then<TFSchoolSettings>([=](TFSchoolSettings& d) {
            d.CmbFrom->setCurrentIndex(first - 1);
            d.CmbTo->setCurrentIndex(last - 1);
            d.CmbClassCount->setCurrentIndex(parallel - 1);
            d.CmbAfternoonStartHour->setCurrentIndex(1);
            for (int row = 1; row <= last - first + 1; ++row) ClickCell(d.Grid, 0, row);
            Click(d.BtnOk);
        });
        Run("CmSettings");
    }

    // Subjects: a new easy one with a colour and a new special one.
    void EnterNewSubjects() {
        ASSERT_TRUE(main->SelectList(kSubjectsList));
        Then<TFSubject>([](TFSubject& d) {
            d.EditName->setText(QStringLiteral("Танци"));
            d.EditFullName->setText(QStringLiteral("Народни танци"));
            d.EditMemo->setText(QStringLiteral("ТАН"));
            Click(d.ChkEasy);
            d.ColorPanel->SetValue(0x80FF80);
            Click(d.BtnOk);
        });
        Run("CmNew");
        Then<TFSubject>([](TFSubject& d) {
            d.EditName->setText(QStringLiteral("Спорт"));
            d.EditFullName->setText(QStringLiteral("Спортни дейности"));
            d.EditMemo->setText(QStringLiteral("СПД"));
            Click(d.ChkSpecialSubject);
            Click(d.BtnOk);
        });
        Run("CmNew");
    }

    // The first class of a grade: its study plan of four subjects with their hours, physical
    // education in two groups, Bulgarian in blocks of the user's own, the sample week checked
    // and zero periods allowed.
    void EnterFirstClassOfGrade(EntityId classId) {
        Then<TFClass>([](TFClass& d) {
            Click(d.BtnSubjects);
            const std::pair<int, int> hours[] = {{5, 5}, {4, 4}, {1, 1}, {2, 2}};
            int row = 1;
            for (const auto& [term1, term2] : hours) {
                TypeHours(d, row, 2, QString::number(term1));
                TypeHours(d, row, 3, QString::number(term2));
                ++row;
            }
            TypeHours(d, 4, 4, QStringLiteral("2")); // Физическо in two groups
            d.PageControl->setCurrentIndex(1);
            d.Requirements[0].layout->setCurrentIndex(6); // Български: user blocks
            d.Requirements[0].blocks->setText(QStringLiteral("2x2 1x1"));
            d.PageControl->setCurrentIndex(2);
            EXPECT_TRUE(d.LblVerdict->text().endsWith(QStringLiteral("могат да бъдат удовлетворени")));
            EXPECT_EQ(d.TimeTableGrid->Cell(1, 1).isEmpty(), false);
            d.ChkZeroHours->setChecked(true);
            Click(d.BtnOk);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        Then<TFSelectSubjects>([](TFSelectSubjects& choose) {
            for (const char* s : {"01 Български", "04 Математика", "20 Музика", "25 Физическо"})
                Tick(choose.ChkListSubjects, QString::fromUtf8(s));
            Click(choose.BtnOk);
        });
        ASSERT_TRUE(main->SelectList(kClassesList));
        main->SelectRecord(classId);
        Run("CmEdit");
    }

    // A parallel class copies the study plan of the first; its blocks are typed again, since
    // the copy brings the layouts but not the user-defined blocks.
    void EnterCopiedClass(EntityId classId) {
        Then<TFClass>([](TFClass& d) {
            Click(d.BtnCopy);
            d.PageControl->setCurrentIndex(1);
            d.Requirements[0].blocks->setText(QStringLiteral("2 x 2, 1 x 1"));
            Click(d.BtnOk);
        });
        Then<TFCopyClassHours>([](TFCopyClassHours& d) { Click(d.BtnOk); });
        ASSERT_TRUE(main->SelectList(kClassesList));
        main->SelectRecord(classId);
        Run("CmEdit");
    }

    // Teachers with their assignments, each not wanting Friday's sixth period.
    void EnterTeachers(const std::vector<TeacherTyped>& teachers) {
        ASSERT_TRUE(main->SelectList(kTeachersList));
        for (const TeacherTyped& t : teachers) {
            Then<TFTeacher>([t](TFTeacher& d) {
                d.EditName->setText(QString::fromUtf8(t.name));
                for (size_t i = 0; i < t.lines.size(); ++i) {
                    const AssignmentTyped& line = t.lines[i];
                    d.Lines[i].grade->setEditText(QString::fromUtf8(line.grade));
                    d.Lines[i].subject->setEditText(QString::fromUtf8(line.subject));
                    d.Lines[i].classes->setText(QString::fromUtf8(line.classes));
                    d.Lines[i].combined->setChecked(line.combined);
                }
                d.PageControl->setCurrentIndex(1);
                ClickCell(d.Grid1, 5, 7); // Friday, period 6
                Click(d.BtnOk);
            });
            Run("CmNew");
        }
    }

    // Rooms, each for one subject.
    void EnterRooms(const std::vector<RoomTyped>& rooms) {
        ASSERT_TRUE(main->SelectList(kRoomsList));
        for (const RoomTyped& room : rooms) {
            Then<TFRoom>([room](TFRoom& d) {
                d.EditName->setText(QString::fromUtf8(room.name));
                SetAllChecked(d.ChkListSubjects, false);
                Tick(d.ChkListSubjects, QString::fromUtf8(room.subject));
                if (room.closedCol >= 0) {
                    d.PageControl->setCurrentIndex(1);
                    ClickCell(d.Grid1, room.closedCol, room.closedRow);
                }
                Click(d.BtnOk);
            });
            Run("CmNew");
        }
    }

    // Music and physical education incompatible in every class; the new group names them.
    void EnterIncompatibleSubjects(const QString& classesShown) {
        Then<TFSubjectGroups>([classesShown](TFSubjectGroups& d) {
            Click(d.BtnNew);
            EXPECT_EQ(d.Grid->Cell(1, 1), classesShown);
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
    }

    // The room requirement in bulk: mathematics and sport in special rooms.
    void EnterSubjectRooms() {
        Then<TFSubjectRoomsOperation>([](TFSubjectRoomsOperation& d) {
            SetAllChecked(d.ChkListClasses, true);
            Tick(d.ChkListSubjects, QStringLiteral("04 Математика"));
            Tick(d.ChkListSubjects, QStringLiteral("25 Физическо"));
            d.CmbRoomType->setCurrentIndex(2);
            Click(d.BtnOk);
        });
        Run("CmSubjectRooms");
    }

    std::unique_ptr<TFMain> main;
    std::deque<std::function<void(QDialog&)>> steps;
};

} // namespace horalis::uitest
