// Areas written as markup and read back are the same areas.
#include "PanelFixture.h"

#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapParser.h"
#include "imagemap/ImageMapWriter.h"

#include <gtest/gtest.h>

namespace {

// Pairs one area's geometry with its texts, so the same list can fill an AreaMap directly or
// through the panel fixture.
struct Sample {
    TAreaGeometry geometry;
    TAreaTexts texts;
};

// Covers a normal, a reversed and a negative rectangle, circles, a small and a 150-point polygon,
// and texts full of characters that markup must escape: angle brackets, ampersands, raw entities,
// both quote kinds, backslashes, server-side script tags and a CR LF line break.
QList<Sample> EveryShapeAndText()
{
    // The points stay within 0..499 by 0..299. Because 37 and 500 share no factor and i stays
    // below 500, no two x values repeat. For example, i = 14 gives (518 % 500, 1274 % 300) = (18,
    // 74).
    QList<QPoint> many;
    for (int i = 0; i < 150; ++i)
        many << QPoint((i * 37) % 500, (i * 91) % 300);
    return {
        {{asRectangle, {10, 10, 60, 40}, {}}, {"r1", "a.html", "Go to A", "A", "_top"}},
        {{asRectangle, {60, 40, 10, 10}, {}}, {}}, // reversed, no texts
        {{asRectangle, {-5, -6, 0, 0}, {}}, {{}, "neg.html", {}, {}, {}}},
        {{asCircle, {20, 30, 60, 70}, {}}, {"c", "c.html", "Circle", "round", "_blank"}},
        {{asPolygon, {}, {{1, 2}, {30, 4}, {5, 60}}}, {{}, "p.html", "Poly", {}, "frame one"}},
        {{asPolygon, {}, many}, {"many", "m.html", {}, "150 points", {}}},
        {{asRectangle, {0, 0, 99, 79}, {}},
         {"odd <name>", "a.php?x=1&amp;y=2 #top", "50% off & more > less", "caf\xc3\xa9 \xe9t\xe9", "_parent"}},
        {{asRectangle, {1, 1, 9, 9}, {}},
         {"say \"hi\"", "javascript:alert('x')", "it's ';' \"quoted\" \\ & <b>", "Tom & Jerry &lt;&eacute;&gt;",
          "'_top'"}},
        {{asCircle, {0, 0, 10, 10}, {}},
         {"line\r\nbreak", "<?php echo \"$base\" ?>/a.php?b=<%= c %>&d=\"e\"", "<?= 'tip' ?> & 'more'", "<% unclosed",
          "&#39;"}},
    };
}

// StartEmptyLists is called before any AddArea, as in every map built here.
AreaMap MapOf(const QList<Sample> &samples)
{
    AreaMap map;
    map.StartEmptyLists();
    for (const Sample &s : samples)
        map.AddArea(s.geometry, s.texts);
    // The map name holds a space. The default URL mixes a bare ampersand, a literal "&quot;" and a
    // raw double quote. The target ends in an apostrophe, so writing both attributes has to escape
    // them and reading has to undo that exactly.
    map.MapName = "Main Map";
    map.Border = 300;
    map.DefaultURL = "index.html?a=1&b=2&quot;\"";
    map.DefaultTarget = "_top'";
    return map;
}

// The area count is asserted first so the loop never indexes past the shorter map. Map name and
// border are not compared here; the first test checks them through the parser's image info
// instead.
void ExpectSameAreas(const AreaMap &read, const AreaMap &written)
{
    ASSERT_EQ(read.Count(), written.Count());
    for (int i = 0; i < read.Count(); ++i) {
        // Casting to each base reference compares only that part of the area, so a failure says
        // whether the shape or the texts differ, and at which index.
        EXPECT_EQ(static_cast<const TAreaGeometry &>(*read.Area(i)),
                  static_cast<const TAreaGeometry &>(*written.Area(i)))
            << "area " << i;
        EXPECT_EQ(static_cast<const TAreaTexts &>(*read.Area(i)), static_cast<const TAreaTexts &>(*written.Area(i)))
            << "area " << i;
    }
    EXPECT_EQ(read.DefaultURL, written.DefaultURL);
    EXPECT_EQ(read.DefaultTarget, written.DefaultTarget);
}

} // namespace

