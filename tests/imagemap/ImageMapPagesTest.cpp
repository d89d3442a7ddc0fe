// Real pages with image maps, and every stored page that once upset the reader.
#include "AreaShapes.h"
#include "imagemap/AreaMap.h"
#include "imagemap/ImageMapParser.h"
#include "imagemap/ImageMapWriter.h"

#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

// Resolves a name under the data folder of the source tree. VELVOR_SOURCE_DIR is a string literal
// fixed at build time, so the pages are read in place.
QString DataFolder(const QString &name)
{
    return QStringLiteral(VELVOR_SOURCE_DIR "/tests/imagemap/data/") + name;
}

// Pairs a map's picture information with its loaded areas, so one lookup serves both checks.
struct ReadMap {
    TMapImageInfo info;
    AreaMap areas;
};

// When the lookup fails, the test is marked failed and the returned AreaMap has lists that were
// never started, so it counts no areas and the later count checks fail.
ReadMap ReadMapNamed(const TAreawrightParser &parser, const QByteArray &name)
{
    ReadMap read;
    const std::optional<TMapImageInfo> info = parser.GetMapImageInfo(name);
    EXPECT_TRUE(info) << name.data();
    if (!info)
        return read;
    read.info = *info;
    read.areas.StartEmptyLists();
    ImageMapParser::LoadAreas(parser, info->MapIndex, read.areas);
    return read;
}

// Views one record as its geometry alone, for comparison with shapes built by BoxShape.
const TAreaGeometry &Geometry(const AreaMap &map, int i)
{
    return *map.Area(i);
}
// Views one record as its five texts alone.
const TAreaTexts &Texts(const AreaMap &map, int i)
{
    return *map.Area(i);
}

} // namespace

TEST(ImageMapPages, UpperCaseTagsUnquotedValuesAndUnusableMaps)
{
    TAreawrightParser parser;
    ASSERT_TRUE(parser.ParseMapHTML(DataFolder("pages/several-maps.html")));
    // ImageMaps keeps each reference as the picture spells it and MapNames keeps the matching
    // map's own spelling, so TopNav pairs with topnav.
    EXPECT_EQ(parser.ImageMaps, (QByteArrayList{"TopNav", "side"}));
    EXPECT_EQ(parser.MapNames, (QByteArrayList{"topnav", "side"}));
    // BadImages names references that have no map; BadMaps names maps that no picture uses.
    EXPECT_EQ(parser.BadImages, QByteArrayList{"nowhere"});
    EXPECT_EQ(parser.BadMaps, QByteArrayList{"unused"});

    const ReadMap top = ReadMapNamed(parser, "TopNav");
    EXPECT_EQ(top.info.Src, QByteArray("images/top nav.gif"));
    EXPECT_EQ(top.info.Border, 0);
    EXPECT_EQ(top.info.DefaultURL, QByteArray("sitemap.html"));
    ASSERT_EQ(top.areas.Count(), 4);
    EXPECT_EQ(Geometry(top.areas, 0), BoxShape(asRectangle, 0, 0, 99, 39));
    EXPECT_EQ(Texts(top.areas, 0), (TAreaTexts{{}, "index.html", "Home page", "Home", {}}));
    EXPECT_EQ(Geometry(top.areas, 1), BoxShape(asRectangle, 100, 0, 199, 39));
    EXPECT_EQ(top.areas.Area(1)->Target, QByteArray("_top"));
    // The circle with centre 250,20 and radius 15 becomes the box 235,5 to 265,35.
    EXPECT_EQ(Geometry(top.areas, 2), BoxShape(asCircle, 235, 5, 265, 35)); // "250 ,20,15"
    EXPECT_EQ(top.areas.Area(3)->Points, (QList<QPoint>{{300, 0}, {399, 0}, {399, 39}, {300, 39}}));
    EXPECT_EQ(top.areas.Area(3)->StatusText, QByteArray("return hi('Write to us')"));
    EXPECT_EQ(top.areas.DefaultURL, QByteArray("sitemap.html"));
    EXPECT_EQ(top.areas.DefaultTarget, QByteArray());

    const ReadMap side = ReadMapNamed(parser, "side");
    EXPECT_EQ(side.info.Src, QByteArray("images/side.png"));
    EXPECT_EQ(side.info.Border, 2);
    ASSERT_EQ(side.areas.Count(), 3); // the circle of two values is no area
    EXPECT_EQ(Geometry(side.areas, 0), BoxShape(asRectangle, 0, 0, 50, 50));
    EXPECT_EQ(Geometry(side.areas, 1), BoxShape(asRectangle, 0, 50, 50, 100)); // shape="rectangle"
    EXPECT_EQ(Texts(side.areas, 2), (TAreaTexts{{}, {}, {}, "No link", {}}));
}

