// The fetcher's page parse: which links are kept, how they are resolved and sorted, and the title.
#include "publishing/fetcher/PageParser.h"
#include "publishing/sitemap/SiteMapItems.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace {

// The base ends in a file name, so relative links resolve against /dir/ and "../" climbs to the
// site root.
const QUrl base(QStringLiteral("http://site.test/dir/page.html"));

// One expectation per markup. `kept` says whether exactly one link comes out. `absolute` is the
// resolved address, and `followed` is that address with query and fragment removed. `follow` says
// whether the spider goes there.
struct LinkCase {
    const char *markup;
    bool kept;
    const char *absolute;
    const char *followed;
    bool follow;
};

TEST(PageParser, LinksAreResolvedSortedOrDropped)
{
    // The table shows that fragment-only hrefs and anchors without href give no link. A fragment
    // is cut from both forms, "nofollow" drops the link only in lower case, and "&amp;" is
    // decoded. Other schemes, a malformed host, PDF (any case) and CHM files, images and
    // backgrounds are kept but not followed.
    const LinkCase cases[] = {
        {"<a href=\"other.html\">", true, "http://site.test/dir/other.html", "http://site.test/dir/other.html", true},
        {"<a href=\"../up/\">", true, "http://site.test/up/", "http://site.test/up/", true},
        {"<a href=\"#top\">", false, "", "", false},
        {"<a href=\"x.html#part\">", true, "http://site.test/dir/x.html", "http://site.test/dir/x.html", true},
        {"<a href=\"x.html\" rel=\"nofollow\">", false, "", "", false},
        {"<a href=\"x.html\" rel=\"NoFollow\">", true, "http://site.test/dir/x.html", "http://site.test/dir/x.html",
         true},
        {"<a href=\"p.php?id=3\">", true, "http://site.test/dir/p.php?id=3", "http://site.test/dir/p.php", true},
        {"<a href=\"a.php?x=1&amp;y=2\">", true, "http://site.test/dir/a.php?x=1&y=2", "http://site.test/dir/a.php",
         true},
        {"<a href=\"mailto:me@site.test\">", true, "mailto:me@site.test", "mailto:me@site.test", false},
        {"<a href=\"javascript:void(0)\">", true, "javascript:void(0)", "javascript:void(0)", false},
        {"<a href=\"http://bad.host<?x=1\">", true, "http://bad.host<?x=1", "http://bad.host<?x=1", false},
        {"<a href=\"doc.PDF\">", true, "http://site.test/dir/doc.PDF", "http://site.test/dir/doc.PDF", false},
        {"<a href=\"help.chm\">", true, "http://site.test/dir/help.chm", "http://site.test/dir/help.chm", false},
        {"<A HREF='https://other.test/x'>", true, "https://other.test/x", "https://other.test/x", true},
        {"<area href=\" map.html \">", true, "http://site.test/dir/map.html", "http://site.test/dir/map.html", true},
        {"<img src=\"pic.gif\">", true, "http://site.test/dir/pic.gif", "http://site.test/dir/pic.gif", false},
        {"<td background=\"bg.png\">", true, "http://site.test/dir/bg.png", "http://site.test/dir/bg.png", false},
        {"<a name=\"anchor\">", false, "", "", false},
    };
    for (const LinkCase &test : cases) {
        // SCOPED_TRACE names the failing markup. ASSERT_EQ returns from the whole test, so a wrong
        // link count also skips the remaining cases.
        SCOPED_TRACE(test.markup);
        const TParsedPage page = PageParser::ParsePage(QByteArray(test.markup), base, {});
        ASSERT_EQ(page.Links.size(), test.kept ? 1u : 0u);
        if (!test.kept)
            continue;
        EXPECT_EQ(page.Links[0].Absolute, QString::fromUtf8(test.absolute));
        EXPECT_EQ(page.Links[0].Followed, QString::fromUtf8(test.followed));
        EXPECT_EQ(page.Links[0].Follow, test.follow);
        // HtmlTag holds the tag exactly as written, with its upper case and single quotes.
        EXPECT_EQ(page.Links[0].HtmlTag, QString::fromUtf8(test.markup));
    }
}

TEST(PageParser, QueryPartsMarkLinksNotToFollowWithTheirQuery)
{
    TPageParseOptions options;
    // A link whose query matches an entry is not followed, and its Followed form keeps the query.
    // The product=15 link matches nothing and loses its query as usual.
    options.FollowQueryParts = {QStringLiteral("product=14"), QString()};
    const TParsedPage page = PageParser::ParsePage(
        QByteArray("<a href=\"dl.php?product=14\"><a href=\"dl.php?product=15\">"), base, options);
    ASSERT_EQ(page.Links.size(), 2u);
    EXPECT_FALSE(page.Links[0].Follow);
    EXPECT_EQ(page.Links[0].Followed, QStringLiteral("http://site.test/dir/dl.php?product=14"));
    EXPECT_TRUE(page.Links[1].Follow); // an empty entry matches nothing
    EXPECT_EQ(page.Links[1].Followed, QStringLiteral("http://site.test/dir/dl.php"));
}

