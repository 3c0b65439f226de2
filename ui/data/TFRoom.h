#pragma once
// The room dialog: number, name, colour, the subjects and teachers the room accepts, and the
// periods it cannot be used. The caller stores the record, the links and the restriction.
#include "data/Records.h"
#include "platform/WriteResult.h"

#include <QDialog>

#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace horalis {

class ColorField;
class PeriodMarkGrid;

// What the room dialog gives back on OK.
struct RoomEdit {
    RoomRecord record{};
    std::vector<EntityId> subjects; // empty: every subject
    std::vector<EntityId> teachers; // empty: every teacher
    RoomRestrictionRecord restriction{};
};

// The room's stored links and restriction with the record.
RoomEdit StoredRoomEdit(const RoomRecord& record);

class TFRoom : public QDialog {
public:
    TFRoom(const RoomEdit& edit, QWidget* owner = nullptr);
    const RoomEdit& Edit() const { return edit_; }

    QTabWidget* PageControl = nullptr;
    QLineEdit* EditNumber = nullptr;
    QLineEdit* EditName = nullptr;
    ColorField* ColorPanel = nullptr;
    QLabel* LblMorningClass = nullptr;
    QLabel* LblAfternoonClass = nullptr;
    QListWidget* ChkListSubjects = nullptr;
    QListWidget* ChkListTeachers = nullptr;
    PeriodMarkGrid* Grid1 = nullptr;
    PeriodMarkGrid* Grid2 = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnOkClick();

private:
    RoomEdit edit_;
};

// Runs the dialog; true on OK with edit holding what was entered.
bool EditRoom(RoomEdit& edit, QWidget* owner = nullptr);
// Stores a room dialog's result: the record added (id 0) or updated, then the links and the
// restriction. Returns the room's id, 0 when the record was refused. written keeps the first
// file that could not be written.
EntityId StoreRoomEdit(RoomEdit edit, WriteResult& written);

} // namespace horalis
