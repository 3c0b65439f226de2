/*
 * Binds the byte-level field checks to Qt widgets. Each Check...Field reads the widget's text,
 * converts it to CP1251 for the check and converts the result back. On failure it shows the field
 * message and moves the focus to the widget through ShowFieldMessage and FocusControl.
 * FitNameToWidth likewise runs the shared name-fitting code on CP1251 text while measuring widths
 * in Qt.
 */
#include "ui/base/FieldControls.h"

#include "ui/base/MessageBox.h"
#include "ui/base/Text1251.h"
#include "util/NameFitting.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

#include <string>
#include <vector>

namespace horalis {

void FocusControl(QWidget* control) {
    if (!control) return;
    // A page of a tab widget is a child of the tab widget's own stack.
    for (QWidget* page = control; page; page = page->parentWidget()) {
        // Each stack met on the way up makes the page below it current, so a field inside nested
        // tabs is brought to the front at every level, and the tab bar is switched through its
        // QTabWidget.
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        if (!stack) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(page);
        else
            stack->setCurrentWidget(page);
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        if (combo->lineEdit()) combo->lineEdit()->selectAll();
    }
    control->setFocus(Qt::OtherFocusReason);
}

void ShowFieldMessage(FieldProblem problem, const QString& caption, QWidget* control, int lower,
                      int upper) {
    QStringList lines;
    for (const std::string& line : FieldMessageLines(problem, ToCp1251(caption), lower, upper))
        lines << FromCp1251(line);
    // When the problem yields no lines, no box is shown and the focus stays where it is.
    if (lines.isEmpty()) return;
    // The box goes over the window that holds the field; without a control the routine uses the
    // active window.
    ShowMessage(MessageKind::Error, lines, {}, control ? control->window() : nullptr);
    FocusControl(control);
}

QString ControlText(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return combo->currentText();
    return {};
}

bool CheckTextField(QWidget* control, const QString& caption, int type, bool required,
                    QString& text) {
    const FieldCheck check = CheckFieldText(ToCp1251(ControlText(control)), type, required);
    if (!check.Ok()) {
        ShowFieldMessage(check.problem, caption, control);
        return false;
    }
    text = FromCp1251(check.text);
    return true;
}

bool CheckNumberField(QWidget* control, const QString& caption, bool required, int lower, int upper,
                      int& value) {
    const NumberCheck check =
        CheckNumberText(ToCp1251(ControlText(control)), required, lower, upper);
    if (!check.Ok()) {
        ShowFieldMessage(check.problem, caption, control, lower, upper);
        return false;
    }
    value = check.value;
    return true;
}

bool CheckListField(QComboBox* combo, const QString& caption, bool required, int& value) {
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(combo->count()));
    // Every item text is converted once, so it is compared in the same encoding as the typed text.
    for (int i = 0; i < combo->count(); ++i) texts.push_back(ToCp1251(combo->itemText(i)));
    std::vector<ListItem> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back({texts[static_cast<size_t>(i)], combo->itemData(i).toInt()});
    const ListCheck check = CheckListText(ToCp1251(combo->currentText()), items, required);
    if (!check.Ok()) {
        ShowFieldMessage(check.problem, caption, combo);
        return false;
    }
    // A negative index leaves the current selection untouched; only a found item becomes selected.
    if (check.index >= 0) combo->setCurrentIndex(check.index);
    value = check.value;
    return true;
}

int SelectedValue(const QComboBox* combo) {
    const int index = combo->currentIndex();
    // The item data is read with toInt, so an item without data also gives 0.
    return index < 0 ? 0 : combo->itemData(index).toInt();
}

QString FitNameToWidth(const QFontMetrics& metrics, int width, const QString& name) {
    // The util code works on CP1251 bytes; each text it tries is converted back so it can be
    // measured in the real font.
    const TextWidthFunction textWidth = [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(FromCp1251(text));
    };
    return FromCp1251(FitNameToWidth(textWidth, width, ToCp1251(name)));
}

} // namespace horalis
