#pragma once
// Subjects of every kind the daily rules know, and sample weeks written as one text per day, a
// letter per period: m p c difficult, u a f easy, s special, h g l ordinary, x a subject
// without a record, A..Z further ordinary subjects, '.' an empty period.
#include "data/ArrangementSettings.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "tests/support/SchoolRecords.h"
#include "sample/SampleTimetable.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <initializer_list>
#include <ostream>
#include <string>

namespace horalis::testing {

constexpr EntityId kMaths = 1, kPhysics = 2, kChemistry = 3, kMusic = 4, kArt = 5, kSport = 6,
                   kClassHour = 7, kHistory = 8, kGeography = 9, kLiterature = 10, kMissing = 99;
constexpr EntityId kFirstExtra = 200; // 'A' .. 'Z'

// The letters of the lower-case subjects, position by position.
constexpr char kLetters[] = "mpcuafshglx";
constexpr EntityId kLetterSubjects[] = {kMaths,     kPhysics,    kChemistry, kMusic,
                                        kArt,       kSport,      kClassHour, kHistory,
                                        kGeography, kLiterature, kMissing};

inline EntityId SubjectOf(char letter) {
    if (letter >= 'A' && letter <= 'Z') return static_cast<EntityId>(kFirstExtra + letter - 'A');
    const char* at = letter != 0 ? std::strchr(kLetters, letter) : nullptr;
    return at != nullptr ? kLetterSubjects[at - kLetters] : 0;
}

inline char LetterOf(EntityId subject) {
    if (subject == 0) return '.';
    if (subject >= kFirstExtra && subject < kFirstExtra + 26)
        return static_cast<char>('A' + subject - kFirstExtra);
    for (int i = 0; kLetters[i] != 0; ++i) {
        if (kLetterSubjects[i] == subject) return kLetters[i];
    }
    return '?';
}

// Tables of cases print and name their tests by their name field.
template <typename Case>
auto operator<<(std::ostream& out, const Case& c) -> decltype(out << c.name) {
    return out << c.name;
}
struct CaseName {
    template <typename Info> std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

using WeekText = std::array<const char*, kMaxDays>;

class SampleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSchoolData();
        ResetConfigRecords();
        ResetArrangementSettings();
        // The additional requirements change the score; cases that want them switch them on.
        Settings().ExtraRequirementsOn = 0;
        RecordTable<SubjectRecord>& subjects = Data().subjects;
        for (EntityId id : {kMaths, kPhysics, kChemistry})
            subjects.Append(MakeSubject(id, false, true, false));
        for (EntityId id : {kMusic, kArt, kSport})
            subjects.Append(MakeSubject(id, true, false, false));
        subjects.Append(MakeSubject(kClassHour, false, false, true));
        for (EntityId id : {kHistory, kGeography, kLiterature})
            subjects.Append(MakeSubject(id, false, false, false));
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            subjects.Append(MakeSubject(SubjectOf(letter), false, false, false));
        std::memset(&sample_, 0, sizeof sample_);
        sample_.classId = SampleClassId(5);
    }
    void TearDown() override {
        ResetSchoolData();
        ResetConfigRecords();
        ResetArrangementSettings();
    }

    // Replaces the sample's slots by the week (the class id stays).
    void SetWeek(const WeekText& week) {
        const EntityId classId = sample_.classId;
        std::memset(&sample_, 0, sizeof sample_);
        sample_.classId = classId;
        for (int day = 0; day < kMaxDays; ++day) {
            const char* text = week[day];
            for (int period = 0; text != nullptr && period < kPeriods && text[period]; ++period)
                sample_.slots[day][period].subject[0] = SubjectOf(text[period]);
        }
    }
    // The day up to its last lesson.
    std::string DayText(int day) const {
        std::string text;
        for (const LessonSlot& slot : sample_.slots[day]) text += LetterOf(slot.subject[0]);
        while (!text.empty() && text.back() == '.') text.pop_back();
        return text;
    }
    // Every day of a six-day grid, "" for an empty day.
    std::array<std::string, kMaxDays> Week() const {
        std::array<std::string, kMaxDays> week;
        for (int day = 0; day < kMaxDays; ++day) week[day] = DayText(day);
        return week;
    }
    // Only part-0 subjects were ever written.
    bool OnlyPartZeroSubjects() const {
        LessonSlot expected{};
        for (const auto& day : sample_.slots) {
            for (const LessonSlot& slot : day) {
                expected.subject[0] = slot.subject[0];
                if (std::memcmp(&slot, &expected, sizeof slot) != 0) return false;
            }
        }
        return true;
    }

    ClassTimetable sample_;
};

// The expected week as six texts; unnamed (or null) days are empty.
inline std::array<std::string, kMaxDays> Days(std::initializer_list<const char*> days) {
    std::array<std::string, kMaxDays> week;
    int day = 0;
    for (const char* text : days) week[day++] = text != nullptr ? text : "";
    return week;
}
inline std::array<std::string, kMaxDays> Days(const WeekText& days) {
    return Days({days[0], days[1], days[2], days[3], days[4], days[5]});
}

} // namespace horalis::testing
