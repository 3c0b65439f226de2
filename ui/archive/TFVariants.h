#pragma once
// The list of stored variants (" Записани варианти"): describe one again, delete one, or give
// one back in place of the current data and timetable.
#include "archive/Variants.h"

#include <QDialog>

#include <vector>

class QPainter;
class QPushButton;

namespace horalis {

class StringGrid;

class TFVariants : public QDialog {
    Q_OBJECT
public:
    explicit TFVariants(std::vector<VariantEntry> entries, QWidget* owner = nullptr);

    StringGrid* Grid = nullptr;
    QPushButton* BtnEdit = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnRestore = nullptr;
    QPushButton* BtnClose = nullptr;

    const std::vector<VariantEntry>& Entries() const { return entries_; }
    // The height of one text line in the grid's font.
    int LineHeight() const { return lineHeight_; }

public Q_SLOTS:
    void BtnEditClick();
    void BtnDeleteClick();
    void BtnRestoreClick();
    void GridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void GridDblClick(int col, int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillGrid();
    void FillRow(int index);
    void FitDescriptionColumn();
    // The entry of the selected row; nullptr when the list is empty.
    VariantEntry* Selected();

    std::vector<VariantEntry> entries_;
    int lineHeight_ = 0;
};

// The archive list of the main window: "Няма записани данни." when there is no variant,
// otherwise the list; true when a variant was restored (or a failed restore changed files), so
// that the main window reloads everything.
bool ShowVariants(QWidget* owner);
// Stores the current state as a new variant after its description was asked for, and says how
// it went; true when it was stored.
bool StoreCurrentVariant(QWidget* owner);

} // namespace horalis
