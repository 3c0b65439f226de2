#include "ui/main/ListCommands.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"
#include "data/Subjects.h"
#include "data/Teachers.h"
#include "ui/base/Text1251.h"
#include "ui/main/EntityLists.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace horalis {
namespace {

const QString kContinue = QStringLiteral("Искате ли да продължите?");

template <size_t N> void SetText(char (&field)[N], const QString& text) {
    SetFixedText(field, ToCp1251(text));
}

// The largest number of the records, each read as a whole number.
template <class Table> int LargestNumber(const Table& table) {
    int largest = 0;
    for (const auto& row : table) largest = std::max(largest, std::atoi(row.number));
    return largest;
}

template <size_t N> void SetNumber(char (&field)[N], int number, bool threeDigits) {
    char text[16];
    std::snprintf(text, sizeof text, threeDigits ? "%03d" : "%02d", number);
    SetFixedText(field, text);
}

bool SubjectInUse(EntityId subject) {
    const auto& rows = Data().classHours;
    return std::any_of(rows.begin(), rows.end(),
                       [subject](const ClassHoursRecord& r) { return r.subject == subject; });
}

// The first letter position of the grade no class uses, below the school's maximum of parallel
// classes; -1 when all are taken.
int FreeLetter(int grade) {
    for (int position = 0; position < School().maxParallel && position < kClassLetters; ++position)
        if (ClassAt(grade, position) == 0) return position;
    return -1;
}

bool GradeHasClass(int grade) {
    for (int position = 0; position < kClassLetters; ++position)
        if (ClassAt(grade, position) != 0) return true;
    return false;
}

} // namespace

QStringList DeleteQuestion(int kind, EntityId id) {
    const SchoolData& d = Data();
    int at = -1;
    switch (kind) {
    case kSubjectsList:
        if (FindSubject(id) < 0) return {};
        if (SubjectInUse(id))
            return {QStringLiteral("Избраният предмет фигурира в учебния план"),
                    QStringLiteral("на една или повече паралелки."),
                    QStringLiteral("Наистина ли искате да го изтриете?")};
        return {QStringLiteral("Избраният предмет ще бъде"), QStringLiteral("изтрит от списъка."),
                kContinue};
    case kClassesList:
        if ((at = FindClass(id)) < 0) return {};
        return {QStringLiteral("Паралелката %1 ще бъде").arg(FieldText(d.classes[at].symbol)),
                QStringLiteral("изтрита от списъка."), kContinue};
    case kTeachersList:
        if ((at = FindTeacher(id)) < 0) return {};
        return {QStringLiteral("Учителят %1").arg(FieldText(d.teachers[at].name)),
                QStringLiteral("ще бъде изтрит от списъка."), kContinue};
    case kRoomsList:
        if ((at = FindRoom(id)) < 0) return {};
        return {QStringLiteral("Кабинет No %1").arg(FieldText(d.rooms[at].number)),
                QStringLiteral("ще бъде изтрит от списъка."), kContinue};
    default:
        return {};
    }
}

bool DeleteListRecord(int kind, EntityId id) {
    switch (kind) {
    case kSubjectsList:
        if (!DeleteSubject(id)) return false;
        RecomputeAllTeacherLoads();
        return true;
    case kClassesList:
        if (!DeleteClass(id)) return false;
        ReplaceClassHours(id, {});
        return true;
    case kTeachersList:
        if (!DeleteTeacher(id)) return false;
        RemoveTeacherPreference(id);
        return true;
    case kRoomsList:
        if (!DeleteRoom(id)) return false;
        RemoveRoomRestriction(id);
        return true;
    default:
        return false;
    }
}

SubjectRecord ProposedSubject() {
    SubjectRecord record{};
    const auto& subjects = Data().subjects;
    SetNumber(record.number, LargestNumber(subjects) + 1, subjects.Count() >= 99);
    SetText(record.name, QStringLiteral("Нов предмет"));
    SetText(record.fullName, QStringLiteral("Нов предмет"));
    SetText(record.abbreviation, QStringLiteral("НОВ"));
    record.colour = kNoColour;
    record.secondColour = 0;
    return record;
}

ClassRecord ProposedClass(int selectedGrade) {
    int grade = 0;
    int position = -1;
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
        grade = School().firstGrade;
        position = 0;
    }
    ClassRecord record{};
    record.grade = static_cast<uint8_t>(grade);
    record.letter = LetterAt(position);
    record.id = ClassKey(grade, record.letter);
    SetFixedText(record.symbol, ClassDisplayName(grade, record.letter));
    // The new class learns in the shift its grade is set to in the school settings.
    record.shift = School().gradeShift[grade - 1];
    for (const ClassRecord& other : Data().classes)
        if (other.grade == grade) record.studyPlan = other.studyPlan;
    return record;
}

TeacherRecord ProposedTeacher() {
    TeacherRecord record{};
    const auto& teachers = Data().teachers;
    SetNumber(record.number, LargestNumber(teachers) + 1, teachers.Count() >= 99);
    SetText(record.name, QStringLiteral("Нов учител"));
    record.colour = kNoColour;
    record.secondColour = 0;
    return record;
}

RoomRecord ProposedRoom() {
    RoomRecord record{};
    SetNumber(record.number, LargestNumber(Data().rooms) + 1, true);
    SetText(record.name, QStringLiteral("Нов кабинет"));
    record.colour = kNoColour;
    record.secondColour = 0;
    return record;
}

} // namespace horalis
