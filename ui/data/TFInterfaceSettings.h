#pragma once
// The interface settings: the fonts of the main window's tree and grid, and which tool buttons
// are shown. Changes the view record in memory.
#include "data/ConfigFiles.h"

#include <QDialog>
#include <QIcon>

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace horalis {

// A tool button of the main window as the dialog shows it.
struct ToolButtonEntry {
    QIcon glyph;
    QString hint;
};

class TFInterfaceSettings : public QDialog {
public:
    TFInterfaceSettings(const std::vector<ToolButtonEntry>& buttons, QWidget* owner = nullptr);
    const ViewSettings& Record() const { return record_; }

    QLabel* LblTreeFont = nullptr;
    QPushButton* SpBtnTreeFont = nullptr;
    QLabel* LblTableFont = nullptr;
    QPushButton* SpBtnTableFont = nullptr;
    std::vector<QCheckBox*> ChkButtons; // ChkButton1 ..

    // The font dialog on the font; a chosen font is kept and its label shown.
    void ChooseFont(FontSetting& font, QLabel* label);
    void BtnOkClick();

private:
    ViewSettings record_;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

// "Tahoma, 9 pt", followed by ", Bold" and ", Italic" when set.
QString FontLabel(const FontSetting& font);
// True when the view record changed.
bool EditInterfaceSettings(const std::vector<ToolButtonEntry>& buttons, QWidget* owner = nullptr);

} // namespace horalis
