#pragma once
// The room requirement of chosen subjects in chosen classes, set at once.
#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace horalis {

class TFSubjectRoomsOperation : public QDialog {
public:
    explicit TFSubjectRoomsOperation(QWidget* owner = nullptr);

    QListWidget* ChkListClasses = nullptr;
    QListWidget* ChkListSubjects = nullptr;
    QComboBox* CmbRoomType = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnOkClick();
};

void SetSubjectRooms(QWidget* owner = nullptr);

} // namespace horalis
