/*
 * Checks ConvertTagCase, which rewrites the case of tag names and attribute names in HTML bytes
 * while leaving text, values, comments, server blocks and the bodies of script, style, textarea,
 * title, xmp and plaintext as written. Each table row gives the two case flags, an input and the
 * exact expected output, and one test runs every row. A second test checks that empty input
 * reports failure and does not touch the result.
 */
#include "common/HtmlTagCase.h"

#include <gtest/gtest.h>

namespace {

// One row: lowerTags picks lowercase or uppercase for tag names, lowerAttributes does the same for
// attribute names, and name labels a failure.
struct TagCaseCase {
    const char *name;
    bool lowerTags;
    bool lowerAttributes;
    const char *input;
    const char *expected;
};

// The rows also fix the quoting rules: an unquoted value gains double quotes, a value holding a
// double quote gets single quotes instead, and a value already quoted keeps its quotes. A tag cut
// off by the end of input, like the trailing DIV row, keeps its uppercase name.
const TagCaseCase tagCaseCases[] = {
    {"lower both, quotes added", true, true, "<DIV Class=x ID=\"y\">Text</DIV>",
     "<div class=\"x\" id=\"y\">Text</div>"},
    {"upper both, quotes kept", false, false, "<p class='a'>x</p>", "<P CLASS='a'>x</P>"},
    {"tags lower, attributes upper", true, false, "<Td Width=5 nowrap>", "<td WIDTH=\"5\" NOWRAP>"},
    {"value holding a double quote gets single quotes", true, true, "<IMG ALT=a\"b>", "<img alt='a\"b'>"},
    {"server blocks in and among attributes untouched", true, true,
     "<A HREF=\"<?php echo $U ?>\" <?php if($x) echo 'SEL'; ?> TITLE=<%= T %>>x</A>",
     "<a href=\"<?php echo $U ?>\" <?php if($x) echo 'SEL'; ?> title=\"<%= T %>\">x</a>"},
    {"server blocks, includes and comments between tags untouched", true, true,
     "<?PHP ECHO 1; ?><!--#INCLUDE FILE=\"A\" --><!-- <B>Bold</B> --><% RESPONSE.WRITE \"<B>\" %>",
     "<?PHP ECHO 1; ?><!--#INCLUDE FILE=\"A\" --><!-- <B>Bold</B> --><% RESPONSE.WRITE \"<B>\" %>"},
    {"script and style bodies untouched", true, true,
     "<SCRIPT TYPE=text/javascript>if (a<B) document.write(\"<P>\")</SCRIPT><STYLE>P{COLOR:RED}</STYLE>",
     "<script type=\"text/javascript\">if (a<B) document.write(\"<P>\")</script><style>P{COLOR:RED}</style>"},
    {"doctype, text and white space inside tags kept", true, true,
     "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<BODY\r\n  BGCOLOR = white >A &AMP; B<BR/>",
     "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\r\n<body\r\n  bgcolor = \"white\" >A &AMP; B<br/>"},
    {"custom and namespaced tags", false, true, "<my:Widget Data-X=1></my:Widget>",
     "<MY:WIDGET data-x=\"1\"></MY:WIDGET>"},
    {"textarea and title text untouched, also where it looks like markup", true, true,
     "<TEXTAREA NAME=t><P>Hi</P></TEXTAREA><TITLE>A <B>b</B></TITLE><P>x</P>",
     "<textarea name=\"t\"><P>Hi</P></textarea><title>A <B>b</B></title><p>x</p>"},
    {"xmp text untouched: the page shows its tags", false, false, "<xmp><b>x</b></xmp><b>y</b>",
     "<XMP><b>x</b></XMP><B>y</B>"},
    {"plaintext keeps the rest of the page as text, end tags included", false, false,
     "<plaintext><b>x</b></plaintext><p>", "<PLAINTEXT><b>x</b></plaintext><p>"},
    {"listing and noscript content is markup", false, false, "<listing><b>x</b></listing><noscript><i>y</i></noscript>",
     "<LISTING><B>x</B></LISTING><NOSCRIPT><I>y</I></NOSCRIPT>"},
    {"a self-closed xmp holds nothing", false, false, "<xmp/><b>x</b>", "<XMP/><B>x</B>"},
    {"an unclosed textarea keeps the rest of the page as text", true, true, "<TEXTAREA><P>x", "<textarea><P>x"},
    {"a tag cut off by the end stays", true, true, "<P>a<DIV CLASS=x", "<p>a<DIV CLASS=x"},
    {"bytes outside ASCII unchanged", true, true, "<P TITLE=\xC3\x89t\xC3\xA9>\xE9</P>",
     "<p title=\"\xC3\x89t\xC3\xA9\">\xE9</p>"},
};

TEST(HtmlTagCaseTest, RewritesNamesAndKeepsEverythingElse)
{
    for (const TagCaseCase &c : tagCaseCases) {
        // The result starts non-empty, so the equality check below proves ConvertTagCase replaces
        // it rather than appending to it.
        QByteArray result = "unchanged";
        EXPECT_TRUE(ConvertTagCase(c.lowerTags, c.lowerAttributes, result, QByteArray(c.input))) << c.name;
        EXPECT_EQ(result, QByteArray(c.expected)) << c.name;
    }
}

TEST(HtmlTagCaseTest, EmptyTextFailsAndLeavesResult)
{
    QByteArray result = "kept";
    // Empty input must return false and leave the earlier contents, here "kept", in place.
    EXPECT_FALSE(ConvertTagCase(true, true, result, QByteArray()));
    EXPECT_EQ(result, "kept");
}

} // namespace
