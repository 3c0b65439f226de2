/*
 * Shows the timetable of the chosen shift's classes, teachers and rooms as three tabbed grids,
 * with the entities as columns in the vertical form and as rows otherwise, and lets a lesson be
 * moved on the class grid. lines_ lists the (day, period) pairs shown, and every data cell is one
 * entity at one line: ColOf and RowOf map an entity and line to a cell, and EntityLineAt maps a
 * cell back. A left click on an occupied class cell picks the lesson, marks refused lines in the
 * indicator strip and moves the teacher and room grids to it. A second click on the same class
 * places the lesson, refills only the changed class cells and marks the other two tabs dirty, so
 * each refills when it is shown. changedCurrent_ and changedEarlier_ record unsaved moves until a
 * save succeeds or a close is confirmed.
 */
#include "ui/editors/OverviewEditor.h"

#include "data/AfternoonStart.h"
#include "data/ConfigFiles.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "output/TableExport.h"
#include "output/TimetableCellText.h"
#include "timetable/LessonPlacement.h"
#include "timetable/MoveRefusalText.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/Colours.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/editors/EditorSave.h"
#include "ui/editors/EditorTexts.h"
#include "ui/editors/EditorWeekGrids.h"
#include "ui/output/TFExport.h"
#include "ui/output/TFPrintStringGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace horalis {

namespace {

constexpr int kFixedExtra = 5; // pixels beside the widest text of a column
// Teacher headings are cut to the width of a two-word name of this length.
const char* const kSampleTeacherName = "Александра Петрова";

// Converts each refusal line from Windows-1251 to a QString, keeping their order, for the error
// message box.
QStringList RefusalLines(const std::vector<std::string>& lines) {
    QStringList result;
    for (const std::string& line : lines) result << FromCp1251(line);
    return result;
}

// The text cut from the right until it fits the width.
QString CutToWidth(const QString& text, const QFontMetrics& metrics, int width) {
    // The loop stops on the empty string, so a width too small for even one character gives an
    // empty result. Each pass removes one character and measures the text again.
    QString cut = text;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut) > width) cut.chop(1);
    return cut;
}

} // namespace

// teachers_ and rooms_ take every teacher and room of the data once, in data order. classes_
// depends on the shift, so CmbAfternoonChange fills it.
OverviewEditor::OverviewEditor(bool vertical, QWidget* owner)
    : AskingDialog(owner), vertical_(vertical) {
    setModal(true);
    for (const TeacherRecord& record : Data().teachers) teachers_.push_back(EntityId{record.id});
    for (const RoomRecord& record : Data().rooms) rooms_.push_back(EntityId{record.id});
}

