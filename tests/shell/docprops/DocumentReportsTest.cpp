/*
 * Checks the document-weight and document-dependency reports. It covers the arithmetic that turns
 * byte counts into kilobyte and download-time text, the cutting of long decimals, and how
 * references resolve against a page's folder. It then builds both reports from one sample page on
 * disk. SiteFixture writes that page and its pictures into a temporary tree, and
 * CalculateDocumentWeight and BuildDependencyTree each read it. Every test builds its own fixture,
 * so no files are shared between tests.
 */
#include "shell/docprops/DocumentReports.h"

#include "support/TempTree.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The second argument of DownloadTimeText acts as bytes per second. For example, 1536 / 32000 =
// 0.048 and 1048577 / 32000 = 32.768..., shown as 32.76. KilobyteText divides by 1024, so 1048577
// bytes gives 1024.0009..., kept as "1024.00".
TEST(DocumentWeight, Arithmetic)
{
    // Each row holds a byte count and its expected kilobyte text, followed by its times at 32000,
    // 3200 and 6400 bytes per second.
    const struct {
        qint64 bytes;
        const char *kilobytes, *dsl, *modem288, *modem566;
    } cases[] = {
        {0, "0 KB", "0 sec", "0 sec", "0 sec"},
        {1000, "0.97 KB", "0.03 sec", "0.31 sec", "0.15 sec"}, // 0.9765625, 0.03125, 0.3125, 0.15625: cut, not rounded
        {1536, "1.5 KB", "0.048 sec", "0.48 sec", "0.24 sec"},
        {32000, "31.25 KB", "1 sec", "10 sec", "5 sec"},
        {1024 * 1024 + 1, "1024.00 KB", "32.76 sec", "327.68 sec", "163.84 sec"},
    };
    for (const auto &c : cases) {
        // The streamed byte count names the failing row in the test output.
        EXPECT_EQ(KilobyteText(c.bytes), c.kilobytes) << c.bytes;
        EXPECT_EQ(DownloadTimeText(c.bytes, 32000), c.dsl) << c.bytes;
        EXPECT_EQ(DownloadTimeText(c.bytes, 3200), c.modem288) << c.bytes;
        EXPECT_EQ(DownloadTimeText(c.bytes, 6400), c.modem566) << c.bytes;
    }
}

