/*
 * Edits the per-grade daily lesson maxima held in the shared arrangement settings. The constructor
 * copies each grade's stored value into an editable two-column grid. OK validates every row
 * against the 4..8 range and builds a changed copy of the settings record. It writes the settings
 * file only when that copy differs from the stored record, and it puts the stored record back if
 * the write fails. An unchanged OK and Отказ both reject the dialog.
 */
#include "ui/arrange/TFRegulationSettings.h"

#include "data/ArrangementSettings.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/base/FieldControls.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "util/FieldChecks.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace horalis {
namespace {

// Grades run 1..13, and grade g sits in grid row g and in MaxDailyHoursByGrade[g-1]; for example,
// grade 13 is row 13 and index 12. Row 0 holds the caption, so the grid has kGrades + 1 rows.
constexpr int kGrades = 13;
// The column rule caps typing at this length, and BtnOkClick cuts each cell to the same length
// before checking it.
constexpr int kMaxCellText = 31;
const QString kColumnCaption = QStringLiteral("Часове");

} // namespace

TFRegulationSettings::TFRegulationSettings(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FRegulationSettings"));
    setWindowTitle(QStringLiteral(" Наредба № 10"));
    LblInfo = new QLabel(QStringLiteral("Чл. 4. (1) Задължителните и избираемите учебни часове за "
                                        "всеки от дните, включени в седмичното учебно разписание, "
                                        "не може да са повече от:"),
                         this);
    LblInfo->setWordWrap(true);
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetColCount(2);
    Grid->SetRowCount(kGrades + 1);
    Grid->SetColWidth(0, 90);
    Grid->SetColWidth(1, 90);
    Grid->SetCell(1, 0, kColumnCaption);
    const ArrangementSettings& settings = Settings();
    for (int grade = 1; grade <= kGrades; ++grade) {
        Grid->SetCell(0, grade, QStringLiteral("%1 клас").arg(grade));
        // A stored 0 is shown as an empty cell, and OK rejects an empty cell, so such a grade must
        // be filled in before anything can be saved.
        const int hours = settings.MaxDailyHoursByGrade[grade - 1];
        Grid->SetCell(1, grade, hours == 0 ? QString() : QString::number(hours));
    }
    Grid->SetEditable(true);
    Grid->SetColumnRule(1, {true, kMaxCellText, {}});
    Grid->SetCurrent(1, 1);
    // The height leaves room for all 14 rows with their one-pixel separators plus 4 pixels; for
    // example, a 20-pixel row height gives 14 * 21 + 4 = 298.
    Grid->setMinimumSize(200, (kGrades + 1) * (Grid->DefaultRowHeight() + 1) + 4);

    BtnOk = MakeButton(this, "BtnOk", QStringLiteral("Запис"));
    BtnCancel = MakeButton(this, "BtnCancel", QStringLiteral("Отказ"));
    connect(BtnOk, &QPushButton::clicked, this, &TFRegulationSettings::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblInfo);
    layout->addWidget(Grid, 1);
    layout->addLayout(ButtonRow(BtnOk, BtnCancel));
    resize(380, sizeHint().height());
}

void TFRegulationSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Focus goes to Отказ after the base show, so the dialog does not open with the cursor inside
    // the grid.
    BtnCancel->setFocus();
}

void TFRegulationSettings::BtnOkClick() {
    // A cell editor that is still open is committed first, so Cell() reads what was typed. A
    // failed commit keeps the dialog open.
    if (!Grid->CommitEditing()) return;
    ArrangementSettings copy = Settings();
    for (int grade = 1; grade <= kGrades; ++grade) {
        const QString text = Grid->Cell(1, grade).left(kMaxCellText);
        // The text is converted to cp1251 before the check, and the accepted range is
        // kLowest..kHighest (4..8).
        NumberCheck check = CheckNumberText(ToCp1251(text), true, kLowest, kHighest);
        // an empty cell is no number either
        if (check.problem == FieldProblem::MustBeFilled) check.problem = FieldProblem::InvalidData;
        // Checking stops at the first bad grade and selects its hours cell. Only the copy has been
        // touched, so the stored settings are unchanged.
        if (!check.Ok()) {
            ShowFieldMessage(check.problem, kColumnCaption, Grid, kLowest, kHighest);
            Grid->setFocus();
            Grid->SetCurrent(1, grade);
            return;
        }
        // The check has already limited the value to 4..8, so it fits the byte field.
        copy.MaxDailyHoursByGrade[grade - 1] = static_cast<uint8_t>(check.value);
    }
    ArrangementSettings& settings = Settings();
    // The whole record is compared byte for byte. When nothing differs, no file is written and the
    // caller sees a rejected dialog.
    if (std::memcmp(&copy, &settings, sizeof copy) == 0) {
        reject();
        return;
    }
    // The previous record is kept so that a failed write can restore it.
    const ArrangementSettings before = settings;
    settings = copy;
    if (!SaveArrangementSettings()) {
        // the record stays as the file has it
        settings = before;
        ShowWriteFailure(this, QString::fromStdString(ArrangementSettingsPath()));
        return;
    }
    // The dialog is accepted only after the file has been written.
    accept();
}

} // namespace horalis