TEST(ImageMapRoundTrip, EveryShapeAndTextComesBack)
{
    const AreaMap written = MapOf(EveryShapeAndText());
    // Each pass writes the markup once as a bare fragment and once as a full page.
    for (const bool fullPage : {false, true}) {
        // The options are positional and mirror the map being written: a header string, an image
        // source containing a space, then name, default URL, target, border and the page flag.
        ImageMapWriter::MapMarkupOptions options{
            "Velvor Area Wright map file", "my pic.png",   written.MapName, written.DefaultURL,
            written.DefaultTarget,         written.Border, fullPage};
        const QByteArray markup = ImageMapWriter::MapMarkup(written.Areas(), options);
        TAreawrightParser parser;
        // Wrapping the markup in other HTML, with a CR LF, checks that the parser finds the map
        // among unrelated tags.
        parser.ParseMapText("<p>Before</p>\r\n" + markup + "<p>After</p>");

        // Exactly one map must be found, under its original spaced name.
        EXPECT_EQ(parser.ImageMaps, QByteArrayList{"Main Map"});
        EXPECT_TRUE(parser.BadImages.isEmpty() && parser.BadMaps.isEmpty());
        // value(0) returns an empty name rather than failing when no map was found, so the ASSERT
        // below reports that case.
        const std::optional<TMapImageInfo> info = parser.GetMapImageInfo(parser.ImageMaps.value(0));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->Src, QByteArray("my pic.png"));
        EXPECT_EQ(info->Border, 300);
        EXPECT_EQ(info->DefaultURL, written.DefaultURL);

        // A fresh map with empty lists receives the areas, so nothing from the written map can
        // leak into the comparison.
        AreaMap read;
        read.StartEmptyLists();
        ImageMapParser::LoadAreas(parser, info->MapIndex, read);
        ExpectSameAreas(read, written);
        // Written again, the map gives the same bytes.
        EXPECT_EQ(ImageMapWriter::MapMarkup(read.Areas(), options), markup);
    }
}

// Checks that areas with no texts, no default URL or target and border 0 still survive the trip.
TEST(ImageMapRoundTrip, WithoutDefaultAreaOrTexts)
{
    AreaMap written;
    written.StartEmptyLists();
    written.AddCircleArea(0, 0, 10, 10);
    written.AddPolygonArea(false, {{0, 0}, {5, 0}, {0, 5}});
    // The positional options leave the header, default URL and target empty and turn the page flag
    // off.
    const QByteArray markup = ImageMapWriter::MapMarkup(written.Areas(), {{}, "p.gif", "m", {}, {}, 0, false});
    TAreawrightParser parser;
    parser.ParseMapText(markup);
    const std::optional<TMapImageInfo> info = parser.GetMapImageInfo("m");
    ASSERT_TRUE(info);
    AreaMap read;
    read.StartEmptyLists();
    ImageMapParser::LoadAreas(parser, info->MapIndex, read);
    ExpectSameAreas(read, written);
}

// What the markup cannot carry: a status text that itself assigns the status bar, and a circle's
// box beyond its centre and radius. Quotes and line breaks come back.
TEST(ImageMapRoundTrip, WhatTheMarkupChanges)
{
    AreaMap written;
    written.StartEmptyLists();
    // The third text is "window.status", the case the comment above says cannot be carried.
    written.AddRectArea(0, 0, 9, 9, {"a\"b", "it's.html", "window.status", "x\r\ny", {}});
    // This circle's box is 11 wide and 20 tall, so only its centre and radius come back. Centre
    // (5, 10) plus or minus radius 5 gives the box 0..10 by 5..15.
    written.AddCircleArea(0, 0, 11, 20);
    const QByteArray markup = ImageMapWriter::MapMarkup(written.Areas(), {{}, "p.gif", "m", {}, {}, 0, false});
    TAreawrightParser parser;
    parser.ParseMapText(markup);
    AreaMap read;
    read.StartEmptyLists();
    ImageMapParser::LoadAreas(parser, parser.GetMapImageInfo("m")->MapIndex, read);
    ASSERT_EQ(read.Count(), 2);
    // The status-bar text comes back empty, while the double quote, the apostrophe and the CR LF
    // come back unchanged.
    EXPECT_EQ(static_cast<const TAreaTexts &>(*read.Area(0)), (TAreaTexts{"a\"b", "it's.html", {}, "x\r\ny", {}}));
    EXPECT_EQ(read.Area(1)->Box, (TAreaBox{0, 5, 10, 15})); // centre (5,10), radius 5
}

