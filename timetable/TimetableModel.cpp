// The store itself: the three sorted arrays, their lookups and insertions, the reset from the
// school data and the class header.
#include "timetable/TimetableModel.h"

#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "timetable/TimetableFiles.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace horalis {

namespace {

EntityId IdOf(const ClassTimetable& record) {
    return record.classId;
}
EntityId IdOf(const OccupancyTimetable& record) {
    return record.id;
}

// Bisection over an array sorted by ascending unsigned id. Teachers and rooms are mostly
// numbered 1, 2, 3...; one probe where a gapless numbering would put the id finds them at once.
template <class Record> int BisectById(const std::vector<Record>& records, EntityId id) {
    if (id == 0 || records.empty()) return -1;
    int lo = 0;
    int hi = static_cast<int>(records.size());
    const EntityId firstId = IdOf(records.front());
    if (id < firstId) return -1;
    if (id - firstId < hi && IdOf(records[static_cast<size_t>(id - firstId)]) == id) {
        return id - firstId;
    }
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        const EntityId found = IdOf(records[static_cast<size_t>(mid)]);
        if (found == id) return mid;
        if (id < found) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return -1;
}

// The position where each id was last found. The arrangement and the optimisers look the same
// few hundred ids up millions of times, so a remembered position, checked against the record
// it points at, saves the bisection; an insertion or a reload that moves a record only makes
// the check fail once. Relaxed atomics: a lookup on another thread may race with this one.
struct PositionHints {
    std::atomic<uint16_t> at[65536];
};

template <class Record>
int IndexById(const std::vector<Record>& records, EntityId id, PositionHints& hints) {
    const size_t hint = hints.at[id].load(std::memory_order_relaxed);
    if (id != 0 && hint < records.size() && IdOf(records[hint]) == id) {
        return static_cast<int>(hint);
    }
    const int found = BisectById(records, id);
    if (found >= 0) hints.at[id].store(static_cast<uint16_t>(found), std::memory_order_relaxed);
    return found;
}

PositionHints classHints;
PositionHints teacherHints;
PositionHints roomHints;

// Scans from the end while the stored id is not smaller: an equal id is replaced in place,
// otherwise the record goes after the last smaller id.
template <class Record> int StoreSorted(std::vector<Record>& records, const Record& record) {
    const EntityId id = IdOf(record);
    if (id == 0) return -1; // a record of id 0 could never be found again
    int position = static_cast<int>(records.size());
    while (position > 0 && IdOf(records[static_cast<size_t>(position - 1)]) >= id) {
        if (IdOf(records[static_cast<size_t>(position - 1)]) == id) {
            records[static_cast<size_t>(position - 1)] = record;
            return position - 1;
        }
        --position;
    }
    records.insert(records.begin() + position, record);
    return position;
}

template <class Record>
Record* RecordById(std::vector<Record>& records, EntityId id, PositionHints& hints) {
    const int index = IndexById(records, id, hints);
    return index < 0 ? nullptr : &records[static_cast<size_t>(index)];
}

} // namespace

// At namespace scope (constant-initialised, so usable from any static initialiser): the store is
// reached millions of times per arrangement, and a function-local static pays a guard check on
// every call.
namespace {
constinit TimetableModel theModel;
} // namespace

TimetableModel& Timetable() {
    return theModel;
}

void ClearTimetableStore() {
    Timetable() = TimetableModel{};
    ForgetTimetableLoads();
}

int WeekDays() {
    const int days = Settings().DaysPerWeek;
    return days >= 4 && days <= kMaxDays ? days : 5;
}

int IndexOfClassTimetable(EntityId id) {
    return IndexById(Timetable().classes, id, classHints);
}
int IndexOfTeacherTimetable(EntityId id) {
    return IndexById(Timetable().teachers, id, teacherHints);
}
int IndexOfRoomTimetable(EntityId id) {
    return IndexById(Timetable().rooms, id, roomHints);
}

ClassTimetable* FindClassTimetable(EntityId id) {
    return RecordById(Timetable().classes, id, classHints);
}
TeacherTimetable* FindTeacherTimetable(EntityId id) {
    return RecordById(Timetable().teachers, id, teacherHints);
}
RoomTimetable* FindRoomTimetable(EntityId id) {
    return RecordById(Timetable().rooms, id, roomHints);
}

int StoreClassTimetable(const ClassTimetable& record) {
    if (FindClass(record.classId) < 0) return -1;
    const int position = StoreSorted(Timetable().classes, record);
    if (position >= 0) RefreshClassHeader(record.classId);
    return position;
}

int StoreTeacherTimetable(const TeacherTimetable& record) {
    return StoreSorted(Timetable().teachers, record);
}

int StoreRoomTimetable(const RoomTimetable& record) {
    return StoreSorted(Timetable().rooms, record);
}

