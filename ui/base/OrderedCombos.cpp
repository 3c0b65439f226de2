/*
 * Sorts subject and teacher entries and fills a combo box or list widget with them. OrderedItems
 * does the sorting and builds the texts. Both fill functions clear the widget first and store each
 * entry's id with its item.
 */
#include "ui/base/OrderedCombos.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>

namespace horalis {

std::vector<OrderedItem> OrderedItems(std::vector<OrderedEntry> entries, bool byNumber) {
    // stable_sort keeps entries that compare equal in the order given. By number the text is read
    // with toInt, so "9" sorts before "10" and a non-number counts as 0.
    std::stable_sort(entries.begin(), entries.end(),
                     [byNumber](const OrderedEntry& a, const OrderedEntry& b) {
                         if (byNumber) return a.number.toInt() < b.number.toInt();
                         return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
                     });
    std::vector<OrderedItem> items;
    items.reserve(entries.size());
    for (const OrderedEntry& entry : entries)
        items.push_back({byNumber ? entry.number + QLatin1Char(' ') + entry.name : entry.name,
                         entry.id});
    return items;
}

void FillOrderedCombo(QComboBox* combo, const std::vector<OrderedEntry>& entries, bool byNumber) {
    combo->clear();
    for (const OrderedItem& item : OrderedItems(entries, byNumber))
        combo->addItem(item.text, item.id);
}

void FillOrderedList(QListWidget* list, const std::vector<OrderedEntry>& entries, bool byNumber,
                     bool checkable) {
    list->clear();
    for (const OrderedItem& item : OrderedItems(entries, byNumber)) {
        auto* row = new QListWidgetItem(item.text, list);
        row->setData(Qt::UserRole, item.id);
        if (checkable) {
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(Qt::Unchecked);
        }
    }
}

} // namespace horalis
