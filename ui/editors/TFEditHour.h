#pragma once
// The hour editor: the lesson of the selected cells of one class, line by line (up to six
// groups), each line a subject, its teacher and its room. The subject of line 1 picks a block
// of the class's hours; the block gives the other lines and the teachers.
#include "timetable/TimetableRecords.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace horalis {

// For each period, the selected days (bit d for day d).
using DayMasks = std::array<uint8_t, kPeriods>;

class TFEditHour : public QDialog {
    Q_OBJECT
public:
    TFEditHour(EntityId classId, const DayMasks& selection, const LessonSlot& content,
               QWidget* owner = nullptr);

    std::array<QLabel*, 6> LblGroups{};      // "1 гр." .. "6 гр."
    std::array<QComboBox*, 6> CmbSubjects{}; // "CmbSubject1" .. (line 1 is CmbSubject1)
    std::array<QComboBox*, 6> CmbTeachers{}; // "CmbTeacher1" ..
    std::array<QComboBox*, 6> CmbRooms{};    // "CmbRoom1" ..
    QLabel* LblClassGroup = nullptr;
    QCheckBox* ChkFreeRoomsOnly = nullptr;
    QPushButton* BtnRooms = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The content OK returned.
    const LessonSlot& Content() const { return content_; }

public Q_SLOTS:
    void CmbSubjectChange();
    void BtnRoomsClick();
    void BtnOkClick();

private:
    void FillLists();
    void SetLineEnabled(int line, bool subject, bool teacher, bool room);
    int SelectedCellCount() const;
    bool RoomFreeAtSelection(EntityId room, EntityId subject, EntityId teacher) const;

    EntityId classId_;
    DayMasks selection_;
    LessonSlot content_;
};

} // namespace horalis
