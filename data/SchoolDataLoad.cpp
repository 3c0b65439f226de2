#include "data/SchoolDataLoad.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/Lookups.h"
#include "data/PeriodMasks.h"
#include "data/Renumber.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"
#include "data/SubjectGroups.h"
#include "data/Subjects.h"
#include "data/TableOrder.h"
#include "data/Teachers.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace horalis {
namespace {

// Each step empties its table and refills it from its file.
template <class Record> void ReadTable(DataFile kind, RecordTable<Record>& table) {
    table.Clear();
    ReadTextTable(kind, DataFilePath(kind));
}

template <class Record, class Less> void SortTable(RecordTable<Record>& table, Less less) {
    std::vector<Record> rows = table.Copy();
    std::stable_sort(rows.begin(), rows.end(), less);
    table.Assign(rows);
}

void LoadSubjects() {
    SchoolData& d = Data();
    d.subjects.Clear();
    // Only a file that is truly absent gets the built-in subjects: one that is there but cannot
    // be read (a broken link, a folder) must not be replaced by them.
    if (ProbeFile(DataFilePath(DataFile::Subjects)).status == FileReadStatus::Missing) {
        CreateDefaultSubjects();
        return;
    }
    ReadTable(DataFile::Subjects, d.subjects);
    // Competence groups come only with the built-in subjects of this run.
    for (int i = 0; i < d.subjects.Count(); ++i) {
        if (d.subjects[i].competenceGroup == 0) continue;
        SubjectRecord row = d.subjects[i];
        row.competenceGroup = 0;
        d.subjects.Replace(i, row);
    }
}

void LoadPlanHours() {
    SchoolData& d = Data();
    ReadTable(DataFile::PlansHours, d.planHours);
    RemoveWhere(d.planHours, [](const PlanHoursRecord& r) { return FindSubject(r.subject) < 0; });
    SortTable(d.planHours, [](const PlanHoursRecord& a, const PlanHoursRecord& b) {
        return std::pair<int, int>(a.plan, SubjectOrder(a.subject)) <
               std::pair<int, int>(b.plan, SubjectOrder(b.subject));
    });
}

void LoadClassHours() {
    ReadTable(DataFile::ClassesHours, Data().classHours);
    SortTable(Data().classHours, [](const ClassHoursRecord& a, const ClassHoursRecord& b) {
        return SortKey(a.classId, a.block, SubjectOrder(a.subject)) <
               SortKey(b.classId, b.block, SubjectOrder(b.subject));
    });
}

// Within each teacher's run, a row equal in all its bytes to an earlier row goes.
void RemoveRepeatedAssignments() {
    auto& table = Data().teacherHours;
    std::vector<TeacherHoursRecord> kept;
    size_t runStart = 0;
    for (const TeacherHoursRecord& row : table) {
        if (!kept.empty() && kept.back().teacher != row.teacher) runStart = kept.size();
        const bool repeated = std::any_of(kept.begin() + static_cast<long>(runStart), kept.end(),
                                          [&](const auto& k) { return SameBytes(k, row); });
        if (!repeated) kept.push_back(row);
    }
    if (kept.size() != static_cast<size_t>(table.Count())) table.Assign(kept);
}

// Letters that name no existing class of the assignment's grade go; the rest move up.
void RemoveMissingClassLetters() {
    auto& table = Data().teacherHours;
    for (int i = 0; i < table.Count(); ++i) {
        TeacherHoursRecord row = table[i];
        uint8_t kept[kLetterSetSize] = {};
        int count = 0;
        for (int k = 0; k < kLetterSetSize && row.letters[k] != 0; ++k)
            if (FindClass(ClassKey(row.grade, row.letters[k])) >= 0) kept[count++] = row.letters[k];
        if (std::memcmp(kept, row.letters, kLetterSetSize) == 0) continue;
        std::memcpy(row.letters, kept, kLetterSetSize);
        table.Replace(i, row);
    }
}

} // namespace

// The order matters: each table's load rule looks up the tables read before it (subject
// positions, existing rooms, teachers and classes), and the derived values come last.
void LoadSchoolData() {
    SchoolData& d = Data();
    ForgetDataFileProblems();
    // A data folder that cannot be made shows at the first write, which names it with the reason.
    (void)MakeFolders(DataFolder());
    ClearReadOnlyBelow(ProgramFolder()); // the data folder lies inside
    LoadSubjects();
    ReadTable(DataFile::SubjectGroups, d.subjectGroups);
    SortSubjectGroups();
    ReadTable(DataFile::Plans, d.plans);
    LoadPlanHours();
    ReadTable(DataFile::Classes, d.classes);
    SortTable(d.classes, [](const ClassRecord& a, const ClassRecord& b) { return a.id < b.id; });
    RebuildClassGrid();
    ReadTable(DataFile::ClassGroups, d.classGroups);
    ReadTable(DataFile::ClassGroupsTeachers, d.classGroupTeachers);
    ReadTable(DataFile::Teachers, d.teachers);
    if (Lists().autoNumberTeachers) RenumberRecords(d.teachers);
    ReadTable(DataFile::Rooms, d.rooms);
    ReadTable(DataFile::RoomsTeachers, d.roomTeachers);
    ReadTable(DataFile::RoomsSubjects, d.roomSubjects);
    LoadClassHours();
    RecomputeAllClassTotals();
    ReadTable(DataFile::UserHourBlocks, d.hourBlocks);
    ReadTable(DataFile::TeachersHours, d.teacherHours);
    RemoveRepeatedAssignments();
    RemoveMissingClassLetters();
    RecomputeAllTeacherLoads();
    AssignAllRowTeachers();
    AssignHomeRooms();
    AssignCombinedNumbers();
}

void LoadSchoolDataAndTables() {
    LoadSchoolData();
    LoadPeriodMaskTables();
}

void ReleaseSchoolData() {
    ResetSchoolData();
}

} // namespace horalis
