/*
 * Builds the texts that timetable views and prints put into cells. Names of classes, subjects,
 * teachers and rooms are looked up by id in Data(), gathered as items and joined with "|" into one
 * cell text. The content mask picks which of up to three items a cell shows, and the Append
 * functions push one item for each shown bit, so the lines of different cells line up. A combined
 * group is written as a grade followed by its members' class letters, with the members found from
 * the class-hours rows or else from the timetable slots. UsedPeriods and LargestPartCount measure
 * a timetable so that callers can size their rows.
 */
#include "output/TimetableCellText.h"

#include "data/AfternoonStart.h"
#include "data/ClassLetters.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <array>

namespace horalis {

namespace {

bool ValidCell(int day, int period) {
    // Days are bounded by WeekDays(), not by the array size kMaxDays.
    return day >= 0 && day < WeekDays() && period >= 0 && period < kPeriods;
}

// The member classes of a combined group as the class-hours rows name them, in table order.
std::vector<EntityId> MembersByHours(int combinedNumber) {
    std::vector<EntityId> members;
    for (const ClassHoursRecord& row : Data().classHours) {
        // Each class is taken once, at the first row that has the number.
        if (row.combinedNumber != combinedNumber) continue;
        const EntityId classId = row.classId; // packed: copied before find binds it
        if (std::find(members.begin(), members.end(), classId) == members.end())
            members.push_back(classId);
    }
    return members;
}

// The classes whose slot at day and period carries the combined number, in id order.
std::vector<EntityId> MembersBySlots(int combinedNumber, int day, int period) {
    std::vector<EntityId> members;
    if (!ValidCell(day, period)) return members;
    for (const ClassTimetable& record : Timetable().classes) {
        if (CombinedNumberOf(record.slots[day][period]) == combinedNumber) {
            members.push_back(record.classId);
        }
    }
    return members;
}

// "number name" of the record at the index; empty for -1.
template <class Table> std::string NumberAndName(const Table& table, int at) {
    if (at < 0) return {};
    // A record with number "12" and name "N" gives "12 N".
    return FixedText(table[at].number) + " " + FixedText(table[at].name);
}

bool Shows(int mask, int bit) {
    return (mask & bit) != 0;
}

} // namespace

std::string WithoutLeadingDigitsAndBlanks(const std::string& symbol) {
    size_t at = 0;
    // Strips the grade part of a class symbol: "10 a" and "10a" both give "a", and a symbol of
    // only digits and blanks gives empty.
    while (at < symbol.size() && (symbol[at] == ' ' || (symbol[at] >= '0' && symbol[at] <= '9'))) {
        ++at;
    }
    return symbol.substr(at);
}

int EffectiveContentMask(int mask) {
    // Bits other than the three content bits are dropped. A mask with none of them shows the first
    // item alone, so a cell never shows nothing.
    mask &= kContentFirst | kContentSecond | kContentThird;
    return mask != 0 ? mask : kContentFirst;
}

int ShownItemCount(int mask) {
    mask = EffectiveContentMask(mask);
    // Each bool adds 0 or 1, so the count is always 1 to 3.
    return Shows(mask, kContentFirst) + Shows(mask, kContentSecond) + Shows(mask, kContentThird);
}

std::string ClassText(EntityId classId) {
    const int at = FindClass(classId);
    return at < 0 ? std::string() : FixedText(Data().classes[at].symbol);
}

std::string SubjectText(EntityId subject, bool fullName) {
    const int at = FindSubject(subject);
    if (at < 0) return {};
    const SubjectRecord& record = Data().subjects[at];
    // The full name may be left empty in the subject dialog; the lesson then keeps its name.
    if (fullName && record.fullName[0] != '\0') return FixedText(record.fullName);
    return FixedText(record.name);
}

std::string TeacherText(EntityId teacher) {
    const int at = FindTeacher(teacher);
    return at < 0 ? std::string() : FixedText(Data().teachers[at].name);
}

std::string TeacherNumberAndName(EntityId teacher) {
    return NumberAndName(Data().teachers, FindTeacher(teacher));
}

std::string RoomText(EntityId room) {
    const int at = FindRoom(room);
    return at < 0 ? std::string() : FixedText(Data().rooms[at].number);
}

std::string RoomNumberAndName(EntityId room) {
    return NumberAndName(Data().rooms, FindRoom(room));
}

std::string CombinedGroupText(int combinedNumber, int day, int period) {
    if (combinedNumber <= 0) return {};
    std::vector<EntityId> members = MembersByHours(combinedNumber);
    // The class-hours rows are tried first; the slots at this day and period are the fallback when
    // no row has the number.
    if (members.empty()) members = MembersBySlots(combinedNumber, day, period);
    if (members.empty()) return {};
    // The grade comes from the first member even if the loop below skips that member as missing
    // from the class table. With grade 10 and symbols "10a" and "10b" the text is "10 a, b".
    std::string text = std::to_string(GradeOfClass(members.front())) + " ";
    bool first = true;
    for (EntityId member : members) {
        if (FindClass(member) < 0) continue;
        if (!first) text += ", ";
        text += WithoutLeadingDigitsAndBlanks(ClassText(member));
        first = false;
    }
    return text;
}

std::string OccupantText(const OccupancyCell& cell, int day, int period) {
    if (cell.occupant == 0) return {};
    // For a combined cell the occupant holds the combined number, not a class id.
    if (cell.flags & CellCombined) return CombinedGroupText(cell.occupant, day, period);
    return ClassText(cell.occupant);
}

int PeriodLabel(int period) {
    const int start = AfternoonStartPeriod();
    // Numbering restarts at 1 in the afternoon: with a start of 7, period 3 stays 3, while periods
    // 7 and 8 become 1 and 2.
    return period < start ? period : period - start + 1;
}

const std::string& DayName(int day) {
    // The names are converted to Windows-1251 once, on the first call; a day outside 0..kMaxDays-1
    // gets the empty string.
    static const std::array<std::string, kMaxDays> names = {
        Utf8ToCp1251("Понеделник"), Utf8ToCp1251("Вторник"), Utf8ToCp1251("Сряда"),
        Utf8ToCp1251("Четвъртък"),  Utf8ToCp1251("Петък"),   Utf8ToCp1251("Събота")};
    static const std::string none;
    return day >= 0 && day < kMaxDays ? names[static_cast<size_t>(day)] : none;
}

int OccupiedParts(const LessonSlot& slot) {
    // The count runs up to the last part with a subject, empty parts before it included: subjects
    // 5, 0, 7 in three parts give 3.
    for (int part = kLessonParts; part > 0; --part) {
        if (slot.subject[part - 1] != 0) return part;
    }
    return 0;
}

void AppendClassPartItems(std::vector<std::string>& items, const LessonSlot& slot, int part,
                          const CellTextOptions& options) {
    const int mask = EffectiveContentMask(options.contentMask);
    // An out-of-range part still pushes empty items, so the item count stays ShownItemCount and
    // the lines of several parts line up.
    const bool valid = part >= 0 && part < kLessonParts;
    if (Shows(mask, kContentFirst)) {
        items.push_back(valid ? SubjectText(slot.subject[part], options.fullSubjectNames) : "");
    }
    if (Shows(mask, kContentSecond)) {
        std::string name = valid ? TeacherText(slot.teacher[part]) : "";
        // The callback runs only on a non-empty name, and its result replaces the name.
        if (options.fitTeacherName && !name.empty()) name = options.fitTeacherName(name);
        items.push_back(std::move(name));
    }
    if (Shows(mask, kContentThird)) items.push_back(valid ? RoomText(slot.room[part]) : "");
}

void AppendOccupancyItems(std::vector<std::string>& items, int view, const OccupancyCell& cell,
                          int day, int period, int contentMask) {
    const int mask = EffectiveContentMask(contentMask);
    // A free cell still pushes one empty item for each shown bit.
    const bool free = cell.occupant == 0;
    const std::string subject = free ? "" : SubjectText(cell.subject, false);
    // A teacher's cell holds the lesson's room, a room's cell the lesson's teacher.
    const std::string other =
        free ? "" : (view == RoomsView ? TeacherText(cell.other) : RoomText(cell.other));
    // The occupant, a class or a combined group, is the first item in both views; only the order
    // of the other two differs by view.
    if (Shows(mask, kContentFirst)) items.push_back(OccupantText(cell, day, period));
    if (view == RoomsView) {
        if (Shows(mask, kContentSecond)) items.push_back(other);
        if (Shows(mask, kContentThird)) items.push_back(subject);
    } else {
        if (Shows(mask, kContentSecond)) items.push_back(subject);
        if (Shows(mask, kContentThird)) items.push_back(other);
    }
}

std::string ViewerCellText(int view, EntityId id, int day, int period,
                           const CellTextOptions& options, bool groups) {
    if (!ValidCell(day, period)) return {};
    std::vector<std::string> items;
    if (view == ClassesView) {
        const ClassTimetable* record = FindClassTimetable(id);
        if (record == nullptr) return {};
        const LessonSlot& slot = record->slots[day][period];
        // Part 0 is always written, even when it is empty. Further parts come only when groups is
        // set, and empty parts between them are skipped.
        AppendClassPartItems(items, slot, 0, options);
        const int parts = groups ? OccupiedParts(slot) : 1;
        for (int part = 1; part < parts; ++part) {
            if (slot.subject[part] != 0) AppendClassPartItems(items, slot, part, options);
        }
    } else {
        const OccupancyTimetable* record =
            view == TeachersView ? FindTeacherTimetable(id) : FindRoomTimetable(id);
        if (record == nullptr) return {};
        AppendOccupancyItems(items, view, record->cells[day][period], day, period,
                             options.contentMask);
    }
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) {
        // With two items shown, an empty cell comes out as a lone "|".
        if (i > 0) text += '|';
        text += items[i];
    }
    return text;
}

