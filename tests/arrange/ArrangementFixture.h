#pragma once
// Schools for the arrangement tests, each in a program folder of its own: a small school built
// in memory (two junior afternoon classes, three senior morning classes, two combined groups,
// group lessons, blocks of several subjects, user hour blocks, home and specialised rooms) and
// the demo school of examples/demo-school. HoursLedger checks the promise of an attempt: every
// hour a class should have is in its timetable, or the arrangement log lists it.
#include "regulation/BlockDays.h"
#include "data/ArrangementLog.h"
#include "data/ArrangementSettings.h"
#include "data/ClassHours.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "data/SchoolDataLoad.h"
#include "data/TableOrder.h"
#include "platform/Codec1251.h"
#include "platform/Files.h"
#include "platform/ProgramFolder.h"
#include "tests/support/ProgramFolderTest.h"
#include "tests/support/SchoolRecords.h"
#include "tests/support/TestFolders.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace horalis::testing {

// Junior classes learn in the afternoon, seniors in the morning.
constexpr EntityId k5a = 501, k5b = 502, k10a = 1001, k10b = 1002, k10c = 1003;

enum Subject : EntityId {
    kMaths = 1,
    kBulgarian,
    kHistory,
    kGeography,
    kPhysics,
    kChemistry,
    kMusic,
    kArt,
    kSport,
    kEnglish,
    kGerman,
    kInformatics,
    kClassHour,
    kProgramming,
    kBusiness,
    kReading
};
enum Teacher : EntityId {
    kPrimaryA = 31,
    kPrimaryB,
    kMathsTeacher,
    kBulgarianTeacher,
    kHistoryTeacher,
    kScienceTeacher,
    kArtsTeacher,
    kSportTeacher,
    kEnglishTeacher,
    kGermanTeacher,
    kComputingTeacher,
    kEnglishTeacher2
};
enum Room : EntityId {
    kHome1 = 61,
    kHome2,
    kHome3,
    kLab,
    kComputerRoom,
    kComputerRoom2,
    kGym,
    kGround
};

inline void AddRoomRow(EntityId id, const char* number) {
    RoomRecord row{};
    row.id = id;
    SetText(row.number, number);
    Data().rooms.Append(row);
}

// A class-hours row as the data layer leaves it (teachers and combined number filled in).
struct HoursRow {
    uint8_t block;
    EntityId subject;
    uint8_t hours;
    uint8_t layout = BlockingEven;
    uint8_t roomKind = RoomKindNone;
    EntityId teacher = 0;
    EntityId secondTeacher = 0;
    uint8_t groups = 0;
    uint8_t combined = 0;
};

inline void AddHours(EntityId classId, const HoursRow& spec) {
    ClassHoursRecord row{};
    row.classId = classId;
    row.block = spec.block;
    row.subject = spec.subject;
    row.term1Hours = row.term2Hours = spec.hours;
    row.groups = spec.groups;
    row.layout = spec.layout;
    row.roomKind = spec.roomKind;
    row.teachers[0] = spec.teacher;
    row.teachers[1] = spec.secondTeacher;
    row.combinedNumber = spec.combined;
    Data().classHours.Append(row);
}

