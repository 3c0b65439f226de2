#pragma once
// Weeks of the small school written as text, one string per day and one letter per period, and
// the invariants every optimisation move keeps: the lessons of each class stay the same (only
// their positions and rooms change), fixed lessons and closed slots stay where they are, and the
// store stays consistent.
//
// Letters: M Maths, C Chemistry, S Sport, I IT, U Music (each with its teacher), A Art without a
// teacher; lower case marks the lesson fixed; '.' is an empty period, '#' an empty closed slot.
#include "OptimiseFixture.h"

#include "optimise/OptimisationWorker.h"
#include "optimise/Random.h"
#include "timetable/TimetableModel.h"

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace horalis::testing {

struct LessonCode {
    char letter;
    EntityId subject;
    EntityId teacher;
};

inline const std::vector<LessonCode>& LessonCodes() {
    static const std::vector<LessonCode> codes = {
        {'M', kMaths, kTeacherMaths},  {'C', kChemistry, kTeacherChemistry},
        {'S', kSport, kTeacherSport},  {'I', kIT, kTeacherStudio},
        {'U', kMusic, kTeacherStudio}, {'A', kArt, 0},
    };
    return codes;
}

inline LessonSlot LessonOfLetter(char letter) {
    for (const LessonCode& code : LessonCodes()) {
        if (code.letter == std::toupper(static_cast<unsigned char>(letter))) {
            LessonSlot slot = Lesson(code.subject, code.teacher);
            if (std::islower(static_cast<unsigned char>(letter))) slot.flags |= SlotFixed;
            return slot;
        }
    }
    ADD_FAILURE() << "unknown lesson letter " << letter;
    return LessonSlot{};
}

// Puts the week of the class: day strings from period 0 on.
inline void SetWeek(EntityId classId, const std::vector<std::string>& days) {
    ClassTimetable& record = *FindClassTimetable(classId);
    for (int day = 0; day < static_cast<int>(days.size()); ++day) {
        const std::string& text = days[day];
        for (int period = 0; period < static_cast<int>(text.size()); ++period) {
            const char letter = text[period];
            if (letter == '.') continue;
            if (letter == '#') {
                record.slots[day][period].flags |= SlotBlocked;
                continue;
            }
            PutLesson(record, day, period, 1, LessonOfLetter(letter));
        }
    }
    UpdateDayStatistics(record);
}

// The day as text, without the empty periods after the last lesson.
inline std::string DayText(EntityId classId, int day) {
    const ClassTimetable& record = *FindClassTimetable(classId);
    std::string text;
    for (int period = 0; period < kPeriods; ++period) {
        const LessonSlot& slot = record.slots[day][period];
        char letter = (slot.flags & SlotBlocked) ? '#' : '.';
        for (const LessonCode& code : LessonCodes()) {
            if (IsOccupied(slot) && code.subject == slot.subject[0]) letter = code.letter;
        }
        if (IsOccupied(slot) && letter == '.') letter = '?';
        if (slot.flags & SlotFixed) letter = static_cast<char>(std::tolower(letter));
        text += letter;
    }
    while (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

inline std::vector<std::string> WeekText(EntityId classId) {
    std::vector<std::string> week;
    for (int day = 0; day < WeekDays(); ++day) week.push_back(DayText(classId, day));
    return week;
}

// What must not change while lessons are moved around.
struct TimetableInvariants {
    // Per class: the lessons as (flags without SlotBlocked, combined number, subjects, teachers).
    std::map<EntityId, std::multiset<std::string>> lessons;
    // Fixed lessons and closed slots with their places.
    std::set<std::tuple<EntityId, int, int, std::string>> fixedAndClosed;
};

inline std::string LessonKey(const LessonSlot& slot) {
    LessonSlot key = slot;
    key.flags &= static_cast<uint8_t>(~SlotBlocked);
    std::memset(key.room, 0, sizeof key.room);
    std::memset(key.roomKind, 0, sizeof key.roomKind);
    return std::string(reinterpret_cast<const char*>(&key), sizeof key);
}

inline TimetableInvariants CaptureInvariants() {
    TimetableInvariants result;
    for (const ClassTimetable& record : Timetable().classes) {
        auto& lessons = result.lessons[record.classId];
        for (int day = 0; day < kMaxDays; ++day) {
            for (int period = 0; period < kPeriods; ++period) {
                const LessonSlot& slot = record.slots[day][period];
                if (IsOccupied(slot)) lessons.insert(LessonKey(slot));
                if ((slot.flags & SlotFixed) || (slot.flags & SlotBlocked)) {
                    result.fixedAndClosed.emplace(record.classId, day, period, LessonKey(slot));
                }
            }
        }
    }
    return result;
}

// Expects the store to keep the invariants captured before; returns whether it did.
inline bool KeepsInvariants(const TimetableInvariants& before, const std::string& context) {
    const TimetableInvariants after = CaptureInvariants();
    const bool inconsistent = CheckTimetableConsistency();
    EXPECT_FALSE(inconsistent) << context;
    EXPECT_TRUE(before.lessons == after.lessons) << context << ": the lessons of a class changed";
    EXPECT_TRUE(before.fixedAndClosed == after.fixedAndClosed)
        << context << ": a fixed lesson or a closed slot moved";
    return !inconsistent && before.lessons == after.lessons &&
           before.fixedAndClosed == after.fixedAndClosed;
}

inline void SetSubjectKind(EntityId subject, bool easy, bool difficult, bool special = false) {
    for (SubjectRecord& row : Data().subjects) {
        if (row.id != subject) continue;
        row.easy = easy;
        row.competenceGroup = difficult ? 1 : 0;
        row.special = special;
    }
}

inline void SetClassOptions(EntityId classId, bool zeroHours, bool freeFirstHours) {
    for (ClassRecord& row : Data().classes) {
        if (row.id != classId) continue;
        row.zeroHoursAllowed = zeroHours;
        row.freeFirstHoursAllowed = freeFirstHours;
    }
    RefreshClassHeader(classId);
}

// The small school with the daily-load rules off and the worker's control block in class mode;
// each test seeds the random source itself where it matters.
class MovesTest : public SmallSchoolTest {
protected:
    void SetUp() override {
        SmallSchoolTest::SetUp();
        Settings().RespectRegulation10 = 0;
        Worker().ImprovementMode = ClassImprovement;
        Worker().currentClass = 0;
        Worker().stepCounter = 0;
        SeedRandom(kInitialRandomSeed);
    }
    void TearDown() override {
        Worker().ImprovementMode = ClassImprovement;
        Worker().currentClass = 0;
        Worker().stepCounter = 0;
        SmallSchoolTest::TearDown();
    }
    static ClassTimetable& A() { return Class(kClassA); }
};

} // namespace horalis::testing
