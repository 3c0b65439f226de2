/*
 * Tests the texts built for timetable cells and their labels over the fixture school. They cover
 * the names of classes, subjects, teachers and rooms, the text of a combined group, period labels,
 * day names and the content mask. They also cover viewer cell texts for the class, teacher and
 * room views, and the used period range and part counts of a timetable. SetUp rebuilds the school
 * for every test, so settings, symbols and hours rows changed in one test do not reach the next.
 */
#include "output/TimetableCellText.h"

#include "OutputFixture.h"

namespace horalis::testing {
namespace {

using CellText = ExportSchoolTest;

TEST_F(CellText, DisplayTextsOfEveryEntity) {
    // A room shows its number alone, which is plain ASCII here; ids 0 and 999 have no record and
    // give empty texts.
    EXPECT_EQ(ClassText(kClass10a), W("10 а"));
    EXPECT_EQ(SubjectText(kSport, false), W("Физическо"));
    EXPECT_EQ(SubjectText(kSport, true), W("Физическо възпитание и спорт"));
    EXPECT_EQ(SubjectText(kChemistry, true), W("Химия")) << "an empty full name keeps the name";
    EXPECT_EQ(TeacherText(kKolev), W("Георги Колев"));
    EXPECT_EQ(TeacherNumberAndName(kKolev), W("03 Георги Колев"));
    EXPECT_EQ(RoomText(kHall), "201");
    EXPECT_EQ(RoomNumberAndName(kHall), W("201 Салон"));
    for (EntityId missing : {EntityId{0}, EntityId{999}}) {
        EXPECT_EQ(ClassText(missing), "");
        EXPECT_EQ(SubjectText(missing, true), "");
        EXPECT_EQ(TeacherText(missing), "");
        EXPECT_EQ(TeacherNumberAndName(missing), "");
        EXPECT_EQ(RoomText(missing), "");
        EXPECT_EQ(RoomNumberAndName(missing), "");
    }
}

TEST_F(CellText, CombinedGroupShowsGradeAndMemberLetters) {
    // Hours rows carrying number 1 make 10 а and 10 б its members, so the grade is written once,
    // followed by both letters.
    EXPECT_EQ(CombinedGroupText(kSportGroup, 0, 3), W("10 а, б"));
    EXPECT_EQ(CombinedGroupText(0, 0, 3), "");
    EXPECT_EQ(CombinedGroupText(77, 0, 3), "") << "nothing carries the number";

    // Without hours rows carrying the number the slots of that day and period name the members.
    for (ClassHoursRecord& row : Data().classHours) row.combinedNumber = 0;
    EXPECT_EQ(CombinedGroupText(kSportGroup, 0, 3), W("10 а, б"));
    // On day 1 no slot at period 3 carries the group, so nothing names it.
    EXPECT_EQ(CombinedGroupText(kSportGroup, 1, 3), "");
    EXPECT_EQ(CombinedGroupText(kSportGroup, 9, 3), "") << "a day outside the week";
}

TEST_F(CellText, CombinedGroupCutsTheGradeOffEverySymbol) {
    // Symbols made by another letter style: "10А" and "10 Б" both lose their digits and blanks.
    SetFixedText(Data().classes[0].symbol, W("10А"));
    SetFixedText(Data().classes[1].symbol, W("10  Б"));
    EXPECT_EQ(CombinedGroupText(kSportGroup, 0, 3), W("10 А, Б"));
}

TEST_F(CellText, PeriodLabelsCountTheAfternoonFromOne) {
    struct Case {
        int afternoonStart;
        int period;
        int label;
    };
    // With the afternoon from 8, period 8 becomes 1 and 15 becomes 8, while earlier periods keep
    // their number; with 9, period 8 stays 8. A setting of 0 acts as 8, so period 9 gives 2.
    const Case cases[] = {{8, 0, 0}, {8, 7, 7}, {8, 8, 1}, {8, 9, 2}, {8, 15, 8},
                          {7, 7, 1}, {9, 8, 8}, {9, 9, 1}, {0, 9, 2} /* bad setting: 8 */};
    for (const Case& c : cases) {
        Settings().AfternoonFirstPeriod = static_cast<uint8_t>(c.afternoonStart);
        EXPECT_EQ(PeriodLabel(c.period), c.label) << c.afternoonStart << " " << c.period;
    }
}

TEST_F(CellText, DayNamesAreWindows1251) {
    EXPECT_EQ(DayName(0), "\xCF\xEE\xED\xE5\xE4\xE5\xEB\xED\xE8\xEA"); // Понеделник
    EXPECT_EQ(DayName(5), W("Събота"));
    // Days 0 to 5 have names; day 6 and negative days give empty text.
    EXPECT_EQ(DayName(6), "");
    EXPECT_EQ(DayName(-1), "");
}

TEST_F(CellText, ContentMaskShowsTheFirstItemWhenNothingIsTicked) {
    // A mask with none of the low three bits set, such as 0 or 8, falls back to the first item.
    // Item counts are taken after that fallback, so 0 shows one item, 5 two and 7 three.
    EXPECT_EQ(EffectiveContentMask(0), kContentFirst);
    EXPECT_EQ(EffectiveContentMask(8), kContentFirst);
    EXPECT_EQ(EffectiveContentMask(6), 6);
    EXPECT_EQ(ShownItemCount(0), 1);
    EXPECT_EQ(ShownItemCount(5), 2);
    EXPECT_EQ(ShownItemCount(7), 3);
}

struct ViewerCase {
    const char* name;
    int view;
    EntityId id;
    int day;
    int period;
    int mask;
    bool groups;
    const char* text; // UTF-8
};

TEST_F(CellText, ViewerCellsByViewAndContent) {
    // In the class view the bits 1, 2 and 4 pick the subject, the teacher and the room. The
    // teacher view lists class, subject and room, and the room view class, teacher and subject.
    // Chosen items are joined with "|" even when empty, so an empty slot gives "||" and 10 б's
    // roomless maths ends in "|". The second part of a split appears only with groups.
    const ViewerCase cases[] = {
        {"class subject", ClassesView, kClass10a, 0, 1, 1, false, "Математика"},
        {"class all", ClassesView, kClass10a, 0, 1, 7, false, "Математика|Иван Петров|101"},
        {"class nothing ticked", ClassesView, kClass10a, 0, 1, 0, false, "Математика"},
        {"class teacher and room", ClassesView, kClass10a, 0, 1, 6, false, "Иван Петров|101"},
        {"split without groups", ClassesView, kClass10a, 0, 2, 3, false, "Английски|Мария Илиева"},
        {"split with groups", ClassesView, kClass10a, 0, 2, 3, true,
         "Английски|Мария Илиева|Немски|Георги Колев"},
        {"split rooms", ClassesView, kClass10a, 0, 2, 5, true, "Английски|102|Немски|"},
        {"empty slot", ClassesView, kClass10a, 2, 1, 7, true, "||"},
        {"teacher", TeachersView, kPetrov, 1, 2, 7, false, "10 б|Математика|"},
        {"teacher combined", TeachersView, kKolev, 0, 3, 7, false, "10 а, б|Физическо|201"},
        {"teacher free", TeachersView, kKolev, 4, 3, 7, false, "||"},
        {"room", RoomsView, kHall, 0, 3, 7, false, "10 а, б|Георги Колев|Физическо"},
        {"room subject", RoomsView, kLab, 0, 9, 4, false, "Химия"},
        {"room class", RoomsView, kRoom101, 1, 1, 1, false, "10 а"},
        {"no timetable", TeachersView, 999, 0, 1, 7, false, ""},
        {"outside the week", ClassesView, kClass10a, 5, 1, 7, false, ""},
        {"outside the day", ClassesView, kClass10a, 0, 16, 7, false, ""},
    };
    for (const ViewerCase& c : cases) {
        CellTextOptions options;
        options.contentMask = c.mask;
        // A missing timetable, day 5 of a five-day week and period 16 all give an empty text
        // rather than empty pieces.
        EXPECT_EQ(ViewerCellText(c.view, c.id, c.day, c.period, options, c.groups), W(c.text))
            << c.name;
    }
}

TEST_F(CellText, ViewerFitsTeacherNamesOfTheClassViewOnly) {
    CellTextOptions options;
    options.contentMask = kContentSecond;
    options.fitTeacherName = [](std::string_view name) { return std::string(name.substr(0, 3)); };
    // The fitter gets the Windows-1251 name, one byte a letter, so three bytes are three letters.
    // The empty slot gives empty text, and the room view shows the teacher's name uncut.
    EXPECT_EQ(ViewerCellText(ClassesView, kClass10a, 0, 1, options, false), W("Ива"));
    EXPECT_EQ(ViewerCellText(ClassesView, kClass10a, 2, 1, options, false), "")
        << "an empty slot has no name to fit";
    options.contentMask = kContentSecond;
    EXPECT_EQ(ViewerCellText(RoomsView, kHall, 0, 3, options, false), W("Георги Колев"));
}

TEST_F(CellText, FullSubjectNamesInTheClassView) {
    CellTextOptions options;
    // In the class view the full subject name replaces the short one, so 10 а's sport on day 0,
    // period 3 shows its full name.
    options.fullSubjectNames = true;
    EXPECT_EQ(ViewerCellText(ClassesView, kClass10a, 0, 3, options, false),
              W("Физическо възпитание и спорт"));
}

TEST_F(CellText, UsedPeriodsAndPartCounts) {
    const ClassTimetable& a = *FindClassTimetable(kClass10a);
    // 10 а has lessons at periods 1 to 3 over its days, and the split at period 2 makes two parts
    // the largest count.
    const PeriodRange range = UsedPeriods(a);
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.last, 3);
    EXPECT_EQ(LargestPartCount(a, range), 2);
    EXPECT_EQ(LargestPartCount(*FindClassTimetable(kClass10b), UsedPeriods(a)), 1);

