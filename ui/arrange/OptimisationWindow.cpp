/*
 * Drives an OptimisationRun for the class and teacher windows. Start launches the worker and a
 * one-second timer. Each tick pauses the worker, hands the check boxes to the settings, lets run_
 * measure and keep its best, shows the result and restarts the worker; Stop pauses and shows the
 * state once more. started_ says whether the user has the run going, ticking_ keeps a tick from
 * re-entering, and closed_ makes the close protocol run once however the window is dismissed.
 * Derived windows call OpenRun after building their controls and supply CopyChecksToSettings and
 * ShowMeasures.
 */
#include "ui/arrange/OptimisationWindow.h"

#include "optimise/OptimisationWorker.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/arrange/TFExtraSettigs.h"
#include "ui/arrange/TFRegulationSettings.h"
#include "ui/base/ModalDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstring>

namespace horalis {

OptimisationWindow::OptimisationWindow(OptimisationMode mode, QWidget* owner)
    : QDialog(owner), mode_(mode) {
    BtnStartStop = MakeButton(this, "BtnStartStop", QStringLiteral("Старт"));
    BtnClose = MakeButton(this, "BtnClose", QStringLiteral("Изход"));
    LblTotalTime = new QLabel(QStringLiteral("Общо време:"), this);
    LblTotalTime->setObjectName(QStringLiteral("LblTotalTime"));
    LblTime = new QLabel(TimeText(0), this);
    LblTime->setObjectName(QStringLiteral("LblTime"));
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &OptimisationWindow::TimerTimer);
    connect(BtnStartStop, &QPushButton::clicked, this, &OptimisationWindow::BtnStartStopClick);
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);
}

OptimisationWindow::~OptimisationWindow() {
    // a window freed without closing still leaves the worker paused
    if (started_) PauseOptimisation();
}

// Minutes do not roll over into hours: 3725 seconds give "62:05".
QString OptimisationWindow::TimeText(unsigned seconds) {
    return QString::asprintf("%02u:%02u", seconds / 60, seconds % 60);
}

RunMeasures OptimisationWindow::OpenRun() {
    // The settings are snapshotted before the run opens, so CloseRun can tell whether anything
    // changed while the window was open and save only then.
    settingsAtOpen_ = Settings();
    const RunMeasures measures = run_.Open(mode_, Settings());
    LblTime->setText(TimeText(0));
    return measures;
}

void OptimisationWindow::BtnStartStopClick() {
    if (!started_) {
        started_ = true;
        BtnStartStop->setText(QStringLiteral("Стоп"));
        RunningChanged(true);
        // The check boxes reach the settings before run_.Started() and before the worker starts,
        // so the first stretch runs with what the user sees.
        CopyChecksToSettings();
        run_.Started();
        StartOptimisation();
        Timer->start();
        return;
    }
    started_ = false;
    Timer->stop();
    PauseOptimisation();
    BtnStartStop->setText(QStringLiteral("Старт"));
    RunningChanged(false);
    // the displays once more, as the stopped store stands
    CopyChecksToSettings();
    ShowMeasures(OptimisationRun::MeasureNow(mode_));
    LblTime->setText(TimeText(RunningSeconds()));
}

void OptimisationWindow::TimerTimer() {
    // A tick that fires while an earlier one waits in a message box, or after Stop, returns at
    // once.
    if (ticking_ || !started_) return;
    ticking_ = true;
    PauseOptimisation();
    CopyChecksToSettings();
    const TickResult tick = run_.Tick();
    ShowMeasures(tick.measures);
    LblTime->setText(TimeText(RunningSeconds()));
    if (!tick.save.ok) {
        // the message box runs its own event loop: the timer waits for it
        Timer->stop();
        ReportSave(tick.save);
        // Stop may have been pressed while the message box was open, so the timer and the worker
        // restart only if the run is still on.
        if (started_) Timer->start();
    }
    if (started_) StartOptimisation();
    ticking_ = false;
}

// The work runs whether or not the window is running. The worker and timer restart only if the run
// was going before and is still going after, so a Stop pressed during the work is kept.
void OptimisationWindow::WithWorkerPaused(const std::function<void()>& work) {
    const bool running = started_;
    if (running) {
        Timer->stop();
        PauseOptimisation();
    }
    work();
    if (running && started_) {
        StartOptimisation();
        Timer->start();
    }
}

void OptimisationWindow::BtnRegulationSettingsClick() {
    WithWorkerPaused([this] {
        TFRegulationSettings dialog(this);
        ExecDialog(dialog);
        AfterSettingsDialog();
    });
}

void OptimisationWindow::BtnExtraSettingsClick() {
    WithWorkerPaused([this] {
        TFExtraSettigs dialog(this);
        ExecDialog(dialog);
        AfterSettingsDialog();
    });
}

void OptimisationWindow::ReportSave(const SaveResult& save) {
    ShowWriteFailure(this, QString::fromStdString(save.path), QString::fromStdString(save.reason));
}

void OptimisationWindow::CloseRun() {
    // Closing can pass through both closeEvent and reject, so closed_ lets the protocol run once.
    // A failed save of the run or of the settings is reported, and the close goes on.
    if (closed_) return;
    closed_ = true;
    Timer->stop();
    PauseOptimisation();
    started_ = false;
    CopyChecksToSettings();
    const CloseResult closing = run_.Close();
    if (!closing.save.ok) ReportSave(closing.save);
    // The current settings are compared byte by byte with the snapshot taken in OpenRun.
    if (std::memcmp(&settingsAtOpen_, &Settings(), sizeof settingsAtOpen_) != 0 &&
        !SaveArrangementSettings())
        ShowWriteFailure(this, QString::fromStdString(ArrangementSettingsPath()));
}

void OptimisationWindow::closeEvent(QCloseEvent* event) {
    CloseRun();
    QDialog::closeEvent(event);
}

// Escape ends up here rather than in closeEvent, so it too runs the close protocol before the
// dialog is dismissed.
void OptimisationWindow::reject() {
    CloseRun();
    QDialog::reject();
}

} // namespace horalis
