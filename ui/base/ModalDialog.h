#pragma once
// The one way the program runs a modal dialog, so that tests can answer dialogs through a hook
// instead of showing them.
#include <QDialog>

#include <functional>

namespace horalis {

// Runs the dialog modally and returns its result (QDialog::Accepted or Rejected). While a hook
// is set the dialog is not shown: the hook receives it, may work its controls, and its return
// value is the result.
int ExecDialog(QDialog& dialog);

using DialogHook = std::function<int(QDialog&)>;
// An empty hook brings the real dialogs back.
void SetDialogHook(DialogHook hook);

} // namespace horalis
