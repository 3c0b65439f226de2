/*
 * Saves the timetable the editors changed and explains any failure, and runs the question an
 * editor with unsaved changes asks before it closes. AskBeforeClose uses SaveEditedTimetable on
 * Yes. On No it reloads the timetable kind, so memory matches the file again.
 */
#include "ui/editors/EditorSave.h"

#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/MessageBox.h"

namespace horalis {

bool SaveEditedTimetable(QWidget* owner) {
    const WriteResult written = SaveCurrentTimetable();
    if (written) return true;
    QStringList lines{QStringLiteral("Разписанието не е записано.")};
    // An inconsistent store gets its own line, with none of the write result's path or reason.
    if (Timetable().inconsistent) {
        lines << QStringLiteral(
            "Разписанията на паралелките, учителите и кабинетите не си съответстват.");
    } else {
        lines << QStringLiteral("Файлът на разписанието не може да бъде записан.");
        // The path and the reason are each added only when they are non-empty.
        if (!written.Path().empty()) lines << QString::fromLocal8Bit(written.Path().c_str());
        if (!written.Reason().empty()) lines << QString::fromLocal8Bit(written.Reason().c_str());
    }
    ShowMessage(MessageKind::Error, lines, {}, owner);
    return false;
}

CloseChoice AskBeforeClose(QWidget* owner, int timetableKind) {
    const MessageAnswer answer =
        AskYesNoCancel({QStringLiteral("Направени са промени в разписанието."),
                        QStringLiteral("Искате ли да ги запишете?")},
                       {}, owner);
    if (answer == MessageAnswer::Cancel) return CloseChoice::Stay;
    if (answer == MessageAnswer::Yes)
        return SaveEditedTimetable(owner) ? CloseChoice::Saved : CloseChoice::Stay;
    // Reloading discards the changes held in memory.
    LoadTimetable(timetableKind, true);
    return CloseChoice::Dropped;
}

} // namespace horalis
