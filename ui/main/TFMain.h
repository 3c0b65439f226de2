#pragma once
// The main window: the tool buttons and the term label on top, the tree of lists on the left,
// the selected list in the grid, and the main menu from which every command starts.
#include "data/CommandGuards.h"
#include "data/ConfigFiles.h"
#include "data/Records.h"
#include "ui/main/MainCommands.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QPainter;
class QSplitter;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace horalis {

class StringGrid;

class TFMain : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its creation: configuration, school data, arrangement
    // settings, placement, tree, worker, working timetable.
    TFMain();
    ~TFMain() override;

    QWidget* TopPanel = nullptr;
    QLabel* LblYearHalf = nullptr;
    QTreeWidget* Tree = nullptr;
    QSplitter* Splitter = nullptr;
    StringGrid* Grid = nullptr;

    // The action of a command by its name ("CmDelete"); nullptr for an unknown name.
    QAction* Command(const char* name) const;
    QToolButton* ToolButton(int index) const { return toolButtons_[static_cast<size_t>(index)]; }

    // The list shown (ListKind) and its parameter (the grade of a grade node, else 0).
    int ListKind() const { return listKind_; }
    int ListParameter() const { return listParameter_; }
    // The identifier held by the selected data row, 0 when none.
    EntityId SelectedId() const;
    // Selects the data row of the record; false when the list shows no such row.
    bool SelectRecord(EntityId id);
    // Selects the tree node of the list (and so fills the grid); false when there is none.
    bool SelectList(int kind, int parameter = 0);
    // Fills the grid with the current list and selects the first data row.
    void FillList();
    // Adds and removes the grade nodes under the classes node so that there is one for each
    // grade with classes, in grade order.
    void UpdateGradeNodes();
    // The fonts of the view record on the tree and the grid, and the grid's row height.
    void ApplyFonts();
    // Shows the tool buttons whose flag in the view record is set, side by side.
    void LayoutToolButtons();
    // The view record as the window would store it at close.
    ViewSettings RebuiltViewRecord() const;
    // The guard of the commands that need classes, or teachers and classes: false, after an
    // error box with the reason, when the school data lack them. Every such command asks first.
    bool CommandAllowed(CommandNeeds needs);
    // Shows what the loads found and could not take in: data files that could not be read or
    // were too large, and timetable files whose lessons the data could not account for (each
    // warning once). Called after the start and after the commands that load a timetable.
    void ShowLoadWarnings();

public Q_SLOTS:
    void CmYearHalfClick();
    void CmExitClick();
    void CmDeleteClick();
    void CmFindClick();
    void CmCheckDataClick();
    void CmPlanRoomsClick();
    void TreeChange();
    void GridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void GridMouseDown(Qt::MouseButton button, int col, int row);
    void GridDblClick(int col, int row);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildCommands();
    void BuildTopPanel();
    void BuildTree();
    void FormCreate();
    void FormShow();
    void FormClose();
    void SelectRowAfterChange(int row);
    QTreeWidgetItem* ClassesNode() const;

    std::array<QToolButton*, kToolButtonCount> toolButtons_{};
    int listKind_ = 0;
    int listParameter_ = 0;
    int rowHeight_ = 0;  // the grid's default row height
    int lineHeight_ = 0; // one text line in the grid font
    bool shown_ = false;
    bool closed_ = false;
};

// The main window while it exists, else nullptr.
TFMain* FMain();
// The text of LblYearHalf for the current term: "1 срок" or "2 срок".
QString TermLabel();

} // namespace horalis
