/*
 * Shows three hour reports in modal dialogs: hours by class, hours by teacher, and rooms with
 * their teachers and subjects. ReportWindow holds what they share: the print, printer and export
 * buttons, a grid with one fixed header row, and the HourReport shown. Each derived window adds
 * its layout and builds its report in its constructor through ShowReport. Report texts are held in
 * CP1251 and converted when they go into the grid. The Show functions at the end check that the
 * school data have what the report needs, show an information box when they don't, and run the
 * window modally.
 */
#include "ui/output/HourReportWindows.h"

#include "data/Classes.h"
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "ui/base/FieldControls.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/output/OutputWidgets.h"
#include "ui/output/TFExport.h"
#include "ui/output/TFPrintStringGrid.h"
#include "ui/output/TFPrinterSettings.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace horalis {
namespace {

// The primary screen's available size less width and height, never below 400x300; with no screen
// it starts from 1024x768. For example, 1920x1040 less (40, 90) gives 1880x950.
QSize ScreenLess(int width, int height) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen != nullptr ? screen->availableGeometry().size() : QSize(1024, 768);
    return QSize(std::max(size.width() - width, 400), std::max(size.height() - height, 300));
}

// The background of the cells a report line marks in yellow.
const QColor kTotalColour(Qt::yellow);

} // namespace

