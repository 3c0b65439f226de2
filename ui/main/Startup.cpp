#include "ui/main/Startup.h"

#include "data/ExampleSchool.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "ui/base/ExceptionBox.h"
#include "ui/base/MessageBox.h"
#include "ui/base/WriteFailure.h"
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"

#include <QFile>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <new>

namespace horalis {
namespace {

// Unattended runs write their messages to a file: one line per message, its lines joined by
// " / ". A question is answered with Cancel, so that nothing is changed unasked.
void InstallMessageLog() {
    const char* path = std::getenv("HORALIS_MESSAGE_LOG");
    if (!path || !*path) return;
    const QString file = QString::fromLocal8Bit(path);
    SetMessageHook([file](const MessageRecord& record) {
        QFile log(file);
        if (log.open(QIODevice::Append | QIODevice::Text))
            log.write((record.lines.join(QStringLiteral(" / ")) + QLatin1Char('\n')).toUtf8());
        return record.kind != MessageKind::Question;
    });
}

} // namespace

bool OfferExampleSchool(const std::string& example, const std::string& programFolder) {
    if (example.empty() || !ProgramFolderHasNoSchool(programFolder)) return false;
    if (!ShowMessage(MessageKind::Question,
                     {QStringLiteral("В програмната папка още няма данни за училище."),
                      QStringLiteral("Да се заредят ли данните на демонстрационното училище?")}))
        return false;
    std::string failed;
    if (CopyExampleSchool(example, programFolder, failed)) return true;
    ShowWriteFailure(nullptr, failed, errno);
    return false;
}

int RunHoralis(int& argc, char** argv, const std::function<void(TFMain&)>& afterShow) {
    SingleInstanceGuard guard(kInstanceGuardName);
    GuardedApplication app(argc, argv);
    InstallMessageLog();
    if (guard.AnotherInstanceRunning()) {
        ShowMessage(MessageKind::Information, {QStringLiteral("Програмата вече е стартирана.")});
        return 0;
    }
    // The window's creation loads every file before the message loop runs, where the
    // application's own guard catches exceptions: memory running out is reported here instead of
    // ending the program through terminate.
    // A folder named by HORALIS_HOME is the user's own choice: only the installation's folder
    // is offered the demo school.
    const char* named = std::getenv("HORALIS_HOME");
    if (!named || !*named) OfferExampleSchool(InstalledExampleSchool(), ProgramFolder());
    try {
        TFMain main;
        TFFind find(&main);
        main.show();
        if (afterShow) QTimer::singleShot(0, &main, [&main, &afterShow] { afterShow(main); });
        app.exec();
    } catch (const std::bad_alloc&) {
        ShowMessage(MessageKind::Error, {QStringLiteral("Няма достатъчно памет."),
                                         QStringLiteral("Програмата ще бъде затворена.")});
        return 1;
    }
    return 0;
}

} // namespace horalis
