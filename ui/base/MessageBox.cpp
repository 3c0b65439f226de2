#include "ui/base/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace horalis {
namespace {

MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Error:
        return QMessageBox::Critical;
    case MessageKind::Question:
        return QMessageBox::Question;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Information:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

QString MessageRecord::Text() const {
    return lines.join(QStringLiteral("\r\n"));
}

QString MainCaption() {
    return QStringLiteral(" Седмично разписание");
}

bool ShowMessage(MessageKind kind, const QStringList& lines, const QString& caption,
                 QWidget* owner) {
    MessageRecord record{kind, caption.isEmpty() ? MainCaption() : caption,
                         lines.mid(0, kMaxMessageLines)};
    if (Hook()) return Hook()(record);

    QMessageBox box(IconOf(kind), record.caption, record.lines.join(QLatin1Char('\n')),
                    QMessageBox::NoButton, owner ? owner : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // names typed by the user are never markup
    if (kind == MessageKind::Question) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    return box.exec() == QMessageBox::Ok;
}

void SetMessageHook(MessageHook hook) {
    Hook() = std::move(hook);
}

} // namespace horalis
