/*
 * Tests the editable list of image-map areas: adding rectangles, circles and polygons, hit testing
 * of bodies and handles, hints, the copy, cut and paste clipboard, setting texts of the selected
 * area, and how the selection and hover indexes move when areas are removed. The fixture starts
 * empty lists before each test and replaces the RegenerateHTML callback with a counter. Each test
 * can then check how many of its changes asked for new markup. A map whose lists were never
 * started refuses every addition, which the first test checks without the fixture.
 */
#include "imagemap/AreaMap.h"

#include <gtest/gtest.h>

namespace {

class AreaMapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This must come first, because until the lists are started the map refuses additions; the
        // test without the fixture shows AddRectArea returning -1 there.
        map.StartEmptyLists();
        // With a counter in place of the callback, each test can assert how many changes asked for
        // markup, for example 2 after two additions.
        map.RegenerateHTML = [this] { ++rebuilds; };
    }

    // Returns the stored box, in the corner order the area was given or shifted to.
    TAreaBox BoxOf(int index) const { return map.Area(index)->Box; }

    AreaMap map;
    // Starts at zero, so it counts only the changes made after SetUp.
    int rebuilds = 0;
};

} // namespace

// This map never calls StartEmptyLists, so AddRectArea returns -1, nothing is counted or hit, the
// name stays NotNamed and there is nothing to paste.
TEST(AreaMapLists, NothingHappensBeforeTheListsExist)
{
    AreaMap map;
    EXPECT_FALSE(map.HasAreaLists());
    EXPECT_EQ(map.AddRectArea(0, 0, 10, 10), -1);
    EXPECT_EQ(map.Count(), 0);
    EXPECT_EQ(map.AreaIndexAtPoint({5, 5}), -1);
    EXPECT_EQ(map.MapName, QByteArray("NotNamed"));
    EXPECT_FALSE(map.CanPasteArea());
}

TEST_F(AreaMapTest, AddedAreasKeepGeometryTextsAndRegularColours)
{
    // The brace order is Name, Href, StatusText, Alt, Target.
    const TAreaTexts texts{"nav", "a.html", "Go to A", "A", "_top"};
    EXPECT_EQ(map.AddRectArea(60, 40, 10, 10, texts), 0);
    EXPECT_EQ(map.AddCircleArea(10, 10, 50, 50), 1);
    const TAreaRec &rect = *map.Area(0);
    EXPECT_EQ(rect.Box, (TAreaBox{60, 40, 10, 10})); // kept in the order given
    // Casting to the text base compares only the five texts and leaves geometry and colours out.
    EXPECT_EQ(static_cast<const TAreaTexts &>(rect), texts);
    EXPECT_EQ(rect.GridColor, map.Colors.RegularGridColor);
    EXPECT_EQ(rect.BoxColor, map.Colors.RegularBoxColor);
    // Point (30,20) lies between the unordered corners and also inside the circle of centre
    // (30,30) and radius 20; the earlier area, index 0, is the one reported.
    EXPECT_EQ(map.AreaIndexAtPoint({30, 20}), 0);
    // One rebuild for each of the two additions.
    EXPECT_EQ(rebuilds, 2);
}

TEST_F(AreaMapTest, TextsAndPolygonsAreKeptWhole)
{
    const QByteArray longText(300, 'x');
    QList<QPoint> points;
    // The points zigzag: x steps by 20 from 0 to 2980 while y alternates between 0 and 50.
    for (int i = 0; i < 150; ++i)
        points << QPoint(i * 20, (i % 2) * 50);
    map.AddPolygonArea(false, points, {longText, longText, longText, longText, longText});
    // SetSelectedAreaText acts on the selected area, so the polygon is selected first.
    map.SetSelectedIndex(0);
    map.SetSelectedAreaText(atfAlt, QByteArray(400, 'y'));
    const TAreaRec &area = *map.Area(0);
    EXPECT_EQ(area.Name.size(), 300);
    EXPECT_EQ(area.Alt.size(), 400);
    ASSERT_EQ(area.Points.size(), 150);
    EXPECT_EQ(map.AreaHint(0, -1), QStringLiteral("Polygon with 150 points"));
    // Handles are numbered from 1, so the handle on the last of 150 points is 150.
    EXPECT_EQ(map.HitTestAreaHandles(0, points.last()).Handle, 150);
}

