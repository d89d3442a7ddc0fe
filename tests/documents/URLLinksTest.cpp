/*
 * Tests TURLLinks, which reads a list of URLs from the Links section of an ini file given to
 * SetIniFile, grows it with AddLink and writes it back through SaveLinks or its destructor. Each
 * test writes a file with TempTree, loads it, and then compares either the loaded list or the
 * bytes left on disk. The cases cover how entries are numbered and counted, blank and duplicate
 * links, the DefaultWebsite fallback, a file that is left alone when its links are unchanged, and
 * speed at a hundred thousand entries.
 */
#include "documents/URLLinks.h"

#include "support/TempTree.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

TEST(URLLinksTest, LoadingKeepsFileOrderAndSkipsBlankEntries)
{
    TempTree tree;
    // LinkCount=5 bounds the keys read, so URL6 is ignored. URL2, which holds only spaces, is
    // dropped, and URL3 loses its tab and control bytes. The missing URL4 leaves no gap, which
    // gives three links in file order.
    const QString path = tree.write("links.ini", "[Links]\r\nLinkCount=5\r\nURL1=http://b.example/\r\n"
                                                 "URL2=   \r\nURL3=\t\x01http://a.example/\x02\r\n"
                                                 "URL5=http://last.example/\r\nURL6=http://beyond.example/\r\n");
    // These bytes are kept so the file can be checked after the first object's destructor has run.
    const QByteArray file = tree.read("links.ini");
    {
        TURLLinks links;
        links.SetIniFile(path);
        EXPECT_EQ(links.Links(), (QStringList{"http://b.example/", "http://a.example/", "http://last.example/"}));
    }
    // Nothing changed: the destructor's save leaves the file as it was written.
    EXPECT_EQ(tree.read("links.ini"), file);
    {
        TURLLinks links;
        links.SetIniFile(path);
        // This single addition is enough to make the destructor rewrite the file, renumbered from
        // 1 with LinkCount=4 and still using CR LF.
        links.AddLink(QStringLiteral("http://new.example/"));
    }
    // Saved by the destructor after a change: only the kept URLs, counted afresh.
    EXPECT_EQ(tree.read("links.ini"), QByteArray("[Links]\r\nLinkCount=4\r\nURL1=http://b.example/\r\n"
                                                 "URL2=http://a.example/\r\nURL3=http://last.example/\r\n"
                                                 "URL4=http://new.example/\r\n"));
}

TEST(URLLinksTest, DefaultWebsiteStandsInOnlyForAnEmptyFile)
{
    TempTree tree;
    struct Case {
        QByteArray file;
        QStringList expected;
    };
    // An empty file, a count of 0 and a negative count all fall back to the default website. A
    // count of 1 whose only URL is blank gives an empty list, so the default does not stand in
    // when links merely turn out blank.
    const Case cases[] = {
        {"", {"http://home.example/"}},
        {"[Links]\nLinkCount=0\nURL1=http://ignored.example/\n", {"http://home.example/"}},
        {"[Links]\nLinkCount=-3\n", {"http://home.example/"}},
        {"[Links]\nLinkCount=1\nURL1=http://kept.example/\n", {"http://kept.example/"}},
        {"[Links]\nLinkCount=1\nURL1=  \n", {}},
    };
    for (const Case &c : cases) {
        TURLLinks links;
        links.DefaultWebsite = QStringLiteral("http://home.example/");
        links.SetIniFile(tree.write("links.ini", c.file));
        EXPECT_EQ(links.Links(), c.expected) << c.file.constData();
    }
}

TEST(URLLinksTest, HugeCountReadsOnlyTheKeysThatAreThere)
{
    TempTree tree;
    TURLLinks links;
    // Section and key names match regardless of case, and URL01 is not read as the first link. A
    // count near the int limit must not make loading step through every number up to it.
    links.SetIniFile(tree.write("links.ini", "[links]\nlinkcount=2147483647\nurl2=two\nURL1=one\nURL01=zero\n"));
    EXPECT_EQ(links.Links(), (QStringList{"one", "two"}));
}

TEST(URLLinksTest, AddLinkIgnoresEmptyAndCaseOnlyDuplicates)
{
    TURLLinks links;
    links.AddLink(QStringLiteral("http://Site.example/Page"));
    links.AddLink(QString());
    // This differs from the first link only in case, so it is ignored and the first spelling is
    // kept.
    links.AddLink(QStringLiteral("HTTP://site.example/page"));
    links.AddLink(QStringLiteral("http://other.example/"));
    EXPECT_EQ(links.Links(), (QStringList{"http://Site.example/Page", "http://other.example/"}));
}

