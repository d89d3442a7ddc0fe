// The frame layouts, the balancing of frame sizes over every size the lists offer, and the exact
// frameset markup of each layout.
#include "markup/frames/FrameDesign.h"
#include "markup/frames/FrameMarkup.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <vector>

using namespace FrameDesigner;

namespace {

// Expected markup is written with LF; the designer writes CR LF.
QByteArray crlf(const char *text)
{
    // Every LF becomes CR LF, so the text passed in must not already contain CR.
    return QByteArray(text).replace("\n", "\r\n");
}

// Every frameset the builder writes starts with these two comment lines.
const char *const head = "<!-- Frames are to be placed in the top of an -->\n"
                         "<!--      HTML page BEFORE the BODY tag       -->\n";

QByteArray withHead(const char *body)
{
    // The head and the body are converted separately and then joined.
    return crlf(head) + crlf(body);
}

// The frames whose heights make up the page's height, and the pairs that share a row.
struct Column {
    std::vector<int> stacked;                // heights add up to 100
    std::vector<std::pair<int, int>> rows;   // frames of equal height
    std::vector<std::pair<int, int>> widths; // widths add up to 100
};

// Layouts 2 to 4 stack only the top and bottom frames, and the default branch covers layouts 5 and
// up, which have no stacked heights and only the left and right widths.
Column columnOf(int layout)
{
    switch (layout) {
    // In layout 0, the right frame shares the left frame's row, so its height is checked through
    // rows and not added to the stack.
    case 0: return {{TopFrame, LeftFrame, BottomFrame}, {{LeftFrame, RightFrame}}, {{LeftFrame, RightFrame}}};
    case 1: return {{TopFrame, LeftFrame}, {{LeftFrame, RightFrame}}, {{LeftFrame, RightFrame}}};
    case 2:
    case 3:
    // Layouts 2, 3 and 4 use one full-width pair with no side-by-side frames, so they have no row
    // or width pairs.
    case 4: return {{TopFrame, BottomFrame}, {}, {}};
    default: return {{}, {}, {{LeftFrame, RightFrame}}};
    }
}

// The sizes add up, stay within 10 to 90 in steps of ten, and the preview panels tile the preview
// without overlapping.
void expectBalanced(const FrameDesign &design, const std::string &where)
{
    // For example, layout 0 starts with heights 10, 80 and 10 for top, left and bottom, which
    // gives 100, and widths 10 plus 90.
    const Column column = columnOf(design.layout());
    int total = 0;
    for (int frame : column.stacked) {
        const int height = design.frame(frame).height;
        total += height;
        EXPECT_TRUE(height >= 10 && height <= 90 && height % 10 == 0) << where << " frame " << frame << " " << height;
    }
    // Without stacked frames the total stays 0, so the sum of 100 is checked only when heights are
    // stacked.
    if (!column.stacked.empty()) {
        EXPECT_EQ(total, 100) << where;
    }
    for (auto [a, b] : column.rows)
        EXPECT_EQ(design.frame(a).height, design.frame(b).height) << where;
    // Only the first frame of a pair is range-checked, since a sum of 100 keeps the other one
    // within 10 to 90 as well.
    for (auto [a, b] : column.widths) {
        EXPECT_EQ(design.frame(a).width + design.frame(b).width, 100) << where;
        EXPECT_TRUE(design.frame(a).width >= 10 && design.frame(a).width <= 90) << where;
    }
    // Pairwise disjoint panels whose areas add up to the whole preview must tile it exactly.
    int area = 0;
    const QRect preview(QPoint(0, 0), PreviewSize);
    for (int a = TopFrame; a <= BottomFrame; ++a) {
        const QRect r = design.previewRect(a);
        if (!design.frame(a).visible)
            continue;
        EXPECT_TRUE(preview.contains(r) && !r.isEmpty()) << where << " panel " << a;
        area += r.width() * r.height();
        // Each unordered pair of visible panels is compared once.
        for (int b = a + 1; b <= BottomFrame; ++b) {
            if (design.frame(b).visible) {
                EXPECT_FALSE(r.intersects(design.previewRect(b))) << where << " panels " << a << " " << b;
            }
        }
    }
    EXPECT_EQ(area, PreviewSize.width() * PreviewSize.height()) << where;
}

// One choice from a size list: height tells the heights list from the widths list, frame is the
// frame selected, and value is the percent picked.
struct SizeChange {
    bool height;
    int frame;
    int value;
};

// Every size change the lists offer in a layout, frame by frame.
std::vector<SizeChange> offeredChanges(int layout)
{
    // Each frame starts from a fresh design in the layout, so the lists reflect the layout's own
    // sizes and not an earlier change.
    std::vector<SizeChange> changes;
    for (int frame = TopFrame; frame <= BottomFrame; ++frame) {
        FrameDesign design;
        design.ApplyLayout(layout);
        if (!design.frame(frame).visible)
            continue;
        design.SelectFrame(frame);
        const FrameDesigner::SizeChoices choices = design.sizeChoices();
        // A disabled list gets an upper bound of 0 in place of its listed one.
        for (const QString &item : PercentItems(choices.heightEnabled ? choices.heightUpTo : 0))
            changes.push_back({true, frame, PercentOfItem(item)});
        for (const QString &item : PercentItems(choices.widthEnabled ? choices.widthUpTo : 0))
            changes.push_back({false, frame, PercentOfItem(item)});
    }
    return changes;
}

void apply(FrameDesign &design, const SizeChange &change)
{
    // Balancing acts on the selected frame, so the frame is selected first.
    design.SelectFrame(change.frame);
    if (change.height)
        design.BalanceHeights(change.value);
    else
        design.BalanceWidths(change.value);
}

std::string describe(int layout, const SizeChange &change)
{
    // For example, "layout 0 height of 1 := 30".
    return "layout " + std::to_string(layout) + (change.height ? " height of " : " width of ")
           + std::to_string(change.frame) + " := " + std::to_string(change.value);
}

} // namespace

