/*
 * Supplies the duplicate checks the entity dialogs run before storing, and the reading and writing
 * of an assignment's classes text. Subject and teacher numbers are compared by integer value, room
 * numbers and subject names by text, each skipping the caller's own id. Classes texts are matched
 * against the letter part of the grade's class symbols, and TakeAssignment merges or refuses lines
 * against those already read.
 */
#include "data/RecordChecks.h"

#include "data/ClassLetters.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"

#include <cstdlib>
#include <string>

namespace horalis {
namespace {

int NumberValue(std::string_view number) {
    // atoi reads a leading integer and gives 0 when there is none, so "abc" and "0" have the same
    // value.
    return std::atoi(std::string(number).c_str());
}

template <class Table>
bool NumberValueTaken(const Table& table, std::string_view number, EntityId self) {
    const int value = NumberValue(number);
    for (const auto& row : table)
        if (row.id != self && NumberValue(FixedText(row.number)) == value) return true;
    return false;
}

bool IsBlank(char c) {
    // Space and every control byte below it count as blanks; bytes above 0x7F, such as Cyrillic
    // letters, do not.
    return static_cast<unsigned char>(c) <= 0x20;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

} // namespace

bool SubjectNumberRepeated(std::string_view number, EntityId self) {
    return NumberValueTaken(Data().subjects, number, self);
}

bool SubjectNameRepeated(std::string_view name, EntityId self) {
    const std::string wanted = ToLower1251(name);
    for (const SubjectRecord& row : Data().subjects)
        if (row.id != self && ToLower1251(FixedText(row.name)) == wanted) return true;
    return false;
}

bool TeacherNumberRepeated(std::string_view number, EntityId self) {
    return NumberValueTaken(Data().teachers, number, self);
}

bool RoomNumberRepeated(std::string_view number, EntityId self) {
    for (const RoomRecord& row : Data().rooms)
        if (row.id != self && FixedText(row.number) == number) return true;
    return false;
}

std::string SymbolLetterPart(std::string_view symbol) {
    // Grades shown as Roman numerals lead with I, V and X; class letters are Cyrillic.
    size_t at = 0;
    // Stops at the first other byte, so "XI б" gives "б", and a symbol made only of these bytes
    // gives an empty string.
    while (at < symbol.size() &&
           (IsBlank(symbol[at]) || (symbol[at] >= '0' && symbol[at] <= '9') || symbol[at] == 'I' ||
            symbol[at] == 'V' || symbol[at] == 'X'))
        ++at;
    return std::string(symbol.substr(at));
}

std::string ClassesText(int grade, const uint8_t (&letters)[kLetterSetSize]) {
    std::string text;
    for (const ClassRecord& row : Data().classes) {
        if (row.grade != grade || !HasLetter(letters, row.letter)) continue;
        if (!text.empty()) text += ", ";
        text += SymbolLetterPart(FixedText(row.symbol));
    }
    return text;
}

bool ParseClassesText(int grade, std::string_view text, uint8_t (&letters)[kLetterSetSize]) {
    // Letters are cleared first, so on a false return they hold only the pieces matched before the
    // failing one.
    for (uint8_t& l : letters) l = 0;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view piece = TrimBlanks(text.substr(0, comma));
        // After the last comma the rest is empty, so a trailing comma ends the loop without an
        // extra piece.
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
        if (piece.empty()) continue;
        const std::string wanted = ToLower1251(piece);
        bool found = false;
        for (const ClassRecord& row : Data().classes) {
            if (row.grade != grade) continue;
            if (ToLower1251(SymbolLetterPart(FixedText(row.symbol))) != wanted) continue;
            AddLetter(letters, row.letter);
            found = true;
            break;
        }
        if (!found) return false;
    }
    return true;
}

AssignmentTake TakeAssignment(std::vector<TeacherHoursRecord>& rows,
                              const TeacherHoursRecord& row) {
    // Any shared letter with an earlier row of the subject and grade, combined or not, refuses the
    // whole row and leaves rows unchanged.
    for (const TeacherHoursRecord& earlier : rows) {
        if (earlier.subject != row.subject || earlier.grade != row.grade) continue;
        for (uint8_t letter : row.letters)
            if (letter != 0 && HasLetter(earlier.letters, letter)) return AssignmentTake::Repeated;
    }
    // An ordinary row joins the first earlier ordinary row of its subject and grade: earlier 5 а
    // plus new 5 б leaves one row with а and б; combined rows are always appended.
    if (!row.combined) {
        for (TeacherHoursRecord& earlier : rows) {
            if (earlier.subject != row.subject || earlier.grade != row.grade || earlier.combined)
                continue;
            for (uint8_t letter : row.letters)
                if (letter != 0) AddLetter(earlier.letters, letter);
            return AssignmentTake::Merged;
        }
    }
    rows.push_back(row);
    return AssignmentTake::Appended;
}

} // namespace horalis
