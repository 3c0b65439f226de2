#pragma once
// The desktop shortcut of the installed product: a freedesktop launcher file.
#include <QString>

namespace horalis::setup {

// The user's desktop folder: what "xdg-user-dir DESKTOP" names, else "Desktop" in the home folder.
QString DesktopFolder();

// The text of a launcher titled name with the description comment that starts program with the
// working folder folder.
QString DesktopEntryText(const QString& name, const QString& comment, const QString& program,
                         const QString& folder);

// Writes "<name>.desktop" into desktopFolder (created when missing) and makes it executable.
bool CreateDesktopLink(const QString& desktopFolder, const QString& name, const QString& comment,
                       const QString& program, const QString& folder);

} // namespace horalis::setup
