// Drawing rectangles, circles and polygons with the mouse, at 100 % and 200 %.
#include "PanelFixture.h"

namespace {

// Display pixels at zoom 2^zoomSteps of the picture point p.
QPoint At(QPoint p, int zoomSteps)
{
    // Doubles p once per step, so step 1 turns picture (60,45) into display (120,90); zero or
    // negative steps return p unchanged.
    return zoomSteps > 0 ? p * (1 << zoomSteps) : p;
}

} // namespace

// Each test runs once per zoom step; clicks are written in picture pixels and converted, so the
// expected picture results hold at both zooms.
class DrawingAtZoom : public PanelTest, public ::testing::WithParamInterface<int>
{
protected:
    QPoint Display(int x, int y) const { return At({x, y}, GetParam()); }
};

TEST_P(DrawingAtZoom, RectangleFromTwoCornersInEitherOrder)
{
    // The zoom is set before any click so the panel maps these display pixels back through the
    // same scale.
    Zoom(GetParam());
    panel.SetAreaMode(asRectangle);
    EXPECT_EQ(LastStatus(), QStringLiteral("Click upper left corner of new area ONCE to begin"));
    // The lower right corner is clicked first and the upper left second, yet the box comes out as
    // (10,15)-(60,45) with its corners in order.
    Click(Display(60, 45));
    EXPECT_EQ(LastStatus(), QStringLiteral("Click bottom right corner"));
    MoveTo(Display(30, 30));
    MoveTo(Display(10, 15));
    Click(Display(10, 15));
    ASSERT_EQ(panel.Map().Count(), 1);
    EXPECT_EQ(panel.Map().Area(0)->Shape, asRectangle);
    EXPECT_EQ(BoxOf(0), (TAreaBox{10, 15, 60, 45}));
    EXPECT_EQ(created, 1);
    // The new area is the hovered one, and the prompt is back at the first corner of a next
    // rectangle.
    EXPECT_EQ(panel.Map().HoverIndex(), 0);
    EXPECT_EQ(LastStatus(), QStringLiteral("Click upper left corner of new area ONCE to begin"));
}

TEST_P(DrawingAtZoom, CircleSizedByTheSumOfBothDistances)
{
    Zoom(GetParam());
    panel.SetAreaMode(asCircle);
    Click(Display(50, 40));
    EXPECT_EQ(LastStatus(), QStringLiteral("Size your circle. Click to accept."));
    // Centre (50,40) and pointer (60,50) are 10 apart on each axis; the radius is their sum, 20,
    // giving 30 to 70 across and 20 to 60 down.
    MoveTo(Display(60, 50));
    Click(Display(60, 50));
    ASSERT_EQ(panel.Map().Count(), 1);
    EXPECT_EQ(panel.Map().Area(0)->Shape, asCircle);
    EXPECT_EQ(BoxOf(0), (TAreaBox{30, 20, 70, 60})); // radius 10 + 10
    EXPECT_EQ(LastStatus(), QStringLiteral("Click center of circle."));
}

// A pointer that would push the circle out of the picture leaves the last valid size.
TEST_P(DrawingAtZoom, CircleStaysInsideThePicture)
{
    Zoom(GetParam());
    panel.SetAreaMode(asCircle);
    Click(Display(10, 10));
    MoveTo(Display(14, 13)); // radius 7
    MoveTo(Display(40, 40)); // radius 60: ignored
    Click(Display(40, 40));
    ASSERT_EQ(panel.Map().Count(), 1);
    // The box is radius 7 around (10,10); radius 60 would reach -50, so that move and the click at
    // the same point keep the size set at (14,13).
    EXPECT_EQ(BoxOf(0), (TAreaBox{3, 3, 17, 17}));
}

TEST_P(DrawingAtZoom, TriangleFromTwoClicksAndADoubleClick)
{
    Zoom(GetParam());
    panel.SetAreaMode(asPolygon);
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #1."));
    Click(Display(10, 10));
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #2."));
    MoveTo(Display(60, 10));
    Click(Display(60, 10));
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #3."));
    MoveTo(Display(35, 50));
    // The double-click places the third point and ends the polygon, so three points are stored.
    DoubleClick(Display(35, 50));
    ASSERT_EQ(panel.Map().Count(), 1);
    EXPECT_EQ(panel.Map().Area(0)->Points, (QList<QPoint>{{10, 10}, {60, 10}, {35, 50}}));
    EXPECT_EQ(created, 1);
    // The release that ends the double-click starts no new polygon.
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #1."));
    Click(Display(80, 70));
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #2."));
}