// Every layout places its frames, gives unused frames a size of 0 x 0, and resets the selection to
// its first used frame.
TEST(FrameDesign, EachLayoutPlacesItsFramesAndSelectsItsFirst)
{
    struct Row {
        int layout;
        std::array<Placement, 4> placements;
        std::array<QSize, 4> sizes; // width x height percent; unused frames 0 x 0
        int selected;
    };
    using P = Placement;
    const Row table[] = {
        {0, {P::Top, P::Left, P::Fills, P::Bottom}, {QSize(100, 10), {10, 80}, {90, 80}, {100, 10}}, 1},
        {1, {P::Top, P::Left, P::Fills, P::Unused}, {QSize(100, 10), {10, 90}, {90, 90}, {0, 0}}, 1},
        {2, {P::Top, P::Unused, P::Unused, P::Fills}, {QSize(50, 50), {0, 0}, {0, 0}, {50, 50}}, 1},
        {3, {P::Top, P::Unused, P::Unused, P::Fills}, {QSize(100, 10), {0, 0}, {0, 0}, {100, 90}}, 1},
        {4, {P::Fills, P::Unused, P::Unused, P::Bottom}, {QSize(100, 90), {0, 0}, {0, 0}, {100, 10}}, 1},
        {5, {P::Unused, P::Left, P::Fills, P::Unused}, {QSize(0, 0), {50, 50}, {50, 50}, {0, 0}}, 2},
        {6, {P::Unused, P::Left, P::Fills, P::Unused}, {QSize(0, 0), {10, 100}, {90, 100}, {0, 0}}, 2},
        {7, {P::Unused, P::Left, P::Fills, P::Unused}, {QSize(0, 0), {90, 100}, {10, 100}, {0, 0}}, 2},
    };
    // There is one style name per layout, in layout order.
    ASSERT_EQ(FrameStyleNames().size(), LayoutCount);
    EXPECT_EQ(FrameStyleNames().first(), QStringLiteral("Standard Four Frame"));
    EXPECT_EQ(FrameStyleNames().last(), QStringLiteral("Right Two Frame"));
    for (const Row &row : table) {
        FrameDesign design;
        // Bottom is selected before each layout is applied, so the expected selection shows that
        // ApplyLayout resets it: to Top in layouts 0 to 4, and to Left in layouts 5 to 7, where
        // Top is unused.
        design.SelectFrame(BottomFrame);
        design.ApplyLayout(row.layout);
        EXPECT_EQ(design.selectedFrame(), row.selected) << row.layout;
        for (int frame = TopFrame; frame <= BottomFrame; ++frame) {
            const TFrameInfo &info = design.frame(frame);
            EXPECT_EQ(design.placement(frame), row.placements[frame - 1]) << row.layout << " " << frame;
            EXPECT_EQ(info.visible, row.placements[frame - 1] != P::Unused) << row.layout << " " << frame;
            EXPECT_EQ(QSize(info.width, info.height), row.sizes[frame - 1]) << row.layout << " " << frame;
        }
        expectBalanced(design, "layout " + std::to_string(row.layout));
    }
    // The preview's pixels: 3 a percent of height, 2 a percent of width.
    FrameDesign design;
    // A fresh design has layout 0's sizes; for example, Left is 10% wide and 80% high, so 20 x 240
    // pixels placed below Top's 30, and Bottom starts at 30 + 240 = 270.
    EXPECT_EQ(design.previewRect(TopFrame), QRect(0, 0, 200, 30));
    EXPECT_EQ(design.previewRect(LeftFrame), QRect(0, 30, 20, 240));
    EXPECT_EQ(design.previewRect(RightFrame), QRect(20, 30, 180, 240));
    EXPECT_EQ(design.previewRect(BottomFrame), QRect(0, 270, 200, 30));
}

