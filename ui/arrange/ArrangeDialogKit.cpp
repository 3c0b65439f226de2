/*
 * Small factories that give each new button or check box its parent and an objectName taken from a
 * Latin-1 name. ButtonRow builds a row of one or two buttons pushed to the right by a stretch.
 */
#include "ui/arrange/ArrangeDialogKit.h"

#include "ui/base/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace horalis {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, const QString& text, bool checked) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

QHBoxLayout* ButtonRow(QPushButton* first, QPushButton* second) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(first);
    // second may be nullptr for a row with one button.
    if (second != nullptr) row->addWidget(second);
    return row;
}

} // namespace horalis