INSTANTIATE_TEST_SUITE_P(Zoom, DrawingAtZoom, ::testing::Values(0, 1), [](const ::testing::TestParamInfo<int> &info) {
    return info.param == 0 ? std::string("At100") : std::string("At200");
});

TEST_F(PanelTest, PolygonPromptsCountThePoints)
{
    panel.SetAreaMode(asPolygon);
    const QStringList expected = {"Click point #2.", "Click point #3.", "Click point #4. Dbl-Click to end.",
                                  "Click point #5. Dbl-Click to end."};
    for (int i = 0; i < expected.size(); ++i) {
        // Clicks run rightward at heights 10 and 40 by turns; once three points exist the polygon
        // may end, so prompts from point 4 on add the double-click hint.
        Click({10 + 10 * i, 10 + (i % 2) * 30});
        EXPECT_EQ(LastStatus(), expected[i]);
    }
}

TEST_F(PanelTest, PolygonDrawnByHandEndsAtItsHundredthPoint)
{
    panel.SetAreaMode(asPolygon);
    // x follows i and the height switches between 5 and 70 every two clicks; 98 points make the
    // prompt ask for point 99.
    for (int i = 0; i < 98; ++i)
        Click({i % 100, (i / 2) % 2 ? 70 : 5});
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #99. Dbl-Click to end."));
    Click({50, 40});
    EXPECT_EQ(LastStatus(), QStringLiteral("Click last point."));
    EXPECT_EQ(panel.Map().Count(), 0);
    // The hundredth click ends the polygon without a double-click; before it the map was still
    // empty.
    Click({51, 41});
    ASSERT_EQ(panel.Map().Count(), 1);
    EXPECT_EQ(panel.Map().Area(0)->Points.size(), 100);
    EXPECT_EQ(created, 1);
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #1."));
}

TEST_F(PanelTest, PolygonWithTooFewPointsIsAbortedWithAMessage)
{
    panel.SetAreaMode(asPolygon);
    Click({10, 10});
    // The double-click ends the polygon at two points; below three it is dropped, a prompt box
    // shows the message and the status says why.
    DoubleClick({60, 10});
    EXPECT_EQ(panel.Map().Count(), 0);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("A polygon must have 3 points or more...\r\n\r\nPolygon creation aborted")});
    EXPECT_TRUE(status.contains(QStringLiteral("Not enough points")));
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #1."));
}

TEST_F(PanelTest, RightButtonCancelsAShapeOrAsksForTheContextMenu)
{
    panel.SetAreaMode(asRectangle);
    Click({10, 10});
    Click({50, 50}, Qt::RightButton);
    EXPECT_EQ(LastStatus(), QStringLiteral("Click upper left corner"));
    EXPECT_EQ(contextMenus, 0);
    Click({50, 50}); // a new first corner, not the end of the cancelled rectangle
    EXPECT_EQ(panel.Map().Count(), 0);
    // This right click cancels the rectangle begun at (50,50); the next, with nothing under way,
    // asks for the context menu.
    Click({50, 50}, Qt::RightButton);
    Click({60, 60}, Qt::RightButton);
    EXPECT_EQ(contextMenus, 1);
}

TEST_F(PanelTest, CancelConstructionFromOutside)
{
    panel.SetAreaMode(asPolygon);
    Click({10, 10});
    Click({20, 10});
    // Cancelling from outside sets the wording "Click on point #1.", unlike the drawing prompt,
    // and clears the position readout; the next click is point 1 again.
    panel.CancelConstruction();
    EXPECT_EQ(LastStatus(), QStringLiteral("Click on point #1."));
    EXPECT_EQ(positions.last(), QString());
    Click({30, 30});
    EXPECT_EQ(LastStatus(), QStringLiteral("Click point #2."));
}

