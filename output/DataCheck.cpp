#include "output/DataCheck.h"

#include "data/ArrangementSettings.h"
#include "data/ClassLetters.h"
#include "data/ClassHours.h"
#include "data/ConfigFiles.h"
#include "data/DayPattern.h"
#include "data/Lookups.h"
#include "data/MissingReferences.h"
#include "data/SchoolData.h"
#include "output/TimetableCellText.h"
#include "platform/Codec1251.h"

#include <algorithm>

namespace horalis {

namespace {

// A section of the report: its heading goes in just before its first problem line.
struct Section {
    std::string heading;
    bool headed = false;
};

Section MakeSection(const char* utf8) {
    return {"\r\n" + Utf8ToCp1251(utf8) + "\r\n\r\n"};
}

class ReportBuilder {
public:
    bool Over() const { return problems_ > kDataCheckLineLimit; }

    // Counts a problem of the section; the line is written only while within the limit, the
    // heading with the section's first problem in any case.
    void Add(Section& section, const std::string& line) {
        if (!section.headed) {
            text_ += section.heading;
            section.headed = true;
        }
        ++problems_;
        if (!Over()) text_ += line;
    }

    DataCheckReport Finish() {
        static const std::string more = Utf8ToCp1251(" и още...");
        if (Over()) text_ += "\r\n" + more;
        return {problems_, std::move(text_)};
    }

private:
    int problems_ = 0;
    std::string text_;
};

int TeacherCount(const ClassHoursRecord& row) {
    int count = 0; // packed fields are read one by one, never through a reference
    for (int g = 0; g < kMaxGroups; ++g) count += row.teachers[g] != 0;
    return count;
}

bool HasTeacher(const ClassHoursRecord& row, EntityId teacher) {
    for (int g = 0; g < kMaxGroups; ++g)
        if (row.teachers[g] == teacher) return true;
    return false;
}

int GroupCount(const ClassHoursRecord& row) {
    return row.groups == 0 ? 1 : row.groups;
}

bool ClassAndSubjectExist(const ClassHoursRecord& row) {
    return FindClass(row.classId) >= 0 && FindSubject(row.subject) >= 0;
}

// "  10 а - Математика" followed by the tail and CR LF.
std::string ClassLine(EntityId classId, const std::string& tail) {
    return "  " + ClassText(classId) + " - " + tail + "\r\n";
}

std::string SubjectName(EntityId subject) {
    return SubjectText(subject, false);
}

const ClassHoursRecord* HoursRowOf(EntityId classId, EntityId subject) {
    for (const ClassHoursRecord& row : Data().classHours) {
        if (row.classId == classId && row.subject == subject) return &row;
    }
    return nullptr;
}

// The existing classes of an assignment row: its grade with each of its letters.
std::vector<EntityId> ClassesOf(const TeacherHoursRecord& row) {
    std::vector<EntityId> classes;
    for (uint8_t letter : row.letters) {
        if (letter == 0) break;
        const EntityId id = ClassKey(row.grade, letter);
        if (FindClass(id) >= 0) classes.push_back(id);
    }
    return classes;
}

// The words for the groups left without a teacher: ", една група", ", 4 групи".
std::string MissingGroupsText(int missing) {
    static const std::string words[] = {Utf8ToCp1251("една група"), Utf8ToCp1251("две групи"),
                                        Utf8ToCp1251("три групи")};
    static const std::string groups = Utf8ToCp1251(" групи");
    if (missing >= 1 && missing <= 3) return ", " + words[missing - 1];
    return ", " + std::to_string(missing) + groups;
}

// Sections 1 and 2 stop at the problem that takes the count past the limit (section 2 does
// not start past it).
void CheckRowTeachers(ReportBuilder& report) {
    Section withoutTeachers = MakeSection(" Паралелки без учители");
    for (const ClassHoursRecord& row : Data().classHours) {
        if (report.Over()) break;
        if (!ClassAndSubjectExist(row) || TeacherCount(row) != 0) continue;
        report.Add(withoutTeachers, ClassLine(row.classId, SubjectName(row.subject)));
    }
    Section groupsWithout = MakeSection(" Групи без учители");
    for (const ClassHoursRecord& row : Data().classHours) {
        if (report.Over()) break;
        const int teachers = TeacherCount(row);
        if (!ClassAndSubjectExist(row) || teachers == 0 || teachers >= GroupCount(row)) continue;
        const std::string missing = MissingGroupsText(GroupCount(row) - teachers);
        report.Add(groupsWithout, ClassLine(row.classId, SubjectName(row.subject) + missing));
    }
}

void CheckDuplicatedHours(ReportBuilder& report) {
    Section section = MakeSection(" Дублирани часове");
    for (const ClassHoursRecord& row : Data().classHours) {
        if (ClassAndSubjectExist(row) && TeacherCount(row) > GroupCount(row)) {
            report.Add(section, ClassLine(row.classId, SubjectName(row.subject)));
        }
    }
}

bool AssignmentReportable(const TeacherHoursRecord& row) {
    return FindTeacher(row.teacher) >= 0 && FindSubject(row.subject) >= 0;
}

void CheckStudyPlan(ReportBuilder& report) {
    Section section = MakeSection(" Не фигурират в учебния план");
    for (const TeacherHoursRecord& row : Data().teacherHours) {
        if (!AssignmentReportable(row)) continue;
        for (EntityId classId : ClassesOf(row)) {
            if (HoursRowOf(classId, row.subject) != nullptr) continue;
            report.Add(section, "  " + TeacherNumberAndName(row.teacher) + " - " +
                                    ClassText(classId) + ", " + SubjectName(row.subject) + "\r\n");
        }
    }
}

bool NeedsSpecialisedRoom(const TeacherHoursRecord& row) {
    for (EntityId classId : ClassesOf(row)) {
        const ClassHoursRecord* hours = HoursRowOf(classId, row.subject);
        if (hours != nullptr && hours->roomKind == RoomKindSpecialised) return true;
    }
    return false;
}

// Listed once per teacher and subject: a later row of the same subject is passed over only when
// an earlier one was listed, so a row that needs the room after one that does not still counts.
void CheckMissingRooms(ReportBuilder& report) {
    Section section = MakeSection(" Липсващи кабинети");
    for (const TeacherRecord& teacher : Data().teachers) {
        std::vector<EntityId> listed;
        for (const TeacherHoursRecord& row : Data().teacherHours) {
            const EntityId subject = row.subject; // a copy: packed fields bind no reference
            if (row.teacher != teacher.id || FindSubject(subject) < 0) continue;
            if (std::find(listed.begin(), listed.end(), subject) != listed.end()) continue;
            if (SomeRoomAccepts(row.subject, teacher.id) || !NeedsSpecialisedRoom(row)) continue;
            listed.push_back(subject);
            report.Add(section, "  " + TeacherNumberAndName(teacher.id) + " - " +
                                    SubjectName(row.subject) + "\r\n");
        }
    }
}

void CheckClassRoomGroups(ReportBuilder& report) {
    Section section{"\r\n" + Utf8ToCp1251(" Повече от една група за часове,") + "\r\n" +
                    Utf8ToCp1251(" които се провеждат в класната стая") + "\r\n\r\n"};
    for (const ClassHoursRecord& row : Data().classHours) {
        if (ClassAndSubjectExist(row) && row.roomKind == RoomKindClassRoom &&
            TeacherCount(row) > 1) {
            report.Add(section, ClassLine(row.classId, SubjectName(row.subject)));
        }
    }
}

// The rows of one block run at the same time, so no teacher may stand in two of them.
void CheckBlockTeachers(ReportBuilder& report) {
    Section section = MakeSection(" Учители (неизпълними изисквания)");
    const RecordTable<ClassHoursRecord>& rows = Data().classHours;
    for (int first = 0; first < rows.Count();) {
        int end = first + 1;
        while (end < rows.Count() && rows[end].classId == rows[first].classId &&
               rows[end].block == rows[first].block) {
            ++end;
        }
        if (FindClass(rows[first].classId) >= 0) {
            for (int earlier = first; earlier < end; ++earlier) {
                for (int g = 0; g < kMaxGroups; ++g) {
                    const EntityId teacher = rows[earlier].teachers[g];
                    if (teacher == 0) continue;
                    for (int later = earlier + 1; later < end; ++later) {
                        if (!HasTeacher(rows[later], teacher)) continue;
                        report.Add(section,
                                   ClassLine(rows[later].classId, SubjectName(rows[later].subject) +
                                                                      ", " + TeacherText(teacher)));
                    }
                }
            }
        }
        first = end;
    }
}

// The days a class-hours row takes in the current term: its day pattern, or for user-defined
// blocks the class's own blocks as the arrangement places them (one per day at most).
int BlocksNeeded(const ClassHoursRecord& row, int days) {
    const int hours = CurrentTermHours(row);
    if (hours == 0) return 0;
    if (row.layout == BlockingUserBlocks) {
        if (const HourBlockRecord* blocks = HourBlocksOf(row.classId, row.subject)) {
            int count = 0;
            for (int pair = 0; pair < kHourBlockPairs; ++pair) {
                if (blocks->sizes[pair] != 0) count += blocks->counts[pair];
            }
            if (count > 0) return std::min(count, days);
        }
    }
    DayPattern pattern{};
    return MakeDayPattern(hours, days, row.layout, pattern);
}

void CheckIncompatibleSubjects(ReportBuilder& report, int days) {
    static const std::string group = Utf8ToCp1251("Група ");
    Section section = MakeSection(" Несъвместими предмети (неизпълними изисквания)");
    const RecordTable<SubjectGroupRecord>& groups = Data().subjectGroups;
    for (const ClassRecord& schoolClass : Data().classes) {
        for (int first = 0; first < groups.Count();) {
            if (groups[first].classId != schoolClass.id) {
                ++first;
                continue;
            }
            int blocks = 0;
            int end = first;
            for (; end < groups.Count() && groups[end].classId == schoolClass.id &&
                   groups[end].group == groups[first].group;
                 ++end) {
                if (const ClassHoursRecord* row = HoursRowOf(schoolClass.id, groups[end].subject)) {
                    blocks += BlocksNeeded(*row, days);
                }
            }
            if (blocks > days) {
                report.Add(section,
                           ClassLine(schoolClass.id, group + std::to_string(groups[first].group)));
            }
            first = end;
        }
    }
}

// Rows that name what does not exist come first: the arrangement cannot plan them at all, and the
// other sections pass over them (they look only at rows whose class and subject exist).
void CheckMissingReferences(ReportBuilder& report) {
    Section section{"\r\n" + MissingReferencesHeading() + "\r\n\r\n"};
    for (const MissingReference& reference : FindMissingReferences())
        report.Add(section, MissingReferenceLine(reference));
}

} // namespace

std::vector<std::string> DataCheckReport::Lines() const {
    std::vector<std::string> lines;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            lines.push_back(text.substr(at));
            break;
        }
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

DataCheckReport CheckSchoolData(int daysPerWeek) {
    ReportBuilder report;
    CheckMissingReferences(report);
    if (!report.Over()) CheckRowTeachers(report);
    if (!report.Over()) CheckDuplicatedHours(report);
    if (!report.Over()) CheckStudyPlan(report);
    if (!report.Over()) {
        CheckMissingRooms(report);
        CheckClassRoomGroups(report);
        CheckBlockTeachers(report);
        CheckIncompatibleSubjects(report, daysPerWeek);
    }
    return report.Finish();
}

const std::vector<std::string>& DataCheckAllClearLines() {
    static const std::vector<std::string> lines = {
        Utf8ToCp1251("При проверката на данните"),
        Utf8ToCp1251("не са открити грешки или непълноти.")};
    return lines;
}

} // namespace horalis
