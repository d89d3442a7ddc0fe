/*
 * Pure integer geometry for image-map areas in picture pixels. Scale converts between picture and
 * display coordinates, and each conversion has its own rounding. HitTestHandles dispatches by
 * shape to inclusive square hit boxes at box corners, at the inset corners of a circle's box, or
 * around each polygon vertex. Moved and Resized build a changed copy and return nothing when the
 * result breaks the picture bounds. The caller keeps the old shape in that case.
 */
#include "imagemap/AreaGeometry.h"

#include <algorithm>
#include <cmath>

namespace AreaGeometry {

namespace {

// Each corner handle covers 15 by 15 pixels, because both ends of the 0..14 reach are inclusive.
constexpr int BoxHandleReach = 14;   // handle boxes of rectangles and circles, inside the corners
constexpr int VertexHandleReach = 7; // a polygon vertex is hit this far away in each direction

bool Within(int value, int low, int high)
{
    return low <= value && value <= high;
}

// A point on the square's border counts as inside, since both bounds of Within are inclusive.
bool InCorner(QPoint p, int left, int top, int right, int bottom)
{
    return Within(p.x(), left, right) && Within(p.y(), top, bottom);
}

bool BoxOutside(const TAreaBox &box, int W, int H)
{
    return box.X1 < 0 || box.X2 > W || box.Y1 < 0 || box.Y2 > H;
}

// Checks every coordinate on its own, so an inverted box that Resized leaves unnormalised is still
// tested correctly.
bool BoxCornerOutside(const TAreaBox &box, int W, int H)
{
    const auto out = [](int v, int limit) { return v < 0 || v > limit; };
    return out(box.X1, W) || out(box.X2, W) || out(box.Y1, H) || out(box.Y2, H);
}

// Handles run clockwise: 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left. Where the squares
// overlap on a small box, the lower number wins.
HandleHit RectangleHandle(const TAreaBox &b, QPoint p)
{
    const int r = BoxHandleReach;
    if (InCorner(p, b.X1, b.Y1, b.X1 + r, b.Y1 + r))
        return {1, Qt::SizeFDiagCursor};
    if (InCorner(p, b.X2 - r, b.Y1, b.X2, b.Y1 + r))
        return {2, Qt::SizeBDiagCursor};
    if (InCorner(p, b.X2 - r, b.Y2 - r, b.X2, b.Y2))
        return {3, Qt::SizeFDiagCursor};
    if (InCorner(p, b.X1, b.Y2 - r, b.X1 + r, b.Y2))
        return {4, Qt::SizeBDiagCursor};
    return {};
}

// The numbering differs from rectangles: 1 top-left, 2 bottom-left, 3 top-right, 4 bottom-right.
// For box 0..80 the inset is 10, so handle 1 covers 10..24 on both axes.
HandleHit CircleHandle(const TAreaBox &b, QPoint p)
{
    const QPoint inset = CircleHandleInset(b);
    const int L = b.X1 + inset.x(), R = b.X2 - inset.x();
    const int T = b.Y1 + inset.y(), B = b.Y2 - inset.y();
    const int r = BoxHandleReach;
    if (InCorner(p, L, T, L + r, T + r))
        return {1, Qt::SizeFDiagCursor};
    if (InCorner(p, L, B - r, L + r, B))
        return {2, Qt::SizeBDiagCursor};
    if (InCorner(p, R - r, T, R, T + r))
        return {3, Qt::SizeBDiagCursor};
    if (InCorner(p, R - r, B - r, R, B))
        return {4, Qt::SizeFDiagCursor};
    return {};
}

HandleHit PolygonHandle(const QList<QPoint> &points, QPoint p)
{
    const int r = VertexHandleReach;
    // When vertex squares overlap, the earliest vertex in the list wins.
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPoint v = points[i];
        if (InCorner(p, v.x() - r, v.y() - r, v.x() + r, v.y() + r))
            return {int(i) + 1, Qt::SizeAllCursor};
    }
    return {};
}

} // namespace

int RoundHalfEven(double value)
{
    // Under the default rounding mode nearbyint rounds ties to even: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(value));
}

QSize ZoomedSize(QSize picture, double zoom)
{
    return {RoundHalfEven(picture.width() * zoom), RoundHalfEven(picture.height() * zoom)};
}

QPoint Scale::PointerToPicture(QPoint display) const
{
    // Division truncates: with W 100 and DW 200, display x 3 gives picture x 1.
    return {display.x() * W / DW, display.y() * H / DH};
}

