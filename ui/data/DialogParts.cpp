/*
 * Builds the small widgets and checks that the data dialogs share. The check lists keep each
 * item's entity id in Qt::UserRole: AddCheckItem stores it, and CheckedIds, AllChecked and
 * CheckIds read it back. The storable-text check goes through ToCp1251 and relies on an
 * unconvertible character becoming "?". ColorField keeps its colour in value_ and shows it as the
 * panel's background.
 */
#include "ui/data/DialogParts.h"

#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "ui/base/Colours.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/Text1251.h"
#include "util/FieldChecks.h"

#include <QColorDialog>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace horalis {

QBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setDefault(true);
    cancel = new QPushButton(QStringLiteral("Отказ"), dialog);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QString FirstUnstorableCharacter(const QString& text) {
    // Walking UCS-4 code points keeps a character outside the basic plane whole. A literal "?" is
    // skipped because it converts to itself, so only a "?" produced by the conversion marks an
    // unstorable character.
    for (const char32_t code : text.toUcs4()) {
        const QString character = QString::fromUcs4(&code, 1);
        if (character != QLatin1String("?") && ToCp1251(character) == "?") return character;
    }
    return {};
}

bool CheckStorableField(QWidget* control, const QString& caption) {
    const QString character = FirstUnstorableCharacter(ControlText(control));
    if (character.isEmpty()) return true;
    // The message goes to the control's window, and then the control gets the focus so that the
    // user can correct it.
    ShowMessage(MessageKind::Error,
                {QStringLiteral("Знакът \"%1\" в поле \"%2\"").arg(character, caption),
                 QStringLiteral("не може да бъде записан.")},
                {}, control->window());
    FocusControl(control);
    return false;
}

std::string StoredText(const QWidget* control) {
    return CleanStoredText(ToCp1251(ControlText(control)));
}

CheckListBox MakeCheckList(QWidget* parent, const QString& name, const QString& caption) {
    CheckListBox box;
    box.panel = new QWidget(parent);
    box.list = new QListWidget(box.panel);
    box.list->setObjectName(name);
    box.all = new QPushButton(QStringLiteral("Всички"), box.panel);
    box.all->setObjectName(name + QStringLiteral("All"));
    box.none = new QPushButton(QStringLiteral("Нито един"), box.panel);
    box.none->setObjectName(name + QStringLiteral("None"));
    auto* label = new QLabel(caption, box.panel);
    label->setBuddy(box.list);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(box.all);
    buttons->addWidget(box.none);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(box.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(box.list, 1);
    layout->addLayout(buttons);
    QListWidget* list = box.list;
    // The lambdas capture the list pointer and use the list as context, so the connections end
    // with the list. The buttons are named name plus "All" and "None", for example
    // ChkListSubjectsAll.
    QObject::connect(box.all, &QPushButton::clicked, list, [list] { SetAllChecked(list, true); });
    QObject::connect(box.none, &QPushButton::clicked, list, [list] { SetAllChecked(list, false); });
    return box;
}

void AddCheckItem(QListWidget* list, const QString& text, int id, bool checked) {
    auto* item = new QListWidgetItem(text, list);
    // The id goes into Qt::UserRole as an int; CheckedIds and CheckIds cast it back to EntityId.
    item->setData(Qt::UserRole, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void SetAllChecked(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Ids come in list order, one per ticked item.
std::vector<EntityId> CheckedIds(const QListWidget* list) {
    std::vector<EntityId> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids.push_back(static_cast<EntityId>(list->item(i)->data(Qt::UserRole).toInt()));
    return ids;
}

bool AllChecked(const QListWidget* list) {
    // An empty list counts as all checked, since 0 ticked items equal 0 items.
    return static_cast<int>(CheckedIds(list).size()) == list->count();
}

// Only ticks: items already ticked stay ticked, and ids absent from the list are ignored.
void CheckIds(QListWidget* list, const std::vector<EntityId>& ids) {
    for (int i = 0; i < list->count(); ++i) {
        const auto id = static_cast<EntityId>(list->item(i)->data(Qt::UserRole).toInt());
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            list->item(i)->setCheckState(Qt::Checked);
    }
}

ColorField::ColorField(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("ColorPanel"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumSize(60, 22);
    // The button gets the field's parent rather than the field, so the caller can place it next to
    // the panel rather than inside the frame.
    button_ = new QPushButton(QStringLiteral("..."), parent);
    button_->setObjectName(QStringLiteral("SpBtnColor"));
    button_->setFixedWidth(28);
    connect(button_, &QPushButton::clicked, this, [this] { Choose(); });
    SetValue(kNoColour);
}

// With autofill on, the palette's Window role is the panel's background.
void ColorField::SetValue(Colour value) {
    value_ = value;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(value));
    setPalette(colours);
}

void ColorField::Choose() {
    QColorDialog dialog(ToQColor(value_), window());
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    // A cancelled dialog leaves the value as it was.
    if (ExecDialog(dialog) == QDialog::Accepted) SetValue(FromQColor(dialog.currentColor()));
}

std::vector<OrderedEntry> SubjectEntries() {
    std::vector<OrderedEntry> entries;
    // One entry per stored subject, in the order of Data().subjects.
    for (const SubjectRecord& row : Data().subjects)
        entries.push_back({FieldText(row.number), FieldText(row.name), row.id});
    return entries;
}

std::vector<OrderedEntry> TeacherEntries() {
    std::vector<OrderedEntry> entries;
    for (const TeacherRecord& row : Data().teachers)
        entries.push_back({FieldText(row.number), FieldText(row.name), row.id});
    return entries;
}

} // namespace horalis
