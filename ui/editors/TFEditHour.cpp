#include "ui/editors/TFEditHour.h"

#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "timetable/RoomRules.h"
#include "timetable/SubjectLesson.h"
#include "timetable/TimetableModel.h"
#include "ui/base/MessageBox.h"
#include "ui/editors/EditorTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>
#include <algorithm>
#include <bit>
#include <vector>

namespace horalis {

TFEditHour::TFEditHour(EntityId classId, const DayMasks& selection, const LessonSlot& content,
                       QWidget* owner)
    : QDialog(owner), classId_(classId), selection_(selection), content_(content) {
    setObjectName(QStringLiteral("FEditHour"));
    setWindowTitle(QStringLiteral(" Добавяне / Редактиране на часове"));
    auto* lines = new QGridLayout;
    lines->addWidget(new QLabel(QStringLiteral("Предмет"), this), 0, 1);
    lines->addWidget(new QLabel(QStringLiteral("Учител"), this), 0, 2);
    lines->addWidget(new QLabel(QStringLiteral("Кабинет"), this), 0, 3);
    // Six lines, each a group label and three combos in grid row line + 1 below the headings, in
    // columns 1 to 3 to match them.
    for (int line = 0; line < 6; ++line) {
        const QString number = QString::number(line + 1);
        LblGroups[line] = new QLabel(QStringLiteral("%1 гр.").arg(line + 1), this);
        LblGroups[line]->setObjectName(QStringLiteral("LblGroup") + number);
        CmbSubjects[line] = new QComboBox(this);
        CmbSubjects[line]->setObjectName(QStringLiteral("CmbSubject") + number);
        CmbSubjects[line]->setMinimumWidth(180);
        CmbTeachers[line] = new QComboBox(this);
        CmbTeachers[line]->setObjectName(QStringLiteral("CmbTeacher") + number);
        CmbTeachers[line]->setMinimumWidth(180);
        CmbRooms[line] = new QComboBox(this);
        CmbRooms[line]->setObjectName(QStringLiteral("CmbRoom") + number);
        CmbRooms[line]->setMinimumWidth(160);
        lines->addWidget(LblGroups[line], line + 1, 0);
        lines->addWidget(CmbSubjects[line], line + 1, 1);
        lines->addWidget(CmbTeachers[line], line + 1, 2);
        lines->addWidget(CmbRooms[line], line + 1, 3);
    }
    LblClassGroup = new QLabel(this);
    LblClassGroup->setObjectName(QStringLiteral("LblClassGroup"));
    ChkFreeRoomsOnly = new QCheckBox(QStringLiteral(" Търси само свободни кабинети"), this);
    ChkFreeRoomsOnly->setObjectName(QStringLiteral("ChkFreeRoomsOnly"));
    // The box starts checked, so by default a proposed room must be free at every selected cell.
    ChkFreeRoomsOnly->setChecked(true);
    BtnRooms = new QPushButton(QStringLiteral("Намери кабинет(и)"), this);
    BtnRooms->setObjectName(QStringLiteral("BtnRooms"));
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* rooms = new QHBoxLayout;
    rooms->addWidget(ChkFreeRoomsOnly);
    rooms->addStretch(1);
    rooms->addWidget(BtnRooms);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lines);
    layout->addWidget(LblClassGroup);
    layout->addLayout(rooms);
    layout->addLayout(buttons);

