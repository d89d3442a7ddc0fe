// The local folder walk on a real temporary tree: titles, addresses, pictures, ignore lists, the
// output file, empty folders, a symbolic-link loop and Cancel; the bounds of the title reader; names
// that must be encoded in an address.
#include "SiteMapTreeDump.h"
#include "publishing/sitemap/SiteMapDateText.h"
#include "publishing/sitemap/SiteMapItems.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapSearch.h"
#include "publishing/sitemap/SiteMapWriter.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Starts the walk and waits up to 30 seconds for SearchFinished. The spy is attached before Start
// so that no emission is missed. False means the walk did not finish in time.
bool walkToEnd(TSiteMapSearch &search)
{
    QSignalSpy finished(&search, &TSiteMapSearch::SearchFinished);
    search.Start();
    return finished.wait(30000);
}

// Fixture on a real temporary tree. SetUp builds pages and folders that each exercise one rule of
// the walk, plus a profile that writes its output into the walked folder.
class SiteMapLocalWalkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tree holds titles with tags in both letter cases, files that are not pages, and a
        // stale output file. It also has a page whose name matches an ignore entry only when case
        // is ignored, and subfolders with a blank title and with no title. Last come an empty
        // nested folder, a folder holding only text, and an ignored folder.
        files.write(QStringLiteral("www/index.html"), "<html><TITLE>Welcome</TITLE></html>");
        files.write(QStringLiteral("www/about.html"), "<title>About &amp; <Us></title>");
        files.write(QStringLiteral("www/notes.txt"), "<title>not read</title>");
        files.write(QStringLiteral("www/anim.swf"), "FWS");
        files.write(QStringLiteral("www/style.css"), "body {}");
        files.write(QStringLiteral("www/sitemap.html"), "<title>old map</title>");
        files.write(QStringLiteral("www/Secret.HTML"), "<title>secret</title>");
        files.write(QStringLiteral("www/sub/index.htm"), "<title> </title>");
        files.write(QStringLiteral("www/sub/page.html"), "<p>no title</p>");
        files.makeDir(QStringLiteral("www/sub/deeper/empty"));
        files.write(QStringLiteral("www/docs/manual.txt"), "text");
        files.write(QStringLiteral("www/ignored/x.html"), "<title>X</title>");
        // A link from inside www back to www itself. The walk must not follow it, as the log check
        // for "loop" shows.
        QFile::link(files.path(QStringLiteral("www")), files.path(QStringLiteral("www/loop")));

        PrepareNewSiteMapProfile(profile);
        profile.SetSpiderType(mstLocal);
        // The start page's folder becomes the root of the walk.
        profile.SetIndexPage(files.path(QStringLiteral("www/index.html")));
        profile.SetWebsite(QStringLiteral("http://www.site.test/"));
        profile.SetOutputType(moutFile);
        // The output file lies inside the walked tree; it shows up in the log but is kept out of
        // the tree.
        profile.SetOutputFileName(files.path(QStringLiteral("www/sitemap.html")));
        // Both ignore entries differ in letter case from the real names, "ignored" and
        // "Secret.HTML", yet both are honoured.
        profile.SetIgnoreFolders(files.path(QStringLiteral("www/IGNORED/")));
        profile.SetIgnoreFiles(files.path(QStringLiteral("www/secret.html")).toLower());
        QObject::connect(&search, &TSiteMapSearch::LogLine, [this](const QString &line) { log << line; });
    }

    bool runSearch() { return walkToEnd(search); }

    TempTree files;
    TMapProfile profile;
    TSiteMapTree tree;
    // Declared after profile and tree, which it is built from, so that both already exist when it
    // is constructed.
    TSiteMapSearch search{profile, tree};
    QStringList log;
};

// A local walk with a new profile's settings from StartPage, for the tests that need no ignore
// lists or output file.
struct BareLocalWalk {
    // Sets only the settings the walk needs; everything else keeps the new-profile values from
    // PrepareNewSiteMapProfile.
    explicit BareLocalWalk(const QString &startPage)
    {
        PrepareNewSiteMapProfile(profile);
        profile.SetSpiderType(mstLocal);
        profile.SetIndexPage(startPage);
        profile.SetWebsite(QStringLiteral("http://www.site.test/"));
    }

    bool run() { return walkToEnd(search); }

    TMapProfile profile;
    TSiteMapTree tree;
    TSiteMapSearch search{profile, tree};
};

