/*
 * Shared fixture and record builders for the school data tests. SchoolDataTest resets the
 * in-memory tables, school settings and list settings both before and after each test, so nothing
 * carries over from one test to the next. Text goes from UTF-8 literals into the fixed-size
 * Windows-1251 record fields through W and Put, and comes back through U and LettersOf for
 * comparison. DataFileExists and TableCount let a test compare what is on disk with what is in
 * memory, and WriteCsv prepares input files. Each builder starts from a zero-initialised record,
 * so any field it does not set is 0.
 */
#pragma once
// Fixtures and record builders of the school data tests: every test runs in its own temporary
// program folder with the default settings and empty tables.
#include "data/ConfigFiles.h"
#include "data/DataFiles.h"
#include "data/Records.h"
#include "data/SchoolData.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/ProgramFolderTest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace horalis::sdtest {

// Windows-1251 bytes of a UTF-8 literal.
inline std::string W(std::string_view utf8) {
    return Utf8ToCp1251(utf8);
}
// Takes the first byte of the converted text. Windows-1251 uses one byte per letter, so a single
// Cyrillic letter fits a one-byte field.
inline uint8_t L(std::string_view utf8Letter) {
    return static_cast<uint8_t>(W(utf8Letter)[0]);
}
// UTF-8 of a record's text field.
template <size_t N> std::string U(const char (&field)[N]) {
    // strnlen stops at N, so a field filled to its last byte with no terminator is still read
    // within bounds.
    return Cp1251ToUtf8(std::string_view(field, strnlen(field, N)));
}

// Copies at most N-1 bytes and zero-fills the rest, so the field always ends in 0 and longer text
// is cut; with N of 3, "ABCD" becomes 'A', 'B', 0.
template <size_t N> void Put(char (&field)[N], std::string_view utf8) {
    const std::string bytes = W(utf8);
    for (size_t i = 0; i < N; ++i) field[i] = i + 1 < N && i < bytes.size() ? bytes[i] : 0;
}

// Unlike Put, every byte may hold a letter and no terminator is kept; LettersOf stops at the first
// 0 or at the end of the set.
inline void PutLetters(uint8_t (&set)[kLetterSetSize], std::string_view utf8) {
    const std::string bytes = W(utf8);
    for (size_t i = 0; i < kLetterSetSize; ++i)
        set[i] = i < bytes.size() ? static_cast<uint8_t>(bytes[i]) : 0;
}

inline std::string LettersOf(const uint8_t (&set)[kLetterSetSize]) {
    std::string bytes;
    for (int i = 0; i < kLetterSetSize && set[i] != 0; ++i) bytes += static_cast<char>(set[i]);
    return Cp1251ToUtf8(bytes);
}

// Tests pass id 0 when AddSubject should choose the id.
inline SubjectRecord Subject(EntityId id, std::string_view number, std::string_view name) {
    SubjectRecord r{};
    r.id = id;
    Put(r.number, number);
    Put(r.name, name);
    r.colour = kNoColour;
    return r;
}

// Grade and shift are cut to one byte, and the letter is stored as its single Windows-1251 byte.
inline ClassRecord Class(int grade, std::string_view letter, int shift = 0, EntityId homeRoom = 0) {
    ClassRecord r{};
    r.grade = static_cast<uint8_t>(grade);
    r.letter = L(letter);
    r.shift = static_cast<uint8_t>(shift);
    r.homeRoom = homeRoom;
    return r;
}

inline TeacherRecord Teacher(std::string_view number, std::string_view name) {
    TeacherRecord r{};
    Put(r.number, number);
    Put(r.name, name);
    r.colour = kNoColour;
    return r;
}

inline RoomRecord Room(std::string_view number, std::string_view name = "Стая") {
    RoomRecord r{};
    Put(r.number, number);
    Put(r.name, name);
    r.colour = kNoColour;
    return r;
}

