/*
 * Builds a dialog over the list settings held by Lists(): two numbering checkboxes, two order
 * combos and a teacher-name style combo, each preset from the stored values. OK fills a copy of
 * the stored settings from the controls and compares it with them byte for byte. It writes the
 * settings file only when they differ, and keeps the write result for EditEnvironmentSettings to
 * report. After an accepted change the teachers' names are normalised under the new style.
 */
#include "ui/data/TFEnvironmentSettings.h"

#include "data/ConfigFiles.h"
#include "data/Teachers.h"
#include "ui/base/ModalDialog.h"
#include "ui/data/DialogParts.h"
#include "ui/base/WriteFailure.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

namespace horalis {
namespace {

// Index 0 means by number and index 1 alphabetical; BtnOkClick turns index 0 back into the stored
// flag 1, so the two items must stay in this order.
QComboBox* OrderBox(QWidget* parent, const char* name, bool byNumber) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems({QStringLiteral("По номер"), QStringLiteral("По азбучен ред")});
    combo->setCurrentIndex(byNumber ? 0 : 1);
    return combo;
}

} // namespace

TFEnvironmentSettings::TFEnvironmentSettings(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FEnvironmentSettings"));
    setWindowTitle(QStringLiteral(" Настройка на работната среда"));
    const ListSettings& lists = Lists();

    auto* numbering = new QGroupBox(QStringLiteral("Автоматично номериране в таблиците"), this);
    ChkSubjectsAuto = new QCheckBox(QStringLiteral(" Предмети"), numbering);
    ChkSubjectsAuto->setObjectName(QStringLiteral("ChkSubjectsAuto"));
    ChkSubjectsAuto->setChecked(lists.autoNumberSubjects != 0);
    ChkTeachersAuto = new QCheckBox(QStringLiteral(" Учители"), numbering);
    ChkTeachersAuto->setObjectName(QStringLiteral("ChkTeachersAuto"));
    ChkTeachersAuto->setChecked(lists.autoNumberTeachers != 0);
    auto* numberingLayout = new QVBoxLayout(numbering);
    numberingLayout->addWidget(ChkSubjectsAuto);
    numberingLayout->addWidget(ChkTeachersAuto);

    auto* order = new QGroupBox(QStringLiteral("Подреждане на списъците"), this);
    CmbSubjectsOrder = OrderBox(order, "CmbSubjectsOrder", lists.subjectsByNumber != 0);
    CmbTeachersOrder = OrderBox(order, "CmbTeachersOrder", lists.teachersByNumber != 0);
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(CmbSubjectsOrder);
    orderLayout->addWidget(CmbTeachersOrder);

    auto* names =
        new QGroupBox(QStringLiteral("Автоматично форматиране на имената на учителите"), this);
    CmbTeacherName = new QComboBox(names);
    CmbTeacherName->setObjectName(QStringLiteral("CmbTeacherName"));
    CmbTeacherName->addItems(
        {QStringLiteral("-"), QStringLiteral("Иван Петров"), QStringLiteral("ИВАН ПЕТРОВ")});
    // A stored style above 2 has no item and opens as "-" (index 0); OK then stores 0 for it.
    CmbTeacherName->setCurrentIndex(lists.teacherNameStyle <= 2 ? lists.teacherNameStyle : 0);
    auto* namesLayout = new QVBoxLayout(names);
    namesLayout->addWidget(CmbTeacherName);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(numbering);
    layout->addWidget(order);
    layout->addWidget(names);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    connect(BtnOk, &QPushButton::clicked, this, &TFEnvironmentSettings::BtnOkClick);
}

void TFEnvironmentSettings::BtnOkClick() {
    // Starts from the stored settings so fields this dialog does not show keep their values, and
    // the comparison below only sees the shown ones.
    ListSettings next = Lists();
    next.autoNumberSubjects = ChkSubjectsAuto->isChecked() ? 1 : 0;
    next.autoNumberTeachers = ChkTeachersAuto->isChecked() ? 1 : 0;
    next.subjectsByNumber = CmbSubjectsOrder->currentIndex() == 0 ? 1 : 0;
    next.teachersByNumber = CmbTeachersOrder->currentIndex() == 0 ? 1 : 0;
    next.teacherNameStyle = static_cast<uint8_t>(CmbTeacherName->currentIndex());
    // Nothing changed: closing as cancelled makes EditEnvironmentSettings return false, so no file
    // is written and no names are normalised.
    if (std::memcmp(&next, &Lists(), sizeof next) == 0) {
        reject();
        return;
    }
    Lists() = next;
    // The dialog accepts even when the write failed; the failure stays in written_ and is shown by
    // EditEnvironmentSettings after the dialog closes.
    written_ = WriteListSettings();
    accept();
}

bool EditEnvironmentSettings(QWidget* owner) {
    TFEnvironmentSettings dialog(owner);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    // The in-memory settings have already changed, so a failed write is reported but the
    // normalisation still runs.
    if (!dialog.Written()) ShowWriteFailure(owner, dialog.Written());
    NormaliseTeacherNames();
    return true;
}

} // namespace horalis
