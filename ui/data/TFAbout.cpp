/*
 * Builds the about dialog: the product name in a bold font six points larger than the label's own,
 * a one-line description, and an OK button that accepts. ShowAbout creates it on the stack and
 * runs it through ExecDialog, so it is gone when the call returns.
 */
#include "ui/data/TFAbout.h"

#include "ui/base/ModalDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {

TFAbout::TFAbout(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FAbout"));
    setWindowTitle(QStringLiteral(" За продукта"));
    auto* title = new QLabel(QStringLiteral("Horalis"), this);
    title->setObjectName(QStringLiteral("LblProduct"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    auto* text = new QLabel(QStringLiteral("Седмично разписание на учебните часове"), this);
    text->setObjectName(QStringLiteral("LblDescription"));
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    // OK is the default button, so Enter closes the box too.
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addSpacing(12);
    layout->addWidget(BtnOk, 0, Qt::AlignHCenter);
}

void ShowAbout(QWidget* owner) {
    TFAbout dialog(owner);
    ExecDialog(dialog);
}

} // namespace horalis
