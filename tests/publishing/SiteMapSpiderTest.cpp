// The web spider over a small site served on 127.0.0.1, with a second host on 127.0.0.2: loops,
// redirects, a broken link, an off-site link, a page over the size limit, a page that times out,
// query links, Cancel and the page limit; linked files, encoded names and escaped titles down to the
// written map.
#include "LoopbackHttpServer.h"
#include "SiteMapTreeDump.h"
#include "publishing/fetcher/FileFetcher.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSearch.h"
#include "publishing/sitemap/SiteMapWriter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>

namespace {

class SiteMapSpiderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(site.isListening());
        ASSERT_TRUE(otherHost.isListening());
        PrepareNewSiteMapProfile(profile);
        profile.SetSpiderType(mstWebsite);
        profile.SetWebsite(site.url());
        // Long enough for a busy machine; the slow page below stays silent three times as long.
        search.Fetcher().SetTransferTimeout(1000);
        // The 5000-byte body of big.html is over this 2000-byte limit, which is why that page ends
        // up in the failure log instead of the tree.
        search.Fetcher().SetMaxBodySize(2000);
        // Failures are kept as path and response code, so a run's whole failure list can be
        // compared as a short string list.
        QObject::connect(&search, &TSiteMapSearch::FetchFailed,
                         [this](const QString &address, int response, const QString &, const QString &) {
                             failures << QStringLiteral("%1 %2").arg(address.mid(site.url().size() - 1)).arg(response);
                         });
    }

    // Builds the site for the crawls that need every case at once: a link loop, a letter-case
    // duplicate, a nested folder, a redirect into another folder, a missing page, a link to the
    // second host, an oversized and a slow page, an XML document carrying a link, two query
    // variants and a nofollow repeat of a.html.
    void serveSite()
    {
        otherHost.page("/offsite.html", "<title>Elsewhere</title>");
        site.page("/",
                  "<title>Home Page</title><a href=\"a.html\">a</a> <a href=\"b.html\">b</a>"
                  "<a href=\"sub/\">sub</a> <a href=\"old\">old</a> <a href=\"missing.html\">gone</a>"
                  "<a href=\""
                      + otherHost.url(QStringLiteral("/offsite.html")).toUtf8()
                      + "\">away</a>"
                        "<a href=\"big.html\">big</a> <a href=\"slow.html\">slow</a> <a href=\"feed.xml\">feed</a>"
                        "<a href=\"q.php?id=1\">q1</a> <a href=\"q.php?id=2\">q2</a> <a href=\"plus+one.html\">p</a>"
                        "<a href=\"a.html\" rel=\"nofollow\">again</a>");
        site.page("/a.html", "<title>Page A</title><a href=\"b.html\">b</a><a href=\"/\">home</a>");
        site.page("/b.html", "<title>Page B</title><a href=\"A.html\">a</a><a href=\"sub/c.html\">c</a>");
        site.page("/sub/", "<title>Sub Index</title><a href=\"c.html\">c</a>");
        site.page("/sub/c.html", "<title>Page C</title><a href=\"../a.html\">a</a>");
        site.redirect("/old", "/moved/");
        site.page("/moved/", "<title>Moved Here</title><a href=\"inner.html\">inner</a>");
        site.page("/moved/inner.html", "<title>Inner</title>");
        site.page("/big.html", "<title>Big</title>" + QByteArray(5000, 'x'));
        HttpReply slow{200, "text/html", "<title>Slow</title>"};
        // Three times the 1000 ms transfer timeout set in SetUp, so this page always times out.
        slow.delayMs = 3000;
        site.route("/slow.html", slow);
        // Served as text/xml rather than HTML; its link to fromxml.html is still followed, though
        // the feed itself gets no tree item.
        site.route("/feed.xml", HttpReply{200, "text/xml", "<a href=\"fromxml.html\">x</a>"});
        site.page("/fromxml.html", "<title>From XML</title>");
        site.page("/q.php", "<title>Query One</title>");
        site.page("/plus+one.html", "<title>Plus</title>");
    }

    // Runs one crawl to its end. The spy is made before Start so that a SearchFinished emitted at
    // once is still caught; the 30 s wait leaves room for the delayed pages, and false means the
    // search never finished.
    bool runSearch()
    {
        QSignalSpy finished(&search, &TSiteMapSearch::SearchFinished);
        search.Start();
        return finished.wait(30000);
    }

    LoopbackHttpServer site{QHostAddress(QStringLiteral("127.0.0.1"))};
    LoopbackHttpServer otherHost{QHostAddress(QStringLiteral("127.0.0.2"))};
    TMapProfile profile;
    TSiteMapTree tree;
    // Declared after profile and tree, which it is built on: members are built in declaration
    // order and destroyed in reverse, so the search never outlives them.
    TSiteMapSearch search{profile, tree};
    QStringList failures;
};

