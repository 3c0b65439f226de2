// horalis-screens FOLDER: starts the program as usual, photographs the main window with each
// list selected, the find window and the menus into FOLDER as PNG files, and closes.
#include "ui/base/StringGrid.h"
#include "ui/forms/EntityLists.h"
#include "ui/forms/Startup.h"
#include "ui/forms/TFFind.h"
#include "ui/forms/TFMain.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include <cstdio>

namespace {

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void Photograph(QWidget* widget, const QString& folder, const QString& name) {
    Settle();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (widget->grab().save(path)) std::printf("%s\n", qPrintable(path));
}

} // namespace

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
        main.close();
    });
}
