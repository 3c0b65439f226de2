/*
 * Builds and runs the main window: a menu bar and tool bar from the command tables, and a tree of
 * lists beside a grid that shows the selected list. The constructor lays out the widgets, then
 * FormCreate reads the settings and school data, builds the tree and selects the classes list.
 * Each tree change refills the grid through BuildList. Commands act on the grid's current record.
 * Closing writes a changed view record, stops the optimisation worker and releases the data.
 */
#include "ui/main/TFMain.h"

#include "data/ArrangementSettings.h"
#include "data/DataFiles.h"
#include "data/DataWrites.h"
#include "data/RecordTable.h"
#include "data/SchoolDataLoad.h"
#include "data/Teachers.h"
#include "optimise/RoomPlanning.h"
#include "output/DataCheck.h"
#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/Colours.h"
#include "ui/base/MessageBox.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/base/WindowPlacement.h"
#include "ui/main/CommandBindings.h"
#include "ui/main/EntityLists.h"
#include "ui/main/Environment.h"
#include "ui/output/SettingFont.h"
#include "ui/base/WriteFailure.h"
#include "ui/main/ListCommands.h"
#include "ui/main/ListTree.h"
#include "ui/output/TFContextHelp.h"
#include "ui/main/TFFind.h"
#include "ui/main/ToolGlyphs.h"
#include "ui/main/WorkerLink.h"

#include <QAction>
#include <QTimer>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QSplitter>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace horalis {
namespace {

// Set by the constructor and cleared by the destructor; FMain() returns it.
TFMain* mainWindow = nullptr;

// Each tree node stores its list kind and a parameter: the grade for a grade node, 0 for a whole
// list.
constexpr int kKindRole = Qt::UserRole;
constexpr int kParameterRole = Qt::UserRole + 1;
constexpr int kTopPanelHeight = 53;
constexpr int kToolButtonPadding = 10; // a button is its glyph's width + 10

// The commands built so far; every other command of the menu stays disabled until its
// window exists.
struct Binding {
    const char* name;
    void (TFMain::*handler)();
};
// BuildCommands matches these by name before the area bindings, so an entry here wins over an area
// binding of the same name.
constexpr Binding kBoundCommands[] = {
    {"CmYearHalf", &TFMain::CmYearHalfClick},   {"CmExit", &TFMain::CmExitClick},
    {"CmDelete", &TFMain::CmDeleteClick},       {"CmFind", &TFMain::CmFindClick},
    {"CmCheckData", &TFMain::CmCheckDataClick}, {"CmPlanRooms", &TFMain::CmPlanRoomsClick},
};

QTreeWidgetItem* NewNode(const QString& text, int kind, int parameter) {
    auto* item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, kKindRole, kind);
    item->setData(0, kParameterRole, parameter);
    return item;
}

// Message lines from Windows-1251 texts.
template <class Texts> QStringList LinesOf(const Texts& texts) {
    QStringList lines;
    for (const std::string& text : texts) lines << FromCp1251(text);
    return lines;
}

// Every node of the tree in order, each before its children.
void WalkNodes(QTreeWidgetItem* item, const std::function<void(QTreeWidgetItem*)>& visit) {
    visit(item);
    for (int i = 0; i < item->childCount(); ++i) WalkNodes(item->child(i), visit);
}

} // namespace

TFMain* FMain() {
    return mainWindow;
}

QString TermLabel() {
    return CurrentTerm() == 2 ? QStringLiteral("2 срок") : QStringLiteral("1 срок");
}

