/*
 * Tests the reader of image-map markup. TAreawrightParser scans a page for pictures with usemap
 * references, for maps and for areas. It sorts the names into matched references, references
 * without a map and unused maps, and gives pictures and maps one shared numbering that each area
 * record carries as its MapIndex. For a name, GetMapImageInfo picks the picture's source and
 * border and a map, preferring an exact spelling over one that differs in case. LoadAreas then
 * turns that map's records into AreaMap entries through AreaShape and ExtractStatusText and
 * reports the areas it leaves out. Most cases feed small pages through ParseMapText and expect
 * what browsers read from the same markup.
 */
#include "imagemap/ImageMapParser.h"
#include "AreaShapes.h"
#include "common/HtmlEntities.h"
#include "imagemap/AreaMap.h"
#include "support/CraftedFiles.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace ImageMapParser;

namespace {

// Parses markup held in memory; the table-driven cases all feed their pages this way.
TAreawrightParser Parsed(const QByteArray &html)
{
    TAreawrightParser parser;
    parser.ParseMapText(html);
    return parser;
}

// Lists each area record's MapIndex in document order; 0 marks an area that stands in no map.
QList<int> MapIndexes(const TAreawrightParser &parser)
{
    QList<int> indexes;
    for (const TMapArea &area : parser.Areas())
        indexes << area.MapIndex;
    return indexes;
}

// A record holding only a shape code and coordinate text, which is all AreaShape needs to derive a
// geometry.
TMapArea AreaRecord(quint8 shapeCode, const QByteArray &coords)
{
    TMapArea area;
    area.ShapeCode = shapeCode;
    area.Coords = coords;
    return area;
}

} // namespace

TEST(ImageMapParser, SortsMapsAndPictures)
{
    // Each case gives a page and four expected lists. ImageMaps holds the references that found a
    // map, in the picture's spelling, and MapNames the matching maps in theirs. BadImages holds
    // references without a map and BadMaps the maps no picture uses, both in reverse document
    // order. Pictures with an empty reference do not count, and neither do tags inside comments,
    // scripts or server-side comments or an unclosed tag at the end.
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
         {"ok"},
         {"ok"},
         {"b", "a"},
         {"y", "x"}},
        {"names match without regard to case",
         "<IMG USEMAP=\"#Nav\"><MAP NAME=\"nav\"></MAP>",
         {"Nav"},
         {"nav"},
         {},
         {}},
        {"two pictures on one map", "<img usemap=#m><img usemap=#m><map name=m></map>", {"m", "m"}, {"m"}, {}, {}},
        {"pictures without a map reference do not count",
         "<img src=a.gif><img usemap=\"\"><img usemap=#><map name=m></map>",
         {},
         {},
         {},
         {"m"}},
        {"markup in comments, scripts and unclosed tags is no markup",
         "<!-- <img usemap=#c> --><script>'<map name=s>'</script><map name=m></map><img usemap=#m",
         {},
         {},
         {},
         {"m"}},
        {"a server-side comment ends at its own closer, not at the expression inside it",
         "<%-- <%= x %> <map name=c></map> --%><img usemap=#c><map name=m></map>",
         {},
         {},
         {"c"},
         {"m"}},
        {"names read as the page means them",
         "<img usemap=\"#a&amp;b\"><map name='a&#38;b'></map>",
         {"a&b"},
         {"a&b"},
         {},
         {}},
        {"a map without a name", "<map><area></map><img usemap=#m>", {}, {}, {"m"}, {""}},
    };
    // Each list is compared whole, so order and duplicates matter as well as membership.
    for (const auto &c : cases) {
        const TAreawrightParser parser = Parsed(c.html);
        EXPECT_EQ(parser.ImageMaps, c.imageMaps) << c.what;
        EXPECT_EQ(parser.MapNames, c.mapNames) << c.what;
        EXPECT_EQ(parser.BadImages, c.badImages) << c.what;
        EXPECT_EQ(parser.BadMaps, c.badMaps) << c.what;
    }
}

// An area belongs to the map it stands in, also after a picture inside that map; before the first
// map and after a map's end tag it belongs to none.
TEST(ImageMapParser, AreasBelongToTheMapTheyStandIn)
{
    // The first area comes before any map, the fifth follows the end tag of m, and the last
    // follows the upper-case end tag of n.
    const TAreawrightParser parser = Parsed(
        "<area shape=rect><img usemap=#m><map name=m><area shape=rect><AREA SHAPE=circle></map><area>"
        "<map name=n><area><img usemap=#n><area shape=poly></MAP>\n<area shape=rect>");
    // Pictures and maps share one numbering from 1: the first picture is 1, map m is 2, map n is 3
    // and the picture inside n is 4. The areas therefore read 0,2,2,0,3,3,0, and the picture
    // inside n does not end that map.
    EXPECT_EQ(MapIndexes(parser), (QList<int>{0, 2, 2, 0, 3, 3, 0}));
    ASSERT_EQ(parser.Areas().size(), 7);
    // OwnerMap repeats the owning map's name and stays empty for areas outside any map.
    EXPECT_EQ(parser.Areas()[0].OwnerMap, QByteArray());
    EXPECT_EQ(parser.Areas()[1].OwnerMap, QByteArray("m"));
    EXPECT_EQ(parser.Areas()[3].OwnerMap, QByteArray());
    EXPECT_EQ(parser.Areas()[5].OwnerMap, QByteArray("n"));
    EXPECT_EQ(parser.Areas()[6].OwnerMap, QByteArray());
    ASSERT_EQ(parser.Images().size(), 2);
    // Pictures hold their own places in the same numbering: the one before m is 1, the one inside
    // n is 4.
    EXPECT_EQ(parser.Images()[0].MapIndex, 1);
    EXPECT_EQ(parser.Images()[1].MapIndex, 4);
}

