/*
 * The dialog builds its three requirement rows from a table, checking each box whose bit is set in
 * the stored mask. OK rebuilds the mask from the boxes and refuses an empty result. The settings
 * are saved only when the new mask differs from the stored one. If the save fails, the stored
 * value is restored and the dialog stays open.
 */
#include "ui/arrange/TFExtraSettigs.h"

#include "data/ArrangementSettings.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/base/MessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {

TFExtraSettigs::TFExtraSettigs(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FExtraSettigs"));
    setWindowTitle(QStringLiteral(" Допълнителни изисквания"));
    const int mask = Settings().ExtraRequirementsMask;
    struct Row {
        // A reference to the member pointer itself, so that assigning row.box in the loop fills
        // ChkRequirement1..3 through the table.
        QCheckBox*& box;
        const char* name;
        const char* caption;
        int bit;
        const char* text;
    };
    const Row rows[] = {
        {ChkRequirement1, "ChkRequirement1", " Изискване 1", 1,
         "Ако часовете по даден предмет се разпределят в два или три дни от седмицата, тези дни "
         "да не са последователни"},
        {ChkRequirement2, "ChkRequirement2", " Изискване 2", 2,
         "Изискванията на Наредба No 10 за разпределението на разтоварващите предмети да се "
         "приложат и за учениците над 7 клас"},
        {ChkRequirement3, "ChkRequirement3", " Изискване 3", 4,
         "В един ден да няма два последователни разтоварващи предмета"},
    };
    auto* grid = new QGridLayout;
    int line = 0;
    for (const Row& row : rows) {
        // mask & row.bit is nonzero exactly when that bit is set; for example, mask 5 checks
        // requirements 1 and 3 and leaves requirement 2 clear.
        row.box = MakeCheckBox(this, row.name, QString::fromUtf8(row.caption), mask & row.bit);
        auto* label = new QLabel(QString::fromUtf8(row.text), this);
        label->setWordWrap(true);
        // Qt::AlignTop keeps the box level with the first line of a description that wraps onto
        // several lines.
        grid->addWidget(row.box, line, 0, Qt::AlignTop);
        grid->addWidget(label, line, 1);
        ++line;
    }
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(12);
    BtnOk = MakeButton(this, "BtnOk", QStringLiteral("Запиши"));
    BtnCancel = MakeButton(this, "BtnCancel", QStringLiteral("Отказ"));
    connect(BtnOk, &QPushButton::clicked, this, &TFExtraSettigs::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(ButtonRow(BtnOk, BtnCancel));
    resize(520, sizeHint().height());
}

void TFExtraSettigs::BtnOkClick() {
    // For example, requirements 1 and 3 checked give 1 | 4 = 5.
    const int mask = (ChkRequirement1->isChecked() ? 1 : 0) |
                     (ChkRequirement2->isChecked() ? 2 : 0) |
                     (ChkRequirement3->isChecked() ? 4 : 0);
    // An empty mask is refused before anything is stored, so this dialog never leaves 0 in the
    // settings; the dialog stays open for another choice.
    if (mask == 0) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, формулирайте поне едно изискване.")},
                    {}, this);
        return;
    }
    ArrangementSettings& settings = Settings();
    if (settings.ExtraRequirementsMask != mask) {
        // The previous mask is kept so that a failed save restores it and the settings in memory
        // keep matching the file.
        const uint16_t before = settings.ExtraRequirementsMask;
        settings.ExtraRequirementsMask = static_cast<uint16_t>(mask);
        if (!SaveArrangementSettings()) {
            settings.ExtraRequirementsMask = before;
            ShowWriteFailure(this, QString::fromStdString(ArrangementSettingsPath()));
            return;
        }
    }
    accept();
}

} // namespace horalis
