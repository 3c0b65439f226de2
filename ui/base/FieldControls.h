#pragma once
// The field checks of the dialogs bound to their widgets: each check reads the text of an edit
// or combo box, shows the field message when the text fails, and moves the focus to the field.
// The checks themselves are util/FieldChecks.h.
#include "util/FieldChecks.h"

#include <QString>

class QComboBox;
class QFontMetrics;
class QWidget;

namespace horalis {

// Makes the control reachable and gives it the focus: every tab page that holds it becomes the
// current page, an edit box (or an editable combo box) gets its whole text selected.
void FocusControl(QWidget* control);

// Shows the message of a problem (error icon) for the field captioned caption, then moves the
// focus to the control. The bounds are used by the out-of-range message only.
void ShowFieldMessage(FieldProblem problem, const QString& caption, QWidget* control, int lower = 0,
                      int upper = 0);

// The text of an edit box (QLineEdit) or combo box; empty for other widgets.
QString ControlText(const QWidget* control);

// The control's text checked against the value type (util/ValueTypes.h). On success text holds
// the value in its type's normal form ("" for an empty field that is not required).
bool CheckTextField(QWidget* control, const QString& caption, int type, bool required,
                    QString& text);
// A whole-number field within lower..upper (no range when lower >= upper); value is 0 for an
// empty field that is not required.
bool CheckNumberField(QWidget* control, const QString& caption, bool required, int lower, int upper,
                      int& value);
// A combo box whose items carry numbers (item data): the text must be that of an item, whose
// number becomes the value and which becomes the selected item.
bool CheckListField(QComboBox* combo, const QString& caption, bool required, int& value);
// The number carried by the selected item; 0 when no item is selected.
int SelectedValue(const QComboBox* combo);

// A person's name shortened to fit width pixels in the font of metrics (util/NameFitting.h).
QString FitNameToWidth(const QFontMetrics& metrics, int width, const QString& name);

} // namespace horalis
