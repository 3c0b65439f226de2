#include "ui/editors/EditorSave.h"

#include "timetable/TimetableFiles.h"
#include "timetable/TimetableModel.h"
#include "ui/base/MessageBox.h"

namespace horalis {

bool SaveEditedTimetable(QWidget* owner) {
    if (SaveCurrentTimetable()) return true;
    const QString reason =
        Timetable().inconsistent
            ? QStringLiteral(
                  "Разписанията на паралелките, учителите и кабинетите не си съответстват.")
            : QStringLiteral("Файлът на разписанието не може да бъде записан.");
    ShowMessage(MessageKind::Error, {QStringLiteral("Разписанието не е записано."), reason}, {},
                owner);
    return false;
}

} // namespace horalis
