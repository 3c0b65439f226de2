/*
 * Turns exceptions that escape an event handler into an error box. The application's notify wraps
 * every event delivery in a try block and hands anything caught to ShowCurrentException, which
 * takes the text from the active exception.
 */
#include "ui/base/ExceptionBox.h"

#include "ui/base/MessageBox.h"

#include <exception>

namespace horalis {

void ShowCurrentException(const QString& caption) {
    std::exception_ptr current = std::current_exception();
    if (!current) return;
    QString text;
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        // a foreign type carries no text
    }
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    // An empty caption lets the message routine fall back to MainCaption().
    ShowMessage(MessageKind::Error, {text}, caption);
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException(exceptionCaption_);
        // The event counts as not handled, and the loop carries on.
        return false;
    }
}

} // namespace horalis
