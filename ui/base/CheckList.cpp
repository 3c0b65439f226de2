/*
 * Two Qt widgets for picking a set of records. CheckList is a list widget whose items each carry a
 * check box and a number, stored as Qt::UserRole data. CheckListPanel puts a caption, that list
 * and two tool buttons together. Owners fill the list with AddItem and read the choice back with
 * CheckedObjects or CheckedCount. The panel's buttons call CheckAll on the list, so a click acts
 * on whatever items exist at that moment.
 */
#include "ui/base/CheckList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace horalis {

CheckList::CheckList(QWidget* parent) : QListWidget(parent) {}

// The object is stored as a qlonglong and read back with toLongLong in ObjectAt. The new item is
// always last, so its index is count() - 1.
int CheckList::AddItem(const QString& text, qintptr object, bool checked) {
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(object));
    return count() - 1;
}

// An index out of range gives 0, the same value as an item added without an object.
qintptr CheckList::ObjectAt(int index) const {
    const QListWidgetItem* found = item(index);
    return found != nullptr ? static_cast<qintptr>(found->data(Qt::UserRole).toLongLong()) : 0;
}

bool CheckList::IsChecked(int index) const {
    const QListWidgetItem* found = item(index);
    return found != nullptr && found->checkState() == Qt::Checked;
}

void CheckList::SetChecked(int index, bool checked) {
    if (QListWidgetItem* found = item(index))
        found->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckList::CheckAll(bool checked) {
    for (int i = 0; i < count(); ++i) SetChecked(i, checked);
}

int CheckList::CheckedCount() const {
    int checked = 0;
    for (int i = 0; i < count(); ++i) checked += IsChecked(i) ? 1 : 0;
    return checked;
}

std::vector<qintptr> CheckList::CheckedObjects() const {
    std::vector<qintptr> objects;
    for (int i = 0; i < count(); ++i)
        if (IsChecked(i)) objects.push_back(ObjectAt(i));
    return objects;
}

CheckListPanel::CheckListPanel(const QString& caption, const QString& listName,
                               const QString& allName, const QString& noneName, QWidget* parent)
    : QWidget(parent) {
    Caption = new QLabel(caption, this);
    List = new CheckList(this);
    List->setObjectName(listName);
    BtnAll = new QToolButton(this);
    BtnAll->setObjectName(allName);
    BtnAll->setText(QStringLiteral("Всички"));
    BtnNone = new QToolButton(this);
    BtnNone->setObjectName(noneName);
    BtnNone->setText(QStringLiteral("Нито един"));
    // The list is the context object of both connections, so they end when the list is destroyed.
    connect(BtnAll, &QToolButton::clicked, List, [this] { List->CheckAll(true); });
    connect(BtnNone, &QToolButton::clicked, List, [this] { List->CheckAll(false); });

    auto* buttons = new QHBoxLayout;
    // Stretch 1 on the caption pushes the two buttons to the right edge of the row.
    buttons->addWidget(Caption, 1);
    buttons->addWidget(BtnAll);
    buttons->addWidget(BtnNone);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(List, 1);
}

} // namespace horalis
