#pragma once
// The about box of the program.
#include <QDialog>

class QPushButton;

namespace horalis {

class TFAbout : public QDialog {
public:
    explicit TFAbout(QWidget* owner = nullptr);
    QPushButton* BtnOk = nullptr;
};

void ShowAbout(QWidget* owner = nullptr);

} // namespace horalis