TFMain::TFMain() {
    mainWindow = this;
    setObjectName(QStringLiteral("FMain"));
    setWindowTitle(MainCaption());
    setWindowIcon(ToolGlyph(11));
    const QSize screen = ScreenSize();
    // The window starts 80 by 100 pixels smaller than the screen and cannot shrink below half of
    // that. On 1920×1080 it opens at 1840×980 with a 920×490 minimum, and FormCreate then applies
    // the saved placement.
    resize(screen.width() - 80, screen.height() - 100);
    setMinimumSize((screen.width() - 80) / 2, (screen.height() - 100) / 2);

    // BuildCommands must run before BuildTopPanel, which finds its actions by name among the
    // menus' children.
    BuildCommands();
    BuildTopPanel();
    Tree = new QTreeWidget;
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree->setRootIsDecorated(true);
    // The selected node stays visible while the grid has the focus.
    QPalette treeColours = Tree->palette();
    treeColours.setColor(QPalette::Inactive, QPalette::Highlight, StringGrid::UnfocusedHighlight());
    treeColours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                         treeColours.color(QPalette::ButtonText));
    Tree->setPalette(treeColours);
    Grid = new StringGrid;
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDefaultDrawing(false);
    Grid->SetRowHighlight(true);
    Splitter = new QSplitter(Qt::Horizontal);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->addWidget(Tree);
    Splitter->addWidget(Grid);
    // Extra width goes to the grid, and neither pane can be dragged down to nothing.
    Splitter->setStretchFactor(1, 1);
    Splitter->setChildrenCollapsible(false);

    auto* client = new QWidget;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TopPanel);
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);
    layout->addWidget(Splitter, 1);
    setCentralWidget(client);

    // These are connected before FormCreate so that selecting the classes list there already fills
    // the grid.
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TFMain::TreeChange);
    connect(Grid, &StringGrid::DrawCell, this, &TFMain::GridDrawCell);
    connect(Grid, &StringGrid::CellMouseDown, this, &TFMain::GridMouseDown);
    connect(Grid, &StringGrid::CellDoubleClicked, this, &TFMain::GridDblClick);

    // This runs last because it uses the tree, grid, splitter and term label built above.
    FormCreate();
}

TFMain::~TFMain() {
    // A window destroyed without closing still ends the worker it started.
    if (!closed_) StopOptimisationWorker();
    if (mainWindow == this) mainWindow = nullptr;
}