TEST(URLLinksTest, SavingReplacesTheWholeSectionAndKeepsTheRest)
{
    TempTree tree;
    const QString path = tree.write("links.ini",
                                    "; mine\n[Links]\nLinkCount=3\nURL1=a\nURL2=b\nURL3=c\n[Other]\nK=1\n");
    TURLLinks links;
    links.SetIniFile(path);
    // A link containing a line break never reaches the file; d is saved as URL4. The Links section
    // moves to the end, while the comment and [Other] stay as they were.
    links.AddLink(QStringLiteral("line\nbreak"));
    links.AddLink(QStringLiteral("d"));
    EXPECT_TRUE(links.SaveLinks());
    EXPECT_EQ(tree.read("links.ini"),
              QByteArray("; mine\n[Other]\nK=1\n[Links]\nLinkCount=4\nURL1=a\nURL2=b\nURL3=c\nURL4=d\n"));
}

// A file that already gives the links the list holds when loaded, however it is written and
// numbered, is not written again; one that gives other links is, numbered afresh.
TEST(URLLinksTest, SavingWritesOnlyAFileThatSaysOtherLinks)
{
    struct Row {
        const char *name;
        QByteArray file;
        QStringList added;
        QByteArray saved; // empty: the file as it was
    };
    // An empty saved field means the file must be left byte for byte. In "the program's own", A
    // duplicates a by case, so nothing changes. In "gaps, a link added", a and c load and d joins
    // them, so the entries are renumbered 1 to 3.
    const Row rows[] = {
        {"written by hand", "; mine\n[Links]\nLinkCount=2\n; note\nURL1=a\n\nURL2 = b \n[Other]\nK=1\n", {}, {}},
        {"the program's own", "[Links]\r\nLinkCount=1\r\nURL1=a\r\n", {QStringLiteral("A")}, {}},
        {"a link added",
         "; mine\n[Links]\nLinkCount=1\nURL1=a\n",
         {QStringLiteral("b")},
         "; mine\n[Links]\nLinkCount=2\nURL1=a\nURL2=b\n"},
        {"a count too high", "[Links]\nLinkCount=3\nURL1=a\n", {}, {}},
        {"a key of its own", "[Links]\nLinkCount=1\nURL1=a\nMine=1\n", {}, {}},
        {"gaps in the numbering", "[Links]\r\nURL1=a\r\nURL3=c\r\nLinkCount=3\r\n", {}, {}},
        {"a blank link", "[Links]\nLinkCount=3\nURL1=a\nURL2=  \nURL3=c\n", {}, {}},
        {"gaps, a link added",
         "[Links]\r\nURL1=a\r\nURL3=c\r\nLinkCount=3\r\n",
         {QStringLiteral("d")},
         "[Links]\r\nLinkCount=3\r\nURL1=a\r\nURL2=c\r\nURL3=d\r\n"},
        {"links beyond the count", "[Links]\nLinkCount=1\nURL1=a\nURL2=b\n", {}, {}},
        {"links in another order", "[Links]\nLinkCount=2\nURL2=a\nURL1=b\n", {QStringLiteral("a")}, {}},
        {"a count of none", "[Links]\nLinkCount=0\nURL1=a\n", {QStringLiteral("b")}, "[Links]\nLinkCount=1\nURL1=b\n"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        TempTree tree;
        const QString path = tree.write("links.ini", row.file);
        TURLLinks links;
        links.SetIniFile(path);
        for (const QString &url : row.added)
            links.AddLink(url);
        EXPECT_TRUE(links.SaveLinks());
        EXPECT_EQ(tree.read("links.ini"), row.saved.isEmpty() ? row.file : row.saved);
    }
}

// A hundred thousand links are read and written in a moment (each key was once looked for
// through the whole section: minutes). The bound only catches that.
TEST(URLLinksTest, ManyLinksAreReadAndWrittenInAMoment)
{
    constexpr int count = 100000;
    QByteArray file = "[Links]\nLinkCount=2147483647\n";
    for (int n = 1; n <= count; ++n)
        file += "URL" + QByteArray::number(n) + "=https://example.org/" + QByteArray::number(n) + "\n";
    TempTree tree;
    const QString path = tree.write("links.ini", file);
    QElapsedTimer clock;
    clock.start();
    {
        TURLLinks links;
        links.SetIniFile(path);
        ASSERT_EQ(links.Links().size(), count);
        // Adding a link makes the destructor save the whole list inside the timed block.
        links.AddLink(QStringLiteral("https://example.org/new"));
    }
    // The ten-second bound only catches reading or saving that takes far longer than it should.
    EXPECT_LT(clock.elapsed(), 10000);
    const QByteArray saved = tree.read("links.ini");
    EXPECT_TRUE(saved.startsWith("[Links]\nLinkCount=100001\nURL1=https://example.org/1\n"));
    EXPECT_TRUE(saved.endsWith("URL100000=https://example.org/100000\nURL100001=https://example.org/new\n"));
}

} // namespace