namespace {

// Sorts records appended in table order by id once and keeps, of equal ids, the last one (as a
// store of each in turn would have); records of id 0 go. One pass instead of an insertion per
// record: an insertion moves every record after it, each of them 720 bytes or more.
template <class Record> void SortById(std::vector<Record>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return IdOf(a) < IdOf(b); });
    size_t kept = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        if (IdOf(records[i]) == 0) continue;
        if (i + 1 < records.size() && IdOf(records[i + 1]) == IdOf(records[i])) continue;
        if (kept != i) records[kept] = records[i];
        ++kept;
    }
    records.resize(kept);
}

} // namespace

void ResetTimetableModel() {
    TimetableModel& model = Timetable();
    const SchoolData& data = Data();
    model.classes.clear();
    model.teachers.clear();
    model.rooms.clear();
    model.classes.reserve(static_cast<size_t>(data.classes.Count()));
    model.teachers.reserve(static_cast<size_t>(data.teachers.Count()));
    model.rooms.reserve(static_cast<size_t>(data.rooms.Count()));

    ClassTimetable emptyClass{};
    for (const ClassRecord& row : data.classes) {
        emptyClass.classId = row.id;
        model.classes.push_back(emptyClass);
    }
    OccupancyTimetable emptyView{};
    for (const TeacherRecord& row : data.teachers) {
        emptyView.id = row.id;
        model.teachers.push_back(emptyView);
    }
    for (const RoomRecord& row : data.rooms) {
        emptyView.id = row.id;
        model.rooms.push_back(emptyView);
    }
    SortById(model.classes);
    SortById(model.teachers);
    SortById(model.rooms);
    for (const ClassTimetable& record : model.classes) RefreshClassHeader(record.classId);
}

void RefreshClassHeader(EntityId classId) {
    const int row = FindClass(classId);
    ClassTimetable* record = FindClassTimetable(classId);
    if (row < 0 || record == nullptr) return;
    const ClassRecord& source = Data().classes[row];

    const uint8_t ownBits = TimetableAfternoon | TimetableZeroHours | TimetableFreeFirstHours;
    uint8_t flags = record->flags & static_cast<uint8_t>(~ownBits);
    record->afternoon = source.shift != 0 ? 1 : 0;
    record->zeroHoursAllowed = source.zeroHoursAllowed != 0 ? 1 : 0;
    record->freeFirstHoursAllowed = source.freeFirstHoursAllowed != 0 ? 1 : 0;
    if (record->afternoon) flags |= TimetableAfternoon;
    if (record->zeroHoursAllowed) flags |= TimetableZeroHours;
    if (record->freeFirstHoursAllowed) flags |= TimetableFreeFirstHours;
    record->flags = flags;
    record->homeRoom = FindRoom(source.homeRoom) >= 0 ? source.homeRoom : 0;
    UpdateDayStatistics(*record);
}

void UpdateDayStatistics(ClassTimetable& record) {
    // Days beyond the week are zeroed too, so no value read from a file survives.
    std::memset(record.firstPeriod, 0, sizeof record.firstPeriod);
    std::memset(record.endPeriod, 0, sizeof record.endPeriod);
    std::memset(record.lessons, 0, sizeof record.lessons);
    std::memset(record.gaps, 0, sizeof record.gaps);
    record.totalLessons = 0;
    record.totalGaps = 0;
    record.maxLessonsPerDay = 0;
    record.averageDown = 0;
    record.averageUp = 0;

    const int days = WeekDays();
    const int shiftStart = ShiftStartPeriod(record);
    int totalLessons = 0;
    int totalGaps = 0;
    for (int day = 0; day < days; ++day) {
        int first = 0;
        int end = 0;
        FindDayBounds(record, 0, day, first, end);
        if (end == 0) continue;
        int lessons = 0;
        int gaps = shiftStart < first ? first - shiftStart : 0;
        for (int period = first; period < end; ++period) {
            if (IsOccupied(record.slots[day][period])) {
                ++lessons;
            } else {
                ++gaps;
            }
        }
        record.firstPeriod[day] = static_cast<uint8_t>(first);
        record.endPeriod[day] = static_cast<uint8_t>(end);
        record.lessons[day] = static_cast<uint8_t>(lessons);
        record.gaps[day] = static_cast<uint8_t>(gaps);
        totalLessons += lessons;
        totalGaps += gaps;
        if (lessons > record.maxLessonsPerDay)
            record.maxLessonsPerDay = static_cast<uint8_t>(lessons);
    }
    record.totalLessons = static_cast<uint8_t>(totalLessons);
    record.totalGaps = static_cast<uint8_t>(totalGaps);
    if (totalLessons != 0) {
        record.averageDown = static_cast<uint8_t>(totalLessons / days);
        record.averageUp = static_cast<uint8_t>(record.averageDown + (totalLessons % days ? 1 : 0));
    }
}

} // namespace horalis
