#pragma once
// A check list with its "All" and "None" buttons: the items carry an object (a record id),
// the buttons check or uncheck every item. The owner names the list and the two buttons.
#include <QListWidget>
#include <QString>

#include <vector>

class QLabel;
class QToolButton;

namespace horalis {

class CheckList : public QListWidget {
    Q_OBJECT
public:
    explicit CheckList(QWidget* parent = nullptr);

    // Appends an unchecked item; returns its index.
    int AddItem(const QString& text, qintptr object = 0, bool checked = false);
    qintptr ObjectAt(int index) const;
    bool IsChecked(int index) const;
    void SetChecked(int index, bool checked);
    void CheckAll(bool checked);
    int CheckedCount() const;
    // The objects of the checked items in list order.
    std::vector<qintptr> CheckedObjects() const;
};

// A caption above the list and the "All" / "None" buttons beside it.
class CheckListPanel : public QWidget {
    Q_OBJECT
public:
    // listName, allName and noneName become the objectNames of the list and the buttons.
    CheckListPanel(const QString& caption, const QString& listName, const QString& allName,
                   const QString& noneName, QWidget* parent = nullptr);

    CheckList* List = nullptr;
    QToolButton* BtnAll = nullptr;
    QToolButton* BtnNone = nullptr;
    QLabel* Caption = nullptr;
};

} // namespace horalis
