#include "documents/URLLinks.h"

#include "support/TempTree.h"

#include <gtest/gtest.h>

namespace {

TEST(URLLinksTest, LoadingKeepsFileOrderAndSkipsBlankEntries)
{
    TempTree tree;
    const QString path = tree.write("links.ini", "[Links]\r\nLinkCount=5\r\nURL1=http://b.example/\r\n"
                                                 "URL2=   \r\nURL3=\t\x01http://a.example/\x02\r\n"
                                                 "URL5=http://last.example/\r\nURL6=http://beyond.example/\r\n");
    {
        TURLLinks links;
        links.SetIniFile(path);
        EXPECT_EQ(links.Links(), (QStringList{"http://b.example/", "http://a.example/", "http://last.example/"}));
    }
    // Saved by the destructor: only the kept URLs, counted afresh.
    EXPECT_EQ(tree.read("links.ini"), QByteArray("[Links]\r\nLinkCount=3\r\nURL1=http://b.example/\r\n"
                                                 "URL2=http://a.example/\r\nURL3=http://last.example/\r\n"));
}

TEST(URLLinksTest, DefaultWebsiteStandsInOnlyForAnEmptyFile)
{
    TempTree tree;
    struct Case {
        QByteArray file;
        QStringList expected;
    };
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
    links.SetIniFile(tree.write("links.ini", "[links]\nlinkcount=2147483647\nurl2=two\nURL1=one\nURL01=zero\n"));
    EXPECT_EQ(links.Links(), (QStringList{"one", "two"}));
}

TEST(URLLinksTest, AddLinkIgnoresEmptyAndCaseOnlyDuplicates)
{
    TURLLinks links;
    links.AddLink(QStringLiteral("http://Site.example/Page"));
    links.AddLink(QString());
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
    links.AddLink(QStringLiteral("line\nbreak"));
    links.AddLink(QStringLiteral("d"));
    EXPECT_TRUE(links.SaveLinks());
    EXPECT_EQ(tree.read("links.ini"),
              QByteArray("; mine\n[Other]\nK=1\n[Links]\nLinkCount=4\nURL1=a\nURL2=b\nURL3=c\nURL4=d\n"));
}

} // namespace
