/*
 * Shows a file-write failure as one error message. The errno and WriteResult overloads turn their
 * data into a path and a reason text and pass them on to the QString overload.
 */
#include "ui/base/WriteFailure.h"

#include "ui/base/MessageBox.h"

#include <cstring>
#include <string>

namespace horalis {

void ShowWriteFailure(QWidget* owner, const QString& path, const QString& reason) {
    QStringList lines{QStringLiteral("Грешка при запис на файла.")};
    if (!path.isEmpty()) lines << path;
    if (!reason.isEmpty()) lines << reason;
    // The hint to free space appears only when neither the path nor the reason is known.
    if (path.isEmpty() && reason.isEmpty())
        lines << QStringLiteral("Данните остават в паметта; освободете място и опитайте отново.");
    ShowMessage(MessageKind::Error, lines, {}, owner);
}

void ShowWriteFailure(QWidget* owner, const std::string& path, int error) {
    // strerror gives the system text for the errno value; 0 leaves the reason out.
    ShowWriteFailure(owner, QString::fromLocal8Bit(path.c_str()),
                     error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error)));
}

void ShowWriteFailure(QWidget* owner, const WriteResult& failure) {
    if (failure.Refused())
        ShowWriteFailure(owner, QString::fromLocal8Bit(failure.Path().c_str()),
                         QString::fromLocal8Bit(failure.Reason().c_str()));
    else
        ShowWriteFailure(owner, failure.Path(), failure.Error());
}

} // namespace horalis