// A handler of OnAreaCreated that switches to the arrow leaves the arrow's empty prompt, not a
// prompt to draw the next shape; one that stays in the drawing mode gets the drawing prompt.
TEST_F(PanelTest, FinalPromptFollowsTheCreationHandler)
{
    const struct {
        const char *name;
        TAreaStyle mode;
        QList<QPoint> clicks;
        QString drawingPrompt;
    } cases[] = {
        {"rectangle",
         asRectangle,
         {{10, 10}, {40, 40}},
         QStringLiteral("Click upper left corner of new area ONCE to begin")},
        {"circle", asCircle, {{50, 40}, {55, 45}}, QStringLiteral("Click center of circle.")},
    };
    for (const auto &c : cases) {
        for (const bool toArrow : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (toArrow ? " back to the arrow" : " staying in the mode"));
            // The handler runs inside the creation signal; when it switches to asNone, the arrow's
            // empty prompt must survive the rest of the click.
            const QMetaObject::Connection handler = QObject::connect(&panel, &TAreawrightPanel::OnAreaCreated,
                                                                     [this, toArrow] {
                                                                         if (toArrow)
                                                                             panel.SetAreaMode(asNone);
                                                                     });
            panel.SetAreaMode(c.mode);
            // The map keeps growing across iterations, so each check counts one more area than
            // before.
            const int before = panel.Map().Count();
            for (const QPoint &p : c.clicks)
                Click(p);
            QObject::disconnect(handler);
            EXPECT_EQ(panel.Map().Count(), before + 1);
            EXPECT_EQ(panel.AreaMode(), toArrow ? asNone : c.mode);
            EXPECT_EQ(LastStatus(), toArrow ? QString() : c.drawingPrompt);
        }
    }
}

TEST_F(PanelTest, PointerPositionInPicturePixels)
{
    Zoom(1);
    // At step 1 display (51,41) is picture (25.5,20.5), truncated to (25,20); a point left of the
    // picture empties the readout.
    MoveTo({51, 41});
    EXPECT_EQ(positions.last(), QStringLiteral("X: 25  Y: 20"));
    MoveTo({-1, 41});
    EXPECT_EQ(positions.last(), QString());
    MoveTo({200, 160}); // the far edge still counts as inside
    EXPECT_EQ(positions.last(), QStringLiteral("X: 100  Y: 80"));
}

// The rubber band leaves with the pointer and comes back with it; fixed polygon edges stay.
TEST_F(PanelTest, SketchFollowsThePointerInAndOut)
{
    panel.SetAreaMode(asCircle);
    Click({50, 40});
    // Centre (50,40) and pointer (55,45) give radius 5 + 5 = 10, so the ellipse spans
    // (40,30)-(60,50).
    MoveTo({55, 45});
    ASSERT_EQ(panel.SketchFigures().size(), 1);
    EXPECT_EQ(panel.SketchFigures()[0].kind, SketchFigure::Ellipse);
    EXPECT_EQ(panel.SketchFigures()[0].points, (QList<QPoint>{{40, 30}, {60, 50}}));
    MoveTo({-5, 40});
    EXPECT_TRUE(panel.SketchFigures().isEmpty());
    MoveTo({55, 45});
    EXPECT_EQ(panel.SketchFigures().size(), 1);

    panel.SetAreaMode(asPolygon);
    // Changing the mode drops the circle's sketch.
    EXPECT_TRUE(panel.SketchFigures().isEmpty());
    Click({10, 10});
    Click({30, 10});
    MoveTo({40, 40});
    // The sketch holds the fixed edge and a rubber edge from the last point to the pointer; at
    // (150,40), outside the picture, only the fixed edge stays.
    ASSERT_EQ(panel.SketchFigures().size(), 2);
    EXPECT_EQ(panel.SketchFigures()[0].points, (QList<QPoint>{{10, 10}, {30, 10}}));
    EXPECT_EQ(panel.SketchFigures()[1].points, (QList<QPoint>{{30, 10}, {40, 40}}));
    MoveTo({150, 40});
    EXPECT_EQ(panel.SketchFigures().size(), 1);
}
