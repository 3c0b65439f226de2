/*
 * Puts the write-failure text into one error box of two lines, shown over the given owner window.
 */
#include "ui/data/WriteFailure.h"

#include "ui/base/MessageBox.h"

namespace horalis {

void ShowWriteFailure(QWidget* owner) {
    ShowMessage(MessageKind::Error,
                {QStringLiteral("Грешка при запис на файла."),
                 QStringLiteral("Данните остават в паметта; освободете място и опитайте отново.")},
                {}, owner);
}

} // namespace horalis
