// The site-map list and page: exact output for small trees, pictures, escaping and colours.
#include "publishing/sitemap/SiteMapWriter.h"
#include "publishing/sitemap/SiteMapColors.h"
#include "publishing/sitemap/SiteMapProfile.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TDataRec item(const QString &text, const QString &url)
{
    // Fills text, URL and Path only; the picture comes from the image index passed to AddNode.
    TDataRec data;
    data.Text = text;
    data.URL = url;
    data.Path = url;
    return data;
}

class SiteMapWriterTest : public ::testing::Test
{
protected:
    // Paced writing is off for every test except the one that turns it back on.
    void SetUp() override { writer.SetPaced(false); }

    // Home with two pages and a sub-folder holding a picture.
    void buildSmallTree()
    {
        // This page's text holds markup and its URL a space, so the exact output below covers both
        // kinds of escaping.
        TSiteMapNode *home = tree.AddNode(nullptr, item("Home", "http://s/"), smiFolder);
        tree.AddNode(home, item("One", "http://s/one.html"), smiPage);
        tree.AddNode(home, item("Two <b>", "http://s/two page.html"), smiPage);
        TSiteMapNode *sub = tree.AddNode(home, item("Sub", "http://s/sub/"), smiFolder);
        tree.AddNode(sub, item("Three", "http://s/sub/pic.gif"), smiPicture);
    }

    TMapProfile profile;
    TSiteMapTree tree;
    TSiteMapWriter writer;
};

TEST_F(SiteMapWriterTest, ListOfASmallTree)
{
    buildSmallTree();
    // Each level adds two spaces after the CRLF. A folder opens a <ul> with its name in bold and
    // closes it after its children, and a page or picture is a <dt>. The picture file follows the
    // image index: smfolder.gif, smfile.gif, smimg.gif.
    EXPECT_EQ(writer.BuildSiteMapHTML(tree, profile, false),
              QByteArray("\r\n<ul><img src=\"smfolder.gif\">&nbsp;<b class=\"mapsection\">Home</b>"
                         "\r\n  <dt>&nbsp;&nbsp;<img src=\"smfile.gif\">&nbsp;<a href=\"http://s/one.html\" "
                         "class=\"mapitem\">One</a></dt>"
                         "\r\n  <dt>&nbsp;&nbsp;<img src=\"smfile.gif\">&nbsp;<a href=\"http://s/two%20page.html\" "
                         "class=\"mapitem\">Two &lt;b&gt;</a></dt>"
                         "\r\n  <ul><img src=\"smfolder.gif\">&nbsp;<b class=\"mapsection\">Sub</b>"
                         "\r\n    <dt>&nbsp;&nbsp;<img src=\"smimg.gif\">&nbsp;<a href=\"http://s/sub/pic.gif\" "
                         "class=\"mapitem\">Three</a></dt>"
                         "\r\n  </ul>"
                         "\r\n</ul>"));
    const QByteArray styled = writer.BuildSiteMapHTML(tree, profile, true);
    // With the style flag, the style block comes first, directly followed by the same list.
    EXPECT_TRUE(styled.startsWith(SiteMapMarkup::StyleBlock + "\r\n<ul>"));
}

TEST_F(SiteMapWriterTest, EmptyFoldersArePicturesOptional)
{
    tree.AddNode(nullptr, item("A", "http://s/a/"), smiFolder);
    TSiteMapNode *b = tree.AddNode(nullptr, item("B", "http://s/b/"), smiFolder);
    tree.AddNode(b, item("P", "http://s/b/p.html"), smiPage);

    // A folder without children still gets its opening and closing <ul>.
    EXPECT_EQ(writer.BuildSiteMapHTML(tree, profile, false),
              QByteArray("\r\n<ul><img src=\"smfolder.gif\">&nbsp;<b class=\"mapsection\">A</b>"
                         "\r\n</ul>"
                         "\r\n<ul><img src=\"smfolder.gif\">&nbsp;<b class=\"mapsection\">B</b>"
                         "\r\n  <dt>&nbsp;&nbsp;<img src=\"smfile.gif\">&nbsp;<a href=\"http://s/b/p.html\" "
                         "class=\"mapitem\">P</a></dt>"
                         "\r\n</ul>"));
    // NoFolderImages drops only the folder picture and its &nbsp; separator; page pictures stay.
    profile.SetNoFolderImages(true);
    const QByteArray noFolderPictures = writer.BuildSiteMapHTML(tree, profile, false);
    EXPECT_FALSE(noFolderPictures.contains("smfolder.gif"));
    EXPECT_TRUE(noFolderPictures.contains("<ul><b class=\"mapsection\">A</b>"));
    EXPECT_TRUE(noFolderPictures.contains("smfile.gif"));
    // With AddImages off every picture goes, folder pictures included.
    profile.SetAddImages(false);
    EXPECT_FALSE(writer.BuildSiteMapHTML(tree, profile, false).contains("<img"));
}

