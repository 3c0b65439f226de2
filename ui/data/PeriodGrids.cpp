/*
 * Maps a PeriodMaskRecord's period bytes to two mark grids and back; each byte is one period, and
 * bit d is day d. The morning grid takes the periods before the afternoon start and the afternoon
 * grid the rest. Load and Store both split the bytes at the same point.
 */
#include "ui/data/PeriodGrids.h"

#include "data/ConfigFiles.h"
#include "ui/base/PeriodMarkGrid.h"

#include <algorithm>

namespace horalis {
namespace {

const char* const kDayInitials[] = {"П", "В", "С", "Ч", "П", "С"};

int Days() {
    return std::clamp<int>(School().daysPerWeek, 1, 6);
}

int AfternoonStart() {
    // Clamped to 1..kPeriods-1 so that each grid has at least one period row.
    return std::clamp<int>(School().afternoonStart, 1, kPeriods - 1);
}

void Layout(PeriodMarkGrid* grid, int firstPeriod, int periods, int firstLabel,
            const PeriodMaskRecord& record) {
    grid->SetMarkSize(Days(), periods);
    for (int day = 0; day < Days(); ++day)
        grid->SetCell(day + 1, 0, QString::fromUtf8(kDayInitials[day]));
    for (int i = 0; i < periods; ++i) {
        // Morning rows are labelled from 0 and afternoon rows from 1; with a start of 8, the
        // afternoon's first row, byte 8, reads 1.
        grid->SetCell(0, i + 1, QString::number(firstLabel + i));
        for (int day = 0; day < Days(); ++day)
            grid->SetMarked(day, i, (record.periods[firstPeriod + i] >> day) & 1);
    }
    grid->SetDefaultColWidth(26);
    grid->SetDefaultRowHeight(20);
    grid->setMinimumSize(26 * (Days() + 1) + 6, 20 * (periods + 1) + 6);
}

void Store(const PeriodMarkGrid* grid, int firstPeriod, PeriodMaskRecord& record) {
    for (int i = 0; i < grid->MarkRows(); ++i) {
        uint8_t bits = 0;
        // Marks on days 0 and 2 give 1 | 4 = 5. The byte is rebuilt whole, so bits of days beyond
        // the grid's columns are cleared.
        for (int day = 0; day < grid->MarkCols(); ++day)
            if (grid->Marked(day, i)) bits |= static_cast<uint8_t>(1 << day);
        record.periods[firstPeriod + i] = bits;
    }
}

} // namespace

void LoadPeriodGrids(PeriodMarkGrid* morning, PeriodMarkGrid* afternoon,
                     const PeriodMaskRecord& record) {
    const int start = AfternoonStart();
    Layout(morning, 0, start, 0, record);
    Layout(afternoon, start, kPeriods - start, 1, record);
}

void StorePeriodGrids(const PeriodMarkGrid* morning, const PeriodMarkGrid* afternoon,
                      PeriodMaskRecord& record) {
    const int start = AfternoonStart();
    Store(morning, 0, record);
    Store(afternoon, start, record);
}

} // namespace horalis
