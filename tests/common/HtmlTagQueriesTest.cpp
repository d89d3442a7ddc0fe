/*
 * Checks the HTMLParser queries that pull tags and attribute values out of HTML, first on byte
 * strings and then on pages written into a temporary tree. The string tests fix the output
 * formats: tag lists are joined with "\n", value lists with "\r\n". The file tests check both the
 * results and the failure path for paths that cannot be read.
 */
#include "common/HtmlTagQueries.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

using namespace HTMLParser;

TEST(HtmlTagQueries, NormalizeTagLinesPutsOneAttributeTagOnEachLine)
{
    const QByteArray page =
        "<html><body  bgcolor=white\r\n   text=black>\r\n<p>Hi</p><a href=x.html>x</a> <img\r\nsrc=a.gif>\r\n"
        "<!-- <a name=hidden> --><br>< td width=5>";
    // Only tags with at least one attribute are kept. Runs of white space and line ends inside a
    // tag collapse to one space, the tag inside the comment is skipped, and "< td" loses the blank
    // after "<".
    EXPECT_EQ(NormalizeTagLines(page),
              "<body bgcolor=white text=black>\n<a href=x.html>\n<img src=a.gif>\n<td width=5>");
    EXPECT_EQ(NormalizeTagLines(""), "");
    EXPECT_EQ(NormalizeTagLines("<p>plain</p>"), "");
}

TEST(HtmlTagQueries, GetTagLinesIsAPrefixTest)
{
    const QByteArray page = "<a href=x><AREA href=y shape=rect><abbr title=t><b class=c><A name=n>";
    // The name is matched as a prefix and ignores case, so "A" also returns AREA and abbr but not
    // b.
    EXPECT_EQ(GetTagLines("A", page), "<a href=x>\n<AREA href=y shape=rect>\n<abbr title=t>\n<A name=n>");
    EXPECT_EQ(GetTagLines("area", page), "<AREA href=y shape=rect>");
    EXPECT_EQ(GetTagLines("table", page), "");
}

TEST(HtmlTagQueries, AnchorNamesAndTagAttributeValues)
{
    EXPECT_EQ(GetAnchorNames("<a name=\"top\"></a><a href=\"#top\">up</a><a name=end>"), "top\r\nend");
    EXPECT_EQ(GetAnchorNames("<A NAME=Top>"), "Top");
    EXPECT_EQ(GetAnchorNames("<!-- <a name=old> --><p>"), "");
    EXPECT_EQ(GetAnchorNames(""), "");
    EXPECT_EQ(GetTagAttributeValues("<a href=a.html><area href=b.html><img src=c.gif>", "A", "href"),
              "a.html\r\nb.html");
}

TEST(HtmlTagQueries, GetAttributeValuesListsNamesWithValues)
{
    const QByteArray body = "<body bgcolor=\"#FFFFFF\" background=bg.gif text=black nowrap>";
    // An empty name lists every attribute that has a value; nowrap has none and is left out, and
    // quotes around a value are dropped.
    EXPECT_EQ(GetAttributeValues(body, ""), "bgcolor=#FFFFFF\r\nbackground=bg.gif\r\ntext=black");
    EXPECT_EQ(GetAttributeValues(body, "TEXT"), "text=black");
    EXPECT_EQ(GetAttributeValues("", ""), "");
}

TEST(HtmlTagQueries, FileQueries)
{
    TempTree tree;
    const QString page = tree.write("page.html",
                                    "<html>\r\n<BODY background=\"images/bg.gif\" bgcolor=white>\r\n"
                                    "<a name=intro></a><!-- <img src=old.gif> -->\r\n"
                                    "<img src=\"a.gif\" alt=\"A\"><IMG\r\nSRC=b.png>\r\n"
                                    "<table><td background=cell.jpg>x</td><td>y</td></table>\r\n</body></html>\r\n");
    QByteArray result;
    QString error;
    ASSERT_TRUE(GetDocumentDependencies(page, result, &error)) << error.toStdString();
    // The body background comes first, followed by a single "\n". Then each image source and td
    // background follows, each ending in "\r\n"; the img inside the comment is not listed.
    EXPECT_EQ(result, "images/bg.gif\na.gif\r\nb.png\r\ncell.jpg\r\n");

    ASSERT_TRUE(GetBodyBackground(page, result));
    EXPECT_EQ(result, "images/bg.gif");
    ASSERT_TRUE(GetAnchorNamesFromFile(page, result));
    EXPECT_EQ(result, "intro");

    const QString bare = tree.write("bare.html", "<p>text</p>");
    ASSERT_TRUE(GetDocumentDependencies(bare, result));
    // With no body background and no images the first part is empty, so only the "\n" separator
    // remains.
    EXPECT_EQ(result, "\n");
    ASSERT_TRUE(GetBodyBackground(bare, result));
    EXPECT_EQ(result, "");
}

TEST(HtmlTagQueries, UnreadableFilesFailWithAMessage)
{
    TempTree tree;
    const QString missing = tree.path("none.html");
    QByteArray result = "stale";
    QString error;
    EXPECT_FALSE(GetDocumentDependencies(missing, result, &error));
    // On failure the result is cleared rather than left stale, and the error message names the
    // path.
    EXPECT_TRUE(result.isEmpty());
    EXPECT_TRUE(error.contains(missing));
    result = "stale";
    EXPECT_FALSE(GetBodyBackground(missing, result));
    EXPECT_TRUE(result.isEmpty());
    EXPECT_FALSE(GetAnchorNamesFromFile(tree.path(), result));
}
