/*
 * Builds the class optimisation window's status grid and the measures by which timetable variants
 * are compared. ClassStatusDisplay and MeasureClassSide both refresh the day statistics of every
 * class first, then evaluate each class's daily load and fold the result into the counts and
 * variant measures through CountClass. The display also places one status cell per class in the
 * grade-by-letter grid. The Windows-1251 status texts are converted once, on first use, and shared
 * by every caller.
 */
#include "optimise/ClassWindowMeasures.h"

#include "regulation/ClassLoad.h"
#include "data/ArrangementSettings.h"
#include "platform/Codec1251.h"
#include "timetable/TimetableModel.h"

namespace horalis {

namespace {

// Converted once, on the first call of Texts(), and kept for the rest of the run.
struct StatusTexts {
    std::string yes = Utf8ToCp1251("Да");
    std::string no = Utf8ToCp1251("Не");
    std::string none = Utf8ToCp1251("Няма");
    std::string of = Utf8ToCp1251("от");
    std::string windows = Utf8ToCp1251("Прозорци");
    std::string hours = Utf8ToCp1251("Брой часове");
    std::string easy = Utf8ToCp1251("Леки предмети");
    std::string difficult = Utf8ToCp1251("Групи");
};

const StatusTexts& Texts() {
    static const StatusTexts texts;
    return texts;
}

void Paint(ClassStatusCell& cell, Colour colour) {
    cell.coloured = true;
    cell.colour = colour;
}

// Red when any day fails; yellow when the days pass but the additional requirements are switched
// on and unmet; green otherwise.
void RegulationStatus(const RegulationRecord& result, ClassStatusCell& cell) {
    const bool daysPass = AllDaysMet(result);
    cell.text = daysPass ? Texts().yes : Texts().no;
    if (!daysPass) {
        Paint(cell, kStatusRed);
    } else if (Settings().ExtraRequirementsOn && !result.extraRequirementsMet) {
        Paint(cell, kStatusYellow);
    } else {
        Paint(cell, kStatusGreen);
    }
}

void HoursStatus(const ClassTimetable& record, ClassStatusCell& cell) {
    cell.text = std::to_string(record.maxLessonsPerDay);
    // A class whose longest day is longer than its average needs could be levelled out.
    if (record.averageUp < record.maxLessonsPerDay) Paint(cell, kStatusYellow);
}

// Adds the class to the counts of the window and the measures of the variant.
void CountClass(const ClassTimetable& record, const RegulationRecord& result,
                RegulationCounts& counts, VariantMeasures& variant) {
    CountRegulation(result, counts);
    variant.windows += record.totalGaps;
    variant.maxLessonsTotal += record.maxLessonsPerDay;
    // Assigned rather than added: it is copied from counts after each class, so it follows
    // whatever running total CountRegulation keeps there.
    variant.failingDays = counts.failingDays;
    variant.scoreSum += result.score;
}

void RefreshAllDayStatistics() {
    for (ClassTimetable& record : Timetable().classes) UpdateDayStatistics(record);
}

} // namespace

ClassStatusCell ClassStatusOf(const ClassTimetable& record, const RegulationRecord& result,
                              int indication) {
    ClassStatusCell cell;
    cell.classId = record.classId;
    // Windows override every other status: the cell is red in both indications, showing for
    // example "6 / 2" (maximum lessons / gaps) in hours mode and the "no" text otherwise.
    if (record.totalGaps > 0) {
        Paint(cell, kStatusRed);
        cell.text =
            indication == IndicateHoursAndWindows
                ? std::to_string(record.maxLessonsPerDay) + " / " + std::to_string(record.totalGaps)
                : Texts().no;
        return cell;
    }
    if (indication == IndicateHoursAndWindows) {
        HoursStatus(record, cell);
    } else {
        RegulationStatus(result, cell);
    }
    return cell;
}

void ClassStatusDisplay(int indication, ClassWindowStatus& status) {
    RefreshAllDayStatistics();
    // Every cell is reset so that grid positions without a class keep classId 0 and stay empty.
    status.counts = RegulationCounts{};
    status.variant = VariantMeasures{};
    for (auto& row : status.cells) {
        for (ClassStatusCell& cell : row) cell = ClassStatusCell{};
    }
    for (const ClassTimetable& record : Timetable().classes) {
        const RegulationRecord result = EvaluateClassLoad(record);
        CountClass(record, result, status.counts, status.variant);
        // The class id is grade x 100 + letter position + 1.
        const int grade = record.classId / 100;
        // For example, id 102 gives grade 1 and letter 1, which is cell [0][1]; an id outside the
        // grid still counts in the measures but gets no cell.
        const int letter = record.classId % 100 - 1;
        if (grade >= 1 && grade <= kGrades && letter >= 0 && letter < kClassLetters) {
            status.cells[grade - 1][letter] = ClassStatusOf(record, result, indication);
        }
    }
}

ClassSideMeasures MeasureClassSide() {
    RefreshAllDayStatistics();
    ClassSideMeasures measures;
    for (const ClassTimetable& record : Timetable().classes) {
        CountClass(record, EvaluateClassLoad(record), measures.counts, measures.variant);
    }
    return measures;
}

VariantMeasures MeasureCurrentVariant() { return MeasureClassSide().variant; }

std::string FailingCountText(int part, int whole) {
    if (part == 0) return Texts().none;
    return std::to_string(part) + " " + Texts().of + " " + std::to_string(whole);
}

std::string DayStatusText(const ClassTimetable& record, const RegulationRecord& result, int day) {
    // Windows take precedence over rule failures, and a day without lessons gets no label even
    // when its rule flags are false.
    if (day < 0 || day >= kMaxDays) return {};
    if (record.gaps[day] > 0) return Texts().windows;
    if (result.lessons[day] == 0) return {};
    if (!result.hoursRule[day]) return Texts().hours;
    if (!result.easyRule[day]) return Texts().easy;
    if (!result.difficultRule[day]) return Texts().difficult;
    return {};
}

bool IsBetterVariant(const VariantMeasures& current, const VariantMeasures& best,
                     bool scoreCounts) {
    // For example, with equal windows, scoreCounts true and score sums 40 against 35, current wins
    // whatever its maxLessonsTotal; a full tie returns false.
    if (current.windows != best.windows) return current.windows < best.windows;
    if (scoreCounts && current.scoreSum != best.scoreSum) return current.scoreSum > best.scoreSum;
    return current.maxLessonsTotal < best.maxLessonsTotal;
}

} // namespace horalis