TEST_F(SiteMapWriterTest, TextsNeverBecomeMarkup)
{
    const struct {
        const char *text;
        const char *written;
    } texts[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"Fish & \"Chips\"", "Fish &amp; &quot;Chips&quot;"},
        {"Caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80", "Caf&#233; &#8364; &#128512;"},
        {"&amp;", "&amp;amp;"},
    };
    // Text escaping turns &, <, > and quotes into entities and every non-ASCII character into a
    // decimal reference of its code point, one reference even for a four-byte UTF-8 sequence. An
    // existing entity is escaped again.
    for (const auto &test : texts)
        EXPECT_EQ(SiteMapMarkup::EscapeText(QString::fromUtf8(test.text)), QByteArray(test.written)) << test.text;

    const struct {
        const char *url;
        const char *written;
    } urls[] = {
        {"http://s/a.php?x=1&y=\"2\"", "http://s/a.php?x=1&amp;y=&quot;2&quot;"},
        {"http://s/\"><script>x</script>", "http://s/&quot;&gt;&lt;script&gt;x&lt;/script&gt;"},
        {"http://s/caf\xc3\xa9 menu.html", "http://s/caf%C3%A9%20menu.html"},
        {"http://s/already%20encoded.html", "http://s/already%20encoded.html"},
    };
    // URLs keep existing percent escapes and percent-encode spaces and non-ASCII characters as
    // UTF-8 bytes. They also turn &, quotes and angle brackets into entities, so an address cannot
    // close its attribute.
    for (const auto &test : urls)
        EXPECT_EQ(SiteMapMarkup::EscapeUrl(QString::fromUtf8(test.url)), QByteArray(test.written)) << test.url;
}

TEST_F(SiteMapWriterTest, CompletePage)
{
    tree.AddNode(nullptr, item("Home", "http://s/"), smiFolder);
    profile.SetclrBackground(SiteMapColors::NoColor);
    const QByteArray list = writer.BuildSiteMapHTML(tree, profile, false);
    // NoColor writes an empty bgcolor; the other colours come from the untouched profile.
    EXPECT_EQ(SiteMapMarkup::BuildSiteMapPage(profile, list),
              QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"><html>\r\n"
                         "<head>\r\n"
                         "  <title>Site Map</title>\r\n"
                         "  <style type=\"text/css\">\r\n"
                         "  <!--\r\n"
                         "    .mapsection {font-family: Tahoma;font-size: 12px;}\r\n"
                         "    .mapitem {font-family: Tahoma;font-size: 10px;}\r\n"
                         "  -->\r\n"
                         "  </style>\r\n"
                         "</head>\r\n"
                         "<body bgcolor=\"\"text=\"#000000\"link=\"#0000FF\"vlink=\"#800080\"alink=\"#FF0000\">\r\n"
                         "\r\n<ul><img src=\"smfolder.gif\">&nbsp;<b class=\"mapsection\">Home</b>\r\n</ul>"
                         "\r\n</body>\r\n</html>"));
}

TEST(SiteMapColors, HtmlHexOfColourValues)
{
    // -1 gives no colour at all, an empty string.
    EXPECT_EQ(SiteMapColors::ColorToHTMLHex(-1), QString());
    // The value's low byte becomes the first hex pair: 0x123456 is written as 56, 34, 12.
    EXPECT_EQ(SiteMapColors::ColorToHTMLHex(0x0000FF), QStringLiteral("#FF0000"));
    EXPECT_EQ(SiteMapColors::ColorToHTMLHex(0x123456), QStringLiteral("#563412"));
    // A system colour is the palette's colour for it.
    const QString buttonFace = SiteMapColors::ColorToHTMLHex(qint32(0xFF00000Fu));
    // Only the form is checked: a leading '#' and seven characters in all.
    EXPECT_TRUE(buttonFace.startsWith(QLatin1Char('#')));
    EXPECT_EQ(buttonFace.size(), 7);
}

TEST_F(SiteMapWriterTest, PacedWritingReportsEveryNode)
{
    buildSmallTree();
    writer.SetPaced(true);
    QSignalSpy progress(&writer, &TSiteMapWriter::Progress);
    writer.BuildSiteMapHTML(tree, profile, false);
    // Five nodes give five Progress signals. The one at index 1 belongs to the first page, One,
    // with 1 as its first argument, then a caption and its URL.
    ASSERT_EQ(progress.count(), 5);
    EXPECT_EQ(progress.at(1).at(0).toInt(), 1);
    EXPECT_EQ(progress.at(1).at(1).toString(), QStringLiteral("Generating: One"));
    EXPECT_EQ(progress.at(1).at(2).toString(), QStringLiteral("File: http://s/one.html"));

    // PauseAfterNode is a static function of the node count; these values pin it on both sides of
    // 50 and at 200.
    EXPECT_EQ(TSiteMapWriter::PauseAfterNode(49), 16);
    EXPECT_EQ(TSiteMapWriter::PauseAfterNode(50), 1);
    EXPECT_EQ(TSiteMapWriter::PauseAfterNode(51), 6);
    EXPECT_EQ(TSiteMapWriter::PauseAfterNode(199), 6);
    EXPECT_EQ(TSiteMapWriter::PauseAfterNode(200), 1);
}

} // namespace
