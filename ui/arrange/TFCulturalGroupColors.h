#pragma once
// The colours of relief and special subjects in the views (" Оцветяване по Наредба No 10").
#include <QDialog>

class QPushButton;

namespace horalis {

class ColourPanel;

class TFCulturalGroupColors : public QDialog {
    Q_OBJECT
public:
    explicit TFCulturalGroupColors(QWidget* owner = nullptr);

    ColourPanel* Panel1 = nullptr; // swatch Pnl1 with Btn1
    ColourPanel* Panel2 = nullptr; // swatch Pnl2 with Btn2
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

public Q_SLOTS:
    void BtnOkClick();
};

} // namespace horalis
