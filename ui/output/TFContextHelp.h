#pragma once
// The results window: a text report (the data check, the room shortage) in a read-only memo,
// with a font of the user's choice, and printed as plain text on the chosen printer.
#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace horalis {

class TFContextHelp : public QDialog {
    Q_OBJECT
public:
    explicit TFContextHelp(QWidget* owner = nullptr);

    QPlainTextEdit* Memo = nullptr;
    QPushButton* BtnFont = nullptr;
    QPushButton* BtnPrinter = nullptr;
    QPushButton* BtnPrint = nullptr;
    QPushButton* BtnExit = nullptr;

    // Shows the text (CR LF or LF line ends) from its first line.
    void SetText(const QString& text);
    QString Text() const;

public Q_SLOTS:
    void BtnFontClick();
    void BtnPrinterClick();
    void BtnPrintClick();
};

// Opens the results window modally over owner with the text; the window goes when it closes.
void ShowResults(QWidget* owner, const QString& text);

} // namespace horalis
