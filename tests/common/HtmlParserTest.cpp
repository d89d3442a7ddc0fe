/*
 * Tests THtmlParser, which loads a stream into a list of lines with HTML comments removed, lists
 * the tags that hold an "=", and pulls name=value pairs either from a given text or, when that
 * text is empty, from its loaded lines. Each case builds a parser from an in-memory buffer and
 * compares the lines or results joined with "|".
 */
#include "common/HtmlParser.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

THtmlParser parserOf(const QByteArray &text)
{
    // QBuffer wraps a non-const array, so the const input is copied first; the parser is returned
    // after loading.
    QByteArray bytes = text;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    THtmlParser parser;
    parser.LoadFromStream(stream);
    return parser;
}

QByteArray joined(const QList<QByteArray> &lines)
{
    // An empty line shows up as "||", as in "a||b".
    return lines.join('|');
}

} // namespace

TEST(HtmlParser, LoadSplitsLinesAtEveryKindOfLineBreak)
{
    // The final CR LF ends the last line without adding an empty one, giving four lines, not five.
    EXPECT_EQ(joined(parserOf("a\r\nb\nc\rd\r\n").List()), "a|b|c|d");
    EXPECT_EQ(joined(parserOf("a\n\nb").List()), "a||b");
    // A zero byte and a non-ASCII byte stay in the line unchanged.
    EXPECT_EQ(parserOf(QByteArray("\xE9\0x", 3)).List().first(), QByteArray("\xE9\0x", 3));
    EXPECT_FALSE(parserOf("").HasLines());
    // A lone newline still makes one empty line, which sets "\n" apart from "".
    EXPECT_TRUE(parserOf("\n").HasLines());
}

TEST(HtmlParser, StripComments)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"a<!--x-->b<!--y", "ab"},     {"a-->b<!--c-->d", "a-->bd"},
        {"a<!--x\r\ny-->b", "ab"}, // a comment across lines joins them
        {"a<!--x\r\n-->\r\nb", "a|b"}, {"<!---->", ""},
        {"<!-->x-->y", "y"},        // the end is searched after the opening mark
        {"<!<!--x-->--z-->w", "w"}, // a removal that forms "<!--" starts a comment too
        {"no comment", "no comment"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(joined(parserOf(c.text).List()), QByteArray(c.expected)) << c.text;

    THtmlParser parser;
    // SetList strips comments too: "a<!--" and "x-->b" join into "ab", and "c" is left alone.
    parser.SetList({"a<!--", "x-->b", "c"});
    EXPECT_EQ(joined(parser.List()), "ab|c");
}

TEST(HtmlParser, ListAttributeTags)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    const Case cases[] = {
        {"<p>x<a href=y>z</a>", "<a href=y>"},
        {"<img src=a.gif\r\nalt=x><br>", "<img src=a.gif\r\nalt=x>"}, // a tag across lines stays whole
        {"<a href=x>tail", "<a href=x>|tail"},                        // text after the last tag
        {"<a href=x><b c=d", "<a href=x>|<b c=d"},                    // an unclosed tag
        {"x=1>y", "x=1>|y"},                                          // "=" outside a tag counts
        {"<a <b c=d>", "<b c=d>"},                                    // "<" starts the tag anew
        {"<!-- <a href=x> --><i>", ""},
        {"", ""},
    };
    for (const Case &c : cases) {
        QList<QByteArray> tags;
        parserOf(c.text).ListAttributeTags(tags);
        EXPECT_EQ(joined(tags), QByteArray(c.expected)) << c.text;
    }
    // ListAttributeTags appends to the list it is given rather than clearing it.
    QList<QByteArray> kept{"first"};
    parserOf("<a b=c>").ListAttributeTags(kept);
    EXPECT_EQ(joined(kept), "first|<a b=c>");
}

TEST(HtmlParser, ExtractAttributes)
{
    const QByteArray tag = "<a href = \"a.htm?x=1\" target=_top>";
    struct Case {
        const char *name;
        bool withNames;
        QByteArray text;
        const char *expected;
    };
    // Spaces around "=" and double quotes are dropped, an empty name takes every attribute, and
    // names match regardless of case, as "TARGET" shows.
    const Case cases[] = {
        {"href", false, tag, "a.htm?x=1"},
        {"href", true, tag, "href=a.htm?x=1"},
        {"", true, tag, "href=a.htm?x=1|target=_top"},
        {"TARGET", false, tag, "_top"},
        {"", true, "<img alt='a b' src=x.gif>", "alt='a|src=x.gif"}, // single quotes are not quotes
        {"", true, "<p title=\"a\r\nb=c\">", "title=a|b=c\""},       // a quoted value ends at the line end
        {"", true, "<p title=\"open", "title=open"},
        {"", true, "a=", "a="},
        {"", true, "=x", "=x"},
        {"", true, "<x a=1 b= 2 c =3>", "a=1|b=2|c=3"},
        {"", true, "1+1=2 in text", "1+1=2"}, // plain text counts too
        {"", false, "<td background=\"bg.gif\"background=x>", "bg.gif|x"},
        {"", true, "<p\nclass=a\rid=b>", "class=a|id=b"},
        {"src", false, "<img SRC=\"\xE9.gif\">", "\xE9.gif"},
        {"name", false, "<a href=x>", ""},
    };
    for (const Case &c : cases) {
        QList<QByteArray> result;
        // A fresh parser with no lines is enough here, because the text to scan is passed in.
        THtmlParser().ExtractAttributes(c.name, c.withNames, result, c.text);
        EXPECT_EQ(joined(result), QByteArray(c.expected)) << c.text.toStdString();
    }
}

TEST(HtmlParser, ExtractAttributesFromTheLinesWhenNoTextIsGiven)
{
    QList<QByteArray> result{"old"};
    // With no text given, the loaded lines are scanned and the matches are appended after "old".
    parserOf("  \r\n<a name=top>\r\n<a name=end>").ExtractAttributes("name", false, result, {});
    EXPECT_EQ(joined(result), "old|top|end");

    QList<QByteArray> emptied{"old"};
    parserOf(" \r\n <!-- x=1 -->").ExtractAttributes("", true, emptied, {});
    EXPECT_TRUE(emptied.isEmpty()); // nothing to scan empties the result
}
