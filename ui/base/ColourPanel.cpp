/*
 * A swatch frame shows a colour, and a button beside it lets the user pick another one in the
 * colour chooser. SetColour stores the value and repaints the swatch by setting its palette's
 * Window colour, which autoFillBackground paints. SetColour emits nothing. ChooseColour, which the
 * button runs, emits ColourChanged after a real change.
 */
#include "ui/base/ColourPanel.h"

#include "ui/base/ModalDialog.h"

#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

namespace horalis {

ColourPanel::ColourPanel(const QString& panelName, const QString& buttonName, QWidget* parent)
    : QWidget(parent) {
    Swatch = new QFrame(this);
    Swatch->setObjectName(panelName);
    Swatch->setFrameShape(QFrame::Panel);
    Swatch->setFrameShadow(QFrame::Sunken);
    Swatch->setAutoFillBackground(true);
    Swatch->setMinimumSize(48, 22);
    Button = new QToolButton(this);
    Button->setObjectName(buttonName);
    Button->setText(QStringLiteral("..."));
    connect(Button, &QToolButton::clicked, this, [this] { ChooseColour(); });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Swatch, 1);
    layout->addWidget(Button);
    // The swatch starts white until the owner sets a colour.
    SetColour(Qt::white);
}

void ColourPanel::SetColour(const QColor& colour) {
    colour_ = colour;
    QPalette colours = Swatch->palette();
    colours.setColor(QPalette::Window, colour);
    Swatch->setPalette(colours);
}

bool ColourPanel::ChooseColour() {
    QColorDialog dialog(colour_, this);
    dialog.setObjectName(QStringLiteral("ColourDialog"));
    if (ExecDialog(dialog) != QDialog::Accepted) return false;
    const QColor chosen = dialog.currentColor();
    // A cancelled or invalid choice, or picking the colour already shown, leaves the panel as it
    // is and emits nothing.
    if (!chosen.isValid() || chosen == colour_) return false;
    SetColour(chosen);
    Q_EMIT ColourChanged(chosen);
    return true;
}

} // namespace horalis
