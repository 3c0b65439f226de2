/*
 * Builds every message box from a MessageRecord. AskMessage fills in the caption and trims the
 * lines. It then either hands the record to the test hook or shows a QMessageBox and maps the
 * pressed button to a MessageAnswer. ShowMessage and AskYesNoCancel only pick the buttons and call
 * AskMessage. The hook lives in a function-local static, so it exists before the first message,
 * and SetMessageHook replaces it for every later call.
 */
#include "ui/base/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace horalis {
namespace {

MessageHook& Hook() {
    static MessageHook hook;
    return hook;
}

// Information, and any value not listed, falls through to the Information icon; ButtonsOf does the
// same with OK alone.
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

QMessageBox::StandardButtons ButtonsOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

} // namespace

QString MessageRecord::Text() const {
    return lines.join(QStringLiteral("\r\n"));
}

QString MainCaption() {
    return QStringLiteral(" Седмично разписание");
}

MessageAnswer AskMessage(MessageKind kind, MessageButtons buttons, const QStringList& lines,
                         const QString& caption, QWidget* owner) {
    // Lines past kMaxMessageLines are dropped here, so the hook and the box see the same lines;
    // mid returns a shorter list whole.
    const MessageRecord record{kind, caption.isEmpty() ? MainCaption() : caption,
                               lines.mid(0, kMaxMessageLines), buttons};
    if (Hook()) return Hook()(record).answer;

    // The box joins the lines with a plain line feed, while MessageRecord::Text uses CR LF.
    QMessageBox box(IconOf(kind), record.caption, record.lines.join(QLatin1Char('\n')),
                    ButtonsOf(buttons), owner ? owner : QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText); // names typed by the user are never markup
    // Where Cancel is offered, Enter and Escape both land on it.
    if (buttons != MessageButtons::Ok) {
        box.setDefaultButton(QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
    }
    switch (box.exec()) {
    case QMessageBox::Ok:
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    default:
        // A box of OK alone closed by its window button still gives OK.
        return buttons == MessageButtons::Ok ? MessageAnswer::Yes : MessageAnswer::Cancel;
    }
}

bool ShowMessage(MessageKind kind, const QStringList& lines, const QString& caption,
                 QWidget* owner) {
    const MessageButtons buttons =
        kind == MessageKind::Question ? MessageButtons::OkCancel : MessageButtons::Ok;
    return AskMessage(kind, buttons, lines, caption, owner) == MessageAnswer::Yes;
}

MessageAnswer AskYesNoCancel(const QStringList& lines, const QString& caption, QWidget* owner) {
    return AskMessage(MessageKind::Question, MessageButtons::YesNoCancel, lines, caption, owner);
}

void SetMessageHook(MessageHook hook) {
    Hook() = std::move(hook);
}

} // namespace horalis
