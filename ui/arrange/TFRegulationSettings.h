#pragma once
// The daily maxima of lessons per grade (" Наредба № 10"): one editable row per grade; "Запис"
// stores them when every row holds a whole number from 4 to 8 and writes "Horalis.cfg" only
// when a value changed.
#include <QDialog>

class QLabel;
class QPushButton;

namespace horalis {

class StringGrid;

class TFRegulationSettings : public QDialog {
    Q_OBJECT
public:
    explicit TFRegulationSettings(QWidget* owner = nullptr);

    static constexpr int kLowest = 4;
    static constexpr int kHighest = 8;

    QLabel* LblInfo = nullptr;
    StringGrid* Grid = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

public Q_SLOTS:
    void BtnOkClick();

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace horalis