inline ClassHoursRecord Hours(EntityId classId, int block, EntityId subject, int term1,
                              int term2 = 0) {
    ClassHoursRecord r{};
    r.classId = classId;
    r.block = static_cast<uint8_t>(block);
    r.subject = subject;
    r.term1Hours = static_cast<uint8_t>(term1);
    r.term2Hours = static_cast<uint8_t>(term2);
    return r;
}

inline TeacherHoursRecord Assignment(EntityId teacher, EntityId subject, int grade,
                                     std::string_view letters, bool combined = false) {
    TeacherHoursRecord r{};
    r.teacher = teacher;
    r.subject = subject;
    r.grade = static_cast<uint8_t>(grade);
    PutLetters(r.letters, letters);
    r.combined = combined ? 1 : 0;
    return r;
}

// A Windows-1251 CSV file of the data folder from UTF-8 lines (CR LF after each).
inline void WriteCsv(DataFile kind, std::initializer_list<std::string_view> lines) {
    std::string bytes;
    // CR LF follows every line, including the last one.
    for (std::string_view line : lines) bytes += W(line) + "\r\n";
    // A failed write ends only this helper, but the calling test is still marked as failed.
    ASSERT_TRUE(WriteFileAtomically(DataFilePath(kind), bytes));
}

inline bool DataFileExists(DataFile kind) {
    return FileExists(DataFilePath(kind));
}

// The number of rows of the store table that a data file holds.
inline int TableCount(DataFile kind) {
    const SchoolData& d = Data();
    switch (kind) {
    case DataFile::Subjects:
        return d.subjects.Count();
    case DataFile::SubjectGroups:
        return d.subjectGroups.Count();
    case DataFile::Plans:
        return d.plans.Count();
    case DataFile::PlansHours:
        return d.planHours.Count();
    case DataFile::Classes:
        return d.classes.Count();
    case DataFile::ClassesHours:
        return d.classHours.Count();
    case DataFile::UserHourBlocks:
        return d.hourBlocks.Count();
    case DataFile::Teachers:
        return d.teachers.Count();
    case DataFile::TeachersHours:
        return d.teacherHours.Count();
    case DataFile::Rooms:
        return d.rooms.Count();
    case DataFile::RoomsTeachers:
        return d.roomTeachers.Count();
    case DataFile::RoomsSubjects:
        return d.roomSubjects.Count();
    case DataFile::ClassGroups:
        return d.classGroups.Count();
    case DataFile::ClassGroupsTeachers:
        return d.classGroupTeachers.Count();
    }
    // Any kind not listed above gives -1.
    return -1;
}

// The ids of a table in table order.
template <class Record> std::vector<EntityId> Ids(const RecordTable<Record>& table) {
    std::vector<EntityId> ids;
    for (const Record& r : table) ids.push_back(EntityId{r.id});
    return ids;
}

// Empty tables, default settings, and a program folder of its own under /tmp.
class SchoolDataTest : public testing::ProgramFolderTest {
protected:
    SchoolDataTest() : ProgramFolderTest("horalis-schooldata", true) {}
    void SetUp() override {
        // If the base setup fails, SetUp stops here, before any shared state is reset.
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        // Data(), School() and Lists() are shared by all tests, so each one goes back to empty
        // tables and default settings.
        ResetSchoolData();
        School() = DefaultSchoolSettings();
        Lists() = DefaultListSettings();
    }
    void TearDown() override {
        // Resetting again before the base teardown keeps one test's tables and settings from
        // reaching the next test.
        ResetSchoolData();
        School() = DefaultSchoolSettings();
        Lists() = DefaultListSettings();
        ProgramFolderTest::TearDown();
    }
    // Manual numbering keeps the numbers the tests give.
    void ManualNumbering() {
        Lists().autoNumberSubjects = 0;
        Lists().autoNumberTeachers = 0;
    }
};

} // namespace horalis::sdtest
