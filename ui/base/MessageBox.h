#pragma once
// The one message routine of the program: every message, refusal and question goes through it,
// so that all boxes look alike and tests can answer them through a hook.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace horalis {

enum class MessageKind { Error, Information, Question, Warning };

// A message as the routine builds it.
struct MessageRecord {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QStringList lines; // at most five
    // The lines joined by CR LF, as the message text is stored.
    QString Text() const;
};

constexpr int kMaxMessageLines = 5;

// The main window's caption, the title of every message that names no other.
QString MainCaption();

// Shows a message of up to five lines (further lines are dropped) with the icon of its kind,
// titled with caption or else MainCaption(), over owner or else the active window. A question
// offers OK and Cancel with Cancel as the default button; only OK counts as yes. Returns true
// when the answer is OK (the only answer of the other kinds).
bool ShowMessage(MessageKind kind, const QStringList& lines, const QString& caption = {},
                 QWidget* owner = nullptr);

// Tests answer messages here: while a hook is set no box is shown and the hook's result
// (true = OK) is the answer. An empty hook brings the real boxes back.
using MessageHook = std::function<bool(const MessageRecord&)>;
void SetMessageHook(MessageHook hook);

} // namespace horalis
