#pragma once
// The page range of the timetable print: from and to, each 1..the page count.
#include <QDialog>

class QComboBox;
class QPushButton;

namespace horalis {

class TFSelectPages : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectPages(int pageCount, QWidget* owner = nullptr);

    QComboBox* CmbFromPage = nullptr;
    QComboBox* CmbToPage = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;

    int From() const { return from_; }
    int To() const { return to_; }

public Q_SLOTS:
    // Both numbers within 1..count (the range message otherwise) and "До" not below "От"
    // (the dialog then stays open without a message).
    void BtnOkClick();

private:
    int count_;
    int from_ = 1;
    int to_ = 1;
};

} // namespace horalis