// CmbIdentify is connected below but not created here, so it must exist before this runs. The
// grids are filled only at the end, through CmbAfternoonChange.
void OverviewEditor::BuildForm(QWidget* choices) {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("PnlTop"));
    LblAfternoon = new QLabel(QStringLiteral("Смяна"), top);
    LblAfternoon->setObjectName(QStringLiteral("LblAfternoon"));
    CmbAfternoon = new QComboBox(top);
    CmbAfternoon->setObjectName(QStringLiteral("CmbAfternoon"));
    // "Both" is offered only in the vertical form and only when each shift has a class. With no
    // class in either shift the combo stays empty, and Shift() falls back to Morning.
    const bool morning = HasShiftClass(OverviewShift::Morning);
    const bool afternoon = HasShiftClass(OverviewShift::Afternoon);
    if (vertical_ && morning && afternoon)
        CmbAfternoon->addItem(QStringLiteral("Първа и втора"),
                              static_cast<int>(OverviewShift::Both));
    if (morning)
        CmbAfternoon->addItem(QStringLiteral("Първа"), static_cast<int>(OverviewShift::Morning));
    if (afternoon)
        CmbAfternoon->addItem(QStringLiteral("Втора"), static_cast<int>(OverviewShift::Afternoon));
    ChkColors = new QCheckBox(QStringLiteral(" Цветове"), top);
    ChkColors->setObjectName(QStringLiteral("ChkColors"));
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 2, 4, 2);
    topLayout->addWidget(LblAfternoon);
    topLayout->addWidget(CmbAfternoon);
    topLayout->addSpacing(12);
    // The optional choices widget is moved into the top bar, between the shift combo and the
    // colours box.
    if (choices != nullptr) {
        choices->setParent(top);
        topLayout->addWidget(choices);
    }
    topLayout->addSpacing(12);
    topLayout->addWidget(ChkColors);
    topLayout->addStretch(1);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Default drawing is turned off, so every cell is painted by the DrawCell handlers connected
    // below. Multi-line cells let a "|"-joined text take several lines.
    auto addTab = [&](QWidget*& sheet, StringGrid*& grid, const char* sheetName,
                      const char* gridName, const QString& caption) {
        sheet = new QWidget;
        sheet->setObjectName(QString::fromLatin1(sheetName));
        grid = new StringGrid(sheet);
        grid->setObjectName(QString::fromLatin1(gridName));
        grid->SetDefaultDrawing(false);
        grid->SetMultiLineCells(true);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(grid);
        PageControl->addTab(sheet, caption);
    };
    addTab(TabSheetClasses, ClassesGrid, "TabSheetClasses", "ClassesGrid",
           QStringLiteral("Паралелки"));
    addTab(TabSheetTeachers, TeachersGrid, "TabSheetTeachers", "TeachersGrid",
           QStringLiteral("Учители"));
    addTab(TabSheetRooms, RoomsGrid, "TabSheetRooms", "RoomsGrid", QStringLiteral("Кабинети"));

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("PnlBottom"));
    auto* labels = new QGridLayout;
    // Set 0 (row 0, names ending in 1) describes the cell under the mouse while nothing is picked.
    // Set 1 (row 1, names ending in 2) describes the cell under the mouse while a lesson is
    // picked.
    for (int set = 0; set < 2; ++set) {
        auto make = [&](const char* name, int column, int width) {
            auto* label = new QLabel(bottom);
            label->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(set + 1));
            label->setMinimumWidth(width);
            label->setFrameShape(QFrame::StyledPanel);
            labels->addWidget(label, set, column);
            return label;
        };
        LblClass[set] = make("LblClass", 0, 140);
        LblSubject[set] = make("LblSubject", 1, 200);
        LblTeacher[set] = make("LblTeacher", 2, 220);
        LblRoom[set] = make("LblRoom", 3, 60);
    }
    BtnRestore = new QPushButton(QStringLiteral("Откажи се от промените"), bottom);
    BtnRestore->setObjectName(QStringLiteral("BtnRestore"));
    BtnRestore->setEnabled(false);
    BtnRestore->setVisible(false);
    BtnSave = new QPushButton(QStringLiteral("Запис"), bottom);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnPrint = new QPushButton(QStringLiteral("Печат"), bottom);
    BtnPrint->setObjectName(QStringLiteral("BtnPrint"));
    BtnExport = new QPushButton(QStringLiteral("Експорт"), bottom);
    BtnExport->setObjectName(QStringLiteral("BtnExport"));
    BtnClose = new QPushButton(QStringLiteral("Изход"), bottom);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(4, 2, 4, 2);
    bottomLayout->addLayout(labels);
    bottomLayout->addStretch(1);
    for (QPushButton* button : {BtnRestore, BtnSave, BtnPrint, BtnExport, BtnClose})
        bottomLayout->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(top);
    layout->addWidget(PageControl, 1);
    layout->addWidget(bottom);

    connect(ClassesGrid, &StringGrid::DrawCell, this, &OverviewEditor::ClassesGridDrawCell);
    connect(TeachersGrid, &StringGrid::DrawCell, this, &OverviewEditor::TeachersGridDrawCell);
    connect(RoomsGrid, &StringGrid::DrawCell, this, &OverviewEditor::RoomsGridDrawCell);
    connect(ClassesGrid, &StringGrid::CellMousePress, this, &OverviewEditor::ClassesGridMouseDown);
    connect(ClassesGrid, &StringGrid::CellMouseMove, this, &OverviewEditor::ClassesGridMouseMove);
    connect(CmbIdentify, &QComboBox::currentIndexChanged, this, &OverviewEditor::CmbIdentifyChange);
    connect(CmbAfternoon, &QComboBox::currentIndexChanged, this,
            &OverviewEditor::CmbAfternoonChange);
    connect(ChkColors, &QCheckBox::clicked, this, &OverviewEditor::ChkColorsClick);
    // Tab indexes 0, 1 and 2 are classes, teachers and rooms. A dirty tab is refilled only when it
    // is shown.
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0) TabSheetClassesShow();
        if (index == 1) TabSheetTeachersShow();
        if (index == 2) TabSheetRoomsShow();
    });
    connect(BtnRestore, &QPushButton::clicked, this, &OverviewEditor::BtnRestoreClick);
    connect(BtnSave, &QPushButton::clicked, this, &OverviewEditor::BtnSaveClick);
    connect(BtnPrint, &QPushButton::clicked, this, &OverviewEditor::BtnPrintClick);
    connect(BtnExport, &QPushButton::clicked, this, &OverviewEditor::BtnExportClick);
    connect(BtnClose, &QPushButton::clicked, this, &OverviewEditor::reject);

    // The dialog is sized to the primary screen's available area less 40 by 60 pixels. Without a
    // screen the default size stays.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        resize(area.width() - 40, area.height() - 60);
    }
    // The combo's items were added before its signal was connected, so setting the first item
    // fired no handler. The first fill therefore runs here, once every grid, label and combo
    // exists.
    CmbAfternoonChange();
}

