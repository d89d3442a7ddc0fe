#pragma once
// Area geometries written the short way, for the tables of the image-map tests.
#include "imagemap/AreawrightTypes.h"

#include <QList>
#include <QPoint>

#include <utility>

inline TAreaGeometry BoxShape(TAreaStyle shape, int x1, int y1, int x2, int y2)
{
    return {shape, {x1, y1, x2, y2}, {}};
}

inline TAreaGeometry RectShape(int x1, int y1, int x2, int y2)
{
    return BoxShape(asRectangle, x1, y1, x2, y2);
}

inline TAreaGeometry CircleShape(int x1, int y1, int x2, int y2)
{
    return BoxShape(asCircle, x1, y1, x2, y2);
}

inline TAreaGeometry PolygonShape(QList<QPoint> points)
{
    return {asPolygon, {}, std::move(points)};
}