ReportWindow::ReportWindow(const char* name, const QString& caption, QWidget* owner) : QDialog(owner) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    ToolBar = new QWidget(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    BtnPrint = NewButton("BtnPrint", QStringLiteral("Отпечатване..."), ToolBar);
    BtnPrinter = NewButton("BtnPrinter", QStringLiteral("Принтер..."), ToolBar);
    BtnExport = NewButton("BtnExport", QStringLiteral("Експорт..."), ToolBar);
    // The toolbar row holds the three buttons at positions 0 to 2 and a stretch at 3;
    // TFSubjectRooms inserts its label and combo at 3 and 4, before the stretch, relying on this
    // order.
    auto* tools = new QHBoxLayout(ToolBar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addWidget(BtnPrint);
    tools->addWidget(BtnPrinter);
    tools->addWidget(BtnExport);
    tools->addStretch(1);
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    // Only the header row is fixed and no column is, so the first report column scrolls and can be
    // selected like the others.
    Grid->SetFixedCols(0);
    Grid->SetFixedRows(1);
    Grid->SetFixedColor(palette().color(QPalette::Button));
    connect(BtnPrint, &QPushButton::clicked, this, &ReportWindow::BtnPrintClick);
    connect(BtnPrinter, &QPushButton::clicked, this, &ReportWindow::BtnPrinterClick);
    connect(BtnExport, &QPushButton::clicked, this, &ReportWindow::BtnExportClick);
    connect(Grid, &StringGrid::DrawCell, this, &ReportWindow::GridDrawCell);
}

void ReportWindow::ShowReport(HourReport report) {
    report_ = std::move(report);
    // At least one column is kept even for a report without columns. Row 0 is the header and
    // report line l goes to grid row l+1, the mapping that GridDrawCell and FirstLineOf rely on.
    Grid->SetColCount(std::max(report_.ColumnCount(), 1));
    Grid->SetRowCount(static_cast<int>(report_.lines.size()) + 1);
    // Cleared after resizing so that no text of a report shown earlier, such as another order in
    // TFSubjectRooms, stays in the grid.
    Grid->ClearCells();
    for (int c = 0; c < report_.ColumnCount(); ++c)
        Grid->SetCell(c, 0, FromCp1251(report_.header[static_cast<size_t>(c)]));
    for (size_t l = 0; l < report_.lines.size(); ++l) {
        const ReportLine& line = report_.lines[l];
        for (int c = 0; c < report_.ColumnCount(); ++c)
            Grid->SetCell(c, static_cast<int>(l) + 1, FromCp1251(line.cells[static_cast<size_t>(c)]));
    }
    Grid->FitColumnWidths(10, 20);
    Grid->SetCurrent(0, 1);
}

void ReportWindow::GridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    // Draws over the grid's own painting, only for cells of report lines within the report's
    // columns; the header and the extra column of an empty report are left as the grid drew them.
    if (row < 1 || row > static_cast<int>(report_.lines.size()) || col >= report_.ColumnCount()) return;
    const ReportLine& line = report_.lines[static_cast<size_t>(row - 1)];
    const bool current = col == Grid->Col() && row == Grid->Row();
    // A yellow cell gets its background and its text redrawn in black, except the current cell,
    // which keeps the grid's selection look.
    if (line.yellow[static_cast<size_t>(col)] && !current) {
        painter->fillRect(rect, kTotalColour);
        Grid->DrawCellText(*painter, row, rect, Grid->Cell(col, row), Qt::AlignLeft, Qt::black);
    }
    // The rule below a cell is drawn along its bottom edge even on the current cell.
    if (line.ruleBelow[static_cast<size_t>(col)]) {
        painter->setPen(QPen(Qt::black, 1));
        painter->drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
}

void ReportWindow::BtnPrintClick() {
    // Printing and export take the report's own table, not the grid's texts.
    PrintTable(report_.AsTable(), 1, this);
}

void ReportWindow::BtnPrinterClick() {
    ChoosePrinter(this);
}

void ReportWindow::BtnExportClick() {
    ExportTable(report_.AsTable(), ExportTarget::Excel, this);
}

// ---- Hours by class ----

TFClassesHours::TFClassesHours(QWidget* owner)
    : ReportWindow("FClassesHours", QStringLiteral(" Часове по паралелки"), owner) {
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(Tree);
    splitter->addWidget(Grid);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({140, 1000});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(splitter, 1);
    resize(ScreenLess(40, 90));

    // Teachers as number and name, the name fitted so that the whole is as wide as a sample
    // of a two-digit number and a three-part name.
    const QFontMetrics metrics = Grid->fontMetrics();
    const int sample = metrics.horizontalAdvance(QStringLiteral("99 Александра Константинова Иванова"));
    // The fitter gets a teacher's number and name and returns the name fitted by FitNameToWidth to
    // the room the sample leaves after the number and a space, so a wider number leaves less room
    // for the name.
    ShowReport(ClassHoursReport([&](const std::string& number, const std::string& name) {
        const int room = sample - metrics.horizontalAdvance(FromCp1251(number + " "));
        return ToCp1251(FitNameToWidth(metrics, room, FromCp1251(name)));
    }));

    // A non-zero gradeWord labels the grade nodes "курс", otherwise "клас".
    const bool course = School().gradeWord != 0;
    // The std::map keeps the grade nodes in ascending grade order; within a grade the classes are
    // sorted by id.
    std::map<int, std::vector<const ClassRecord*>> grades;
    for (const ClassRecord& record : Data().classes) grades[record.grade].push_back(&record);
    for (auto& [grade, classes] : grades) {
        const QString gradeText = Lists().romanGrades ? QString::fromLatin1(RomanGrade(grade)) : QString::number(grade);
        auto* node = new QTreeWidgetItem(Tree, {gradeText + (course ? QStringLiteral(" курс") : QStringLiteral(" клас"))});
        // Grade nodes hold the negated grade and class nodes hold the class id; TreeChange reads a
        // negative key as a grade.
        node->setData(0, Qt::UserRole, -grade);
        std::sort(classes.begin(), classes.end(),
                  [](const ClassRecord* a, const ClassRecord* b) { return a->id < b->id; });
        for (const ClassRecord* record : classes) {
            auto* child = new QTreeWidgetItem(node, {FromCp1251(FixedText(record->symbol))});
            child->setData(0, Qt::UserRole, static_cast<int>(record->id));
        }
        node->setExpanded(true);
    }
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TFClassesHours::TreeChange);
}

// The grid row of the class's first report line (line index + 1), or -1 when the report has no
// line for it.
int TFClassesHours::FirstLineOf(EntityId classId) const {
    for (size_t l = 0; l < report_.lines.size(); ++l)
        if (report_.lines[l].entity == classId) return static_cast<int>(l) + 1;
    return -1;
}