// Creates the menus in table order and gathers every area's command bindings into one list. It
// then adds each command to the menu its index names and connects it to its handler.
void TFMain::BuildCommands() {
    std::vector<QMenu*> menus;
    for (const MainMenu& menu : MainMenus()) {
        QMenu* item = menuBar()->addMenu(QString::fromUtf8(menu.caption));
        item->setObjectName(QString::fromLatin1(menu.name));
        menus.push_back(item);
    }
    CommandBindings areaBindings;
    for (auto bindings : {ArrangeCommandBindings, DataCommandBindings, EditorCommandBindings,
                          OutputCommandBindings, ArchiveCommandBindings}) {
        for (CommandBinding& binding : bindings()) areaBindings.push_back(std::move(binding));
    }
    for (const MainCommand& command : MainCommands()) {
        QMenu* menu = menus[static_cast<size_t>(command.menu)];
        if (command.separatorBefore) menu->addSeparator();
        QAction* action = menu->addAction(QString::fromUtf8(command.caption));
        action->setObjectName(QString::fromLatin1(command.name));
        if (command.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
        const auto bound =
            std::find_if(std::begin(kBoundCommands), std::end(kBoundCommands),
                         [&](const Binding& b) { return std::strcmp(b.name, command.name) == 0; });
        const auto area =
            std::find_if(areaBindings.begin(), areaBindings.end(), [&](const CommandBinding& b) {
                return std::strcmp(b.name, command.name) == 0;
            });
        // A name found in kBoundCommands connects to a TFMain member, otherwise a name found among
        // the area bindings connects to its stored handler. A command with neither stays disabled.
        if (bound != std::end(kBoundCommands))
            connect(action, &QAction::triggered, this, bound->handler);
        else if (area != areaBindings.end())
            connect(action, &QAction::triggered, this,
                    [this, handler = area->handler] { handler(*this); });
        else
            action->setEnabled(false);
    }
}

void TFMain::BuildTopPanel() {
    TopPanel = new QWidget;
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setFixedHeight(kTopPanelHeight);
    auto* layout = new QHBoxLayout(TopPanel);
    layout->setContentsMargins(4, 0, 12, 0);
    layout->setSpacing(0);
    for (int i = 0; i < kToolButtonCount; ++i) {
        const ToolButtonCommand& entry = ToolButtons()[i];
        // Command finds the action made by BuildCommands. The button shows the icon set on the
        // action, and setIconVisibleInMenu(false) keeps that icon out of the menu.
        QAction* action = Command(entry.command);
        action->setIcon(ToolGlyph(i));
        action->setIconVisibleInMenu(false);
        action->setToolTip(QString::fromUtf8(entry.hint));
        auto* button = new QToolButton(TopPanel);
        button->setObjectName(QString::fromLatin1(entry.name));
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(QSize(kToolGlyphSize, kToolGlyphSize));
        button->setFixedSize(kToolGlyphSize + kToolButtonPadding,
                             kToolGlyphSize + kToolButtonPadding);
        layout->addWidget(button);
        // The button is stored at the same index as its ToolButtons() entry, so LayoutToolButtons
        // can match it to its flag in View().toolButtons.
        toolButtons_[static_cast<size_t>(i)] = button;
    }
    layout->addStretch(1);
    LblYearHalf = new QLabel(TopPanel);
    LblYearHalf->setObjectName(QStringLiteral("LblYearHalf"));
    QFont bold = LblYearHalf->font();
    bold.setBold(true);
    LblYearHalf->setFont(bold);
    LblYearHalf->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(LblYearHalf);
}

QAction* TFMain::Command(const char* name) const {
    return findChild<QAction*>(QString::fromLatin1(name));
}

void TFMain::LayoutToolButtons() {
    // Only the buttons ticked in the interface settings are shown; the rest close up.
    for (int i = 0; i < kToolButtonCount; ++i)
        toolButtons_[static_cast<size_t>(i)]->setVisible(View().toolButtons[i] != 0);
}

// Row height is the font's line height plus 6, and a two-line header gets one more line: a
// 16-pixel line gives 22-pixel rows and a 38-pixel header.
void TFMain::ApplyFonts() {
    Tree->setFont(FontOf(View().treeFont));
    Grid->setFont(FontOf(View().gridFont));
    const QFontMetrics metrics(Grid->font());
    lineHeight_ = metrics.height();
    rowHeight_ = lineHeight_ + 6; // the height of a text line ("TEXT") + 6
    Grid->SetDefaultRowHeight(rowHeight_);
    if (HasTwoLineHeader(listKind_)) Grid->SetRowHeight(0, rowHeight_ + lineHeight_);
}

// Order matters. The configuration comes first because the tool-button flags and the placement
// read View(), and the school data is loaded before the arrangement settings.
void TFMain::FormCreate() {
    SeedRandomSource();
    ReadConfigFiles("", CurrentConfigEnvironment());
    CheckConfiguredPrinter();
    LayoutToolButtons();
    LblYearHalf->setText(TermLabel());
    LoadSchoolDataAndTables();
    LoadArrangementSettings(); // takes the school's afternoon start period over as well

    const ViewSettings& view = View();
    if (view.maximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const QRect placed =
            MainWindowRect(QRect(view.left, view.top, view.width, view.height), ScreenSize());
        move(placed.topLeft());
        resize(placed.size());
    }
    const int treeWidth = view.treeWidth; // a packed field: copied before std::max binds it
    // The tree gets at least 20 pixels and the grid at least 100: a saved tree width of 0 in a
    // 1000-pixel window gives {20, 1000}.
    Splitter->setSizes({std::max(treeWidth, 20), std::max(width() - treeWidth, 100)});

    // The view record keeps no colour of its own for the fixed cells: the system's face colour.
    Grid->SetFixedColor(palette().color(QPalette::Button));
    // Fonts are applied before the tree is built, so the first FillList, run by SelectList, uses
    // the new row heights.
    ApplyFonts();
    BuildTree();
    SelectList(kClassesList);
    // The optimisation worker starts only after the data and lists are in place, and the final
    // timetable is loaded last.
    StartOptimisationWorker();
    LoadTimetable(FinalTimetable, false);
}

void TFMain::BuildTree() {
    // Signals are blocked so that clearing and refilling the tree does not run TreeChange at each
    // step; the caller selects a list afterwards.
    const QSignalBlocker blocker(Tree);
    Tree->clear();
    Tree->addTopLevelItem(NewNode(QStringLiteral("Предмети"), kSubjectsList, 0));
    QTreeWidgetItem* classes = NewNode(QStringLiteral("Паралелки"), kClassesList, 0);
    Tree->addTopLevelItem(classes);
    Tree->addTopLevelItem(NewNode(QStringLiteral("Учители"), kTeachersList, 0));
    Tree->addTopLevelItem(NewNode(QStringLiteral("Кабинети"), kRoomsList, 0));
    UpdateGradeNodes();
    classes->setExpanded(true);
}

QTreeWidgetItem* TFMain::ClassesNode() const {
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = Tree->topLevelItem(i);
        if (item->data(0, kKindRole).toInt() == kClassesList) return item;
    }
    return nullptr;
}

