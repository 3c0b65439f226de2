/*
 * Builds and writes a freedesktop launcher file for a program. DesktopEntryText escapes each value
 * as a desktop entry string, and also quotes the program for the Exec key. CreateDesktopLink
 * writes that text into the desktop folder given by the caller, which DesktopFolder can supply,
 * and then marks the file executable.
 */
#include "setup/DesktopLink.h"

#include "platform/Files.h"

#include <QDir>
#include <QProcess>

#include <sys/stat.h>

namespace horalis::setup {
namespace {

// Escapes of a string value of a desktop entry.
QString EscapeValue(const QString& text) {
    // Only the backslash and the three control characters are escaped. Every other character,
    // including quotes and spaces, passes as it is, so a name holding a line break stays on one
    // line of the file.
    QString out;
    for (QChar c : text) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// One argument of the Exec key: always quoted, with its reserved characters escaped.
QString QuoteExecArgument(const QString& argument) {
    // Inside the quotes a backslash goes before each double quote, backquote, dollar and
    // backslash. A percent sign is doubled so it is not read as a field code such as %f; for
    // example 50%$ becomes "50%%\$".
    QString out = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        else if (c == QLatin1Char('%'))
            out += QLatin1Char('%');
        out += c;
    }
    return out + QLatin1Char('"');
}

} // namespace

QString DesktopFolder() {
    QProcess process;
    process.start(QStringLiteral("xdg-user-dir"), {QStringLiteral("DESKTOP")});
    // The home folder fallback is used when the command cannot run, does not finish within five
    // seconds, fails, or prints only blanks.
    if (process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0) {
        QString folder = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
        if (!folder.isEmpty()) return folder;
    }
    return QDir::home().filePath(QStringLiteral("Desktop"));
}

QString DesktopEntryText(const QString& name, const QString& comment, const QString& program,
                         const QString& folder) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=%1\n"
                          "Comment=%2\n"
                          "Exec=%3\n"
                          "Path=%4\n"
                          "Terminal=false\n")
        .arg(EscapeValue(name), EscapeValue(comment), EscapeValue(QuoteExecArgument(program)),
             EscapeValue(folder));
}

bool CreateDesktopLink(const QString& desktopFolder, const QString& name, const QString& comment,
                       const QString& program, const QString& folder) {
    const std::string desktop = desktopFolder.toStdString();
    if (!MakeFolders(desktop)) return false;
    const std::string path = JoinPath(desktop, (name + QStringLiteral(".desktop")).toStdString());
    // The mode is changed only after the file is written whole. If chmod fails the call returns
    // false, although the launcher stays in place.
    return WriteFileAtomically(path,
                               DesktopEntryText(name, comment, program, folder).toStdString()) &&
           ::chmod(path.c_str(), 0755) == 0;
}

} // namespace horalis::setup