TEST_F(SiteMapLocalWalkTest, BuildsTheTreeOfTheStartPageFolder)
{
    QStringList totals;
    QObject::connect(&search, &TSiteMapSearch::TotalChanged, [&](const QString &text) { totals << text; });
    ASSERT_TRUE(runSearch());
    // The root is named "Home" and links to the start page. Left out are style.css, Secret.HTML,
    // sitemap.html, the ignored folder, the empty folder and the loop. docs has no index page, so
    // it links to the site, while sub links to its index.htm. Untitled or blank-titled pages take
    // their file names, and "About &amp; <Us>" has its entity decoded.
    EXPECT_EQ(dumpSiteMapTree(tree, true), QStringList({
                                               "Home [0] http://www.site.test/index.html",
                                               "  About & <Us> [1] http://www.site.test/about.html",
                                               "  Welcome [1] http://www.site.test/index.html",
                                               "  anim.swf [2] http://www.site.test/anim.swf",
                                               "  docs [0] http://www.site.test/",
                                               "    manual.txt [1] http://www.site.test/docs/manual.txt",
                                               "  notes.txt [1] http://www.site.test/notes.txt",
                                               "  sub [0] http://www.site.test/sub/index.htm",
                                               "    index.htm [1] http://www.site.test/sub/index.htm",
                                               "    page.html [1] http://www.site.test/sub/page.html",
                                           }));
    // Seven files: about, index, anim.swf, notes.txt, docs/manual.txt, sub/index.htm and
    // sub/page.html. The total is reported once.
    EXPECT_EQ(search.FilesFound(), 7);
    EXPECT_EQ(totals, QStringList({QStringLiteral("Total Files Found: 7")}));
    const QString root = files.path(QStringLiteral("www/"));
    EXPECT_TRUE(log.contains(QStringLiteral("Scanning Folder: ") + root));
    EXPECT_TRUE(log.contains(QStringLiteral("Ignoring Folder: ") + root + QStringLiteral("ignored/")));
    EXPECT_TRUE(log.contains(QStringLiteral("  ") + root + QStringLiteral("sitemap.html")));
    EXPECT_FALSE(log.join(QLatin1Char('\n')).contains(QStringLiteral("loop")));
    EXPECT_EQ(log.last(), QStringLiteral("Total Files: 7"));

    const TSiteMapNode *home = tree.FirstNode();
    EXPECT_EQ(home->Data.Path, root);
    EXPECT_EQ(home->Data.Folder, root);
    EXPECT_TRUE(home->Data.IsFolder);
    EXPECT_EQ(home->Data.ChangeFreq, cfMonthly);
    EXPECT_EQ(home->Data.Priority, 0.5);
    // Takes whichever of the first two children is a page rather than a folder.
    const TSiteMapNode *page = home->Child(0)->Data.IsFolder ? home->Child(1) : home->Child(0);
    EXPECT_EQ(page->Data.Folder, root);
    // A file's last-modified text is its last-write time, read when asked for; the current time once
    // the file is gone.
    QFile file(page->Data.Path);
    // The file gets a known write time, and LastModOf must then format exactly that moment. Once
    // the file is removed, it falls back to the current time, checked here by its year.
    const QDateTime stamp = QDateTime::fromString(QStringLiteral("2021-03-04T05:06:07Z"), Qt::ISODate);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(SiteMapItems::LastModOf(page->Data), FormatW3CDateTime(stamp));
    ASSERT_TRUE(file.remove());
    EXPECT_EQ(SiteMapItems::LastModOf(page->Data).left(4), QString::number(QDate::currentDate().year()));
    // A folder's text is set during the walk and returned as it is.
    EXPECT_TRUE(home->Data.LastMod.contains(QLatin1Char('T')));
    EXPECT_EQ(SiteMapItems::LastModOf(home->Data), home->Data.LastMod);
}

TEST_F(SiteMapLocalWalkTest, WithoutPageTitlesItemsAreNamedAfterTheirFiles)
{
    profile.SetUsePageTitles(false);
    ASSERT_TRUE(runSearch());
    const QStringList dump = dumpSiteMapTree(tree, true);
    // With titles off, even titled pages take their file names.
    EXPECT_TRUE(dump.contains(QStringLiteral("  about.html [1] http://www.site.test/about.html")));
    EXPECT_TRUE(dump.contains(QStringLiteral("  index.html [1] http://www.site.test/index.html")));
}

