/*
 * Keeps the teacher table and the teacher-hours assignment table of the shared school data in step
 * with the values derived from them: each teacher's weekly and yearly load, each assignment's
 * hours, and the teacher slots of the class-hours rows. Add, update and delete edit the teacher
 * table, renumber it when automatic numbering is on, and write the teachers file. Deleting a
 * teacher and replacing a teacher's assignments also rewrite the assignment file and refill the
 * class-hours teacher slots. Loads are recomputed for one teacher or for all at once, and both
 * paths drop the assignments they reach whose subject has left the subject table. Name helpers
 * tidy names in one of three styles and build initials from them.
 */
#include "data/Teachers.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/LoadRules.h"
#include "data/Lookups.h"
#include "data/Renumber.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"
#include "platform/Codec1251.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace horalis {
namespace {

// Letters of names: Latin A-Z, a-z and the Cyrillic А..я.
bool IsNameLetter(unsigned char c) {
    return IsLatinLetter(c) || c >= 0xC0;
}

// Called only after a successful add, change or delete and before the table is written, so the
// written file holds the renumbered order.
void RenumberTeachersIfAutomatic() {
    if (Lists().autoNumberTeachers) RenumberRecords(Data().teachers);
}

// Only bytes 01-20 count as blanks here, so a zero byte at either end is kept.
std::string_view TrimControlsAndBlanks(std::string_view text) {
    const auto blank = [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b >= 0x01 && b <= 0x20;
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Style 1: capitalised words.
std::string ProperCase(std::string_view text) {
    // The edges are first cut back to the first and last name letter, so leading digits or
    // punctuation vanish; a result shorter than three bytes is returned as cut, with its case
    // unchanged.
    const auto letter = [](char c) { return IsNameLetter(static_cast<unsigned char>(c)); };
    while (!text.empty() && !letter(text.front())) text.remove_prefix(1);
    while (!text.empty() && !letter(text.back())) text.remove_suffix(1);
    if (text.size() < 3) return std::string(text);

    std::string spaced(text);
    for (char& c : spaced)
        if (!letter(c) && c != '.' && c != '-') c = ' ';
    // Non-letters directly after a hyphen go.
    std::string joined;
    // Example: "ann - lee" reaches this pass as "ann - lee", leaves it as "ann -lee", and the next
    // pass makes it "ann-lee".
    for (char c : spaced) {
        if (!letter(c) && !joined.empty() && joined.back() == '-') continue;
        joined += c;
    }
    // A blank followed by a non-letter goes.
    std::string tidy;
    // Of a run of blanks only the last survives, since each earlier blank is followed by a blank;
    // a blank before "." or "-" goes too.
    for (size_t i = 0; i < joined.size(); ++i) {
        if (joined[i] == ' ' && i + 1 < joined.size() && !letter(joined[i + 1])) continue;
        tidy += joined[i];
    }
    // A letter after any non-letter, "-" and "." included, starts a word: "iVAN-petrov" becomes
    // "Ivan-Petrov".
    bool inWord = false;
    for (char& c : tidy) {
        const auto b = static_cast<unsigned char>(c);
        if (letter(c)) {
            c = static_cast<char>(inWord ? ToLower1251(b) : ToUpper1251(b));
            inWord = true;
        } else {
            inWord = false;
        }
    }
    return tidy;
}

// The teacher's rows compared without their derived hours.
bool SameAssignments(std::vector<TeacherHoursRecord> a, std::vector<TeacherHoursRecord> b) {
    // The vectors are taken by value, so zeroing the hours of these copies leaves the table
    // untouched.
    for (auto& row : a) row.hours = 0;
    for (auto& row : b) row.hours = 0;
    // The four-iterator form also demands equal lengths, and rows are compared position by
    // position, so the same rows in another order count as a change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return SameBytes(x, y); });
}

// The rows are returned in table order.
std::vector<TeacherHoursRecord> AssignmentsOf(EntityId teacher) {
    std::vector<TeacherHoursRecord> rows;
    for (const TeacherHoursRecord& row : Data().teacherHours)
        if (row.teacher == teacher) rows.push_back(row);
    return rows;
}

} // namespace

EntityId AddTeacher(const TeacherRecord& record) {
    auto& table = Data().teachers;
    TeacherRecord row = record;
    // Initials are built only when no abbreviation was given.
    if (row.abbreviation[0] == 0) TeacherInitials(row);
    // Loads are derived values: a new teacher starts at zero until a recomputation fills them in.
    row.weeklyHours = 0;
    row.yearlyHours = 0;
    const EntityId id = InsertWithNewId(table, row, BeforeFirstNumberNotSmaller(table, row.number));
    // A refused insert writes nothing and leaves the numbering as it was.
    if (id == 0) return 0;
    RenumberTeachersIfAutomatic();
    NoteDataWrite(WriteDataFile(DataFile::Teachers));
    return id;
}

UpdateResult UpdateTeacher(const TeacherRecord& record) {
    auto& table = Data().teachers;
    const int at = FindTeacher(record.id);
    if (at < 0) return UpdateResult::Failed;
    TeacherRecord row = record;
    if (row.abbreviation[0] == 0) TeacherInitials(row);
    row.weeklyHours = table[at].weeklyHours; // derived: never taken from a caller
    row.yearlyHours = table[at].yearlyHours;
    const UpdateResult result = StoreInNumberOrder(table, row, CompareNumberValue);
    // Failed and Unchanged return before renumbering, so nothing is written for them.
    if (result != UpdateResult::Changed) return result;
    RenumberTeachersIfAutomatic();
    NoteDataWrite(WriteDataFile(DataFile::Teachers));
    return result;
}

bool DeleteTeacher(EntityId id) {
    const int at = FindTeacher(id);
    if (at < 0) return false;
    // The teacher file is renumbered and written before the assignments are touched.
    Data().teachers.Remove(at);
    RenumberTeachersIfAutomatic();
    NoteDataWrite(WriteDataFile(DataFile::Teachers));
    const int removed = RemoveWhere(Data().teacherHours,
                                    [&](const TeacherHoursRecord& r) { return r.teacher == id; });
    // The hours file is written and the class-hours slots refilled only when the teacher had
    // assignments; loads are not recomputed here.
    if (removed > 0) {
        NoteDataWrite(WriteDataFile(DataFile::TeachersHours));
        // The class-hours rows must not keep naming the teacher.
        AssignAllRowTeachers();
        AssignCombinedNumbers();
    }
    return true;
}

WriteResult ReplaceTeacherHours(EntityId teacher, const std::vector<TeacherHoursRecord>& rows) {
    // Id 0 changes nothing and returns a default result.
    if (teacher == 0) return {};
    auto& table = Data().teacherHours;
    // A full copy, so that an unchanged outcome can restore every row with its stored hours and
    // position.
    const std::vector<TeacherHoursRecord> saved = table.Copy();
    const std::vector<TeacherHoursRecord> before = AssignmentsOf(teacher);
    RemoveWhere(table, [&](const TeacherHoursRecord& r) { return r.teacher == teacher; });
    for (TeacherHoursRecord row : rows) {
        row.teacher = teacher;
        InsertLoadedTeacherHours(row);
    }
    // Inserted rows may differ from the old ones only in their hours, which are not recomputed
    // yet, so the comparison ignores hours.
    if (SameAssignments(before, AssignmentsOf(teacher))) {
        table.Assign(saved); // nothing changed: keep the rows with their hours
        return {};
    }
    // The derived values are brought up to date even when the write fails; the write's result is
    // what the caller gets back.
    const WriteResult written = WriteDataFile(DataFile::TeachersHours);
    AssignAllRowTeachers();
    AssignCombinedNumbers();
    RecomputeTeacherLoad(teacher);
    return written;
}

void RecomputeTeacherLoad(EntityId teacher) {
    SchoolData& d = Data();
    const SchoolSettings& school = School();
    const int term = CurrentTerm();
    long weekly = 0;
    long yearly = 0;
    // The index advances by hand, because removing a row shifts the next one into the same slot.
    for (int i = 0; i < d.teacherHours.Count();) {
        TeacherHoursRecord row = d.teacherHours[i];
        if (row.teacher != teacher) {
            ++i;
            continue;
        }
        if (FindSubject(row.subject) < 0) {
            d.teacherHours.Remove(i); // the next row takes its place
            continue;
        }
        int hours = 0;
        // The letter list ends at its first zero byte or after kLetterSetSize letters.
        for (int k = 0; k < kLetterSetSize && row.letters[k] != 0; ++k) {
            const EntityId classId = ClassKey(row.grade, row.letters[k]);
            if (FindClass(classId) < 0) continue;
            // Grades are counted from 1, so grade 1 reads element 0 of the weeks arrays.
            const int grade = row.grade - 1;
            for (const ClassHoursRecord& hoursRow : d.classHours) {
                if (hoursRow.classId != classId || hoursRow.subject != row.subject) continue;
                const int h = TermHours(hoursRow, term);
                hours += h;
                weekly += h;
                // Example: 3 hours in term 1 and 2 in term 2 with 16 and 18 weeks give 3*16 + 2*18
                // = 84 yearly hours.
                yearly += hoursRow.term1Hours * school.weeksTerm1[grade] +
                          hoursRow.term2Hours * school.weeksTerm2[grade];
            }
            // Because a missing class is skipped by continue before this break, a combined row
            // counts the first of its classes that exists.
            if (row.combined) break; // a combined set is taught once
        }
        // Only the assignment's own hours are clamped (300 stores 255); the weekly total keeps
        // adding the full value.
        const auto clamped = static_cast<uint8_t>(std::min(hours, 255));
        if (row.hours != clamped) {
            row.hours = clamped;
            d.teacherHours.Replace(i, row);
        }
        ++i;
    }
    // When the teacher record is missing, the assignment hours are still updated, but no load is
    // stored.
    const int at = FindTeacher(teacher);
    if (at < 0) return;
    TeacherRecord record = d.teachers[at];
    // The weekly load is clamped to 255 and the yearly load to 65535.
    record.weeklyHours = static_cast<uint8_t>(std::min(weekly, 255L));
    record.yearlyHours = static_cast<uint16_t>(std::min(yearly, 65535L));
    d.teachers.Replace(at, record);
}

// The same as RecomputeTeacherLoad for every teacher in turn, in one pass over the assignment
// rows: the class-hours totals of each class and subject are summed first, so the cost grows
// with the size of the tables, not with their product.
void RecomputeAllTeacherLoads() {
    SchoolData& d = Data();
    const SchoolSettings& school = School();
    // Term 2 reads the term-2 totals; any other term reads the term-1 totals.
    const bool secondTerm = CurrentTerm() == 2;
    struct HoursTotal {
        long term1 = 0;
        long term2 = 0;
    };
    // Example: class 5 and subject 3 give the key 5 << 16 | 3 = 327683.
    std::unordered_map<uint32_t, HoursTotal> totals; // (class << 16 | subject)
    totals.reserve(static_cast<size_t>(d.classHours.Count()));
    for (const ClassHoursRecord& row : d.classHours) {
        // Several rows of one class and subject add into one total.
        HoursTotal& total = totals[(uint32_t{row.classId} << 16) | row.subject];
        total.term1 += row.term1Hours;
        total.term2 += row.term2Hours;
    }
    // Indexed directly by id, so every lookup in the loop below is constant time.
    std::vector<uint8_t> classExists(65536, 0);
    for (const ClassRecord& row : d.classes) classExists[row.id] = 1;
    struct Load {
        bool teacher = false;
        long weekly = 0;
        long yearly = 0;
    };
    std::vector<Load> loads(65536);
    for (const TeacherRecord& row : d.teachers) loads[row.id].teacher = true;

    std::vector<TeacherHoursRecord> kept;
    kept.reserve(static_cast<size_t>(d.teacherHours.Count()));
    bool changed = false;
    for (TeacherHoursRecord row : d.teacherHours) {
        Load& load = loads[row.teacher];
        // Rows of a teacher who does not exist are left as they are, as the teacher's own
        // recomputation never reaches them.
        if (!load.teacher) {
            kept.push_back(row);
            continue;
        }
        // Leaving the row out of kept drops it from the table.
        if (FindSubject(row.subject) < 0) {
            changed = true;
            continue;
        }
        int hours = 0;
        for (int k = 0; k < kLetterSetSize && row.letters[k] != 0; ++k) {
            const EntityId classId = ClassKey(row.grade, row.letters[k]);
            // Id 0 and classes missing from the class table add nothing.
            if (classId == 0 || !classExists[classId]) continue;
            const int grade = row.grade - 1;
            const auto total = totals.find((uint32_t{classId} << 16) | row.subject);
            if (total != totals.end()) {
                const long h = secondTerm ? total->second.term2 : total->second.term1;
                hours += static_cast<int>(h);
                load.weekly += h;
                load.yearly += total->second.term1 * school.weeksTerm1[grade] +
                               total->second.term2 * school.weeksTerm2[grade];
            }
            if (row.combined) break; // a combined set is taught once
        }
        const auto clamped = static_cast<uint8_t>(std::min(hours, 255));
        if (row.hours != clamped) {
            row.hours = clamped;
            changed = true;
        }
        kept.push_back(row);
    }
    // The table is reassigned only when a row was dropped or its hours changed.
    if (changed) d.teacherHours.Assign(kept);
    // Every teacher gets a load, 0 when no assignment was counted, and only changed records are
    // replaced.
    for (int i = 0; i < d.teachers.Count(); ++i) {
        TeacherRecord record = d.teachers[i];
        const Load& load = loads[record.id];
        record.weeklyHours = static_cast<uint8_t>(std::min(load.weekly, 255L));
        record.yearlyHours = static_cast<uint16_t>(std::min(load.yearly, 65535L));
        if (!SameBytes(record, d.teachers[i])) d.teachers.Replace(i, record);
    }
}

// The class's rows are copied with every teacher slot cleared, then refilled from the assignments
// in table order, each assignment taking the first free slot of the first row with its subject.
void AssignRowTeachers(EntityId classId) {
    SchoolData& d = Data();
    std::vector<int> at; // the class's rows
    std::vector<ClassHoursRecord> rows;
    for (int i = 0; i < d.classHours.Count(); ++i) {
        if (d.classHours[i].classId != classId) continue;
        at.push_back(i);
        rows.push_back(d.classHours[i]);
        // Packed fields are written one by one: no reference may bind to them.
        for (int g = 0; g < kMaxGroups; ++g) rows.back().teachers[g] = 0;
    }
    // A class with no hours rows leaves everything unchanged.
    if (rows.empty()) return;
    for (const TeacherHoursRecord& assignment : d.teacherHours) {
        for (int k = 0; k < kLetterSetSize && assignment.letters[k] != 0; ++k) {
            if (ClassKey(assignment.grade, assignment.letters[k]) != classId) continue;
            const auto row = std::find_if(rows.begin(), rows.end(), [&](const ClassHoursRecord& r) {
                return r.subject == assignment.subject;
            });
            // An assignment whose subject has no row in this class is ignored, and so is one that
            // finds all kMaxGroups slots taken.
            if (row == rows.end()) continue;
            for (int g = 0; g < kMaxGroups; ++g) {
                if (row->teachers[g] != 0) continue;
                row->teachers[g] = assignment.teacher;
                break;
            }
        }
    }
    // The at vector maps each copy back to its table position; only rows whose bytes changed are
    // replaced.
    for (size_t k = 0; k < rows.size(); ++k)
        if (!SameBytes(d.classHours[at[k]], rows[k])) d.classHours.Replace(at[k], rows[k]);
}

void AssignAllRowTeachers() {
    // One call per class, each scanning the whole assignment table.
    for (const ClassRecord& row : Data().classes.Copy()) AssignRowTeachers(row.id);
}

// Example: "anna maria-lee" gives "AML", since "-" ends a run of letters.
void TeacherInitials(TeacherRecord& record) {
    std::string initials;
    bool inWord = false;
    for (const char ch : TextOf(record.name)) {
        // The check comes before the append, so at most four initials are kept.
        if (initials.size() == 4) break;
        const auto c = static_cast<unsigned char>(ch);
        const bool letter = IsNameLetter(c);
        if (letter && !inWord) initials += static_cast<char>(ToUpper1251(c));
        inWord = letter;
    }
    CopyText(record.abbreviation, initials);
}

std::string NormaliseTeacherName(std::string_view text) {
    return NormaliseTeacherName(text, Lists().teacherNameStyle);
}

std::string NormaliseTeacherName(std::string_view text, int style) {
    // Style 1 does its own edge cutting inside ProperCase; style 2 trims and then upper-cases; 0
    // and any other value only trim.
    if (style == 1) return ProperCase(text);
    std::string name(TrimControlsAndBlanks(text));
    if (style == 2) name = ToUpper1251(name);
    return name;
}

bool NormaliseTeacherNames() {
    // Style 0 leaves stored names as they are and reports no change.
    if (Lists().teacherNameStyle == 0) return false;
    auto& table = Data().teachers;
    bool changed = false;
    for (int i = 0; i < table.Count(); ++i) {
        TeacherRecord row = table[i];
        CopyText(row.name, NormaliseTeacherName(TextOf(row.name)));
        // Whole records are compared, so only a name that really changed is replaced and causes a
        // write.
        if (SameBytes(row, table[i])) continue;
        table.Replace(i, row);
        changed = true;
    }
    if (changed) NoteDataWrite(WriteDataFile(DataFile::Teachers));
    return changed;
}

} // namespace horalis
