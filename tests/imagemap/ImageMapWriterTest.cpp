/*
 * Checks the image-map writer against exact expected bytes: MapMarkup builds a whole fragment or
 * page from a list of areas and MapMarkupOptions, and AreaLine renders one area element. Expected
 * texts are built with Lines, which ends every line with CR LF as the writer does, and areas are
 * assembled with Area from a geometry and its texts. The later tests drive the panel, whose
 * OnNewHTML signal carries markup into a recorded pane list each time the areas change or
 * BuildMapHTML is called.
 */
#include "AreaShapes.h"
#include "PanelFixture.h"

#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapWriter.h"

#include <gtest/gtest.h>

using namespace ImageMapWriter;

namespace {

// Appends CR LF after every line, including the last, so an empty list gives an empty array and
// every expected text ends in CR LF like the writer's output.
QByteArray Lines(const QByteArrayList &lines)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + "\r\n";
    return text;
}

// TAreaRec is filled through its two base parts; the texts default to all empty, which gives the
// bare href="" and alt="" lines in the cases below.
TAreaRec Area(TAreaGeometry geometry, TAreaTexts texts = {})
{
    TAreaRec area;
    static_cast<TAreaGeometry &>(area) = std::move(geometry);
    static_cast<TAreaTexts &>(area) = std::move(texts);
    return area;
}

// Expected whenever an area's third text is "Go to A"; in these cases, areas whose third text is
// empty get no mouse handlers.
const QByteArray StatusHandlers =
    " OnMouseOver=\"window.status='Go to A'; return true\" OnMouseOut=\"window.status=''; return true\"";

} // namespace

TEST(ImageMapWriter, SampleFragment)
{
    // The five texts are, in order, name, href, status text, alt and target, as the "every text"
    // case in AreaLines shows; with no name or target set, neither attribute is written.
    const QList<TAreaRec> areas{Area(RectShape(10, 10, 60, 40), {{}, "a.html", "Go to A", "A", {}})};
    MapMarkupOptions options;
    options.ImageSrc = "pic.gif";
    options.MapName = "nav";
    options.DefaultURL = "index.html";
    // A default URL adds a shape="default" area whose target attribute is written even when empty,
    // and the unset border comes out as BORDER=0.
    EXPECT_EQ(MapMarkup(areas, options),
              Lines({"<!-- Beginning of Client Side Image Map -->", "<img src=\"pic.gif\" USEMAP=\"#nav\" BORDER=0>",
                     "<map name=\"nav\">",
                     "  <area shape=\"rect\" coords=\"10,10,60,40\" href=\"a.html\"  alt=\"A\"" + StatusHandlers + ">",
                     "  <area shape=\"default\" href=\"index.html\" target=\"\">", "</map>",
                     "<!-- End of Client Side Image Map -->"}));
}