double Scale::DisplayScale() const
{
    // Only the heights are used, so both axes are painted with the vertical factor.
    return double(DH) / double(H);
}

int Scale::PaintCoordinate(int picture) const
{
    return RoundHalfEven(picture * DisplayScale());
}

int Scale::DragDistance(int display) const
{
    return display * H / DH;
}

int Scale::GhostCoordinate(int picture) const
{
    // Multiplying first keeps precision: with DH 150 and H 100, c 3 gives 450 div 100, which is 4.
    return DH * picture / H;
}

AreaRegion MakeRegion(const TAreaGeometry &geometry)
{
    return AreaRegion(geometry);
}

HandleHit HitTestHandles(const TAreaGeometry &geometry, QPoint point)
{
    switch (geometry.Shape) {
    case asRectangle: return RectangleHandle(geometry.Box, point);
    case asCircle: return CircleHandle(geometry.Box, point);
    case asPolygon: return PolygonHandle(geometry.Points, point);
    case asNone: break;
    }
    return {};
}

QPoint CircleHandleInset(const TAreaBox &box)
{
    return {(box.X2 - box.X1) / 8, (box.Y2 - box.Y1) / 8};
}

QPoint BoxCentre(const TAreaBox &box)
{
    return {box.X1 + (box.X2 - box.X1) / 2, box.Y1 + (box.Y2 - box.Y1) / 2};
}

TAreaBox Normalized(const TAreaBox &box)
{
    return {std::min(box.X1, box.X2), std::min(box.Y1, box.Y2), std::max(box.X1, box.X2), std::max(box.Y1, box.Y2)};
}

// Nothing is changed in place; the caller keeps the original shape whenever nullopt comes back.
std::optional<TAreaGeometry> Moved(const TAreaGeometry &geometry, QPoint offset, int W, int H)
{
    TAreaGeometry moved = geometry;
    if (geometry.Shape == asPolygon) {
        for (QPoint &p : moved.Points) {
            p += offset;
            // The bounds are inclusive here, so a point at exactly W or H is allowed, and the
            // first point outside ends the move.
            if (p.x() < 0 || p.x() > W || p.y() < 0 || p.y() > H)
                return std::nullopt;
        }
        return moved;
    }
    moved.Box = {geometry.Box.X1 + offset.x(), geometry.Box.Y1 + offset.y(), geometry.Box.X2 + offset.x(),
                 geometry.Box.Y2 + offset.y()};
    if (BoxOutside(moved.Box, W, H))
        return std::nullopt;
    return moved;
}

std::optional<TAreaGeometry> Resized(const TAreaGeometry &geometry, int handle, QPoint offset, QPoint pointer, int W,
                                     int H)
{
    // The box is not normalised afterwards, so a corner dragged past its opposite corner leaves X1
    // > X2 or Y1 > Y2.
    TAreaGeometry resized = geometry;
    TAreaBox &box = resized.Box;
    switch (geometry.Shape) {
    case asRectangle:
        if (handle == 1 || handle == 4)
            box.X1 += offset.x();
        if (handle == 2 || handle == 3)
            box.X2 += offset.x();
        if (handle == 1 || handle == 2)
            box.Y1 += offset.y();
        if (handle == 3 || handle == 4)
            box.Y2 += offset.y();
        if (BoxCornerOutside(box, W, H))
            return std::nullopt;
        return resized;
    case asCircle: {
        // Handle and offset are ignored. With centre (50,50) and the pointer at (53,54), d is
        // (3,4), r is 5, and the box becomes 45..55.
        const QPoint centre = BoxCentre(geometry.Box);
        const QPoint d = pointer - centre;
        const int r = RoundHalfEven(std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y()));
        box = {centre.x() - r, centre.y() - r, centre.x() + r, centre.y() + r};
        if (BoxCornerOutside(box, W, H))
            return std::nullopt;
        return resized;
    }
    case asPolygon: {
        if (handle < 1 || handle > resized.Points.size())
            return std::nullopt;
        QPoint &vertex = resized.Points[handle - 1];
        vertex += offset;
        // Unlike Moved, x equal to W or y equal to H is refused here.
        if (vertex.x() < 0 || vertex.y() < 0 || vertex.x() >= W || vertex.y() >= H)
            return std::nullopt;
        return resized;
    }
    case asNone: break;
    }
    return std::nullopt;
}

} // namespace AreaGeometry
