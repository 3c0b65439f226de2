/*
 * A dialog that edits the two view colours used for relief and special subjects. The constructor
 * seeds one colour panel from each colour in the view settings, and OK writes the chosen colours
 * back. The view settings file is written only when a colour actually changed. If that write
 * fails, the in-memory settings are rolled back to match the file and the dialog stays open.
 */
#include "ui/arrange/TFCulturalGroupColors.h"

#include "data/ConfigFiles.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/base/ColourPanel.h"
#include "ui/base/Colours.h"

#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {

TFCulturalGroupColors::TFCulturalGroupColors(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FCulturalGroupColors"));
    setWindowTitle(QStringLiteral(" Оцветяване по Наредба No 10"));
    Panel1 = new ColourPanel(QStringLiteral("Pnl1"), QStringLiteral("Btn1"), this);
    Panel2 = new ColourPanel(QStringLiteral("Pnl2"), QStringLiteral("Btn2"), this);
    Panel1->SetColour(ToQColor(View().easyColour));
    Panel2->SetColour(ToQColor(View().specialColour));
    BtnOk = MakeButton(this, "BtnOk", QStringLiteral("OK"));
    BtnCancel = MakeButton(this, "BtnCancel", QStringLiteral("Отказ"));
    connect(BtnOk, &QPushButton::clicked, this, &TFCulturalGroupColors::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Разтоварващи предмети"), Panel1);
    form->addRow(QStringLiteral("Особени предмети"), Panel2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(ButtonRow(BtnOk, BtnCancel));
    resize(360, sizeHint().height());
}

void TFCulturalGroupColors::BtnOkClick() {
    ViewSettings& view = View();
    // A full copy taken before editing, so that a failed write can undo both colours in one
    // assignment.
    const ViewSettings before = view;
    view.easyColour = FromQColor(Panel1->Colour());
    view.specialColour = FromQColor(Panel2->Colour());
    // When both colours are unchanged the write is skipped entirely, and OK still accepts.
    if (view.easyColour != before.easyColour || view.specialColour != before.specialColour) {
        if (!WriteViewSettings()) {
            view = before;
            ShowWriteFailure(this, QStringLiteral("View.cfg"));
            return;
        }
    }
    accept();
}

} // namespace horalis