TEST_F(SiteMapSpiderTest, CrawlsTheSiteOnceAndListsOnlyFetchedPages)
{
    serveSite();
    // The expected tree and hit counts below show the effect of this text: q.php?id=1 is fetched
    // and listed, q.php?id=2 is never requested.
    profile.SetFollowQueryPartsText(QStringLiteral("id=2"));
    QStringList totals;
    QObject::connect(&search, &TSiteMapSearch::TotalChanged, [&](const QString &text) { totals << text; });
    ASSERT_TRUE(runSearch());

    const QString root = site.url();
    // A folder gets an item of its own with picture 0 and the folder name as text, and its index
    // page sits under it with picture 1. /old appears only under the folder it redirects to.
    // Failed pages, the off-site page and the XML feed get no item.
    EXPECT_EQ(dumpSiteMapTree(tree), QStringList({
                                         QStringLiteral("Home Page [0] ") + root,
                                         QStringLiteral("  Page A [1] ") + root + QStringLiteral("a.html"),
                                         QStringLiteral("  Page B [1] ") + root + QStringLiteral("b.html"),
                                         QStringLiteral("  sub [0] ") + root + QStringLiteral("sub/"),
                                         QStringLiteral("    Sub Index [1] ") + root + QStringLiteral("sub/"),
                                         QStringLiteral("    Page C [1] ") + root + QStringLiteral("sub/c.html"),
                                         QStringLiteral("  moved [0] ") + root + QStringLiteral("moved/"),
                                         QStringLiteral("    Moved Here [1] ") + root + QStringLiteral("moved/"),
                                         QStringLiteral("    Inner [1] ") + root + QStringLiteral("moved/inner.html"),
                                         QStringLiteral("  Query One [1] ") + root + QStringLiteral("q.php?id=1"),
                                         QStringLiteral("  From XML [1] ") + root + QStringLiteral("fromxml.html"),
                                     }));
    // Only pages count: there are nine page items, and the folder items sub and moved are not
    // counted.
    EXPECT_EQ(search.FilesFound(), 9);
    EXPECT_EQ(totals.last(), QStringLiteral("Total Files Found: 9"));
    // The page over the body limit is reported with -5 and the timed-out page with -4. The
    // off-site link produces no failure because it is never fetched.
    EXPECT_EQ(failures, QStringList({QStringLiteral("/missing.html 404"), QStringLiteral("/big.html -5"),
                                     QStringLiteral("/slow.html -4")}));

    // Every page once, loops and repeated links included; nothing off the host, nothing ignored.
    for (const QByteArray target : {"/", "/a.html", "/b.html", "/sub/", "/sub/c.html", "/old", "/moved/",
                                    "/moved/inner.html", "/feed.xml", "/fromxml.html", "/q.php?id=1"})
        EXPECT_EQ(site.hits(target), 1) << target.constData();
    EXPECT_EQ(site.hits("/A.html"), 0); // visited already, in other letter case
    EXPECT_EQ(site.hits("/q.php?id=2"), 0);
    EXPECT_EQ(site.hits("/plus+one.html"), 0);
    // Not one request reached the second host, not even for the off-site page linked from the home
    // page.
    EXPECT_TRUE(otherHost.requests().isEmpty());
}

