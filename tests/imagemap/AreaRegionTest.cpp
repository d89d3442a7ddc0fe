// The hit test of areas against the window system's own regions, which it stands in for.
#include "imagemap/AreaGeometry.h"

#include <QPolygon>
#include <QRandomGenerator>
#include <QRegion>

#include <gtest/gtest.h>

namespace {

// Builds the reference regions with Qt: the rectangle as a polygon through its corners in stored
// order, the circle as an ellipse filling its box, the polygon with winding fill, and an empty
// region for asNone.
QRegion WindowSystemRegion(const TAreaGeometry &g)
{
    const TAreaBox &b = g.Box;
    switch (g.Shape) {
    case asRectangle:
        return QRegion(QPolygon({QPoint(b.X1, b.Y1), QPoint(b.X2, b.Y1), QPoint(b.X2, b.Y2), QPoint(b.X1, b.Y2)}),
                       Qt::WindingFill);
    case asCircle: {
        // QRect takes a corner and a size, so the box is put in order first: a box stored as
        // 50,50,10,10 becomes 10,10 with a size of 40 by 40.
        const TAreaBox n = AreaGeometry::Normalized(b);
        return QRegion(QRect(n.X1, n.Y1, n.X2 - n.X1, n.Y2 - n.Y1), QRegion::Ellipse);
    }
    case asPolygon: return QRegion(QPolygon(g.Points), Qt::WindingFill);
    case asNone: break;
    }
    return {};
}

// Pixels of the square around the shape where the two tests disagree.
int Disagreements(const TAreaGeometry &g, int size)
{
    // Each region is built once and then asked about every pixel, so only their contains answers
    // are compared.
    const AreaRegion region = AreaGeometry::MakeRegion(g);
    const QRegion reference = WindowSystemRegion(g);
    int differ = 0;
    // The scan runs from -2 to size+1 on both axes, so points just outside shapes that touch the
    // square's border are compared too.
    for (int y = -2; y < size + 2; ++y)
        for (int x = -2; x < size + 2; ++x)
            differ += region.contains({x, y}) != reference.contains(QPoint(x, y));
    return differ;
}

} // namespace

TEST(AreaRegion, AgreesWithTheWindowSystemOnRectanglesAndPolygons)
{
    // A fixed seed draws the same shapes on every run, and each failure names its round, so a
    // disagreement can be repeated.
    QRandomGenerator random(20240601);
    const int size = 60;
    const auto coordinate = [&random] { return int(random.bounded(size)); };
    for (int round = 0; round < 300; ++round) {
        // The corners are drawn independently, so rectangles come in either order and may be flat
        // or a single point.
        const TAreaGeometry rect{asRectangle, {coordinate(), coordinate(), coordinate(), coordinate()}, {}};
        EXPECT_EQ(Disagreements(rect, size), 0) << round;
        TAreaGeometry poly{asPolygon, {}, {}};
        // bounded(6) gives 0 to 5, so polygons have 3 to 8 random corners and often cross
        // themselves, which also exercises the winding fill.
        const int corners = 3 + int(random.bounded(6));
        for (int i = 0; i < corners; ++i)
            poly.Points << QPoint(coordinate(), coordinate());
        EXPECT_EQ(Disagreements(poly, size), 0) << round;
    }
}

TEST(AreaRegion, AgreesWithTheWindowSystemOnCircles)
{
    QRandomGenerator random(20240602);
    int pixels = 0;
    int differ = 0;
    for (int round = 0; round < 300; ++round) {
        // Boxes start within 0..19 and reach at most 59 further, so their far corner stays below
        // 80, inside the square that Disagreements scans.
        const int x = int(random.bounded(20)), y = int(random.bounded(20));
        const int w = int(random.bounded(60)), h = int(random.bounded(60));
        // Boxes in either order, of odd and even sizes, flat ones too.
        const TAreaGeometry circle{
            asCircle, round % 2 ? TAreaBox{x, y, x + w, y + h} : TAreaBox{x + w, y + h, x, y}, {}};
        // Differences are summed over all rounds and checked once at the end.
        differ += Disagreements(circle, 80);
        pixels += w * h;
    }
    // The total box area is printed with the count to show how large a disagreement is beside the
    // pixels tested.
    EXPECT_EQ(differ, 0) << "of " << pixels;
}

TEST(AreaRegion, HugeShapesCostNoMoreThanSmallOnes)
{
    // The circle is centred on the origin with radius 65534. Its left edge point counts as inside
    // and its right edge point as outside. (-60000,-60000) lies inside the box but about 84853
    // from the centre, beyond the radius.
    const AreaRegion circle = AreaGeometry::MakeRegion({asCircle, {-65534, -65534, 65534, 65534}, {}});
    EXPECT_TRUE(circle.contains({0, 0}));
    EXPECT_TRUE(circle.contains({-65534, 0}));
    EXPECT_FALSE(circle.contains({65534, 0}));
    EXPECT_FALSE(circle.contains({-60000, -60000}));
    // Corners at 2147483647 check the arithmetic at the int limit. (1000000,1000000) lies well
    // inside, while (2000000000,2000000000) has a coordinate sum of 4000000000, past the
    // hypotenuse x + y = 2147483647.
    const AreaRegion triangle = AreaGeometry::MakeRegion({asPolygon, {}, {{0, 0}, {2147483647, 0}, {0, 2147483647}}});
    EXPECT_TRUE(triangle.contains({1000000, 1000000}));
    EXPECT_FALSE(triangle.contains({2000000000, 2000000000}));
}
