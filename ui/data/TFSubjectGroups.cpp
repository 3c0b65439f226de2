/*
 * Lists and edits groups of incompatible subjects. A group is the set of subjectGroups rows that
 * share one group number, each row linking a class to a subject. TFSubjectGroups shows one grid
 * line per group, built from those rows. Its New, Edit and Delete buttons go through
 * EditSubjectGroup or DeleteSubjectGroup and then refill the grid, keeping the group they touched
 * current. TFEditSubjectGroup ticks classes in a check list and splits the subjects between two
 * lists. On OK it requires at least one class and two subjects and passes them to
 * StoreSubjectGroup, whose returned number becomes the editor's result.
 */
#include "ui/data/TFSubjectGroups.h"

#include "data/ConfigFiles.h"
#include "data/DataWrites.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/SubjectGroups.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/data/DialogParts.h"
#include "ui/base/WriteFailure.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace horalis {
namespace {

// The limit is checked before each item is added, so a cell can pass 70 characters by one whole
// item. For example, a 68-character text plus ", Biology" reaches 77, and only the item after that
// is replaced by "...". If the overflow comes with the last item, no "..." is added.
constexpr int kTextLimit = 70;

// The texts joined by ", ", ended with "..." once the text has grown past the limit.
QString JoinShort(const QStringList& texts) {
    QString joined;
    for (const QString& text : texts) {
        if (joined.size() > kTextLimit) return joined + QStringLiteral("...");
        if (!joined.isEmpty()) joined += QStringLiteral(", ");
        joined += text;
    }
    return joined;
}

// The distinct class ids and subject ids of one grid line, each list kept in the order the rows
// first name them.
struct GroupLine {
    std::vector<EntityId> classes;
    std::vector<EntityId> subjects;
};

// std::map keys the lines by group number, so the grid lists groups in ascending order.
// lines[row.group] creates a line the first time a group appears. The linear finds list a class or
// subject once, however many rows of the group repeat it.
std::map<int, GroupLine> GroupLines() {
    std::map<int, GroupLine> lines;
    for (const SubjectGroupRecord& row : Data().subjectGroups) {
        GroupLine& line = lines[row.group];
        const EntityId classId = row.classId;
        const EntityId subject = row.subject;
        if (std::find(line.classes.begin(), line.classes.end(), classId) == line.classes.end())
            line.classes.push_back(classId);
        if (std::find(line.subjects.begin(), line.subjects.end(), subject) == line.subjects.end())
            line.subjects.push_back(subject);
    }
    return lines;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// Moves the selected item of one list to the end of the other and selects it there; the
// source's selection goes to the next item, or the previous one at the end.
void MoveSelected(QListWidget* from, QListWidget* to) {
    // Nothing happens without a current row. takeItem removes the item without deleting it, and
    // addItem then hands it to the target list. For example, taking row 2 of 3 leaves 2 items and
    // selects row min(2, 1) = 1.
    const int row = from->currentRow();
    if (row < 0) return;
    QListWidgetItem* item = from->takeItem(row);
    to->addItem(item);
    to->setCurrentItem(item);
    if (from->count() > 0) from->setCurrentRow(std::min(row, from->count() - 1));
}

} // namespace

TFSubjectGroups::TFSubjectGroups(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("FSubjectGroups"));
    setWindowTitle(QStringLiteral(" Групи несъвместими предмети"));
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetRowHighlight(true);
    BtnNew = NewButton(this, "BtnNew", QStringLiteral("Нова група..."));
    BtnEdit = NewButton(this, "BtnEdit", QStringLiteral("Редактиране..."));
    BtnDelete = NewButton(this, "BtnDelete", QStringLiteral("Изтриване"));
    BtnExit = NewButton(this, "BtnExit", QStringLiteral("Изход"));
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {BtnNew, BtnEdit, BtnDelete}) buttons->addWidget(button);
    buttons->addStretch(1);
    buttons->addWidget(BtnExit);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Grid, 1);
    layout->addLayout(buttons);
    resize(720, 360);
    connect(BtnNew, &QPushButton::clicked, this, &TFSubjectGroups::BtnNewClick);
    connect(BtnEdit, &QPushButton::clicked, this, &TFSubjectGroups::BtnEditClick);
    connect(BtnDelete, &QPushButton::clicked, this, &TFSubjectGroups::BtnDeleteClick);
    connect(BtnExit, &QPushButton::clicked, this, &QDialog::accept);
    // A double click on a row above the data rows is ignored, and the column argument is not used.
    connect(Grid, &StringGrid::CellDoubleClicked, this, [this](int, int row) {
        if (row >= Grid->FixedRows()) BtnEditClick();
    });
    // Group 0 matches no line, so the first data line becomes current.
    FillGroups(0);
}

