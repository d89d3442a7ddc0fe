#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapParser.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

using namespace ImageMapParser;

namespace {

TAreawrightParser Parsed(const QByteArray &html)
{
    TAreawrightParser parser;
    parser.ParseMapText(html);
    return parser;
}

QList<int> MapIndexes(const TAreawrightParser &parser)
{
    QList<int> indexes;
    for (const TMapArea &area : parser.Areas())
        indexes << area.MapIndex;
    return indexes;
}

TMapArea AreaRecord(quint8 shapeCode, const QByteArray &coords)
{
    TMapArea area;
    area.ShapeCode = shapeCode;
    area.Coords = coords;
    return area;
}

TAreaGeometry Box(TAreaStyle shape, int x1, int y1, int x2, int y2) { return {shape, {x1, y1, x2, y2}, {}}; }

} // namespace

TEST(ImageMapParser, SortsMapsAndPictures)
{
    const struct {
        const char *what;
        QByteArray html;
        QByteArrayList imageMaps, mapNames, badImages, badMaps;
    } cases[] = {
        {"picture before its map", "<img src=p.gif usemap=#m><map name=m><area></map>", {"m"}, {"m"}, {}, {}},
        {"map before its picture", "<map name=\"m\"></map><p><img usemap=\"#m\">", {"m"}, {"m"}, {}, {}},
        {"every # is dropped", "<img usemap='##m##'><map name=m></map>", {"m"}, {"m"}, {}, {}},
        {"unmatched names, each list in reverse document order",
         "<img usemap=#a><img usemap=#b><img usemap=#ok><map name=x></map><map name=ok></map><map name=y></map>",
         {"ok"}, {"ok"}, {"b", "a"}, {"y", "x"}},
        {"names match without regard to case", "<IMG USEMAP=\"#Nav\"><MAP NAME=\"nav\"></MAP>", {"Nav"}, {"nav"}, {}, {}},
        {"two pictures on one map", "<img usemap=#m><img usemap=#m><map name=m></map>", {"m", "m"}, {"m"}, {}, {}},
        {"pictures without a map reference do not count",
         "<img src=a.gif><img usemap=\"\"><img usemap=#><map name=m></map>", {}, {}, {}, {"m"}},
        {"markup in comments, scripts and unclosed tags is no markup",
         "<!-- <img usemap=#c> --><script>'<map name=s>'</script><map name=m></map><img usemap=#m", {}, {}, {}, {"m"}},
        {"a map without a name", "<map><area></map><img usemap=#m>", {}, {}, {"m"}, {""}},
    };
    for (const auto &c : cases) {
        const TAreawrightParser parser = Parsed(c.html);
        EXPECT_EQ(parser.ImageMaps, c.imageMaps) << c.what;
        EXPECT_EQ(parser.MapNames, c.mapNames) << c.what;
        EXPECT_EQ(parser.BadImages, c.badImages) << c.what;
        EXPECT_EQ(parser.BadMaps, c.badMaps) << c.what;
    }
}

TEST(ImageMapParser, AreasBelongToTheMapTheyFollow)
{
    const TAreawrightParser parser = Parsed(
        "<area shape=rect><img usemap=#m><map name=m><area shape=rect><AREA SHAPE=circle></map>"
        "<map name=n><area><img usemap=#n><area shape=poly>");
    EXPECT_EQ(MapIndexes(parser), (QList<int>{0, 2, 2, 3, 4}));
    ASSERT_EQ(parser.Areas().size(), 5);
    EXPECT_EQ(parser.Areas()[0].OwnerMap, QByteArray());
    EXPECT_EQ(parser.Areas()[1].OwnerMap, QByteArray("m"));
    EXPECT_EQ(parser.Areas()[4].OwnerMap, QByteArray("n"));
    ASSERT_EQ(parser.Images().size(), 2);
    EXPECT_EQ(parser.Images()[0].MapIndex, 1);
    EXPECT_EQ(parser.Images()[1].MapIndex, 4);
}