// Before the combo exists, or while it has no items, this gives Morning. Otherwise it gives the
// shift stored as the current item's data.
OverviewShift OverviewEditor::Shift() const {
    if (CmbAfternoon == nullptr || CmbAfternoon->currentIndex() < 0) return OverviewShift::Morning;
    return static_cast<OverviewShift>(CmbAfternoon->currentData().toInt());
}

// Classes and any other value both give classes_.
const std::vector<EntityId>& OverviewEditor::Entities(OverviewTab tab) const {
    switch (tab) {
    case OverviewTab::Teachers:
        return teachers_;
    case OverviewTab::Rooms:
        return rooms_;
    default:
        return classes_;
    }
}

StringGrid* OverviewEditor::GridOf(OverviewTab tab) const {
    switch (tab) {
    case OverviewTab::Teachers:
        return TeachersGrid;
    case OverviewTab::Rooms:
        return RoomsGrid;
    default:
        return ClassesGrid;
    }
}

// The clamp turns -1 (no current tab) into the classes tab.
OverviewTab OverviewEditor::ActiveTab() const {
    return static_cast<OverviewTab>(std::clamp(PageControl->currentIndex(), 0, 2));
}

// In the vertical form a cell has one line for each set bit among the first kOverviewItems bits of
// the tab's mask, and at least one. For example, a mask with bits 0 and 2 set gives 2 lines. The
// horizontal form always has 1.
int OverviewEditor::ShownLines(OverviewTab tab) const {
    if (!vertical_) return 1;
    int lines = 0;
    for (int item = 0; item < kOverviewItems; ++item) lines += (Mask(tab) >> item) & 1;
    return std::max(1, lines);
}

bool OverviewEditor::Abbreviations() const {
    return CmbIdentify != nullptr && CmbIdentify->currentIndex() == 1;
}

int OverviewEditor::ColOf(int entity, int line) const {
    return vertical_ ? kHeaderLines + entity : 1 + line;
}

int OverviewEditor::RowOf(int entity, int line) const {
    return vertical_ ? 1 + line : kHeaderLines + entity;
}

// Only the lower bounds and the line's upper bound are checked. Callers compare the entity against
// their own list's size.
bool OverviewEditor::EntityLineAt(int col, int row, int& entity, int& line) const {
    entity = vertical_ ? col - kHeaderLines : row - kHeaderLines;
    line = vertical_ ? row - 1 : col - 1;
    return entity >= 0 && line >= 0 && line < lines_.count;
}

// Gives (-1, -1) when the class is not in this shift's list or the day and period are not among
// the lines. EntityLineAt rejects that point.
QPoint OverviewEditor::ClassCell(EntityId classId, int day, int period) const {
    const auto at = std::find(classes_.begin(), classes_.end(), classId);
    const int line = lines_.IndexOf(day, period);
    if (at == classes_.end() || line < 0) return {-1, -1};
    const int entity = static_cast<int>(at - classes_.begin());
    return {ColOf(entity, line), RowOf(entity, line)};
}

// While a lesson is picked, each line's strip cell shows refused_ as computed in Pick. Otherwise,
// and always for line -1, it shows the grid's fixed colour, or the palette's button colour when
// none is set.
QColor OverviewEditor::IndicatorColour(int line) const {
    if (picked_ && line >= 0 && line < lines_.count)
        return refused_[line] ? RefusedColour() : AllowedColour();
    return ClassesGrid->FixedColor().isValid() ? ClassesGrid->FixedColor()
                                               : ClassesGrid->palette().color(QPalette::Button);
}

// An unknown teacher gives an empty heading. The number goes first when teacher lists are ordered
// by number. The text is cut to the width of the sample name in the grid's font, so one long name
// does not widen every column.
QString OverviewEditor::TeacherHeading(EntityId teacher) const {
    const int at = FindTeacher(teacher);
    if (at < 0) return {};
    const TeacherRecord& record = Data().teachers[at];
    QString name = FieldText(record.name);
    if (Lists().teachersByNumber) name = FieldText(record.number) + QLatin1Char(' ') + name;
    const QFontMetrics metrics(TeachersGrid->font());
    return CutToWidth(name, metrics,
                      metrics.horizontalAdvance(QString::fromUtf8(kSampleTeacherName)));
}

QString OverviewEditor::EntityHeading(OverviewTab tab, EntityId id) const {
    switch (tab) {
    case OverviewTab::Teachers:
        return TeacherHeading(id);
    case OverviewTab::Rooms:
        return RoomNumberText(id);
    default:
        return ClassSymbol(id);
    }
}

