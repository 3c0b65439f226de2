// Planning a subject for several classes at once: choosing classes, marking cells with the
// mouse, the refusals (nothing planned unless everything is), combined groups, deleting.
#include "EditorFixture.h"

#include "platform/FaultSeam.h"
#include "ui/editors/EditorTexts.h"
#include "ui/editors/TFPlanSubject.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <cerrno>

namespace horalis::uitest {
namespace {

// Each test starts from StartTimetable saved to disk, so a later LoadTimetable(StartTimetable,
// true) reads back exactly what OK wrote. The form is shown and events are processed before the
// test clicks it.
class PlanSubjectTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Timetable().loadedKind = StartTimetable;
        ASSERT_TRUE(SaveTimetable(StartTimetable));
        plan = std::make_unique<TFPlanSubject>();
        plan->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        // The injected fault is switched off first, so that no file fault outlives the test.
        InjectFileFault(FileFault::Off, 0);
        plan.reset();
        EditorTest::TearDown();
    }
    // Finds classes by the id stored under Qt::UserRole and ticks every item that matches; an
    // unknown id changes nothing.
    void Tick(EntityId classId) {
        for (int i = 0; i < plan->ChkListClasses->count(); ++i) {
            QListWidgetItem* item = plan->ChkListClasses->item(i);
            if (item->data(Qt::UserRole).toUInt() == classId) item->setCheckState(Qt::Checked);
        }
    }
    // Returns false for a class that is not in the list.
    bool Ticked(EntityId classId) const {
        for (int i = 0; i < plan->ChkListClasses->count(); ++i) {
            const QListWidgetItem* item = plan->ChkListClasses->item(i);
            if (item->data(Qt::UserRole).toUInt() == classId)
                return item->checkState() == Qt::Checked;
        }
        return false;
    }
    // The grid column is day + 1 and the row comes from RowOfPeriod. The asserted non-empty
    // rectangle means the cell is on screen before its centre is clicked.
    void Mark(int day, int period) {
        const QRect rect = plan->Grid->CellRect(day + 1, plan->RowOfPeriod(period));
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(plan->Grid->viewport(), Qt::LeftButton, {}, rect.center());
    }
    std::unique_ptr<TFPlanSubject> plan;
};

// Ticking both classes that share a teacher and marking one cell would put that teacher in two
// places. OK must name the teacher and leave the stored bytes untouched, so no class is planned.
TEST_F(PlanSubjectTest, ClassesThatShareATeacherAreRefusedAndNothingChanges) {
    const auto shared = FindSharedTeacher();
    ASSERT_TRUE(shared.has_value());
    EXPECT_EQ(plan->windowTitle(), QStringLiteral(" Планиране на предмет (групово)"));
    EXPECT_TRUE(plan->ChkUseRooms->isChecked());
    Tick(shared->first);
    Tick(shared->second);
    SelectId(plan->CmbSubject, shared->subject);
    ASSERT_EQ(CurrentId(plan->CmbSubject), shared->subject);
    EXPECT_FALSE(plan->LblHoursCount->text().isEmpty());
    Mark(1, 2);
    EXPECT_EQ(plan->StateAt(1, 2), TFPlanSubject::CellMarked);
    const std::string before = StoreBytes();
    plan->BtnOk->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines,
              (QStringList{QStringLiteral("Учителят"), TeacherName(shared->teacher),
                           QStringLiteral("е зает.")}));
    EXPECT_TRUE(StoreBytes() == before) << "no class planned, nothing double-booked";
    EXPECT_FALSE(CheckTimetableConsistency());
}

// The second click on day 2, period 3 clears that mark, so only two cells are planned. The reload
// proves that the cell of day 4, period 5 reached the file.
TEST_F(PlanSubjectTest, PlannedLessonsAreSavedAndShownAqua) {
    const EntityId classId = FirstClassOfShift(0);
    const EntityId subject = PlainSubject(classId);
    Tick(classId);
    SelectId(plan->CmbSubject, subject);
    Mark(0, 1);
    Mark(2, 3);
    Mark(2, 3); // toggled off again
    Mark(4, 5);
    plan->BtnOk->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(plan->Unsaved());
    EXPECT_EQ(Slot(classId, 0, 1).subject[0], subject);
    EXPECT_FALSE(IsOccupied(Slot(classId, 2, 3)));
    EXPECT_EQ(plan->StateAt(0, 1), TFPlanSubject::CellMarked);
    LoadTimetable(StartTimetable, true);
    EXPECT_EQ(Slot(classId, 4, 5).subject[0], subject);
    EXPECT_FALSE(CheckTimetableConsistency());
}

