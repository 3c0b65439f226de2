/*
 * Draws the tool-button glyphs in code rather than loading image files. ToolGlyph checks the index
 * and then, for each of two device pixel ratios, makes a transparent pixmap of kToolGlyphSize
 * logical pixels and passes its painter to DrawGlyph. DrawGlyph chooses the pictures for the index
 * in a switch. Each small helper paints one picture (a page, a table, a pencil, a plus and so on)
 * at coordinates in the 32-unit logical square and sets the pen it draws with, so a later call
 * paints over an earlier one.
 */
#include "ui/main/ToolGlyphs.h"

#include "ui/main/MainCommands.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace horalis {
namespace {

// The palette the helpers share; kCellFill marks the filled cells of a Table.
const QColor kInk(60, 60, 60);
const QColor kPaper(255, 255, 255);
const QColor kBlue(45, 110, 190);
const QColor kGreen(40, 150, 70);
const QColor kRed(200, 40, 40);
const QColor kAmber(230, 160, 30);
const QColor kCellFill(210, 228, 248);

// A sheet with a folded corner.
void Page(QPainter& p, const QRectF& r) {
    // The outline cuts the top-right 6x6 corner off along a diagonal, and the two lines drawn
    // after the fill give the fold its edges inside that corner.
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - 6, r.top());
    path.lineTo(r.right(), r.top() + 6);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
    p.drawLine(QPointF(r.right() - 6, r.top()), QPointF(r.right() - 6, r.top() + 6));
    p.drawLine(QPointF(r.right() - 6, r.top() + 6), QPointF(r.right(), r.top() + 6));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    // Grey text lines every 4 units, starting 10 below the top to clear the fold and stopping 3
    // above the bottom; for the page at top 3 and bottom 29 this gives y = 13, 17, 21, 25.
    for (qreal y = r.top() + 10; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 4, y));
}

// A timetable: a grid of cols x rows cells with a header row, some cells filled.
void Table(QPainter& p, const QRectF& r, int cols, int rows) {
    // Paints in passes: background, then the header row and the filled cells, then the ink frame
    // and grid lines last, so no fill covers a line.
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    p.drawRect(r);
    const qreal w = r.width() / cols;
    const qreal h = r.height() / rows;
    p.setBrush(QColor(190, 205, 225));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), h));
    p.setBrush(kCellFill);
    // The filled cells follow a fixed pattern, so the glyph looks the same every time: a body cell
    // stays white when c*7 + row*3 is a multiple of 4. For example, c=0, row=4 gives 12 (white)
    // and c=1, row=1 gives 10 (filled). Each fill is inset by 1 so the grid lines stay visible.
    for (int c = 0; c < cols; ++c)
        for (int row = 1; row < rows; ++row)
            if ((c * 7 + row * 3) % 4 != 0)
                p.drawRect(QRectF(r.left() + c * w + 1, r.top() + row * h + 1, w - 2, h - 2));
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    for (int c = 1; c < cols; ++c)
        p.drawLine(QPointF(r.left() + c * w, r.top()), QPointF(r.left() + c * w, r.bottom()));
    for (int row = 1; row < rows; ++row)
        p.drawLine(QPointF(r.left(), r.top() + row * h), QPointF(r.right(), r.top() + row * h));
}

// Draws in a frame moved to the tip and turned -45 degrees, so the point (x 0 to 4), the amber
// body (4 to 18) and the red end (18 to 21) run up and to the right from the tip. Save and restore
// keep this transform away from later drawing.
void Pencil(QPainter& p, const QPointF& tip) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(QPen(kInk, 1));
    p.setBrush(kAmber);
    p.drawRect(QRectF(4, -2.5, 14, 5));
    p.setBrush(QColor(240, 200, 160));
    QPolygonF point;
    point << QPointF(0, 0) << QPointF(4, -2.5) << QPointF(4, 2.5);
    p.drawPolygon(point);
    p.setBrush(kRed);
    p.drawRect(QRectF(18, -2.5, 3, 5));
    p.restore();
}

// Two round-capped strokes 3.5 wide and 10 long, crossing at c.
void Plus(QPainter& p, const QPointF& c, const QColor& colour) {
    p.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
    p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
}

void Cross(QPainter& p, const QPointF& c) {
    p.setPen(QPen(kRed, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
    p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
}

// With centre (13,13) and radius 8, d is 6 and the handle runs from (19,19) to (26,26). It starts
// just past the rim, since 6 times the square root of 2 is about 8.5.
void Magnifier(QPainter& p, const QPointF& c, qreal radius) {
    p.setPen(QPen(kInk, 2.5));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(kInk, 4, Qt::SolidLine, Qt::RoundCap));
    const qreal d = radius * 0.75;
    p.drawLine(c + QPointF(d, d), c + QPointF(d + 7, d + 7));
}

// A curved arrow pointing up: the improvement of a timetable.
void UpArrow(QPainter& p, const QPointF& base) {
    p.setPen(QPen(kGreen, 1));
    p.setBrush(kGreen);
    // Seven points: the tip 14 above base, a head 14 wide at y -6, and a shaft 6 wide down to 2
    // below base.
    QPolygonF arrow;
    arrow << base + QPointF(0, -14) << base + QPointF(7, -6) << base + QPointF(3, -6)
          << base + QPointF(3, 2) << base + QPointF(-3, 2) << base + QPointF(-3, -6)
          << base + QPointF(-7, -6);
    p.drawPolygon(arrow);
}

// A head of radius 4.5 and a rounded body 14x10 beginning 5 below the head's centre, just under
// the head.
void Person(QPainter& p, const QPointF& head) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(250, 215, 170));
    p.drawEllipse(head, 4.5, 4.5);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(head.x() - 7, head.y() + 5, 14, 10), 4, 4);
}

