/*
 * Runs the first automatic arrangement of the timetable on a worker thread. The check boxes start
 * from the saved settings. OK copies them into a settings value, keeps the current final timetable
 * file in memory, and starts ArrangeWithRetries on thread_. The worker reports progress through
 * ShowProgress and its outcome through RunEnded, and both are queued to the GUI thread. During a
 * run, Cancel, Escape and the close box only set stop_. RunEnded joins the thread and then either
 * accepts, puts the final timetable back after an interruption, or reports the failure with the
 * arrangement log.
 */
#include "ui/arrange/TFCreateTables.h"

#include "data/ArrangementLog.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "platform/Files.h"
#include "timetable/TimetableFiles.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/arrange/TFExtraSettigs.h"
#include "ui/arrange/TFRegulationSettings.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"
#include "ui/output/TFContextHelp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {
namespace {

const QString kWarning = QStringLiteral("Внимание !");
const QString kWarning1 =
    QStringLiteral("Текущият вариант на разписанието (ако има такъв) ще бъде изтрит.");
const QString kWarning2 =
    QStringLiteral("Ако искате да го запазите можете да го запишете в архива.");
const QColor kMaroon(128, 0, 0);

// The warning labels get their maroon text colour through their own palette.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, kMaroon);
    label->setPalette(colours);
    return label;
}

} // namespace

TFCreateTables::TFCreateTables(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FCreateTables"));
    setWindowTitle(QStringLiteral(" Начално автоматично подреждане на разписанието"));
    const ArrangementSettings& settings = Settings();
    ChkUseTeachers = MakeCheckBox(this, "ChkUseTeachers",
                                  QStringLiteral(" Планиране на часовете на учителите"),
                                  settings.UseTeachers);
    ChkTeachersPreferences = MakeCheckBox(this, "ChkTeachersPreferences",
                                          QStringLiteral(" Отчитат се предпочитанията на учителите"),
                                          settings.RespectTeacherPreferences);
    ChkUseRooms = MakeCheckBox(this, "ChkUseRooms",
                               QStringLiteral(" Планиране на часовете на кабинетите"),
                               settings.UseRooms);
    ChkRoomsRestrictions = MakeCheckBox(this, "ChkRoomsRestrictions",
                                        QStringLiteral(" Отчитат се ограниченията за кабинетите"),
                                        settings.RespectRoomRestrictions);
    ChkRegulation10 = MakeCheckBox(this, "ChkRegulation10",
                                   QStringLiteral(" Отчитат се изискванията на Наредба No 10"),
                                   settings.RespectRegulation10);
    BtnRegulationSettings = MakeButton(this, "BtnRegulationSettings", QStringLiteral("..."));
    ChkExtraRequirements = MakeCheckBox(this, "ChkExtraRequirements",
                                        QStringLiteral(" Допълнителни изисквания за качество"),
                                        settings.ExtraRequirementsOn);
    BtnExtraSettings = MakeButton(this, "BtnExtraSettings", QStringLiteral("..."));
    ChkSubjectGroups = MakeCheckBox(this, "ChkSubjectGroups",
                                    QStringLiteral(" Отчита се несъвместимостта на предметите"),
                                    settings.RespectIncompatibleSubjects);
    ChkAutoSave = MakeCheckBox(this, "ChkAutoSave",
                               QStringLiteral(" Автоматичен запис на най-добрия вариант"),
                               settings.AutoSaveBest);
    // The auto-save box is hidden and disabled, yet OK still copies its checked state into
    // chosen.AutoSaveBest.
    ChkAutoSave->setVisible(false);
    ChkAutoSave->setEnabled(false);
    // teachers are always planned
    ChkUseTeachers->setChecked(true);
    ChkUseTeachers->setEnabled(false);
    // Each "..." button is only as wide as its text plus 20 pixels.
    for (QPushButton* button : {BtnRegulationSettings, BtnExtraSettings})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 20);

    LblInfo = MakeLabel(this, "LblInfo", kWarning);
    QFont bold = LblInfo->font();
    bold.setBold(true);
    LblInfo->setFont(bold);
    LblInfo1 = MakeLabel(this, "LblInfo1", kWarning1);
    LblInfo2 = MakeLabel(this, "LblInfo2", kWarning2);
    BtnOk = MakeButton(this, "BtnOk", QStringLiteral("OK"));
    BtnCancel = MakeButton(this, "BtnCancel", QStringLiteral("Отказ"));

    connect(ChkUseTeachers, &QCheckBox::clicked, this, &TFCreateTables::ChkUseTeachersClick);
    connect(ChkUseRooms, &QCheckBox::clicked, this, &TFCreateTables::ChkUseRoomsClick);
    connect(ChkSubjectGroups, &QCheckBox::clicked, this, &TFCreateTables::ChkUseRoomsClick);
    connect(ChkRegulation10, &QCheckBox::clicked, this, &TFCreateTables::ChkRegulation10Click);
    connect(ChkExtraRequirements, &QCheckBox::clicked, this,
            &TFCreateTables::ChkExtraRequirementsClick);
    connect(BtnRegulationSettings, &QPushButton::clicked, this,
            &TFCreateTables::BtnRegulationSettingsClick);
    connect(BtnExtraSettings, &QPushButton::clicked, this, &TFCreateTables::BtnExtraSettingsClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFCreateTables::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFCreateTables::BtnCancelClick);

    auto* boxes = new QGridLayout;
    int row = 0;
    auto add = [&](QCheckBox* box, QPushButton* button = nullptr) {
        boxes->addWidget(box, row, 0);
        if (button != nullptr) boxes->addWidget(button, row, 1);
        ++row;
    };
    add(ChkUseTeachers);
    add(ChkTeachersPreferences);
    add(ChkUseRooms);
    add(ChkRoomsRestrictions);
    add(ChkSubjectGroups);
    add(ChkRegulation10, BtnRegulationSettings);
    add(ChkExtraRequirements, BtnExtraSettings);
    add(ChkAutoSave);
    boxes->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addSpacing(12);
    layout->addWidget(LblInfo);
    layout->addWidget(LblInfo1);
    layout->addWidget(LblInfo2);
    layout->addStretch(1);
    layout->addLayout(ButtonRow(BtnOk, BtnCancel));

    // The four handlers run once, so the dependent controls start enabled to match the loaded
    // settings.
    ChkUseTeachersClick();
    ChkUseRoomsClick();
    ChkRegulation10Click();
    ChkExtraRequirementsClick();
    resize(520, sizeHint().height());
}