// Runs the same round trip through the panel: the panel builds a full page, the page is written to
// a file, and the file is loaded back.
TEST_F(PanelTest, MapSavedAsPageOpensWithTheSameAreas)
{
    for (const Sample &s : EveryShapeAndText())
        panel.Map().AddArea(s.geometry, s.texts);
    panel.Map().MapName = "nav";
    panel.Map().Border = 1;
    panel.Map().DefaultURL = "index.html";
    panel.Map().DefaultTarget = "_self";
    // The map is copied before ClearMap so the areas read back can be compared with what was
    // saved.
    const AreaMap before = panel.Map();
    const QString page = tree.write(
        "saved.html", panel.BuildMapHTML("Velvor Area Wright map file", "map.png", "nav", "index.html", 1, true));
    panel.ClearMap();
    // A picture is loaded into the cleared panel before any areas are loaded onto it.
    ASSERT_TRUE(panel.LoadGraphic(picturePath, true));

    TAreawrightParser parser;
    ASSERT_TRUE(parser.ParseMapHTML(page));
    ASSERT_EQ(parser.ImageMaps, QByteArrayList{"nav"});
    const std::optional<TMapImageInfo> info = parser.GetMapImageInfo("nav");
    ASSERT_TRUE(info);
    panel.LoadAreasFromParser(parser, info->MapIndex);
    ExpectSameAreas(panel.Map(), before);
}

// Each case wraps its area tags in an image with a map named m, then checks how many areas loaded
// and the last status text. Skipped areas are named by their 1-based place and shape as written,
// followed by the link or, when there is none, the alternative text. "circ" counts as a circle,
// and an area with no shape is read as "rect". A negative radius, a polygon with one point and
// non-numeric coordinates make no shape. A long link keeps its first 37 characters followed by
// three dots.
TEST_F(PanelTest, AreasLeftOutAreNamedInTheStatusText)
{
    const struct {
        QByteArray areas;
        int loaded;
        QString status; // the last status text; empty: none was given
    } cases[] = {
        {"<area shape=rect coords=1,1,5,5><area shape=circ coords=9,9,3>", 2, {}},
        {"<area shape=oval coords=1,1,5,5 href=a.html><area shape=rect coords=1,1,5,5>", 1,
         QStringLiteral("Skipped an area of unknown shape: area 1 \"oval\" (a.html)")},
        {"<area shape=oval><area shape=star alt=Star><AREA SHAPE=oval><area shape=\"caf&eacute;\">", 0,
         QStringLiteral("Skipped 4 areas of unknown shape: area 1 \"oval\", area 2 \"star\" (alt: Star), "
                        "area 3 \"oval\", area 4 \"caf&eacute;\"")},
        // Two polygons told apart by their places and links; the link before the alternative text.
        {"<area shape=poly coords=1,1,5,5 href=a.html alt=A><area shape=circle coords=9,9,-3>"
         "<area shape=rect coords=1,1,5,5><area shape=poly coords=1,1 href=b.html>",
         1,
         QStringLiteral("Skipped 3 areas whose coordinates make no shape: area 1 \"poly\" (a.html), "
                        "area 2 \"circle\", area 4 \"poly\" (b.html)")},
        {"<area shape=rect coords=\"x,y,z,w\" href=a.html><area shape=rect coords=1,1,5,5>", 1,
         QStringLiteral("Skipped an area whose coordinates make no shape: area 1 \"rect\" (a.html)")},
        {"<area shape=oval coords=1,1,5,5><area coords=1,1>", 0,
         QStringLiteral("Skipped an area of unknown shape: area 1 \"oval\". "
                        "Skipped an area whose coordinates make no shape: area 2 \"rect\"")},
        // Many left out: the first five named, the rest counted; a long link is cut.
        {"<area shape=oval href=1.html><area shape=oval href=2.html><area shape=oval href=3.html>"
         "<area shape=oval href=4.html><area shape=oval "
         "href=http://example.com/a/very/long/address/of/a/page.html><area shape=oval><area shape=oval>",
         0,
         QStringLiteral("Skipped 7 areas of unknown shape: area 1 \"oval\" (1.html), area 2 \"oval\" (2.html), "
                        "area 3 \"oval\" (3.html), area 4 \"oval\" (4.html), "
                        "area 5 \"oval\" (http://example.com/a/very/long/addres...), and 2 more")},
    };
    for (const auto &c : cases) {
        // The status list is cleared so the last text from one case is never read as the next
        // case's.
        status.clear();
        TAreawrightParser parser;
        parser.ParseMapText("<img src=map.png usemap=#m><map name=m>" + c.areas + "</map>");
        panel.LoadAreasFromParser(parser, parser.GetMapImageInfo("m")->MapIndex);
        EXPECT_EQ(panel.Map().Count(), c.loaded) << c.areas.data();
        // An empty status list maps to an empty expected string, meaning the case must produce no
        // status text at all.
        EXPECT_EQ(status.isEmpty() ? QString() : status.last(), c.status) << c.areas.data();
    }
}
