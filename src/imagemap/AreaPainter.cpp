/*
 * Paints areas at display scale with their handles, and turns ghost geometries into dotted sketch
 * figures that it then draws. PaintArea and DrawSketch each save and restore the painter, so the
 * pen, brush and composition they set end with the call. MoveGhost and ResizeGhost map ghost
 * points through GhostPoint into SketchFigure values. DrawSketch outlines those figures with
 * OutlineRect, the same rectangle PaintArea uses, so a ghost lines up with a painted area of the
 * same box.
 */
#include "imagemap/AreaPainter.h"

#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace AreaPainter {

namespace {

// The rectangle whose outline runs along the inside of the box from (x1, y1) to (x2, y2), the
// right and bottom edges excluded.
QRect OutlineRect(int x1, int y1, int x2, int y2)
{
    // Corners may come in any order; for example, (10, 20) and (4, 5) give left 4, right 10, top 5
    // and bottom 20, so the result is QRect(4, 5, 5, 14).
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    // The outline is drawn one pixel wider and taller than the rectangle, so the 1 is taken off to
    // keep it inside the box. Equal or adjacent corners give zero width or height, never a
    // negative one.
    return QRect(left, top, std::max(right - left - 1, 0), std::max(bottom - top - 1, 0));
}

QColor Complement(const QColor &color)
{
    // Each RGB channel is inverted and the alpha bits are masked off, so the result is opaque; for
    // example, 0x3366CC becomes 0xCC9933.
    return QColor::fromRgb(~color.rgb() & 0xFFFFFF);
}

QPoint GhostPoint(QPoint p, const AreaGeometry::Scale &scale)
{
    return {scale.GhostCoordinate(p.x()), scale.GhostCoordinate(p.y())};
}

SketchFigure BoxGhost(const TAreaGeometry &ghost, const AreaGeometry::Scale &scale)
{
    const TAreaBox &b = ghost.Box;
    // Any shape other than asCircle gives a Box figure from the same two corners.
    return {ghost.Shape == asCircle ? SketchFigure::Ellipse : SketchFigure::Box,
            {GhostPoint({b.X1, b.Y1}, scale), GhostPoint({b.X2, b.Y2}, scale)}};
}

} // namespace

void DrawHandle(QPainter &painter, int x, int y)
{
    // The three fills leave a 1-pixel black rim, a 1-pixel white ring and a 6-pixel black centre,
    // so the handle shows on any background.
    painter.fillRect(QRect(x, y, HandleSize, HandleSize), Qt::black);
    painter.fillRect(QRect(x + 1, y + 1, HandleSize - 2, HandleSize - 2), Qt::white);
    painter.fillRect(QRect(x + 2, y + 2, HandleSize - 4, HandleSize - 4), Qt::black);
}

void PaintArea(QPainter &painter, const TAreaRec &area, const AreaGeometry::Scale &scale)
{
    painter.save();
    // With a transparent background, the picture shows between the hatch lines. The pen width of 0
    // gives a one-pixel cosmetic outline.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setBrush(QBrush(area.GridColor, Qt::DiagCrossPattern));
    painter.setPen(QPen(Complement(area.BoxColor), 0));
    const auto at = [&scale](int c) { return scale.PaintCoordinate(c); };
    const int x1 = at(area.Box.X1), y1 = at(area.Box.Y1), x2 = at(area.Box.X2), y2 = at(area.Box.Y2);
    const int h = HandleSize;
    switch (area.Shape) {
    case asRectangle:
        painter.drawRect(OutlineRect(x1, y1, x2, y2));
        DrawHandle(painter, x1, y1);
        // The right and bottom handles are shifted in by HandleSize, so all four sit inside the
        // box's corners.
        DrawHandle(painter, x2 - h, y1);
        DrawHandle(painter, x2 - h, y2 - h);
        DrawHandle(painter, x1, y2 - h);
        break;
    case asCircle: {
        painter.drawEllipse(OutlineRect(x1, y1, x2, y2));
        // Circle handles are set in by an eighth of the box, towards the curve; an 80-pixel-wide
        // box gives dx = 10 (integer division).
        const int dx = (x2 - x1) / 8, dy = (y2 - y1) / 8;
        DrawHandle(painter, x1 + dx, y1 + dy);
        DrawHandle(painter, x1 + dx, y2 - dy - h);
        DrawHandle(painter, x2 - dx - h, y1 + dy);
        DrawHandle(painter, x2 - dx - h, y2 - dy - h);
        break;
    }
    case asPolygon: {
        QPolygon polygon;
        for (const QPoint &p : area.Points)
            polygon << QPoint(at(p.x()), at(p.y()));
        // With WindingFill, every part of a self-crossing polygon where the winding number is
        // non-zero is hatched, as in the hit test of AreaRegion.
        painter.drawPolygon(polygon, Qt::WindingFill);
        for (const QPoint &p : polygon)
            DrawHandle(painter, p.x() - h / 2, p.y() - h / 2);
        break;
    }
    case asNone: break;
    }
    painter.restore();
}

SketchFigure MoveGhost(const TAreaGeometry &ghost, const AreaGeometry::Scale &scale)
{
    if (ghost.Shape != asPolygon)
        return BoxGhost(ghost, scale);
    // A default SketchFigure is a Polyline, so the polygon is drawn open and its closing edge is
    // left out.
    SketchFigure figure;
    for (const QPoint &p : ghost.Points)
        figure.points << GhostPoint(p, scale);
    return figure;
}

SketchFigure ResizeGhost(const TAreaGeometry &ghost, int handle, const AreaGeometry::Scale &scale)
{
    if (ghost.Shape != asPolygon)
        return BoxGhost(ghost, scale);
    const int n = int(ghost.Points.size());
    // Handles count vertices from 1. An out-of-range handle gives an empty figure, which draws
    // nothing.
    if (handle < 1 || handle > n)
        return {};
    const int i = handle - 1;
    // The neighbours wrap around; with 4 points and handle 1, i is 0, previous is point 3 and next
    // is point 1.
    const QPoint previous = ghost.Points[(i + n - 1) % n];
    const QPoint next = ghost.Points[(i + 1) % n];
    return {SketchFigure::Polyline,
            {GhostPoint(previous, scale), GhostPoint(ghost.Points[i], scale), GhostPoint(next, scale)}};
}

void DrawSketch(QPainter &painter, const QList<SketchFigure> &figures)
{
    painter.save();
    // A white pen under Difference inverts the pixels below, so the dots show on light and dark
    // pictures alike.
    painter.setCompositionMode(QPainter::CompositionMode_Difference);
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    for (const SketchFigure &figure : figures) {
        if (figure.kind == SketchFigure::Polyline) {
            painter.drawPolyline(QPolygon(figure.points));
            continue;
        }
        // A Box or Ellipse needs both corners; a figure with fewer is skipped.
        if (figure.points.size() < 2)
            continue;
        const QRect r = OutlineRect(figure.points[0].x(), figure.points[0].y(), figure.points[1].x(),
                                    figure.points[1].y());
        if (figure.kind == SketchFigure::Box)
            painter.drawRect(r);
        else
            painter.drawEllipse(r);
    }
    painter.restore();
}

} // namespace AreaPainter