// The small school: 5 а and 5 б with their primary teachers (afternoon), 10 а, 10 б and 10 в
// with subject teachers (morning). 10 а and 10 б learn programming together (group 1), 10 б and
// 10 в business (group 2). Informatics is taught in two groups by one teacher alone, English in
// two groups by two teachers, and 10 в has English and German side by side in one block.
inline void BuildSmallArrangementSchool() {
    ResetSchoolData();
    const std::pair<EntityId, const char*> subjects[] = {{kMaths, "Математика"},
                                                         {kBulgarian, "Български"},
                                                         {kHistory, "История"},
                                                         {kGeography, "География"},
                                                         {kPhysics, "Физика"},
                                                         {kChemistry, "Химия"},
                                                         {kMusic, "Музика"},
                                                         {kArt, "Изобразително"},
                                                         {kSport, "Физкултура"},
                                                         {kEnglish, "Английски"},
                                                         {kGerman, "Немски"},
                                                         {kInformatics, "Информатика"},
                                                         {kClassHour, "Час на класа"},
                                                         {kProgramming, "Програмиране"},
                                                         {kBusiness, "Предприемачество"},
                                                         {kReading, "Четене"}};
    for (const auto& [id, name] : subjects) AddSubject(id, name);
    const std::pair<EntityId, const char*> teachers[] = {
        {kPrimaryA, "Начална А"},       {kPrimaryB, "Начална Б"},
        {kMathsTeacher, "Иванова"},     {kBulgarianTeacher, "Петрова"},
        {kHistoryTeacher, "Стоянов"},   {kScienceTeacher, "Колев"},
        {kArtsTeacher, "Маринова"},     {kSportTeacher, "Георгиев"},
        {kEnglishTeacher, "Смит"},      {kGermanTeacher, "Мюлер"},
        {kComputingTeacher, "Николов"}, {kEnglishTeacher2, "Джонс"}};
    for (const auto& [id, name] : teachers) AddTeacher(id, name);
    const std::pair<EntityId, const char*> rooms[] = {
        {kHome1, "101"},        {kHome2, "102"},         {kHome3, "103"}, {kLab, "201"},
        {kComputerRoom, "202"}, {kComputerRoom2, "203"}, {kGym, "301"},   {kGround, "302"}};
    for (const auto& [id, number] : rooms) AddRoomRow(id, number);
    SchoolData& data = Data();
    data.roomSubjects.Append(RoomLink{kLab, kPhysics});
    data.roomSubjects.Append(RoomLink{kLab, kChemistry});
    data.roomSubjects.Append(RoomLink{kComputerRoom, kInformatics});
    data.roomSubjects.Append(RoomLink{kComputerRoom, kProgramming});
    data.roomSubjects.Append(RoomLink{kComputerRoom2, kInformatics});
    data.roomSubjects.Append(RoomLink{kGym, kSport});
    data.roomSubjects.Append(RoomLink{kGround, kSport});
    // Home rooms take the lessons held in the class's own room only.
    for (EntityId room : {kHome1, kHome2, kHome3}) {
        for (EntityId subject : {kMaths, kBulgarian, kReading, kBusiness}) {
            data.roomSubjects.Append(RoomLink{room, subject});
        }
    }

    AddClass(k5a, "5 а", 1, kHome1);
    AddClass(k5b, "5 б", 1, kHome2);
    AddClass(k10a, "10 а", 0, kHome1);
    AddClass(k10b, "10 б", 0, kHome2);
    AddClass(k10c, "10 в", 0, kHome3);

    for (const auto& [classId, primary] : {std::pair{k5a, kPrimaryA}, std::pair{k5b, kPrimaryB}}) {
        AddHours(classId, {1, kMaths, 4, BlockingEven, RoomKindClassRoom, primary});
        AddHours(classId, {2, kBulgarian, 5, BlockingEven, RoomKindClassRoom, primary});
        AddHours(classId, {3, kReading, 3, BlockingOnceWeekly, RoomKindClassRoom, primary});
        AddHours(classId, {4, kMusic, 1, BlockingEven, RoomKindNone, kArtsTeacher});
        AddHours(classId, {5, kArt, 2, BlockingDoubles, RoomKindNone, kArtsTeacher});
        AddHours(classId, {6, kSport, 2, BlockingEven, RoomKindSpecialised, kSportTeacher});
        AddHours(classId, {7, kClassHour, 1, BlockingEven, RoomKindNone, primary});
    }
    const EntityId seniors[] = {k10a, k10b, k10c};
    for (EntityId classId : seniors) {
        AddHours(classId, {1, kMaths, 4, BlockingOneDouble, RoomKindClassRoom, kMathsTeacher});
        AddHours(classId, {2, kBulgarian, 3, BlockingEven, RoomKindClassRoom, kBulgarianTeacher});
        AddHours(classId, {3, kHistory, 2, BlockingEven, RoomKindNone, kHistoryTeacher});
        AddHours(classId, {4, kGeography, 2, BlockingUserBlocks, RoomKindNone, kHistoryTeacher});
        AddHours(classId, {5, kPhysics, 2, BlockingDoubles, RoomKindSpecialised, kScienceTeacher});
        AddHours(classId,
                 {6, kChemistry, 3, BlockingOnceWeekly, RoomKindSpecialised, kScienceTeacher});
        AddHours(classId, {7, kSport, 2, BlockingEven, RoomKindSpecialised, kSportTeacher});
        if (classId == k10c) {
            // English and German side by side, each for half the class.
            AddHours(classId, {8, kEnglish, 3, BlockingEven, RoomKindNone, kEnglishTeacher});
            AddHours(classId, {8, kGerman, 3, BlockingEven, RoomKindNone, kGermanTeacher});
        } else {
            AddHours(classId, {8, kEnglish, 3, BlockingEven, RoomKindNone, kEnglishTeacher,
                               kEnglishTeacher2, 2});
        }
        // One teacher for both groups: each block is given twice.
        AddHours(classId,
                 {9, kInformatics, 3, BlockingEven, RoomKindSpecialised, kComputingTeacher, 0, 2});
        AddHours(classId, {10, kClassHour, 1, BlockingEven, RoomKindNone, kBulgarianTeacher});
        if (classId != k10c) {
            AddHours(classId, {11, kProgramming, 2, BlockingDoubles, RoomKindSpecialised,
                               kComputingTeacher, 0, 0, 1});
        }
        if (classId != k10a) {
            AddHours(classId,
                     {12, kBusiness, 1, BlockingEven, RoomKindClassRoom, kHistoryTeacher, 0, 0, 2});
        }
    }
    // Geography of the seniors in the user's own blocks: one block of two hours.
    for (EntityId classId : seniors) {
        HourBlockRecord blocks{};
        blocks.classId = classId;
        blocks.subject = kGeography;
        blocks.counts[0] = 1;
        blocks.sizes[0] = 2;
        data.hourBlocks.Append(blocks);
    }
}

