// horalis-screens FOLDER: starts the program as usual, photographs the main window with each
// list selected, the find window, the menus, the printer choice and the results window with a
// data check report into FOLDER as PNG files, and closes. It works on a copy of the school: the
// report comes from deleting a teacher at the end.
#include "data/ConfigFiles.h"
#include "data/SchoolData.h"
#include "output/DataCheck.h"
#include "ui/app/Screens.h"
#include "timetable/TimetableModel.h"
#include "ui/base/StringGrid.h"
#include "ui/base/Text1251.h"
#include "ui/main/EntityLists.h"
#include "ui/main/ListCommands.h"
#include "ui/main/Startup.h"
#include "ui/output/TFContextHelp.h"
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"
#include "ui/output/TFPrinterSettings.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include <cstdio>

namespace horalis {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Photograph(QWidget* widget, const QString& folder, const QString& name) {
    Settle();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (widget->grab().save(path)) std::printf("%s\n", qPrintable(path));
}

} // namespace horalis

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: horalis-screens FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    using namespace horalis;
    return RunHoralis(argc, argv, [folder](TFMain& main) {
        main.setWindowState(Qt::WindowNoState);
        main.resize(1280, 800);
        main.activateWindow();
        main.Grid->setFocus();
        const struct {
            int kind;
            int parameter;
            const char* name;
        } shots[] = {
            {kSubjectsList, 0, "subjects"},
            {kClassesList, 0, "classes"},
            {kClassesList, 10, "classes-grade-10"},
            {kTeachersList, 0, "teachers"},
            {kRoomsList, 0, "rooms"},
        };
        for (const auto& shot : shots) {
            main.SelectList(shot.kind, shot.parameter);
            main.Grid->setFocus();
            Photograph(&main, folder, QString::fromLatin1(shot.name));
        }
        main.Tree->setFocus();
        Photograph(&main, folder, QStringLiteral("rooms-tree-focused"));
        main.CmFindClick();
        Photograph(FFind(), folder, QStringLiteral("find"));
        FFind()->hide();
        for (QMenu* menu : main.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
            if (menu->objectName().isEmpty()) continue;
            menu->popup(main.mapToGlobal(QPoint(0, 0)));
            Photograph(menu, folder, QStringLiteral("menu-") + menu->objectName());
            menu->hide();
        }
        TFPrinterSettings printers(Printer(), &main);
        printers.show();
        Photograph(&printers, folder, QStringLiteral("printer-choice"));
        printers.hide();
        PhotographArrangeWindows(main, folder);
        PhotographDataWindows(main, folder);
        PhotographEditorWindows(main, folder);
        PhotographOutputWindows(main, folder);
        PhotographArchiveWindows(main, folder);

        // The classes of the first teacher lose their teacher: a report of several sections.
        if (Data().teachers.Count() > 0) DeleteListRecord(kTeachersList, Data().teachers[0].id);
        TFContextHelp results(&main);
        results.SetText(FromCp1251(CheckSchoolData(WeekDays()).text));
        results.show();
        Photograph(&results, folder, QStringLiteral("results-data-check"));
        results.hide();
        main.close();
    });
}
