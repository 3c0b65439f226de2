#pragma once
// Pieces the entity and settings dialogs share: the OK and cancel buttons, the refusal of
// characters a record cannot hold, stored texts, check lists with tick-all and clear-all, the
// colour panel, and the subject, teacher and class items as the lists show them.
#include "data/Records.h"
#include "ui/base/OrderedCombos.h"

#include <QFrame>
#include <QString>

#include <string>
#include <vector>

class QBoxLayout;
class QDialog;
class QListWidget;
class QPushButton;
class QWidget;

namespace horalis {

// "OK" (default) and "Отказ" named BtnOk and BtnCancel, right-aligned in a row; cancel rejects.
QBoxLayout* OkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

// The first character of the text that has no Windows-1251 byte; empty when there is none.
QString FirstUnstorableCharacter(const QString& text);
// A field whose text holds a character a record cannot store gets a message naming the
// character, and the focus. True when every character can be stored.
bool CheckStorableField(QWidget* control, const QString& caption);
// The control's text as a record stores it (CleanStoredText of its Windows-1251 bytes).
std::string StoredText(const QWidget* control);

// A check list with its tick-all and clear-all buttons beside it.
struct CheckListBox {
    QWidget* panel = nullptr; // the caption, the list and the two buttons
    QListWidget* list = nullptr;
    QPushButton* all = nullptr;
    QPushButton* none = nullptr;
};
CheckListBox MakeCheckList(QWidget* parent, const QString& name, const QString& caption);
void AddCheckItem(QListWidget* list, const QString& text, int id, bool checked);
void SetAllChecked(QListWidget* list, bool checked);
std::vector<EntityId> CheckedIds(const QListWidget* list);
bool AllChecked(const QListWidget* list);
// Ticks the items whose ids are listed.
void CheckIds(QListWidget* list, const std::vector<EntityId>& ids);

// The colour of a record shown in a panel, with the "..." button (SpBtnColor) that opens the
// colour dialog.
class ColorField : public QFrame {
public:
    explicit ColorField(QWidget* parent);
    Colour Value() const { return value_; }
    void SetValue(Colour value);
    QPushButton* Button() const { return button_; }
    // The colour dialog on the current colour; a chosen colour becomes the value.
    void Choose();

private:
    Colour value_ = kNoColour;
    QPushButton* button_ = nullptr;
};

// Every subject and every teacher as items of the lists (number, name, id).
std::vector<OrderedEntry> SubjectEntries();
std::vector<OrderedEntry> TeacherEntries();

} // namespace horalis