TEST(ImageMapParser, AreaAttributes)
{
    // Attribute names match without regard to case, and of the two href attributes only the first
    // counts.
    const TAreawrightParser parser = Parsed(
        "<map name=m><area NAME=n1 Href=\"a.html?x=1&amp;y=2\" alt='Tom &amp; Jerry' target=_top coords=\"1, 2,3,4\""
        " onMouseOver=\"window.status='Hi'; return true\" shape=Rect href=ignored>");
    ASSERT_EQ(parser.Areas().size(), 1);
    const TMapArea &area = parser.Areas()[0];
    EXPECT_EQ(area.Name, QByteArray("n1"));
    EXPECT_EQ(area.Href, QByteArray("a.html?x=1&y=2")); // as the page means it, the first of two
    EXPECT_EQ(area.Alt, QByteArray("Tom & Jerry"));
    EXPECT_EQ(area.Target, QByteArray("_top"));
    // Coordinates and the mouse-over script stay as written; numbers and status text are taken
    // from them by AreaShape and ExtractStatusText, which are tested below.
    EXPECT_EQ(area.Coords, QByteArray("1, 2,3,4"));
    EXPECT_EQ(area.OnMouseOver, QByteArray("window.status='Hi'; return true"));
    EXPECT_EQ(area.ShapeCode, scRect);

    // Shape names match in full or short form, ignoring case and surrounding blanks, after
    // references are decoded. An empty value means a rectangle, and anything else, such as rec or
    // circles, is unknown. Shape keeps the decoded text whatever the code.
    const struct {
        QByteArray shape;
        quint8 code;
    } shapes[] = {{"rect", scRect},    {"RECT", scRect},       {"Rectangle", scRect},  {"Circle", scCircle},
                  {"circ", scCircle},  {"CIRC", scCircle},     {"poly", scPoly},       {"POLYGON", scPoly},
                  {" poly ", scPoly},  {"default", scDefault}, {"DeFault", scDefault}, {"", scRect},
                  {"oval", scUnknown}, {"rec", scUnknown},     {"circles", scUnknown}, {"r&#101;ct", scRect}};
    for (const auto &s : shapes) {
        const TMapArea area = Parsed("<area shape=\"" + s.shape + "\">").Areas().value(0);
        EXPECT_EQ(area.ShapeCode, s.code) << s.shape.data();
        EXPECT_EQ(area.Shape, HtmlEntities::decode(s.shape)) << s.shape.data();
    }
    // An area without a shape attribute is a rectangle too.
    EXPECT_EQ(Parsed("<area>").Areas().value(0).ShapeCode, scRect);
}

TEST(ImageMapParser, MapImageInfo)
{
    // Places in this page: pictures 1 and 2, maps m at 3 and 4, Nav at 5, picture nav at 6,
    // picture d at 7, maps d at 8 and 9, picture e at 10 and map e at 11.
    const TAreawrightParser parser = Parsed(
        "<img src=first.gif usemap=#m border=\" 3\"><img src=second.gif usemap=#m border=9>"
        "<map name=m><area shape=rect></map><map name=m><area shape=rect><area></map>" // 3, 4: the first wins
        "<map name=Nav><area shape=rect></map><img src=nav.gif usemap=#nav>"           // 5, 6
        "<img src=d.gif usemap=#d border=2px><map name=d><area shape=default href=home.html><area></map>"
        "<map name=d><area shape=rect></map>"           // after the default: not looked at
        "<img src=e.gif usemap=#e><map name=e></map>"); // a map without areas
    const std::optional<TMapImageInfo> m = parser.GetMapImageInfo("m");
    ASSERT_TRUE(m);
    // Of the two pictures on m, the first supplies src and border, and its border value of a blank
    // and 3 reads as 3.
    EXPECT_EQ(m->Src, QByteArray("first.gif"));
    EXPECT_EQ(m->Border, 3);
    // Of the two maps named m, the first, at 3, is chosen.
    EXPECT_EQ(m->MapIndex, 3);
    // Map m has no default area, so it has no default link.
    EXPECT_EQ(m->DefaultURL, QByteArray());

    // The sort keeps a map whose name differs from the picture's reference only in case; it is
    // found the same way.
    EXPECT_EQ(parser.ImageMaps, (QByteArrayList{"m", "m", "nav", "d", "e"}));
    const std::optional<TMapImageInfo> nav = parser.GetMapImageInfo("nav");
    ASSERT_TRUE(nav);
    EXPECT_EQ(nav->Src, QByteArray("nav.gif"));
    EXPECT_EQ(nav->MapIndex, 5);
    // The lookup ignores case, so M finds the same first picture as m.
    ASSERT_TRUE(parser.GetMapImageInfo("M"));
    EXPECT_EQ(parser.GetMapImageInfo("M")->Src, QByteArray("first.gif"));

    const std::optional<TMapImageInfo> d = parser.GetMapImageInfo("d");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Src, QByteArray("d.gif"));
    EXPECT_EQ(d->Border, 2); // the leading number, as browsers read it
    // The default link is the href of map d's default area.
    EXPECT_EQ(d->DefaultURL, QByteArray("home.html"));
    // Map d is the first of the two maps of that name, at place 8.
    EXPECT_EQ(d->MapIndex, 8);

    // A map with no areas gives no information, just as a name with no map at all.
    EXPECT_FALSE(parser.GetMapImageInfo("e"));
    EXPECT_FALSE(parser.GetMapImageInfo("none"));
}

