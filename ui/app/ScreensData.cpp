/*
 * Photographs the data-entry, settings and about dialogs on the loaded school: the first subject,
 * room and teacher, the last class, and the subject choice and hours copy of the first class.
 * These are followed by the subject groups, the three settings dialogs and the about window. Each
 * dialog is a local with the main window as parent. PhotographShown shows, pictures and hides it,
 * or PhotographPages does the same once per page. Dialogs that need a record are built only when
 * the matching list has one.
 */
#include "ui/app/Screens.h"

#include "data/ClassLetters.h"
#include "data/Lookups.h"
#include "data/SchoolData.h"
#include "ui/data/TFAbout.h"
#include "ui/data/TFClass.h"
#include "ui/data/TFEnvironmentSettings.h"
#include "ui/data/TFInterfaceSettings.h"
#include "ui/data/TFRoom.h"
#include "ui/data/TFSchoolSettings.h"
#include "ui/data/TFSubject.h"
#include "ui/data/TFSubjectGroups.h"
#include "ui/data/TFSubjectRoomsOperation.h"
#include "ui/data/TFTeacher.h"
#include "ui/main/MainCommands.h"
#include "ui/main/TFMain.h"

#include <QTabWidget>
#include <QToolButton>

namespace horalis {
namespace {

// Each page of a dialog with pages, as NAME-1, NAME-2 ...
void PhotographPages(QWidget* dialog, QTabWidget* pages, const QString& folder,
                     const QString& name) {
    dialog->show();
    // Each page gets its own picture, numbered from 1: a three-page dialog gives NAME-1, NAME-2
    // and NAME-3. Settle runs after each switch, in addition to the passes Photograph runs itself.
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        Settle();
        Photograph(dialog, folder, name + QLatin1Char('-') + QString::number(page + 1));
    }
    dialog->hide();
}

void PhotographShown(QWidget* dialog, const QString& folder, const QString& name) {
    dialog->show();
    Settle();
    Photograph(dialog, folder, name);
    dialog->hide();
}

} // namespace

void PhotographDataWindows(TFMain& main, const QString& folder) {
    const SchoolData& d = Data();
    if (d.subjects.Count() > 0) {
        TFSubject subject(d.subjects[0], false, &main);
        PhotographShown(&subject, folder, QStringLiteral("data-subject"));
    }
    if (d.rooms.Count() > 0) {
        TFRoom room(StoredRoomEdit(d.rooms[0]), &main);
        PhotographPages(&room, room.PageControl, folder, QStringLiteral("data-room"));
    }
    if (d.teachers.Count() > 0) {
        TFTeacher teacher(StoredTeacherEdit(d.teachers[0]), false, &main);
        PhotographPages(&teacher, teacher.PageControl, folder, QStringLiteral("data-teacher"));
        // The letter set starts all zero and holds only the first letter. The tool uses the first
        // class's grade, or 5 when there are no classes.
        uint8_t letters[kLetterSetSize] = {};
        AddLetter(letters, LetterAt(0));
        TFClassTool tool(d.classes.Count() > 0 ? d.classes[0].grade : 5, letters, &main);
        PhotographShown(&tool, folder, QStringLiteral("data-class-tool"));
    }
    if (d.classes.Count() > 0) {
        // The class dialog edits the last class, while the subject choice and hours copy below use
        // the first.
        TFClass cls(StoredClassEdit(d.classes[d.classes.Count() - 1]), &main);
        PhotographPages(&cls, cls.PageControl, folder, QStringLiteral("data-class"));
        std::vector<EntityId> chosen;
        // One id is pushed per hours row, so a subject on two rows is chosen twice.
        for (const ClassHoursRecord& row : StoredClassEdit(d.classes[0]).hours)
            chosen.push_back(EntityId{row.subject});
        TFSelectSubjects select(chosen, &main);
        PhotographShown(&select, folder, QStringLiteral("data-select-subjects"));
        TFCopyClassHours copy(d.classes[0].grade, d.classes[0].id, &main);
        PhotographShown(&copy, folder, QStringLiteral("data-copy-class-hours"));
    }
    TFSubjectGroups groups(&main);
    PhotographShown(&groups, folder, QStringLiteral("data-subject-groups"));
    // The group editor opens whichever group the groups dialog has current after it was shown.
    const int group = groups.CurrentGroup();
    TFEditSubjectGroup editGroup(group, &main);
    PhotographShown(&editGroup, folder, QStringLiteral("data-edit-subject-group"));
    TFSubjectRoomsOperation rooms(&main);
    PhotographShown(&rooms, folder, QStringLiteral("data-subject-rooms"));
    TFSchoolSettings school(&main);
    PhotographShown(&school, folder, QStringLiteral("settings-school"));
    TFEnvironmentSettings environment(&main);
    PhotographShown(&environment, folder, QStringLiteral("settings-environment"));
    std::vector<ToolButtonEntry> buttons;
    // Only buttons the main window returns as non-null are listed, each with its icon and tooltip.
    for (int i = 0; i < kToolButtonCount; ++i)
        if (const QToolButton* button = main.ToolButton(i))
            buttons.push_back({button->icon(), button->toolTip()});
    TFInterfaceSettings interface(buttons, &main);
    PhotographShown(&interface, folder, QStringLiteral("settings-interface"));
    TFAbout about(&main);
    PhotographShown(&about, folder, QStringLiteral("about"));
}

} // namespace horalis