    // The lab is used only in the afternoon, at periods 8 and 9; the store has no lesson, so its
    // range is empty.
    const PeriodRange afternoon = UsedPeriods(*FindRoomTimetable(kLab));
    EXPECT_EQ(afternoon.first, 8);
    EXPECT_EQ(afternoon.last, 9);
    EXPECT_TRUE(UsedPeriods(*FindRoomTimetable(kStore)).Empty());
    EXPECT_EQ(LargestPartCount(*FindClassTimetable(kClass10b), PeriodRange{}), 1)
        << "at least one part";

    // A lesson on a sixth day is outside a five-day week.
    FindClassTimetable(kClass10b)->slots[5][0].subject[0] = kMaths;
    // The lesson on day 5, period 0 is ignored while the week has five days, so 10 б's first used
    // period stays 2; with six days it becomes 0.
    EXPECT_EQ(UsedPeriods(*FindClassTimetable(kClass10b)).first, 2);
    Settings().DaysPerWeek = 6;
    EXPECT_EQ(UsedPeriods(*FindClassTimetable(kClass10b)).first, 0);
}

TEST_F(CellText, OccupiedPartsCountsUpToTheLastOccupiedPart) {
    // The count is one past the last occupied part, gaps included: filling part 5 after part 0
    // gives 6.
    LessonSlot slot{};
    EXPECT_EQ(OccupiedParts(slot), 0);
    slot.subject[0] = kMaths;
    EXPECT_EQ(OccupiedParts(slot), 1);
    slot.subject[5] = kGerman;
    EXPECT_EQ(OccupiedParts(slot), 6);
}

} // namespace
} // namespace horalis::testing
