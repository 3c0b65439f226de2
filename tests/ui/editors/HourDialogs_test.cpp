// The hour editor's lines, checks and room search, and the block regrouping dialog.
#include "EditorFixture.h"

#include "timetable/RoomRules.h"
#include "ui/editors/EditorTexts.h"
#include "ui/editors/TFEditHour.h"
#include "ui/editors/TFHours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace horalis::uitest {
namespace {

// A class-hours row of a morning class matching the test.
template <class Test> const ClassHoursRecord* FindRow(Test test) {
    // Scans every class-hours row in order and returns the address of the first one in Data()
    // whose class is found, is in shift 0 and passes the test; it returns nullptr when no row
    // qualifies.
    for (const ClassHoursRecord& row : Data().classHours) {
        // FindClass gives a negative index for an unknown class, so the index is checked before
        // Data().classes is read.
        const int at = FindClass(row.classId);
        if (at >= 0 && Data().classes[at].shift == 0 && test(row)) return &row;
    }
    return nullptr;
}

// One mask per period with one bit per day, all zero from the braces. For example, day 2 and
// period 3 set masks[3] to 1 << 2 = 4. A day must be below 8 to fit the uint8_t.
DayMasks OneCell(int day, int period) {
    DayMasks masks{};
    masks[static_cast<size_t>(period)] = static_cast<uint8_t>(1u << day);
    return masks;
}

using HourEditorTest = EditorTest;

// Uses a row with exactly two teachers and no combined number. Choosing its subject should fill
// two lines from that row, lock the teacher and subject boxes, and open only the first two room
// boxes.
TEST_F(HourEditorTest, ASubjectOfTwoGroupsFillsTwoLinesWithOnlyTheRoomsOpen) {
    const ClassHoursRecord* row = FindRow([](const ClassHoursRecord& r) {
        return r.teachers[0] != 0 && r.teachers[1] != 0 && r.teachers[2] == 0 &&
               r.combinedNumber == 0;
    });
    ASSERT_NE(row, nullptr);
    const EntityId classId = row->classId;
    const EntityId subject = row->subject;
    // An empty LessonSlot means the dialog starts with no lesson filled in, on the single cell of
    // day 0, period 1.
    TFEditHour hour(classId, OneCell(0, 1), LessonSlot{});
    EXPECT_EQ(hour.windowTitle(), QStringLiteral(" Добавяне / Редактиране на часове"));
    // With no subject chosen yet, the teacher box of line one and the subject box of line two stay
    // disabled.
    EXPECT_FALSE(hour.CmbTeachers[0]->isEnabled());
    EXPECT_FALSE(hour.CmbSubjects[1]->isEnabled());
    // Choosing the subject copies the row into the lines: teacher one on line one, and the same
    // subject with teacher two on line two.
    SelectId(hour.CmbSubjects[0], subject);
    EXPECT_EQ(CurrentId(hour.CmbTeachers[0]), EntityId{row->teachers[0]});
    EXPECT_EQ(CurrentId(hour.CmbSubjects[1]), subject);
    EXPECT_EQ(CurrentId(hour.CmbTeachers[1]), EntityId{row->teachers[1]});
    EXPECT_FALSE(hour.CmbTeachers[0]->isEnabled());
    EXPECT_FALSE(hour.CmbSubjects[1]->isEnabled());
    EXPECT_FALSE(hour.CmbTeachers[1]->isEnabled());
    // Only the two lines that the row fills get a room box; the third stays closed.
    EXPECT_TRUE(hour.CmbRooms[0]->isEnabled());
    EXPECT_TRUE(hour.CmbRooms[1]->isEnabled());
    EXPECT_FALSE(hour.CmbRooms[2]->isEnabled());
    // Line two is labelled as the second group; the class-group label stays empty because the row
    // has no combined number.
    EXPECT_EQ(hour.LblGroups[1]->text(), QStringLiteral("2 гр."));
    EXPECT_TRUE(hour.LblClassGroup->text().isEmpty());

    // The same room for both groups is refused.
    const EntityId room = Data().rooms[0].id;
    // The same room on both lines is refused with exactly one message, and the dialog is not
    // accepted.
    SelectId(hour.CmbRooms[0], room);
    SelectId(hour.CmbRooms[1], room);
    hour.BtnOk->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].lines, QStringList{QStringLiteral("Дублирани кабинети.")});
    EXPECT_NE(hour.result(), QDialog::Accepted);

    // With two rooms the content has both groups.
    SelectId(hour.CmbRooms[1], Data().rooms[1].id);
    // Any question the dialog asks on the next OK is answered yes.
    answer = true;
    hour.BtnOk->click();
    EXPECT_EQ(hour.result(), QDialog::Accepted);
    // Content() holds line two with the row's subject, its second teacher and the second room.
    EXPECT_EQ(EntityId{hour.Content().subject[1]}, subject);
    EXPECT_EQ(EntityId{hour.Content().teacher[1]}, EntityId{row->teachers[1]});
    EXPECT_EQ(EntityId{hour.Content().room[1]}, EntityId{Data().rooms[1].id});
}

