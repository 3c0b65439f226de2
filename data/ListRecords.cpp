/*
 * Builds the starting records of new subjects, classes, teachers and rooms, and deletes records
 * together with the rows elsewhere that name them. Each delete opens a DataWrites collection,
 * changes the store, notes the result of each file it rewrites and turns the collected result into
 * a DeleteResult. Dependent files are rewritten only when their rows changed.
 */
#include "data/ListRecords.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"
#include "data/SubjectGroups.h"
#include "data/Subjects.h"
#include "data/TableOrder.h"
#include "data/Teachers.h"
#include "platform/Codec1251.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace horalis {
namespace {

// The largest number of the records, each read as a whole number.
template <class Table> int LargestNumber(const Table& table) {
    // An empty table gives 0, so the first proposed number is 1; atoi reads leading digits, so a
    // number with none counts as 0.
    int largest = 0;
    for (const auto& row : table) largest = std::max(largest, std::atoi(row.number));
    return largest;
}

template <size_t N> void SetNumber(char (&field)[N], int number, bool threeDigits) {
    char text[16];
    // E.g. 7 becomes "007" or "07"; text that does not fit leaves the field unchanged.
    std::snprintf(text, sizeof text, threeDigits ? "%03d" : "%02d", number);
    SetFixedText(field, text);
}

template <size_t N> void SetUtf8(char (&field)[N], const char* utf8) {
    // The literal is converted from UTF-8 to Windows-1251 before it is stored.
    SetFixedText(field, Utf8ToCp1251(utf8));
}

// The first letter position of the grade no class uses, below the school's maximum of parallel
// classes; -1 when all are taken.
int FreeLetter(int grade) {
    // Bounded by both the school's maximum of parallel classes and kClassLetters.
    for (int position = 0; position < School().maxParallel && position < kClassLetters; ++position)
        if (ClassAt(grade, position) == 0) return position;
    return -1;
}

bool GradeHasClass(int grade) {
    for (int position = 0; position < kClassLetters; ++position)
        if (ClassAt(grade, position) != 0) return true;
    return false;
}

// The letter set without one letter (the following letters move up).
void RemoveLetter(uint8_t (&set)[kLetterSetSize], uint8_t letter) {
    uint8_t kept[kLetterSetSize] = {};
    int count = 0;
    for (uint8_t l : set)
        if (l != 0 && l != letter) kept[count++] = l;
    std::memcpy(set, kept, sizeof kept);
}

// Takes the class's letter out of the assignments of its grade; an assignment left with no
// letter goes. True when anything changed.
bool RemoveClassFromAssignments(int grade, uint8_t letter) {
    auto& table = Data().teacherHours;
    bool changed = false;
    // Walks backwards so that Remove(i) only shifts rows already visited.
    for (int i = table.Count() - 1; i >= 0; --i) {
        TeacherHoursRecord row = table[i];
        if (row.grade != grade || !HasLetter(row.letters, letter)) continue;
        RemoveLetter(row.letters, letter);
        if (LetterCount(row.letters) == 0)
            table.Remove(i);
        else
            table.Replace(i, row);
        changed = true;
    }
    return changed;
}

// Teachers whose own class this was have none. True when any changed.
bool ClearOwnClass(int grade, uint8_t letter) {
    auto& table = Data().teachers;
    bool changed = false;
    for (int i = 0; i < table.Count(); ++i) {
        TeacherRecord teacher = table[i];
        if (teacher.ownClassGrade != grade || teacher.ownClassLetter != letter) continue;
        teacher.ownClassGrade = 0;
        teacher.ownClassLetter = 0;
        table.Replace(i, teacher);
        changed = true;
    }
    return changed;
}

DeleteResult Outcome(const DataWrites& writes) {
    return writes.Result() ? DeleteResult::Done : DeleteResult::WriteFailed;
}

} // namespace

bool SubjectInUse(EntityId subject) {
    const auto& rows = Data().classHours;
    return std::any_of(rows.begin(), rows.end(),
                       [subject](const ClassHoursRecord& r) { return r.subject == subject; });
}

DeleteResult DeleteSubjectRecord(EntityId id) {
    // Opened before DeleteSubject so that any write noted during the delete is collected.
    DataWrites writes;
    if (!DeleteSubject(id)) return DeleteResult::Missing;
    RecomputeAllTeacherLoads();
    return Outcome(writes);
}

