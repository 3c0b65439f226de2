#pragma once
// Where windows go on the screen: the main window from its stored placement, other windows
// kept on the screen.
#include <QPoint>
#include <QRect>
#include <QSize>

namespace horalis {

// The main window's rectangle from a stored (not maximised) placement: a width not below the
// screen width, or below 200, becomes the screen width - 80, and a window reaching past the
// right edge is centred horizontally; the same with the heights and the bottom edge (height
// not below the screen height, or below 200: screen height - 80). A window lying wholly left
// of or above the screen is centred too, so that it can always be reached.
QRect MainWindowRect(const QRect& stored, const QSize& screen);

// A window's position corrected so that it lies on the screen: negative coordinates become 0,
// a window reaching past the right or bottom edge moves left or up to end at it.
QPoint PositionOnScreen(const QPoint& position, const QSize& window, const QSize& screen);

} // namespace horalis