TEST_F(SiteMapSpiderTest, StartAddressNamingAPageIsTheFolderOfItsNeighbours)
{
    site.page("/index.html", "<title>Start</title><a href=\"x.html\">x</a><a href=\"d/y.html\">y</a>");
    site.page("/x.html", "<title>X</title>");
    site.page("/d/y.html", "<title>Y</title>");
    // The start address names a file, so its folder is the root: x.html sits beside it as a page
    // and d/ becomes a folder item.
    profile.SetWebsite(site.url(QStringLiteral("/index.html")));
    ASSERT_TRUE(runSearch());
    const QString root = site.url();
    EXPECT_EQ(dumpSiteMapTree(tree), QStringList({
                                         QStringLiteral("Start [0] ") + root + QStringLiteral("index.html"),
                                         QStringLiteral("  X [1] ") + root + QStringLiteral("x.html"),
                                         QStringLiteral("  d [0] ") + root + QStringLiteral("d/"),
                                         QStringLiteral("    Y [1] ") + root + QStringLiteral("d/y.html"),
                                     }));
}

// A server answers for a folder with its index page: whichever of the two addresses is typed and
// whichever is linked, the start page is one item, in the tree and in the written map. A folder
// whose answer differs from its index page keeps both.
TEST_F(SiteMapSpiderTest, TheStartPageIsOneItemWhicheverOfItsAddressesWasTyped)
{
    const QByteArray home = "<title>Site Home</title><a href=\"index.html\">home</a> <a href=\"./\">here</a>"
                            "<a href=\"about.html\">about</a>";
    site.page("/site/", home);
    site.page("/site/index.html", home);
    site.redirect("/site", "/site/");
    site.page("/site/about.html", "<title>About</title><a href=\"index.html\">home</a><a href=\"./\">here</a>");
    site.page("/other/", "<title>Folder Page</title><a href=\"index.html\">index</a>");
    site.page("/other/index.html", "<title>Index Page</title><a href=\"./\">folder</a>");
    const QString root = site.url();
    const struct {
        const char *typed;
        QStringList tree;
    } cases[] = {
        {"/site/", {"Site Home [0] %1site/", "  About [1] %1site/about.html"}},
        {"/site/index.html", {"Site Home [0] %1site/index.html", "  About [1] %1site/about.html"}},
        {"/site", {"Site Home [0] %1site/", "  About [1] %1site/about.html"}},
        {"/other/", {"Folder Page [0] %1other/", "  Index Page [1] %1other/index.html"}},
        {"/other/index.html", {"Index Page [0] %1other/index.html", "  Folder Page [1] %1other/"}},
    };
    // The fixture is reused for every case, so each Start must leave the tree holding only that
    // run's items; the expected lists would fail if an earlier case's items were kept.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case types a different address for the same start; /site answers with a redirect to
        // /site/.
        profile.SetWebsite(site.url(QString::fromLatin1(c.typed)));
        ASSERT_TRUE(runSearch());
        QStringList expected;
        for (const QString &line : c.tree)
            expected << line.arg(root);
        // Joined into one string so that a mismatch shows both whole trees in the failure message.
        EXPECT_EQ(dumpSiteMapTree(tree).join('\n').toStdString(), expected.join('\n').toStdString());

        TSiteMapWriter writer;
        writer.SetPaced(false);
        const QByteArray map = writer.BuildSiteMapHTML(tree, profile, false);
        // The start title is the text before " [" in the first expected line; for example "Site
        // Home [0] %1site/" gives "Site Home".
        const QByteArray startTitle = c.tree.first().section(QStringLiteral(" ["), 0, 0).toUtf8();
        // Exactly one occurrence: the folder, its index page and the links back to both are
        // written as a single entry.
        EXPECT_EQ(map.count(startTitle), 1) << map.constData();
    }
}

