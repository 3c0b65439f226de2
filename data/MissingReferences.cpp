/*
 * Scans the teacher assignments, class-hours rows, room links, teacher preferences and room
 * restrictions for ids that Exists cannot find, collecting them through a Finder in table and row
 * order, and turns each into a report line. Each entry keeps the referring row's owner, subject
 * and grade, so MissingReferenceLine can name the row without going back to the tables. Names come
 * from EntityText for ids that exist and MissingText for those that do not, from Windows-1251
 * strings converted once into function statics.
 */
#include "data/MissingReferences.h"

#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/TextDialect.h"
#include "platform/Codec1251.h"

namespace horalis {

namespace {

// Room, and any value outside the four named cases, falls through to the room table.
bool Exists(ReferenceKind kind, EntityId id) {
    switch (kind) {
    case ReferenceKind::Class:
        return FindClass(id) >= 0;
    case ReferenceKind::Subject:
        return FindSubject(id) >= 0;
    case ReferenceKind::Teacher:
        return FindTeacher(id) >= 0;
    case ReferenceKind::Room:
        break;
    }
    return FindRoom(id) >= 0;
}

class Finder {
public:
    // Notes the reference when id is not 0 and names nothing.
    void Check(ReferringRow row, ReferenceKind kind, EntityId id, EntityId owner = 0,
               EntityId subject = 0, uint8_t grade = 0) {
        if (id != 0 && !Exists(kind, id)) found_.push_back({row, kind, id, owner, subject, grade});
    }
    std::vector<MissingReference> Take() { return std::move(found_); }

private:
    std::vector<MissingReference> found_;
};

// What a missing entity is called in a line: "Учител 999 (липсва)"; a class id that is a class
// key is written as the class would be named ("Паралелка 5 в (липсва)").
std::string MissingText(ReferenceKind kind, EntityId id) {
    // Indexed by the enum value, so the order must stay Class, Subject, Teacher, Room as
    // ReferenceKind declares them.
    static const std::string words[] = {Utf8ToCp1251("Паралелка"), Utf8ToCp1251("Предмет"),
                                        Utf8ToCp1251("Учител"), Utf8ToCp1251("Кабинет")};
    static const std::string missing = Utf8ToCp1251(" (липсва)");
    std::string name = std::to_string(id);
    if (kind == ReferenceKind::Class) {
        // The last two digits minus one are taken as a letter index; the class name is used only
        // when ClassKey rebuilds exactly this id from its grade and that letter, otherwise the
        // bare number stays.
        const uint8_t letter = LetterAt(id % 100 - 1);
        if (letter != 0 && ClassKey(GradeOfClass(id), letter) == id)
            name = ClassDisplayName(GradeOfClass(id), letter);
    }
    return words[static_cast<int>(kind)] + " " + name + missing;
}

// An entity as the data check writes it: a class by its symbol, a subject by its name, a
// teacher by number and name, a room by its number; a missing one by MissingText.
std::string EntityText(ReferenceKind kind, EntityId id) {
    const SchoolData& data = Data();
    // Checked first so that every Find call below returns an index of 0 or more.
    if (!Exists(kind, id)) return MissingText(kind, id);
    switch (kind) {
    case ReferenceKind::Class:
        return std::string(StoredText(data.classes[FindClass(id)].symbol));
    case ReferenceKind::Subject:
        return std::string(StoredText(data.subjects[FindSubject(id)].name));
    case ReferenceKind::Teacher: {
        const TeacherRecord& teacher = data.teachers[FindTeacher(id)];
        return std::string(StoredText(teacher.number)) + " " +
               std::string(StoredText(teacher.name));
    }
    case ReferenceKind::Room:
        break;
    }
    return std::string(StoredText(data.rooms[FindRoom(id)].number));
}

} // namespace

std::vector<MissingReference> FindMissingReferences() {
    const SchoolData& data = Data();
    Finder finder;
    for (const TeacherHoursRecord& row : data.teacherHours) {
        const EntityId teacher = row.teacher; // packed fields are copied, never bound
        const EntityId subject = row.subject;
        const uint8_t grade = row.grade;
        finder.Check(ReferringRow::Assignment, ReferenceKind::Teacher, teacher, teacher, subject,
                     grade);
        finder.Check(ReferringRow::Assignment, ReferenceKind::Subject, subject, teacher, subject,
                     grade);
        // Letters fill from the front; the first 0 ends the set.
        for (int k = 0; k < kLetterSetSize && row.letters[k] != 0; ++k) {
            // A letter that makes no class key names no class at all.
            const EntityId classId = ClassKey(grade, row.letters[k]);
            // When ClassKey gives 0, grade * 100 (500 for grade 5) is passed instead because Check
            // ignores id 0; that id then goes to FindClass like any other.
            finder.Check(ReferringRow::Assignment, ReferenceKind::Class,
                         classId != 0 ? classId : grade * 100, teacher, subject, grade);
        }
    }
    for (const ClassHoursRecord& row : data.classHours) {
        const EntityId classId = row.classId;
        const EntityId subject = row.subject;
        finder.Check(ReferringRow::ClassHours, ReferenceKind::Class, classId, classId, subject);
        finder.Check(ReferringRow::ClassHours, ReferenceKind::Subject, subject, classId, subject);
        // Every group slot is checked; empty slots hold 0 and are skipped by Check.
        for (int g = 0; g < kMaxGroups; ++g) {
            finder.Check(ReferringRow::ClassHours, ReferenceKind::Teacher, row.teachers[g],
                         classId, subject);
        }
    }
    // Both link tables share one loop; room and partner are checked separately, so a link naming
    // neither yields two entries, and the subject field carries the partner id.
    const struct {
        const RecordTable<RoomLink>& links;
        ReferringRow row;
        ReferenceKind partner;
    } linkTables[] = {{data.roomTeachers, ReferringRow::RoomTeacher, ReferenceKind::Teacher},
                      {data.roomSubjects, ReferringRow::RoomSubject, ReferenceKind::Subject}};
    for (const auto& table : linkTables) {
        for (const RoomLink& link : table.links) {
            const EntityId room = link.room;
            const EntityId partner = link.partner;
            finder.Check(table.row, ReferenceKind::Room, room, room, partner);
            finder.Check(table.row, table.partner, partner, room, partner);
        }
    }
    // Owner is the id itself, the only thing these rows name.
    for (const PeriodMaskRecord& row : data.teacherPreferences)
        finder.Check(ReferringRow::Preference, ReferenceKind::Teacher, row.id, row.id);
    for (const PeriodMaskRecord& row : data.roomRestrictions)
        finder.Check(ReferringRow::RoomRestriction, ReferenceKind::Room, row.id, row.id);
    return finder.Take();
}

std::string MissingReferenceLine(const MissingReference& reference) {
    static const std::string preferences = Utf8ToCp1251("предпочитания");
    static const std::string restrictions = Utf8ToCp1251("ограничения");
    static const std::string grade = Utf8ToCp1251(" клас");
    std::string owner;
    std::string tail;
    switch (reference.row) {
    case ReferringRow::Assignment:
        // A missing teacher makes EntityText fall back to MissingText, so the same call covers an
        // existing owner and a missing one.
        owner = EntityText(ReferenceKind::Teacher, reference.owner);
        // When the missing id is a class, the grade text is replaced by that class's missing text,
        // built from the key or grade * 100 id that was stored.
        tail = EntityText(ReferenceKind::Subject, reference.subject) + ", " +
               (reference.missing == ReferenceKind::Class
                    ? MissingText(ReferenceKind::Class, reference.id)
                    : std::to_string(reference.grade) + grade);
        break;
    case ReferringRow::ClassHours:
        owner = EntityText(ReferenceKind::Class, reference.owner);
        tail = EntityText(ReferenceKind::Subject, reference.subject);
        if (reference.missing == ReferenceKind::Teacher)
            tail += ", " + MissingText(ReferenceKind::Teacher, reference.id);
        break;
    case ReferringRow::RoomTeacher:
        owner = EntityText(ReferenceKind::Room, reference.owner);
        // For this kind of row the subject field holds the linked teacher's id.
        tail = EntityText(ReferenceKind::Teacher, reference.subject);
        break;
    case ReferringRow::RoomSubject:
        owner = EntityText(ReferenceKind::Room, reference.owner);
        tail = EntityText(ReferenceKind::Subject, reference.subject);
        break;
    case ReferringRow::Preference:
        // These rows are reported only for a missing id, so the owner is written straight from
        // MissingText.
        owner = MissingText(ReferenceKind::Teacher, reference.id);
        tail = preferences;
        break;
    case ReferringRow::RoomRestriction:
        owner = MissingText(ReferenceKind::Room, reference.id);
        tail = restrictions;
        break;
    }
    return "  " + owner + " - " + tail + "\r\n";
}

std::string MissingReferencesHeading() {
    return Utf8ToCp1251(" Липсващи паралелки, предмети, учители или кабинети");
}

} // namespace horalis