// An index out of range or an entity without a timetable gives an empty text. A class shows its
// slot at the line's day and period. A teacher or room shows its occupancy cell there.
QString OverviewEditor::DataCellText(OverviewTab tab, int entity, int line) const {
    const std::vector<EntityId>& ids = Entities(tab);
    if (entity < 0 || entity >= static_cast<int>(ids.size()) || line < 0 || line >= lines_.count)
        return {};
    const OverviewLine at = lines_.lines[line];
    const EntityId id = ids[static_cast<size_t>(entity)];
    if (tab == OverviewTab::Classes) {
        const ClassTimetable* record = FindClassTimetable(id);
        return record == nullptr ? QString()
                                 : OverviewClassCell(record->slots[at.day][at.period], Mask(tab),
                                                     Abbreviations(), vertical_);
    }
    const OccupancyTimetable* view =
        tab == OverviewTab::Teachers ? FindTeacherTimetable(id) : FindRoomTimetable(id);
    return view == nullptr ? QString()
                           : OverviewOccupancyCell(tab, view->cells[at.day][at.period], at.day,
                                                   at.period, Mask(tab), Abbreviations());
}

// Cells with several lines are one line height plus 4 pixels, plus one line height per extra line.
// For example, with a line height of 16 and 3 lines a row is 52 pixels. Heading rows keep the
// one-line height: row 0 in the vertical form, and the kHeaderLines fixed rows in the horizontal
// form.
void OverviewEditor::LayOutGrid(OverviewTab tab) {
    StringGrid* grid = GridOf(tab);
    const int entities = static_cast<int>(Entities(tab).size());
    const QFontMetrics metrics(grid->font());
    const int lineHeight = metrics.height();
    const int cellLines = ShownLines(tab);
    if (vertical_) {
        grid->SetColCount(kHeaderLines + entities);
        grid->SetRowCount(1 + lines_.count);
        grid->SetFixedCols(kHeaderLines);
        grid->SetFixedRows(1);
    } else {
        grid->SetColCount(1 + lines_.count);
        grid->SetRowCount(kHeaderLines + entities);
        grid->SetFixedCols(1);
        grid->SetFixedRows(kHeaderLines);
    }
    grid->SetDefaultRowHeight(lineHeight + 4 + (cellLines - 1) * lineHeight);
    if (vertical_) {
        grid->SetRowHeight(0, lineHeight + 4);
    } else {
        for (int row = 0; row < kHeaderLines; ++row) grid->SetRowHeight(row, lineHeight + 4);
    }
}

// Lays the grid out again, clears it, writes the day letter and period number of each line, then
// each entity's heading and cells, and sets the column widths. It clears the tab's dirty flag.
void OverviewEditor::FillGrid(OverviewTab tab) {
    StringGrid* grid = GridOf(tab);
    const std::vector<EntityId>& ids = Entities(tab);
    LayOutGrid(tab);
    grid->ClearCells();
    const int start = AfternoonStartPeriod();
    const OverviewShift shift = Shift();
    for (int line = 0; line < lines_.count; ++line) {
        const OverviewLine at = lines_.lines[line];
        // The day letter is written only on a day's first line, so each day's block is labelled
        // once.
        const bool firstOfDay = line == 0 || lines_.lines[line - 1].day != at.day;
        const QString day = firstOfDay ? FromCp1251(DayName(at.day)).left(1) : QString();
        // The afternoon numbers its periods from the afternoon start; the periods before it (a
        // range reaching into the morning) keep their morning numbers.
        int number = at.period;
        // With an afternoon start of 8, period 7 is shown as 0, period 8 as 1 and period 6 as 6.
        if (shift == OverviewShift::Afternoon && at.period >= start - 1)
            number = at.period - start + 1;
        else if (shift == OverviewShift::Both)
            number = PeriodLabel(at.period);
        // The vertical form puts the day letter and number in columns 0 and 1 of the line's row.
        // The horizontal form puts them in rows 0 and 1 of the line's column.
        if (vertical_) {
            grid->SetCell(0, 1 + line, day);
            grid->SetCell(1, 1 + line, QString::number(number));
        } else {
            grid->SetCell(1 + line, 0, day);
            grid->SetCell(1 + line, 1, QString::number(number));
        }
    }
    for (int entity = 0; entity < static_cast<int>(ids.size()); ++entity) {
        const QString heading = EntityHeading(tab, ids[static_cast<size_t>(entity)]);
        if (vertical_)
            grid->SetCell(kHeaderLines + entity, 0, heading);
        else
            grid->SetCell(0, kHeaderLines + entity, heading);
        for (int line = 0; line < lines_.count; ++line)
            grid->SetCell(ColOf(entity, line), RowOf(entity, line),
                          DataCellText(tab, entity, line));
    }
    // Fixed columns fit their widest text; the other columns share the widest of them.
    const QFontMetrics metrics(grid->font());
    // Each "|" piece of a text is measured alone, because it is drawn as its own line.
    int widest = 0;
    for (int col = 0; col < grid->ColCount(); ++col) {
        int width = 0;
        for (int row = 0; row < grid->RowCount(); ++row) {
            for (const QString& piece : grid->Cell(col, row).split(QLatin1Char('|')))
                width = std::max(width, metrics.horizontalAdvance(piece));
        }
        // For example, a fixed column whose widest piece is 40 pixels gets 45. One holding only a
        // 6-pixel letter gets the minimum of 12. Data columns all get the widest data column plus
        // 5, and at least 16.
        if (col < grid->FixedCols())
            grid->SetColWidth(col, std::max(width + kFixedExtra, 12));
        else
            widest = std::max(widest, width);
    }
    // A heading of the vertical form's columns counts as well.
    for (int col = grid->FixedCols(); col < grid->ColCount(); ++col)
        grid->SetColWidth(col, std::max(widest + kFixedExtra, 16));
    dirty_[static_cast<int>(tab)] = false;
    grid->viewport()->update();
}

