#pragma once
// What the arrangement dialogs and optimisation windows share: their buttons and check boxes
// by objectName, and the message of a file that could not be written.
#include "ui/base/WriteFailure.h"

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


} // namespace horalis