// Brings the grade nodes under the classes node in line with GradesWithClasses(), keeping the
// nodes whose grade still has classes.
void TFMain::UpdateGradeNodes() {
    QTreeWidgetItem* classes = ClassesNode();
    if (!classes) return;
    const std::vector<int> grades = GradesWithClasses();
    auto wanted = [&](int grade) {
        return std::binary_search(grades.begin(), grades.end(), grade);
    };
    // Children are removed from the back so that the remaining indexes stay valid.
    for (int i = classes->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = classes->child(i);
        if (wanted(child->data(0, kParameterRole).toInt())) continue;
        // A grade node that goes while selected leaves the whole classes list selected.
        if (Tree->currentItem() == child) Tree->setCurrentItem(classes);
        delete classes->takeChild(i);
    }
    // Both the children and the grades are ascending, so one pass finds each missing grade's
    // place. With children 8 and 11 and grades {8, 10}, 11 is removed first, 8 is kept and 10 is
    // inserted after it.
    int at = 0;
    for (int grade : grades) {
        while (at < classes->childCount() &&
               classes->child(at)->data(0, kParameterRole).toInt() < grade)
            ++at;
        if (at < classes->childCount() &&
            classes->child(at)->data(0, kParameterRole).toInt() == grade)
            continue;
        classes->insertChild(at, NewNode(GradeLabel(grade), kClassesList, grade));
    }
}

// Finds the first node in pre-order with this kind and parameter, and returns false when there is
// none.
bool TFMain::SelectList(int kind, int parameter) {
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < Tree->topLevelItemCount() && !found; ++i) {
        WalkNodes(Tree->topLevelItem(i), [&](QTreeWidgetItem* item) {
            if (!found && item->data(0, kKindRole).toInt() == kind &&
                item->data(0, kParameterRole).toInt() == parameter)
                found = item;
        });
    }
    if (!found) return false;
    // Reselecting the current node emits no currentItemChanged, so TreeChange is called directly
    // to refill the list.
    if (Tree->currentItem() == found)
        TreeChange();
    else
        Tree->setCurrentItem(found);
    return true;
}

void TFMain::TreeChange() {
    QTreeWidgetItem* item = Tree->currentItem();
    // Without a current node, as after the tree is cleared, listKind_ becomes kNoList.
    listKind_ = item ? item->data(0, kKindRole).toInt() : kNoList;
    listParameter_ = item ? item->data(0, kParameterRole).toInt() : 0;
    FillList();
}