// The class grid is always refilled, and the teacher and room tabs are marked dirty. Only the
// shown one of those two is refilled now; the other waits until its tab is shown.
void OverviewEditor::RefillAll() {
    FillGrid(OverviewTab::Classes);
    dirty_[1] = dirty_[2] = true;
    const OverviewTab active = ActiveTab();
    if (active != OverviewTab::Classes) FillGrid(active);
}

// Rebuilds the class list and lines for the shift, drops any pick and refills the grids. It then
// puts each grid's current cell on its first data cell. lastClass_ is reset so that SwitchClass
// does not return early and selects the first class. Set 1 is cleared, and set 0 describes the
// current class cell.
void OverviewEditor::CmbAfternoonChange() {
    const OverviewShift shift = Shift();
    classes_ = OverviewClasses(shift);
    lines_ = MakeOverviewLines(OverviewPeriods(shift), WeekDays());
    picked_ = false;
    RefillAll();
    for (StringGrid* grid : {ClassesGrid, TeachersGrid, RoomsGrid})
        grid->SetCurrent(grid->FixedCols(), grid->FixedRows());
    lastClass_ = 0;
    if (!classes_.empty()) SwitchClass(classes_.front());
    ClearLabels(1);
    int entity = 0;
    int line = 0;
    if (EntityLineAt(ClassesGrid->Col(), ClassesGrid->Row(), entity, line))
        ShowLabels(0, entity, line);
}

// Abbreviations or full names change every text, so all grids are refilled.
void OverviewEditor::CmbIdentifyChange() {
    RefillAll();
}

// Colours are worked out while painting, so only a repaint is needed.
void OverviewEditor::ChkColorsClick() {
    for (StringGrid* grid : {ClassesGrid, TeachersGrid, RoomsGrid}) grid->viewport()->update();
}

void OverviewEditor::TabShown(OverviewTab) {}

// A dirty tab, such as after a move, is refilled when it is shown.
void OverviewEditor::TabSheetClassesShow() {
    TabShown(OverviewTab::Classes);
    if (dirty_[0]) FillGrid(OverviewTab::Classes);
}

void OverviewEditor::TabSheetTeachersShow() {
    TabShown(OverviewTab::Teachers);
    if (dirty_[1]) FillGrid(OverviewTab::Teachers);
}

void OverviewEditor::TabSheetRoomsShow() {
    TabShown(OverviewTab::Rooms);
    if (dirty_[2]) FillGrid(OverviewTab::Rooms);
}

void OverviewEditor::ClassesGridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    DrawGridCell(OverviewTab::Classes, painter, col, row, rect);
}

void OverviewEditor::TeachersGridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    DrawGridCell(OverviewTab::Teachers, painter, col, row, rect);
}

void OverviewEditor::RoomsGridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    DrawGridCell(OverviewTab::Rooms, painter, col, row, rect);
}

