#pragma once
// The small pieces the output dialogs share: named buttons, combo boxes and labels, the font
// text and font choice of the print records, the margin and page-number boxes, and a grid's
// texts as a table for the export and the print.
#include "data/ConfigFiles.h"
#include "output/TableExport.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace horalis {

class StringGrid;

QPushButton* NewButton(const char* name, const QString& caption, QWidget* owner);
QComboBox* NewCombo(const char* name, QWidget* owner, bool editable = false);
QLabel* NewLabel(const QString& caption, QWidget* owner, const char* name = nullptr);

// "Tahoma, 10 pt, Bold, Italic".
QString FontText(const FontSetting& font);
// The platform's font dialog on the font; on OK the record takes the new name (at most 31
// characters), size, bold and italic. True on OK.
bool ChooseFontSetting(FontSetting& font, QWidget* owner);

// A margin box: the items "-", "5" .. "50" and the text of the value (hundredths of a mm).
void FillMarginCombo(QComboBox* combo, int hundredths);
// Reads a margin box; false when its text cannot be read.
bool ReadMarginCombo(const QComboBox* combo, int& hundredths);
// A page-number box listing 1..count, its text set to the page.
void FillPageCombo(QComboBox* combo, int count, int page);

// The captions of the three content boxes for a view (1 classes, 2 teachers, 3 rooms).
QStringList ContentCaptions(int view);
// The items of the "Разписание на" boxes of the print and export: "Паралелките", ...
QStringList TableTypeItems();

// The texts of a grid (Windows-1251) as a table; columns of width 0 are hidden.
TableGrid TableOfGrid(const StringGrid& grid);

// Writes a record's file; a failed write is told to the user with the file's name.
bool WriteSettingsOrTell(WriteResult (*write)(const std::string&), const char* fileName, QWidget* owner);

} // namespace horalis
