/*
 * ShowBusyBox keeps one non-modal busy window at a time, tracked in a function-local state that
 * holds a QPointer to it and the NowMs time it appeared. It closes any earlier box, builds and
 * centres a TFWait, records it and paints it at once, so the caller can keep working on the same
 * thread. HideBusyBox deletes the box, optionally only after a minimum time. The QPointer turns
 * null if the box is destroyed another way, for example when it is closed with WA_DeleteOnClose
 * set.
 */
#include "ui/base/TFWait.h"

#include "platform/Clock.h"
#include "ui/base/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <cstdint>

namespace horalis {
namespace {

struct BusyState {
    QPointer<TFWait> box;
    uint64_t shownAt = 0;
};

BusyState& Busy() {
    static BusyState state;
    return state;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system buttons.
TFWait::TFWait(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FWait"));
    setWindowTitle(MainCaption());
    setModal(false);
    LblText1 = new QLabel(QStringLiteral("Генериране на справка..."), this);
    LblText2 = new QLabel(QStringLiteral("Моля, почакайте."), this);
    LblText1->setObjectName(QStringLiteral("LblText1"));
    LblText2->setObjectName(QStringLiteral("LblText2"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    for (QLabel* label : {LblText1, LblText2}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    setMinimumWidth(300);
}

void ShowBusyBox(QWidget* owner, const QString& caption, const QString& line1,
                 const QString& line2) {
    HideBusyBox(0);
    auto* box = new TFWait(owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    if (!caption.isEmpty()) box->setWindowTitle(caption);
    if (!line1.isEmpty()) box->LblText1->setText(line1);
    if (!line2.isEmpty()) box->LblText2->setText(line2);
    box->adjustSize();
    // centred over the owner, or on the screen without one
    const QRect area = owner ? owner->window()->frameGeometry()
                             : QApplication::primaryScreen()->availableGeometry();
    box->move(area.center() - box->rect().center());
    Busy() = {box, NowMs()};
    box->show();
    box->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void HideBusyBox(unsigned minimumMs) {
    BusyState& state = Busy();
    if (!state.box) return;
    // A box shown at 1000 ms and asked to hide at 1300 with minimumMs 500 stays, since 300 < 500.
    if (minimumMs != 0 && NowMs() - state.shownAt < minimumMs) return;
    delete state.box.data();
    state.box = nullptr;
}

TFWait* BusyBox() {
    return Busy().box.data();
}

} // namespace horalis
