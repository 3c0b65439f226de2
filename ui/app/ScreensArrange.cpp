// The arrangement dialogs and the two optimisation windows on the demo school: the arrangement
// before and during its run, the settings dialogs, the class window after a short run in both
// colourings with a cell hint, and the teacher window.
#include "ui/app/Screens.h"

#include "ui/arrange/TFCreateTables.h"
#include "ui/arrange/TFCulturalGroupColors.h"
#include "ui/arrange/TFExtraSettigs.h"
#include "ui/arrange/TFOptimizeTeachers.h"
#include "ui/arrange/TFRegulationSettings.h"
#include "ui/arrange/TFSubjectsSettings.h"
#include "ui/arrange/TFTablesStatus.h"
#include "ui/base/CheckList.h"
#include "ui/main/TFMain.h"
#include "ui/output/WeekGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>

namespace horalis {
namespace {

// Lets the events of ms milliseconds run.
void RunEventsFor(int ms) {
    // The clock measures wall time, so the loop runs for at least ms milliseconds however long
    // each batch takes. Each pass handles events for at most 20 ms and then sleeps 10 ms. The
    // first check always passes, so even RunEventsFor(5) runs one full pass of up to about 30 ms.
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

template <typename Dialog> void PhotographDialog(TFMain& main, const QString& folder,
                                                 const char* name) {
    // Dialog must be constructible from a TFMain pointer alone. The dialog is a local, so it is
    // hidden and then destroyed when the function returns.
    Dialog dialog(&main);
    dialog.show();
    Photograph(&dialog, folder, QString::fromLatin1(name));
    dialog.hide();
}

} // namespace

void PhotographArrangeWindows(TFMain& main, const QString& folder) {
    {
        TFCreateTables arrange(&main);
        arrange.show();
        Photograph(&arrange, folder, QStringLiteral("arrange-create-tables"));
        // Clicking OK starts the arrangement, and the window keeps reporting progress while events
        // run.
        arrange.BtnOk->click();
        // the first progress texts
        for (int i = 0; i < 100 && arrange.Running() && arrange.LblInfo1->text().isEmpty(); ++i)
            RunEventsFor(5);
        // The wait above gives up after 100 rounds, so this picture can still show an empty label
        // if the run is slow or has already ended. The loop after it waits for the whole run,
        // because arrange must not be destroyed while it runs.
        Photograph(&arrange, folder, QStringLiteral("arrange-create-tables-running"));
        while (arrange.Running()) RunEventsFor(50);
    }
    PhotographDialog<TFRegulationSettings>(main, folder, "arrange-regulation-settings");
    PhotographDialog<TFExtraSettigs>(main, folder, "arrange-extra-settings");
    {
        TFSubjectsSettings subjects(&main);
        // The first class and the second subject are ticked before showing, so both lists appear
        // with a ticked entry.
        subjects.ChkListClasses->SetChecked(0, true);
        subjects.ChkListSubjects->SetChecked(1, true);
        subjects.show();
        Photograph(&subjects, folder, QStringLiteral("arrange-subjects-settings"));
        subjects.hide();
    }
    PhotographDialog<TFCulturalGroupColors>(main, folder, "arrange-cultural-group-colours");
    {
        TFTablesStatus classes(&main);
        classes.show();
        Photograph(&classes, folder, QStringLiteral("optimise-classes-opened"));
        // The first click starts the optimisation and the second, after 2.5 seconds of events,
        // stops it. The colouring pictures therefore show a stopped window.
        classes.BtnStartStop->click();
        RunEventsFor(2500);
        Photograph(&classes, folder, QStringLiteral("optimise-classes-running"));
        classes.BtnStartStop->click();
        classes.CmbColors->setCurrentIndex(1);
        Photograph(&classes, folder, QStringLiteral("optimise-classes-by-groups"));
        classes.CmbColors->setCurrentIndex(0);
        // a hint over a lesson of the selected class
        WeekGrid* week = classes.TimeTableGrid;
        // The search starts at the top visible row and moves down day 0's column to the first
        // non-empty cell, stopping at the last row. For example, with the first lesson in row 3 of
        // rows 1 to 8, row ends at 3. If every cell is empty, the point falls on the last row.
        int row = week->TopRow();
        while (row + 1 < week->RowCount() && week->Cell(WeekGrid::ColumnOfDay(0), row).isEmpty())
            ++row;
        const QPoint point = week->CellRect(WeekGrid::ColumnOfDay(0), row).center();
        // The move goes straight to the viewport with both its local and its global position. The
        // wait covers the default hint delay plus 200 ms.
        QMouseEvent move(QEvent::MouseMove, point, week->viewport()->mapToGlobal(point),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(week->viewport(), &move);
        RunEventsFor(StringGrid::kDefaultHintDelay + 200);
        // The picture is taken only if the hint actually appeared, and the hint is hidden either
        // way.
        if (week->HintShown()) Photograph(week->HintWindow(), folder, QStringLiteral("optimise-classes-hint"));
        week->HideHint();
        classes.close();
    }
    {
        TFOptimizeTeachers teachers(&main);
        teachers.show();
        // Same start, 2.5-second run and stop as for the class window, with one picture taken
        // after stopping.
        teachers.BtnStartStop->click();
        RunEventsFor(2500);
        teachers.BtnStartStop->click();
        Photograph(&teachers, folder, QStringLiteral("optimise-teachers"));
        teachers.close();
    }
}

} // namespace horalis
