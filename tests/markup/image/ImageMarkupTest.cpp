/*
 * Drives the image markup helpers through tables of cases. BuildImageMarkup turns ImageOptions
 * into an img element, possibly wrapped in a link, and BuildPreviewPage wraps one in a small HTML
 * page. FitSizeKeepAspect and ThumbnailSize work out thumbnail sizes, ThumbnailPath names the
 * thumbnail file, and IsSafeThumbnailPrefix decides which prefixes are accepted. The element cases
 * start from the options picture() builds and change only what the row names, so each expected
 * string shows the effect of one change. Each loop names the failing case or its input.
 */
#include "markup/image/ImageMarkup.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ImageMarkup;

namespace {

// The baseline is pics/cat.png at 40 by 30 with NoAlignment, which leaves the align attribute out,
// as the defaults row shows.
ImageOptions picture(const QString &source = QStringLiteral("pics/cat.png"))
{
    ImageOptions o;
    o.source = source;
    o.width = QStringLiteral("40");
    o.height = QStringLiteral("30");
    o.align = NoAlignment;
    return o;
}

} // namespace

TEST(ImageMarkup, ElementForEachCombinationOfFields)
{
    struct Case {
        const char *name;
        std::function<void(ImageOptions &)> change;
        QByteArray markup;
    };
    // Each row changes the baseline through its lambda and gives the exact bytes expected.
    // Attributes always follow the order src, width, height, alt, border, align, style.
    const Case cases[] = {
        {"defaults", [](ImageOptions &) {}, R"(<img src="pics/cat.png" width="40" height="30" alt="" border="0">)"},
        {"no size, no alignment: src, alt and border only", [](ImageOptions &o) { o.includeSize = false; },
         R"(<img src="pics/cat.png" alt="" border="0">)"},
        {"no alignment entry chosen yet writes an empty align",
         [](ImageOptions &o) {
             o.includeSize = false;
             // A cleared align differs from NoAlignment: it writes align="" instead of leaving the
             // attribute out.
             o.align.clear();
         },
         R"(<img src="pics/cat.png" alt="" border="0" align="">)"},
        {"alignment, alt text and border",
         [](ImageOptions &o) {
             o.align = QStringLiteral("absmiddle");
             o.alt = QStringLiteral("A cat");
             o.border = QStringLiteral("2");
         },
         R"(<img src="pics/cat.png" width="40" height="30" alt="A cat" border="2" align="absmiddle">)"},
        {"size fields go in as typed",
         [](ImageOptions &o) {
             o.width = QStringLiteral("50%");
             // The size fields are not checked. An empty height is written as height="", and 50%
             // is written as typed.
             o.height.clear();
         },
         R"(<img src="pics/cat.png" width="50%" height="" alt="" border="0">)"},
        {"link wraps the element", [](ImageOptions &o) { o.linkTo = QStringLiteral("big/cat.png"); },
         R"(<a href="big/cat.png"><img src="pics/cat.png" width="40" height="30" alt="" border="0"></a>)"},
        {"visual view places it absolutely",
         [](ImageOptions &o) {
             // absolutePosition appends the style attribute after align.
             o.absolutePosition = true;
             o.align = QStringLiteral("left");
         },
         R"(<img src="pics/cat.png" width="40" height="30" alt="" border="0" align="left" style="Z-INDEX: 100; POSITION: absolute;">)"},
        {"non-ASCII text is UTF-8",
         [](ImageOptions &o) {
             o.includeSize = false;
             // The ä is written as its UTF-8 bytes.
             o.alt = QStringLiteral("Kätzchen");
         },
         QByteArray(R"(<img src="pics/cat.png" alt="K)") + "\xC3\xA4" + R"(tzchen" border="0">)"},
    };
    for (const Case &c : cases) {
        ImageOptions o = picture();
        c.change(o);
        EXPECT_EQ(BuildImageMarkup(o), c.markup) << c.name;
    }
}

TEST(ImageMarkup, PreviewShowsTheLocalFileWithoutAltTextAndWithAStandInLink)
{
    ImageOptions o = picture();
    // The preview never writes alt, so this text must not appear.
    o.alt = QStringLiteral("never shown");
    o.align = QStringLiteral("right");
    o.border = QStringLiteral("1");
    EXPECT_EQ(BuildPreviewPage(o, QStringLiteral("C:\\pics\\cat.png")),
              QByteArray("<html><body>\n<img src=\"file://C:/pics/cat.png\" width=\"40\" height=\"30\" align=\"right\" "
                         "border=\"1\">\n</body></html>"));
    // Whatever linkTo holds, the preview's link points at foo.html.
    o.linkTo = QStringLiteral("anything.html");
    o.includeSize = false;
    o.align = NoAlignment;
    EXPECT_EQ(BuildPreviewPage(o, QStringLiteral("/pics/cat.png")),
              QByteArray("<html><body>\n<a href=\"foo.html\"><img src=\"file:///pics/cat.png\" border=\"1\"></a>\n"
                         "</body></html>"));
}

TEST(ImageMarkup, ThumbnailFitsTheBoxKeepingAspectAndNeverGrows)
{
    struct Case {
        QSize source, box, fitted, thumbnail;
    };
    // Columns are source, box, the size that fills the box, and the size the thumbnail gets. For
    // example, 400 by 200 in 50 by 50 scales by the smaller ratio, 50/400 = 0.125, to 50 by 25.
    // ThumbnailSize keeps the source wherever the fitted size would be larger, as the 30 by 20 and
    // 40 by 100 rows show.
    const Case cases[] = {
        {{400, 200}, {50, 50}, {50, 25}, {50, 25}},
        {{200, 100}, {100, 50}, {100, 50}, {100, 50}},
        {{30, 20}, {50, 50}, {50, 33}, {30, 20}}, // would grow: kept
        {{100, 20}, {50, 50}, {50, 10}, {50, 10}},
        {{50, 200}, {50, 50}, {12, 50}, {12, 50}}, // 12.5 rounds to the even neighbour
        {{150, 20}, {50, 50}, {50, 7}, {50, 7}},   // 6.67 rounds up
        {{0, 100}, {50, 50}, {0, 0}, {0, 0}},      // a zero side gives a zero scale
        {{40, 100}, {1000, 1000}, {400, 1000}, {40, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.source.width() << "x" << c.source.height());
        EXPECT_EQ(FitSizeKeepAspect(c.source, c.box), c.fitted);
        EXPECT_EQ(ThumbnailSize(c.source, c.box), c.thumbnail);
    }
}

TEST(ImageMarkup, ThumbnailFileSitsBesideThePicture)
{
    struct Case {
        QString picture, prefix;
        ThumbnailFormat format;
        QString path;
    };
    // Only the last extension is replaced by the format's, so cat.v2.bmp keeps its .v2. An empty
    // prefix gives tn_.
    const Case cases[] = {
        {"/pics/cat.png", "tn_", ThumbnailFormat::Jpeg, "/pics/tn_cat.jpg"},
        {"/pics/cat.png", "", ThumbnailFormat::Gif, "/pics/tn_cat.gif"},
        {"/pics/cat.v2.bmp", "small-", ThumbnailFormat::Gif, "/pics/small-cat.v2.gif"},
        {"/cat.png", "t", ThumbnailFormat::Jpeg, "/tcat.jpg"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ThumbnailPath(c.picture, c.prefix, c.format), c.path) << c.picture.toStdString();
}

TEST(ImageMarkup, PrefixesThatLeaveThePictureFolderAreRefused)
{
    // The refused cases hold a slash or a backslash, or begin with two dots.
    for (const char *bad : {"/", "sub/tn_", "..", "..tn_", "a\\b"})
        EXPECT_FALSE(IsSafeThumbnailPrefix(QString::fromUtf8(bad))) << bad;
    // The empty prefix is accepted, and so is one with a single dot.
    for (const char *good : {"", "tn_", "small.", "thumb-"})
        EXPECT_TRUE(IsSafeThumbnailPrefix(QString::fromUtf8(good))) << good;
}
