#pragma once
// Painting of areas with their handles, and of the dotted sketches (rubber bands while drawing,
// ghosts while moving or resizing) laid over the picture. Everything here is in display pixels.
#include "imagemap/AreaGeometry.h"
#include "imagemap/AreawrightTypes.h"

#include <QList>
#include <QPoint>

class QPainter;

// One figure of a sketch: an outlined box or ellipse between two corners, or an open line.
struct SketchFigure {
    enum Kind { Box, Ellipse, Polyline };
    Kind kind = Polyline;
    QList<QPoint> points; // Box and Ellipse: two opposite corners; Polyline: the points in order
};

namespace AreaPainter {

constexpr int HandleSize = 10;

// The area at the display scale: hatched in its grid colour, outlined in the complement of its
// box colour, with its grab handles.
void PaintArea(QPainter &painter, const TAreaRec &area, const AreaGeometry::Scale &scale);

// A handle with its top-left corner at (x, y): black, white and black nested squares.
void DrawHandle(QPainter &painter, int x, int y);

// The figure of a moved area at ghost scale: a box outline, an ellipse, or the polygon's points
// as an open line.
SketchFigure MoveGhost(const TAreaGeometry &ghost, const AreaGeometry::Scale &scale);
// The figure of a resized area: boxes and ellipses as above; for a polygon, the line from the
// vertex before the handle's vertex through it to the one after.
SketchFigure ResizeGhost(const TAreaGeometry &ghost, int handle, const AreaGeometry::Scale &scale);

// Sketches are drawn with a white dotted pen that inverts what lies below.
void DrawSketch(QPainter &painter, const QList<SketchFigure> &figures);

} // namespace AreaPainter