void TFSubjectGroups::FillGroups(int current) {
    const std::map<int, GroupLine> lines = GroupLines();
    Grid->SetColCount(3);
    // Row 0 holds the captions, and at least one row stays below it even with no groups. For
    // example, 3 groups give 4 rows.
    Grid->SetRowCount(std::max<int>(2, static_cast<int>(lines.size()) + 1));
    Grid->ClearCells();
    Grid->SetCell(1, 0, QStringLiteral("Паралелки"));
    Grid->SetCell(2, 0, QStringLiteral("Предмети"));
    int row = 1;
    int currentRow = 1;
    for (const auto& [group, line] : lines) {
        QStringList classes;
        for (EntityId id : line.classes)
            if (const int at = FindClass(id); at >= 0)
                classes << FieldText(Data().classes[at].symbol);
        QStringList subjects;
        for (EntityId id : line.subjects)
            if (const int at = FindSubject(id); at >= 0)
                subjects << FieldText(Data().subjects[at].name);
        Grid->SetCell(0, row, QString::number(group));
        // The group number is stored both as the cell text and as the cell's object. CurrentGroup
        // reads it back from the object.
        Grid->SetObject(0, row, group);
        Grid->SetCell(1, row, JoinShort(classes));
        Grid->SetCell(2, row, JoinShort(subjects));
        // When current names no listed group, for example 0 or a group just deleted, currentRow
        // stays 1 and the first data line is selected.
        if (group == current) currentRow = row;
        ++row;
    }
    Grid->FitColumnWidths();
    Grid->SetCurrent(1, currentRow);
}

int TFSubjectGroups::CurrentGroup() const {
    // A current row above the data rows counts as no group. Otherwise the number comes from the
    // object that FillGroups stored in column 0.
    return Grid->Row() < Grid->FixedRows() ? 0 : static_cast<int>(Grid->Object(0, Grid->Row()));
}

void TFSubjectGroups::BtnNewClick() {
    // EditSubjectGroup returns 0 on cancel, so the grid is refilled only after a group has been
    // stored. The new group's line is then made current.
    if (const int group = EditSubjectGroup(0, this); group != 0) FillGroups(group);
}

void TFSubjectGroups::BtnEditClick() {
    const int group = CurrentGroup();
    if (group == 0) return;
    if (EditSubjectGroup(group, this) != 0) FillGroups(group);
}

void TFSubjectGroups::BtnDeleteClick() {
    const int group = CurrentGroup();
    if (group == 0) return;
    if (!ShowMessage(MessageKind::Question,
                     {QStringLiteral("Избраната група ще бъде изтрита от списъка."),
                      QStringLiteral("Искате ли да продължите?")},
                     {}, this))
        return;
    // A failed write is reported, but the grid is still refilled from Data().subjectGroups as it
    // now stands.
    if (const WriteResult written = DeleteSubjectGroup(group); !written)
        ShowWriteFailure(this, written);
    FillGroups(0);
}

