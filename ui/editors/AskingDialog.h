#pragma once
// A window that asks before it closes: Esc, the close button and every reject go through
// FormClose, which may keep the window open (the editors' "save the changes?" question).
#include <QDialog>

class QCloseEvent;

namespace horalis {

class AskingDialog : public QDialog {
public:
    using QDialog::QDialog;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The close question; true when the window may close.
    virtual bool FormClose() = 0;

private:
    bool closing_ = false; // the question was answered: the close in progress asks no more
};

} // namespace horalis