// Rebuilds the grid from BuildList. Column 0 holds each row's number, with the record id as the
// cell object, and the header row holds the column titles.
void TFMain::FillList() {
    const ListContents list = BuildList(listKind_, listParameter_);
    // An empty list still gets one blank data row, so the grid always has a row below the header.
    const int dataRows = std::max(static_cast<int>(list.rows.size()), 1);
    Grid->SetColCount(static_cast<int>(list.headers.size()) + 1);
    Grid->SetRowCount(dataRows + 1);
    Grid->ClearCells();
    for (int col = 0; col < list.headers.size(); ++col)
        Grid->SetCell(col + 1, 0, list.headers[col]);
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const ListRow& data = list.rows[i];
        Grid->SetCell(0, row, QString::number(row));
        Grid->SetObject(0, row, data.id);
        for (int col = 0; col < data.cells.size(); ++col)
            Grid->SetCell(col + 1, row, data.cells[col]);
    }
    // The header's height depends on the list kind, so it is set again on every fill.
    Grid->SetDefaultRowHeight(rowHeight_);
    if (HasTwoLineHeader(listKind_)) Grid->SetRowHeight(0, rowHeight_ + lineHeight_);
    Grid->FitColumnWidths();
    // A refilled list is in table order again.
    Grid->ResetSort();
    Grid->SetTopRow(1);
    // The selection goes back to the first data row and keeps the current column.
    Grid->SetCurrent(Grid->Col(), 1);
    Grid->viewport()->update();
}

EntityId TFMain::SelectedId() const {
    const int row = Grid->Row();
    // Returns 0 when the header row is current; CmDeleteClick treats 0 as no record.
    return row < Grid->FixedRows() ? 0 : static_cast<EntityId>(Grid->Object(0, row));
}

bool TFMain::SelectRecord(EntityId id) {
    for (int row = Grid->FixedRows(); row < Grid->RowCount(); ++row) {
        // Id 0 never matches, so asking for 0 returns false.
        if (static_cast<EntityId>(Grid->Object(0, row)) != id || id == 0) continue;
        Grid->SetCurrent(Grid->Col(), row);
        return true;
    }
    return false;
}

void TFMain::SelectRowAfterChange(int row) {
    // The row is clamped to the last row: after the last of five records is deleted, row 5 becomes
    // row 4.
    Grid->SetCurrent(Grid->Col(), std::min(row, Grid->RowCount() - 1));
}

void TFMain::GridDrawCell(QPainter* painter, int col, int row, const QRect& rect) {
    StringGrid::CellColours colours = Grid->DefaultColours(col, row);
    // Only the row-number cells of data rows take the record's colour; other cells, and records
    // without a colour, keep the grid's default colours.
    if (col == 0 && row >= Grid->FixedRows()) {
        const Colour colour = RecordColour(listKind_, static_cast<EntityId>(Grid->Object(0, row)));
        if (colour != kNoColour)
            colours = {ToQColor(colour), palette().color(QPalette::WindowText)};
    }
    painter->fillRect(rect, colours.background);
    Grid->DrawCellText(*painter, row, rect, Grid->Cell(col, row),
                       IsRightAligned(listKind_, col) ? Qt::AlignRight : Qt::AlignLeft,
                       colours.text);
}

void TFMain::GridMouseDown(Qt::MouseButton button, int col, int row) {
    const int dataRows = Grid->RowCount() - Grid->FixedRows();
    // Sorting needs a left click on a non-fixed header cell and at least two data rows.
    if (button != Qt::LeftButton || row != 0 || col < Grid->FixedCols() || dataRows < 2) return;
    const int kind = listKind_;
    // The list kind is copied into the comparer, so the sort follows the rules of the list shown
    // at the click.
    Grid->SortByColumn(col, [kind, col](const QString& a, const QString& b, bool descending) {
        return CompareListCells(kind, col, a, b, descending);
    });
}

void TFMain::GridDblClick(int col, int row) {
    // A double click on a data row, while a list is chosen, triggers the edit command just as its
    // menu item would.
    if (col < 0 || row < Grid->FixedRows() || !Tree->currentItem()) return;
    Command("CmEdit")->trigger();
}

