/*
 * Sets one room requirement for many class and subject pairs at once. The user ticks classes and
 * subjects and picks a room kind, and BtnOkClick passes the selection to SetRoomRequirements. The
 * combo's index is the value passed: 0 none, 1 the class's own room, 2 a specialised room.
 */
#include "ui/data/TFSubjectRoomsOperation.h"

#include "data/ConfigFiles.h"
#include "data/RoomRequirements.h"
#include "data/SchoolData.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"
#include "ui/base/WriteFailure.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {

TFSubjectRoomsOperation::TFSubjectRoomsOperation(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FSubjectRoomsOperation"));
    setWindowTitle(QStringLiteral(" Изисквания за кабинети"));
    const CheckListBox classes =
        MakeCheckList(this, QStringLiteral("ChkListClasses"), QStringLiteral("За кои паралелки"));
    const CheckListBox subjects =
        MakeCheckList(this, QStringLiteral("ChkListSubjects"), QStringLiteral("За кои предмети"));
    ChkListClasses = classes.list;
    ChkListSubjects = subjects.list;
    CmbRoomType = new QComboBox(this);
    CmbRoomType->setObjectName(QStringLiteral("CmbRoomType"));
    CmbRoomType->addItems({QStringLiteral("Няма"), QStringLiteral("Класната стая"),
                           QStringLiteral("Специализиран кабинет")});
    CmbRoomType->setCurrentIndex(0);
    auto* lists = new QHBoxLayout;
    lists->addWidget(classes.panel);
    lists->addWidget(subjects.panel);
    auto* kind = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Кабинет (стая)"), this);
    label->setBuddy(CmbRoomType);
    kind->addWidget(label);
    kind->addWidget(CmbRoomType, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(kind);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(520, 440);
    // Every class is listed unticked, with its id attached for CheckedIds.
    for (const ClassRecord& row : Data().classes)
        AddCheckItem(ChkListClasses, FieldText(row.symbol), row.id, false);
    FillOrderedList(ChkListSubjects, SubjectEntries(), Lists().subjectsByNumber, true);
    connect(BtnOk, &QPushButton::clicked, this, &TFSubjectRoomsOperation::BtnOkClick);
}

void TFSubjectRoomsOperation::BtnOkClick() {
    // Each list needs at least one tick. Focus goes to the first list that has none.
    const std::vector<EntityId> classes = CheckedIds(ChkListClasses);
    if (classes.empty()) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете поне една паралелка.")}, {},
                    this);
        ChkListClasses->setFocus();
        return;
    }
    const std::vector<EntityId> subjects = CheckedIds(ChkListSubjects);
    if (subjects.empty()) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете поне един предмет.")}, {},
                    this);
        ChkListSubjects->setFocus();
        return;
    }
    // The combo index, from 0 to 2, is cast straight to the stored byte. Reordering the combo
    // items would therefore change what stored requirements mean.
    const RoomRequirementChange change =
        SetRoomRequirements(classes, subjects, static_cast<uint8_t>(CmbRoomType->currentIndex()));
    // A write failure is reported, but the dialog is accepted either way.
    if (!change.written) ShowWriteFailure(this, change.written);
    accept();
}

void SetSubjectRooms(QWidget* owner) {
    TFSubjectRoomsOperation dialog(owner);
    ExecDialog(dialog);
}

} // namespace horalis
