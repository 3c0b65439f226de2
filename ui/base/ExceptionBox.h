#pragma once
// The standard exception box: an exception that reaches the event loop is shown as an error
// message and the loop goes on.
#include <QApplication>
#include <QString>

namespace horalis {

// Shows the exception being handled as an error message titled caption or else MainCaption();
// outside a catch block it does nothing. A standard exception shows its text, ended with a
// period; an exception of a foreign type shows an empty message.
void ShowCurrentException(const QString& caption = {});

// The application object of both programs: every event handler runs under ShowCurrentException.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    // The title of the exception box (default MainCaption()).
    void SetExceptionCaption(const QString& caption) { exceptionCaption_ = caption; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    QString exceptionCaption_;
};

} // namespace horalis