// An existing group's rows supply the ticked classes and the subjects placed in the right-hand
// list. For group 0 the loop skips every row, so no class is ticked and every subject starts in
// the left-hand list.
TFEditSubjectGroup::TFEditSubjectGroup(int group, QWidget* owner) : QDialog(owner), group_(group) {
    setObjectName(QStringLiteral("FEditSubjectGroup"));
    setWindowTitle(QStringLiteral(" Група несъвместими предмети"));
    const CheckListBox classes =
        MakeCheckList(this, QStringLiteral("ChkListClasses"),
                      QStringLiteral("Паралелки, за които са в сила ограниченията"));
    ChkListClasses = classes.list;
    ListAllSubjects = new QListWidget(this);
    ListAllSubjects->setObjectName(QStringLiteral("ListAllSubjects"));
    ListGroupSubjects = new QListWidget(this);
    ListGroupSubjects->setObjectName(QStringLiteral("ListGroupSubjects"));
    BtnAdd = NewButton(this, "BtnAdd", QStringLiteral("Добави към групата  >>"));
    BtnRemove = NewButton(this, "BtnRemove", QStringLiteral("<<  Изтрий от групата"));

    auto* subjects = new QGridLayout;
    subjects->addWidget(new QLabel(QStringLiteral("Всички предмети"), this), 0, 0);
    subjects->addWidget(new QLabel(QStringLiteral("Предмети в групата"), this), 0, 2);
    subjects->addWidget(ListAllSubjects, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(BtnAdd);
    moves->addWidget(BtnRemove);
    moves->addStretch(1);
    subjects->addLayout(moves, 1, 1);
    subjects->addWidget(ListGroupSubjects, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(classes.panel, 1);
    layout->addLayout(subjects, 2);
    layout->addLayout(OkCancelRow(this, BtnOk, BtnCancel));
    resize(560, 520);

    std::vector<EntityId> groupClasses;
    std::vector<EntityId> groupSubjects;
    for (const SubjectGroupRecord& row : Data().subjectGroups) {
        if (group_ == 0 || row.group != group_) continue;
        // Class ids are pushed as they come, repeats included. Subject ids are deduplicated just
        // below.
        groupClasses.push_back(EntityId{row.classId});
        const EntityId subject = row.subject;
        if (std::find(groupSubjects.begin(), groupSubjects.end(), subject) == groupSubjects.end())
            groupSubjects.push_back(subject);
    }
    for (const ClassRecord& row : Data().classes) AddCheckItem(ChkListClasses, FieldText(row.symbol), row.id, false);
    CheckIds(ChkListClasses, groupClasses);
    // Each subject goes into exactly one of the two lists, in the order OrderedItems gives for
    // Lists().subjectsByNumber. Its id is kept in Qt::UserRole, where BtnOkClick reads it back.
    for (const OrderedItem& item : OrderedItems(SubjectEntries(), Lists().subjectsByNumber)) {
        const bool inGroup = std::find(groupSubjects.begin(), groupSubjects.end(),
                                       static_cast<EntityId>(item.id)) != groupSubjects.end();
        auto* row = new QListWidgetItem(item.text, inGroup ? ListGroupSubjects : ListAllSubjects);
        row->setData(Qt::UserRole, item.id);
    }
    // The first row of each list is made current, so Add and Remove work at once. MoveSelected
    // does nothing without a current row.
    if (ListAllSubjects->count() > 0) ListAllSubjects->setCurrentRow(0);
    if (ListGroupSubjects->count() > 0) ListGroupSubjects->setCurrentRow(0);
    connect(BtnAdd, &QPushButton::clicked, this, &TFEditSubjectGroup::BtnAddClick);
    connect(BtnRemove, &QPushButton::clicked, this, &TFEditSubjectGroup::BtnRemoveClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFEditSubjectGroup::BtnOkClick);
}

void TFEditSubjectGroup::BtnAddClick() {
    MoveSelected(ListAllSubjects, ListGroupSubjects);
}

void TFEditSubjectGroup::BtnRemoveClick() {
    MoveSelected(ListGroupSubjects, ListAllSubjects);
}

// The classes are checked first, then the subjects. A group needs at least one ticked class and at
// least two subjects in the right-hand list, and the first rule broken keeps the dialog open.
void TFEditSubjectGroup::BtnOkClick() {
    const std::vector<EntityId> classes = CheckedIds(ChkListClasses);
    if (classes.empty()) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете поне една паралелка.")}, {},
                    this);
        ChkListClasses->setFocus();
        return;
    }
    std::vector<EntityId> subjects;
    for (int i = 0; i < ListGroupSubjects->count(); ++i)
        subjects.push_back(
            static_cast<EntityId>(ListGroupSubjects->item(i)->data(Qt::UserRole).toInt()));
    if (subjects.size() < 2) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Моля, изберете поне два предмета.")}, {},
                    this);
        // Focus goes to the list of all subjects, the one that subjects are added from.
        ListAllSubjects->setFocus();
        return;
    }
    // writes is created before StoreSubjectGroup is called, and its Result is checked afterwards.
    // A stored number of 0 means the group was not stored: this is reported without a result, and
    // the dialog stays open.
    DataWrites writes;
    const int stored = StoreSubjectGroup(group_, classes, subjects);
    if (stored == 0) {
        ShowWriteFailure(this);
        return;
    }
    // The group stays in memory when its file could not be written: the user saves again later.
    if (!writes.Result()) ShowWriteFailure(this, writes.Result());
    // group_ takes the number StoreSubjectGroup returned. For a new group this replaces 0, becomes
    // EditSubjectGroup's result, and lets the list window select the new line.
    group_ = stored;
    accept();
}

void ShowSubjectGroups(QWidget* owner) {
    TFSubjectGroups dialog(owner);
    ExecDialog(dialog);
}

int EditSubjectGroup(int group, QWidget* owner) {
    TFEditSubjectGroup dialog(group, owner);
    // A rejected dialog yields 0, which the list window's handlers take as nothing stored.
    return ExecDialog(dialog) == QDialog::Accepted ? dialog.Group() : 0;
}

} // namespace horalis
