// Hovering, selecting, moving and resizing areas with the mouse in the arrow mode.
#include "PanelFixture.h"

#include <QTest>

namespace {

// One drag of area "a" from a press point along a path of pointer positions, and the box it must
// end with.
struct DragCase {
    const char *name;
    int zoomSteps;
    QPoint from;        // display pixels
    QList<QPoint> path; // display pixels
    TAreaBox expected;  // the dragged area afterwards, picture pixels
    bool isMove;        // a move reports the changed order of the areas, a resize does not
};

} // namespace

// Every test starts from the two rectangles of NewMap in the arrow mode.
class ArrowModeTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        NewMap();
    }

    // Area 0 "a" (10,10)-(60,50), area 1 "b" (65,55)-(95,78), the arrow mode.
    void NewMap()
    {
        // Reloading the picture must leave only the two areas added below, since
        // DraggingAtEveryZoom calls this once per case and expects exactly two.
        ASSERT_TRUE(panel.LoadGraphic(picturePath, true));
        panel.Map().AddRectArea(10, 10, 60, 50, {"a", "a.html", "Go to A", "A", {}});
        panel.Map().AddRectArea(65, 55, 95, 78, {"b", "b.html", {}, {}, {}});
        panel.SetAreaMode(asNone);
    }
};

TEST_F(ArrowModeTest, HoverReportsTheAreaAndItsHandle)
{
    MoveTo({35, 30});
    EXPECT_EQ(hints.last(), QStringLiteral("Rectangle (10,10) (60,50)"));
    EXPECT_EQ(LastStatus(), QStringLiteral("URL: a.html - MouseOver: Go to A"));
    EXPECT_EQ(panel.Map().HoverIndex(), 0);
    EXPECT_EQ(panel.Map().Area(0)->GridColor, panel.Map().Colors.MouseOverGridColor);
    EXPECT_EQ(panel.AreaOverlay()->cursor().shape(), Qt::PointingHandCursor);

    // (94,77) is within reach of the bottom-right corner of "b", so the hint names handle 3 and
    // the cursor turns diagonal; "a" falls back to its regular colour.
    MoveTo({94, 77});
    EXPECT_EQ(hints.last(), QStringLiteral("Rectangle (65,55) (95,78)  [3]"));
    EXPECT_EQ(panel.AreaOverlay()->cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_EQ(panel.Map().Area(0)->GridColor, panel.Map().Colors.RegularGridColor);

    // (62,30) lies between the two areas: no hint, no status, no hover and the plain arrow.
    MoveTo({62, 30});
    EXPECT_EQ(hints.last(), QString());
    EXPECT_EQ(LastStatus(), QString());
    EXPECT_EQ(panel.Map().HoverIndex(), -1);
    EXPECT_EQ(panel.AreaOverlay()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ArrowModeTest, AQuickClickSelectsAndAClickBesideDeselects)
{
    // (80,60) is inside "b", so a quick click makes it the selected area with the selected colour.
    Click({80, 60});
    EXPECT_EQ(panel.Map().SelectedIndex(), 1);
    EXPECT_EQ(panel.Map().Area(1)->GridColor, panel.Map().Colors.SelectedGridColor);
    EXPECT_EQ(beforeSelection, 1);
    EXPECT_EQ(selectedEvents, 2);
    // The selected area keeps its colours while the pointer passes over others.
    MoveTo({35, 30});
    EXPECT_EQ(panel.Map().Area(1)->GridColor, panel.Map().Colors.SelectedGridColor);

    Click({62, 30});
    EXPECT_EQ(panel.Map().SelectedIndex(), -1);
    EXPECT_EQ(panel.Map().Area(1)->GridColor, panel.Map().Colors.RegularGridColor);
    EXPECT_EQ(beforeSelection, 2);
}

TEST_F(ArrowModeTest, SetSelectedAreaByIndex)
{
    panel.SetSelectedArea(0);
    EXPECT_EQ(panel.Map().SelectedIndex(), 0);
    EXPECT_EQ(panel.Map().Area(0)->GridColor, panel.Map().Colors.SelectedGridColor);
    // Index 5 is past the two areas and leaves the selection as it was; -1 clears it and restores
    // the regular colour.
    panel.SetSelectedArea(5);
    EXPECT_EQ(panel.Map().SelectedIndex(), 0);
    panel.SetSelectedArea(-1);
    EXPECT_EQ(panel.Map().SelectedIndex(), -1);
    EXPECT_EQ(panel.Map().Area(0)->GridColor, panel.Map().Colors.RegularGridColor);
    EXPECT_EQ(selectedEvents, 3);
}

// A press held past the click interval drags: the body moves the area, a handle resizes it. The
// dragged area comes last and is not selected.
TEST_F(ArrowModeTest, DraggingAtEveryZoom)
{
    // At 100 % the path ends 10 right and 5 down, moving (10,10)-(60,50) to (20,15)-(70,55); at
    // 200 % display (20,10) halves to the same; at 50 % display (5,2) doubles to (10,4). At the
    // left edge x1 = 5 is kept and the steps that would go negative are dropped; the top-right
    // handle likewise keeps y1 = 4.
    const DragCase cases[] = {
        {"move at 100 %", 0, {35, 30}, {{40, 32}, {45, 35}}, {20, 15, 70, 55}, true},
        {"move at 200 %", 1, {70, 60}, {{80, 65}, {90, 70}}, {20, 15, 70, 55}, true},
        {"move at 50 %", -1, {17, 15}, {{22, 17}}, {20, 14, 70, 54}, true},
        {"move stopped at the left edge", 0, {35, 30}, {{30, 30}, {5, 30}, {-30, 30}}, {5, 10, 55, 50}, true},
        {"held without moving", 0, {35, 30}, {}, {10, 10, 60, 50}, true},
        {"bottom-right handle at 100 %", 0, {59, 49}, {{79, 69}}, {10, 10, 80, 70}, false},
        {"bottom-right handle at 200 %", 1, {118, 98}, {{158, 138}}, {10, 10, 80, 70}, false},
        {"top-left handle past the other corner", 0, {11, 11}, {{71, 11}}, {60, 10, 70, 50}, false},
        {"top-right handle stopped at the top", 0, {58, 11}, {{68, 5}, {80, 0}, {68, -20}}, {10, 4, 70, 50}, false},
    };
    // The top-left handle dragged 60 right gives x1 = 70 past x2 = 60; the stored box comes back
    // with its corners in order, (60,10)-(70,50).
    for (const DragCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map, zoom and update counter per case keep cases from seeing each other's
        // results.
        NewMap();
        Zoom(c.zoomSteps);
        updatedAreas = 0;
        Drag(c.from, c.path);
        ASSERT_EQ(panel.Map().Count(), 2);
        // The dragged area goes to the end of the list, so "a" is index 1 and "b" index 0; even
        // the held case, which moves nothing, counts one update.
        EXPECT_EQ(BoxOf(1), c.expected);
        EXPECT_EQ(panel.Map().Area(1)->Name, QByteArray("a"));
        EXPECT_EQ(BoxOf(0), (TAreaBox{65, 55, 95, 78}));
        EXPECT_EQ(panel.Map().SelectedIndex(), -1);
        EXPECT_EQ(updatedAreas, c.isMove ? 1 : 0);
        EXPECT_EQ(LastStatus(), QString());
    }
}

TEST_F(PanelTest, ResizingACircleUsesTheStraightDistance)
{
    panel.Map().AddCircleArea(20, 20, 60, 60); // centre (40,40), handle 4 near (55,55)
    panel.SetAreaMode(asNone);
    Drag({54, 54}, {{60, 60}, {70, 70}});
    ASSERT_EQ(panel.Map().Count(), 1);
    // At (70,70) the radius would be round(42.43) = 42 and the box would leave the picture, so the
    // circle keeps the radius round(28.28) = 28 of the pointer at (60,60).
    EXPECT_EQ(BoxOf(0), (TAreaBox{12, 12, 68, 68}));
}

TEST_F(PanelTest, DraggingAPolygonOrOneOfItsVertices)
{
    struct Case {
        const char *name;
        QPoint from;
        QPoint to;
        QList<QPoint> expected;
    };
    // (35,28) is inside the triangle, so its body moves every point by (10,10); (50,20) is its
    // second vertex, moved alone by (20,-10).
    const Case cases[] = {
        {"the body moves every point", {35, 28}, {45, 38}, {{30, 30}, {60, 30}, {45, 55}}},
        {"a vertex moves alone", {50, 20}, {70, 10}, {{20, 20}, {70, 10}, {35, 45}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(panel.LoadGraphic(picturePath, true));
        panel.Map().AddPolygonArea(false, {{20, 20}, {50, 20}, {35, 45}});
        panel.SetAreaMode(asNone);
        Drag(c.from, {c.to});
        ASSERT_EQ(panel.Map().Count(), 1);
        EXPECT_EQ(panel.Map().Area(0)->Points, c.expected);
    }
}

TEST_F(PanelTest, DrawingModesNeitherMoveNorSelect)
{
    panel.Map().AddRectArea(10, 10, 40, 30);
    panel.SetAreaMode(asRectangle);
    // In the rectangle mode the press over the area begins a new rectangle rather than grabbing
    // it: the box stays and the prompt asks for the second corner.
    Drag({25, 20}, {{35, 25}});
    EXPECT_EQ(BoxOf(0), (TAreaBox{10, 10, 40, 30}));
    EXPECT_EQ(panel.Map().SelectedIndex(), -1);
    EXPECT_EQ(LastStatus(), QStringLiteral("Click bottom right corner"));
}

TEST_F(PanelTest, CutAndPasteThroughThePanel)
{
    panel.Map().AddRectArea(10, 10, 20, 20, {"n", {}, {}, {}, {}});
    panel.SetSelectedArea(0);
    panel.CutSelectedArea();
    EXPECT_EQ(panel.Map().Count(), 0);
    EXPECT_TRUE(panel.CanPasteArea());
    // The pasted copy lands 8 pixels right and down of the cut box, (10,10)-(20,20) becoming
    // (18,18)-(28,28), and comes out selected.
    panel.PasteArea();
    ASSERT_EQ(panel.Map().Count(), 1);
    EXPECT_EQ(BoxOf(0), (TAreaBox{18, 18, 28, 28}));
    EXPECT_EQ(panel.Map().SelectedIndex(), 0);
    EXPECT_EQ(panel.Map().Area(0)->GridColor, panel.Map().Colors.SelectedGridColor);
    panel.DeleteSelectedArea();
    EXPECT_EQ(panel.Map().Count(), 0);
}