TEST_F(SiteMapLocalWalkTest, CancelStopsAtTheNextEntry)
{
    // Cancel is requested from inside the handler as the count reaches 2. The walk stops before
    // the next entry, still emits SearchFinished, and keeps the count at 2.
    QObject::connect(&search, &TSiteMapSearch::FilesFoundChanged, [this](int count) {
        if (count == 2)
            search.Cancel();
    });
    ASSERT_TRUE(runSearch());
    EXPECT_EQ(search.FilesFound(), 2);
    EXPECT_FALSE(search.IsRunning());
    // The items of the folder the walk stopped in are in the tree all the same.
    const std::vector<TSiteMapNode *> nodes = tree.NodesInTreeOrder();
    EXPECT_EQ(std::count_if(nodes.begin(), nodes.end(), [](const TSiteMapNode *node) { return !node->Data.IsFolder; }),
              2);
}

// The walk reads titles through the folder it holds open, within the same bounds as the title reader:
// marks split by a 4 KiB read, tags in any letter case, pages without a title.
TEST(SiteMapLocalWalk, TitlesAreReadWithinTheHeadOfEachPage)
{
    // Traced marks: end-split puts "</title>" at byte 4096, the start of the second 4 KiB read.
    // start-split lays "<title>" over bytes 4093 to 4099, across that boundary. far puts the title
    // beyond 64 KiB, where it is not found. The body-first, blank and untitled pages and the text
    // file fall back to their file names.
    const auto padded = [](int spaces, const QByteArray &tail) { return QByteArray(spaces, ' ') + tail; };
    const struct {
        const char *name;
        QByteArray bytes;
        QString text;
    } pages[] = {
        {"index.html", "<title>Home</title>", QStringLiteral("Home")},
        {"upper.htm", "<HEAD><TITLE>Upper</TITLE></HEAD>", QStringLiteral("Upper")},
        {"end-split.html", padded(4080, "<title>End split</title>"), QStringLiteral("End split")},
        {"start-split.php", padded(4093, "<title>Start split</title>"), QStringLiteral("Start split")},
        {"untitled.html", "<p>no title</p>", QStringLiteral("untitled.html")},
        {"body-first.shtml", "<BODY><title>Late</title>", QStringLiteral("body-first.shtml")},
        {"blank.html", "<title>  </title>", QStringLiteral("blank.html")},
        {"far.html", padded(70 * 1024, "<title>Far</title>"), QStringLiteral("far.html")},
        {"notes.txt", "<title>Not a page</title>", QStringLiteral("notes.txt")},
    };
    TempTree files;
    for (const auto &page : pages)
        files.write(QStringLiteral("www/sub/") + QLatin1String(page.name), page.bytes);
    // Starting in www/sub makes that folder the root, so every page is an item of the one folder.
    BareLocalWalk walk(files.path(QStringLiteral("www/sub/index.html")));
    ASSERT_TRUE(walk.run());
    const TSiteMapTree &tree = walk.tree;
    // Keyed by the last segment of each page's address. The size check confirms that each page
    // gave exactly one item.
    std::map<QString, QString> textOf;
    for (const TSiteMapNode *node : tree.NodesInTreeOrder())
        if (!node->Data.IsFolder)
            textOf[node->Data.URL.section(QLatin1Char('/'), -1)] = node->Data.Text;
    ASSERT_EQ(textOf.size(), std::size(pages));
    for (const auto &page : pages)
        EXPECT_EQ(textOf[QLatin1String(page.name)], page.text) << page.name;
}

