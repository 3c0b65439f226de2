#pragma once
// The fixture of the editor tests: the demo school loaded with an empty final timetable (or the
// demo arrangement), lessons built from the class hours, and real mouse events on the cell
// rectangles of the class editor's grid.
#include "tests/ui/UiFixture.h"

#include "tests/support/StoreBytes.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/LessonPlacement.h"
#include "timetable/SubjectLesson.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/StringGrid.h"
#include "ui/editors/EditorTexts.h"
#include "ui/editors/TFEditTimeTable.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <optional>
#include <string>

namespace horalis::uitest {

// Two classes and a subject whose lessons in both have the same teacher (not combined).
struct SharedTeacher {
    EntityId first = 0;
    EntityId second = 0;
    EntityId subject = 0;
    EntityId teacher = 0;
};

class EditorTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        LoadDemoSchool();
        ClearTimetableStore();
        ResetTimetableModel();
        Timetable().loadedKind = FinalTimetable;
    }
    void TearDown() override {
        editor.reset();
        UiTest::TearDown();
    }

    // Opens the editor, showing the class when one is given.
    TFEditTimeTable& Open(int kind = FinalTimetable, EntityId show = 0) {
        Timetable().loadedKind = kind;
        editor = std::make_unique<TFEditTimeTable>(kind);
        editor->show();
        QApplication::processEvents();
        if (show != 0) editor->SelectClass(show);
        return *editor;
    }

    // The first class of the shift in class-table order (0 morning, 1 afternoon).
    static EntityId FirstClassOfShift(int shift, int skip = 0) {
        for (const ClassRecord& record : Data().classes) {
            if (record.shift == shift && skip-- == 0) return record.id;
        }
        return 0;
    }
    static ClassTimetable& Class(EntityId id) { return *FindClassTimetable(id); }
    static const LessonSlot& Slot(EntityId id, int day, int period) {
        return Class(id).slots[day][period];
    }
    static LessonSlot LessonOf(EntityId classId, EntityId subject) {
        LessonSlot content{};
        BuildSubjectLesson(ClassHoursRows(classId), subject, content);
        return content;
    }
    static void Put(EntityId classId, int day, int period, const LessonSlot& content) {
        PutLesson(Class(classId), day, period, 1, content);
    }
    // The first subject of the class taught by one teacher to the whole class, not combined.
    static EntityId PlainSubject(EntityId classId, int skip = 0) {
        for (const ClassHoursRecord& row : ClassHoursRows(classId)) {
            const LessonSlot lesson = LessonOf(classId, row.subject);
            if (PartCount(lesson) == 1 && lesson.teacher[0] != 0 &&
                !(lesson.flags & SlotCombined) && skip-- == 0)
                return row.subject;
        }
        return 0;
    }
    static std::optional<SharedTeacher> FindSharedTeacher() {
        const auto& classes = Data().classes;
        for (int a = 0; a < classes.Count(); ++a) {
            for (int b = a + 1; b < classes.Count(); ++b) {
                if (classes[a].shift != 0 || classes[b].shift != 0) continue;
                for (const ClassHoursRecord& row : ClassHoursRows(classes[a].id)) {
                    const LessonSlot one = LessonOf(classes[a].id, row.subject);
                    const LessonSlot two = LessonOf(classes[b].id, row.subject);
                    if (one.teacher[0] != 0 && one.teacher[0] == two.teacher[0] &&
                        !(one.flags & SlotCombined) && !(two.flags & SlotCombined) &&
                        PartCount(one) == 1)
                        return SharedTeacher{classes[a].id, classes[b].id, row.subject,
                                             one.teacher[0]};
                }
            }
        }
        return std::nullopt;
    }

    QWidget* Viewport() const { return editor->Grid->viewport(); }
    QPoint Centre(int day, int period) const {
        const QRect rect = editor->Grid->CellRect(TFEditTimeTable::ColOfDay(day),
                                                  TFEditTimeTable::RowOfPeriod(period));
        EXPECT_FALSE(rect.isEmpty()) << "cell " << day << "/" << period << " not in view";
        return rect.center();
    }
    void Press(int day, int period, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(Viewport(), Qt::LeftButton, modifiers, Centre(day, period));
    }
    void Release(int day, int period, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseRelease(Viewport(), Qt::LeftButton, modifiers, Centre(day, period));
    }
    void Click(int day, int period, Qt::KeyboardModifiers modifiers = {}) {
        Press(day, period, modifiers);
        Release(day, period, modifiers);
    }
    // Press on the source, move onto the target (the cursor shows the drag) and release there.
    void Drag(int fromDay, int fromPeriod, int toDay, int toPeriod) {
        Press(fromDay, fromPeriod);
        QTest::mouseMove(Viewport(), Centre(toDay, toPeriod));
        dragCursor = Viewport()->cursor().shape();
        Release(toDay, toPeriod);
    }

    // The three arrays of the store as bytes.
    static std::string StoreBytes() {
        return testing::TimetableStoreBytes();
    }
    QStringList LastLines() const {
        return messages.empty() ? QStringList{} : messages.back().lines;
    }

    std::unique_ptr<TFEditTimeTable> editor;
    Qt::CursorShape dragCursor = Qt::ArrowCursor;
};

} // namespace horalis::uitest
