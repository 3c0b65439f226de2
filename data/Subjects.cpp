/*
 * Maintains the subject table. Adding and updating keep it in number order and rewrite
 * Subjects.csv. Deleting also clears every row of other tables that names the subject and
 * recomputes the derived values. The built-in defaults are built once from a UTF-8 table and
 * converted to Windows-1251. Automatic renumbering, when switched on in the lists configuration,
 * follows each change of the table before it is written.
 */
#include "data/Subjects.h"

#include "data/ClassHours.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/LoadRules.h"
#include "data/Lookups.h"
#include "data/Renumber.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"
#include "data/Teachers.h"
#include "platform/Codec1251.h"

#include <vector>

namespace horalis {
namespace {

// One built-in subject in source form; id and flags are copied into the record unchanged.
struct DefaultSubject {
    EntityId id;
    const char* abbreviation; // UTF-8 here, Windows-1251 in the records
    const char* name;
    const char* fullName;
    uint8_t easy;
    uint8_t competenceGroup;
};

// The hundreds of an id group the subjects by area.
constexpr DefaultSubject kDefaultSubjects[kDefaultSubjectCount] = {
    {101, "БЕЛ", "Български", "Български език и литература", 0, 0},
    {201, "I ЧЕ", "I чужд език", "Първи чужд език", 0, 0},
    {202, "IIЧЕ", "II чужд език", "Втори чужд език", 0, 0},
    {301, "МАТ", "Математика", "Математика", 0, 1},
    {302, "ИНФ", "Информатика", "Информатика", 0, 1},
    {303, "ИТ", "Инф. технологии", "Информационни технологии", 0, 1},
    {401, "РК", "Роден край", "Роден край", 0, 2},
    {402, "ЧО", "Общество", "Човекът и обществото", 0, 2},
    {403, "ИСТ", "История", "История и цивилизация", 0, 2},
    {404, "ГЕО", "География", "География и икономика", 0, 2},
    {405, "ПСИ", "Психология", "Психология и логика", 0, 2},
    {406, "ЕП", "Етика", "Етика и право", 0, 2},
    {407, "ФИЛ", "Философия", "Философия", 0, 2},
    {408, "СЛ", "Свят и личност", "Свят и личност", 0, 2},
    {501, "ОС", "Околен свят", "Околен свят", 0, 1},
    {502, "ЧП", "Природа", "Човекът и природата", 0, 1},
    {503, "БИО", "Биология", "Биология и здравно образование", 0, 1},
    {504, "ФЗК", "Физика", "Физика и астрономия", 0, 1},
    {505, "ХИМ", "Химия", "Химия и опазване на околната среда", 0, 1},
    {601, "МУЗ", "Музика", "Музика", 1, 0},
    {602, "РИС", "Рисуване", "Изобразително изкуство", 1, 0},
    {701, "ДБТ", "Домашен бит", "Домашен бит и техника", 1, 0},
    {702, "ДТИ", "Домашна техника", "Домашна техника и икономика", 1, 7},
    {703, "ТЕХ", "Технологии", "Технологии", 1, 0},
    {801, "ФИЗ", "Физическо", "Физическо възпитание и спорт", 1, 0},
    {901, "ЧК", "Час на класа", "Час на класа", 0, 0},
};

// The default subjects as records, converted to Windows-1251 once.
const std::vector<SubjectRecord>& DefaultSubjectRecords() {
    // Built on first use by a static local, so the conversion runs once per process.
    static const std::vector<SubjectRecord> records = [] {
        std::vector<SubjectRecord> out;
        for (int i = 0; i < kDefaultSubjectCount; ++i) {
            const DefaultSubject& row = kDefaultSubjects[i];
            SubjectRecord record{};
            record.id = row.id;
            // The number text is made from the row's position i.
            FormatRecordNumber(record.number, i, 0);
            CopyText(record.name, Utf8ToCp1251(row.name));
            CopyText(record.abbreviation, Utf8ToCp1251(row.abbreviation));
            record.colour = kNoColour;
            CopyText(record.fullName, Utf8ToCp1251(row.fullName));
            record.easy = row.easy;
            record.competenceGroup = row.competenceGroup;
            out.push_back(record);
        }
        return out;
    }();
    return records;
}

void RenumberSubjectsIfAutomatic() {
    if (Lists().autoNumberSubjects) RenumberRecords(Data().subjects);
}

// Removes the rows of the table that name the subject and writes its file when any went.
// True when any went.
template <class Record, class Test>
bool RemoveRowsAndWrite(RecordTable<Record>& table, DataFile file, Test test) {
    // The file is written only when a row was removed, so an untouched file is not rewritten.
    if (RemoveWhere(table, test) == 0) return false;
    NoteDataWrite(WriteDataFile(file));
    return true;
}

// Every row of the other tables that names a deleted subject goes with it: the next new
// subject takes the largest id + 1, which may be this one, and would otherwise take over these
// rows at the next start. Then the values derived from the class hours and the assignments are
// brought up to date.
void RemoveRowsOfSubject(EntityId id) {
    SchoolData& d = Data();
    // The classes are collected before the rows go, since their totals are recomputed afterwards,
    // when the rows naming them no longer exist.
    std::vector<EntityId> classes;
    for (const ClassHoursRecord& row : d.classHours)
        if (row.subject == id) classes.push_back(EntityId{row.classId});
    const bool hoursGone = RemoveRowsAndWrite(d.classHours, DataFile::ClassesHours,
                                              [&](const auto& r) { return r.subject == id; });
    RemoveRowsAndWrite(d.hourBlocks, DataFile::UserHourBlocks,
                       [&](const auto& r) { return r.subject == id; });
    const bool assignmentsGone = RemoveRowsAndWrite(d.teacherHours, DataFile::TeachersHours,
                                                    [&](const auto& r) { return r.subject == id; });
    // Room-subject links name the subject in partner rather than subject.
    RemoveRowsAndWrite(d.roomSubjects, DataFile::RoomsSubjects,
                       [&](const auto& r) { return r.partner == id; });
    RemoveRowsAndWrite(d.subjectGroups, DataFile::SubjectGroups,
                       [&](const auto& r) { return r.subject == id; });
    // The recomputation runs only when class hours or teacher assignments lost rows.
    if (!hoursGone && !assignmentsGone) return;
    // A class with several rows of the subject appears repeatedly and is recomputed once per row.
    for (EntityId classId : classes) RecomputeClassTotals(classId);
    AssignAllRowTeachers();
    AssignCombinedNumbers();
    RecomputeAllTeacherLoads();
}

} // namespace

EntityId AddSubject(const SubjectRecord& record, bool save) {
    auto& table = Data().subjects;
    // The position is computed before the id; e.g. numbers 1, 3, 5 and a new number 3 give
    // position 1, before the existing 3.
    const EntityId id =
        InsertWithNewId(table, record, BeforeFirstNumberNotSmaller(table, record.number));
    // Id 0 means the ids ran out or the table could not grow; nothing is renumbered or written
    // then.
    if (id == 0) return 0;
    RenumberSubjectsIfAutomatic();
    if (save) NoteDataWrite(WriteDataFile(DataFile::Subjects));
    return id;
}

UpdateResult UpdateSubject(const SubjectRecord& record) {
    const UpdateResult result = StoreInNumberOrder(Data().subjects, record, CompareNumberValue);
    // Unchanged and Failed return without renumbering or writing.
    if (result != UpdateResult::Changed) return result;
    RenumberSubjectsIfAutomatic();
    NoteDataWrite(WriteDataFile(DataFile::Subjects));
    return result;
}

bool DeleteSubject(EntityId id) {
    const int at = FindSubject(id);
    if (at < 0) return false;
    // The subject row goes first and its file is written before the dependent rows are cleared.
    Data().subjects.Remove(at);
    RenumberSubjectsIfAutomatic();
    NoteDataWrite(WriteDataFile(DataFile::Subjects));
    // Plan hours are removed here; the other dependent tables follow in RemoveRowsOfSubject.
    RemoveRowsAndWrite(Data().planHours, DataFile::PlansHours,
                       [&](const PlanHoursRecord& r) { return r.subject == id; });
    RemoveRowsOfSubject(id);
    return true;
}

void CreateDefaultSubjects() {
    Data().subjects.Clear();
    // Each default goes through InsertLoadedSubject, and competence groups stay as in the default
    // table.
    for (const SubjectRecord& record : DefaultSubjectRecords()) InsertLoadedSubject(record);
}

} // namespace horalis