TEST_F(AreaMapTest, Hints)
{
    map.AddRectArea(10, 10, 60, 40);
    map.AddCircleArea(10, 10, 50, 50);
    map.AddPolygonArea(false, {{1, 2}, {3, 4}, {5, 6}});
    EXPECT_EQ(map.AreaHint(0, -1), QStringLiteral("Rectangle (10,10) (60,40)"));
    // The circle is stored as its box 10,10 to 50,50, so the hint gives the midpoint (30,30) as
    // centre and half the width, 20, as radius.
    EXPECT_EQ(map.AreaHint(1, -1), QStringLiteral("Circle (30,30) Radius: 20"));
    // A second argument of 2 appends two blanks and [2]; for the polygon below, 0 adds nothing.
    EXPECT_EQ(map.AreaHint(1, 2), QStringLiteral("Circle (30,30) Radius: 20  [2]"));
    EXPECT_EQ(map.AreaHint(2, 0), QStringLiteral("Polygon with 3 points"));
    // Index 3 is past the three areas and gives an empty hint.
    EXPECT_EQ(map.AreaHint(3, 1), QString());
}

TEST_F(AreaMapTest, TheEarliestAreaWinsUnlessALaterOneShowsAHandle)
{
    map.AddRectArea(0, 0, 100, 100); // painted first, under the others
    map.AddRectArea(40, 40, 60, 60);
    map.AddRectArea(30, 30, 90, 90);
    // (70,70) lies in all three rectangles; a plain point query returns the earliest of them.
    EXPECT_EQ(map.AreaIndexAtPoint({70, 70}), 0);
    const TAreaHit body = map.AreaUnderPoint({70, 70});
    EXPECT_EQ(body.Index, 0);
    EXPECT_EQ(body.Handle.Handle, -1);
    // (41,41) is inside all three bodies, but it sits one pixel from the second area's top-left
    // corner, so that handle, numbered 1, beats the earlier body of area 0.
    const TAreaHit handle = map.AreaUnderPoint({41, 41}); // top-left handle of the second area
    EXPECT_EQ(handle.Index, 1);
    EXPECT_EQ(handle.Handle.Handle, 1);
    EXPECT_EQ(map.AreaUnderPoint({200, 200}).Index, -1);
}

TEST_F(AreaMapTest, PastingAppliesTheOffsetToTheCopyNotToTheLastPaste)
{
    map.AddRectArea(10, 10, 20, 20, {"n", "h", "s", "a", "t"});
    map.SetSelectedIndex(0);
    map.Area(0)->GridColor = Qt::blue;
    // Copying needs a selection; the copy holds the texts and geometry of the area at 10,10 to
    // 20,20.
    ASSERT_TRUE(map.CopySelectedArea());
    // A paste without the flag shifts the copy by 8 on each axis to 18,18 to 28,28. The second
    // paste starts again from the clipboard, so it lands there too and not at 26,26.
    EXPECT_EQ(map.PasteArea(false), 1);
    EXPECT_EQ(map.PasteArea(false), 2);
    // With true the copy keeps its original coordinates.
    EXPECT_EQ(map.PasteArea(true), 3);
    EXPECT_EQ(BoxOf(1), (TAreaBox{18, 18, 28, 28}));
    EXPECT_EQ(BoxOf(2), (TAreaBox{18, 18, 28, 28}));
    EXPECT_EQ(BoxOf(3), (TAreaBox{10, 10, 20, 20}));
    // Each paste selects the area it added, so the last one, index 3, ends up selected.
    EXPECT_EQ(map.SelectedIndex(), 3);
    EXPECT_EQ(map.Area(3)->Href, QByteArray("h"));
    EXPECT_EQ(map.Area(3)->GridColor, map.Colors.RegularGridColor); // colours are not copied

    map.AddPolygonArea(false, {{1, 1}, {9, 1}, {5, 9}});
    map.SetSelectedIndex(4);
    map.CopySelectedArea();
    const int pasted = map.PasteArea(false);
    // A polygon shifts point by point by the same 8, so (1,1) becomes (9,9).
    EXPECT_EQ(map.Area(pasted)->Points, (QList<QPoint>{{9, 9}, {17, 9}, {13, 17}}));
}

