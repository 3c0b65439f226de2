#pragma once
// The four entity lists of the main window: their columns, the texts of their rows, how their
// columns are aligned and compared. No widgets here; the main window puts the rows in its grid.
#include "data/Records.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace horalis {

// The list kinds of the tree nodes.
enum ListKind : int {
    kNoList = 0,
    kSubjectsList = 101,
    kClassesList = 301,
    kTeachersList = 401,
    kRoomsList = 501,
};

// One data row: the record's identifier and the texts of the columns after the row number.
struct ListRow {
    EntityId id = 0;
    QStringList cells;
};

struct ListContents {
    QStringList headers; // after the row number's empty header; "|" splits a header into lines
    std::vector<ListRow> rows;
};

// The column headers of a list after the row number (empty for an unknown kind).
QStringList ListHeaders(int kind);
// The rows of a list in table order; for the classes list a parameter from 1 to 13 keeps the
// classes of that grade only.
ListContents BuildList(int kind, int parameter);
// The classes and teachers lists have headers of two lines.
bool HasTwoLineHeader(int kind);

// Grid columns count from 0, the row number. The row number and the hour columns are aligned
// right, every other column left.
bool IsRightAligned(int kind, int col);
// The value type by which a column is sorted (util/ValueTypes.h): the hour columns and the
// home-room classes by the number they start with, the zero-padded numbers byte by byte, the
// rest as text.
int ColumnSortType(int kind, int col);
// Orders two cells of a column for sorting (an empty cell last in both directions).
int CompareListCells(int kind, int col, const QString& a, const QString& b, bool descending);

// The primary colour of a record of the subjects, teachers or rooms list; kNoColour for the
// classes list and for records that do not exist.
Colour RecordColour(int kind, EntityId id);

} // namespace horalis
