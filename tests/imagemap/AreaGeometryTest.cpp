/*
 * Tests the geometry helpers on their own, without a panel: zoomed sizes, the conversions of Scale
 * between picture and display pixels, handle hit tests, region membership, and moving or resizing
 * a shape within a picture of given width and height. Each test walks a table of named cases so a
 * failure names its case. Describe turns an optional result into text, so refused and accepted
 * results compare in one expectation.
 */
#include "imagemap/AreaGeometry.h"
#include "AreaShapes.h"

#include <gtest/gtest.h>

#include <optional>

using namespace AreaGeometry;

namespace {

// A refused result reads "refused", a polygon its points in order, any other shape its box as
// X1,Y1,X2,Y2 exactly as stored, so a box turned inside out shows reversed.
std::string Describe(const std::optional<TAreaGeometry> &g)
{
    if (!g)
        return "refused";
    if (g->Shape == asPolygon) {
        std::string s;
        for (const QPoint &p : g->Points)
            s += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
        return s;
    }
    const TAreaBox &b = g->Box;
    return std::to_string(b.X1) + "," + std::to_string(b.Y1) + "," + std::to_string(b.X2) + "," + std::to_string(b.Y2);
}

} // namespace

// Halves go to the even neighbour: 50.5 gives 50, 51.5 gives 52, 3.5 gives 4; 1.25 and 0.75 give
// 1, and 0.25 gives 0.
TEST(AreaGeometry, ZoomedSizesRoundHalvesToEven)
{
    EXPECT_EQ(ZoomedSize({100, 80}, 2.0), QSize(200, 160));
    EXPECT_EQ(ZoomedSize({101, 81}, 0.5), QSize(50, 40)); // 50.5 and 40.5
    EXPECT_EQ(ZoomedSize({103, 7}, 0.5), QSize(52, 4));   // 51.5 and 3.5
    EXPECT_EQ(ZoomedSize({5, 3}, 0.25), QSize(1, 1));
    EXPECT_EQ(ZoomedSize({1, 1}, 0.25), QSize(0, 0));
}

