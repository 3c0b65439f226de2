#pragma once
// The timetable store as raw bytes, so a test can tell that an operation left it exactly as it was.
#include "timetable/TimetableModel.h"

#include <string>

namespace horalis::testing {

inline std::string TimetableStoreBytes() {
    const TimetableModel& store = Timetable();
    std::string bytes;
    auto add = [&](const auto& array) {
        bytes.append(reinterpret_cast<const char*>(array.data()), array.size() * sizeof(array[0]));
    };
    add(store.classes);
    add(store.teachers);
    add(store.rooms);
    return bytes;
}

} // namespace horalis::testing
