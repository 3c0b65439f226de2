#pragma once
// The text that names a font in the settings dialogs, "Tahoma, 9 pt, Bold, Italic", and the
// font chooser (through ExecDialog, so tests answer it).
#include <QFont>
#include <QString>

class QWidget;

namespace horalis {

// "%s, %d pt" followed by ", Bold" and ", Italic" when they apply.
QString FontText(const QString& family, int pointSize, bool bold, bool italic);
QString FontText(const QFont& font);

// Opens the font chooser on font; true with the chosen font in font when the user took one.
bool ChooseFont(QFont& font, QWidget* owner);

} // namespace horalis
