#pragma once
// Geometry of areas: conversions between picture and display pixels, hit-test regions, grab
// handles, and the shapes that moving or resizing an area produces. No widget involved.
#include "imagemap/AreawrightTypes.h"

#include <QSize>
#include <Qt>

#include <optional>

namespace AreaGeometry {

// Rounds halves to the even neighbour, as the picture sizes and painted coordinates always have.
int RoundHalfEven(double value);

// The size of the displayed copy of a picture of `picture` pixels at `zoom`.
QSize ZoomedSize(QSize picture, double zoom);

// Picture size (W, H) and the size of its displayed copy (DW, DH).
struct Scale {
    int W = 1;
    int H = 1;
    int DW = 1;
    int DH = 1;
    bool isEmpty() const { return DW <= 0 || DH <= 0; }
    // A pointer position in display pixels as a picture point: X * W div DW, Y * H div DH.
    QPoint PointerToPicture(QPoint display) const;
    // Factor that areas and handles are painted at: DH / H.
    double DisplayScale() const;
    // A picture coordinate painted on the display: round(c * DH / H).
    int PaintCoordinate(int picture) const;
    // A display distance as a picture distance during moves and resizes: d * H div DH (both axes).
    int DragDistance(int display) const;
    // A picture coordinate of a move or resize ghost on the display: DH * c div H.
    int GhostCoordinate(int picture) const;
};

// The hit-test region of an area: a winding polygon for rectangles and polygons, an ellipse for
// circles. Points on the left and top edges are inside, those on the right and bottom edges are not.
AreaRegion MakeRegion(const TAreaGeometry &geometry);

// A grab handle under a point: its number (1-based) and the pointer shape it shows.
struct HandleHit {
    int Handle = -1; // -1: no handle
    Qt::CursorShape Cursor = Qt::ArrowCursor;
    bool found() const { return Handle > 0; }
};

// The handle of the shape at the picture point, first match in handle order.
HandleHit HitTestHandles(const TAreaGeometry &geometry, QPoint point);

// The inset of a circle's handles from the corners of its box: (X2-X1) div 8, (Y2-Y1) div 8.
QPoint CircleHandleInset(const TAreaBox &box);

// The centre of a box: X1 + (X2-X1) div 2, Y1 + (Y2-Y1) div 2.
QPoint BoxCentre(const TAreaBox &box);

// The box with the smaller values first.
TAreaBox Normalized(const TAreaBox &box);

// The shape moved by `offset` picture pixels, or nothing when it would leave the picture of
// size W x H (a box edge below 0 or beyond W/H, a polygon point likewise).
std::optional<TAreaGeometry> Moved(const TAreaGeometry &geometry, QPoint offset, int W, int H);

// The shape with handle `handle` dragged. `offset` runs from the pointer's start to `pointer`,
// both in picture pixels. Nothing when the new shape is refused:
// - rectangle: the handle's corner moves by the offset; refused when a corner leaves 0..W, 0..H;
// - circle: the centre stays, the radius is the straight distance to the pointer; refused when an
//   edge leaves 0..W, 0..H;
// - polygon: the handle's vertex moves by the offset; refused when it has x < 0, y < 0, x >= W or y >= H.
std::optional<TAreaGeometry> Resized(const TAreaGeometry &geometry, int handle, QPoint offset, QPoint pointer, int W,
                                     int H);

} // namespace AreaGeometry