// Checks come in a set order: no class ticked is reported first, then no cell marked. messages
// grows by one each time.
TEST_F(PlanSubjectTest, ChoicesAreCheckedFirst) {
    plan->BtnOk->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines,
              QStringList{QStringLiteral("Моля, изберете поне една паралелка.")});
    const EntityId classId = FirstClassOfShift(0);
    Tick(classId);
    SelectId(plan->CmbSubject, PlainSubject(classId));
    plan->BtnOk->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].lines, QStringList{QStringLiteral("Моля, планирайте поне един час.")});
}

// Takes the first combined number in the data and collects its classes; a class is skipped only
// when it equals the last one added. Ticking one member and pressing OK ticks the others and plans
// the lesson with that combined number in each of them.
TEST_F(PlanSubjectTest, ACombinedGroupTicksItsOtherClasses) {
    int combined = 0;
    EntityId subject = 0;
    std::vector<EntityId> members;
    for (const ClassHoursRecord& row : Data().classHours) {
        // Skips uncombined rows and, once a group is chosen, the rows of any other group.
        if (row.combinedNumber == 0 || (combined != 0 && row.combinedNumber != combined)) continue;
        combined = row.combinedNumber;
        subject = row.subject;
        if (members.empty() || members.back() != row.classId) members.push_back(row.classId);
    }
    ASSERT_GE(members.size(), 2u);
    Tick(members[0]);
    SelectId(plan->CmbSubject, subject);
    Mark(3, 3);
    plan->BtnOk->click();
    EXPECT_TRUE(messages.empty());
    for (EntityId member : members) {
        EXPECT_TRUE(Ticked(member));
        EXPECT_EQ(Slot(member, 3, 3).subject[0], subject);
        EXPECT_EQ(CombinedNumberOf(Slot(member, 3, 3)), combined);
    }
    EXPECT_FALSE(CheckTimetableConsistency());
}

// Two ticked classes holding different lessons in one cell make it grey, and a click leaves it
// grey.
TEST_F(PlanSubjectTest, CellsWithDifferentLessonsCannotBeMarked) {
    const EntityId first = FirstClassOfShift(0);
    const EntityId second = FirstClassOfShift(0, 1);
    Put(first, 1, 1, LessonOf(first, PlainSubject(first, 0)));
    Put(second, 1, 1, LessonOf(second, PlainSubject(second, 1)));
    Tick(first);
    Tick(second);
    EXPECT_EQ(plan->StateAt(1, 1), TFPlanSubject::CellGrey);
    Mark(1, 1);
    EXPECT_EQ(plan->StateAt(1, 1), TFPlanSubject::CellGrey);
}

// Delete asks a question whose first line names the subject, then reports success. Both lessons
// are cleared and the marked cell turns free.
TEST_F(PlanSubjectTest, DeleteRemovesEveryLessonOfTheSubject) {
    const EntityId classId = FirstClassOfShift(0);
    const EntityId subject = PlainSubject(classId);
    Put(classId, 0, 1, LessonOf(classId, subject));
    Put(classId, 3, 4, LessonOf(classId, subject));
    Tick(classId);
    SelectId(plan->CmbSubject, subject);
    EXPECT_EQ(plan->StateAt(0, 1), TFPlanSubject::CellMarked);
    plan->BtnDelete->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    EXPECT_EQ(messages[0].lines.value(0),
              QStringLiteral("Всички часове по %1").arg(SubjectName(subject)));
    EXPECT_EQ(messages[1].lines, QStringList{QStringLiteral("Операцията е изпълнена успешно.")});
    EXPECT_FALSE(IsOccupied(Slot(classId, 0, 1)));
    EXPECT_FALSE(IsOccupied(Slot(classId, 3, 4)));
    EXPECT_EQ(plan->StateAt(0, 1), TFPlanSubject::CellFree);
}

// FileFault::Next with ENOSPC makes the next file write fail, so OK reports the timetable as
// unsaved and Unsaved() stays true. On close, the Yes/No/Cancel question is answered Yes, which
// saves and hides the form; the reload then shows the lesson.
TEST_F(PlanSubjectTest, AFailedSaveIsToldAndAskedAgainAtClose) {
    const EntityId classId = FirstClassOfShift(0);
    const EntityId subject = PlainSubject(classId);
    Tick(classId);
    SelectId(plan->CmbSubject, subject);
    Mark(0, 1);
    InjectFileFault(FileFault::Next, ENOSPC);
    plan->BtnOk->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines.value(0), QStringLiteral("Разписанието не е записано."));
    EXPECT_TRUE(plan->Unsaved());
    // Closing asks; Yes saves now.
    recorder.choose = [](const MessageRecord&) { return MessageAnswer::Yes; };
    plan->BtnClose->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].buttons, MessageButtons::YesNoCancel);
    EXPECT_FALSE(plan->isVisible());
    LoadTimetable(StartTimetable, true);
    EXPECT_EQ(Slot(classId, 0, 1).subject[0], subject);
}

} // namespace
} // namespace horalis::uitest