// The indicator strip is the last header column in the vertical form and the last header row in
// the horizontal form, past the corner. On the teacher and room tabs it always shows the neutral
// colour. Other fixed or unmapped cells are drawn as headers.
void OverviewEditor::DrawGridCell(OverviewTab tab, QPainter* painter, int col, int row,
                                  const QRect& rect) {
    StringGrid& grid = *GridOf(tab);
    const bool indicator =
        vertical_ ? col == kHeaderLines - 1 && row >= 1 : row == kHeaderLines - 1 && col >= 1;
    if (indicator) {
        painter->fillRect(rect, tab == OverviewTab::Classes
                                    ? IndicatorColour(vertical_ ? row - 1 : col - 1)
                                    : IndicatorColour(-1));
        return;
    }
    int entity = 0;
    int line = 0;
    // EntityLineAt also rejects cells past the last line, so those are drawn as headers too.
    if (col < grid.FixedCols() || row < grid.FixedRows() || !EntityLineAt(col, row, entity, line)) {
        DrawHeaderCell(grid, *painter, col, row, rect);
        return;
    }
    QColor background = Qt::white;
    QColor text = Qt::black;
    // For a class cell, colours come from part 0's subject and teacher. A teacher cell uses the
    // teacher itself, and a room cell uses the cell's other field. An empty cell, or one for which
    // OverviewCellColours reports nothing, stays black on white.
    if (ChkColors->isChecked() && entity < static_cast<int>(Entities(tab).size())) {
        const EntityId id = Entities(tab)[static_cast<size_t>(entity)];
        const OverviewLine at = lines_.lines[line];
        EntityId subject = 0;
        EntityId teacher = 0;
        if (tab == OverviewTab::Classes) {
            if (const ClassTimetable* record = FindClassTimetable(id)) {
                subject = record->slots[at.day][at.period].subject[0];
                teacher = record->slots[at.day][at.period].teacher[0];
            }
        } else {
            const OccupancyTimetable* view =
                tab == OverviewTab::Teachers ? FindTeacherTimetable(id) : FindRoomTimetable(id);
            if (view != nullptr) {
                subject = view->cells[at.day][at.period].subject;
                teacher = tab == OverviewTab::Teachers ? id : view->cells[at.day][at.period].other;
            }
        }
        uint32_t first = 0;
        uint32_t second = 0;
        if ((subject != 0 || teacher != 0) &&
            OverviewCellColours(tab, Mask(tab), subject, teacher, first, second)) {
            background = ToQColor(first);
            text = ToQColor(second);
        }
    }
    painter->fillRect(rect, background);
    DrawCellLines(*painter, rect, grid.Cell(col, row), text);
    // Each cell of the last clicked class gets its two borders along the line's direction, so the
    // borders join into a band along the class's whole column or row.
    if (tab == OverviewTab::Classes && lastClass_ != 0 &&
        entity < static_cast<int>(classes_.size()) &&
        classes_[static_cast<size_t>(entity)] == lastClass_) {
        // The last clicked class's line is outlined along its length.
        painter->setPen(QPen(Qt::blue, 1));
        if (vertical_) {
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
            painter->drawLine(rect.topRight(), rect.bottomRight());
        } else {
            painter->drawLine(rect.topLeft(), rect.topRight());
            painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        }
    }
    // The picked cell gets two red frames, inset by 1 and 3 pixels, so both stay inside the cell.
    if (tab == OverviewTab::Classes && picked_ && line == pickedIndex_ &&
        entity < static_cast<int>(classes_.size()) &&
        classes_[static_cast<size_t>(entity)] == pickedClass_) {
        painter->setPen(QPen(Qt::red, 1));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->drawRect(rect.adjusted(2, 2, -3, -3));
    }
}

// Only the cell's rectangle is invalidated. An empty rectangle is skipped.
void OverviewEditor::RepaintCell(int entity, int line) {
    const QRect rect = ClassesGrid->CellRect(ColOf(entity, line), RowOf(entity, line));
    if (!rect.isEmpty()) ClassesGrid->viewport()->update(rect);
}

void OverviewEditor::RepaintLine(int entity) {
    for (int line = 0; line < lines_.count; ++line) RepaintCell(entity, line);
}

// Every line's strip cell is invalidated, because picking and ending a pick change all their
// colours.
void OverviewEditor::RepaintIndicator() {
    for (int line = 0; line < lines_.count; ++line) {
        const int col = vertical_ ? kHeaderLines - 1 : 1 + line;
        const int row = vertical_ ? 1 + line : kHeaderLines - 1;
        const QRect rect = ClassesGrid->CellRect(col, row);
        if (!rect.isEmpty()) ClassesGrid->viewport()->update(rect);
    }
}

// The same class returns at once and keeps its change flags. Otherwise the old and new classes'
// lines are repainted, so the outline moves.
void OverviewEditor::SwitchClass(EntityId classId) {
    if (classId == lastClass_) return;
    // Changes of the class left behind are remembered as earlier changes.
    if (changedCurrent_) {
        changedEarlier_ = true;
        changedCurrent_ = false;
    }
    const auto old = std::find(classes_.begin(), classes_.end(), lastClass_);
    lastClass_ = classId;
    if (old != classes_.end()) RepaintLine(static_cast<int>(old - classes_.begin()));
    const auto now = std::find(classes_.begin(), classes_.end(), classId);
    if (now != classes_.end()) RepaintLine(static_cast<int>(now - classes_.begin()));
}

// Does nothing for id 0 or an id not in the tab's list. A dirty grid is filled first, so the cell
// exists with the right counts before it becomes current.
void OverviewEditor::JumpToLesson(OverviewTab tab, EntityId id, int line) {
    const std::vector<EntityId>& ids = Entities(tab);
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (id == 0 || at == ids.end()) return;
    const int entity = static_cast<int>(at - ids.begin());
    StringGrid* grid = GridOf(tab);
    if (dirty_[static_cast<int>(tab)]) FillGrid(tab);
    grid->SetCurrent(ColOf(entity, line), RowOf(entity, line));
}