// Full-width frames offer no widths and full-height frames offer no heights; the largest height
// offered leaves 10 for each other stacked band.
TEST(FrameDesign, SizeListsFollowTheLayoutAndTheSelectedFrame)
{
    struct Row {
        int layout, frame;
        bool widthEnabled, heightEnabled;
        int widthUpTo, heightUpTo;
    };
    // Worked examples: layout 0 stacks three bands, so one can reach at most 100 - 10 - 10 = 80,
    // while layouts 1 to 4 stack two, giving 100 - 10 = 90.
    const Row table[] = {
        {0, 1, false, true, 0, 80}, {0, 4, false, true, 0, 80}, {0, 2, true, true, 90, 80}, {0, 3, true, true, 90, 80},
        {1, 1, false, true, 0, 90}, {1, 2, true, true, 90, 90}, {1, 3, true, true, 90, 90}, {2, 1, false, true, 0, 90},
        {3, 4, false, true, 0, 90}, {4, 1, false, true, 0, 90}, {5, 2, true, false, 90, 0}, {6, 3, true, false, 90, 0},
        {7, 2, true, false, 90, 0},
    };
    for (const Row &row : table) {
        SCOPED_TRACE(RowLabel(table, row));
        FrameDesign design;
        design.ApplyLayout(row.layout);
        design.SelectFrame(row.frame);
        ASSERT_EQ(design.selectedFrame(), row.frame);
        const FrameDesigner::SizeChoices c = design.sizeChoices();
        EXPECT_EQ(c.widthEnabled, row.widthEnabled) << row.layout << " " << row.frame;
        EXPECT_EQ(c.heightEnabled, row.heightEnabled) << row.layout << " " << row.frame;
        EXPECT_EQ(c.widthUpTo, row.widthUpTo) << row.layout << " " << row.frame;
        EXPECT_EQ(c.heightUpTo, row.heightUpTo) << row.layout << " " << row.frame;
    }
    // A frame the layout does not use cannot be selected.
    FrameDesign design;
    // Layout 6 leaves Top unused, so selecting it is ignored and Left, which ApplyLayout selected,
    // stays.
    design.ApplyLayout(6);
    design.SelectFrame(TopFrame);
    EXPECT_EQ(design.selectedFrame(), LeftFrame);
    // Items run in steps of 10 from 10 up to the bound.
    EXPECT_EQ(PercentItems(30), QStringList({"10 %", "20 %", "30 %"}));
    EXPECT_EQ(PercentOfItem(QStringLiteral("70 %")), 70);
    // Text with no number in front of the percent sign gives -1.
    EXPECT_EQ(PercentOfItem(QStringLiteral("abc %")), -1);
    EXPECT_EQ(PercentOfItem(QString()), -1);
}

TEST(FrameDesign, BalancingSettlesExactly)
{
    struct Row {
        int layout;
        SizeChange change;
        std::array<QSize, 4> sizes; // every frame's width x height afterwards
    };
    // Worked examples: in layout 0, when Top rises from 10 to 30 the middle row drops from 80 to
    // 60 (30 + 60 + 10 = 100), and when the row is set to 50 Bottom becomes 100 - 10 - 50 = 40.
    const Row table[] = {
        // The top frame grows: the middle row gives way, the bottom frame keeps its height.
        {0, {true, 1, 30}, {QSize(100, 30), {10, 60}, {90, 60}, {100, 10}}},
        {0, {true, 1, 80}, {QSize(100, 80), {10, 10}, {90, 10}, {100, 10}}},
        // The middle row shrinks: the bottom frame takes what it gives up.
        {0, {true, 2, 10}, {QSize(100, 10), {10, 10}, {90, 10}, {100, 80}}},
        {0, {true, 3, 50}, {QSize(100, 10), {10, 50}, {90, 50}, {100, 40}}},
        {0, {true, 4, 40}, {QSize(100, 10), {10, 50}, {90, 50}, {100, 40}}},
        {0, {false, 2, 40}, {QSize(100, 10), {40, 80}, {60, 80}, {100, 10}}},
        {1, {true, 1, 90}, {QSize(100, 90), {10, 10}, {90, 10}, {0, 0}}},
        {1, {true, 3, 40}, {QSize(100, 60), {10, 40}, {90, 40}, {0, 0}}},
        {2, {true, 4, 70}, {QSize(50, 30), {0, 0}, {0, 0}, {50, 70}}},
        {4, {true, 1, 20}, {QSize(100, 20), {0, 0}, {0, 0}, {100, 80}}},
        {6, {false, 2, 30}, {QSize(0, 0), {30, 100}, {70, 100}, {0, 0}}},
        {7, {false, 3, 90}, {QSize(0, 0), {10, 100}, {90, 100}, {0, 0}}},
    };
    // Each row starts from the layout's own sizes and applies one change.
    for (const Row &row : table) {
        FrameDesign design;
        design.ApplyLayout(row.layout);
        apply(design, row.change);
        for (int frame = TopFrame; frame <= BottomFrame; ++frame)
            EXPECT_EQ(QSize(design.frame(frame).width, design.frame(frame).height), row.sizes[frame - 1])
                << describe(row.layout, row.change) << ", frame " << frame;
    }
}