TEST(ImageMapParser, NamesWrittenAlikeWinOverNamesThatDifferInCase)
{
    const TAreawrightParser parser = Parsed(
        "<map name=Products><area shape=rect></map><map name=products><area shape=rect></map>"
        "<img src=lower.gif usemap=#products><img src=upper.gif usemap=#Products>");
    // ImageMaps lists the picture references in document order.
    EXPECT_EQ(parser.ImageMaps, (QByteArrayList{"products", "Products"}));
    // Each spelling finds the map written exactly like it, although Products would also match the
    // later map if case were ignored, and products the earlier one.
    EXPECT_EQ(parser.GetMapImageInfo("Products")->MapIndex, 1);
    EXPECT_EQ(parser.GetMapImageInfo("Products")->Src, QByteArray("upper.gif"));
    EXPECT_EQ(parser.GetMapImageInfo("products")->MapIndex, 2);
    EXPECT_EQ(parser.GetMapImageInfo("products")->Src, QByteArray("lower.gif"));
    EXPECT_EQ(parser.GetMapImageInfo("PRODUCTS")->MapIndex, 1); // the first of either spelling
}

TEST(ImageMapParser, AreaShapes)
{
    // Builds 150 pairs i,i%7 joined by commas and chops the trailing comma, to show that polygons
    // are not cut at 100 points.
    QByteArray manyCoords;
    QList<QPoint> manyPoints;
    for (int i = 0; i < 150; ++i) {
        manyCoords += QByteArray::number(i) + ',' + QByteArray::number(i % 7) + ',';
        manyPoints << QPoint(i, i % 7);
    }
    manyCoords.chop(1);

    const QByteArray huge = "99999999999"; // beyond 32 bits
    // Values are separated by runs of blanks, commas and semicolons. Each value reads its leading
    // number, rounded half away from zero, so 10.5 gives 11 and -.5 gives -1. A value without a
    // number counts as 0, but no shape comes from values none of which holds a number. Coordinates
    // are held to -32767..32767, so -70000 becomes -32767, and a number beyond any double reads as
    // 0.
    const struct {
        const char *what;
        quint8 shape;
        QByteArray coords;
        std::optional<TAreaGeometry> geometry;
    } cases[] = {
        {"rectangle in the order given", scRect, "60,40,10,10", BoxShape(asRectangle, 60, 40, 10, 10)},
        {"rectangle with too few values", scRect, "10,20,30", std::nullopt},
        {"values after the fourth are ignored", scRect, "1,2,3,4,5", BoxShape(asRectangle, 1, 2, 3, 4)},
        {"blanks and commas around values", scRect, "10 ,20, 30 , 40", BoxShape(asRectangle, 10, 20, 30, 40)},
        {"blanks alone separate", scRect, "10 20\t30\n40", BoxShape(asRectangle, 10, 20, 30, 40)},
        {"runs of separators count once", scRect, ",, 1,,2 ;3; ,4,", BoxShape(asRectangle, 1, 2, 3, 4)},
        {"decimals rounded", scRect, "10.5,20.7,30.2,40.9", BoxShape(asRectangle, 11, 21, 30, 41)},
        {"junk after a number ends it", scRect, "10px,20.5.5,3e1x,0x20", BoxShape(asRectangle, 10, 21, 30, 0)},
        {"a value without a number is 0", scRect, "a,$10,-,-0", BoxShape(asRectangle, 0, 0, 0, 0)},
        {"values none of which holds a number make no shape", scRect, "x,y,z,w", std::nullopt},
        {"signs, fractions and exponents", scRect, "+3,-.5,.5e1,1e-2", BoxShape(asRectangle, 3, -1, 5, 0)},
        {"an exponent without digits is junk", scRect, "5e,5e+,7.,2E1", BoxShape(asRectangle, 5, 5, 7, 20)},
        {"triangle among blanks", scPoly, " 1 , 2 , 3 , 4 , 5 , 6 ",
         TAreaGeometry{asPolygon, {}, {{1, 2}, {3, 4}, {5, 6}}}},
        {"circle as its box", scCircle, "10,20,30", BoxShape(asCircle, -20, -10, 40, 50)},
        {"circle with too few values", scCircle, "10,20", std::nullopt},
        {"polygon of one point", scPoly, "10,20,30", std::nullopt},
        {"polygon of two points and a half", scPoly, "1,2,3,4,5", std::nullopt},
        {"circle of negative radius", scCircle, "10,20,-1", std::nullopt},
        {"circle of no radius is a point", scCircle, "10,20,0", BoxShape(asCircle, 10, 20, 10, 20)},
        {"polygon of more than 100 points", scPoly, manyCoords, TAreaGeometry{asPolygon, {}, manyPoints}},
        {"polygon with too few values", scPoly, "1,2", std::nullopt},
        {"coordinates are held near the origin", scRect, "-70000,2147483647," + huge + ",40000",
         BoxShape(asRectangle, -32767, 32767, 32767, 32767)},
        {"a number beyond any double is 0", scRect, "1e999,-1e999,1e308,1", BoxShape(asRectangle, 0, 0, 32767, 1)},
        {"a huge circle stays within twice the limit", scCircle, "2147483647,-2147483647,2147483647",
         BoxShape(asCircle, 0, -65534, 65534, 0)},
        {"default area has no shape", scDefault, "1,2,3,4", std::nullopt},
        {"unknown shape", scUnknown, "1,2,3,4", std::nullopt},
    };
    // A circle becomes its box, centre minus and plus radius, so 10,20,30 gives -20,-10 to 40,50.
    // A huge circle clamps to centre 32767,-32767 with radius 32767 and gives 0,-65534 to 65534,0.
    // A negative radius, fewer than three values, a polygon of fewer than three full points, a
    // default area or an unknown shape give no geometry.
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
        {"window.status=';'; return true", ";"},
        {"window.status='a\\';b'; return true", "a';b"},
        {"window.status='C:\\\\x \\t\\n'", "C:\\x \t\n"},
        {"window.status='Home' ; return true", "Home"},
        {"window.status='a' + b; return true", ""},
        {"window.status='<?= 'it' ?>s'; return true", "<?= 'it' ?>s"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractStatusText(c.value), c.status) << c.value.data();
}