TEST(AreaGeometry, PointerToPictureTruncatesAtEveryZoom)
{
    struct Case {
        Scale scale;
        QPoint display;
        QPoint picture;
    };
    // Scale takes the picture size, then the display size. Display 41 at 2x is 20.5, kept as 20;
    // at 4x, 7 and 3 become 1 and 0; at half size 49 maps to 98; a 101 by 81 picture shown at 50
    // by 40 maps the far corner to its full size.
    const Case cases[] = {
        {{100, 80, 100, 80}, {37, 21}, {37, 21}},    {{100, 80, 200, 160}, {50, 41}, {25, 20}},
        {{100, 80, 200, 160}, {199, 159}, {99, 79}}, {{100, 80, 400, 320}, {7, 3}, {1, 0}},
        {{100, 80, 50, 40}, {25, 20}, {50, 40}},     {{100, 80, 50, 40}, {49, 39}, {98, 78}},
        {{101, 81, 50, 40}, {50, 40}, {101, 81}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.scale.PointerToPicture(c.display), c.picture) << c.display.x() << "," << c.display.y();
}

TEST(AreaGeometry, PaintDragAndGhostConversions)
{
    const Scale twice{100, 80, 200, 160};
    EXPECT_DOUBLE_EQ(twice.DisplayScale(), 2.0);
    EXPECT_EQ(twice.PaintCoordinate(10), 20);
    EXPECT_EQ(twice.DragDistance(3), 1);
    EXPECT_EQ(twice.DragDistance(-3), -1); // truncates toward zero
    EXPECT_EQ(twice.GhostCoordinate(7), 14);

    // At half size painting rounds halves to even, 0.5 to 0 and 1.5 to 2, while the ghost
    // truncates 1.5 to 1, and a drag of 3 display pixels divides by 0.5 to 6.
    const Scale half{4, 4, 2, 2};
    EXPECT_EQ(half.PaintCoordinate(1), 0); // 0.5
    EXPECT_EQ(half.PaintCoordinate(3), 2); // 1.5
    EXPECT_EQ(half.DragDistance(3), 6);
    EXPECT_EQ(half.GhostCoordinate(3), 1);

    // The vertical ratio serves both axes while dragging.
    const Scale uneven{100, 50, 150, 100};
    // Horizontally the ratio is 1.5 and vertically 2; 10 / 2 = 5 shows the vertical one in use.
    EXPECT_EQ(uneven.DragDistance(10), 5);
}

TEST(AreaGeometry, HandlesOfEachShape)
{
    struct Case {
        const char *name;
        TAreaGeometry shape;
        QPoint point;
        int handle;
        Qt::CursorShape cursor;
    };
    // Rectangle handles are 1 to 4 clockwise from the top left, each a 15-pixel square reaching
    // inward from its corner: 10 through 24 hits, 25 misses, and the top-right square starts at
    // 100 - 14 = 86.
    const TAreaGeometry rect = RectShape(10, 10, 100, 60);
    const TAreaGeometry circle = CircleShape(10, 10, 50, 50); // handles pulled in by 5: L=T=15, R=B=45
    const TAreaGeometry triangle = PolygonShape({{10, 10}, {50, 10}, {30, 40}});
    // Circle handles run top left, bottom left, top right, bottom right, with cursors to match;
    // vertex reach is counted per axis, so (17,17), 7 off on both, hits vertex 1 while (18,10), 8
    // off on one, misses.
    const Case cases[] = {
        {"rect top-left corner", rect, {10, 10}, 1, Qt::SizeFDiagCursor},
        {"rect top-left far edge", rect, {24, 24}, 1, Qt::SizeFDiagCursor},
        {"rect past top-left box", rect, {25, 24}, -1, Qt::ArrowCursor},
        {"rect top-right", rect, {86, 10}, 2, Qt::SizeBDiagCursor},
        {"rect bottom-right corner", rect, {100, 60}, 3, Qt::SizeFDiagCursor},
        {"rect bottom-left", rect, {10, 46}, 4, Qt::SizeBDiagCursor},
        {"rect centre", rect, {50, 30}, -1, Qt::ArrowCursor},
        {"rect outside the corner", rect, {9, 10}, -1, Qt::ArrowCursor},
        {"narrow rect: top-left wins", RectShape(10, 10, 20, 40), {15, 12}, 1, Qt::SizeFDiagCursor},
        {"circle top-left", circle, {15, 15}, 1, Qt::SizeFDiagCursor},
        {"circle top-left far edge", circle, {29, 29}, 1, Qt::SizeFDiagCursor},
        {"circle box corner is no handle", circle, {14, 15}, -1, Qt::ArrowCursor},
        {"circle bottom-left", circle, {15, 45}, 2, Qt::SizeBDiagCursor},
        {"circle top-right", circle, {45, 15}, 3, Qt::SizeBDiagCursor},
        {"circle bottom-right", circle, {45, 45}, 4, Qt::SizeFDiagCursor},
        {"circle centre", circle, {30, 30}, -1, Qt::ArrowCursor},
        {"vertex 1 at reach", triangle, {17, 17}, 1, Qt::SizeAllCursor},
        {"vertex 1 out of reach", triangle, {18, 10}, -1, Qt::ArrowCursor},
        {"vertex 2", triangle, {43, 3}, 2, Qt::SizeAllCursor},
        {"vertex 3", triangle, {30, 47}, 3, Qt::SizeAllCursor},
        {"two vertices in reach: the lower wins",
         PolygonShape({{10, 10}, {20, 10}, {15, 30}}),
         {15, 10},
         1,
         Qt::SizeAllCursor},
    };
    for (const Case &c : cases) {
        const HandleHit hit = HitTestHandles(c.shape, c.point);
        EXPECT_EQ(hit.Handle, c.handle) << c.name;
        // The cursor is only compared when a handle is expected.
        if (c.handle > 0) {
            EXPECT_EQ(hit.Cursor, c.cursor) << c.name;
        }
    }
}

TEST(AreaGeometry, RegionsIncludeLeftAndTopEdgesOnly)
{
    struct Case {
        const char *name;
        TAreaGeometry shape;
        QPoint point;
        bool inside;
    };
    const TAreaGeometry rect = RectShape(10, 10, 20, 20);
    const TAreaGeometry circle = CircleShape(10, 10, 50, 50);
    const TAreaGeometry star = PolygonShape({{50, 0}, {79, 90}, {2, 35}, {97, 35}, {21, 90}});
    // Regions are half-open: left and top edges belong, right and bottom do not, also for a box
    // given reversed. (5,5) lies on the hypotenuse x + y = 10 and is outside; the star's middle is
    // covered twice and counts inside under winding fill.
    const Case cases[] = {
        {"rect top-left corner", rect, {10, 10}, true},
        {"rect inside bottom-right pixel", rect, {19, 19}, true},
        {"rect right edge", rect, {20, 15}, false},
        {"rect bottom edge", rect, {15, 20}, false},
        {"rect left of it", rect, {9, 15}, false},
        {"rect above it", rect, {15, 9}, false},
        {"reversed rect box, first corner", RectShape(20, 20, 10, 10), {10, 10}, true},
        {"reversed rect box, far corner", RectShape(20, 20, 10, 10), {20, 20}, false},
        {"circle centre", circle, {30, 30}, true},
        {"circle left edge", circle, {10, 30}, true},
        {"circle right edge", circle, {50, 30}, false},
        {"circle bottom edge", circle, {30, 50}, false},
        {"circle box corner", circle, {12, 12}, false},
        {"reversed circle box", CircleShape(50, 50, 10, 10), {30, 30}, true},
        {"triangle inside", PolygonShape({{0, 0}, {10, 0}, {0, 10}}), {4, 5}, true},
        {"triangle hypotenuse", PolygonShape({{0, 0}, {10, 0}, {0, 10}}), {5, 5}, false},
        {"star centre counts with winding fill", star, {50, 50}, true},
        {"outside the star", star, {5, 80}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MakeRegion(c.shape).contains(c.point), c.inside) << c.name;
}

TEST(AreaGeometry, MovesThatWouldLeaveThePictureAreRefused)
{
    struct Case {
        const char *name;
        TAreaGeometry shape;
        QPoint offset;
        std::string expected;
    };
    const TAreaGeometry rect = RectShape(10, 10, 30, 30);
    const TAreaGeometry poly = PolygonShape({{10, 10}, {30, 10}, {20, 30}});
    // Moved gets the picture as 100 by 80: a box may reach x2 = 100 or y2 = 80 but not pass it or
    // go below 0; a circle is bounded like its box, and a polygon may reach x = 100.
    const Case cases[] = {
        {"to the left edge", rect, {-10, 0}, "0,10,20,30"},
        {"past the left edge", rect, {-11, 0}, "refused"},
        {"to the right edge", rect, {70, 0}, "80,10,100,30"},
        {"past the right edge", rect, {71, 0}, "refused"},
        {"to the bottom edge", rect, {0, 50}, "10,60,30,80"},
        {"past the top edge", rect, {0, -11}, "refused"},
        {"circle like a box", CircleShape(10, 10, 30, 30), {0, 51}, "refused"},
        {"polygon onto the right edge", poly, {70, 0}, "(80,10)(100,10)(90,30)"},
        {"polygon past the top", poly, {0, -11}, "refused"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Describe(Moved(c.shape, c.offset, 100, 80)), c.expected) << c.name;
}

TEST(AreaGeometry, ResizingEachShapeByItsHandles)
{
    struct Case {
        const char *name;
        TAreaGeometry shape;
        int handle;
        QPoint offset;
        QPoint pointer;
        int W;
        int H;
        std::string expected;
    };
    const TAreaGeometry rect = RectShape(10, 10, 30, 30);
    const TAreaGeometry poly = PolygonShape({{10, 10}, {30, 10}, {20, 30}});
    // Handle 1 moves X1 and Y1, 2 moves X2 and Y1, 3 moves X2 and Y2, 4 moves X1 and Y2, and the
    // box stays as dragged even when X1 passes X2. Circles take the pointer, not the offset:
    // centre (30,30) to (60,70) is radius 50, reaching -20, so refused. A resized polygon vertex
    // must stay below the width and height, 99 passing and 100 refused.
    const Case cases[] = {
        {"rect handle 1", rect, 1, {-5, -4}, {}, 100, 80, "5,6,30,30"},
        {"rect handle 2", rect, 2, {5, -4}, {}, 100, 80, "10,6,35,30"},
        {"rect handle 3 to the corner", rect, 3, {70, 50}, {}, 100, 80, "10,10,100,80"},
        {"rect handle 3 past the right", rect, 3, {71, 0}, {}, 100, 80, "refused"},
        {"rect handle 4", rect, 4, {-10, 10}, {}, 100, 80, "0,10,30,40"},
        {"rect handle 1 past the left", rect, 1, {-11, 0}, {}, 100, 80, "refused"},
        {"rect dragged inside out", rect, 1, {30, 0}, {}, 100, 80, "40,10,30,30"},
        // The straight distance from the centre: 30 right and 40 below gives radius 50.
        {"circle by the straight distance",
         CircleShape(80, 80, 120, 120),
         4,
         {},
         {130, 140},
         200,
         200,
         "50,50,150,150"},
        {"circle past the picture", CircleShape(10, 10, 50, 50), 1, {}, {60, 70}, 200, 200, "refused"},
        {"polygon vertex 2", poly, 2, {5, 5}, {}, 100, 80, "(10,10)(35,15)(20,30)"},
        {"polygon vertex onto the last column", poly, 2, {69, 0}, {}, 100, 80, "(10,10)(99,10)(20,30)"},
        {"polygon vertex onto the width", poly, 2, {70, 0}, {}, 100, 80, "refused"},
        {"polygon vertex onto the height", poly, 3, {0, 50}, {}, 100, 80, "refused"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Describe(Resized(c.shape, c.handle, c.offset, c.pointer, c.W, c.H)), c.expected) << c.name;
}
