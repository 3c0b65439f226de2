#pragma once
// Record builders of the school tables for the fixtures: classes whose grade and letter come
// from their id (1001 is 10 а), subjects of a kind, and rows appended to the store with their
// texts as Windows-1251 bytes of UTF-8 literals.
#include "data/Records.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace horalis::testing {

// The Windows-1251 bytes of the text, cut to leave room for the NUL; the rest is cleared.
template <size_t N> void SetText(char (&field)[N], std::string_view utf8) {
    const std::string bytes = Utf8ToCp1251(utf8);
    std::memset(field, 0, N);
    std::memcpy(field, bytes.data(), std::min(bytes.size(), N - 1));
}

// Grade id / 100, letter а, б, ... for id % 100 = 1, 2, ...
inline ClassRecord MakeClass(EntityId id, uint8_t shift, EntityId homeRoom) {
    ClassRecord row{};
    row.id = id;
    row.grade = static_cast<uint8_t>(id / 100);
    row.letter = static_cast<uint8_t>(0xE0 + id % 100 - 1);
    row.shift = shift;
    row.homeRoom = homeRoom;
    return row;
}

// Difficult subjects are those of competence group 1.
inline SubjectRecord MakeSubject(EntityId id, bool easy, bool difficult, bool special) {
    SubjectRecord row{};
    row.id = id;
    row.easy = easy;
    row.competenceGroup = difficult ? 1 : 0;
    row.special = special;
    return row;
}

inline void AddClass(EntityId id, std::string_view symbol, uint8_t shift, EntityId homeRoom = 0) {
    ClassRecord row = MakeClass(id, shift, homeRoom);
    SetText(row.symbol, symbol);
    Data().classes.Append(row);
}

inline void AddSubject(EntityId id, std::string_view name) {
    SubjectRecord row{};
    row.id = id;
    SetText(row.name, name);
    Data().subjects.Append(row);
}

inline void AddTeacher(EntityId id, std::string_view name) {
    TeacherRecord row{};
    row.id = id;
    SetText(row.name, name);
    Data().teachers.Append(row);
}

} // namespace horalis::testing
