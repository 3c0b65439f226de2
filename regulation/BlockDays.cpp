#include "regulation/BlockDays.h"

#include "data/ArrangementSettings.h"
#include "data/Lookups.h"
#include "timetable/AutoPlacement.h"
#include "timetable/TimetableModel.h"

#include <algorithm>
#include <functional>

namespace horalis {

namespace {

void SortDescending(DayPattern& pattern) {
    std::sort(pattern.begin(), pattern.end(), std::greater<int>());
}

int NonZeroBlocks(const DayPattern& pattern) {
    return static_cast<int>(std::count_if(pattern.begin(), pattern.end(), [](int b) { return b; }));
}

// The class's own hour blocks of the subject: each pair gives its size count times, up to one
// block per school day. Returns the number of blocks.
int UserBlockPattern(EntityId classId, EntityId subject, int days, DayPattern& pattern) {
    pattern.fill(0);
    const HourBlockRecord* blocks = HourBlocksOf(classId, subject);
    if (blocks == nullptr) return 0;
    int count = 0;
    for (int pair = 0; pair < kHourBlockPairs; ++pair) {
        for (int n = 0; n < blocks->counts[pair] && blocks->sizes[pair] != 0 && count < days; ++n) {
            pattern[count++] = blocks->sizes[pair];
        }
    }
    // Pairs may be entered in any order; blocks are placed largest first.
    SortDescending(pattern);
    return count;
}

// A lesson given once per group takes each block twice: first the blocks are merged until at
// most half the week's days are used, then every block is repeated.
void DoublePattern(DayPattern& pattern, int days) {
    while (NonZeroBlocks(pattern) > days / 2) {
        const int last = NonZeroBlocks(pattern) - 1;
        pattern[last - 1] += 1;
        pattern[last] -= 1;
        SortDescending(pattern);
    }
    const int blocks = NonZeroBlocks(pattern);
    for (int i = 0; i < blocks; ++i) pattern[blocks + i] = pattern[i];
    SortDescending(pattern);
}

} // namespace

int PlanBlockDays(const ClassTimetable& record, EntityId subject, int hours, bool doubled,
                  DayPattern& pattern) {
    const int days = WeekDays();
    int kind = LayoutOfClassSubject(record.classId, subject);
    if (kind == BlockingUserBlocks &&
        UserBlockPattern(record.classId, subject, days, pattern) == 0) {
        kind = BlockingEven;
    }
    if (kind != BlockingUserBlocks) MakeDayPattern(hours, days, kind, pattern);
    if (doubled) DoublePattern(pattern, days);

    int perDay[kMaxDays] = {};
    int placed = 0;
    int freeDays = 0;
    for (int day = 0; day < days; ++day) {
        for (const LessonSlot& slot : record.slots[day]) perDay[day] += slot.subject[0] == subject;
        placed += perDay[day];
        freeDays += perDay[day] == 0;
    }
    if (placed == 0) return hours;
    // A lesson given once per group takes every block twice: what is placed counts against the
    // doubled hours, or the second half of the pattern would never be placed.
    int wanted = hours;
    if (doubled) {
        wanted = 0;
        for (int block : pattern) wanted += block;
    }
    if (placed >= wanted || freeDays == 0) return 0;

    // Blocks that already stand on some day as a whole are done.
    for (int& block : pattern) {
        if (block == 0) continue;
        for (int day = 0; day < days; ++day) {
            if (perDay[day] != block) continue;
            block = 0;
            perDay[day] = 0;
            break;
        }
    }
    // Hours placed in a shape no block has: spread the rest over the free days afresh.
    if (std::any_of(perDay, perDay + days, [](int n) { return n != 0; })) {
        MakeDayPattern(wanted - placed, freeDays, kind == BlockingUserBlocks ? BlockingEven : kind,
                       pattern);
    }
    return wanted - placed;
}

int PlacePatternBlocks(ClassTimetable& record, const LessonSlot& content, int hours, int threshold,
                       bool doubled) {
    if (content.subject[0] == 0 || hours <= 0) return 0;
    DayPattern pattern{};
    if (PlanBlockDays(record, content.subject[0], hours, doubled, pattern) == 0) return 0;
    int placed = 0;
    const int days = WeekDays();
    for (int i = 0; i < days; ++i) {
        const int block = pattern[i];
        if (block > 0 && block >= threshold && PlaceLessonAutomatically(record, block, content)) {
            ++placed;
        }
    }
    return placed;
}

} // namespace horalis