// A folder's address is that of its first index page (index.html, index.htm, welcome.html,
// index.php, index.asp, in that order) that is a file or a link to one, else the site's; its
// last-modified text is the time of the walk, in the local zone.
TEST(SiteMapLocalWalk, AFolderLinksToItsFirstIndexPage)
{
    struct Case {
        const char *folder;
        std::vector<const char *> files;
        const char *address; // below the site's address
    };
    // Traced: in "first", index.html wins over index.htm because of the fixed order, not the order
    // of the files. In "second", index.htm beats index.php, and in "welcome", welcome.html beats
    // index.asp. A folder with none links to the site.
    const Case cases[] = {
        {"first", {"index.htm", "index.html", "welcome.html"}, "first/index.html"},
        {"second", {"index.php", "index.htm", "page.html"}, "second/index.htm"},
        {"welcome", {"welcome.html", "index.asp"}, "welcome/welcome.html"},
        {"last", {"index.asp", "other.html"}, "last/index.asp"},
        {"none", {"page.html"}, ""},
    };
    TempTree files;
    files.write(QStringLiteral("www/home.html"), "<p>home</p>");
    for (const Case &c : cases)
        for (const char *name : c.files)
            files.write(QStringLiteral("www/%1/%2").arg(QLatin1String(c.folder), QLatin1String(name)), "<p>x</p>");
    // A link to a page counts; a folder of the name, or a link that leads nowhere, does not.
    files.write(QStringLiteral("www/linked/page.html"), "<p>x</p>");
    ASSERT_TRUE(QFile::link(files.path(QStringLiteral("www/linked/page.html")),
                            files.path(QStringLiteral("www/linked/index.html"))));
    // A folder named index.html does not count, so welcome.html is chosen.
    files.makeDir(QStringLiteral("www/folder/index.html"));
    files.write(QStringLiteral("www/folder/index.html/inner.html"), "<p>x</p>");
    files.write(QStringLiteral("www/folder/welcome.html"), "<p>x</p>");
    files.write(QStringLiteral("www/dangling/page.html"), "<p>x</p>");
    // A link to a file that does not exist is not an index page, so this folder links to the site.
    ASSERT_TRUE(QFile::link(files.path(QStringLiteral("www/dangling/missing.html")),
                            files.path(QStringLiteral("www/dangling/index.html"))));

    BareLocalWalk walk(files.path(QStringLiteral("www/home.html")));
    // Every folder's time must fall between these two readings taken around the walk.
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(walk.run());
    const QDateTime after = QDateTime::currentDateTime();
    std::map<QString, QString> addressOf;
    for (const TSiteMapNode *node : walk.tree.NodesInTreeOrder())
        if (node->Data.IsFolder && node != walk.tree.FirstNode()) {
            addressOf[node->Data.Text] = node->Data.URL;
            // One zone and one fixed layout: the texts sort as the times do.
            EXPECT_TRUE(node->Data.LastMod >= FormatW3CDateTime(before)
                        && node->Data.LastMod <= FormatW3CDateTime(after))
                << node->Data.Text.toStdString() << ": " << node->Data.LastMod.toStdString();
        }
    const QString site = QStringLiteral("http://www.site.test/");
    for (const Case &c : cases)
        EXPECT_EQ(addressOf[QLatin1String(c.folder)], site + QLatin1String(c.address)) << c.folder;
    EXPECT_EQ(addressOf[QStringLiteral("linked")], site + QStringLiteral("linked/index.html"));
    EXPECT_EQ(addressOf[QStringLiteral("folder")], site + QStringLiteral("folder/welcome.html"));
    EXPECT_EQ(addressOf[QStringLiteral("dangling")], site);
}

TEST_F(SiteMapLocalWalkTest, MissingStartFolderGivesAnEmptyTree)
{
    // A start page in a folder that does not exist still ends the walk normally, with nothing in
    // the tree.
    profile.SetIndexPage(files.path(QStringLiteral("nowhere/index.html")));
    ASSERT_TRUE(runSearch());
    EXPECT_TRUE(tree.IsEmpty());
}

TEST(SiteMapItems, PageTitleIsReadUpToTheFirstEndTag)
{
    TempTree files;
    QByteArray big = "<html><head><Title>Far &#233;nough</TITLE></head>";
    big += QByteArray(300 * 1024, 'x') + "<title>later</title>";
    const QString bigPage = files.write(QStringLiteral("big.html"), big);
    // The first title is found past the head tag, its mixed-case tags are matched, and &#233; is
    // decoded. The second title, 300 KiB later, is never reached.
    EXPECT_EQ(SiteMapItems::GetPageTitle(bigPage, true), QStringLiteral("Far \u00e9nough"));
    const QString endFirst = files.write(QStringLiteral("odd.php"), "</title><title>x</title>");
    // An end tag before any start tag gives no title, so the file name is used. A file that does
    // not exist also yields its name.
    EXPECT_EQ(SiteMapItems::GetPageTitle(endFirst, true), QStringLiteral("odd.php"));
    EXPECT_EQ(SiteMapItems::GetPageTitle(files.path(QStringLiteral("gone.html")), true), QStringLiteral("gone.html"));
}

