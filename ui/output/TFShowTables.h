#pragma once
// The timetable viewer: the week of one class, teacher or room at a time, the cells showing
// the items of the content boxes (and every group of a class), coloured by the lesson's kind;
// its layout, printer and print of the one timetable shown.
#include "data/Records.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QListWidget;
class QPainter;
class QPushButton;

namespace horalis {

class WeekGrid;

class TFShowTables : public QDialog {
    Q_OBJECT
public:
    explicit TFShowTables(QWidget* owner = nullptr);

    QComboBox* CmbShow = nullptr;
    QListWidget* ListBox = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QCheckBox* ChkGroups = nullptr;
    QComboBox* CmbColors = nullptr;
    WeekGrid* Grid = nullptr;
    QPushButton* BtnPrintSetup = nullptr;
    QPushButton* BtnPrinter = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnExit = nullptr;

    // The kind shown (1 classes, 2 teachers, 3 rooms) and the entity selected (0 for none).
    int View() const;
    EntityId Selected() const;
    int ContentMask() const;

public Q_SLOTS:
    void CmbShowChange();
    void ShowSelected();
    void BtnPrintSetupClick();
    void BtnPrinterClick();
    void BtnPrintClick();
    void GridDrawCell(QPainter* painter, int col, int row, const QRect& rect);

private:
    QColor CellColour(int day, int period) const;
};

// "Разглеждане на разписанията": when classes, teachers or rooms exist, the working timetable
// is loaded and the viewer opened.
void ShowTimetables(QWidget* owner);

} // namespace horalis