TEST(PageParser, OptionsChooseLinkTypesResolutionAndFollowing)
{
    const QByteArray markup = "<img src=\"pic.gif\"><a href=\"mailto:x@y.z\"><frame src=\"f.html\">";
    TPageParseOptions anchorsOnly;
    // Only anchor hrefs count, so the mailto link is the one left; the image and frame are
    // dropped.
    anchorsOnly.LinkTypes = {ltA_href};
    ASSERT_EQ(PageParser::ParsePage(markup, base, anchorsOnly).Links.size(), 1u);

    TPageParseOptions showAll;
    // Every link type is kept and every link is marked followed, even the mailto and image links
    // that the defaults leave unfollowed.
    showAll.ShowAllLinkTypes = true;
    const TParsedPage all = PageParser::ParsePage(markup, base, showAll);
    ASSERT_EQ(all.Links.size(), 3u);
    for (const TParsedLink &link : all.Links)
        EXPECT_TRUE(link.Follow) << link.Absolute.toStdString();

    TPageParseOptions unresolved;
    unresolved.ResolveUris = false;
    // Without resolution Absolute stays as written. Index 2 is expected to be the frame, the third
    // tag in the markup.
    EXPECT_EQ(PageParser::ParsePage(markup, base, unresolved).Links[2].Absolute, QStringLiteral("f.html"));
}

TEST(PageParser, TitleIsPlainTextInThePageCharset)
{
    // Entities are decoded and the newline with its spaces becomes one space. The tag name matches
    // in any case, and only the first title counts.
    const TParsedPage page = PageParser::ParsePage(
        QByteArray("<head><TITLE>A &amp; B\n   &lt;C&gt;</TITLE><title>second</title></head>"), base, {});
    EXPECT_TRUE(page.HasTitle);
    EXPECT_EQ(page.Title, QStringLiteral("A & B <C>"));

    EXPECT_FALSE(PageParser::ParsePage(QByteArray("<p>no title</p>"), base, {}).HasTitle);

    // The same byte 0xE9 reads as é whether a meta charset or an http-equiv Content-Type declares
    // Latin-1.
    const QByteArray latin1 = "<meta charset=\"iso-8859-1\"><title>Caf\xe9</title>";
    EXPECT_EQ(PageParser::ParsePage(latin1, base, {}).Title, QStringLiteral("Caf\u00e9"));
    const QByteArray httpEquiv = "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
                                 "<title>Caf\xe9</title>";
    EXPECT_EQ(PageParser::ParsePage(httpEquiv, base, {}).Title, QStringLiteral("Caf\u00e9"));
    // Undeclared UTF-8 bytes and a numeric character entity both give é.
    EXPECT_EQ(PageParser::ParsePage(QByteArray("<title>Caf\xc3\xa9 &#233;</title>"), base, {}).Title,
              QStringLiteral("Caf\u00e9 \u00e9"));
    // Bytes that are no UTF-8 and no declared charset: read as Latin-1.
    EXPECT_EQ(PageParser::ParsePage(QByteArray("<title>Caf\xe9</title>"), base, {}).Title, QStringLiteral("Caf\u00e9"));
}

// The spider and the local walk give a page the same title: text only, a "<" in it starting no tag,
// entities decoded; a link inside the title is no link.
TEST(PageParser, TitleIsReadAsTheLocalWalkReadsIt)
{
    // In these cases a raw "&" and "<", inner tags and comments all stay text, and the closing tag
    // matches in any case. A title that never closes gives an empty title, while the link after it
    // still counts.
    const struct {
        const char *page;
        const char *title;
    } cases[] = {
        {"<title>Home &amp; &lt;Start&gt;</title>", "Home & <Start>"},
        {"<title>Home & <Start></title>", "Home & <Start>"},
        {"<TITLE>a <b>bold</b> <!-- c --> d</TITLE>", "a <b>bold</b> <!-- c --> d"},
        {"<title>x <a href=\"in.html\">in</a></Title><a href=\"out.html\">out</a>", "x <a href=\"in.html\">in</a>"},
        {"<title>never ended <a href=\"out.html\">out</a>", ""},
    };
    // Each case writes page.html into the same temporary tree for GetPageTitle to read.
    TempTree files;
    for (const auto &test : cases) {
        const TParsedPage page = PageParser::ParsePage(QByteArray(test.page), base, {});
        EXPECT_EQ(page.Title, QString::fromUtf8(test.title)) << test.page;
        const QString path = files.write(QStringLiteral("page.html"), test.page);
        const QString walkTitle = SiteMapItems::GetPageTitle(path, true);
        // GetPageTitle falls back to the file name when a page has no title, so that name is
        // compared as an empty title.
        EXPECT_EQ(walkTitle == QStringLiteral("page.html") ? QString() : walkTitle, page.Title) << test.page;
        // Only a link outside the title counts: one when the page holds out.html, none otherwise.
        ASSERT_EQ(page.Links.size(), size_t(QByteArray(test.page).contains("out.html") ? 1 : 0)) << test.page;
        if (!page.Links.empty()) {
            EXPECT_EQ(page.Links[0].Absolute, QStringLiteral("http://site.test/dir/out.html"));
        }
    }
}

TEST(PageParser, CharsetOfContentType)
{
    // The charset parameter is found in any case, its quotes are stripped, and it ends at the next
    // semicolon. With no such parameter the result is empty.
    EXPECT_EQ(PageParser::CharsetOfContentType(QStringLiteral("text/html; charset=UTF-8")), QByteArray("UTF-8"));
    EXPECT_EQ(PageParser::CharsetOfContentType(QStringLiteral("text/html;Charset=\"koi8-r\"; x=1")),
              QByteArray("koi8-r"));
    EXPECT_TRUE(PageParser::CharsetOfContentType(QStringLiteral("text/html")).isEmpty());
}

} // namespace
