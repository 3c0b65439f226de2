#pragma once
// An independent check of the final store's rooms for the tests: every room holds at most one
// lesson at a time, that is one class's lesson or one combined lesson (the same combined number,
// subject and teacher in every class that shares the room).
#include "timetable/TimetableModel.h"
#include "timetable/TimetableRecords.h"

#include <map>
#include <string>
#include <tuple>

namespace horalis::testing {

// The first room found holding two different lessons, as "room R on day D, period P", or "".
inline std::string DoubleBookedRoom() {
    std::map<std::tuple<int, int, EntityId>, std::tuple<int, EntityId, EntityId>> held;
    for (const ClassTimetable& record : Timetable().classes) {
        for (int day = 0; day < WeekDays(); ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const LessonSlot& slot = record.slots[day][period];
                const int combined = CombinedNumberOf(slot);
                for (int part = 0; part < kLessonParts; ++part) {
                    const EntityId room = slot.room[part];
                    if (slot.subject[part] == 0 || room == 0) continue;
                    const auto lesson = std::tuple{combined != 0 ? combined : 1000 + record.classId,
                                                   EntityId{slot.subject[part]},
                                                   EntityId{slot.teacher[part]}};
                    const auto [at, added] = held.emplace(std::tuple{day, period, room}, lesson);
                    if (!added && at->second != lesson) {
                        return "room " + std::to_string(room) + " on day " + std::to_string(day) +
                               ", period " + std::to_string(period);
                    }
                }
            }
        }
    }
    return "";
}

} // namespace horalis::testing
