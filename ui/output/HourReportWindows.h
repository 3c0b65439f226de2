#pragma once
// The three hour reports in grids under a tool bar ("Отпечатване...", "Принтер...",
// "Експорт..."): hours by class with a tree of grades and classes, hours by teacher, and rooms
// related to teachers and subjects in three orders.
#include "output/HourReports.h"

#include <QDialog>

class QComboBox;
class QPainter;
class QPushButton;
class QTreeWidget;

namespace horalis {

class StringGrid;

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnPrinter = nullptr;
    QPushButton* BtnExport = nullptr;
    StringGrid* Grid = nullptr;

    const HourReport& Report() const { return report_; }

public Q_SLOTS:
    void BtnPrintClick();
    void BtnPrinterClick();
    void BtnExportClick();
    void GridDrawCell(QPainter* painter, int col, int row, const QRect& rect);

protected:
    ReportWindow(const char* name, const QString& caption, QWidget* owner);
    // The grid filled with the report, each column as wide as its widest text plus 10, at least 20.
    void ShowReport(HourReport report);
    QWidget* ToolBar = nullptr;
    HourReport report_;
};

class TFClassesHours : public ReportWindow {
    Q_OBJECT
public:
    explicit TFClassesHours(QWidget* owner = nullptr);
    QTreeWidget* Tree = nullptr;
    // The grid line of a class's first row, -1 when it has none.
    int FirstLineOf(EntityId classId) const;

public Q_SLOTS:
    void TreeChange();
};

class TFTeachersHours : public ReportWindow {
    Q_OBJECT
public:
    explicit TFTeachersHours(QWidget* owner = nullptr);
};

class TFSubjectRooms : public ReportWindow {
    Q_OBJECT
public:
    explicit TFSubjectRooms(QWidget* owner = nullptr);
    QComboBox* CmbShow = nullptr;

public Q_SLOTS:
    void CmbShowChange();
};

// The report commands: each refuses with its message when its data are missing, else opens
// its window modally.
void ShowClassesHours(QWidget* owner);
void ShowTeachersHours(QWidget* owner);
void ShowSubjectRooms(QWidget* owner);

} // namespace horalis
