#pragma once
// What the arrangement dialogs and optimisation windows share: their buttons and check boxes
// by objectName, and the message of a file that could not be written.
#include <QString>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace horalis {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text);
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, bool checked);
// The row of the dialog's closing buttons, right-aligned.
QHBoxLayout* ButtonRow(QPushButton* first, QPushButton* second);

// "Грешка при запис на файла" with the file and the system's reason (error icon).
void ShowWriteFailure(QWidget* owner, const QString& path, const QString& reason = {});

} // namespace horalis