TEST(ImageMapWriter, AreaLines)
{
    // 120 points, more than the 100 of the case name, check that a long polygon is written whole;
    // manyCoords is the expected x,y list with no trailing comma.
    QList<QPoint> many;
    for (int i = 0; i < 120; ++i)
        many << QPoint(i, 2 * i);
    QByteArray manyCoords;
    for (int i = 0; i < 120; ++i)
        manyCoords += QByteArray::number(i) + ',' + QByteArray::number(2 * i) + (i < 119 ? "," : "");

    // The circle expectations, 10,10,51,51 giving 30,30,20 here and 0,0,20,20 giving 10,10,10
    // below, match halving the sum and the span of the box's edges with the fraction dropped. The
    // escaping cases expect double quotes as &quot;, CR LF as &#13;&#10;, and an apostrophe or
    // backslash in the status text preceded by a backslash. An existing entity reference is kept
    // in alt but not in href, and PHP or ASP blocks are copied unchanged while the text around
    // them is escaped.
    const struct {
        const char *what;
        TAreaRec area;
        QByteArray line;
    } cases[] = {
        {"every text", Area(RectShape(1, 2, 3, 4), {"n", "h.html", "Go to A", "a", "_top"}),
         "  <area name=\"n\" shape=\"rect\" coords=\"1,2,3,4\" href=\"h.html\"  alt=\"a\"" + StatusHandlers
             + " target=\"_top\">"},
        {"empty href and alt are written", Area(RectShape(0, 0, 5, 5)),
         "  <area shape=\"rect\" coords=\"0,0,5,5\" href=\"\"  alt=\"\">"},
        {"rectangle in the order given", Area(RectShape(60, 40, -10, -20)),
         "  <area shape=\"rect\" coords=\"60,40,-10,-20\" href=\"\"  alt=\"\">"},
        {"circle as centre and radius", Area(CircleShape(10, 10, 51, 51)),
         "  <area shape=\"circle\" coords=\"30,30,20\" href=\"\"  alt=\"\">"},
        {"polygon", Area(PolygonShape({{1, 2}, {3, 4}, {5, 6}})),
         "  <area shape=\"poly\" coords=\"1,2,3,4,5,6\" href=\"\"  alt=\"\">"},
        {"polygon of more than 100 points", Area(PolygonShape(many)),
         "  <area shape=\"poly\" coords=\"" + manyCoords + "\" href=\"\"  alt=\"\">"},
        {"quotes and line breaks escaped, apostrophes kept inside double quotes",
         Area(RectShape(0, 0, 1, 1), {"A\"B", "javascript:alert('x')", "it's", "x\r\ny", "\"_blank\""}),
         "  <area name=\"A&quot;B\" shape=\"rect\" coords=\"0,0,1,1\" href=\"javascript:alert('x')\""
         "  alt=\"x&#13;&#10;y\" OnMouseOver=\"window.status='it\\'s'; return true\""
         " OnMouseOut=\"window.status=''; return true\" target=\"&quot;_blank&quot;\">"},
        {"texts of nothing but special characters", Area(RectShape(0, 0, 1, 1), {"\"", {}, "';\\", {}, "\r\n"}),
         "  <area name=\"&quot;\" shape=\"rect\" coords=\"0,0,1,1\" href=\"\"  alt=\"\""
         " OnMouseOver=\"window.status='\\';\\\\'; return true\" OnMouseOut=\"window.status=''; return true\""
         " target=\"&#13;&#10;\">"},
        {"ampersands and angle brackets escaped, other references and bytes kept",
         Area(RectShape(0, 0, 1, 1), {{}, "a.php?x=1&y=<2>&amp;", "a > b", "caf\xe9 &eacute;", {}}),
         "  <area shape=\"rect\" coords=\"0,0,1,1\" href=\"a.php?x=1&amp;y=&lt;2&gt;&amp;amp;\"  alt=\"caf\xe9 "
         "&eacute;\""
         " OnMouseOver=\"window.status='a &gt; b'; return true\" OnMouseOut=\"window.status=''; return true\">"},
        {"server blocks as written",
         Area(RectShape(0, 0, 1, 1), {{}, "<?php echo \"$u\" ?>?a=\"1\"", "<%= t('x') %>'", "<b", {}}),
         "  <area shape=\"rect\" coords=\"0,0,1,1\" href=\"<?php echo \"$u\" ?>?a=&quot;1&quot;\"  alt=\"&lt;b\""
         " OnMouseOver=\"window.status='<%= t('x') %>\\''; return true\" OnMouseOut=\"window.status=''; return "
         "true\">"},
    };
    // Each mismatch is reported with its case's description.
    for (const auto &c : cases)
        EXPECT_EQ(AreaLine(c.area), c.line) << c.what;
}

