#pragma once
// The timetable print: the layout dialog (whose timetables, what the cells show, fonts, line
// thickness and margins), the page range, and the print of all timetables of a kind or of one
// class, teacher or room from the viewer.
#include "data/ConfigFiles.h"
#include "data/Records.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace horalis {

class TFPrintTables : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintTables(const TimetablePrintSettings& record, QWidget* owner = nullptr);

    QTabWidget* PageControl = nullptr;
    QComboBox* CmbTableType = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLabel* LblTitleFontText = nullptr;
    QLabel* LblHeaderFontText = nullptr;
    QLabel* LblBodyFontText = nullptr;
    QPushButton* BtnTitleFont = nullptr;
    QPushButton* BtnHeaderFont = nullptr;
    QPushButton* BtnBodyFont = nullptr;
    QComboBox* CmbLinePixels = nullptr;
    QLabel* LblPaperSize = nullptr;
    QComboBox* CmbLeft = nullptr;
    QComboBox* CmbTop = nullptr;
    QComboBox* CmbRight = nullptr;
    QComboBox* CmbBottom = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    const TimetablePrintSettings& Record() const { return record_; }

public Q_SLOTS:
    void CmbTableTypeChange();
    void BtnOkClick();

private:
    TimetablePrintSettings record_;
};

// "Отпечатване на разписанието": the working timetable loaded, the layout dialog, the page
// range, the print. False when nothing was printed.
bool PrintTimetables(QWidget* owner);
// The timetable of one class, teacher or room alone, with the content boxes and (classes) the
// parts of every group when groups is set, portrait, on the chosen printer.
bool PrintOneTimetable(int view, EntityId id, int contentMask, bool groups, QWidget* owner);

} // namespace horalis