// Callers pass a valid entity and line of a class that has a timetable. The slot is copied before
// any move, refused_ is computed for every line, and the shift combo is disabled, so lines_ cannot
// change during the pick. The teacher and room grids then move to part 0's teacher and room at the
// same line.
void OverviewEditor::Pick(int entity, int line) {
    const EntityId classId = classes_[static_cast<size_t>(entity)];
    const OverviewLine at = lines_.lines[line];
    picked_ = true;
    pickedClass_ = classId;
    pickedLine_ = at;
    pickedIndex_ = line;
    pickedSlot_ = FindClassTimetable(classId)->slots[at.day][at.period];
    ComputeIndicator(classId, at.day, at.period, lines_, refused_);
    ClassesGrid->viewport()->setCursor(Qt::DragMoveCursor);
    CmbAfternoon->setEnabled(false);
    const LessonSlot slot = pickedSlot_;
    JumpToLesson(OverviewTab::Teachers, slot.teacher[0], line);
    JumpToLesson(OverviewTab::Rooms, slot.room[0], line);
    RepaintCell(entity, line);
    RepaintIndicator();
}

// Does nothing when no lesson is picked. The picked cell is found again from its class, day and
// period, then repainted with the strip. Set 1 is cleared.
void OverviewEditor::EndPick() {
    if (!picked_) return;
    picked_ = false;
    ClassesGrid->viewport()->unsetCursor();
    CmbAfternoon->setEnabled(true);
    const QPoint cell = ClassCell(pickedClass_, pickedLine_.day, pickedLine_.period);
    int entity = 0;
    int line = 0;
    if (EntityLineAt(cell.x(), cell.y(), entity, line)) RepaintCell(entity, line);
    RepaintIndicator();
    ClearLabels(1);
}

// With no pick, a click moves the class outline and picks the lesson when the slot is occupied.
// During a pick, a click on another class or on a refused line only shows an error. Any other
// click places the lesson.
void OverviewEditor::ClassesGridMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int col,
                                          int row) {
    int entity = 0;
    int line = 0;
    // EntityLineAt does not check the entity's upper bound, so it is checked here.
    if (button != Qt::LeftButton || !EntityLineAt(col, row, entity, line) ||
        entity >= static_cast<int>(classes_.size()))
        return;
    const EntityId classId = classes_[static_cast<size_t>(entity)];
    const ClassTimetable* record = FindClassTimetable(classId);
    if (record == nullptr) return;
    const OverviewLine at = lines_.lines[line];
    if (!picked_) {
        SwitchClass(classId);
        if (IsOccupied(record->slots[at.day][at.period])) Pick(entity, line);
        return;
    }
    if (classId != pickedClass_) {
        ShowMessage(MessageKind::Error, OtherClassLines(), {}, this);
        return;
    }
    if (refused_[line]) {
        ShowMessage(MessageKind::Error, RefusedPlaceLines(), {}, this);
        return;
    }
    Place(line);
}

// The picked position, the target line and lines_ go to PlaceOverviewLesson. Its result lists
// every cell the move changed.
void OverviewEditor::Place(int line) {
    const OverviewLine target = lines_.lines[line];
    const PlaceResult result = PlaceOverviewLesson(pickedClass_, pickedLine_, target, lines_);
    switch (result.outcome) {
    case PlaceOutcome::Unchanged:
        EndPick();
        return;
    case PlaceOutcome::Refused:
        // The pick stays: the user may choose another place.
        ShowMessage(MessageKind::Error, RefusalLines(MoveRefusalLines(LastPlacementRefusal())), {},
                    this);
        return;
    case PlaceOutcome::NoPlaceForDisplaced:
        // Nothing moved; the user is told instead of seeing the click do nothing.
        EndPick();
        ShowMessage(MessageKind::Error, RefusalLines(MoveRefusalLines(LastPlacementRefusal())), {},
                    this);
        return;
    case PlaceOutcome::Moved:
        break;
    }
    EndPick();
    // Only the changed cells are refilled and repainted; the other tabs refill when shown.
    for (const ChangedCell& cell : result.changed) {
        // A changed cell of a class outside this shift's list, or at a day and period not shown,
        // gives (-1, -1) and is skipped.
        const QPoint at = ClassCell(cell.classId, cell.day, cell.period);
        int entity = 0;
        int cellLine = 0;
        if (!EntityLineAt(at.x(), at.y(), entity, cellLine)) continue;
        ClassesGrid->SetCell(at.x(), at.y(), DataCellText(OverviewTab::Classes, entity, cellLine));
        RepaintCell(entity, cellLine);
    }
    // A move changes teacher and room occupancy, so those tabs refill when next shown. The current
    // class counts as changed.
    dirty_[1] = dirty_[2] = true;
    changedCurrent_ = true;
}

void OverviewEditor::ClearLabels(int set) {
    for (QLabel* label : {LblClass[set], LblSubject[set], LblTeacher[set], LblRoom[set]})
        label->clear();
}