namespace {

template <class Occupied> PeriodRange RangeOf(Occupied occupied) {
    PeriodRange range;
    const int days = WeekDays();
    for (int period = 0; period < kPeriods; ++period) {
        for (int day = 0; day < days; ++day) {
            // Only whether a period is used on some day matters, so the first used day ends the
            // day loop.
            if (!occupied(day, period)) continue;
            if (range.Empty()) range.first = period;
            // The range spans from the first to the last used period, with unused periods between
            // them included.
            range.last = period;
            break;
        }
    }
    return range;
}

} // namespace

PeriodRange UsedPeriods(const ClassTimetable& record) {
    return RangeOf([&](int day, int period) { return IsOccupied(record.slots[day][period]); });
}

PeriodRange UsedPeriods(const OccupancyTimetable& record) {
    return RangeOf([&](int day, int period) { return record.cells[day][period].occupant != 0; });
}

int LargestPartCount(const ClassTimetable& record, const PeriodRange& range) {
    // The count starts at 1, so a record with no parts in the range still gives one line.
    int largest = 1;
    const int days = WeekDays();
    for (int period = range.first; period <= range.last; ++period) {
        for (int day = 0; day < days; ++day) {
            largest = std::max(largest, OccupiedParts(record.slots[day][period]));
        }
    }
    return largest;
}

} // namespace horalis