void TFClassesHours::TreeChange() {
    const QTreeWidgetItem* item = Tree->currentItem();
    if (item == nullptr) return;
    const int key = item->data(0, Qt::UserRole).toInt();
    int line = -1;
    int last = -1;
    if (key < 0) {
        // A grade: the first line of its first class with lines.
        for (int i = 0; i < item->childCount() && line < 0; ++i)
            line = FirstLineOf(static_cast<EntityId>(item->child(i)->data(0, Qt::UserRole).toInt()));
    } else {
        line = FirstLineOf(static_cast<EntityId>(key));
    }
    // When neither the class nor any class of the grade has lines, the selection stays where it
    // is.
    if (line < 0) return;
    // last starts as the grid row of the first line, which is also the index of the next line, so
    // the loop moves it on while that next line belongs to the same class. For lines at indices 4
    // to 6: line is 5, last goes 5, 6, 7 and stops at index 7, ending as the grid row of index 6.
    last = line;
    const EntityId classId = report_.lines[static_cast<size_t>(line - 1)].entity;
    while (last < static_cast<int>(report_.lines.size()) && report_.lines[static_cast<size_t>(last)].entity == classId) ++last;
    // The class's lines in view: its last line first, then its first line.
    Grid->SetCurrent(Grid->Col(), last);
    Grid->SetCurrent(Grid->Col(), line);
}

// ---- Hours by teacher ----

TFTeachersHours::TFTeachersHours(QWidget* owner)
    : ReportWindow("FTeachersHours", QStringLiteral(" Часове по учители"), owner) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(Grid, 1);
    resize(ScreenLess(100, 100));
    ShowReport(TeacherHoursReport());
}

// ---- Rooms, teachers, subjects ----

TFSubjectRooms::TFSubjectRooms(QWidget* owner)
    : ReportWindow("FSubjectRooms", QStringLiteral(" Кабинети, Учители, Предмети"), owner) {
    // The combo's item order is the RoomReportOrder order: rooms, teachers, subjects.
    CmbShow = NewCombo("CmbShow", ToolBar);
    CmbShow->addItems({QStringLiteral("Кабинети"), QStringLiteral("Учители"), QStringLiteral("Предмети")});
    // The cast depends on the QHBoxLayout that ReportWindow set on ToolBar.
    auto* tools = static_cast<QHBoxLayout*>(ToolBar->layout());
    tools->insertWidget(3, NewLabel(QStringLiteral("Подреждане по"), ToolBar));
    tools->insertWidget(4, CmbShow);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar);
    layout->addWidget(Grid, 1);
    resize(ScreenLess(100, 100));
    // Called directly because the combo got its items before the connection, so its move to the
    // first item made no call.
    CmbShowChange();
    connect(CmbShow, &QComboBox::currentIndexChanged, this, &TFSubjectRooms::CmbShowChange);
}

void TFSubjectRooms::CmbShowChange() {
    // The combo index is used as the RoomReportOrder, clamped to 0 to 2, so an index of -1 for no
    // selection gives order 0.
    ShowReport(SubjectRoomsReport(static_cast<RoomReportOrder>(std::clamp(CmbShow->currentIndex(), 0, 2))));
    // Scrolls back to the top left after a change of order, since the view may be scrolled past
    // the new report's first rows and columns.
    Grid->SetTopRow(1);
    Grid->SetLeftCol(0);
    Grid->SetCurrent(0, 1);
}

// ---- Commands ----

void ShowClassesHours(QWidget* owner) {
    // An empty class list gives an information box and no window.
    if (Data().classes.Empty()) {
        ShowMessage(MessageKind::Information, {QStringLiteral("Не са въведени паралелки.")}, {}, owner);
        return;
    }
    // The window lives on the stack for the modal run; its constructor has already built the whole
    // report.
    TFClassesHours window(owner);
    ExecDialog(window);
}

void ShowTeachersHours(QWidget* owner) {
    if (Data().teachers.Empty()) {
        ShowMessage(MessageKind::Information, {QStringLiteral("Не са въведени учители.")}, {}, owner);
        return;
    }
    // Teachers alone are not enough: without teacherHours the report has nothing to show.
    if (Data().teacherHours.Empty()) {
        ShowMessage(MessageKind::Information, {QStringLiteral("Няма данни за часовете на учителите.")}, {}, owner);
        return;
    }
    TFTeachersHours window(owner);
    ExecDialog(window);
}

void ShowSubjectRooms(QWidget* owner) {
    // Without rooms there is nothing to order the report by, so only the information box is shown.
    if (Data().rooms.Empty()) {
        ShowMessage(MessageKind::Information, {QStringLiteral("Не са въведени кабинети.")}, {}, owner);
        return;
    }
    TFSubjectRooms window(owner);
    ExecDialog(window);
}

} // namespace horalis
