/*
 * Builds the main window's four entity lists from the school data. Each record kind has a row
 * function that turns a record into the texts of its columns, looking related records up by
 * identifier and leaving a cell empty when they are missing. BuildList picks the row function by
 * list kind and ListHeaders gives the matching headers. The alignment, sort-type and colour
 * functions answer per grid column, where column 0 is the row number and a row's cells start at
 * column 1.
 */
#include "ui/main/EntityLists.h"

#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/SchoolData.h"
#include "ui/base/Text1251.h"
#include "util/ValueTypes.h"

#include <algorithm>

namespace horalis {
namespace {

// The yes text for a set flag, an empty cell otherwise.
QString Yes(bool set) {
    return set ? QStringLiteral("Да") : QString();
}

// A count, or "-" for none.
QString Hours(int count) {
    return count > 0 ? QString::number(count) : QStringLiteral("-");
}

// A mask counts as set when any of its period bytes is non-zero; an all-zero record shows as no
// preference or restriction.
bool AnyPeriodSet(const PeriodMaskRecord& record) {
    return std::any_of(std::begin(record.periods), std::end(record.periods),
                       [](uint8_t b) { return b != 0; });
}

// An empty text when the identifier names no class, as for a room owner that is not set.
QString ClassSymbol(EntityId classId) {
    const int at = FindClass(classId);
    return at < 0 ? QString() : FieldText(Data().classes[at].symbol);
}

ListRow SubjectRow(const SubjectRecord& r) {
    return {r.id,
            {FieldText(r.number), FieldText(r.fullName), FieldText(r.name),
             FieldText(r.abbreviation), Yes(r.easy), Yes(r.special)}};
}

ListRow ClassRow(const ClassRecord& r) {
    // A home room that is not found gives an empty room cell; the shift flag picks between the two
    // shift texts.
    const int room = FindRoom(r.homeRoom);
    return {r.id,
            {FieldText(r.symbol), Hours(r.term1Total), Hours(r.term2Total),
             r.shift ? QStringLiteral("Следобед") : QStringLiteral("Сутрин"),
             room < 0 ? QString() : FieldText(Data().rooms[room].number), Yes(r.zeroHoursAllowed),
             Yes(r.freeFirstHoursAllowed)}};
}

ListRow TeacherRow(const TeacherRecord& r) {
    // The preference column reads yes only when the teacher has a preference record and that
    // record has at least one period set.
    const int preference = FindTeacherPreference(r.id);
    const bool hasPreference =
        preference >= 0 && AnyPeriodSet(Data().teacherPreferences[preference]);
    return {r.id,
            {FieldText(r.number), FieldText(r.name), FieldText(r.abbreviation),
             Yes(r.primaryTeacher), FromCp1251(ClassDisplayName(r.ownClassGrade, r.ownClassLetter)),
             Hours(r.weeklyHours), Yes(hasPreference)}};
}

ListRow RoomRow(const RoomRecord& r) {
    QStringList owners;
    // The morning class comes first, then the afternoon one; owners whose symbol is empty are left
    // out, so a room with one owner shows no separator.
    for (EntityId owner : {r.morningClass, r.afternoonClass}) {
        const QString symbol = ClassSymbol(owner);
        if (!symbol.isEmpty()) owners << symbol;
    }
    const int restriction = FindRoomRestriction(r.id);
    const bool restricted = restriction >= 0 && AnyPeriodSet(Data().roomRestrictions[restriction]);
    return {r.id,
            {FieldText(r.number), FieldText(r.name), owners.join(QStringLiteral(", ")),
             Yes(restricted)}};
}

} // namespace

QStringList ListHeaders(int kind) {
    switch (kind) {
    case kSubjectsList:
        return {QStringLiteral("Номер"),       QStringLiteral("Име"),
                QStringLiteral("Работно име"), QStringLiteral("Съкращение"),
                QStringLiteral("Разтоварващ"), QStringLiteral("Особен")};
    case kClassesList:
        return {QStringLiteral("Паралелка"),      QStringLiteral("1 ср."),
                QStringLiteral("2 ср."),          QStringLiteral("Учи"),
                QStringLiteral("Класна|стая"),    QStringLiteral("Нулеви|часове"),
                QStringLiteral("Свободни|часове")};
    case kTeachersList:
        return {QStringLiteral("Номер"),          QStringLiteral("Име"),
                QStringLiteral("Съкращение"),     QStringLiteral("Начален|учител"),
                QStringLiteral("Паралелка"),      QStringLiteral("Часове|седмично"),
                QStringLiteral("Предпо-|читания")};
    case kRoomsList:
        return {QStringLiteral("Номер"), QStringLiteral("Име"), QStringLiteral("Стая на"),
                QStringLiteral("Ограничения")};
    default:
        return {};
    }
}

ListContents BuildList(int kind, int parameter) {
    ListContents list{ListHeaders(kind), {}};
    const SchoolData& d = Data();
    switch (kind) {
    case kSubjectsList:
        for (const SubjectRecord& r : d.subjects) list.rows.push_back(SubjectRow(r));
        break;
    case kClassesList:
        for (const ClassRecord& r : d.classes)
            if (parameter < 1 || parameter > kGrades || r.grade == parameter)
                list.rows.push_back(ClassRow(r));
        break;
    case kTeachersList:
        for (const TeacherRecord& r : d.teachers) list.rows.push_back(TeacherRow(r));
        break;
    case kRoomsList:
        for (const RoomRecord& r : d.rooms) list.rows.push_back(RoomRow(r));
        break;
    default:
        break;
    }
    return list;
}

bool HasTwoLineHeader(int kind) {
    return kind == kClassesList || kind == kTeachersList;
}

bool IsRightAligned(int kind, int col) {
    // Column 0 is right-aligned in every list; in the classes list columns 2 and 3 are the two
    // term totals, and in the teachers list column 6 is the weekly hours.
    return col == 0 || (kind == kClassesList && (col == 2 || col == 3)) ||
           (kind == kTeachersList && col == 6);
}

int ColumnSortType(int kind, int col) {
    // Classes columns 1-3 are the symbol and the term totals, teachers column 6 the weekly hours
    // and rooms column 3 the owner symbols; column 1 of the other lists is the number.
    if ((kind == kClassesList && col >= 1 && col <= 3) || (kind == kTeachersList && col == 6) ||
        (kind == kRoomsList && col == 3))
        return kTypeInteger;
    if (col == 1 && (kind == kSubjectsList || kind == kTeachersList || kind == kRoomsList))
        return kTypeNumber;
    return kTypeText;
}

int CompareListCells(int kind, int col, const QString& a, const QString& b, bool descending) {
    // Cells are turned back into code page 1251 bytes before the typed comparison.
    return CompareTyped(ColumnSortType(kind, col), ToCp1251(a), ToCp1251(b), descending);
}

Colour RecordColour(int kind, EntityId id) {
    const SchoolData& d = Data();
    // Declared before the switch because each case assigns it.
    int at = -1;
    switch (kind) {
    case kSubjectsList:
        at = FindSubject(id);
        return at < 0 ? kNoColour : d.subjects[at].colour;
    case kTeachersList:
        at = FindTeacher(id);
        return at < 0 ? kNoColour : d.teachers[at].colour;
    case kRoomsList:
        at = FindRoom(id);
        return at < 0 ? kNoColour : d.rooms[at].colour;
    default:
        return kNoColour;
    }
}

} // namespace horalis