// For a combined row, the label names the class as classId / 100, so 501 gives 5. Clearing the
// subject to id 0 empties the label again.
TEST_F(HourEditorTest, ACombinedSubjectNamesItsClasses) {
    const ClassHoursRecord* row =
        FindRow([](const ClassHoursRecord& r) { return r.combinedNumber != 0; });
    ASSERT_NE(row, nullptr);
    TFEditHour hour(row->classId, OneCell(0, 1), LessonSlot{});
    SelectId(hour.CmbSubjects[0], row->subject);
    const QString label = hour.LblClassGroup->text();
    EXPECT_TRUE(label.startsWith(QStringLiteral("Сборна група: %1 ").arg(row->classId / 100)))
        << label.toStdString();
    SelectId(hour.CmbSubjects[0], 0);
    EXPECT_TRUE(hour.LblClassGroup->text().isEmpty());
}

// The second class gets the shared teacher's lesson at day 1, period 2. Planning the same subject
// for the first class in that cell must then be refused as a busy teacher.
TEST_F(HourEditorTest, ABusyTeacherAndTooManyHoursAreRefused) {
    const auto shared = FindSharedTeacher();
    ASSERT_TRUE(shared.has_value());
    Put(shared->second, 1, 2, LessonOf(shared->second, shared->subject));
    {
        TFEditHour hour(shared->first, OneCell(1, 2), LessonSlot{});
        SelectId(hour.CmbSubjects[0], shared->subject);
        hour.BtnOk->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].lines,
                  (QStringList{QStringLiteral("Учителят %1").arg(TeacherName(shared->teacher)),
                               QStringLiteral("вече е ангажиран за един или повече"),
                               QStringLiteral("от избраните часове.")}));
        EXPECT_NE(hour.result(), QDialog::Accepted);
    }
    // More cells than plan hours: the question; Cancel keeps the dialog open.
    messages.clear();
    // The planned count is taken from the current term's column: term 2 reads term2Hours, and any
    // other term reads term1Hours.
    const ClassHoursRecord* row = FirstRowOfSubject(ClassHoursRows(shared->first), shared->subject);
    const int planned = CurrentTerm() == 2 ? row->term2Hours : row->term1Hours;
    DayMasks many{};
    // Marks periods from 3 through 3 + planned on day 0 (value 1 is bit 0), which is one cell over
    // the plan. With planned = 2, that is periods 3, 4 and 5, bounded by kPeriods.
    for (int period = 3; period < 3 + planned + 1 && period < kPeriods; ++period)
        many[static_cast<size_t>(period)] = 1;
    TFEditHour hour(shared->first, many, LessonSlot{});
    SelectId(hour.CmbSubjects[0], shared->subject);
    // The answer false is the Cancel reply to the plan question, so the dialog stays open; the
    // second OK with answer true accepts it.
    answer = false;
    hour.BtnOk->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Question);
    EXPECT_EQ(messages[0].lines,
              (QStringList{QStringLiteral("Броят на планираните часове ще стане по-голям"),
                           QStringLiteral("от броя на часовете в учебния план на паралелката."),
                           QStringLiteral("Искате ли да продължите?")}));
    EXPECT_NE(hour.result(), QDialog::Accepted);
    answer = true;
    hour.BtnOk->click();
    EXPECT_EQ(hour.result(), QDialog::Accepted);
}

