#pragma once
// The initial automatic arrangement (" Начално автоматично подреждане на разписанието"): the
// switches of the arrangement settings, then the arrangement with its retries. The run goes on
// a thread of its own so that the dialog keeps painting its progress and can be interrupted
// ("Прекъсване" stops after the attempt in progress); the timetable store belongs to that
// thread until the run has ended. Accepted only after a successful arrangement.
#include "arrange/ArrangeWithRetries.h"

#include <QDialog>

#include <atomic>
#include <optional>
#include <string>
#include <thread>

class QCheckBox;
class QLabel;
class QPushButton;

namespace horalis {

class TFCreateTables : public QDialog {
    Q_OBJECT
public:
    explicit TFCreateTables(QWidget* owner = nullptr);
    ~TFCreateTables() override;

    QCheckBox* ChkUseTeachers = nullptr;
    QCheckBox* ChkTeachersPreferences = nullptr;
    QCheckBox* ChkUseRooms = nullptr;
    QCheckBox* ChkRoomsRestrictions = nullptr;
    QCheckBox* ChkRegulation10 = nullptr;
    QPushButton* BtnRegulationSettings = nullptr;
    QCheckBox* ChkExtraRequirements = nullptr;
    QPushButton* BtnExtraSettings = nullptr;
    QCheckBox* ChkSubjectGroups = nullptr;
    QCheckBox* ChkAutoSave = nullptr;
    QLabel* LblInfo = nullptr;
    QLabel* LblInfo1 = nullptr;
    QLabel* LblInfo2 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr; // "Прекъсване" while the arrangement runs

    bool Running() const { return running_; }
    // The outcome of the last run that ended.
    const std::optional<ArrangementOutcome>& LastOutcome() const { return outcome_; }

    // The progress texts of the labels for a progress report (kind, value); empty texts for
    // the kinds that change nothing.
    struct ProgressText {
        bool phase = false; // the text goes into LblInfo
        bool name = false;  // the text goes into LblInfo1
        QString text;
    };
    static ProgressText ProgressTextOf(int kind, int value);

public Q_SLOTS:
    void BtnOkClick();
    void BtnCancelClick();
    void ChkUseTeachersClick();
    void ChkUseRoomsClick();
    void ChkRegulation10Click();
    void ChkExtraRequirementsClick();
    void BtnRegulationSettingsClick();
    void BtnExtraSettingsClick();

Q_SIGNALS:
    // The run ended (on the user-interface thread, after the dialog has shown its outcome).
    void ArrangementEnded();

protected:
    void reject() override;

private:
    void ShowProgress(int kind, int value);
    void RunEnded(ArrangementOutcome outcome);
    void SetControlsEnabled(bool on);
    void EmptyLabels();

    std::thread thread_;
    std::atomic<bool> stop_{false};
    bool running_ = false;
    std::optional<ArrangementOutcome> outcome_;
    std::optional<std::string> finalBefore_; // the final timetable file before the run
};

} // namespace horalis
