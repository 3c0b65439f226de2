#pragma once
// Paints the prints page by page with QPainter over the layouts of output/PageLayout: the grid
// printer (any list or report, in pages both ways) and the timetable pages (blocks of classes,
// teachers or rooms). Fonts are measured on the printer itself.
#include "data/ConfigFiles.h"
#include "output/PageLayout.h"
#include "output/TimetableExport.h"

#include <QFont>

#include <vector>

class QPrinter;

namespace horalis {

struct GridPrintSetup {
    QFont headerFont;
    QFont bodyFont;
    int line = 2; // pixels
    int fixedRows = 1;
    int linesPerRow = 1;
};

// The grid's pages on the printer as it is set up (paper, orientation and margins applied).
GridPageLayout MeasureGridPages(QPrinter& printer, const TableGrid& grid, const GridPrintSetup& setup);
// Prints every vertical page from vFrom to vTo and within it every horizontal page from hFrom
// to hTo (from 1), a new sheet between pages. Returns the pages printed, -1 when the print
// failed (the job is aborted).
int PrintGridPages(QPrinter& printer, const TableGrid& grid, const GridPrintSetup& setup, int vFrom,
                   int vTo, int hFrom, int hTo);

struct TimetablePrintSetup {
    QFont titleFont;
    QFont headerFont;
    QFont bodyFont;
    int line = 2;
};

// The pages of the timetable blocks on the printer as it is set up.
std::vector<TimetablePage> MeasureTimetablePages(QPrinter& printer,
                                                 const std::vector<EntityLines>& blocks,
                                                 const TimetablePrintSetup& setup);
// Prints pages from to to (from 1) of the blocks. Returns the pages printed, -1 on failure.
int PrintTimetablePages(QPrinter& printer, const std::vector<EntityLines>& blocks,
                        const TimetablePrintSetup& setup, int from, int to);

// The setups of the print records.
GridPrintSetup GridSetupOf(const PrinterSettings& settings);
TimetablePrintSetup TimetableSetupOf(const TimetablePrintSettings& settings);

} // namespace horalis