TEST_F(HourEditorTest, RoomSearchTakesTheHomeRoomOrTheFirstFreeAllowedRoom) {
    const ClassHoursRecord* special = FindRow([](const ClassHoursRecord& r) {
        return r.roomKind == RoomKindSpecialised && r.teachers[0] != 0 && r.teachers[1] == 0 &&
               r.combinedNumber == 0 && SomeRoomAccepts(r.subject, r.teachers[0]);
    });
    ASSERT_NE(special, nullptr);
    const EntityId classId = special->classId;
    std::vector<EntityId> allowed;
    for (const RoomRecord& room : Data().rooms) {
        if (RoomAllowsSubject(room.id, special->subject) &&
            RoomAllowsTeacher(room.id, special->teachers[0]))
            allowed.push_back(room.id);
    }
    ASSERT_FALSE(allowed.empty());
    {
        TFEditHour hour(classId, OneCell(2, 3), LessonSlot{});
        // The free-rooms-only box starts ticked. With nothing booked, the search takes the first
        // allowed room without a message.
        EXPECT_TRUE(hour.ChkFreeRoomsOnly->isChecked());
        SelectId(hour.CmbSubjects[0], special->subject);
        hour.BtnRooms->click();
        EXPECT_EQ(CurrentId(hour.CmbRooms[0]), allowed[0]);
        EXPECT_TRUE(messages.empty());
    }
    // The first allowed room is taken there: the next one.
    const EntityId other = FirstClassOfShift(0, classId == FirstClassOfShift(0) ? 1 : 0);
    for (size_t i = 0; i < allowed.size(); ++i) {
        // The bookings add up across passes and are never cleared, so pass i leaves rooms 0..i
        // taken and the search should land on allowed[i + 1]. On the last pass every allowed room
        // is taken.
        FindRoomTimetable(allowed[i])->cells[2][3].occupant = other;
        TFEditHour hour(classId, OneCell(2, 3), LessonSlot{});
        SelectId(hour.CmbSubjects[0], special->subject);
        hour.BtnRooms->click();
        if (i + 1 < allowed.size()) {
            EXPECT_EQ(CurrentId(hour.CmbRooms[0]), allowed[i + 1]);
            EXPECT_TRUE(messages.empty());
        } else {
            // When every allowed room is busy, one message says too few free rooms were found.
            // Unticking the box then ignores bookings and returns allowed[0].
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].lines, (QStringList{QStringLiteral("Не са намерени достатъчно"),
                                                      QStringLiteral("свободни кабинети.")}));
            // Without the box any allowed room will do.
            messages.clear();
            hour.ChkFreeRoomsOnly->setChecked(false);
            hour.BtnRooms->click();
            EXPECT_EQ(CurrentId(hour.CmbRooms[0]), allowed[0]);
            EXPECT_TRUE(messages.empty());
        }
    }
    // A home-room subject takes the class's home room.
    const ClassHoursRecord* home = FindRow([&](const ClassHoursRecord& r) {
        return r.classId == classId && r.roomKind == RoomKindClassRoom && r.combinedNumber == 0;
    });
    if (home != nullptr && ClassHomeRoom(classId) != 0) {
        TFEditHour hour(classId, OneCell(2, 3), LessonSlot{});
        SelectId(hour.CmbSubjects[0], home->subject);
        EXPECT_EQ(CurrentId(hour.CmbRooms[0]), ClassHomeRoom(classId)) << "preset by the subject";
        SelectId(hour.CmbRooms[0], 0);
        hour.BtnRooms->click();
        EXPECT_EQ(CurrentId(hour.CmbRooms[0]), ClassHomeRoom(classId));
    }
}

// The regrouping dialog opens on the first morning class's rows at index 0. Its second box shows
// rows[1]'s subject only when rows[1] is in the same block as rows[0], and 0 otherwise.
TEST_F(HourEditorTest, RegroupingJoinsTheChosenSubjectsIntoTheBlock) {
    const EntityId classId = FirstClassOfShift(0);
    std::vector<ClassHoursRecord> rows(ClassHoursRows(classId).begin(),
                                       ClassHoursRows(classId).end());
    ASSERT_GE(rows.size(), 3u);
    TFHours hours(rows, 0);
    EXPECT_EQ(hours.windowTitle(), QStringLiteral(" Групиране"));
    EXPECT_EQ(CurrentId(hours.CmbSubjects[0]), EntityId{rows[0].subject});
    EXPECT_EQ(CurrentId(hours.CmbSubjects[1]),
              rows[1].block == rows[0].block ? rows[1].subject : 0);
    // The block as it is: nothing changes, the dialog closes as cancelled.
    hours.BtnOk->click();
    EXPECT_EQ(hours.result(), QDialog::Rejected);

    // Through the exec-style entry: the third subject joins the first.
    dialogs.answer = [&](QDialog& dialog) {
        auto& regroup = static_cast<TFHours&>(dialog);
        SelectId(regroup.CmbSubjects[1], rows[2].subject);
        regroup.BtnOk->click();
        return regroup.result();
    };
    // A copy is taken so that rows keeps the original order and subjects for the comparisons
    // below.
    std::vector<ClassHoursRecord> changed = rows;
    ASSERT_TRUE(RegroupClassHours(changed, 0));
    EXPECT_EQ(dialogs.shown, QStringList{QStringLiteral("FHours")});
    EXPECT_EQ(EntityId{changed[0].subject}, EntityId{rows[0].subject});
    EXPECT_EQ(EntityId{changed[1].subject}, EntityId{rows[2].subject});
    EXPECT_EQ(changed[0].block, changed[1].block);
    EXPECT_NE(changed[2].block, changed[1].block);
}

} // namespace
} // namespace horalis::uitest