TEST(ImageMapWriter, FullPageWithDefaultAreaAndWideBorder)
{
    // With no status text, the circle's line has no mouse handlers.
    const QList<TAreaRec> areas{Area(CircleShape(0, 0, 20, 20), {{}, "c.html", {}, "C", {}})};
    MapMarkupOptions options;
    options.Title = "Velvor Area Wright map file";
    // The spaces in the source are expected unescaped.
    options.ImageSrc = "file:///art/pic one.png";
    options.MapName = "m";
    options.DefaultURL = "home.html";
    options.DefaultTarget = "_top";
    // A large border is expected unchanged as BORDER=300.
    options.Border = 300;
    // FullPage wraps the fragment in html, a head with the title and a generator meta, and a body,
    // with a creator comment between blank lines before the map.
    options.FullPage = true;
    EXPECT_EQ(MapMarkup(areas, options),
              Lines({"<html>", "<head>", "  <title>Velvor Area Wright map file</title>",
                     "  <meta name=\"generator\" content=\"Velvor Area Wright\">", "</head>", "<body>", "",
                     "<!-- Created by Velvor Area Wright (https://velvor.example/) -->", "",
                     "<!-- Beginning of Client Side Image Map -->",
                     "<img src=\"file:///art/pic one.png\" USEMAP=\"#m\" BORDER=300>", "<map name=\"m\">",
                     "  <area shape=\"circle\" coords=\"10,10,10\" href=\"c.html\"  alt=\"C\">",
                     "  <area shape=\"default\" href=\"home.html\" target=\"_top\">", "</map>",
                     "<!-- End of Client Side Image Map -->", "</body>", "</html>"}));
}

TEST(ImageMapWriter, MapValuesAndDefaultArea)
{
    // The options are given by position as title, image source, map name, default URL, default
    // target, border and full page, matching the fields set in the tests above.
    const struct {
        const char *what;
        MapMarkupOptions options;
        QByteArray img;  // second line
        QByteArray map;  // third line
        QByteArray last; // the line before "</map>"
    } cases[] = {
        {"no default link: no default area, even with a target",
         {{}, "p.gif", "m", {}, "_top", 0, false},
         "<img src=\"p.gif\" USEMAP=\"#m\" BORDER=0>",
         "<map name=\"m\">",
         "<map name=\"m\">"},
        {"default link and target cannot leave their attributes",
         {{}, "p.gif", "m", "a.html\" onclick=\"evil()", "_top\"> x='1\r\n", 0, false},
         "<img src=\"p.gif\" USEMAP=\"#m\" BORDER=0>",
         "<map name=\"m\">",
         "  <area shape=\"default\" href=\"a.html&quot; onclick=&quot;evil()\" target=\"_top&quot;&gt; "
         "x='1&#13;&#10;\">"},
        {"source and map name escaped",
         {{}, "p\"q.gif", "my \"map\"", {}, {}, 7, false},
         "<img src=\"p&quot;q.gif\" USEMAP=\"#my &quot;map&quot;\" BORDER=7>",
         "<map name=\"my &quot;map&quot;\">",
         "<map name=\"my &quot;map&quot;\">"},
        {"a negative border is 0",
         {{}, "p.gif", "m", {}, {}, -3, false},
         "<img src=\"p.gif\" USEMAP=\"#m\" BORDER=0>",
         "<map name=\"m\">",
         "<map name=\"m\">"},
    };
    for (const auto &c : cases) {
        // Splitting on LF leaves each line with its CR, and the final CR LF leaves an empty last
        // element, so "</map>" is third from the end and the line before it is fourth; the size
        // check guards these indexes.
        const QByteArrayList lines = MapMarkup({}, c.options).split('\n');
        ASSERT_GE(lines.size(), 5) << c.what;
        EXPECT_EQ(lines[1], c.img + '\r') << c.what;
        EXPECT_EQ(lines[2], c.map + '\r') << c.what;
        EXPECT_EQ(lines[lines.size() - 4], c.last + '\r') << c.what;
        EXPECT_EQ(lines[lines.size() - 3], "</map>\r") << c.what;
    }
}

// ---- the panel's markup ----

namespace {

// Also records, in order, every markup text the panel sends through OnNewHTML.
class PanelMarkupTest : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // Connected after the base SetUp has loaded the picture, so pane holds only markup sent
        // from the test on.
        QObject::connect(&panel, &TAreawrightPanel::OnNewHTML, [this](const QByteArray &html) { pane << html; });
    }
    QByteArrayList pane;
};

} // namespace