// Another port of the same host is another server: a page there is neither fetched nor listed,
// whether the site links to it or redirects to it.
TEST_F(SiteMapSpiderTest, AnotherPortOfTheHostIsAnotherSite)
{
    LoopbackHttpServer otherPort{QHostAddress(QStringLiteral("127.0.0.1"))};
    ASSERT_NE(otherPort.port(), site.port());
    otherPort.page("/elsewhere.html", "<title>Elsewhere</title>");
    otherPort.page("/site/moved.html", "<title>Moved Away</title>");
    site.page("/site/", "<title>Site</title><a href=\"" + otherPort.url(QStringLiteral("/elsewhere.html")).toUtf8()
                            + "\">e</a><a href=\"p.html\">p</a><a href=\"away.html\">a</a>");
    site.page("/site/p.html", "<title>P</title>");
    // A redirect from the site to the other port: the target must be neither followed nor listed,
    // as the tree below shows.
    site.redirect("/site/away.html", otherPort.url(QStringLiteral("/site/moved.html")).toUtf8());
    profile.SetWebsite(site.url(QStringLiteral("/site/")));
    ASSERT_TRUE(runSearch());

    const QString root = site.url(QStringLiteral("/site/"));
    EXPECT_EQ(dumpSiteMapTree(tree).join('\n').toStdString(),
              QStringList({"Site [0] " + root, "  P [1] " + root + "p.html"}).join('\n').toStdString());
    EXPECT_EQ(otherPort.hits("/elsewhere.html"), 0);
}

