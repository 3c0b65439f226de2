/*
 * Applies one blocking kind in bulk to the class-hours rows of chosen classes and subjects. The
 * constructor fills one check list with the classes in data order and another with the subjects in
 * collated name order, and each item carries its entity id. It also fills a combo with the
 * blocking kinds. OK requires at least one checked class and one checked subject, then sets the
 * layout of every matching class-hours row whose layout differs. Each old value is recorded so a
 * failed write of the classes-hours file can undo the change, and ChangedRows reports how many
 * rows changed.
 */
#include "ui/arrange/TFSubjectsSettings.h"

#include "data/ArrangementSettings.h"
#include "data/Classes.h"
#include "data/DataFiles.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "ui/arrange/ArrangeDialogKit.h"
#include "ui/base/CheckList.h"
#include "ui/base/MessageBox.h"
#include "ui/base/Text1251.h"

#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace horalis {

TFSubjectsSettings::TFSubjectsSettings(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FSubjectsSettings"));
    setWindowTitle(QStringLiteral(" Изисквания към предметите"));
    auto* classes =
        new CheckListPanel(QStringLiteral("За кои паралелки"), QStringLiteral("ChkListClasses"),
                           QStringLiteral("SpBtnClassAll"), QStringLiteral("SpBtnClassNone"), this);
    auto* subjects =
        new CheckListPanel(QStringLiteral("За кои предмети"), QStringLiteral("ChkListSubjects"),
                           QStringLiteral("SpBtnSubjectAll"), QStringLiteral("SpBtnSubjectNone"),
                           this);
    ChkListClasses = classes->List;
    ChkListSubjects = subjects->List;
    const SchoolData& data = Data();
    for (int i = 0; i < data.classes.Count(); ++i) {
        const ClassRecord& row = data.classes[i];
        const EntityId id = row.id;
        ChkListClasses->AddItem(FromCp1251(ClassDisplayName(row.grade, row.letter)), id);
    }
    // the subjects by name
    std::vector<std::pair<QString, EntityId>> names;
    for (int i = 0; i < data.subjects.Count(); ++i) {
        const EntityId id = data.subjects[i].id;
        names.emplace_back(FromCp1251(SubjectText(id, false)), id);
    }
    // QCollator compares names by the locale's rules. The stable sort keeps subjects with equal
    // names in their data order.
    QCollator collator;
    std::stable_sort(names.begin(), names.end(), [&collator](const auto& a, const auto& b) {
        return collator.compare(a.first, b.first) < 0;
    });
    for (const auto& [name, id] : names) ChkListSubjects->AddItem(name, id);

    CmbBlocking = new QComboBox(this);
    CmbBlocking->setObjectName(QStringLiteral("CmbBlocking"));
    for (const KindItem& item : BulkBlockingKindItems())
        CmbBlocking->addItem(FromCp1251(item.text), item.value);
    // The first blocking kind is preselected.
    CmbBlocking->setCurrentIndex(0);

    BtnOk = MakeButton(this, "BtnOk", QStringLiteral("OK"));
    BtnCancel = MakeButton(this, "BtnCancel", QStringLiteral("Отказ"));
    connect(BtnOk, &QPushButton::clicked, this, &TFSubjectsSettings::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* lists = new QHBoxLayout;
    lists->addWidget(classes, 1);
    lists->addWidget(subjects, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addWidget(new QLabel(QStringLiteral("Как се провеждат часовете"), this));
    layout->addWidget(CmbBlocking);
    layout->addLayout(ButtonRow(BtnOk, BtnCancel));
    resize(620, 460);
}

void TFSubjectsSettings::BtnOkClick() {
    if (ChkListClasses->CheckedCount() == 0) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете поне една паралелка.")},
                    {}, this);
        ChkListClasses->setFocus();
        return;
    }
    if (ChkListSubjects->CheckedCount() == 0) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете поне един предмет.")}, {},
                    this);
        ChkListSubjects->setFocus();
        return;
    }
    const auto classList = ChkListClasses->CheckedObjects();
    const auto subjectList = ChkListSubjects->CheckedObjects();
    // The checked ids go into sets, so each class-hours row is matched with one lookup per list.
    const std::set<qintptr> classes(classList.begin(), classList.end());
    const std::set<qintptr> subjects(subjectList.begin(), subjectList.end());
    // The kind is the item data stored from KindItem::value, not the combo index.
    const uint8_t kind = static_cast<uint8_t>(CmbBlocking->currentData().toInt());
    SchoolData& data = Data();
    std::vector<std::pair<int, uint8_t>> previous; // to put back when the file is not written
    for (int i = 0; i < data.classHours.Count(); ++i) {
        ClassHoursRecord& row = data.classHours[i];
        const EntityId classId = row.classId;
        const EntityId subject = row.subject;
        // Rows that already have the kind are skipped, so they are neither counted nor written. If
        // every row already matches, the file is not written and the dialog accepts with
        // ChangedRows() at 0.
        if (!classes.count(classId) || !subjects.count(subject) || row.layout == kind) continue;
        previous.emplace_back(i, row.layout);
        row.layout = kind;
    }
    // The count is set before the write and reset to 0 if the write fails.
    changedRows_ = static_cast<int>(previous.size());
    if (!previous.empty() && !WriteDataFile(DataFile::ClassesHours)) {
        // the table stays as its file has it
        for (const auto& [index, layout] : previous) data.classHours[index].layout = layout;
        changedRows_ = 0;
        ShowWriteFailure(this, QString::fromStdString(DataFilePath(DataFile::ClassesHours)));
        return;
    }
    accept();
}

} // namespace horalis