TEST(ImageMapPages, MapsBeforeTheirPicturesAndServerBlocksInValues)
{
    TAreawrightParser parser;
    ASSERT_TRUE(parser.ParseMapHTML(DataFolder("pages/map-first.php")));
    // Both spellings are listed, in the order of the pictures, because each one matches a map of
    // its own.
    EXPECT_EQ(parser.ImageMaps, (QByteArrayList{"products", "Products"}));
    EXPECT_TRUE(parser.BadImages.isEmpty() && parser.BadMaps.isEmpty());

    const ReadMap upper = ReadMapNamed(parser, "Products");
    EXPECT_EQ(upper.info.Src, QByteArray("banner.jpg"));
    ASSERT_EQ(upper.areas.Count(), 3);
    // A server block at the start of the href stays as written.
    EXPECT_EQ(Texts(upper.areas, 0),
              (TAreaTexts{{}, "<?php echo $base; ?>/tools.php?id=1&v=2", {}, "Tools \"and\" parts", "_blank"}));
    EXPECT_EQ(Geometry(upper.areas, 1), BoxShape(asCircle, 175, 10, 225, 60));
    // The polygon keeps its closing point, a repeat of the first, as a fourth point.
    EXPECT_EQ(upper.areas.Area(2)->Points, (QList<QPoint>{{300, 10}, {350, 60}, {250, 60}, {300, 10}}));
    EXPECT_EQ(upper.areas.Area(2)->StatusText, QByteArray("Lights & lamps"));

    const ReadMap lower = ReadMapNamed(parser, "products");
    // A src made of a server block is kept as written.
    EXPECT_EQ(lower.info.Src, QByteArray("<?= $img ?>"));
    EXPECT_EQ(lower.info.Border, 1);
    ASSERT_EQ(lower.areas.Count(), 1);
    EXPECT_EQ(lower.areas.Area(0)->Href, QByteArray("second.php"));
}

TEST(ImageMapPages, BrowserReadingOfAnAspPage)
{
    TAreawrightParser parser;
    ASSERT_TRUE(parser.ParseMapHTML(DataFolder("pages/quotes-and-comments.asp")));
    EXPECT_EQ(parser.ImageMaps, QByteArrayList{"shop"});
    // Two maps are named shop, but ImageMaps lists the single picture reference once.
    EXPECT_EQ(parser.MapNames, (QByteArrayList{"shop", "shop"}));

    const ReadMap shop = ReadMapNamed(parser, "shop");
    EXPECT_EQ(shop.info.Src, QByteArray("<%= imgPath %>/shop.gif"));
    ASSERT_EQ(shop.areas.Count(), 4); // the oval is left out, the second map and the stray area unused
    EXPECT_EQ(Geometry(shop.areas, 0), BoxShape(asRectangle, 10, 20, 30, 40));
    // Quotes, angle brackets and server blocks inside texts come through as the page means them.
    EXPECT_EQ(Texts(shop.areas, 0), (TAreaTexts{{}, "javascript:alert('Hello \"friend\"')", ";", "Say <hi>", {}}));
    EXPECT_EQ(Geometry(shop.areas, 1), BoxShape(asCircle, 51, 50, 71, 70));
    EXPECT_EQ(Texts(shop.areas, 1),
              (TAreaTexts{{}, "cart.asp?id=<%= id %>&q=1", "It's <%= count %> items", "Caf&eacute; cart", {}}));
    EXPECT_EQ(shop.areas.Area(2)->Points, (QList<QPoint>{{100, 0}, {150, 0}, {125, 40}}));
    EXPECT_EQ(Geometry(shop.areas, 3), BoxShape(asRectangle, 200, 0, 220, 20));
}

// Every stored page is read, every usable map loaded, written and read again to the same areas.
TEST(ImageMapPages, EveryStoredPageIsReadWhole)
{
    int pages = 0;
    // Walks every file under the data folder, subfolders included.
    QDirIterator it(DataFolder(QString()), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        SCOPED_TRACE(file.toStdString());
        TAreawrightParser parser;
        ASSERT_TRUE(parser.ParseMapHTML(file));
        // Each picture reference with a map is loaded, written out as a page of its own and parsed
        // again.
        for (const QByteArray &name : parser.ImageMaps) {
            AreaMap map;
            map.StartEmptyLists();
            if (const std::optional<TMapImageInfo> info = parser.GetMapImageInfo(name))
                ImageMapParser::LoadAreas(parser, info->MapIndex, map);
            // The map is written for a picture p.gif under the name it was read by, with the
            // loaded default link and target.
            const QByteArray markup = ImageMapWriter::MapMarkup(
                map.Areas(), {{}, "p.gif", name, map.DefaultURL, map.DefaultTarget, 0, true});
            EXPECT_TRUE(markup.endsWith("</html>\r\n"));
            TAreawrightParser again;
            // ParseMapText reads the written markup from memory, so the round trip needs no file.
            again.ParseMapText(markup);
            const ReadMap reread = ReadMapNamed(again, name);
            // ASSERT ends this page's checks at a count mismatch, before areas are compared by
            // index.
            ASSERT_EQ(reread.areas.Count(), map.Count()) << name.data();
            for (int i = 0; i < map.Count(); ++i) {
                EXPECT_EQ(Geometry(reread.areas, i), Geometry(map, i)) << name.data() << " area " << i;
                EXPECT_EQ(Texts(reread.areas, i), Texts(map, i)) << name.data() << " area " << i;
            }
            // The default link must survive the round trip too.
            EXPECT_EQ(reread.areas.DefaultURL, map.DefaultURL);
        }
        ++pages;
    }
    // At least two pages must be found, so an empty or misplaced data folder fails the test
    // instead of passing with nothing read.
    EXPECT_GE(pages, 2);
}