// A program folder in /tmp holding "Data" (the small school) or a copy of the demo school.
class ArrangementTest : public ProgramFolderTest {
protected:
    ArrangementTest() : ProgramFolderTest("arrangement-test") {}
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProgramFolderTest::SetUp());
        ResetConfigRecords();
        ResetArrangementSettings();
    }
    void TearDown() override {
        ClearTimetableStore();
        ReleaseSchoolData();
        ResetArrangementSettings();
        ResetConfigRecords();
        ProgramFolderTest::TearDown();
    }

    void UseSmallSchool() {
        ASSERT_TRUE(MakeFolders(DataFolder()));
        BuildSmallArrangementSchool();
        ClearTimetableStore();
        ResetTimetableModel();
    }
    void UseDemoSchool() {
        CopyDemoSchool(folder_);
        LoadSchoolDataAndTables();
        ClearTimetableStore();
        ResetTimetableModel();
    }

    std::string LogText() const {
        return ReadWholeFile(ArrangementLog::Path()).value_or(std::string());
    }
};

// Hours per (class, subject): what the class should have, what its timetable holds and what
// the log lists as unplaced.
class HoursLedger {
public:
    using Key = std::pair<EntityId, EntityId>;

    // Reads the wanted hours from the class hours and the held hours from the store.
    void Collect() {
        const auto& rows = Data().classHours;
        for (const ClassTimetable& record : Timetable().classes) {
            const RowRun run = ClassHoursOf(record.classId);
            for (int first = run.first; run.count > 0 && first < run.first + run.count;) {
                int end = first + 1;
                while (end < run.first + run.count && rows[end].block == rows[first].block) ++end;
                AddWanted(record, rows[first], end - first);
                first = end;
            }
            CountHeld(record);
        }
    }

    // Adds the hours of the lines "\r\n <class>, <subject>, <n> ч.[, <teacher>...]" of the log.
    void ReadLog(const std::string& log) {
        const std::string hoursMark = Utf8ToCp1251(" ч.");
        size_t at = 0;
        while ((at = log.find("\r\n ", at)) != std::string::npos) {
            at += 3;
            const size_t lineEnd = std::min(log.find("\r\n", at), log.size());
            const std::string line = log.substr(at, lineEnd - at);
            const size_t classEnd = line.find(", ");
            const size_t subjectEnd = line.find(", ", classEnd + 2);
            const size_t mark = line.find(hoursMark);
            if (classEnd == std::string::npos || subjectEnd == std::string::npos ||
                mark == std::string::npos) {
                continue; // the header line
            }
            const std::string symbol = line.substr(0, classEnd);
            const std::string subject = line.substr(classEnd + 2, subjectEnd - classEnd - 2);
            const int hours = std::atoi(line.substr(subjectEnd + 2, mark - subjectEnd - 2).c_str());
            logged_[{ClassBySymbol(symbol), SubjectByName(subject)}] += hours;
            ++lines_;
        }
    }

    int LogLines() const { return lines_; }
    int MissingTotal() const {
        int missing = 0;
        for (const auto& [key, hours] : wanted_) missing += std::max(0, hours - Held(key));
        return missing;
    }

