/*
 * Asks for the first and last page to print, each within 1..the page count. The page count is
 * clamped to 0..999. The range starts as 1 to the last page, and To starts at no less than 1. From
 * and To are changed only when OK passes every check.
 */
#include "ui/output/TFSelectPages.h"

#include "output/PageLayout.h"
#include "ui/base/FieldControls.h"
#include "ui/output/OutputWidgets.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {

TFSelectPages::TFSelectPages(int pageCount, QWidget* owner)
    : QDialog(owner), count_(std::clamp(pageCount, 0, 999)), to_(std::max(count_, 1)) {
    setObjectName(QStringLiteral("FSelectPages"));
    setWindowTitle(QStringLiteral(" Отпечатване на разписанието"));
    CmbFromPage = NewCombo("CmbFromPage", this, true);
    CmbToPage = NewCombo("CmbToPage", this, true);
    FillPageCombo(CmbFromPage, count_, 1);
    FillPageCombo(CmbToPage, count_, count_);
    for (QComboBox* combo : {CmbFromPage, CmbToPage})
        combo->lineEdit()->setMaxLength(PageNumberDigits(count_));
    BtnOk = NewButton("BtnOk", QStringLiteral("OK"), this);
    BtnOk->setDefault(true);
    BtnCancel = NewButton("BtnCancel", QStringLiteral("Отказ"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("От страница"), CmbFromPage);
    form->addRow(QStringLiteral("До страница"), CmbToPage);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectPages::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFSelectPages::BtnOkClick() {
    int from = 0;
    int to = 0;
    // The fields are checked in order. The first one that fails returns and leaves the dialog open
    // with the earlier values kept.
    if (!CheckNumberField(CmbFromPage, QStringLiteral("От страница"), true, 1, count_, from)) return;
    if (!CheckNumberField(CmbToPage, QStringLiteral("До страница"), true, 1, count_, to)) return;
    // from_ and to_ change only after the range itself passes, so a cancelled or failed dialog
    // keeps the starting values.
    if (CheckPageRange(from, to, count_) != PageRangeCheck::Ok) return;
    from_ = from;
    to_ = to;
    accept();
}

} // namespace horalis
