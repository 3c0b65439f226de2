#pragma once
// The busy box: a small window with two lines of text, shown without being modal while the
// caller works on the same thread.
#include <QDialog>
#include <QString>

class QLabel;

namespace horalis {

class TFWait : public QDialog {
    Q_OBJECT
public:
    explicit TFWait(QWidget* owner = nullptr);

    QLabel* LblText1;
    QLabel* LblText2;
};

// Closes any busy box, then shows a new one owned by owner, captioned caption or else the main
// window's caption, with line1 and line2 when given (the box's own texts otherwise), and paints
// it at once.
void ShowBusyBox(QWidget* owner, const QString& caption = {}, const QString& line1 = {},
                 const QString& line2 = {});
// Closes the busy box, unless minimumMs is not 0 and the box has been shown for less than that
// many milliseconds (a later call closes it then). HideBusyBox(0) always closes it.
void HideBusyBox(unsigned minimumMs = 0);
// The busy box shown, or nullptr.
TFWait* BusyBox();

} // namespace horalis
