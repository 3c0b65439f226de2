/*
 * A dialog that lets the user choose up to six subjects of one class and pass them to
 * RegroupBlock. The constructor presets the combo boxes with the subjects whose rows share the
 * current row's block value. BtnOkClick collects the six chosen ids and accepts only when
 * RegroupBlock returns true. RegroupClassHours runs the dialog modally on a copy of the rows and
 * writes them back only after acceptance, so a cancel leaves the caller's rows untouched.
 */
#include "ui/editors/TFHours.h"

#include "timetable/BlockRegrouping.h"
#include "ui/base/ModalDialog.h"
#include "ui/editors/EditorTexts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {

TFHours::TFHours(std::vector<ClassHoursRecord> rows, int currentRow, QWidget* owner)
    : QDialog(owner), rows_(std::move(rows)), current_(currentRow) {
    setObjectName(QStringLiteral("FHours"));
    setWindowTitle(QStringLiteral(" Групиране"));
    auto* form = new QFormLayout;
    // An out-of-range row, such as -1, leaves preset empty, so every combo box starts on the blank
    // entry.
    const bool validRow = current_ >= 0 && current_ < static_cast<int>(rows_.size());
    std::vector<EntityId> preset;
    if (validRow) {
        const uint8_t block = rows_[static_cast<size_t>(current_)].block;
        // Every row whose block equals the current row's block is collected in row order; with
        // more than six matches, only the first six can be shown.
        for (const ClassHoursRecord& row : rows_) {
            if (row.block == block) preset.push_back(EntityId{row.subject});
        }
    }
    for (size_t line = 0; line < CmbSubjects.size(); ++line) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("CmbSubject%1").arg(line + 1));
        // The blank item with id 0 lets a line stand for no subject.
        AddIdItem(combo, QString(), 0);
        for (const ClassHoursRecord& row : rows_)
            AddIdItem(combo, SubjectName(row.subject), row.subject);
        SelectId(combo, line < preset.size() ? preset[line] : 0);
        combo->setMinimumWidth(220);
        CmbSubjects[line] = combo;
        form->addRow(QStringLiteral("%1.").arg(line + 1), combo);
    }
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFHours::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFHours::BtnOkClick() {
    std::vector<EntityId> chosen;
    // All six ids are passed on, including 0 for blank lines.
    for (QComboBox* combo : CmbSubjects) chosen.push_back(CurrentId(combo));
    if (RegroupBlock(rows_, current_, chosen)) {
        accept();
    } else {
        reject();
    }
}

bool RegroupClassHours(std::vector<ClassHoursRecord>& rows, int currentRow, QWidget* owner) {
    TFHours dialog(rows, currentRow, owner);
    // Cancel, and OK after RegroupBlock returned false, both end here with the caller's rows
    // unchanged.
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    rows = dialog.Rows();
    return true;
}

} // namespace horalis
