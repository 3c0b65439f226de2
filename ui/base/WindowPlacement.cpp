/*
 * Pure geometry for window placement. MainWindowRect fixes each axis of a stored rectangle on its
 * own with PlaceAxis, and PositionOnScreen clamps a position so the window fits on the screen.
 */
#include "ui/base/WindowPlacement.h"

#include <algorithm>

namespace horalis {
namespace {

// One axis of MainWindowRect: start and length within the screen's length.
void PlaceAxis(int& start, int& length, int screen) {
    if (length >= screen || length < 200) length = screen - 80;
    // With a screen 1280 wide, a stored left of 1200 and a width of 400, the width stays; 1200 +
    // 400 passes 1280, so left becomes 440.
    if (start + length > screen || start + length <= 0) start = (screen - length) / 2;
}

} // namespace

QRect MainWindowRect(const QRect& stored, const QSize& screen) {
    int left = stored.left();
    int top = stored.top();
    int width = stored.width();
    int height = stored.height();
    PlaceAxis(left, width, screen.width());
    PlaceAxis(top, height, screen.height());
    return {left, top, width, height};
}

QPoint PositionOnScreen(const QPoint& position, const QSize& window, const QSize& screen) {
    int x = std::max(position.x(), 0);
    int y = std::max(position.y(), 0);
    // A window wider than the screen ends up at x 0.
    if (x + window.width() > screen.width()) x = std::max(screen.width() - window.width(), 0);
    if (y + window.height() > screen.height()) y = std::max(screen.height() - window.height(), 0);
    return {x, y};
}

} // namespace horalis