// Fractions of up to three digits stay whole. Longer ones are cut to two digits without rounding,
// so 1.1255 becomes 1.12, not 1.13. A trailing dot with no digits is kept.
TEST(DocumentWeight, TrimDecimalsCutsOnlyLongFractions)
{
    const std::pair<const char *, const char *> cases[] = {
        {"1", "1"}, {"1.5", "1.5"}, {"1.125", "1.125"}, {"1.1255", "1.12"}, {"0.9765625", "0.97"}, {"12.", "12."}};
    for (const auto &[in, out] : cases)
        EXPECT_EQ(TrimDecimals(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// Relative entries are joined to the folder and ".." is collapsed. Entries with a scheme, matched
// in any case, are left as written, and so are "//" entries. The one-letter entry "x" also comes
// back unchanged, and a fragment stays on the resolved path.
TEST(DocumentWeight, ReferencesAndResolution)
{
    const QString folder = QStringLiteral("/site/pages/");
    const std::pair<const char *, const char *> cases[] = {
        {"pic.gif", "/site/pages/pic.gif"},
        {"img/pic.gif", "/site/pages/img/pic.gif"},
        {"../art/pic.gif", "/site/art/pic.gif"},
        {"x", "x"},
        {"http://a.example/p.gif", "http://a.example/p.gif"},
        {"HTTPS://a.example/p.gif", "HTTPS://a.example/p.gif"},
        {"ftp://a.example/p.gif", "ftp://a.example/p.gif"},
        {"//cdn.example/p.gif", "//cdn.example/p.gif"},
        {"page2.html#a", "/site/pages/page2.html#a"},
    };
    for (const auto &[entry, resolved] : cases)
        EXPECT_EQ(ResolveDependency(entry, folder), QString::fromLatin1(resolved)) << entry;
    // Entries split at LF or CR LF, and empty lines are dropped. Duplicates are compared ignoring
    // case, keeping the first spelling and its place: A.GIF repeats a.gif, and b.gif repeats
    // B.gif.
    EXPECT_EQ(DistinctEntries("a.gif\nB.gif\r\nA.GIF\r\n\r\nb.gif\r\nc.gif"),
              (QList<QByteArray>{"a.gif", "B.gif", "c.gif"}));
}

// A page with a body background, pictures (one named twice in two spellings, one missing, one on
// the web), a table-cell background and links of every kind.
struct SiteFixture {
    // tree owns the temporary folders. page holds the full path that write returned for
    // index.html.
    TempTree tree;
    QString page;
    // The sizes 1000, 1536 and 512 give the kilobyte texts 0.97, 1.5 and 0.5 used in the
    // expectations below.
    SiteFixture()
    {
        tree.write("pages/back.gif", QByteArray(1000, 'b'));
        tree.write("pages/img/a.gif", QByteArray(1536, 'a'));
        tree.write("art/cell.gif", QByteArray(512, 'c'));
        // The tests expect the links after the empty href to be absent from the results, along
        // with the "#top" link and the links back to index.html itself.
        page = tree.write("pages/index.html",
                          "<html><body background=\"back.gif\">\n"
                          "<img src=\"img/a.gif\"><IMG SRC=\"IMG/A.GIF\"><img src=\"img/a.gif\">\n"
                          "<img src=\"gone.gif\"><img src=\"http://web.example/p.gif\">\n"
                          "<table><tr><td background=\"../art/cell.gif\">x</td></tr></table>\n"
                          "<a href=\"#top\">t</a><a href=\"index.html\">me</a><a href=\"index.html#s\">me</a>\n"
                          "<a href=\"page2.html#a\">2</a><a href=\"http://web.example/\">w</a>\n"
                          "<a href=\"\">end</a><a href=\"after.html\">never</a>\n"
                          "</body></html>\n");
    }
    // Maps a path relative to the temporary root to its full path.
    QString at(const QString &relative) const { return tree.path(relative); }
};

TEST(DocumentWeight, CountsTheFilesFoundOnce)
{
    SiteFixture site;
    DocumentWeight weight;
    // Rows follow the order of the page. Missing and web pictures show "Unknown" and add nothing
    // to dependencyBytes.
    ASSERT_TRUE(CalculateDocumentWeight(site.page, weight));
    QStringList rows;
    for (const WeightRow &row : weight.rows)
        rows << row.file + " | " + row.size;
    // The second spelling of a.gif differs only in case and is counted once; on this system it
    // does not name the file the first spelling names.
    EXPECT_EQ(rows, (QStringList{site.at("pages/back.gif") + " | 0.97 KB", site.at("pages/img/a.gif") + " | 1.5 KB",
                                 site.at("pages/gone.gif") + " | Unknown", "http://web.example/p.gif | Unknown",
                                 site.at("art/cell.gif") + " | 0.5 KB"}));
    EXPECT_EQ(weight.dependencyBytes, 1000 + 1536 + 512);
    // documentBytes is the size of the page file itself, kept apart from its pictures.
    EXPECT_EQ(weight.documentBytes, QFileInfo(site.page).size());
    EXPECT_EQ(weight.dependencies, "2.97 KB"); // 3048 / 1024 = 2.9765625
    EXPECT_EQ(weight.total, KilobyteText(weight.documentBytes + 3048));
    EXPECT_EQ(weight.dslCable, DownloadTimeText(weight.documentBytes + 3048, 32000));

    // A page that does not exist makes the call return false.
    EXPECT_FALSE(CalculateDocumentWeight(site.at("pages/none.html"), weight));
}

TEST(DocumentDependencies, TreeAndReportText)
{
    SiteFixture site;
    // The second argument is the report heading. It reappears as the first words of reportText.
    const DependencyTree tree = BuildDependencyTree(site.page, QStringLiteral("Document Dependencies"));
    EXPECT_TRUE(tree.complete);
    // The body background is kept apart from items, and it is not listed again among them.
    EXPECT_EQ(tree.background, site.at("pages/back.gif"));
    // A missing local picture and a web picture both get " (File Not Found)".
    EXPECT_EQ(tree.items, (QStringList{site.at("pages/img/a.gif"), site.at("pages/gone.gif") + " (File Not Found)",
                                       "http://web.example/p.gif (File Not Found)", site.at("art/cell.gif")}));
    // links hold resolved paths, but the report text shows each link as it was written in the
    // page, for example "page2.html#a".
    EXPECT_EQ(tree.links, (QStringList{site.at("pages/page2.html#a"), "http://web.example/"}));
    // The report uses CR LF line breaks and indents each entry by two spaces, with a blank line
    // before each section.
    EXPECT_EQ(tree.reportText, "Document Dependencies for " + site.page
                                   + "\r\n\r\n"
                                     "Background Image\r\n  "
                                   + site.at("pages/back.gif")
                                   + "\r\n"
                                     "\r\nDocument Items\r\n  "
                                   + tree.items.join("\r\n  ")
                                   + "\r\n"
                                     "\r\nExternal Links\r\n  page2.html#a\r\n  http://web.example/\r\n");
}

TEST(DocumentDependencies, BackgroundStates)
{
    TempTree tree;
    // The first row has no background attribute. The second names a file that is never written, so
    // only the flag differs between the two.
    const std::pair<QByteArray, QString> cases[] = {
        {"<body>", "(No Background)"},
        {"<body background=\"nothere.gif\">", tree.path("nothere.gif") + " (File Not Found)"},
    };
    for (const auto &[body, child] : cases) {
        const QString page = tree.write("p.html", "<html>" + body + "</body></html>");
        EXPECT_EQ(BuildDependencyTree(page, "Document Dependencies").background, child) << body.constData();
    }
    // For an unreadable page, complete is false and the background still holds its no-background
    // text.
    const DependencyTree missing = BuildDependencyTree(tree.path("none.html"), "Document Dependencies");
    EXPECT_FALSE(missing.complete);
    EXPECT_EQ(missing.background, "(No Background)");
}

} // namespace
