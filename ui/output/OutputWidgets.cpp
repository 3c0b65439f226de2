/*
 * Builds the widgets and conversions that the output dialogs share. Factories give each button,
 * combo box or label its object name. Other helpers show and choose a print record's font, fill
 * the margin and page-number boxes, and copy a StringGrid into a TableGrid in Windows-1251 for
 * export and print. None of these functions keeps state of its own; the font and table helpers
 * convert between the records' Windows-1251 text and Qt strings.
 */
#include "ui/output/OutputWidgets.h"

#include "ui/base/WriteFailure.h"

#include "output/PageLayout.h"
#include "ui/base/MessageBox.h"
#include "ui/base/ModalDialog.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"

#include <QComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>

namespace horalis {

QPushButton* NewButton(const char* name, const QString& caption, QWidget* owner) {
    auto* button = new QPushButton(caption, owner);
    button->setObjectName(QString::fromLatin1(name));
    // With auto-default off, the button does not become the dialog's default just because it has
    // focus, so Enter does not press it.
    button->setAutoDefault(false);
    return button;
}

QComboBox* NewCombo(const char* name, QWidget* owner, bool editable) {
    auto* combo = new QComboBox(owner);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(editable);
    return combo;
}

QLabel* NewLabel(const QString& caption, QWidget* owner, const char* name) {
    auto* label = new QLabel(caption, owner);
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    return label;
}

QString FontText(const FontSetting& font) {
    QString text = QStringLiteral("%1, %2 pt").arg(FromCp1251(FixedText(font.name))).arg(font.size);
    if (font.bold) text += QStringLiteral(", Bold");
    if (font.italic) text += QStringLiteral(", Italic");
    return text;
}

bool ChooseFontSetting(FontSetting& font, QWidget* owner) {
    // A stored size below 1 is raised to 1, so the dialog opens on a valid point size.
    QFont current(FromCp1251(FixedText(font.name)), std::max(static_cast<int>(font.size), 1));
    current.setBold(font.bold != 0);
    current.setItalic(font.italic != 0);
    QFontDialog dialog(current, owner);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    const QFont chosen = dialog.currentFont();
    // A family name too long for the record keeps the old one.
    SetFixedText(font.name, ToCp1251(chosen.family()));
    // A font sized in pixels reports a point size of -1, and that is stored as 1.
    font.size = std::max(chosen.pointSize(), 1);
    font.bold = chosen.bold() ? 1 : 0;
    font.italic = chosen.italic() ? 1 : 0;
    return true;
}

void FillMarginCombo(QComboBox* combo, int hundredths) {
    combo->clear();
    combo->addItem(QStringLiteral("-"));
    for (int mm = 5; mm <= 50; mm += 5) combo->addItem(QString::number(mm));
    combo->setEditText(QString::fromStdString(MarginText(hundredths)));
}

bool ReadMarginCombo(const QComboBox* combo, int& hundredths) {
    return ReadMarginText(combo->currentText().toStdString(), hundredths);
}

void FillPageCombo(QComboBox* combo, int count, int page) {
    // Signals stay blocked while the list is rebuilt, so handlers connected to the box do not run
    // on the clear and the new items.
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (int i = 1; i <= count; ++i) combo->addItem(QString::number(i));
    combo->setEditText(QString::number(page));
}

// Views 2 and 3 get their own captions; view 1 and any other number fall back to the class view's
// captions.
QStringList ContentCaptions(int view) {
    if (view == 2) return {QStringLiteral(" Паралелка"), QStringLiteral(" Предмет"), QStringLiteral(" Кабинет")};
    if (view == 3) return {QStringLiteral(" Паралелка"), QStringLiteral(" Учител"), QStringLiteral(" Предмет")};
    return {QStringLiteral(" Предмет"), QStringLiteral(" Учител"), QStringLiteral(" Кабинет")};
}

QStringList TableTypeItems() {
    return {QStringLiteral("Паралелките"), QStringLiteral("Учителите"), QStringLiteral("Кабинетите")};
}

TableGrid TableOfGrid(const StringGrid& grid) {
    TableGrid table;
    for (int row = 0; row < grid.RowCount(); ++row) {
        std::vector<std::string>& cells = table.rows.emplace_back();
        for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(ToCp1251(grid.Cell(col, row)));
    }
    // A column counts as hidden when its grid width is 0 or less; widths 40, 0 and 25 give the
    // flags false, true and false.
    for (int col = 0; col < grid.ColCount(); ++col) table.hidden.push_back(grid.ColWidth(col) <= 0);
    return table;
}

bool WriteSettingsOrTell(WriteResult (*write)(const std::string&), const char* fileName, QWidget* owner) {
    // The writer's result is tested as a bool; on failure the file's name is shown and false is
    // returned, so the caller can stop.
    if (write("")) return true;
    ShowWriteFailure(owner, QString::fromLatin1(fileName));
    return false;
}

} // namespace horalis