// The title is looked for only in the head: up to the first "</title>", before the first "<body",
// within the first 64 KiB; marks that straddle a read step are still found.
TEST(SiteMapItems, TitleReaderStopsAtTitleEndBodyOr64KiB)
{
    constexpr qsizetype limit = 64 * 1024;
    const auto padded = [](qsizetype before, const QByteArray &tail) { return QByteArray(before, ' ') + tail; };
    const struct {
        const char *name;
        QByteArray page;
        QString title;      // empty: the file name
        qsizetype headSize; // bytes kept by the reader
    } cases[] = {
        {"plain", "<title>Plain</title><body>x", QStringLiteral("Plain"), 20},
        {"case", "<HEAD><TiTlE>Mixed</TITLE>", QStringLiteral("Mixed"), 26},
        {"body first", "<body><title>In Body</title>", {}, 0},
        {"body upper case", "<head><title>Cut<BODY bgcolor=x></title>", {}, 16},
        {"end straddles a read", padded(4085, "<title>A</title>"), QStringLiteral("A"), 4101},
        {"body straddles a read", padded(4093, "<body><title>B</title>"), {}, 4093},
        {"end just inside the limit", padded(limit - 16, "<title>C</title>"), QStringLiteral("C"), limit},
        {"end past the limit", padded(limit - 15, "<title>D</title>"), {}, limit},
        {"no title at all", QByteArray(200 * 1024, 'x'), {}, limit},
        {"empty file", "", {}, 0},
    };
    TempTree files;
    // Traced head sizes: "plain" keeps up to the end of "</title>", 20 bytes. "body upper case"
    // stops before "<BODY" at 16 bytes, so there is no end tag and the file name is used. "end
    // straddles" keeps 4085 + 16 = 4101 bytes. "end just inside" ends exactly at 64 KiB, and one
    // byte more puts it out of reach.
    for (const auto &test : cases) {
        // Each case overwrites the same file.
        const QString path = files.write(QStringLiteral("page.html"), test.page);
        const QByteArray head = SiteMapItems::ReadPageHead(path);
        EXPECT_EQ(head.size(), test.headSize) << test.name;
        // The head kept is always an unchanged prefix of the page.
        EXPECT_TRUE(test.page.startsWith(head)) << test.name;
        EXPECT_EQ(SiteMapItems::GetPageTitle(path, true),
                  test.title.isEmpty() ? QStringLiteral("page.html") : test.title)
            << test.name;
    }
}

TEST(SiteMapItems, PathSegmentsAreEncodedOneByOne)
{
    const struct {
        const char *path;
        const char *encoded;
    } cases[] = {
        {"caf\xc3\xa9 #1?.html", "caf%C3%A9%20%231%3F.html"},
        {"sub dir/100%.html", "sub%20dir/100%25.html"},
        {"a/b/", "a/b/"},
        {"(x)&y=z+1,2;@:!$*'.html", "(x)&y=z+1,2;@:!$*'.html"},
        {"q\"<>\\^`{|}.html", "q%22%3C%3E%5C%5E%60%7B%7C%7D.html"},
    };
    for (const auto &test : cases)
        EXPECT_EQ(SiteMapItems::EncodePathSegments(QString::fromUtf8(test.path)), QString::fromLatin1(test.encoded))
            << test.path;
}

// A file name holding characters that mean something in an address still links to that file.
TEST(SiteMapLocalWalk, AddressesOfOddNamesLinkToTheirFiles)
{
    TempTree files;
    files.write(QStringLiteral("www/index.html"), "<title>Home</title>");
    files.write(QStringLiteral("www/caf\u00e9 #1?.html"), "<title>Home &amp; &lt;Start&gt;</title>");
    files.write(QStringLiteral("www/50% off/a&b.html"), "<title>Sale</title>");
    BareLocalWalk walk(files.path(QStringLiteral("www/index.html")));
    ASSERT_TRUE(walk.run());
    const TSiteMapTree &tree = walk.tree;
    const TMapProfile &profile = walk.profile;
    // "50% off" has no index page, so it links to the site. The folder name is encoded within its
    // page's address.
    EXPECT_EQ(dumpSiteMapTree(tree, true), QStringList({
                                               "Home [0] http://www.site.test/index.html",
                                               "  50% off [0] http://www.site.test/",
                                               "    Sale [1] http://www.site.test/50%25%20off/a&b.html",
                                               "  Home [1] http://www.site.test/index.html",
                                               "  Home & <Start> [1] http://www.site.test/caf%C3%A9%20%231%3F.html",
                                           }));
    TSiteMapWriter writer;
    writer.SetPaced(false);
    // Builds the HTML map from the walked tree and profile.
    const QByteArray map = writer.BuildSiteMapHTML(tree, profile, false);
    // In the HTML the encoded address is kept as it is, and the title's '&', '<' and '>' are
    // escaped again. Inside the href attribute, an '&' in an address becomes &amp;.
    EXPECT_TRUE(map.contains("<a href=\"http://www.site.test/caf%C3%A9%20%231%3F.html\" class=\"mapitem\">"
                             "Home &amp; &lt;Start&gt;</a>"))
        << map.constData();
    EXPECT_TRUE(map.contains("<a href=\"http://www.site.test/50%25%20off/a&amp;b.html\""));
}

} // namespace