TEST(ImageMapParser, AreaAttributes)
{
    const TAreawrightParser parser = Parsed(
        "<map name=m><area NAME=n1 Href=\"a.html?x=1&amp;y=2\" alt='Tom &amp; Jerry' target=_top coords=\"1, 2,3,4\""
        " onMouseOver=\"window.status='Hi'; return true\" shape=Rect href=ignored>");
    ASSERT_EQ(parser.Areas().size(), 1);
    const TMapArea &area = parser.Areas()[0];
    EXPECT_EQ(area.Name, QByteArray("n1"));
    EXPECT_EQ(area.Href, QByteArray("a.html?x=1&amp;y=2")); // as written, the first of two
    EXPECT_EQ(area.Alt, QByteArray("Tom &amp; Jerry"));
    EXPECT_EQ(area.Target, QByteArray("_top"));
    EXPECT_EQ(area.Coords, QByteArray("1, 2,3,4"));
    EXPECT_EQ(area.OnMouseOver, QByteArray("window.status='Hi'; return true"));
    EXPECT_EQ(area.ShapeCode, scRect);

    const struct {
        QByteArray shape;
        quint8 code;
    } shapes[] = {{"rect", scRect}, {"RECT", scRect}, {"rectangle", scUnknown}, {"Circle", scCircle},
                  {"poly", scPoly}, {"polygon", scUnknown}, {"default", scDefault}, {"", scUnknown}};
    for (const auto &s : shapes)
        EXPECT_EQ(Parsed("<area shape=\"" + s.shape + "\">").Areas().value(0).ShapeCode, s.code) << s.shape.data();
    EXPECT_EQ(Parsed("<area>").Areas().value(0).ShapeCode, scUnknown);
}

TEST(ImageMapParser, MapImageInfo)
{
    const TAreawrightParser parser = Parsed(
        "<img src=first.gif usemap=#m border=\" 3\"><img src=second.gif usemap=#m border=9>"
        "<map name=m><area shape=rect></map><map name=m><area shape=rect><area></map>" // 3, 4: the last wins
        "<map name=Nav><area shape=rect></map><img src=nav.gif usemap=#nav>"           // 5, 6
        "<img src=d.gif usemap=#d border=2px><map name=d><area shape=default href=home.html><area></map>"
        "<map name=d><area shape=rect></map>"           // after the default: not looked at
        "<img src=e.gif usemap=#e><map name=e></map>"); // a map without areas
    const std::optional<TMapImageInfo> m = parser.GetMapImageInfo("m");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Src, QByteArray("first.gif"));
    EXPECT_EQ(m->Border, 3);
    EXPECT_EQ(m->MapIndex, 4);
    EXPECT_EQ(m->DefaultURL, QByteArray());

    // The sort keeps a map whose name differs from the picture's reference only in case; it is
    // found the same way.
    EXPECT_EQ(parser.ImageMaps, (QByteArrayList{"m", "m", "nav", "d", "e"}));
    const std::optional<TMapImageInfo> nav = parser.GetMapImageInfo("nav");
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->Src, QByteArray("nav.gif"));
    EXPECT_EQ(nav->MapIndex, 5);
    ASSERT_TRUE(parser.GetMapImageInfo("M"));
    EXPECT_EQ(parser.GetMapImageInfo("M")->Src, QByteArray("first.gif"));

    const std::optional<TMapImageInfo> d = parser.GetMapImageInfo("d");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Src, QByteArray("d.gif"));
    EXPECT_EQ(d->Border, 0); // "2px" is no number
    EXPECT_EQ(d->DefaultURL, QByteArray("home.html"));
    EXPECT_EQ(d->MapIndex, 8);

    EXPECT_FALSE(parser.GetMapImageInfo("e"));
    EXPECT_FALSE(parser.GetMapImageInfo("none"));
}

