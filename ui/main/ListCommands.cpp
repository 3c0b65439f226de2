/*
 * Gives the delete command its confirmation text and performs the deletion for the four entity
 * lists, switching on the list kind and looking the record up by identifier. Each question is a
 * list of lines, and those for the classes, teachers and rooms lists and for an unused subject end
 * with the shared question whether to continue.
 */
#include "ui/main/ListCommands.h"

#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "ui/base/Text1251.h"
#include "ui/main/EntityLists.h"

namespace horalis {
namespace {

const QString kContinue = QStringLiteral("Искате ли да продължите?");

} // namespace

QStringList DeleteQuestion(int kind, EntityId id) {
    const SchoolData& d = Data();
    int at = -1;
    switch (kind) {
    case kSubjectsList:
        // An empty list means there is no record to ask about, and the same holds for an unknown
        // kind; a subject used in any class's plan gets the stronger warning.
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

DeleteResult DeleteListRecord(int kind, EntityId id) {
    switch (kind) {
    case kSubjectsList:
        return DeleteSubjectRecord(id);
    case kClassesList:
        return DeleteClassRecord(id);
    case kTeachersList:
        return DeleteTeacherRecord(id);
    case kRoomsList:
        return DeleteRoomRecord(id);
    default:
        // An unknown list kind reports the record as missing.
        return DeleteResult::Missing;
    }
}

} // namespace horalis
