/*
 * Formats a font as the text shown in the settings dialogs, and opens the font chooser through
 * ExecDialog.
 */
#include "ui/base/FontText.h"

#include "ui/base/ModalDialog.h"

#include <QFontDialog>

namespace horalis {

QString FontText(const QString& family, int pointSize, bool bold, bool italic) {
    // Example: family Tahoma, size 9 and bold alone give "Tahoma, 9 pt, Bold".
    QString text = QStringLiteral("%1, %2 pt").arg(family).arg(pointSize);
    if (bold) text += QStringLiteral(", Bold");
    if (italic) text += QStringLiteral(", Italic");
    return text;
}

QString FontText(const QFont& font) {
    return FontText(font.family(), font.pointSize(), font.bold(), font.italic());
}

bool ChooseFont(QFont& font, QWidget* owner) {
    QFontDialog dialog(font, owner);
    dialog.setObjectName(QStringLiteral("FontDialog"));
    // On cancel the font passed in is left unchanged.
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    font = dialog.currentFont();
    return true;
}

} // namespace horalis
