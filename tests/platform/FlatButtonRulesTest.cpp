/*
 * Tests the layout and drawing rules of a flat button as pure functions, without any widget.
 * NumGlyphsForGlyph and ClampNumGlyphs give the number of cells in a glyph strip; GlyphCell picks
 * the cell for a button state and GlyphCellRect cuts that cell out of the strip. Diameter picks
 * the size that PlaceCaption uses, together with the control size, the cell size and the caption
 * width, to position the caption and glyph. PickLook turns mouse and enabled flags into a look
 * that Outlines turns into frame and face rectangles.
 */
#include "platform/FlatButtonRules.h"

#include <gtest/gtest.h>

using namespace FlatButtonRules;

// A strip counts as 2 to 4 cells only when its width is exactly that many times its height, e.g.
// 48x16 gives 3; 80x16 (five squares), 33x16 (no whole multiple), a height above the width and any
// zero side all give 1.
TEST(FlatButtonRules, NumGlyphsFollowsTheGlyphsProportions)
{
    struct Case {
        QSize glyph;
        int expected;
    };
    const Case cases[] = {
        {{64, 16}, 4}, {{80, 16}, 1}, {{16, 18}, 1}, {{32, 16}, 2}, {{48, 16}, 3},
        {{16, 16}, 1}, {{33, 16}, 1}, {{8, 16}, 1},  {{0, 16}, 1},  {{16, 0}, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NumGlyphsForGlyph(c.glyph), c.expected) << c.glyph.width() << "x" << c.glyph.height();
}

// A stored count is clamped into 1 to 4: 7 becomes 4 and 0 becomes 1.
TEST(FlatButtonRules, StoredNumGlyphsStaysBetweenOneAndFour)
{
    EXPECT_EQ(ClampNumGlyphs(7), 4);
    EXPECT_EQ(ClampNumGlyphs(4), 4);
    EXPECT_EQ(ClampNumGlyphs(2), 2);
    EXPECT_EQ(ClampNumGlyphs(0), 1);
}

// Cells are numbered from 1, with 0 meaning the whole glyph; pressed without hot counts as plain
// enabled, as the case {2, true, false, true} giving cell 1 shows.
TEST(FlatButtonRules, EachStateShowsItsCellAndMissingCellsFallBackToTheFirst)
{
    struct Case {
        int numGlyphs;
        bool enabled, hot, pressed;
        int cell;
    };
    const Case cases[] = {
        // A single-cell glyph is shown whole in every state.
        {1, true, false, false, 0},
        {1, false, false, false, 0},
        {1, true, true, true, 0},
        // Disabled shows cell 2 from two cells on.
        {2, false, false, false, 2},
        {4, false, true, true, 2},
        // Enabled and not hot: cell 1.
        {4, true, false, false, 1},
        {2, true, false, true, 1},
        // Hot: cell 3, hot and pressed: cell 4.
        {3, true, true, false, 3},
        {4, true, true, false, 3},
        {4, true, true, true, 4},
        // States whose cell the glyph lacks show cell 1 instead of nothing.
        {2, true, true, false, 1},
        {2, true, true, true, 1},
        {3, true, true, true, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GlyphCell(c.numGlyphs, c.enabled, c.hot, c.pressed), c.cell)
            << c.numGlyphs << " cells, enabled " << c.enabled << " hot " << c.hot << " pressed " << c.pressed;
}

// Each cell is width / numGlyphs wide at the full height; cell 3 of a 64x16 strip of 4 starts at x
// = (3 - 1) * 16 = 32, and cell 0 of a single-cell glyph is the whole glyph.
TEST(FlatButtonRules, CellRectangleCutsTheGlyphIntoEqualCells)
{
    EXPECT_EQ(GlyphCellRect({64, 16}, 4, 3), QRect(32, 0, 16, 16));
    EXPECT_EQ(GlyphCellRect({64, 16}, 4, 1), QRect(0, 0, 16, 16));
    EXPECT_EQ(GlyphCellRect({16, 18}, 1, 0), QRect(0, 0, 16, 18));
}

// For the left layout on a 75x25 button the glyph sits at x = 75 div 8 = 9 and y = (25 - 16) div 2
// = 4; the caption space then begins at 16 + 9 + 2 = 27, where a 49-pixel caption is left-aligned
// while a 40-pixel one stays centred. With an empty cell the glyph y is 25 div 2 = 12.
TEST(FlatButtonRules, CaptionAndGlyphPlacementPerLayout)
{
    struct Case {
        TGlyphLayout layout;
        QSize control;
        int diameter;
        QSize cell;
        int textWidth;
        Edges text;
        Qt::Alignment alignment;
        QPoint glyph;
    };
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const Case cases[] = {
        // The help button: 25 x 25, glyph above.
        {TGlyphLayout::glGlyphTop, {25, 25}, 25, {16, 18}, 0, {0, 0, 25, 25}, centred, {4, 3}},
        {TGlyphLayout::glGlyphBottom, {75, 25}, 25, {16, 16}, 0, {0, 0, 75, 25}, centred, {29, 19}},
        // The browse button: 21 x 21, glyph on the left, leaving no room for a caption.
        {TGlyphLayout::glGlyphLeft,
         {21, 21},
         21,
         {18, 17},
         0,
         {22, 0, 21, 21},
         Qt::AlignLeft | Qt::AlignVCenter,
         {2, 2}},
        // A caption that fits beside the glyph stays centred.
        {TGlyphLayout::glGlyphLeft, {75, 25}, 25, {16, 16}, 40, {11, 0, 75, 25}, centred, {9, 4}},
        // One that does not fit is left-aligned 2 pixels after cell width + Width div 8.
        {TGlyphLayout::glGlyphLeft,
         {75, 25},
         25,
         {16, 16},
         49,
         {27, 0, 75, 25},
         Qt::AlignLeft | Qt::AlignVCenter,
         {9, 4}},
        {TGlyphLayout::glGlyphRight, {75, 25}, 25, {16, 16}, 20, {0, 0, 63, 25}, centred, {57, 4}},
        {TGlyphLayout::glGlyphRight,
         {75, 25},
         25,
         {16, 16},
         56,
         {0, 0, 55, 25},
         Qt::AlignRight | Qt::AlignVCenter,
         {57, 4}},
        // Without a cell the caption never moves aside.
        {TGlyphLayout::glGlyphLeft, {75, 25}, 25, {}, 200, {11, 0, 75, 25}, centred, {9, 12}},
    };
    for (const Case &c : cases) {
        const CaptionPlacement p = PlaceCaption(c.layout, c.control, c.diameter, c.cell, c.textWidth);
        EXPECT_EQ(p.text, c.text) << int(c.layout) << " text width " << c.textWidth;
        EXPECT_EQ(p.alignment, c.alignment) << int(c.layout) << " text width " << c.textWidth;
        EXPECT_EQ(p.glyph, c.glyph) << int(c.layout) << " text width " << c.textWidth;
    }
}

// Horizontal buttons take their height, vertical ones their width.
TEST(FlatButtonRules, DiameterFollowsTheOrientation)
{
    EXPECT_EQ(Diameter(TButtonOrientation::boHorizontal, {75, 25}), 25);
    EXPECT_EQ(Diameter(TButtonOrientation::boVertical, {75, 25}), 75);
}

// A true first flag gives Hot regardless of the others; otherwise the third flag gives Hot, the
// second and third together give Pressed, and a false fourth flag turns that back to Normal.
TEST(FlatButtonRules, LookFollowsMouseAndEnabledState)
{
    EXPECT_EQ(PickLook(false, false, false, true), Look::Normal);
    EXPECT_EQ(PickLook(false, false, true, true), Look::Hot);
    EXPECT_EQ(PickLook(false, true, true, true), Look::Pressed);
    EXPECT_EQ(PickLook(false, true, true, false), Look::Normal);
    EXPECT_EQ(PickLook(true, false, false, true), Look::Hot);
}

// Normal draws nothing unless the third flag is set, then one frame that starts 2 pixels in from
// the left unless the second flag is also set; Hot draws the top colour before the bottom colour
// and Pressed the reverse, each with a face inset by one pixel.
TEST(FlatButtonRules, OutlinesOfEachLook)
{
    const Edges c{0, 0, 25, 25};
    EXPECT_TRUE(Outlines(Look::Normal, false, false, c).isEmpty());
    EXPECT_EQ(Outlines(Look::Normal, false, true, c), (QList<Outline>{{Outline::Frame, {2, 0, 25, 25}}}));
    EXPECT_EQ(Outlines(Look::Normal, true, true, c), (QList<Outline>{{Outline::Frame, {0, 0, 25, 25}}}));
    EXPECT_EQ(Outlines(Look::Hot, false, false, c), (QList<Outline>{{Outline::TopColor, {1, 0, 25, 25}},
                                                                    {Outline::BottomColor, {2, 1, 25, 25}},
                                                                    {Outline::Face, {2, 1, 24, 24}}}));
    EXPECT_EQ(Outlines(Look::Pressed, true, false, c), (QList<Outline>{{Outline::BottomColor, {0, 0, 25, 25}},
                                                                       {Outline::TopColor, {1, 1, 25, 25}},
                                                                       {Outline::Face, {1, 1, 24, 24}}}));
}