// An empty question means the record no longer exists, and declining the question leaves
// everything as it was.
void TFMain::CmDeleteClick() {
    const EntityId id = SelectedId();
    if (id == 0) return;
    const QStringList question = DeleteQuestion(listKind_, id);
    if (question.isEmpty() || !ShowMessage(MessageKind::Question, question, {}, this)) return;
    // The row is taken before the refill so that the selection can return to the same position.
    const int row = Grid->Row();
    DataWrites writes;
    const DeleteResult result = DeleteListRecord(listKind_, id);
    // A Missing result changes nothing on screen, while a failed write is reported and still
    // followed by the refill.
    if (result == DeleteResult::Missing) return;
    if (result == DeleteResult::WriteFailed) ShowWriteFailure(this, writes.Result());
    FillList();
    SelectRowAfterChange(row);
    // Deleting a class can leave a grade without classes, so the grade nodes are updated.
    if (listKind_ == kClassesList) UpdateGradeNodes();
}

void TFMain::CmFindClick() {
    // Nothing happens when the find window no longer exists. Otherwise the window is attached to
    // the grid and list shown now before it appears.
    TFFind* find = FFind();
    if (!find) return;
    find->Attach(Grid, listKind_);
    find->show();
    find->raise();
    find->activateWindow();
    find->CmbText->setFocus(Qt::OtherFocusReason);
}

void TFMain::CmYearHalfClick() {
    if (!ShowMessage(MessageKind::Question,
                     {QStringLiteral("Напомняме Ви, че при преминаване от първи към втори срок"),
                      QStringLiteral("или обратно текущото разписание става невалидно."),
                      QStringLiteral("Предварително планираните часове в ръчен режим се изтриват."),
                      QStringLiteral("Искате ли да продължите?")},
                     {}, this))
        return;
    School().currentTerm = School().currentTerm == 1 ? 0 : 1;
    LblYearHalf->setText(TermLabel());
    // The term switches only after the user agrees. The settings write and the timetable deletion
    // are joined into one result, so a single failure message covers both.
    WriteResult written = WriteSchoolSettings();
    written &= DeleteTimetableFiles();
    // Teacher loads and row teachers are recomputed after the switch, and only the teachers list
    // is refilled when it is shown.
    RecomputeAllTeacherLoads();
    AssignAllRowTeachers();
    if (listKind_ == kTeachersList) FillList();
    if (!written) ShowWriteFailure(this, written);
}

void TFMain::CmCheckDataClick() {
    // An empty report shows the all-clear lines; otherwise the report text goes to the results
    // window.
    const DataCheckReport report = CheckSchoolData(WeekDays());
    if (report.Empty()) {
        ShowMessage(MessageKind::Information, LinesOf(DataCheckAllClearLines()), {}, this);
        return;
    }
    ShowResults(this, FromCp1251(report.text));
}

// An empty refusal allows the command. Otherwise its lines are shown as an error and the caller is
// told not to run.
bool TFMain::CommandAllowed(CommandNeeds needs) {
    const std::vector<std::string> refusal = CommandRefusal(needs);
    if (refusal.empty()) return true;
    ShowMessage(MessageKind::Error, LinesOf(refusal), {}, this);
    return false;
}

// Each recorded data-file problem and each timetable warning is shown in its own box.
void TFMain::ShowLoadWarnings() {
    for (const DataFileProblem& problem : DataFileProblems())
        ShowMessage(MessageKind::Error, LinesOf(DataFileProblemLines(problem)), {}, this);
    ForgetDataFileProblems(); // shown once; the guards still see the empty tables
    for (const std::vector<std::string>& warning : TakeTimetableWarnings())
        ShowMessage(MessageKind::Warning, LinesOf(warning), {}, this);
}