    // Every hour wanted is held or logged; nothing is held beyond what is wanted, and nothing
    // is logged that is not missing.
    void ExpectAccounted(const std::string& context) const {
        for (const auto& [key, hours] : wanted_) {
            const int held = Held(key);
            const auto loggedAt = logged_.find(key);
            const int logged = loggedAt == logged_.end() ? 0 : loggedAt->second;
            EXPECT_LE(held, hours)
                << context << " class " << key.first << " subject " << key.second;
            EXPECT_EQ(hours - held, logged) << context << " class " << key.first << " subject "
                                            << key.second << " wanted " << hours;
        }
        for (const auto& [key, hours] : logged_) {
            EXPECT_TRUE(wanted_.count(key))
                << context << " logged class " << key.first << " subject " << key.second;
        }
    }

private:
    // Takes the ids by value: the records are packed, and a pair would bind references to them.
    static Key KeyOf(EntityId classId, EntityId subject) { return {classId, subject}; }
    static EntityId ClassBySymbol(const std::string& symbol) {
        for (const ClassRecord& row : Data().classes) {
            if (TextOf(row.symbol) == symbol) return row.id;
        }
        return 0;
    }
    static EntityId SubjectByName(const std::string& name) {
        for (const SubjectRecord& row : Data().subjects) {
            if (TextOf(row.name) == name) return row.id;
        }
        return 0;
    }
    // The hours of a day pattern made over an empty week of the class.
    static int PatternHours(const ClassTimetable& record, EntityId subject, int hours,
                            bool doubled) {
        ClassTimetable empty{};
        empty.classId = record.classId;
        DayPattern pattern{};
        PlanBlockDays(empty, subject, hours, doubled, pattern);
        int sum = 0;
        for (int i = 0; i < WeekDays(); ++i) sum += pattern[i];
        return sum;
    }

    void AddWanted(const ClassTimetable& record, const ClassHoursRecord& head, int rows) {
        const int hours = CurrentTermHours(head);
        if (head.subject == 0 || hours == 0) return;
        if (head.combinedNumber != 0) {
            // The group's pattern comes from its first row in the table.
            for (const ClassHoursRecord& row : Data().classHours) {
                if (row.combinedNumber != head.combinedNumber) continue;
                const ClassTimetable* first = FindClassTimetable(row.classId);
                if (row.subject == 0 || CurrentTermHours(row) == 0 || first == nullptr) return;
                wanted_[KeyOf(record.classId, head.subject)] +=
                    PatternHours(*first, row.subject, CurrentTermHours(row), false);
                return;
            }
        }
        const bool doubled =
            rows == 1 && head.groups >= 2 && head.teachers[0] != 0 && head.teachers[1] == 0;
        wanted_[KeyOf(record.classId, head.subject)] +=
            PatternHours(record, head.subject, hours, doubled);
    }

    void CountHeld(const ClassTimetable& record) {
        for (int day = 0; day < WeekDays(); ++day) {
            for (const LessonSlot& slot : record.slots[day]) {
                if (slot.subject[0] != 0) ++held_[KeyOf(record.classId, slot.subject[0])];
            }
        }
    }

    int Held(const Key& key) const {
        const auto at = held_.find(key);
        return at == held_.end() ? 0 : at->second;
    }

    std::map<Key, int> wanted_;
    std::map<Key, int> held_;
    std::map<Key, int> logged_;
    int lines_ = 0;
};

// The promise of one attempt whose store was consistent: it is the stored final timetable and
// the snapshot, and the log lists exactly the hours that are missing, one line per unplaced block.
inline void ExpectAttemptAccounted(int unplaced, const std::string& log,
                                   const std::string& context) {
    TimetableModel& model = Timetable();
    ASSERT_FALSE(model.inconsistent) << context;
    EXPECT_FALSE(CheckTimetableConsistency()) << context;
    EXPECT_EQ(model.loadedKind, FinalTimetable) << context;
    EXPECT_EQ(ReadWholeFile(TimetableFileName(FinalTimetable)).value_or(""), TimetableFileBytes())
        << context;
    EXPECT_EQ(ReadWholeFile(SnapshotFileName()).value_or(""), TimetableFileBytes()) << context;

    HoursLedger ledger;
    ledger.Collect();
    ledger.ReadLog(log);
    ledger.ExpectAccounted(context);
    EXPECT_EQ(ledger.LogLines(), unplaced) << context;
    EXPECT_EQ(model.hoursLeftUnplanned, unplaced > 0) << context;
    EXPECT_EQ(log.empty(), unplaced == 0) << context;
}

// Makes the teacher unavailable in every period of the week.
inline void MakeTeacherUnavailable(EntityId teacher) {
    PeriodMaskRecord mask{};
    mask.id = teacher;
    std::memset(mask.periods, 0x3F, sizeof mask.periods);
    Data().teacherPreferences.Append(mask);
}

} // namespace horalis::testing