    // The lists are filled before the content's ids are selected. CmbSubjectChange is called once
    // by hand before its signal is connected, so these selections do not trigger it. That call
    // then replaces the teachers, and the rooms of unused lines, with those of the chosen block.
    FillLists();
    for (int line = 0; line < 6; ++line) {
        SelectId(CmbSubjects[line], content_.subject[line]);
        SelectId(CmbTeachers[line], content_.teacher[line]);
        SelectId(CmbRooms[line], content_.room[line]);
    }
    CmbSubjectChange();
    connect(CmbSubjects[0], &QComboBox::currentIndexChanged, this, &TFEditHour::CmbSubjectChange);
    connect(BtnRooms, &QPushButton::clicked, this, &TFEditHour::BtnRoomsClick);
    connect(BtnOk, &QPushButton::clicked, this, &TFEditHour::BtnOkClick);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFEditHour::FillLists() {
    const auto rows = ClassHoursRows(classId_);
    // Each block once: the lesson of its first subject.
    std::vector<LessonSlot> blockLessons;
    std::vector<int> seenBlocks;
    // Example: rows of blocks 4, 4 and 7 give two lessons, built from the first row of block 4 and
    // the first row of block 7. A block whose lesson builds no parts adds nothing.
    for (const ClassHoursRecord& row : rows) {
        if (std::find(seenBlocks.begin(), seenBlocks.end(), row.block) != seenBlocks.end())
            continue;
        seenBlocks.push_back(row.block);
        LessonSlot lesson{};
        if (BuildSubjectLesson(rows, row.subject, lesson) > 0) blockLessons.push_back(lesson);
    }
    std::vector<EntityId> teachers;
    for (const ClassHoursRecord& row : rows) {
        // The packed record's array is copied before the loop binds references into it.
        EntityId rowTeachers[kMaxGroups];
        std::memcpy(rowTeachers, row.teachers, sizeof rowTeachers);
        for (EntityId teacher : rowTeachers) {
            if (teacher != 0 &&
                std::find(teachers.begin(), teachers.end(), teacher) == teachers.end())
                teachers.push_back(teacher);
        }
    }
    // Line n's subject list holds an empty entry with id 0, then part n's subject of each block
    // lesson, each subject once. Every line gets the same teacher list, the union of all rows'
    // teachers in first-seen order, and every room of the data.
    for (int line = 0; line < 6; ++line) {
        QComboBox* subjects = CmbSubjects[line];
        AddIdItem(subjects, QString(), 0);
        for (const LessonSlot& lesson : blockLessons) {
            const EntityId subject = lesson.subject[line];
            if (subject != 0 && subjects->findData(static_cast<uint>(subject)) < 0)
                AddIdItem(subjects, SubjectListText(subject), subject);
        }
        AddIdItem(CmbTeachers[line], QString(), 0);
        for (EntityId teacher : teachers)
            AddIdItem(CmbTeachers[line], TeacherName(teacher), teacher);
        AddIdItem(CmbRooms[line], QString(), 0);
        for (const RoomRecord& room : Data().rooms)
            AddIdItem(CmbRooms[line], RoomListText(room.id), room.id);
    }
}

void TFEditHour::SetLineEnabled(int line, bool subject, bool teacher, bool room) {
    CmbSubjects[line]->setEnabled(subject);
    CmbTeachers[line]->setEnabled(teacher);
    CmbRooms[line]->setEnabled(room);
}

void TFEditHour::CmbSubjectChange() {
    const EntityId subject = CurrentId(CmbSubjects[0]);
    if (subject == 0) {
        SelectId(CmbTeachers[0], 0);
        SetLineEnabled(0, true, false, true);
        for (int line = 1; line < 6; ++line) {
            SelectId(CmbSubjects[line], 0);
            SelectId(CmbTeachers[line], 0);
            SelectId(CmbRooms[line], 0);
            SetLineEnabled(line, false, false, false);
        }
        LblClassGroup->clear();
        return;
    }
    LessonSlot lesson{};
    const int parts = BuildSubjectLesson(ClassHoursRows(classId_), subject, lesson);
    SelectId(CmbTeachers[0], lesson.teacher[0]);
    SetLineEnabled(0, true, false, true);
    if (lesson.roomKind[0] == RoomKindClassRoom) SelectId(CmbRooms[0], ClassHomeRoom(classId_));
    for (int line = 1; line < 6; ++line) {
        if (line < parts) {
            SelectId(CmbSubjects[line], lesson.subject[line]);
            SelectId(CmbTeachers[line], lesson.teacher[line]);
            SetLineEnabled(line, false, false, true);
        } else {
            SelectId(CmbSubjects[line], 0);
            SelectId(CmbTeachers[line], 0);
            SelectId(CmbRooms[line], 0);
            SetLineEnabled(line, false, false, false);
        }
    }
    LblClassGroup->setText(CombinedGroupLabel(CombinedNumberOf(lesson)));
}

// Example: 0b101 in one period and 0b010 in another give 3 cells.
int TFEditHour::SelectedCellCount() const {
    int count = 0;
    for (uint8_t mask : selection_) count += std::popcount(mask);
    return count;
}

bool TFEditHour::RoomFreeAtSelection(EntityId room, EntityId subject, EntityId teacher) const {
    // The cells of this very lesson (this class, or its combined group) do not count as busy:
    // a lesson being edited keeps its room.
    const int combined = CombinedNumberOf(content_);
    // Returns false at the first selected cell where the room is taken, so one busy period rules
    // the room out.
    for (int period = 0; period < kPeriods; ++period) {
        for (int day = 0; day < kMaxDays; ++day) {
            if (!(selection_[period] & (1u << day))) continue;
            if (!IsRoomFreeFor(room, day, period, 1, classId_, combined, subject, teacher, false))
                return false;
        }
    }
    return true;
}

// For each line with a subject, the class-room kind takes the home room. The specialised kind
// takes the first room in data order that allows the subject and the line's teacher and was not
// given to an earlier line. Rooms of other kinds are left as they are.
void TFEditHour::BtnRoomsClick() {
    const auto rows = ClassHoursRows(classId_);
    const bool freeOnly = ChkFreeRoomsOnly->isChecked();
    bool missing = false;
    std::vector<EntityId> used;
    for (int line = 0; line < 6; ++line) {
        const EntityId subject = CurrentId(CmbSubjects[line]);
        if (subject == 0) continue;
        const ClassHoursRecord* row = FirstRowOfSubject(rows, subject);
        if (row == nullptr) continue;
        const EntityId teacher = CurrentId(CmbTeachers[line]);
        if (row->roomKind == RoomKindClassRoom) {
            SelectId(CmbRooms[line], ClassHomeRoom(classId_));
        } else if (row->roomKind == RoomKindSpecialised) {
            // allowed records that some room fits the subject and teacher. The error is therefore
            // shown only when fitting rooms exist but all were busy, and never when none fits at
            // all.
            bool allowed = false;
            EntityId found = 0;
            for (const RoomRecord& record : Data().rooms) {
                const EntityId room = record.id;
                if (!RoomAllowsSubject(room, subject) || !RoomAllowsTeacher(room, teacher))
                    continue;
                if (std::find(used.begin(), used.end(), room) != used.end()) continue;
                allowed = true;
                // With the box unchecked, the first fitting room is taken even when it is busy.
                if (freeOnly && !RoomFreeAtSelection(room, subject, teacher)) continue;
                found = room;
                break;
            }
            if (found != 0) {
                SelectId(CmbRooms[line], found);
                used.push_back(found);
            } else if (allowed && freeOnly) {
                missing = true;
            }
        }
    }
    // One message covers all lines and comes after every line has had its search.
    if (missing) {
        ShowMessage(
            MessageKind::Error,
            {QStringLiteral("Не са намерени достатъчно"), QStringLiteral("свободни кабинети.")}, {},
            this);
    }
}

void TFEditHour::BtnOkClick() {
    const auto rows = ClassHoursRows(classId_);
    LessonSlot content{};
    int parts = 0;
    std::array<int, 6> lineOfPart{};
    for (int line = 0; line < 6; ++line) {
        const EntityId subject = CurrentId(CmbSubjects[line]);
        if (subject == 0) continue;
        const ClassHoursRecord* row = FirstRowOfSubject(rows, subject);
        content.subject[parts] = subject;
        content.teacher[parts] = CurrentId(CmbTeachers[line]);
        content.room[parts] = CurrentId(CmbRooms[line]);
        content.roomKind[parts] = row != nullptr ? row->roomKind : 0;
        // Only the first part's row decides whether the lesson is marked combined.
        if (parts == 0 && row != nullptr && row->combinedNumber != 0) {
            content.flags |= SlotCombined;
            content.combinedNumber = row->combinedNumber;
        }
        lineOfPart[static_cast<size_t>(parts)] = line;
        ++parts;
    }
    // With no subject on any line, the dialog stays open and nothing is stored.
    if (parts == 0) return;
    // Two groups can never sit in one room at once, so any repeated room is refused, not only
    // one repeated by the next group.
    for (int part = 1; part < parts; ++part) {
        if (content.room[part] != 0 && RoomUsedBeforePart(content, part, content.room[part])) {
            ShowMessage(MessageKind::Error, {QStringLiteral("Дублирани кабинети.")}, {}, this);
            CmbRooms[lineOfPart[static_cast<size_t>(part)]]->setFocus();
            return;
        }
    }
    // A teacher is refused when a selected cell is held by another lesson. classId_ and the
    // combined number let this lesson's own cells pass. A teacher without a timetable view is
    // skipped.
    const int combined = CombinedNumberOf(content);
    for (int part = 0; part < parts; ++part) {
        const TeacherTimetable* view = FindTeacherTimetable(content.teacher[part]);
        if (view == nullptr) continue;
        for (int period = 0; period < kPeriods; ++period) {
            for (int day = 0; day < kMaxDays; ++day) {
                if (!(selection_[period] & (1u << day))) continue;
                if (!TeacherCellHeldByOther(view->cells[day][period], classId_, combined,
                                            content.subject[part]))
                    continue;
                ShowMessage(MessageKind::Error,
                            {QStringLiteral("Учителят %1").arg(TeacherName(content.teacher[part])),
                             QStringLiteral("вече е ангажиран за един или повече"),
                             QStringLiteral("от избраните часове.")},
                            {}, this);
                return;
            }
        }
    }
    // Planned hours are the first subject's hours in the current term, and 0 when the subject has
    // no row, so then any selection asks. Example: 3 planned hours and 4 selected cells raise the
    // question.
    const ClassHoursRecord* first = FirstRowOfSubject(rows, content.subject[0]);
    const int planned =
        first == nullptr ? 0 : (CurrentTerm() == 2 ? first->term2Hours : first->term1Hours);
    if (planned < SelectedCellCount()) {
        const bool goOn =
            ShowMessage(MessageKind::Question,
                        {QStringLiteral("Броят на планираните часове ще стане по-голям"),
                         QStringLiteral("от броя на часовете в учебния план на паралелката."),
                         QStringLiteral("Искате ли да продължите?")},
                        {}, this);
        if (!goOn) return;
    }
    // content_ changes only here, after every check has passed, so a cancelled or refused dialog
    // still holds the content it was given.
    content_ = content;
    accept();
}

} // namespace horalis