// Every offered size of every frame of every layout, from the layout's own sizes and after every
// other offered change, keeps the page whole.
TEST(FrameDesign, EveryOfferedSizeKeepsThePageWhole)
{
    // Each pair of offered changes, the same one twice included, is applied to a fresh design, so
    // the number of cases grows with the square of the offers.
    for (int layout = 0; layout < LayoutCount; ++layout) {
        const std::vector<SizeChange> changes = offeredChanges(layout);
        // An empty offer list would let a layout pass without any check.
        ASSERT_FALSE(changes.empty()) << layout;
        for (const SizeChange &before : changes) {
            for (const SizeChange &change : changes) {
                FrameDesign design;
                design.ApplyLayout(layout);
                apply(design, before);
                apply(design, change);
                const std::string where = describe(layout, before) + ", then " + describe(layout, change);
                const TFrameInfo &chosen = design.frame(change.frame);
                // The size just picked must be kept exactly, with the other frames giving way
                // instead.
                EXPECT_EQ(change.height ? chosen.height : chosen.width, change.value) << where;
                expectBalanced(design, where);
            }
        }
    }
}

// With a layout's own sizes, each frameset writes only its first size, followed by "*", and each
// frame line has an empty name and source, margins of 10, scrolling auto and no border.
TEST(FrameMarkup, EachLayoutWithItsOwnSizesGivesItsFrameset)
{
    const char *const f =
        R"(<frame name="" src="" marginwidth="10" marginheight="10" scrolling="auto" frameborder="0">)";
    const auto frames = [f](std::initializer_list<int> indents) {
        std::string lines;
        for (int indent : indents)
            lines += std::string(indent, ' ') + f + "\n";
        return lines;
    };
    // Layout 0 nests three framesets: rows for Top against the rest, rows for the middle row
    // against Bottom, and columns for Left against Right, each level indented four more spaces.
    const std::string expected[LayoutCount] = {
        "<frameset rows=\"10%,*\" border=\"0\">\n" + frames({4}) + "    <frameset rows=\"80%,*\" border=\"0\">\n"
            + "        <frameset cols=\"10%,*\" border=\"0\">\n" + frames({12, 12}) + "        </frameset>\n"
            + frames({8}) + "    </frameset>\n</frameset>\n",
        "<frameset rows=\"10%,*\" border=\"0\">\n" + frames({4}) + "        <frameset cols=\"10%,*\" border=\"0\">\n"
            + frames({8, 8}) + "    </frameset>\n</frameset>\n",
        "<frameset rows=\"50%,*\" border=\"0\">\n" + frames({4, 4}) + "</frameset>\n",
        "<frameset rows=\"10%,*\" border=\"0\">\n" + frames({4, 4}) + "</frameset>\n",
        "<frameset rows=\"90%,*\" border=\"0\">\n" + frames({4, 4}) + "</frameset>\n",
        "<frameset cols=\"50%,*\" border=\"0\">\n" + frames({4, 4}) + "</frameset>\n",
        "<frameset cols=\"10%,*\" border=\"0\">\n" + frames({4, 4}) + "</frameset>\n",
        "<frameset cols=\"90%,*\" border=\"0\">\n" + frames({4, 4}) + "</frameset>\n",
    };
    for (int layout = 0; layout < LayoutCount; ++layout) {
        FrameDesign design;
        design.ApplyLayout(layout);
        // Comparing whole byte strings covers the head, the CR LF line ends and the indentation
        // together.
        EXPECT_EQ(BuildFrameset(design), withHead(expected[layout].c_str())) << layout;
    }
}

