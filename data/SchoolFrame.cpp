/*
 * Builds a SchoolFrame from the stored settings and class table, and tells which classes a frame
 * keeps or removes. It also finds whether two kept classes would share a home room in one shift.
 * CurrentSchoolFrame marks every existing class. A caller edits the frame, may check
 * ClassesRemovedBy and ShiftClash, then calls ApplySchoolFrame. That stores the settings record,
 * then deletes, adds and reshifts classes, gathering write outcomes through DataWrites.
 */
#include "data/SchoolFrame.h"

#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/ListRecords.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"

#include <cstring>

namespace horalis {
namespace {

// Grades outside 1..kGrades have no entry in gradeShift and read as shift 0.
uint8_t ShiftOfGrade(const SchoolFrame& frame, int grade) {
    return grade >= 1 && grade <= kGrades ? frame.school.gradeShift[grade - 1] : 0;
}

} // namespace

SchoolFrame CurrentSchoolFrame() {
    SchoolFrame frame;
    frame.school = School();
    for (const ClassRecord& row : Data().classes) {
        const int position = LetterIndex(row.letter);
        // Rows with a grade or letter outside the grid stay unmarked, so ClassStays later reports
        // them as removed.
        if (row.grade >= 1 && row.grade <= kGrades && position >= 0 && position < kClassLetters)
            frame.marks[row.grade - 1][position] = true;
    }
    return frame;
}

SchoolSettings ChosenSchoolSettings(const SchoolSettings& current, int firstGrade, int lastGrade,
                                    int maxParallel, int afternoonStart,
                                    const uint8_t (&gradeShift)[kGrades]) {
    SchoolSettings next = current;
    // The grade word and the days of the week have no control here: they keep their values.
    next.firstGrade = static_cast<uint8_t>(firstGrade);
    next.lastGrade = static_cast<uint8_t>(lastGrade);
    next.maxParallel = static_cast<uint8_t>(maxParallel);
    next.afternoonStart = static_cast<uint8_t>(afternoonStart);
    for (int grade = firstGrade; grade <= lastGrade; ++grade)
        next.gradeShift[grade - 1] = gradeShift[grade - 1] ? 1 : 0;
    return next;
}

bool ClassStays(const SchoolFrame& frame, int grade, uint8_t letter) {
    const int position = LetterIndex(letter);
    if (grade < frame.school.firstGrade || grade > frame.school.lastGrade) return false;
    // A letter beyond maxParallel fails even when its cell is marked; e.g. with maxParallel 3 only
    // positions 0 to 2 stay.
    if (position < 0 || position >= kClassLetters || position >= frame.school.maxParallel)
        return false;
    return frame.marks[grade - 1][position];
}

std::vector<EntityId> ClassesRemovedBy(const SchoolFrame& frame) {
    std::vector<EntityId> removed;
    for (const ClassRecord& row : Data().classes)
        if (!ClassStays(frame, row.grade, row.letter)) removed.push_back(EntityId{row.id});
    return removed;
}

HomeRoomClash ShiftClash(const SchoolFrame& frame) {
    const auto& classes = Data().classes;
    for (int i = 0; i < classes.Count(); ++i) {
        const ClassRecord a = classes[i];
        if (a.homeRoom == 0 || !ClassStays(frame, a.grade, a.letter)) continue;
        for (int j = i + 1; j < classes.Count(); ++j) {
            const ClassRecord b = classes[j];
            if (b.homeRoom != a.homeRoom || !ClassStays(frame, b.grade, b.letter)) continue;
            // Only pairs in the same shift clash; the first such pair in table order is returned.
            if (ShiftOfGrade(frame, a.grade) == ShiftOfGrade(frame, b.grade))
                return {a.id, b.id, a.homeRoom};
        }
    }
    return {};
}

WriteResult ApplySchoolFrame(const SchoolFrame& frame) {
    DataWrites writes;
    // The record is compared byte for byte; when its write fails the previous record is put back
    // in memory, so memory matches the file.
    if (std::memcmp(&frame.school, &School(), sizeof(SchoolSettings)) != 0) {
        const SchoolSettings before = School();
        School() = frame.school;
        const WriteResult settings = WriteSchoolSettings();
        if (!settings) School() = before;
        NoteDataWrite(settings);
    }
    for (EntityId id : ClassesRemovedBy(frame)) (void)DeleteClassRecord(id);
    for (int grade = frame.school.firstGrade; grade <= frame.school.lastGrade; ++grade) {
        for (int position = 0; position < frame.school.maxParallel && position < kClassLetters;
             ++position) {
            // A cell gets a new class only when it is marked and no class occupies it yet; the id
            // comes from grade and letter through ClassKey.
            if (!frame.marks[grade - 1][position] || ClassAt(grade, position) != 0) continue;
            ClassRecord added{};
            added.grade = static_cast<uint8_t>(grade);
            added.letter = LetterAt(position);
            added.id = ClassKey(grade, added.letter);
            SetFixedText(added.symbol, ClassDisplayName(grade, added.letter));
            added.shift = ShiftOfGrade(frame, grade);
            AddClass(added); // a refused addition is skipped
        }
    }
    auto& classes = Data().classes;
    bool changed = false;
    for (int i = 0; i < classes.Count(); ++i) {
        ClassRecord row = classes[i];
        const uint8_t shift = ShiftOfGrade(frame, row.grade);
        // Classes whose grade lies outside the grid keep their shift.
        if (row.grade < 1 || row.grade > kGrades || row.shift == shift) continue;
        row.shift = shift;
        classes.Replace(i, row);
        changed = true;
    }
    // Classes.csv is written and home rooms reassigned only when some shift changed.
    if (changed) {
        NoteDataWrite(WriteDataFile(DataFile::Classes));
        AssignHomeRooms();
    }
    return writes.Result();
}

} // namespace horalis
