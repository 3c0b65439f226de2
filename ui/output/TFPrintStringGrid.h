#pragma once
// The table print dialog: the page range in both directions, the paper, orientation and
// margins, the fonts and the line thickness of the grid printer; "Печат" prints the chosen
// pages on the chosen printer (or into a PDF file).
#include "data/ConfigFiles.h"
#include "output/PageLayout.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace horalis {

class TFPrintStringGrid : public QDialog {
    Q_OBJECT
public:
    // The grid's texts (row 0.. fixedRows - 1 its header rows) and text lines per body row.
    TFPrintStringGrid(const TableGrid& grid, int fixedRows, int linesPerRow, QWidget* owner = nullptr);

    QTabWidget* PageControl = nullptr;
    QComboBox* CmbVertFrom = nullptr;
    QComboBox* CmbVertTo = nullptr;
    QComboBox* CmbHorzFrom = nullptr;
    QComboBox* CmbHorzTo = nullptr;
    QLabel* LblUnits = nullptr;
    QLineEdit* EditWidth = nullptr;
    QLineEdit* EditHeight = nullptr;
    QComboBox* CmbOrientation = nullptr;
    QComboBox* CmbLeft = nullptr;
    QComboBox* CmbTop = nullptr;
    QComboBox* CmbRight = nullptr;
    QComboBox* CmbBottom = nullptr;
    QLabel* LblHeaderFontText = nullptr;
    QLabel* LblBodyFontText = nullptr;
    QPushButton* BtnHeaderFont = nullptr;
    QPushButton* BtnBodyFont = nullptr;
    QComboBox* CmbLinePixels = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnCancel = nullptr;

    // The layout as measured last.
    const GridPageLayout& Layout() const { return layout_; }
    // The record with the dialog's choices.
    const PrinterSettings& Record() const { return record_; }
    // Pages printed by the last "Печат"; -1 when it failed.
    int Printed() const { return printed_; }

public Q_SLOTS:
    // Measures again and refills the page lists; a margin that cannot be read stops it.
    void Refill();
    void BtnHeaderFontClick();
    void BtnBodyFontClick();
    void BtnPrintClick();

private:
    bool ReadLayout();

    TableGrid grid_;
    int fixedRows_;
    int linesPerRow_;
    PrinterSettings record_;
    GridPageLayout layout_;
    int printed_ = 0;
};

// The table print of a grid: the dialog, and the print it starts.
void PrintTable(const TableGrid& grid, int fixedRows, QWidget* owner);

} // namespace horalis
