/*
 * Photographs the timetable editors. The final timetable is loaded first; if no class has any
 * lesson, every block is placed first-fit. The class editor is then pictured with a fixed lesson,
 * a blocked period and a selection, in four display modes, by group, by colouring and for an
 * afternoon class. Next come the expert and vertical expert editors, the start timetable editor,
 * the hour editor with a two-group lesson, group planning on the start timetable and the hours
 * regrouping window. LoadTimetable(FinalTimetable, true) runs after the overview editors and again
 * at the end.
 */
#include "ui/app/Screens.h"

#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "timetable/AutoPlacement.h"
#include "timetable/SubjectLesson.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/StringGrid.h"
#include "ui/editors/EditorTexts.h"
#include "ui/editors/TFEditHour.h"
#include "ui/editors/TFEditTimeTable.h"
#include "ui/editors/TFExpertForm.h"
#include "ui/editors/TFHours.h"
#include "ui/editors/TFPlanSubject.h"
#include "ui/editors/TFVerticalExpertForm.h"
#include "ui/main/TFMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace horalis {

namespace {

// The demo school comes without a timetable: every block of every class is placed first-fit,
// so that the editor has weeks to show.
void PlaceDemoLessons() {
    // A row is skipped when its block equals the previous row's block, so a block over adjacent
    // rows is placed through its first row only. Rows of one block that are not adjacent are each
    // placed.
    for (ClassTimetable& record : Timetable().classes) {
        const auto rows = ClassHoursRows(record.classId);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i > 0 && rows[i].block == rows[i - 1].block) continue;
            LessonSlot content{};
            // A zero result from BuildSubjectLesson means the row places nothing.
            if (BuildSubjectLesson(rows, rows[i].subject, content) == 0) continue;
            // The hours come from the current term's column. For example, a row with term1Hours 3
            // and term2Hours 2 is placed twice in term 2, one PlaceLessonAutomatically call per
            // hour.
            const int hours = CurrentTerm() == 2 ? rows[i].term2Hours : rows[i].term1Hours;
            for (int hour = 0; hour < hours; ++hour) PlaceLessonAutomatically(record, 1, content);
        }
        // Statistics are recomputed once per class, after all its placements.
        UpdateDayStatistics(record);
    }
}

// The first class of the shift with a lesson split into two groups (or the first of the shift).
EntityId ClassToShow(int shift) {
    // first stays 0 until a class of the shift is met, so 0 is returned when the shift has no
    // class. A class whose rows have a second teacher wins at once, even if it is not the first of
    // the shift.
    EntityId first = 0;
    for (const ClassRecord& record : Data().classes) {
        if (record.shift != shift) continue;
        if (first == 0) first = record.id;
        for (const ClassHoursRecord& row : ClassHoursRows(record.id)) {
            if (row.teachers[1] != 0) return record.id;
        }
    }
    return first;
}

// A click on a cell of a grid, as the mouse gives it.
void ClickCell(StringGrid* grid, int col, int row, Qt::KeyboardModifiers modifiers = {}) {
    // The press and the release are sent synchronously to the viewport at the cell centre. The
    // release reports no buttons held, and both carry the modifiers, so Shift reaches the grid on
    // the press.
    const QPointF at = grid->CellRect(col, row).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, grid->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(grid->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, grid->viewport()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, modifiers);
    QApplication::sendEvent(grid->viewport(), &release);
}

// Picks the first lesson of the class in an overview editor, so that the indicator shows.
void PickFirstLesson(OverviewEditor& form, EntityId classId) {
    // Without a timetable record nothing is picked. Otherwise the lines are scanned in the
    // editor's order, and the first line whose day and period hold an occupied slot of the class
    // is made current and clicked.
    const ClassTimetable* record = FindClassTimetable(classId);
    if (record == nullptr) return;
    for (int line = 0; line < form.Lines().count; ++line) {
        const OverviewLine at = form.Lines().lines[line];
        if (!IsOccupied(record->slots[at.day][at.period])) continue;
        const QPoint cell = form.ClassCell(classId, at.day, at.period);
        form.ClassesGrid->SetCurrent(cell.x(), cell.y());
        ClickCell(form.ClassesGrid, cell.x(), cell.y());
        return;
    }
}