TFCreateTables::~TFCreateTables() {
    // a window that goes while a run is on waits for the attempt in progress
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

void TFCreateTables::ChkUseTeachersClick() {
    ChkTeachersPreferences->setEnabled(ChkUseTeachers->isChecked());
}

void TFCreateTables::ChkUseRoomsClick() {
    ChkRoomsRestrictions->setEnabled(ChkUseRooms->isChecked());
}

void TFCreateTables::ChkRegulation10Click() {
    BtnRegulationSettings->setEnabled(ChkRegulation10->isChecked());
}

void TFCreateTables::ChkExtraRequirementsClick() {
    BtnExtraSettings->setEnabled(ChkExtraRequirements->isChecked());
}

void TFCreateTables::BtnRegulationSettingsClick() {
    TFRegulationSettings dialog(this);
    ExecDialog(dialog);
}

void TFCreateTables::BtnExtraSettingsClick() {
    TFExtraSettigs dialog(this);
    ExecDialog(dialog);
}

// ChkUseTeachers and BtnCancel are not in the list: the first stays disabled, and the second must
// stay usable to interrupt a run. When re-enabling, the handlers run again so that a box whose
// parent box is unchecked goes back to disabled.
void TFCreateTables::SetControlsEnabled(bool on) {
    for (QWidget* control :
         {static_cast<QWidget*>(ChkTeachersPreferences), static_cast<QWidget*>(ChkUseRooms),
          static_cast<QWidget*>(ChkRoomsRestrictions), static_cast<QWidget*>(ChkRegulation10),
          static_cast<QWidget*>(BtnRegulationSettings),
          static_cast<QWidget*>(ChkExtraRequirements), static_cast<QWidget*>(BtnExtraSettings),
          static_cast<QWidget*>(ChkSubjectGroups), static_cast<QWidget*>(BtnOk)})
        control->setEnabled(on);
    if (on) {
        ChkUseTeachersClick();
        ChkUseRoomsClick();
        ChkRegulation10Click();
        ChkExtraRequirementsClick();
    }
}

void TFCreateTables::EmptyLabels() {
    LblInfo->clear();
    LblInfo1->clear();
    LblInfo2->clear();
}

// Phase reports give a text for LblInfo (phase true) and class reports give one for LblInfo1 (name
// true). An empty result, as for class id 0 or an unknown kind, shows nothing. Placement values 1
// and 2 have their own texts, and any other value means blocks of three or more hours. A class id
// that FindClass does not find gives the name slot with an empty text, which clears LblInfo1.
TFCreateTables::ProgressText TFCreateTables::ProgressTextOf(int kind, int value) {
    switch (kind) {
    case ProgressPlacementPhase:
        if (value == 1) return {true, false, QStringLiteral("Планиране на единични предмети")};
        if (value == 2)
            return {true, false, QStringLiteral("Планиране на блокове от по два часа")};
        return {true, false, QStringLiteral("Планиране на блокове от три и повече часа")};
    case ProgressGroupPhase:
        return {true, false, QStringLiteral("Планиране на часовете на сборните групи")};
    case ProgressCheck:
        return {true, false, QStringLiteral("Проверка на разписанието")};
    case ProgressClass: {
        if (value == 0) return {};
        const int row = FindClass(static_cast<EntityId>(value));
        if (row < 0) return {false, true, QString()};
        const ClassRecord& record = Data().classes[row];
        return {false, true, FromCp1251(ClassDisplayName(record.grade, record.letter))};
    }
    default:
        return {};
    }
}

void TFCreateTables::ShowProgress(int kind, int value) {
    // runs on the arranging thread: the texts travel to the labels through the event queue
    const ProgressText shown = ProgressTextOf(kind, value);
    if (!shown.phase && !shown.name) return;
    // The QPointer turns null if the label is destroyed before the queued call runs.
    QPointer<QLabel> label = shown.phase ? LblInfo : LblInfo1;
    QMetaObject::invokeMethod(
        this,
        [this, label, text = shown.text] {
            // Texts that arrive when no run is on are dropped.
            if (running_ && label) label->setText(text);
        },
        Qt::QueuedConnection);
}

void TFCreateTables::BtnOkClick() {
    if (running_) return;
    SetControlsEnabled(false);
    EmptyLabels();
    // During a run, LblInfo1 shows class names rather than the maroon warning, so it gets a plain
    // 10-point font in the window's own text colour.
    QFont plain = LblInfo1->font();
    plain.setPointSize(10);
    plain.setBold(false);
    plain.setItalic(false);
    LblInfo1->setFont(plain);
    QPalette colours = LblInfo1->palette();
    colours.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
    LblInfo1->setPalette(colours);
    // A cleared parent box also clears its dependent box, so chosen never asks for preferences or
    // restrictions of something that is not planned.
    if (!ChkUseTeachers->isChecked()) ChkTeachersPreferences->setChecked(false);
    if (!ChkUseRooms->isChecked()) ChkRoomsRestrictions->setChecked(false);

    // chosen starts from the current settings, so fields without a box here keep their values. It
    // is captured by value into the thread, so later changes to Settings() do not reach the run.
    ArrangementSettings chosen = Settings();
    chosen.UseTeachers = 1;
    chosen.RespectTeacherPreferences = ChkTeachersPreferences->isChecked();
    chosen.UseRooms = ChkUseRooms->isChecked();
    chosen.RespectRoomRestrictions = ChkRoomsRestrictions->isChecked();
    chosen.RespectRegulation10 = ChkRegulation10->isChecked();
    chosen.ExtraRequirementsOn = ChkExtraRequirements->isChecked();
    chosen.RespectIncompatibleSubjects = ChkSubjectGroups->isChecked();
    chosen.AutoSaveBest = ChkAutoSave->isChecked();

    // an interrupted run puts the final timetable back as it was
    finalBefore_ = ReadWholeFile(TimetableFileName(FinalTimetable));
    // stop_ is cleared before the thread starts, so a request from an earlier interruption does
    // not end the new run at once.
    stop_ = false;
    running_ = true;
    BtnCancel->setText(QStringLiteral("Прекъсване"));
    // The lambda keeps this, and the destructor sets stop_ and joins before the members go. The
    // outcome returns to the GUI thread by a queued call to RunEnded.
    thread_ = std::thread([this, chosen] {
        const ArrangementOutcome outcome = ArrangeWithRetries(
            chosen, [this](int kind, int value) { ShowProgress(kind, value); }, &stop_);
        QMetaObject::invokeMethod(
            this, [this, outcome] { RunEnded(outcome); }, Qt::QueuedConnection);
    });
}

void TFCreateTables::RunEnded(ArrangementOutcome outcome) {
    // The thread queues this call as its last step, so the join does not wait long.
    if (thread_.joinable()) thread_.join();
    running_ = false;
    outcome_ = outcome;
    BtnCancel->setText(QStringLiteral("Отказ"));
    BtnCancel->setEnabled(true);
    // outcome_ stays readable after accept. On success the dialog hides before its messages and
    // reports a settings file it could not write before announcing success.
    if (outcome.success) {
        hide();
        if (!outcome.settingsSaved) ShowWriteFailure(this, outcome.written);
        ShowMessage(MessageKind::Information,
                    {QStringLiteral("Първичното подреждане на разписанието"),
                     QStringLiteral("приключи успешно.")},
                    {}, this);
        Q_EMIT ArrangementEnded();
        accept();
        return;
    }
    SetControlsEnabled(true);
    EmptyLabels();
    // After an interruption, the final timetable file gets back the bytes kept at OK, or is
    // deleted if there was none then. It is loaded again whether or not that write worked, and a
    // write failure is reported after loading.
    if (outcome.interrupted) {
        const std::string path = TimetableFileName(FinalTimetable);
        WriteResult restored;
        if (finalBefore_) restored = WriteFileAtomically(path, *finalBefore_);
        else if (FileExists(path)) restored = DeleteFileRetrying(path);
        LoadTimetable(FinalTimetable, true);
        if (!restored) ShowWriteFailure(this, restored);
        Q_EMIT ArrangementEnded();
        return;
    }
    // A file the attempt could not write is named first: that, not the school's data, made it fail.
    if (!outcome.written) ShowWriteFailure(this, outcome.written);
    ShowMessage(MessageKind::Error,
                {QStringLiteral("Неуспешен опит за подреждане на начално разписание."),
                 QStringLiteral("Ако е възможно формулирайте по-слаби изисквания.")},
                {}, this);
    // the unplaced hours, so that the user sees what to weaken
    const std::optional<std::string> log = ReadWholeFile(ArrangementLog::Path());
    // A missing or empty log opens no results window.
    if (log && !log->empty()) ShowResults(this, FromCp1251(*log));
    // ArrangementEnded is emitted on each of the three outcomes, so a listener hears the end
    // whether the run succeeded, was interrupted or failed.
    Q_EMIT ArrangementEnded();
}

// During a run the button only asks for a stop and disables itself until RunEnded enables it
// again; otherwise it closes the dialog.
void TFCreateTables::BtnCancelClick() {
    if (running_) {
        stop_ = true;
        BtnCancel->setEnabled(false);
        return;
    }
    reject();
}

void TFCreateTables::reject() {
    // Escape and the close box during a run ask for the interruption, they do not close
    if (running_) {
        stop_ = true;
        return;
    }
    QDialog::reject();
}

} // namespace horalis
