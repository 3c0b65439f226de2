#pragma once
// The timetable week of one class or one teacher on a string grid: a header column of period
// labels, one column per school day, one row per period. The texts and colours are taken from
// the timetable store when a week is shown and kept, so painting never reads the store (the
// optimisation worker may be changing it).
#include "data/Records.h"
#include "ui/base/StringGrid.h"

#include <QColor>

#include <vector>

namespace horalis {

class WeekGrid : public StringGrid {
    Q_OBJECT
public:
    // "Стандартно": fixed lessons cyan, combined groups yellow, closed empty slots red;
    // "По групи": the colour of the part-0 subject's kind (relief or special subject, from the
    // view settings), white for other subjects.
    enum class Colouring { Standard = 0, ByGroups = 1 };
    // What a class's cell shows of its part 0.
    enum class ClassContent { Subjects = 0, Teachers = 1, Rooms = 2 };

    explicit WeekGrid(QWidget* parent = nullptr);

    // The days of the arranged week (4 to 6), as the arrangement settings give them.
    static int SchoolDays();
    static int ColumnOfDay(int day) { return day + 1; }
    static int RowOfPeriod(int period) { return period + 1; }
    static int DayOfColumn(int col) { return col - 1; }
    static int PeriodOfRow(int row) { return row - 1; }

    // The label of a period in a class's week: a morning class numbers the periods before the
    // afternoon start and leaves the rest empty; an afternoon class leaves the periods before
    // the one just before the afternoon start empty and numbers from that one, its zero hour, on.
    static QString ClassPeriodLabel(int period, bool afternoon);
    // The label of a period in a week that spans both shifts (a teacher's): the morning periods
    // by their number, the afternoon ones counted from the afternoon start.
    static QString WholeDayPeriodLabel(int period);

    // Lays out the columns for the school's days with the day names as headers, the header
    // column headerWidth pixels wide and each day column dayWidth pixels wide.
    void LayOutWeek(int headerWidth, int dayWidth);

    // Shows a class's week (labels by its shift, scrolled to the shift); a class without a
    // timetable shows an empty week.
    void ShowClass(EntityId classId);
    // Shows a teacher's week: the class (or combined group) in every occupied cell; cyan for a
    // fixed lesson, yellow for a combined group's lesson, red for an unavailable cell.
    void ShowTeacher(EntityId teacherId);
    // Empties every cell and colour.
    void ShowNothing();
    // Shows the same class or teacher again from the store.
    void Refresh();

    EntityId ShownClass() const { return classId_; }
    EntityId ShownTeacher() const { return teacherId_; }

    Colouring CellColouring() const { return colouring_; }
    void SetColouring(Colouring colouring);
    ClassContent Content() const { return content_; }
    void SetContent(ClassContent content);

    // The background of a cell as it is drawn (header cells in the fixed colour).
    QColor CellColour(int col, int row) const;

    // The colours of the two colourings.
    static QColor FixedLessonColour() { return QColor(0, 255, 255); }
    static QColor CombinedLessonColour() { return QColor(255, 255, 0); }
    static QColor BlockedColour() { return QColor(255, 0, 0); }

private:
    void PaintWeekCell(QPainter* painter, int col, int row, const QRect& rect);
    void FillClass();
    void FillTeacher();
    void ResetCells();
    QColor& ColourAt(int col, int row);

    EntityId classId_ = 0;
    EntityId teacherId_ = 0;
    Colouring colouring_ = Colouring::Standard;
    ClassContent content_ = ClassContent::Subjects;
    std::vector<QColor> colours_; // row by row; invalid = the window colour
};

} // namespace horalis