// A bare panel without the fixture's picture: even a full-page request returns an empty array and
// sends the no-areas text to the pane.
TEST(PanelMarkup, WithoutAreaListsThePaneSaysSo)
{
    TAreawrightPanel panel;
    QByteArrayList pane;
    QObject::connect(&panel, &TAreawrightPanel::OnNewHTML, [&pane](const QByteArray &html) { pane << html; });
    EXPECT_EQ(panel.BuildMapHTML("t", "p.gif", "m", "d.html", 0, true), QByteArray());
    EXPECT_EQ(pane, QByteArrayList{"No Areas have been created yet."});
}

TEST_F(PanelMarkupTest, EmptyMapGivesThePaneTextButAFullPageStillGetsWritten)
{
    // With a picture but no areas, a fragment request returns empty and sends the no-areas text,
    // yet a full-page request is still returned and sent to the pane.
    EXPECT_EQ(panel.BuildMapHTML({}, "p.gif", "m", {}, 0, false), QByteArray());
    EXPECT_EQ(pane, QByteArrayList{"No Areas have been created yet."});
    const QByteArray page = panel.BuildMapHTML("T", "p.gif", "m", {}, 0, true);
    EXPECT_TRUE(page.contains("<title>T</title>\r\n"));
    EXPECT_TRUE(page.contains("<img src=\"p.gif\" USEMAP=\"#m\" BORDER=0>\r\n<map name=\"m\">\r\n</map>\r\n"));
    EXPECT_TRUE(page.endsWith("</body>\r\n</html>\r\n"));
    EXPECT_EQ(pane.last(), page);
}

TEST_F(PanelMarkupTest, EveryChangeOfTheAreasRefreshesThePaneWithThePanelsValues)
{
    AreaMap &map = panel.Map();
    map.MapName = "nav";
    map.Border = 2;
    map.DefaultURL = "index.html";
    map.DefaultTarget = "_top";
    map.AddRectArea(10, 10, 60, 40, {{}, "a.html", {}, "A", {}});
    ASSERT_EQ(pane.size(), 1);
    // Map name, border and default link come from the AreaMap, and the source is the picture's
    // file name without its folder.
    EXPECT_EQ(pane.last(),
              Lines({"<!-- Beginning of Client Side Image Map -->", "<img src=\"map.png\" USEMAP=\"#nav\" BORDER=2>",
                     "<map name=\"nav\">", "  <area shape=\"rect\" coords=\"10,10,60,40\" href=\"a.html\"  alt=\"A\">",
                     "  <area shape=\"default\" href=\"index.html\" target=\"_top\">", "</map>",
                     "<!-- End of Client Side Image Map -->"}));
    // Changing the alt text and then deleting the only area each send new markup, the deletion
    // giving the no-areas text, so three texts are recorded in all.
    map.SetSelectedIndex(0);
    map.SetSelectedAreaText(atfAlt, "B");
    EXPECT_TRUE(pane.last().contains("alt=\"B\""));
    panel.DeleteSelectedArea();
    EXPECT_EQ(pane.last(), QByteArray("No Areas have been created yet."));
    EXPECT_EQ(pane.size(), 3);
}

TEST_F(PanelMarkupTest, BuildMapHTMLTakesItsArgumentsAndThePanelsTarget)
{
    // The arguments set source, map name, default URL and border, while the target still comes
    // from the map's DefaultTarget.
    panel.Map().AddCircleArea(0, 0, 10, 10);
    panel.Map().DefaultTarget = "_blank";
    const QByteArray page = panel.BuildMapHTML("Test Preview Page", "file:///tmp/map.png", "other", "d.html", 9, true);
    EXPECT_TRUE(page.contains("<img src=\"file:///tmp/map.png\" USEMAP=\"#other\" BORDER=9>\r\n"));
    EXPECT_TRUE(page.contains("  <area shape=\"default\" href=\"d.html\" target=\"_blank\">\r\n"));
    EXPECT_EQ(pane.last(), page);
}