TEST_F(AreaMapTest, SelectionOperationsNeedASelection)
{
    // Area 0 exists, but nothing is selected and nothing has been copied.
    map.AddRectArea(10, 10, 20, 20);
    const int before = rebuilds;
    EXPECT_FALSE(map.CutSelectedArea());
    EXPECT_FALSE(map.DeleteSelectedArea());
    EXPECT_FALSE(map.SetSelectedAreaText(atfHref, "x"));
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(map.CanPasteArea());
    EXPECT_EQ(map.PasteArea(false), -1);
    // Refused operations must not ask for new markup.
    EXPECT_EQ(rebuilds, before);
}

TEST_F(AreaMapTest, CutKeepsTheAreaInTheClipboard)
{
    map.AddRectArea(10, 10, 20, 20);
    map.AddCircleArea(0, 0, 8, 8, {"c", {}, {}, {}, {}});
    map.SetSelectedIndex(1);
    // Cutting removes the selected circle, leaving one area, and clears the selection.
    ASSERT_TRUE(map.CutSelectedArea());
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.SelectedIndex(), -1);
    EXPECT_EQ(map.AreaClipboard().Shape, asCircle);
    EXPECT_EQ(map.AreaClipboard().Name, QByteArray("c"));
    map.StartEmptyLists(); // a cleared map keeps the clipboard
    EXPECT_TRUE(map.CanPasteArea());
}

TEST_F(AreaMapTest, EachTextFieldReachesItsText)
{
    map.AddRectArea(0, 0, 5, 5);
    map.SetSelectedIndex(0);
    map.SetSelectedAreaText(atfName, "name");
    map.SetSelectedAreaText(atfHref, "href");
    map.SetSelectedAreaText(atfAlt, "alt");
    map.SetSelectedAreaText(atfTarget, "target");
    map.SetSelectedAreaText(atfStatusText, "status");
    // Status comes third in the expected record because it follows the field order of TAreaTexts,
    // not the order of the calls above.
    EXPECT_EQ(static_cast<const TAreaTexts &>(*map.Area(0)), (TAreaTexts{"name", "href", "status", "alt", "target"}));
}

TEST_F(AreaMapTest, MarkupIsRebuiltAfterEveryChangeButACopy)
{
    map.AddRectArea(0, 0, 5, 5);
    EXPECT_EQ(rebuilds, 1);
    map.SetSelectedIndex(0);
    map.SetSelectedAreaText(atfHref, "x");
    EXPECT_EQ(rebuilds, 2);
    map.CopySelectedArea();
    // Copying changes no area, so the count stays at 2.
    EXPECT_EQ(rebuilds, 2);
    map.PasteArea(false);
    // Only a lower bound is checked, so a paste may ask for more than one rebuild.
    EXPECT_GE(rebuilds, 3);
    const int beforeDelete = rebuilds;
    // The pasted area is selected at this point, so the delete has an area to remove and asks for
    // exactly one rebuild.
    map.DeleteSelectedArea();
    EXPECT_EQ(rebuilds, beforeDelete + 1);
}

TEST_F(AreaMapTest, SelectionAndHoverFollowRemovals)
{
    for (int i = 0; i < 4; ++i)
        map.AddRectArea(i * 10, 0, i * 10 + 5, 5);
    map.SetSelectedIndex(3);
    map.SetHoverIndex(1);
    // The selection at 3 sat after the removed area and moves down to 2; the hover at 1 sat before
    // it and stays.
    map.RemoveArea(2);
    EXPECT_EQ(map.SelectedIndex(), 2);
    EXPECT_EQ(map.HoverIndex(), 1);
    map.RemoveArea(1);
    // Removing the hovered area itself clears the hover to -1.
    EXPECT_EQ(map.HoverIndex(), -1);
    // The selection moved down again, from 2 to 1, and still points at the square that started at
    // x = 30.
    EXPECT_EQ(map.SelectedArea()->Box.X1, 30);
    // An index beyond the three areas clears the selection instead of being stored.
    map.SetSelectedIndex(7);
    EXPECT_EQ(map.SelectedIndex(), -1);
}
