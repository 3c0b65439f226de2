/*
 * Routes every modal dialog through ExecDialog, which hands it to the test hook when one is set
 * and otherwise calls exec.
 */
#include "ui/base/ModalDialog.h"

namespace horalis {
namespace {

DialogHook& Hook() {
    static DialogHook hook;
    return hook;
}

} // namespace

int ExecDialog(QDialog& dialog) {
    if (Hook()) return Hook()(dialog);
    return dialog.exec();
}

void SetDialogHook(DialogHook hook) {
    Hook() = std::move(hook);
}

} // namespace horalis
