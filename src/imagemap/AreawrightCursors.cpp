/*
 * Builds the cursors of the three drawing modes as 32-pixel pixmaps. Each is a cross-hair with its
 * hot spot at (10, 10) and a small sign of the shape below and right of it. Each cursor is drawn
 * once, on the first call that asks for a drawing mode, and is returned from then on.
 */
#include "imagemap/AreawrightCursors.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygon>

#include <utility>

namespace {

constexpr int CursorSize = 32;
constexpr int HotSpot = 10;

QCursor DrawModeCursor(TAreaStyle mode)
{
    QPixmap pixmap(CursorSize, CursorSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    // A black cross-hair with a white rim, so it shows on light and dark pictures alike.
    for (const auto &[color, width] : {std::pair{QColor(Qt::white), 3}, std::pair{QColor(Qt::black), 1}}) {
        painter.setPen(QPen(color, width));
        // Both lines run from 1 to 19 through the hot spot. The black 1-pixel pass lies over the
        // white 3-pixel one.
        painter.drawLine(HotSpot, 1, HotSpot, 2 * HotSpot - 1);
        painter.drawLine(1, HotSpot, 2 * HotSpot - 1, HotSpot);
    }
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    // The sign spans (16, 16) to (28, 26), inside the pixmap.
    const QRect sign(HotSpot + 6, HotSpot + 6, 12, 10);
    switch (mode) {
    case asRectangle: painter.drawRect(sign); break;
    case asCircle: painter.drawEllipse(sign); break;
    case asPolygon:
        painter.drawPolygon(QPolygon(
            {sign.topLeft() + QPoint(3, 0), sign.topRight(), sign.bottomRight(), sign.bottomLeft() + QPoint(0, -4)}));
        break;
    case asNone: break;
    }
    // Painting is finished before the pixmap goes into the cursor.
    painter.end();
    return QCursor(pixmap, HotSpot, HotSpot);
}

} // namespace

QCursor AreaModeCursor(TAreaStyle mode)
{
    if (mode == asNone)
        return QCursor(Qt::ArrowCursor);
    // These statics are built on the first call with a drawing mode. A call for asNone has already
    // returned, so it never builds them.
    static const QCursor rectangle = DrawModeCursor(asRectangle);
    static const QCursor circle = DrawModeCursor(asCircle);
    static const QCursor polygon = DrawModeCursor(asPolygon);
    switch (mode) {
    case asRectangle: return rectangle;
    case asCircle: return circle;
    case asPolygon: return polygon;
    case asNone: break;
    }
    // Reached only by a value outside the four enumerators.
    return QCursor(Qt::ArrowCursor);
}
