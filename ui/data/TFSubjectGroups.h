#pragma once
// The groups of incompatible subjects: the list window, which stores its changes at once, and
// the editor of one group.
#include "data/Records.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace horalis {

class StringGrid;

class TFSubjectGroups : public QDialog {
public:
    explicit TFSubjectGroups(QWidget* owner = nullptr);

    StringGrid* Grid = nullptr;
    QPushButton* BtnNew = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnExit = nullptr;

    // Fills the list from the table and makes the group's line current (the first when 0).
    void FillGroups(int current);
    // The group number of the current line, 0 when none.
    int CurrentGroup() const;
    void BtnNewClick();
    void BtnEditClick();
    void BtnDeleteClick();
};

class TFEditSubjectGroup : public QDialog {
public:
    // group 0: a new group.
    TFEditSubjectGroup(int group, QWidget* owner = nullptr);
    int Group() const { return group_; }

    QListWidget* ChkListClasses = nullptr;
    QListWidget* ListAllSubjects = nullptr;
    QListWidget* ListGroupSubjects = nullptr;
    QPushButton* BtnAdd = nullptr;
    QPushButton* BtnRemove = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    void BtnAddClick();
    void BtnRemoveClick();
    void BtnOkClick();

private:
    int group_;
};

// The list window; changes are stored as they are made.
void ShowSubjectGroups(QWidget* owner = nullptr);
// The editor; the group number on OK, 0 on cancel.
int EditSubjectGroup(int group, QWidget* owner = nullptr);

} // namespace horalis