TEST(ImageMapParser, LoadsTheAreasOfOneMap)
{
    // Picture a is 1, map a is 2 and map b is 3 in the shared numbering.
    const TAreawrightParser parser = Parsed("<img usemap=#a src=a.gif><map name=a>"
                                            "<area shape=rect coords=1,2,3,4 name=r href=r.html alt=R target=_top"
                                            " onmouseover=\"window.status='Go'; return true\">"
                                            "<area shape=circle coords=50,50,10 href=c.html>"
                                            "<area shape=oval coords=1,2,3,4>" // unknown shape: dropped
                                            "<area shape=circle coords=1,2>"   // too few values: dropped and named
                                            "<area shape=default href=home.html target=_blank>"
                                            "<area shape=poly coords=0,0,10,0,5,5 onmouseover=\"doIt()\">"
                                            "</map><map name=b><area shape=rect coords=9,9,19,19></map>");
    AreaMap map;
    map.StartEmptyLists();
    // An area already in the map and an old default link show that loading replaces both.
    map.AddRectArea(0, 0, 1, 1);
    map.DefaultURL = "old.html";
    // Skipped areas are placed by counting from 1 among the map's records, so the oval is the
    // third and the two-value circle the fourth.
    const TSkippedAreas skipped = LoadAreas(parser, 2, map);
    // Each left out by its place among the map's areas.
    EXPECT_EQ(skipped.UnknownShapes, (QList<TSkippedArea>{{3, "oval", {}, {}}}));
    EXPECT_EQ(skipped.WithoutShape, (QList<TSkippedArea>{{4, "circle", {}, {}}}));

    // Of the six records, the oval and the short circle are skipped and the default area sets the
    // defaults instead of becoming an area, which leaves three.
    ASSERT_EQ(map.Count(), 3);
    EXPECT_EQ(static_cast<const TAreaGeometry &>(*map.Area(0)), BoxShape(asRectangle, 1, 2, 3, 4));
    // The mouse-over in the window.status form gives its string, Go, as the status text.
    EXPECT_EQ(static_cast<const TAreaTexts &>(*map.Area(0)), (TAreaTexts{"r", "r.html", "Go", "R", "_top"}));
    // The circle at 50,50 with radius 10 becomes the box 40,40 to 60,60.
    EXPECT_EQ(static_cast<const TAreaGeometry &>(*map.Area(1)), BoxShape(asCircle, 40, 40, 60, 60));
    EXPECT_EQ(map.Area(1)->Href, QByteArray("c.html"));
    EXPECT_EQ(map.Area(2)->Points, (QList<QPoint>{{0, 0}, {10, 0}, {5, 5}}));
    // A mouse-over script of any other form is taken whole.
    EXPECT_EQ(map.Area(2)->StatusText, QByteArray("doIt()"));
    EXPECT_EQ(map.DefaultURL, QByteArray("home.html"));
    // The default area's href and target replace the earlier default link.
    EXPECT_EQ(map.DefaultTarget, QByteArray("_blank"));
    // The loaded shapes take part in hit testing at once: (50,50), the circle's centre, finds area
    // 1.
    EXPECT_EQ(map.AreaIndexAtPoint({50, 50}), 1);

    // Loading map b replaces all three areas with its one rectangle.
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
    // Only the two areas that carry index 2 are kept; the next map ends the walk even though it
    // shares the name.
    LoadAreas(parser, 2, map);
    ASSERT_EQ(map.Count(), 2);
    EXPECT_EQ(map.Area(1)->Box, (TAreaBox{4, 4, 5, 5}));
    // The first map of that name is the one GetMapImageInfo picks, as browsers pick it.
    EXPECT_EQ(parser.GetMapImageInfo("m")->MapIndex, 2);

    // A map whose lists were never started takes nothing and stays unstarted.
    AreaMap withoutLists;
    LoadAreas(parser, 2, withoutLists);
    EXPECT_EQ(withoutLists.Count(), 0);
    EXPECT_FALSE(withoutLists.HasAreaLists());
}