void TFMain::CmPlanRoomsClick() {
    if (!CommandAllowed(CommandNeeds::Classes)) return;
    const RoomPlanTexts& texts = RoomPlanMessages();
    // The question differs when rooms are already in use.
    if (!ShowMessage(MessageKind::Question,
                     LinesOf(Settings().UseRooms ? texts.replanQuestion : texts.planQuestion), {},
                     this))
        return;
    const int shortage = PlanRooms().shortage;
    // The log is read and deleted in both outcomes: no log stays in the program folder.
    const QString report = FromCp1251(TakeRoomShortageReport());
    ShowLoadWarnings();
    // A refused timetable save is reported before the room outcome and ends the command.
    if (!LastTimetableSaveRefusal().empty()) {
        ShowMessage(MessageKind::Error, LinesOf(LastTimetableSaveRefusal()), {}, this);
        return;
    }
    // With no shortage the success lines are shown. Otherwise the failure lines are shown, then
    // the shortage report when it holds text.
    if (shortage == 0) {
        ShowMessage(MessageKind::Information, LinesOf(texts.success), {}, this);
        return;
    }
    ShowMessage(MessageKind::Error, LinesOf(texts.failure), {}, this);
    // A log that could not be written leaves nothing to show.
    if (!report.isEmpty()) ShowResults(this, report);
}

void TFMain::CmExitClick() {
    close();
}

void TFMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // shown_ limits FormShow to the first show.
    if (shown_) return;
    shown_ = true;
    FormShow();
}

void TFMain::FormShow() {
    // The find window is moved to its saved position, as PositionOnScreen adjusts it for the
    // window's size and the screen.
    if (TFFind* find = FFind())
        find->move(PositionOnScreen(QPoint(View().findLeft, View().findTop),
                                    find->frameGeometry().size(), ScreenSize()));
    // Over the window, once it stands: what the start could not read or account for.
    QTimer::singleShot(0, this, [this] { ShowLoadWarnings(); });
}

// Copies the current view record and overwrites the placement, tree width, find position and node
// flags from the live widgets.
ViewSettings TFMain::RebuiltViewRecord() const {
    ViewSettings view = View();
    const bool maximised = isMaximized();
    view.maximised = maximised ? 1 : 0;
    // A maximised window leaves the stored placement unchanged.
    if (!maximised) {
        view.left = x();
        view.top = y();
        view.width = width();
        view.height = height();
    }
    view.treeWidth = Tree->width();
    // The find window reopens where the user left it.
    if (const TFFind* find = FFind()) {
        view.findLeft = find->x();
        view.findTop = find->y();
    }
    // The node flags follow the same pre-order walk that SelectList uses, collapsed by
    // TreeNodeFlags into the record's 32 bytes.
    std::vector<bool> hasChildren;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        WalkNodes(Tree->topLevelItem(i),
                  [&](QTreeWidgetItem* item) { hasChildren.push_back(item->childCount() > 0); });
    const auto flags = TreeNodeFlags(hasChildren);
    std::copy(flags.begin(), flags.end(), std::begin(view.treeNodeFlags));
    return view;
}

// Saves the view record only when its bytes differ from the loaded one, then hides the find
// window, stops the worker and releases the data.
void TFMain::FormClose() {
    const ViewSettings rebuilt = RebuiltViewRecord();
    if (!SameBytes(rebuilt, View())) {
        View() = rebuilt;
        // The window closes anyway; the user learns that its layout was not kept.
        if (const WriteResult written = WriteViewSettings(); !written) ShowWriteFailure(this, written);
    }
    if (TFFind* find = FFind()) find->hide();
    StopOptimisationWorker();
    ReleaseSchoolData();
    // Signals are blocked so that clearing the tree does not refill the grid from the released
    // data.
    const QSignalBlocker blocker(Tree);
    Tree->clear();
    listKind_ = kNoList;
    listParameter_ = 0;
}

void TFMain::closeEvent(QCloseEvent* event) {
    // closed_ makes FormClose run once even if close is asked for again, and tells the destructor
    // the worker is already stopped. The close is always accepted.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    event->accept();
}

} // namespace horalis
