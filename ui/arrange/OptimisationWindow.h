#pragma once
// What the class and teacher optimisation windows share over an OptimisationRun: Start/Stop,
// the one-second tick (guarded against re-entry) that pauses the worker, takes the check boxes
// into the settings, measures, keeps the best variant and starts the worker again, the elapsed
// time in LblTime, the worker paused around every dialog the window opens, and the close
// protocol (the best variant reloaded or the store saved, "Horalis.cfg" saved when a setting
// changed). Every failed save is reported.
#include "data/ArrangementSettings.h"
#include "optimise/OptimisationRun.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace horalis {

class OptimisationWindow : public QDialog {
    Q_OBJECT
public:
    ~OptimisationWindow() override;

    QPushButton* BtnStartStop = nullptr;
    QPushButton* BtnClose = nullptr;
    QLabel* LblTotalTime = nullptr;
    QLabel* LblTime = nullptr;
    QTimer* Timer = nullptr;

    bool Started() const { return started_; }
    const OptimisationRun& Run() const { return run_; }
    // "%02d:%02d", minutes and seconds (the minutes may take more digits).
    static QString TimeText(unsigned seconds);

    // Runs work with the worker paused (and the timer held) when the window runs: every dialog
    // the window opens goes through here.
    void WithWorkerPaused(const std::function<void()>& work);

public Q_SLOTS:
    void BtnStartStopClick();
    void TimerTimer();
    void BtnRegulationSettingsClick();
    void BtnExtraSettingsClick();

protected:
    OptimisationWindow(OptimisationMode mode, QWidget* owner);
    // Opens the run (call at the end of the derived constructor, once the controls exist).
    RunMeasures OpenRun();

    // The derived window's parts of the protocol.
    virtual void CopyChecksToSettings() = 0;
    virtual void ShowMeasures(const RunMeasures& measures) = 0;
    virtual void RunningChanged(bool running) { (void)running; }
    // After a settings dialog closed (the class window restarts the snapshot period).
    virtual void AfterSettingsDialog() {}

    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void CloseRun();
    void ReportSave(const SaveResult& save);

    OptimisationMode mode_;
    OptimisationRun run_;
    ArrangementSettings settingsAtOpen_{};
    bool started_ = false;
    bool ticking_ = false;
    bool closed_ = false;
};

} // namespace horalis