DeleteResult DeleteClassRecord(EntityId id) {
    const int at = FindClass(id);
    if (at < 0) return DeleteResult::Missing;
    DataWrites writes;
    // Grade and letter are copied before the delete removes the row, since the assignment and
    // own-class cleanups below need them.
    const ClassRecord gone = Data().classes[at];
    const int grade = gone.grade;
    const uint8_t letter = gone.letter;
    if (!DeleteClass(id)) return DeleteResult::Missing;
    // An empty list replaces the class's hours rows and hour blocks with none.
    NoteDataWrite(ReplaceClassHours(id, {}));
    NoteDataWrite(ReplaceClassBlocks(id, {}));
    if (RemoveWhere(Data().subjectGroups, [id](const SubjectGroupRecord& r) {
            return r.classId == id;
        }) > 0)
        NoteDataWrite(WriteDataFile(DataFile::SubjectGroups));
    // Only when assignments changed is their file rewritten and the row teachers, combined numbers
    // and loads derived from them worked out again, in that order.
    if (RemoveClassFromAssignments(grade, letter)) {
        NoteDataWrite(WriteDataFile(DataFile::TeachersHours));
        AssignAllRowTeachers();
        AssignCombinedNumbers();
        RecomputeAllTeacherLoads();
    }
    if (ClearOwnClass(grade, letter)) NoteDataWrite(WriteDataFile(DataFile::Teachers));
    // Run after every class delete, whether or not anything else changed.
    AssignHomeRooms();
    return Outcome(writes);
}

DeleteResult DeleteTeacherRecord(EntityId id) {
    DataWrites writes;
    if (!DeleteTeacher(id)) return DeleteResult::Missing;
    NoteDataWrite(RemoveTeacherPreference(id));
    // Only links whose partner is this teacher go; the room-subject links are left alone.
    if (RemoveWhere(Data().roomTeachers, [id](const RoomLink& r) { return r.partner == id; }) > 0)
        NoteDataWrite(WriteDataFile(DataFile::RoomsTeachers));
    return Outcome(writes);
}

DeleteResult DeleteRoomRecord(EntityId id) {
    DataWrites writes;
    if (!DeleteRoom(id)) return DeleteResult::Missing;
    NoteDataWrite(RemoveRoomRestriction(id));
    AssignHomeRooms();
    return Outcome(writes);
}

SubjectRecord ProposedSubject() {
    SubjectRecord record{};
    const auto& subjects = Data().subjects;
    // Three digits from 99 subjects on: e.g. with 120 subjects whose largest number is 45, the new
    // one is "046".
    SetNumber(record.number, LargestNumber(subjects) + 1, subjects.Count() >= 99);
    SetUtf8(record.name, "Нов предмет");
    SetUtf8(record.fullName, "Нов предмет");
    SetUtf8(record.abbreviation, "НОВ");
    record.colour = kNoColour;
    record.secondColour = 0;
    return record;
}

ClassRecord ProposedClass(int selectedGrade) {
    int grade = 0;
    int position = -1;
    // E.g. grade 5 selected but full, and the highest grade with classes full too: the class goes
    // to the next lower grade that has classes and a free letter.
    if (selectedGrade >= 1 && selectedGrade <= kGrades) {
        position = FreeLetter(selectedGrade);
        if (position >= 0) grade = selectedGrade;
    }
    for (int g = kGrades; grade == 0 && g >= 1; --g) {
        if (!GradeHasClass(g)) continue;
        position = FreeLetter(g);
        if (position >= 0) grade = g;
    }
    if (grade == 0) {
        // The clamp keeps the index into gradeShift below in range when firstGrade is 0 or out of
        // range.
        grade = std::clamp<int>(School().firstGrade, 1, kGrades);
        position = 0;
    }
    ClassRecord record{};
    record.grade = static_cast<uint8_t>(grade);
    record.letter = LetterAt(position);
    record.id = ClassKey(grade, record.letter);
    SetFixedText(record.symbol, ClassDisplayName(grade, record.letter));
    // The new class learns in the shift its grade is set to in the school settings.
    record.shift = School().gradeShift[grade - 1];
    // Each class of the grade overwrites it, so the last one in table order wins; none leaves 0.
    for (const ClassRecord& other : Data().classes)
        if (other.grade == grade) record.studyPlan = other.studyPlan;
    return record;
}

TeacherRecord ProposedTeacher() {
    TeacherRecord record{};
    const auto& teachers = Data().teachers;
    SetNumber(record.number, LargestNumber(teachers) + 1, teachers.Count() >= 99);
    SetUtf8(record.name, "Нов учител");
    record.colour = kNoColour;
    record.secondColour = 0;
    return record;
}

RoomRecord ProposedRoom() {
    RoomRecord record{};
    SetNumber(record.number, LargestNumber(Data().rooms) + 1, true);
    SetUtf8(record.name, "Нов кабинет");
    record.colour = kNoColour;
    record.secondColour = 0;
    return record;
}

} // namespace horalis
