#pragma once
// The one message routine of the program: every message, refusal and question goes through it,
// so that all boxes look alike and tests can answer them through a hook.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace horalis {

enum class MessageKind { Error, Information, Question, Warning };

// The buttons of a box: OK alone, OK and Cancel (every question), or Yes, No and Cancel (the
// page questions of a print). Cancel is the default button wherever it is offered.
enum class MessageButtons { Ok, OkCancel, YesNoCancel };

// The answer to a box. Yes stands for OK as well; closing a box counts as Cancel.
enum class MessageAnswer { Yes, No, Cancel };

// A message as the routine builds it.
struct MessageRecord {
    MessageKind kind = MessageKind::Information;
    QString caption;
    QStringList lines; // at most five
    MessageButtons buttons = MessageButtons::Ok;
    // The lines joined by CR LF, as the message text is stored.
    QString Text() const;
};

constexpr int kMaxMessageLines = 5;

// The main window's caption, the title of every message that names no other.
QString MainCaption();

// The routine: shows a message of up to five lines (further lines are dropped) with the icon
// of its kind and the buttons given, titled with caption or else MainCaption(), over owner or
// else the active window, and returns the answer.
MessageAnswer AskMessage(MessageKind kind, MessageButtons buttons, const QStringList& lines,
                         const QString& caption = {}, QWidget* owner = nullptr);

// A message through the routine: a question offers OK and Cancel, other kinds OK alone. Returns
// true when the answer is OK (the only answer of the other kinds).
bool ShowMessage(MessageKind kind, const QStringList& lines, const QString& caption = {},
                 QWidget* owner = nullptr);
// A question with Yes, No and Cancel through the routine.
MessageAnswer AskYesNoCancel(const QStringList& lines, const QString& caption = {},
                             QWidget* owner = nullptr);

// What a hook answers: an answer, or true for OK / Yes and false for Cancel.
struct HookAnswer {
    HookAnswer(bool ok) : answer(ok ? MessageAnswer::Yes : MessageAnswer::Cancel) {}
    HookAnswer(MessageAnswer given) : answer(given) {}
    MessageAnswer answer;
};

// Tests answer messages here: while a hook is set no box is shown and the hook's result is the
// answer. An empty hook brings the real boxes back.
using MessageHook = std::function<HookAnswer(const MessageRecord&)>;
void SetMessageHook(MessageHook hook);

} // namespace horalis
