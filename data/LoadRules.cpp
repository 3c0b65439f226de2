/*
 * Decides, row by row, whether a loaded record enters its store table and where. The rules refuse
 * zero or unknown references and duplicates, and some reset fields the file does not supply. Rules
 * that look up other tables need those tables loaded first. Id-keyed tables check free ids through
 * LoadedIds, which stays cheap over a long load.
 */
#include "data/LoadRules.h"

#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"
#include "data/Teachers.h"

#include <tuple>
#include <vector>

namespace horalis {
namespace {

// The ids a table took during its load. A load offers its rows one by one to a table it
// emptied first, so a bit per id answers "is this id free" where a scan of the table made the
// load of n rows cost n * n. Anything else that changed the table (its count differs from the
// rows counted here) makes the bits be taken afresh from the table.
template <class Record> class LoadedIds {
public:
    bool Free(const RecordTable<Record>& table, EntityId id) {
        // Rebuilds the bits when the table is another one or its count moved in a way Took did not
        // see.
        if (&table != table_ || table.Count() != count_) {
            table_ = &table;
            count_ = table.Count();
            taken_.assign(65536, false);
            for (const Record& r : table) taken_[r.id] = true;
        }
        return id != 0 && !taken_[id];
    }
    // After a row of that id went in.
    void Took(const RecordTable<Record>& table, EntityId id) {
        // Counts the row only when exactly one row was added since the last check; otherwise the
        // next Free rebuilds.
        if (&table != table_ || table.Count() != count_ + 1) return;
        taken_[id] = true;
        ++count_;
    }

private:
    const RecordTable<Record>* table_ = nullptr;
    // -1 never matches a count, so the first Free always rebuilds.
    int count_ = -1;
    std::vector<bool> taken_;
};

template <class Record> LoadedIds<Record>& IdsOf() {
    // One instance per record type, shared by every table of that type; Free tells tables apart by
    // address.
    static LoadedIds<Record> ids;
    return ids;
}

template <class Record> bool IdFree(const RecordTable<Record>& table, EntityId id) {
    return IdsOf<Record>().Free(table, id);
}

// Inserts a row that passed IdFree and notes its id.
template <class Record>
bool InsertLoadedWithId(RecordTable<Record>& table, const Record& record, bool inserted) {
    // inserted is the outcome of the insert made in the call's argument, so the id is noted only
    // after a row really went in.
    if (inserted) IdsOf<Record>().Took(table, record.id);
    return inserted;
}

// Text order of the number, records of equal numbers in file order.
template <class Record> bool InsertInTextOrder(RecordTable<Record>& table, const Record& record) {
    // Numbers compare as text, so "10" goes before "9".
    return InsertInKeyOrder(table, record, [](const Record& r) { return TextOf(r.number); });
}

bool InsertRoomLink(RecordTable<RoomLink>& links, const RoomLink& link, bool partnerExists) {
    // The room is looked up here, the partner by the caller; a zero on either end is refused.
    if (link.room == 0 || link.partner == 0 || FindRoom(link.room) < 0 || !partnerExists)
        return false;
    // A room and partner pair is taken once; later copies are refused.
    for (const RoomLink& r : links)
        if (r.room == link.room && r.partner == link.partner) return false;
    return InsertInKeyOrder(links, link, [](const RoomLink& r) { return r.room; });
}

} // namespace

bool InsertLoadedSubject(const SubjectRecord& record) {
    auto& table = Data().subjects;
    return IdFree(table, record.id) &&
           InsertLoadedWithId(table, record, InsertInTextOrder(table, record));
}

bool InsertLoadedSubjectGroup(const SubjectGroupRecord& record) {
    auto& table = Data().subjectGroups;
    if (record.group == 0 || record.subject == 0) return false;
    for (const SubjectGroupRecord& r : table)
        if (SameBytes(r, record)) return false;
    return InsertInKeyOrder(table, record, [](const SubjectGroupRecord& r) {
        return SortKey(r.classId, r.group, r.subject);
    });
}

bool InsertLoadedPlan(const StudyPlanRecord& record) {
    auto& table = Data().plans;
    return IdFree(table, record.id) &&
           InsertLoadedWithId(table, record, InsertInTextOrder(table, record));
}

bool InsertLoadedPlanHours(const PlanHoursRecord& record) {
    auto& table = Data().planHours;
    if (record.plan == 0 || record.subject == 0) return false;
    for (const PlanHoursRecord& r : table)
        if (r.plan == record.plan && r.subject == record.subject) return false;
    return InsertInKeyOrder(table, record, [](const PlanHoursRecord& r) {
        return std::pair<int, int>(r.plan, SubjectOrder(r.subject));
    });
}

bool InsertLoadedClass(const ClassRecord& record) {
    auto& table = Data().classes;
    // The file's id must be non-zero but is then replaced by the key made from grade and letter.
    if (record.id == 0) return false;
    ClassRecord row = record;
    row.id = ClassKey(row.grade, row.letter);
    // A second class with the same key is refused.
    if (row.id == 0 || FindById(table, row.id) >= 0) return false;
    if (row.letter >= 0xC0 && row.letter <= 0xDF) row.letter += 0x20; // stored lower case
    if (row.symbol[0] == 0) CopyText(row.symbol, ClassDisplayName(row.grade, row.letter));
    row.studyPlan = 0; // not kept in the file
    row.term1Total = row.term2Total = 0;
    if (!InsertInKeyOrder(table, row, [](const ClassRecord& r) { return r.id; })) return false;
    // The school's grade range grows to hold every loaded class.
    SchoolSettings& school = School();
    // A firstGrade of 0 counts as unset; e.g. grades 5, 3, 8 loaded in turn give the range 3 to 8.
    if (school.firstGrade == 0 || row.grade < school.firstGrade) school.firstGrade = row.grade;
    if (row.grade > school.lastGrade) school.lastGrade = row.grade;
    return true;
}

bool InsertLoadedHourBlock(const HourBlockRecord& record) {
    auto& table = Data().hourBlocks;
    if (record.classId == 0 || record.subject == 0) return false;
    for (const HourBlockRecord& r : table)
        if (r.classId == record.classId && r.subject == record.subject) return false;
    const int at = PositionAfterLast(
        table, [&](const HourBlockRecord& r) { return r.classId == record.classId; });
    return TryInsert(table, at, record);
}

bool InsertLoadedTeacher(const TeacherRecord& record) {
    auto& table = Data().teachers;
    if (!IdFree(table, record.id)) return false;
    TeacherRecord row = record;
    // A teacher with no abbreviation gets one from TeacherInitials.
    if (row.abbreviation[0] == 0) TeacherInitials(row);
    // Loads start at zero whatever the file holds.
    row.weeklyHours = 0;
    row.yearlyHours = 0;
    return InsertLoadedWithId(
        table, row,
        InsertInKeyOrder(table, row, [](const TeacherRecord& r) { return NumberValue(r.number); }));
}

bool InsertLoadedTeacherHours(const TeacherHoursRecord& record) {
    auto& table = Data().teacherHours;
    if (record.teacher == 0 || record.subject == 0 || record.grade == 0) return false;
    // The subject must already be in its table, so subjects load before teacher hours.
    if (FindSubject(record.subject) < 0) return false;
    TeacherHoursRecord row = record;
    row.hours = 0;
    return InsertInKeyOrder(table, row, [](const TeacherHoursRecord& r) {
        return SortKey(r.teacher, r.grade, SubjectOrder(r.subject));
    });
}

bool InsertLoadedRoom(const RoomRecord& record) {
    auto& table = Data().rooms;
    if (!IdFree(table, record.id)) return false;
    RoomRecord row = record;
    // Home-room classes are cleared; they are not taken from the file.
    row.morningClass = row.afternoonClass = 0;
    return InsertLoadedWithId(table, row, InsertInTextOrder(table, row));
}

bool InsertLoadedRoomTeacher(const RoomTeacherLink& record) {
    // The teacher must already be loaded, and so must the room.
    return InsertRoomLink(Data().roomTeachers, record, FindTeacher(record.partner) >= 0);
}

bool InsertLoadedRoomSubject(const RoomSubjectLink& record) {
    return InsertRoomLink(Data().roomSubjects, record, FindSubject(record.partner) >= 0);
}

bool InsertLoadedClassGroup(const ClassGroupRecord& record) {
    if (record.id == 0) return false;
    auto& table = Data().classGroups;
    // Appended in file order with no duplicate check; only a zero id is refused.
    return TryInsert(table, table.Count(), record);
}

bool InsertLoadedClassGroupTeacher(const ClassGroupTeacherLink& record) {
    if (record.group == 0) return false;
    auto& table = Data().classGroupTeachers;
    return TryInsert(table, table.Count(), record);
}

} // namespace horalis