TEST_F(SiteMapSpiderTest, IgnoreListsLeaveItemsOut)
{
    serveSite();
    // Written in upper case, yet the pages under /sub/ are still left out, so folder ignores match
    // regardless of letter case.
    profile.SetIgnoreFolders(site.url(QStringLiteral("/SUB/")));
    // The trailing line break is part of the list text; the entry before it still matches b.html.
    profile.SetIgnoreFiles(site.url(QStringLiteral("/b.html")) + QStringLiteral("\r\n"));
    ASSERT_TRUE(runSearch());
    const QString dump = dumpSiteMapTree(tree).join(QLatin1Char('\n'));
    EXPECT_FALSE(dump.contains(QStringLiteral("Page B")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Page C")));
    EXPECT_FALSE(dump.contains(QStringLiteral("Sub Index")));
    EXPECT_TRUE(dump.contains(QStringLiteral("Inner")));
    EXPECT_EQ(site.hits("/sub/c.html"), 1); // ignored pages are still followed
}

TEST_F(SiteMapSpiderTest, FailedStartPageEndsTheSearchWithNothingListed)
{
    // serveSite is not called, so the server has no root page and the very first fetch fails with
    // 404.
    ASSERT_TRUE(runSearch());
    EXPECT_TRUE(tree.IsEmpty());
    EXPECT_EQ(search.FilesFound(), 0);
    EXPECT_EQ(failures, QStringList({QStringLiteral("/ 404")}));
}

TEST_F(SiteMapSpiderTest, CancelAbortsTheRunningFetchAndKeepsThePagesFound)
{
    QByteArray links;
    // Twenty slow pages, each answered after 200 ms, so a Cancel 50 ms after a page is found lands
    // while the next fetch is still waiting.
    for (int i = 1; i <= 20; ++i) {
        const QByteArray name = "/p" + QByteArray::number(i) + ".html";
        links += "<a href=\"" + name.mid(1) + "\">x</a>";
        HttpReply page{200, "text/html", "<title>P" + QByteArray::number(i) + "</title>"};
        page.delayMs = 200;
        site.route(name, page);
    }
    site.page("/", "<title>Home</title>" + links);
    QObject::connect(&search, &TSiteMapSearch::PageFound, [this] {
        if (search.FilesFound() == 3) // the root and two pages; the next fetch is then under way
            QTimer::singleShot(50, &search, [this] { search.Cancel(); });
    });
    ASSERT_TRUE(runSearch());
    // The tree keeps what was found before Cancel; the aborted page adds nothing.
    EXPECT_EQ(search.FilesFound(), 3);
    EXPECT_EQ(tree.Count(), 3);
    EXPECT_TRUE(failures.isEmpty()); // the aborted fetch is no failure of the site
    // p3 was being fetched when Cancel came, so the crawl never got as far as requesting p4.
    EXPECT_EQ(site.hits("/p4.html"), 0);
}

// Files of the profile's types that are no pages are fetched (header only) and listed; other files
// are not fetched. Names holding "#", "?" and "\u00e9" keep their encoding; titles are decoded in the
// tree and escaped again in the written map.
TEST_F(SiteMapSpiderTest, ListsLinkedFilesEncodedNamesAndDecodedTitles)
{
    const QByteArray oddName = "caf%C3%A9%20%231%3F.html";
    site.page("/", "<title>Home &amp; &lt;Start&gt;</title>"
                   "<a href=\"doc.pdf\">manual</a> <a href=\""
                       + oddName
                       + "\">odd</a> <a href=\"pic.png\">pic</a>"
                         "<a href=\"docs/guide.PDF?v=2#top\">guide</a> <a href=\"next.html\">next</a>");
    site.route("/doc.pdf", HttpReply{200, "application/pdf", "%PDF-1.4 " + QByteArray(1500, 'x')});
    site.route("/docs/guide.PDF", HttpReply{200, "application/pdf", "%PDF-1.4"});
    site.route("/pic.png", HttpReply{200, "image/png", "PNG"});
    site.page("/" + oddName, "<title>Caf\xc3\xa9 &#35;1 &quot;Menu&quot;</title>");
    site.page("/next.html", "<title>Next</title><a href=\"doc.pdf\">again</a>");
    ASSERT_TRUE(runSearch());

    const QString root = site.url();
    // Linked files take their full URL as item text because they have no title. The fragment #top
    // is dropped while the query ?v=2 stays, and docs/ becomes a folder item even though only a
    // file in it is linked.
    EXPECT_EQ(dumpSiteMapTree(tree),
              QStringList({
                  QStringLiteral("Home & <Start> [0] ") + root,
                  QStringLiteral("  ") + root + QStringLiteral("doc.pdf [1] ") + root + QStringLiteral("doc.pdf"),
                  QStringLiteral("  Caf\u00e9 #1 \"Menu\" [1] ") + root + QString::fromLatin1(oddName),
                  QStringLiteral("  docs [0] ") + root + QStringLiteral("docs/"),
                  QStringLiteral("    ") + root + QStringLiteral("docs/guide.PDF?v=2 [1] ") + root
                      + QStringLiteral("docs/guide.PDF?v=2"),
                  QStringLiteral("  Next [1] ") + root + QStringLiteral("next.html"),
              }));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char(' ')).toStdString();
    // Linked from both the home page and next.html, doc.pdf is still requested once and listed
    // once.
    EXPECT_EQ(site.hits("/doc.pdf"), 1);
    EXPECT_EQ(site.hits("/pic.png"), 0); // not among the profile's file types

    TSiteMapWriter writer;
    writer.SetPaced(false);
    const QByteArray map = writer.BuildSiteMapHTML(tree, profile, false);
    const QByteArray rootBytes = root.toLatin1();
    // In the written map the decoded title is escaped again, with the accented letter as &#233;,
    // while the encoded file name is written exactly as it was linked.
    for (const QByteArray &expected :
         QByteArrayList{"<b class=\"mapsection\">Home &amp; &lt;Start&gt;</b>",
                        "<a href=\"" + rootBytes + oddName + "\" class=\"mapitem\">Caf&#233; #1 &quot;Menu&quot;</a>",
                        "<a href=\"" + rootBytes + "doc.pdf\" class=\"mapitem\">",
                        "<a href=\"" + rootBytes + "docs/guide.PDF?v=2\" class=\"mapitem\">"})
        EXPECT_TRUE(map.contains(expected)) << expected.constData() << "\n" << map.constData();
}

TEST_F(SiteMapSpiderTest, PageLimitStopsTheCrawl)
{
    serveSite();
    // The limit counts requests to the site: exactly four are made before the crawl stops and logs
    // that the limit was reached.
    search.SetMaxPages(4);
    QStringList log;
    QObject::connect(&search, &TSiteMapSearch::LogLine, [&](const QString &line) { log << line; });
    ASSERT_TRUE(runSearch());
    EXPECT_EQ(site.requests().size(), 4);
    EXPECT_TRUE(log.contains(QStringLiteral("Page limit reached: 4 pages.")));
}

} // namespace