TEST(ImageMapParser, NamesWrittenAlikeWinOverNamesThatDifferInCase)
{
    const TAreawrightParser parser = Parsed(
        "<map name=Products><area shape=rect></map><map name=products><area shape=rect></map>"
        "<img src=lower.gif usemap=#products><img src=upper.gif usemap=#Products>");
    EXPECT_EQ(parser.ImageMaps, (QByteArrayList{"products", "Products"}));
    EXPECT_EQ(parser.GetMapImageInfo("Products")->MapIndex, 1);
    EXPECT_EQ(parser.GetMapImageInfo("Products")->Src, QByteArray("upper.gif"));
    EXPECT_EQ(parser.GetMapImageInfo("products")->MapIndex, 2);
    EXPECT_EQ(parser.GetMapImageInfo("products")->Src, QByteArray("lower.gif"));
    EXPECT_EQ(parser.GetMapImageInfo("PRODUCTS")->MapIndex, 2); // the last of either spelling
}

TEST(ImageMapParser, AreaShapes)
{
    QByteArray manyCoords;
    QList<QPoint> manyPoints;
    for (int i = 0; i < 150; ++i) {
        manyCoords += QByteArray::number(i) + ',' + QByteArray::number(i % 7) + ',';
        manyPoints << QPoint(i, i % 7);
    }
    manyCoords.chop(1);

    const QByteArray huge = "99999999999"; // beyond 32 bits: no number
    const struct {
        const char *what;
        quint8 shape;
        QByteArray coords;
        std::optional<TAreaGeometry> geometry;
    } cases[] = {
        {"rectangle in the order given", scRect, "60,40,10,10", Box(asRectangle, 60, 40, 10, 10)},
        {"rectangle with too few values", scRect, "10,20,30", std::nullopt},
        {"values after the fourth are ignored", scRect, "1,2,3,4,5", Box(asRectangle, 1, 2, 3, 4)},
        {"blanks before a value are allowed, after it give 0", scRect, " 10,\t20,30 , 40",
         Box(asRectangle, 10, 20, 0, 40)},
        {"junk gives 0", scRect, "a,1e3,,-5", Box(asRectangle, 0, 0, 0, -5)},
        {"hexadecimal", scRect, "$10,0x20,+3,-0", Box(asRectangle, 16, 32, 3, 0)},
        {"circle as its box", scCircle, "10,20,30", Box(asCircle, -20, -10, 40, 50)},
        {"circle with too few values", scCircle, "10,20", std::nullopt},
        {"polygon of one point", scPoly, "10,20,30", TAreaGeometry{asPolygon, {}, {{10, 20}}}},
        {"polygon of more than 100 points", scPoly, manyCoords, TAreaGeometry{asPolygon, {}, manyPoints}},
        {"polygon with too few values", scPoly, "1,2", std::nullopt},
        {"coordinates are held near the origin", scRect, "-70000,2147483647," + huge + ",40000",
         Box(asRectangle, -32767, 32767, 0, 32767)},
        {"a huge circle stays within twice the limit", scCircle, "2147483647,-2147483647,2147483647",
         Box(asCircle, 0, -65534, 65534, 0)},
        {"default area has no shape", scDefault, "1,2,3,4", std::nullopt},
        {"unknown shape", scUnknown, "1,2,3,4", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AreaShape(AreaRecord(c.shape, c.coords)), c.geometry) << c.what;
}

TEST(ImageMapParser, ExtractStatusText)
{
    const struct {
        QByteArray value, status;
    } cases[] = {
        {"window.status='Home'; return true", "Home"},
        {"window.status='Next page'; return true", "Next page"},
        {"WINDOW.STATUS='Up';return true", "Up"},
        {"window.status = 'spaced'; return true", "window.status = 'spaced'; return true"},
        {"showMenu('x'); return true", "showMenu('x'); return true"},
        {"window.status='no end", ""},
        {"window.status='a';window.status='b'; return true", "a"},
        {"window.status='x window.Status y'; return true", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractStatusText(c.value), c.status) << c.value.data();
}

TEST(ImageMapParser, LoadsTheAreasOfOneMap)
{
    const TAreawrightParser parser = Parsed(
        "<img usemap=#a src=a.gif><map name=a>"
        "<area shape=rect coords=1,2,3,4 name=r href=r.html alt=R target=_top"
        " onmouseover=\"window.status='Go'; return true\">"
        "<area shape=circle coords=50,50,10 href=c.html>"
        "<area shape=rectangle coords=1,2,3,4>"   // unknown shape: dropped
        "<area shape=circle coords=1,2>"          // too few values: dropped
        "<area shape=default href=home.html target=_blank>"
        "<area shape=poly coords=0,0,10,0,5,5 onmouseover=\"doIt()\">"
        "</map><map name=b><area shape=rect coords=9,9,19,19></map>");
    AreaMap map;
    map.StartEmptyLists();
    map.AddRectArea(0, 0, 1, 1);
    map.DefaultURL = "old.html";
    LoadAreas(parser, 2, map);

    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(static_cast<const TAreaGeometry &>(*map.Area(0)), Box(asRectangle, 1, 2, 3, 4));
    EXPECT_EQ(static_cast<const TAreaTexts &>(*map.Area(0)), (TAreaTexts{"r", "r.html", "Go", "R", "_top"}));
    EXPECT_EQ(static_cast<const TAreaGeometry &>(*map.Area(1)), Box(asCircle, 40, 40, 60, 60));
    EXPECT_EQ(map.Area(1)->Href, QByteArray("c.html"));
    EXPECT_EQ(map.Area(2)->Points, (QList<QPoint>{{0, 0}, {10, 0}, {5, 5}}));
    EXPECT_EQ(map.Area(2)->StatusText, QByteArray("doIt()"));
    EXPECT_EQ(map.DefaultURL, QByteArray("home.html"));
    EXPECT_EQ(map.DefaultTarget, QByteArray("_blank"));
    EXPECT_EQ(map.AreaIndexAtPoint({50, 50}), 1);

    LoadAreas(parser, 3, map);
    ASSERT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Area(0)->Box, (TAreaBox{9, 9, 19, 19}));
}

TEST(ImageMapParser, LoadingStopsAtTheFirstRecordOfAnotherMap)
{
    // Index 2 is the first map m; the second map of that name (index 3) ends the walk.
    const TAreawrightParser parser = Parsed(
        "<area shape=rect coords=0,0,1,1><img usemap=#m><map name=m><area shape=rect coords=2,2,3,3>"
        "<area shape=rect coords=4,4,5,5><map name=m><area shape=rect coords=6,6,7,7>");
    AreaMap map;
    map.StartEmptyLists();
    LoadAreas(parser, 2, map);
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Area(1)->Box, (TAreaBox{4, 4, 5, 5}));
    // The map of that name whose AREA tags come last is the one GetMapImageInfo picks.
    EXPECT_EQ(parser.GetMapImageInfo("m")->MapIndex, 3);

    AreaMap withoutLists;
    LoadAreas(parser, 2, withoutLists);
    EXPECT_EQ(withoutLists.Count(), 0);
    EXPECT_FALSE(withoutLists.HasAreaLists());
}

TEST(ImageMapParser, Files)
{
    TempTree tree;
    PromptRecorder prompts;
    TAreawrightParser parser;
    const QString page = tree.write("page.html", "<img usemap=#m><map name=m><area shape=rect coords=1,2,3,4></map>");
    EXPECT_TRUE(parser.ParseMapHTML(page));
    EXPECT_EQ(parser.ImageMaps, QByteArrayList{"m"});

    // A missing file leaves the results of the last page.
    EXPECT_FALSE(parser.ParseMapHTML(tree.path("missing.html")));
    EXPECT_EQ(parser.ImageMaps, QByteArrayList{"m"});
    EXPECT_TRUE(prompts.prompts().isEmpty());

    // A file that cannot be read is reported and leaves nothing behind to be offered.
    const QString folder = tree.makeDir("folder.html");
    EXPECT_FALSE(parser.ParseMapHTML(folder));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Error);
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(folder)))
        << prompts.prompts()[0].text.toStdString();
    EXPECT_TRUE(parser.ImageMaps.isEmpty());
    EXPECT_TRUE(parser.Areas().isEmpty());
}
