// The hit test of areas. The window system builds a region row by row, in time that grows faster
// than the shape's height (seconds for a triangle 16000 pixels tall), so one huge area in a page
// could stall the editor; this test looks only at the edges that cross the point's row.
#include "imagemap/AreaGeometry.h"

#include <QPainterPath>
#include <QPolygon>

#include <algorithm>

namespace {

// Winding number of the outline around the point, counting the edges that cross the point's row
// (top end included, bottom end not) at or left of it. Products are taken in double, exact for any
// coordinates a picture can have and free of overflow for any others.
bool WindingContains(const QList<QPoint> &outline, QPoint p)
{
    if (outline.size() < 3)
        return false;
    int winding = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        QPoint top = outline[i];
        QPoint bottom = outline[(i + 1) % outline.size()];
        if (top.y() == bottom.y())
            continue;
        const int direction = top.y() < bottom.y() ? 1 : -1;
        if (direction < 0)
            std::swap(top, bottom);
        if (p.y() < top.y() || p.y() >= bottom.y())
            continue;
        // The crossing x = top.x + (p.y - top.y) * (bottom.x - top.x) / (bottom.y - top.y) lies at
        // or left of p.x.
        const double run = (double(p.y()) - top.y()) * (double(bottom.x()) - top.x());
        const double limit = (double(p.x()) - top.x()) * (double(bottom.y()) - top.y());
        if (run <= limit)
            winding += direction;
    }
    return winding != 0;
}

// The outline of the ellipse inscribed in the box, as the window system draws it: a few hundred
// vertices at most, however large the box.
QList<QPoint> EllipseOutline(const TAreaBox &box)
{
    const TAreaBox n = AreaGeometry::Normalized(box);
    if (n.X2 == n.X1 || n.Y2 == n.Y1)
        return {};
    QPainterPath path;
    path.addEllipse(QRectF(n.X1, n.Y1, double(n.X2) - n.X1, double(n.Y2) - n.Y1));
    return path.toSubpathPolygons().value(0).toPolygon();
}

} // namespace

AreaRegion::AreaRegion(const TAreaGeometry &geometry) : m_shape(geometry.Shape)
{
    const TAreaBox &b = geometry.Box;
    switch (geometry.Shape) {
    case asRectangle:
        m_outline = {QPoint(b.X1, b.Y1), QPoint(b.X2, b.Y1), QPoint(b.X2, b.Y2), QPoint(b.X1, b.Y2)};
        break;
    case asCircle: m_outline = EllipseOutline(b); break;
    case asPolygon: m_outline = geometry.Points; break;
    case asNone: break;
    }
}

bool AreaRegion::contains(QPoint point) const
{
    return m_shape != asNone && WindingContains(m_outline, point);
}