// A crafted page of 200,000 pictures, each with a map left open in the one before, every tenth
// with an area. Finding the map of every picture once took minutes (each look-up walked every map,
// picture and area); the deadline only tells that from a slow machine.
TEST(ImageMapParser, EveryMapOfAPageOfManyNestedMapsIsFoundAtOnce)
{
    // Every tenth map holds an area, so 20000 maps are usable.
    constexpr int maps = 200000;
    const QByteArray page = CraftedFiles::PageOfNestedMaps(maps);
    QElapsedTimer clock;
    // The clock covers parsing plus looking up and loading every map, so a lookup that scans the
    // whole page for each name shows up against the deadline.
    clock.start();
    const TAreawrightParser parser = Parsed(page);
    int found = 0;
    qsizetype areas = 0;
    // ImageMaps lists every picture reference, and those whose map has no area are skipped.
    for (const QByteArray &name : parser.ImageMaps) {
        const std::optional<TMapImageInfo> info = parser.GetMapImageInfo(name);
        if (!info)
            continue;
        ++found;
        AreaMap map;
        map.StartEmptyLists();
        LoadAreas(parser, info->MapIndex, map);
        areas += map.Count();
    }
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_EQ(parser.ImageMaps.size(), maps);
    EXPECT_EQ(found, maps / 10); // a map without an area is none
    EXPECT_EQ(areas, maps / 10);
    // Map names here follow the pattern M and a number, and picture sources p, the number and
    // .gif.
    const std::optional<TMapImageInfo> last = parser.GetMapImageInfo("M199990");
    ASSERT_TRUE(last);
    // Pictures and maps share one numbering, so the map of picture 199990 sits at 2 × 199990 + 2 =
    // 399982.
    EXPECT_EQ(last->MapIndex, 2 * 199990 + 2);
    EXPECT_EQ(last->Src, QByteArray("p199990.gif"));
}

TEST(ImageMapParser, Files)
{
    TempTree tree;
    // prompts() gives the prompts shown while the recorder exists, so the test can count them.
    PromptRecorder prompts;
    TAreawrightParser parser;
    const QString page = tree.write("page.html", "<img usemap=#m><map name=m><area shape=rect coords=1,2,3,4></map>");
    EXPECT_TRUE(parser.ParseMapHTML(page));
    EXPECT_EQ(parser.ImageMaps, QByteArrayList{"m"});

    // A missing file leaves the results of the last page.
    EXPECT_FALSE(parser.ParseMapHTML(tree.path("missing.html")));
    EXPECT_EQ(parser.ImageMaps, QByteArrayList{"m"});
    // A missing file is not reported, so no prompt is recorded.
    EXPECT_TRUE(prompts.prompts().isEmpty());

    // A file that cannot be read is reported and leaves nothing behind to be offered.
    const QString folder = tree.makeDir("folder.html");
    EXPECT_FALSE(parser.ParseMapHTML(folder));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Error);
    // The error text begins with the quoted path; anything after it is not pinned.
    EXPECT_TRUE(prompts.prompts()[0].text.startsWith(QStringLiteral("Cannot open file \"%1\".").arg(folder)))
        << prompts.prompts()[0].text.toStdString();
    // Unlike the missing file above, an unreadable one empties the results.
    EXPECT_TRUE(parser.ImageMaps.isEmpty());
    EXPECT_TRUE(parser.Areas().isEmpty());
}

