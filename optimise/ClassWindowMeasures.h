#pragma once
// What the class optimisation window shows and keeps of the store: the status cell of every
// class in the grade-by-letter grid (colour and text), the counts of classes and days that fail
// the daily-load rules, the day labels of the selected class, and the measures by which the best
// variant is kept. Everything here reads the store while the worker is paused; only the day
// statistics of the class records are refreshed.
#include "regulation/RegulationRecord.h"
#include "data/Records.h"
#include "platform/WriteResult.h"
#include "timetable/TimetableRecords.h"

#include <string>

namespace horalis {

// The items of the window's "Индикация за" box.
enum StatusIndication : int {
    IndicateRegulation = 0, // "Наредба No 10 / Допълнителни изисквания"
    IndicateHoursAndWindows = 1, // "Максимален брой часове и прозорци"
};

// Colours of the status cells (red in the lowest byte).
constexpr Colour kStatusRed = 0x6060FF;    // RGB FF 60 60
constexpr Colour kStatusGreen = 0x60FF60;  // RGB 60 FF 60
constexpr Colour kStatusYellow = 0x60FFFF; // RGB FF FF 60

struct ClassStatusCell {
    EntityId classId = 0;  // 0: no class in this cell, which stays empty
    bool coloured = false; // false: the grid's own background
    Colour colour = 0;
    std::string text; // Windows-1251
};

// The status cell of a class whose day statistics are up to date; result is its evaluation.
ClassStatusCell ClassStatusOf(const ClassTimetable& record, const RegulationRecord& result,
                              int indication);

// The measures of a whole timetable by which the window keeps its best variant.
struct VariantMeasures {
    int windows = 0;         // the classes' weekly gaps, summed
    int maxLessonsTotal = 0; // the classes' maximum lessons per day, summed
    int failingDays = 0;     // days with lessons that fail a daily rule
    int scoreSum = 0;        // the classes' daily-load scores, summed
};

// The class side of the current variant: the best-variant measures and the classes and days
// failing the daily-load rules.
struct ClassSideMeasures {
    VariantMeasures variant;
    RegulationCounts counts;
};

// Everything the window shows after a refresh.
struct ClassWindowStatus {
    ClassStatusCell cells[kGrades][kClassLetters]; // [grade - 1][letter position]
    RegulationCounts counts;
    VariantMeasures variant;
};

// Refreshes the day statistics of every class, evaluates it and fills the grid cells, the counts
// and the measures of the current variant.
void ClassStatusDisplay(int indication, ClassWindowStatus& status);
// The measures of the current variant alone (the day statistics are refreshed as well).
ClassSideMeasures MeasureClassSide();
VariantMeasures MeasureCurrentVariant();

// "%d от %d", or "Няма" when part is 0 (Windows-1251).
std::string FailingCountText(int part, int whole);

// The label under a day of the selected class: "Прозорци" when the day has windows, else the
// first rule the day fails ("Брой часове", "Леки предмети", "Групи"), else empty.
std::string DayStatusText(const ClassTimetable& record, const RegulationRecord& result, int day);

// Is current better than best? Fewer windows first; then, when the daily-load score counts
// (Regulation No 10 or the additional requirements respected), the higher score sum; then the
// lower total of maximum lessons per day.
bool IsBetterVariant(const VariantMeasures& current, const VariantMeasures& best,
                     bool scoreCounts);

} // namespace horalis