void Lightning(QPainter& p, const QPointF& at) {
    p.setPen(QPen(QColor(150, 90, 0), 1));
    p.setBrush(QColor(255, 200, 40));
    QPolygonF bolt;
    bolt << at + QPointF(4, 0) << at + QPointF(-3, 9) << at + QPointF(1, 9) << at + QPointF(-2, 17)
         << at + QPointF(6, 6) << at + QPointF(2, 6) << at + QPointF(5, 0);
    p.drawPolygon(bolt);
}

// Two quadratic curves with control points 9 above and 9 below c form a lens 18 wide, and the blue
// iris is drawn over its middle.
void Eye(QPainter& p, const QPointF& c) {
    QPainterPath outline;
    outline.moveTo(c + QPointF(-9, 0));
    outline.quadTo(c + QPointF(0, -9), c + QPointF(9, 0));
    outline.quadTo(c + QPointF(0, 9), c + QPointF(-9, 0));
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(outline);
    p.setBrush(kBlue);
    p.drawEllipse(c, 3.5, 3.5);
}

// Drawn at fixed coordinates with no position argument: the paper tray, the body over it, then the
// output sheet over the body's lower part, its lines at y 22, 24.5 and 27, and a green lamp.
void Printer(QPainter& p) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(9, 19, 14, 10));
    p.setPen(QPen(QColor(150, 150, 150), 1));
    for (qreal y = 22; y < 28; y += 2.5) p.drawLine(QPointF(11, y), QPointF(21, y));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(25, 15.5), 1.5, 1.5);
}

// The badge (plus, cross, pencil, arrow, bolt, eye) is drawn after the page or table it sits on,
// so it covers them.
void DrawGlyph(QPainter& p, int index) {
    // The table shared by most cases; cases 8, 9 and 10 pass their own rectangles for a narrow
    // three-column table and the wide and tall overview tables.
    const QRectF table(3, 5, 26, 22);
    switch (index) {
    case 0: // new record
        Page(p, QRectF(5, 3, 19, 26));
        Plus(p, QPointF(24, 23), kGreen);
        break;
    case 1: // edit
        Page(p, QRectF(5, 3, 19, 26));
        Pencil(p, QPointF(13, 26));
        break;
    case 2: // delete
        Page(p, QRectF(5, 3, 19, 26));
        Cross(p, QPointF(23, 23));
        break;
    case 3: // find
        Magnifier(p, QPointF(13, 13), 8);
        break;
    case 4: // initial manual planning
        Table(p, table, 5, 5);
        Pencil(p, QPointF(18, 28));
        break;
    case 5: // automatic arrangement
        Table(p, table, 5, 5);
        Lightning(p, QPointF(20, 12));
        break;
    case 6: // optimise the classes
        Table(p, table, 5, 5);
        UpArrow(p, QPointF(24, 27));
        break;
    case 7: // optimise the teachers
        Person(p, QPointF(11, 9));
        UpArrow(p, QPointF(24, 27));
        break;
    case 8: // manual editing by class
        Table(p, QRectF(3, 5, 20, 22), 3, 5);
        Pencil(p, QPointF(20, 28));
        break;
    case 9: // horizontal overview
        Table(p, QRectF(2, 8, 28, 16), 7, 3);
        break;
    case 10: // vertical overview
        Table(p, QRectF(8, 2, 16, 28), 3, 7);
        break;
    case 11: // viewing the timetables
        Table(p, table, 5, 5);
        Eye(p, QPointF(20, 21));
        break;
    case 12: // printing
        Printer(p);
        break;
    // An index below kToolButtonCount without a case paints nothing and leaves the pixmap
    // transparent.
    default:
        break;
    }
}

} // namespace

QIcon ToolGlyph(int index) {
    // An index outside 0 to kToolButtonCount-1 gives a null QIcon, not a blank picture.
    if (index < 0 || index >= kToolButtonCount) return {};
    QIcon icon;
    // One pixmap at ratio 1 (32x32) and one at ratio 2 (64x64 device pixels), so the icon stays
    // sharp on dense screens. The device pixel ratio lets DrawGlyph use the same 32-unit
    // coordinates for both.
    for (qreal ratio : {1.0, 2.0}) {
        QPixmap pixmap(QSize(kToolGlyphSize, kToolGlyphSize) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        // Filled transparent first, because a new QPixmap's content is undefined.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        DrawGlyph(painter, index);
        // The painter is ended before the pixmap is added, so the drawing is complete when the
        // icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace horalis