namespace {

// The areas of map m in a page that shows a.png with that map, and the shapes left out.
struct LoadedMap {
    // Set once GetMapImageInfo finds map m; the other fields stay empty otherwise.
    bool found = false;
    QList<TAreaGeometry> areas;
    QList<TAreaTexts> texts;
    QByteArray defaultUrl;
    // The areas LoadAreas left out, sorted by reason.
    TSkippedAreas skipped;
};

LoadedMap LoadMapM(const QByteArray &fragment)
{
    // Every fragment comes after a picture a.png that uses #m, so only the fragment decides
    // whether map m is found.
    const TAreawrightParser parser = Parsed("<img src=a.png usemap=\"#m\">" + fragment);
    LoadedMap loaded;
    const std::optional<TMapImageInfo> info = parser.GetMapImageInfo("m");
    if (!info)
        return loaded;
    loaded.found = true;
    AreaMap map;
    map.StartEmptyLists();
    loaded.skipped = LoadAreas(parser, info->MapIndex, map);
    // Each record is copied twice, once sliced to its geometry and once to its texts, so the cases
    // can compare either half alone.
    for (const TAreaRec &area : map.Areas()) {
        loaded.areas << area;
        loaded.texts << area;
    }
    loaded.defaultUrl = map.DefaultURL;
    return loaded;
}

// Keeps only the shape text of each skipped area, as written in the page.
QByteArrayList ShapesOf(const QList<TSkippedArea> &areas)
{
    QByteArrayList shapes;
    for (const TSkippedArea &area : areas)
        shapes << area.Shape;
    return shapes;
}

} // namespace

