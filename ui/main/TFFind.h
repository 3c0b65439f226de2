#pragma once
// The find window: searches the rows of the main window's grid for a text in one column and
// moves the grid's selection to the next or previous matching row. Created once at start,
// hidden, and attached to the grid each time the find command is given.
#include "ui/main/FindRows.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QPushButton;

namespace horalis {

class StringGrid;

class TFFind : public QDialog {
    Q_OBJECT
public:
    explicit TFFind(QWidget* owner = nullptr);
    ~TFFind() override;

    QComboBox* CmbText = nullptr;
    QComboBox* CmbColumn = nullptr;
    QComboBox* CmbMethod = nullptr;
    QPushButton* BtnNext = nullptr;
    QPushButton* BtnPrevious = nullptr;
    QPushButton* BtnClose = nullptr;

    // Keeps the column chosen for the list kind attached before, lists the columns of the grid
    // (from column 1, those wider than 0) and chooses the column kept for the new kind.
    void Attach(StringGrid* grid, int kind);

public Q_SLOTS:
    void BtnNextClick();
    void BtnPreviousClick();
    void BtnCloseClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Search(bool forward);

    QPointer<StringGrid> grid_;
    int kind_ = 0;
    FindColumnMemory columns_;
};

// The find window while it exists, else nullptr.
TFFind* FFind();

} // namespace horalis