void PhotographOverviewEditors(TFMain& main, const QString& folder, EntityId morning) {
    {
        // The page index goes through 1 and 2 and back to 0. ClassesGridMouseDown is then called
        // directly with the grid's current cell, before the afternoon choice.
        TFExpertForm expert(&main);
        expert.show();
        Photograph(&expert, folder, QStringLiteral("expert-classes"));
        PickFirstLesson(expert, morning);
        Photograph(&expert, folder, QStringLiteral("expert-picked"));
        expert.PageControl->setCurrentIndex(1);
        Photograph(&expert, folder, QStringLiteral("expert-teachers"));
        expert.PageControl->setCurrentIndex(2);
        Photograph(&expert, folder, QStringLiteral("expert-rooms"));
        expert.PageControl->setCurrentIndex(0);
        expert.ClassesGridMouseDown(Qt::LeftButton, {}, expert.ClassesGrid->Col(),
                                    expert.ClassesGrid->Row());
        // The afternoon picture is taken only when the combo offers a second entry.
        if (expert.CmbAfternoon->count() > 1) {
            expert.CmbAfternoon->setCurrentIndex(1);
            Photograph(&expert, folder, QStringLiteral("expert-afternoon"));
        }
        expert.hide();
    }
    {
        TFVerticalExpertForm vertical(&main);
        vertical.show();
        Photograph(&vertical, folder, QStringLiteral("vertical-both-shifts"));
        if (vertical.CmbAfternoon->count() > 1) vertical.CmbAfternoon->setCurrentIndex(1);
        PickFirstLesson(vertical, morning);
        Photograph(&vertical, folder, QStringLiteral("vertical-picked"));
        // Ticking ClassCheck[1] and [2] and then calling ClassCheckClick applies both at once.
        // They are unticked and applied again before hiding.
        vertical.ClassCheck[1]->setChecked(true);
        vertical.ClassCheck[2]->setChecked(true);
        vertical.ClassCheckClick();
        Photograph(&vertical, folder, QStringLiteral("vertical-three-lines"));
        vertical.PageControl->setCurrentIndex(1);
        Photograph(&vertical, folder, QStringLiteral("vertical-teachers"));
        vertical.ClassCheck[1]->setChecked(false);
        vertical.ClassCheck[2]->setChecked(false);
        vertical.ClassCheckClick();
        vertical.hide();
    }
    // Nothing of the pictures' moves stays.
    LoadTimetable(FinalTimetable, true);
}

} // namespace

