#pragma once
// The subject and teacher lists of the dialogs, ordered as the environment settings say: by
// number, each item showing the number, a blank and the name; or alphabetically by name.
#include <QString>

#include <vector>

class QComboBox;
class QListWidget;

namespace horalis {

struct OrderedEntry {
    QString number;
    QString name;
    int id = 0;
};

// The entries sorted (by the number's value, or by name letter case aside) with the text each
// item shows.
struct OrderedItem {
    QString text;
    int id = 0;
};
std::vector<OrderedItem> OrderedItems(std::vector<OrderedEntry> entries, bool byNumber);

// Fills the combo box (its items carry the ids) or the list (its items carry the ids as
// Qt::UserRole data; checkable when checkable is set).
void FillOrderedCombo(QComboBox* combo, const std::vector<OrderedEntry>& entries, bool byNumber);
void FillOrderedList(QListWidget* list, const std::vector<OrderedEntry>& entries, bool byNumber,
                     bool checkable);

} // namespace horalis
