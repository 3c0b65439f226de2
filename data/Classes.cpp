/*
 * Adds, changes and deletes classes, each keyed by ClassKey of its grade and letter, and rebuilds
 * what depends on the class table. Each successful change ends in ClassTableChanged. That call
 * rebuilds the grade-by-letter grid, reassigns home rooms, recomputes teacher loads and writes the
 * class file. When a class changes its key, its hours rows and hour blocks move to the new key
 * before totals, row teachers and combined numbers are rebuilt. Display names follow the list
 * settings for Roman grades and letter style.
 */
#include "data/Classes.h"

#include "data/ClassHours.h"
#include "data/ClassLetters.h"
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/Lookups.h"
#include "data/Rooms.h"
#include "data/SchoolData.h"
#include "data/TableOrder.h"
#include "data/Teachers.h"

#include <cstring>
#include <string>
#include <vector>

namespace horalis {
namespace {

uint8_t LowerLetter(uint8_t letter) {
    // Only the upper-case range moves; any other byte is returned unchanged.
    return letter >= 0xC0 && letter <= 0xDF ? static_cast<uint8_t>(letter + 0x20) : letter;
}

// The record as the class table keeps it: its key as id, a lower-case letter, a symbol.
ClassRecord Normalised(const ClassRecord& record, EntityId id) {
    ClassRecord row = record;
    row.id = id;
    row.letter = LowerLetter(row.letter);
    // An empty symbol gets the display name under the current list settings.
    if (row.symbol[0] == 0) CopyText(row.symbol, ClassDisplayName(row.grade, row.letter));
    return row;
}

bool InsertInIdOrder(const ClassRecord& row) {
    return InsertInKeyOrder(Data().classes, row, [](const ClassRecord& r) { return r.id; });
}

// What follows every change of the class table: the grid, the owners of the home rooms and the
// teachers' loads (which count only hours of existing classes) are derived from it.
void ClassTableChanged() {
    RebuildClassGrid();
    AssignHomeRooms();
    RecomputeAllTeacherLoads();
    // The write result goes to NoteDataWrite; callers see only their own return value.
    NoteDataWrite(WriteDataFile(DataFile::Classes));
}

// A class that changes its key takes its hours rows and hour blocks along; rows stored under the
// new key without a class are dropped first.
void MoveClassRows(EntityId from, EntityId to) {
    SchoolData& d = Data();
    std::vector<ClassHoursRecord> hours;
    for (const ClassHoursRecord& row : d.classHours)
        if (row.classId == from) hours.push_back(row);
    // Rows already under the new key are removed along with the old ones. The moved rows go
    // through AddClassHoursRow, so any row it refuses is lost.
    int changed = RemoveWhere(d.classHours, [&](const ClassHoursRecord& r) {
        return r.classId == from || r.classId == to;
    });
    for (ClassHoursRecord row : hours) {
        row.classId = to;
        AddClassHoursRow(row);
    }
    // changed counts only removed rows, so the file is written whenever either key had rows.
    if (changed > 0) NoteDataWrite(WriteDataFile(DataFile::ClassesHours));

    std::vector<HourBlockRecord> blocks;
    for (const HourBlockRecord& row : d.hourBlocks)
        if (row.classId == from) blocks.push_back(row);
    changed = RemoveWhere(d.hourBlocks, [&](const HourBlockRecord& r) {
        return r.classId == from || r.classId == to;
    });
    for (HourBlockRecord row : blocks) {
        row.classId = to;
        d.hourBlocks.Append(row);
    }
    if (changed > 0) NoteDataWrite(WriteDataFile(DataFile::UserHourBlocks));
}

constexpr const char* kRomanGrades[kGrades] = {"I",    "II", "III", "IV", "V",   "VI",  "VII",
                                               "VIII", "IX", "X",   "XI", "XII", "XIII"};

} // namespace

EntityId AddClass(const ClassRecord& record) {
    const EntityId id = ClassKey(record.grade, record.letter);
    // Returns 0 for an invalid grade or letter, or for a key already in use.
    if (id == 0 || FindClass(id) >= 0) return 0;
    ClassRecord row = Normalised(record, id);
    row.term1Total = row.term2Total = 0;
    if (!InsertInIdOrder(row)) return 0;
    // Totals start at 0 and are then counted from any hours rows already stored under the key,
    // since DeleteClass leaves such rows in place.
    RecomputeClassTotals(id);
    ClassTableChanged();
    return id;
}

UpdateResult UpdateClass(const ClassRecord& record) {
    auto& table = Data().classes;
    const int at = FindClass(record.id);
    if (at < 0) return UpdateResult::Failed;
    const EntityId id = ClassKey(record.grade, record.letter);
    // The new key comes from grade and letter, not from record.id, and it may collide only with
    // the class itself.
    if (id == 0 || (id != record.id && FindClass(id) >= 0)) return UpdateResult::Failed;
    const ClassRecord old = table[at];
    ClassRecord row = Normalised(record, id);
    row.term1Total = old.term1Total; // derived: never taken from a caller
    row.term2Total = old.term2Total;
    // The comparison runs after normalising, so a change only in the letter's case, or only in the
    // totals, counts as unchanged.
    if (SameBytes(old, row)) return UpdateResult::Unchanged;
    if (id == old.id) {
        table.Replace(at, row);
    } else {
        table.Remove(at);
        // Removing and reinserting keeps id order. If the insertion fails, the old record goes
        // back and nothing else is touched.
        if (!InsertInIdOrder(row)) {
            InsertInIdOrder(old);
            return UpdateResult::Failed;
        }
        // Rows move before totals, teachers and combined numbers are rebuilt, because those read
        // the rows under the new key.
        MoveClassRows(old.id, id);
        RecomputeClassTotals(id);
        AssignRowTeachers(id);
        AssignCombinedNumbers();
    }
    ClassTableChanged();
    return UpdateResult::Changed;
}

bool DeleteClass(EntityId id) {
    const int at = FindClass(id);
    if (at < 0) return false;
    // Only the class record goes; its hours rows and hour blocks stay under its key.
    Data().classes.Remove(at);
    ClassTableChanged();
    return true;
}

const char* RomanGrade(int grade) {
    return grade >= 1 && grade <= kGrades ? kRomanGrades[grade - 1] : "";
}

std::string ClassDisplayName(int grade, uint8_t letter) {
    if (grade < 1 || grade > kGrades || LetterIndex(letter) < 0) return {};
    // E.g. grade 5 with Roman grades on and style 1 gives "V", a space and the upper-case letter.
    std::string name = Lists().romanGrades ? RomanGrade(grade) : std::to_string(grade);
    const uint8_t lower = LowerLetter(letter);
    // After LowerLetter a valid letter lies at 0xE0 or above, so subtracting 0x20 gives its
    // upper-case form.
    const uint8_t upper = static_cast<uint8_t>(lower - 0x20);
    switch (Lists().letterStyle) {
    case 1:
        name += ' ';
        name += static_cast<char>(upper);
        break;
    case 2:
        name += static_cast<char>(lower);
        break;
    case 3:
        name += static_cast<char>(upper);
        break;
    default:
        name += ' ';
        name += static_cast<char>(lower);
        break;
    }
    return name;
}

void RebuildClassGrid() {
    SchoolData& d = Data();
    // The grid is cleared first so deleted or re-keyed classes leave no stale cell.
    std::memset(d.classGrid, 0, sizeof d.classGrid);
    for (const ClassRecord& row : d.classes) {
        const int index = LetterIndex(row.letter);
        // A class whose letter position is outside 0..kClassLetters-1 gets no cell.
        if (row.grade >= 1 && row.grade <= kGrades && index >= 0 && index < kClassLetters)
            d.classGrid[row.grade - 1][index] = row.id;
    }
}

EntityId ClassAt(int grade, int letterPosition) {
    if (grade < 1 || grade > kGrades || letterPosition < 0 || letterPosition >= kClassLetters)
        return 0;
    // Returns 0 for an empty cell or for any argument out of range.
    return Data().classGrid[grade - 1][letterPosition];
}

} // namespace horalis