void PhotographEditorWindows(TFMain& main, const QString& folder) {
    LoadTimetable(FinalTimetable, true);
    // empty stays true only if every class has zero total lessons. With no classes it stays true,
    // and PlaceDemoLessons then loops over nothing.
    bool empty = true;
    for (const ClassTimetable& record : Timetable().classes) empty &= record.totalLessons == 0;
    if (empty) PlaceDemoLessons();

    // morning is the class chosen for shift 0, or 0 if that shift has no class. It is reused by
    // every window below.
    const EntityId morning = ClassToShow(0);
    {
        TFEditTimeTable editor(FinalTimetable, &main);
        editor.resize(1100, 760);
        editor.show();
        editor.SelectClass(morning);
        // A fixed lesson, a blocked period and a selection of four cells, for the colours and
        // the frames.
        ClickCell(editor.Grid, TFEditTimeTable::ColOfDay(1), TFEditTimeTable::RowOfPeriod(3));
        // Each click makes its cell current before the button acts on it: day 1, period 3 is fixed
        // and day 4, period 7 is blocked. The click on day 2, period 2 and the shift-click on day
        // 3, period 3 span two days by two periods, four cells.
        editor.SpBtnFix->click();
        ClickCell(editor.Grid, TFEditTimeTable::ColOfDay(4), TFEditTimeTable::RowOfPeriod(7));
        editor.SpBtnBlock->click();
        ClickCell(editor.Grid, TFEditTimeTable::ColOfDay(2), TFEditTimeTable::RowOfPeriod(2));
        ClickCell(editor.Grid, TFEditTimeTable::ColOfDay(3), TFEditTimeTable::RowOfPeriod(3),
                  Qt::ShiftModifier);
        const struct {
            bool teachers;
            bool rooms;
            const char* name;
        } modes[] = {{false, false, "editor-subjects"},
                     {true, false, "editor-teachers"},
                     {false, true, "editor-rooms"},
                     {true, true, "editor-teachers-rooms"}};
        // All four combinations of the two checks are pictured, with CheckClick applying each
        // pair. Both are cleared afterwards.
        for (const auto& mode : modes) {
            editor.CheckTeachers->setChecked(mode.teachers);
            editor.CheckRooms->setChecked(mode.rooms);
            editor.CheckClick();
            Photograph(&editor, folder, QString::fromLatin1(mode.name));
        }
        editor.CheckTeachers->setChecked(false);
        editor.CheckRooms->setChecked(false);
        editor.CheckClick();
        // Group index 1 and colour index 1 are each pictured and then set back to 0, so the
        // afternoon picture uses the first entries.
        editor.CmbGroup->setCurrentIndex(1);
        Photograph(&editor, folder, QStringLiteral("editor-group-2"));
        editor.CmbGroup->setCurrentIndex(0);
        editor.CmbColors->setCurrentIndex(1);
        Photograph(&editor, folder, QStringLiteral("editor-by-groups"));
        editor.CmbColors->setCurrentIndex(0);
        editor.SelectClass(ClassToShow(1));
        Photograph(&editor, folder, QStringLiteral("editor-afternoon"));
        editor.hide();
    }
    PhotographOverviewEditors(main, folder, morning);
    {
        TFEditTimeTable editor(StartTimetable, &main);
        editor.resize(1100, 760);
        editor.show();
        editor.SelectClass(morning);
        Photograph(&editor, folder, QStringLiteral("editor-start"));
        editor.hide();
    }
    {
        // A lesson of two groups in the hour editor.
        EntityId subject = 0;
        // subject stays 0 if no row of the class has a second teacher.
        for (const ClassHoursRecord& row : ClassHoursRows(morning)) {
            if (row.teachers[1] != 0) {
                subject = row.subject;
                break;
            }
        }
        DayMasks cells{};
        // Only day 2 gets cells, with bits 0 and 2 set (0b101 is 5). The lesson slot passed is
        // empty.
        cells[2] = 0b101;
        TFEditHour hour(morning, cells, LessonSlot{}, &main);
        hour.show();
        SelectId(hour.CmbSubjects[0], subject);
        Photograph(&hour, folder, QStringLiteral("edit-hour"));
        hour.hide();
    }
    {
        // The group planning works on the start timetable, empty in the demo school.
        LoadTimetable(StartTimetable, true);
        TFPlanSubject plan(&main);
        plan.show();
        // At most two classes are ticked: with one class in the list, min gives 1.
        for (int i = 0; i < std::min(2, plan.ChkListClasses->count()); ++i)
            plan.ChkListClasses->item(i)->setCheckState(Qt::Checked);
        // Days 0, 1 and 2 are clicked in grid columns 1, 2 and 3 at periods 1, 3 and 5.
        for (int day = 0; day < 3; ++day)
            ClickCell(plan.Grid, day + 1, plan.RowOfPeriod(day * 2 + 1));
        Photograph(&plan, folder, QStringLiteral("plan-subject"));
        plan.hide();
    }
    {
        const auto rows = ClassHoursRows(morning);
        // The rows are copied into a vector for the window, with 0 as its second argument.
        TFHours hours(std::vector<ClassHoursRecord>(rows.begin(), rows.end()), 0, &main);
        hours.show();
        Photograph(&hours, folder, QStringLiteral("hours-regrouping"));
        hours.hide();
    }
    // The other photographs see the timetable as the program loaded it.
    LoadTimetable(FinalTimetable, true);
}

} // namespace horalis
