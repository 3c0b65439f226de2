#pragma once
// A colour swatch with its "..." button, which opens the colour chooser (through ExecDialog,
// so tests answer it). The owner names the swatch and the button (Pnl1, Btn1).
#include <QColor>
#include <QWidget>

class QFrame;
class QToolButton;

namespace horalis {

class ColourPanel : public QWidget {
    Q_OBJECT
public:
    ColourPanel(const QString& panelName, const QString& buttonName, QWidget* parent = nullptr);

    QColor Colour() const { return colour_; }
    void SetColour(const QColor& colour);
    // Opens the colour chooser on the current colour; true (and ColourChanged) when the user
    // took another colour.
    bool ChooseColour();

    QFrame* Swatch = nullptr;
    QToolButton* Button = nullptr;

Q_SIGNALS:
    void ColourChanged(const QColor& colour);

private:
    QColor colour_;
};

} // namespace horalis
