/*
 * Both ways of closing ask FormClose once; closing_ keeps the nested close from asking again.
 */
#include "ui/editors/AskingDialog.h"

#include <QCloseEvent>

namespace horalis {

void AskingDialog::reject() {
    if (!closing_ && !FormClose()) return;
    const bool wasClosing = closing_;
    closing_ = true;
    QDialog::reject();
    // The flag is restored rather than cleared, so a reject nested in closeEvent leaves
    // closeEvent's flag set.
    closing_ = wasClosing;
}

void AskingDialog::closeEvent(QCloseEvent* event) {
    if (!closing_ && !FormClose()) {
        event->ignore();
        return;
    }
    closing_ = true;
    QDialog::closeEvent(event);
    closing_ = false;
}

} // namespace horalis