// Map fragments as real pages write them, read the way browsers read them.
TEST(ImageMapParser, MapFragmentsGiveTheAreasBrowsersShow)
{
    // Unknown shape names go to UnknownShapes. Known shapes whose coordinates give no geometry go
    // to WithoutShape, so a rectangle of non-numbers is left out instead of placed at the origin.
    // For example, Circ with 5,5,1 becomes 4,4 to 6,6, and -1,+2,.5,4e0 becomes -1,2 to 1,4.
    const struct {
        const char *what;
        QByteArray fragment;
        QList<TAreaGeometry> areas;
        QByteArrayList unknownShapes;
        // It defaults to empty, so the cases that leave no shapeless area can omit it.
        QByteArrayList withoutShape = {};
    } cases[] = {
        {"blanks around commas",
         "<map name=m><area shape=rect coords=\"10 ,20, 30 , 40\"></map>",
         {BoxShape(asRectangle, 10, 20, 30, 40)},
         {}},
        {"a triangle among blanks",
         "<map name=m><area shape=poly coords=\" 1 , 2 , 3 , 4 , 5 , 6 \"></map>",
         {PolygonShape({{1, 2}, {3, 4}, {5, 6}})},
         {}},
        {"blanks as separators",
         "<map name=m><area shape=rect coords=\"10 20 30 40\"></map>",
         {BoxShape(asRectangle, 10, 20, 30, 40)},
         {}},
        {"decimals rounded",
         "<map name=m><area shape=rect coords=\"10.5,20.7,30.2,40.9\"></map>",
         {BoxShape(asRectangle, 11, 21, 30, 41)},
         {}},
        {"junk after a number ends it",
         "<map name=m><area shape=circle coords=\"50px,50px,10px\"></map>",
         {BoxShape(asCircle, 40, 40, 60, 60)},
         {}},
        {"shape names ignoring case, long and short",
         "<map name=m><area shape=RECTANGLE coords=0,0,1,1><area shape=Circ coords=5,5,1>"
         "<area shape=POLYGON coords=0,0,2,0,1,1><area shape=CIRCLE coords=5,5,2><AREA SHAPE=Poly "
         "COORDS=1,1,2,2,3,3></map>",
         {BoxShape(asRectangle, 0, 0, 1, 1), BoxShape(asCircle, 4, 4, 6, 6), PolygonShape({{0, 0}, {2, 0}, {1, 1}}),
          BoxShape(asCircle, 3, 3, 7, 7), PolygonShape({{1, 1}, {2, 2}, {3, 3}})},
         {}},
        {"no shape is a rectangle",
         "<map name=m><area coords=1,2,3,4><area shape=\"\" coords=5,6,7,8></map>",
         {BoxShape(asRectangle, 1, 2, 3, 4), BoxShape(asRectangle, 5, 6, 7, 8)},
         {}},
        {"unknown shapes are left out and named",
         "<map name=m><area shape=oval coords=1,1,5,5><area shape=rect coords=1,2,3,4><area shape=Star coords=1,1,2,2>"
         "<area shape=oval coords=0,0,9,9></map>",
         {BoxShape(asRectangle, 1, 2, 3, 4)},
         {"oval", "Star", "oval"}},
        {"coordinates that are no numbers are left out and named, not loaded at the origin",
         "<map name=m><area shape=rect coords=\"x,y,z,w\"><area shape=circle coords=r,r,r>"
         "<area shape=poly coords=\"one,two,three,four,five,six\"><area shape=rect coords=\"-1,+2,.5,4e0\"></map>",
         {BoxShape(asRectangle, -1, 2, 1, 4)},
         {},
         {"rect", "circle", "poly"}},
        {"too few coordinates are left out and named",
         "<map name=m><area shape=rect coords=1,2,3><area shape=circle><area coords=1,2></map>",
         {},
         {},
         {"rect", "circle", "rect"}},
        {"degenerate polygons and circles are left out and named, as browsers ignore them",
         "<map name=m><area shape=poly coords=1,2,3,4><area shape=Polygon coords=1,2,3,4,5>"
         "<area shape=circle coords=5,5,-2><area shape=circle coords=5,5,2><area shape=poly coords=0,0,4,0,2,2></map>",
         {BoxShape(asCircle, 3, 3, 7, 7), PolygonShape({{0, 0}, {4, 0}, {2, 2}})},
         {},
         {"poly", "Polygon", "circle"}},
        {"of two maps with one name the first is used",
         "<map name=m><area coords=1,1,2,2></map><map name=m><area coords=3,3,4,4><area coords=5,5,6,6></map>",
         {BoxShape(asRectangle, 1, 1, 2, 2)},
         {}},
        {"a map named exactly as the picture's reference wins over an earlier one differing in case",
         "<map name=M><area coords=1,1,2,2></map><map name=m><area coords=3,3,4,4></map>",
         {BoxShape(asRectangle, 3, 3, 4, 4)},
         {}},
        {"an area after the map's end tag belongs to no map",
         "<map name=m><area coords=1,1,2,2></map>\n<area coords=3,3,4,4><area shape=default href=x.html>",
         {BoxShape(asRectangle, 1, 1, 2, 2)},
         {}},
        {"a picture inside the map does not split it",
         "<map name=m><area coords=1,1,2,2><img src=b.png usemap=#m><area coords=3,3,4,4></map>",
         {BoxShape(asRectangle, 1, 1, 2, 2), BoxShape(asRectangle, 3, 3, 4, 4)},
         {}},
        {"a map inside a server-side comment is no map",
         "<%-- old: <%= oldMenu() %> <map name=m><area coords=9,9,9,9></map> --%>"
         "<map name=m><area coords=1,1,2,2></map>",
         {BoxShape(asRectangle, 1, 1, 2, 2)},
         {}},
    };
    for (const auto &c : cases) {
        const LoadedMap loaded = LoadMapM(c.fragment);
        EXPECT_TRUE(loaded.found) << c.what;
        EXPECT_EQ(loaded.areas, c.areas) << c.what;
        EXPECT_EQ(ShapesOf(loaded.skipped.UnknownShapes), c.unknownShapes) << c.what;
        EXPECT_EQ(ShapesOf(loaded.skipped.WithoutShape), c.withoutShape) << c.what;
    }

    // Nothing to load: an empty first map (also when a map differing in case has areas), a map
    // only inside a server-side comment, areas only after the end tag.
    for (const QByteArray fragment : {QByteArray("<map name=m></map><map name=m><area coords=1,1,2,2></map>"),
                                      QByteArray("<map name=M><area coords=1,1,2,2></map><map name=m></map>"),
                                      QByteArray("<%-- <map name=m><area coords=1,1,2,2></map> <%= x %> --%>"),
                                      QByteArray("<map name=m></map><area coords=1,1,2,2>")})
        EXPECT_FALSE(LoadMapM(fragment).found) << fragment.data();

    // The default link comes from the first map of the name.
    EXPECT_EQ(LoadMapM("<map name=m><area shape=DEFAULT href=a.html></map><map name=m><area shape=default href=b.html>")
                  .defaultUrl,
              QByteArray("a.html"));
}

// Texts of areas as the page means them: references decoded, the status text taken from its
// script string.
TEST(ImageMapParser, AreaTextsAsThePageMeansThem)
{
    // The references &amp;, &quot;, &lt;, &gt; and numeric ones are decoded, while &eacute; stays
    // as written. Inside a server block references are kept, and after it they are decoded again.
    const struct {
        QByteArray attributes;
        TAreaTexts texts; // Name, Href, StatusText, Alt, Target
    } cases[] = {
        {"href=\"javascript:alert('x')\" alt='Tom &amp; &quot;Jerry&quot;'",
         {{}, "javascript:alert('x')", {}, "Tom & \"Jerry\"", {}}},
        {"href=\"a.php?x=1&amp;y=&lt;2&gt;\" alt=\"caf&eacute;\"", {{}, "a.php?x=1&y=<2>", {}, "caf&eacute;", {}}},
        {"onmouseover=\"window.status=';'; return true\"", {{}, {}, ";", {}, {}}},
        {"onmouseover=\"window.status='it\\'s'; return true\"", {{}, {}, "it's", {}, {}}},
        {"onmouseover=\"window.status='a\\';b &quot;c&quot;'; return true\"", {{}, {}, "a';b \"c\"", {}, {}}},
        {"onmouseover=\"window.status='say &#39;hi&#39;'; return true\"", {{}, {}, {}, {}, {}}},
        {"onmouseover=\"window.status='<?= $tip ?>'; return true\"", {{}, {}, "<?= $tip ?>", {}, {}}},
        {"href=\"<?php echo \"a&amp;b\" ?>&amp;c\" name=\"n&#10;m\" target=_top",
         {"n\nm", "<?php echo \"a&amp;b\" ?>&c", {}, {}, "_top"}},
    };
    for (const auto &c : cases) {
        // Each case is one rectangle inside map m, so only the texts vary.
        const LoadedMap loaded = LoadMapM("<map name=m><area coords=1,1,2,2 " + c.attributes + "></map>");
        ASSERT_EQ(loaded.texts.size(), 1) << c.attributes.data();
        // In the &#39; case the decoded quote closes the status string after say, and what follows
        // is no statement end, so the status is empty; a backslash-escaped quote instead stays in
        // the text.
        EXPECT_EQ(loaded.texts[0], c.texts) << c.attributes.data();
    }
}