// Out-of-range positions clear the set. A class without a timetable shows an empty slot. A
// combined slot (non-zero CombinedNumberOf) adds a note after the class symbol. The teacher text
// is cut to the label's width less 6 pixels, and at least 20.
void OverviewEditor::ShowLabels(int set, int entity, int line) {
    if (entity < 0 || entity >= static_cast<int>(classes_.size()) || line < 0 ||
        line >= lines_.count) {
        ClearLabels(set);
        return;
    }
    const EntityId classId = classes_[static_cast<size_t>(entity)];
    const ClassTimetable* record = FindClassTimetable(classId);
    const OverviewLine at = lines_.lines[line];
    const LessonSlot slot = record != nullptr ? record->slots[at.day][at.period] : LessonSlot{};
    LblClass[set]->setText(ClassSymbol(classId) + (CombinedNumberOf(slot) != 0
                                                       ? QStringLiteral(" (сборна група)")
                                                       : QString()));
    const int subject = FindSubject(slot.subject[0]);
    LblSubject[set]->setText(subject < 0
                                 ? QString()
                                 : FieldText(Data().subjects[subject].number) + QLatin1Char(' ') +
                                       FieldText(Data().subjects[subject].name));
    const int teacher = FindTeacher(slot.teacher[0]);
    const QString teacherText = teacher < 0 ? QString()
                                            : FieldText(Data().teachers[teacher].number) +
                                                  QLatin1Char(' ') +
                                                  FieldText(Data().teachers[teacher].name);
    LblTeacher[set]->setText(CutToWidth(teacherText, LblTeacher[set]->fontMetrics(),
                                        std::max(20, LblTeacher[set]->width() - 6)));
    LblRoom[set]->setText(RoomNumberText(slot.room[0]));
}

// During a pick, set 0 is no longer updated and keeps the last cell shown before the pick. Set 1
// describes the hovered cell, and is cleared over the picked cell itself.
void OverviewEditor::ClassesGridMouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, int col,
                                          int row) {
    int entity = -1;
    int line = -1;
    if (!EntityLineAt(col, row, entity, line)) entity = line = -1;
    if (!picked_) {
        ShowLabels(0, entity, line);
        return;
    }
    const bool onPicked = entity >= 0 && entity < static_cast<int>(classes_.size()) &&
                          classes_[static_cast<size_t>(entity)] == pickedClass_ &&
                          line == pickedIndex_;
    if (onPicked)
        ClearLabels(1);
    else
        ShowLabels(1, entity, line);
}

void OverviewEditor::BtnRestoreClick() {}

// The pick is ended first. Changed() decides whether anything needs saving. The flags are cleared
// only after a save succeeds.
void OverviewEditor::BtnSaveClick() {
    EndPick();
    if (!Changed()) return;
    // A save that did not happen keeps the changes to be saved, and the user is told.
    if (!SaveEditedTimetable(this)) return;
    changedCurrent_ = false;
    changedEarlier_ = false;
}

namespace {

// The grid's texts as a table of Windows-1251 rows.
TableGrid GridTable(const StringGrid& grid, bool leadingEmptyColumn, bool blankHeaderZeros) {
    TableGrid table;
    for (int row = 0; row < grid.RowCount(); ++row) {
        std::vector<std::string> cells;
        if (leadingEmptyColumn) cells.emplace_back();
        for (int col = 0; col < grid.ColCount(); ++col) {
            const QString text = grid.Cell(col, row);
            const bool headerZero =
                blankHeaderZeros && row < grid.FixedRows() && text == QStringLiteral("0");
            cells.push_back(headerZero ? std::string() : ToCp1251(text));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace

// The grid's texts go to the print dialog unchanged, with the fixed row count and the lines per
// cell.
void OverviewEditor::BtnPrintClick() {
    EndPick();
    const OverviewTab tab = ActiveTab();
    StringGrid& grid = *GridOf(tab);
    TFPrintStringGrid dialog(GridTable(grid, false, false), grid.FixedRows(), ShownLines(tab),
                             this);
    ExecDialog(dialog);
}

// The export gets the active grid's texts with the fixed rows' "0" cells emptied.
void OverviewEditor::BtnExportClick() {
    EndPick();
    // The table export leaves out its first column: an empty one goes before the grid's.
    ExportTable(GridTable(*GridOf(ActiveTab()), true, true), ExportTarget::Excel, this);
}

// Returns false to keep the dialog open. While the close button is disabled, closing is refused.
// With unsaved changes the user is asked; choosing to stay keeps the dialog open. Otherwise the
// change flags are dropped and the close goes ahead.
bool OverviewEditor::FormClose() {
    if (!BtnClose->isEnabled()) return false;
    EndPick();
    if (!Changed()) return true;
    if (AskBeforeClose(this, FinalTimetable) == CloseChoice::Stay) return false;
    changedCurrent_ = changedEarlier_ = false;
    return true;
}

} // namespace horalis
