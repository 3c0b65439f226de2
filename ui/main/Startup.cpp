#include "ui/main/Startup.h"

#include "platform/SingleInstance.h"
#include "ui/base/ExceptionBox.h"
#include "ui/base/MessageBox.h"
#include "ui/main/TFFind.h"
#include "ui/main/TFMain.h"

#include <QFile>
#include <QTimer>

#include <cstdlib>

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

int RunHoralis(int& argc, char** argv, const std::function<void(TFMain&)>& afterShow) {
    SingleInstanceGuard guard(kInstanceGuardName);
    GuardedApplication app(argc, argv);
    InstallMessageLog();
    if (guard.AnotherInstanceRunning()) {
        ShowMessage(MessageKind::Information, {QStringLiteral("Програмата вече е стартирана.")});
        return 0;
    }
    TFMain main;
    TFFind find(&main);
    main.show();
    if (afterShow) QTimer::singleShot(0, &main, [&main, &afterShow] { afterShow(main); });
    app.exec();
    return 0;
}

} // namespace horalis