TEST(FrameMarkup, SizesChosenGoIntoTheFramesets)
{
    FrameDesign four;
    // Top at 30 makes the outer rows 30%, and the middle row gives way to 100 - 30 - 10 = 60, so
    // the inner rows read 60%.
    apply(four, {true, TopFrame, 30});
    // Right at 60 leaves Left at 40, and the columns are written from Left's width, so they read
    // 40%.
    apply(four, {false, RightFrame, 60});
    const QByteArray text = BuildFrameset(four);
    EXPECT_TRUE(text.contains("<frameset rows=\"30%,*\" border=\"0\">\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("    <frameset rows=\"60%,*\" border=\"0\">\r\n")) << text.constData();
    EXPECT_TRUE(text.contains("        <frameset cols=\"40%,*\" border=\"0\">\r\n")) << text.constData();

    FrameDesign left;
    left.ApplyLayout(6);
    apply(left, {false, LeftFrame, 30});
    EXPECT_TRUE(BuildFrameset(left).contains("<frameset cols=\"30%,*\" border=\"0\">\r\n"));
}

// frameborder carries the border width when the border is on and 0 when it is off, and noresize is
// added only for a frame that cannot be resized.
TEST(FrameMarkup, OneFrameLineCarriesItsAttributes)
{
    struct Row {
        TFrameInfo frame;
        const char *expected;
    };
    auto frame = [](Scrolling scrolling, bool border, int borderWidth, bool resizable) {
        TFrameInfo f;
        f.scrolling = scrolling;
        f.border = border;
        f.borderWidth = borderWidth;
        f.resizable = resizable;
        f.name = QStringLiteral("main");
        f.source = QStringLiteral("pages/start page.html");
        return f;
    };
    const char *const start =
        R"(  <frame name="main" src="pages/start%20page.html" marginwidth="10" marginheight="10" )";
    // The source's space is written as %20 in every row.
    const Row table[] = {
        {frame(Scrolling::Auto, true, 3, true), R"(scrolling="auto" frameborder="3">)"},
        {frame(Scrolling::Yes, false, 3, true), R"(scrolling="yes" frameborder="0">)"},
        {frame(Scrolling::No, false, 0, false), R"(scrolling="no" frameborder="0" noresize>)"},
        {frame(Scrolling::Auto, true, 50, false), R"(scrolling="auto" frameborder="50" noresize>)"},
    };
    // The indent passed in comes before the tag, and each line ends in CR LF.
    for (const Row &row : table)
        EXPECT_EQ(BuildFrameTag("  ", row.frame), QByteArray(start) + row.expected + "\r\n") << row.expected;
    // A quote typed in a name or a source cannot end its attribute; letters beyond ASCII stay.
    TFrameInfo typed;
    typed.name = QStringLiteral("a\"b");
    typed.source = QStringLiteral("caf\u00e9 \"x\".html");
    // A quote in a name becomes &quot;, while in a source the quote and the space are
    // percent-encoded and é stays as its UTF-8 bytes.
    EXPECT_TRUE(BuildFrameTag({}, typed).startsWith("<frame name=\"a&quot;b\" src=\"caf\xc3\xa9%20%22x%22.html\" "));
}

// Applying a layout, even the current one, puts every setting of the frames back to its default
// and restores the layout's sizes.
TEST(FrameDesign, ChangingTheLayoutDiscardsTheFramesSettings)
{
    FrameDesign design;
    design.selected().name = QStringLiteral("top");
    design.selected().source = QStringLiteral("top.html");
    design.selected().border = true;
    design.selected().borderWidth = 4;
    design.selected().resizable = false;
    design.selected().scrolling = Scrolling::No;
    // Top is grown to 40 first, so the height of 10 checked below shows that the sizes were reset.
    apply(design, {true, TopFrame, 40});
    design.ApplyLayout(0);
    const TFrameInfo &top = design.frame(TopFrame);
    EXPECT_TRUE(top.name.isEmpty() && top.source.isEmpty());
    EXPECT_FALSE(top.border);
    EXPECT_EQ(top.borderWidth, 0);
    EXPECT_TRUE(top.resizable);
    EXPECT_EQ(top.scrolling, Scrolling::Auto);
    EXPECT_EQ(top.height, 10);
    // An index outside the list changes nothing.
    design.ApplyLayout(8);
    design.ApplyLayout(-1);
    EXPECT_EQ(design.layout(), 0);
}