// A map written inside an element whose content browsers take as text is no map: the real map
// after it is the one used.
TEST(ImageMapParser, MapsInTextElementsAreNotRead)
{
    // Wherever the fake map were read, its area 9,9 to 19,19 would be loaded instead of, or
    // beside, the real 1,1 to 2,2.
    const QByteArray fake = "<map name=m><area coords=9,9,19,19></map>";
    const QByteArray real = "<map name=m><area coords=1,1,2,2></map>";
    // The text elements are textarea, xmp, title, noembed, iframe, noscript and noframes, matched
    // ignoring case. Only their own end tag closes them, a self-closed textarea holds nothing, and
    // listing content is ordinary markup.
    const struct {
        const char *name;
        QByteArray page;
        QList<TAreaGeometry> areas;
    } cases[] = {
        {"textarea", "<textarea>" + fake + "</textarea>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"xmp", "<XMP>" + fake + "</XMP>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"title", "<title>" + fake + "</title>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"noembed", "<noembed>" + fake + "</noembed>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"iframe", "<iframe src=x.html>" + fake + "</iframe>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"noscript", "<noscript>" + fake + "</noscript>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"noframes", "<noframes>" + fake + "</noframes>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"an end tag of another element does not end the text",
         "<textarea></xmp>" + fake + "</textarea>" + real,
         {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"a map's end tag in text does not end the real map",
         "<map name=m><area coords=1,1,2,2><textarea></map></textarea><area coords=3,3,4,4></map>",
         {BoxShape(asRectangle, 1, 1, 2, 2), BoxShape(asRectangle, 3, 3, 4, 4)}},
        {"a self-closed textarea holds nothing", "<textarea/>" + real, {BoxShape(asRectangle, 1, 1, 2, 2)}},
        {"listing content is markup", "<listing>" + real + "</listing>", {BoxShape(asRectangle, 1, 1, 2, 2)}},
    };
    for (const auto &c : cases) {
        const LoadedMap loaded = LoadMapM(c.page);
        EXPECT_TRUE(loaded.found) << c.name;
        EXPECT_EQ(loaded.areas, c.areas) << c.name;
    }
    // A map only in text, or after plaintext, which no end tag closes, is none.
    EXPECT_FALSE(LoadMapM("<textarea>" + fake + "</textarea>").found);
    // After plaintext nothing is markup again, its own end tag included, so the real map is never
    // seen.
    EXPECT_FALSE(LoadMapM("<plaintext></plaintext>" + real).found);
    // The picture inside the textarea is not counted, so only m is reported, as a picture without
    // a map.
    EXPECT_EQ(Parsed("<img usemap=#m><textarea><img usemap=#t></textarea>").BadImages, QByteArrayList{"m"});
}

// Border values as browsers read them: the leading number.
TEST(ImageMapParser, BorderIsTheLeadingNumber)
{
    // Leading blanks are skipped and one sign is read. Digits stop at the first other character,
    // so 5.9 gives 5 and 0x20 gives 0. A value without digits gives 0, and values past the int
    // range are held at 2147483647.
    const struct {
        QByteArray border;
        int value;
    } cases[] = {
        {"2", 2},    {"2 ", 2},  {" 3", 3}, {"3px", 3}, {"+4", 4},  {"5.9", 5},
        {"0x20", 0}, {"$10", 0}, {"px", 0}, {"", 0},    {"-1", -1}, {"99999999999", 2147483647},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextToInt(c.border), c.value) << '"' << c.border.data() << '"';
        const TAreawrightParser parser = Parsed("<img src=a.gif usemap=#m border=\"" + c.border
                                                + "\"><map name=m><area coords=1,1,2,2></map>");
        // The same text as a border attribute gives the same number through GetMapImageInfo.
        EXPECT_EQ(parser.GetMapImageInfo("m")->Border, c.value) << '"' << c.border.data() << '"';
    }
}
