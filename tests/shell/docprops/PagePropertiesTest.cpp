/*
 * Checks how page properties are read from raw HTML and written back. ParseBodyColorAttribute
 * turns one attribute value into a colour. ReadPageSource collects the title element, title text,
 * body colours, background and body attributes. RewritePage takes the page bytes, what
 * ReadPageSource found in them, a new title, colours and a background picture, and returns the
 * changed bytes. Through its last argument it reports whether a body tag was found.
 */
#include "shell/docprops/PageProperties.h"

#include <gtest/gtest.h>

namespace {

// The name is upper-cased so expectations do not depend on the letter case QColor writes.
QByteArray hex(const QColor &color)
{
    return color.name().toUpper().toLatin1();
}

// A short hexadecimal value is padded on the right with zeros, so "#12345" reads as #123400.
// Unreadable values return false.
TEST(PageProperties, BodyColourValues)
{
    const struct {
        QByteArray value;
        bool read;
        QByteArray color;
    } cases[] =
        {
            {"#FF0000", true, "#FF0000"}, {"00ff80", true, "#00FF80"},
            {"#F00", true, "#F00000"}, // three digits: the first two are red, green and blue stay 0
            {"#12345", true, "#123400"},  {"red", true, "#FF0000"}, // a colour name that is not hexadecimal
            {"Navy", true, "#000080"},    {"zzzzzz", false, "#010203"},
            {"", false, "#010203"},       {"#", false, "#010203"},
        };
    for (const auto &c : cases) {
        // The colour starts as 1, 2, 3, so #010203 in a row shows that a failed parse left it
        // untouched.
        QColor color(1, 2, 3);
        EXPECT_EQ(ParseBodyColorAttribute(c.value, color), c.read) << c.value.constData();
        EXPECT_EQ(hex(color), c.color) << c.value.constData();
    }
}

TEST(PageProperties, ReadsTitleColoursAndBackground)
{
    // The source mixes tag-name case, an unquoted value, a look-alike data-background attribute
    // and a single-quoted value holding double quotes.
    const PageSource source = ReadPageSource(
        "<HTML><Head><TITLE lang=\"en\">My <b>Home</b>\r\nPage</Title></head>\n"
        "<body BGCOLOR=\"#F00\" text=red link=\"nonsense\" data-background=\"no.gif\" background=\"img/back.gif\" "
        "onload='go(\"x\")'>\n"
        "</body></html>");
    // titleElement keeps the element exactly as written, including its tags and CR LF. The title
    // text below drops the inner tags and the line break.
    EXPECT_EQ(source.titleElement, "<TITLE lang=\"en\">My <b>Home</b>\r\nPage</Title>");
    EXPECT_EQ(source.title, "My HomePage");
    EXPECT_EQ(hex(source.colors.background), "#F00000");
    EXPECT_EQ(hex(source.colors.text), "#FF0000");
    EXPECT_EQ(hex(source.colors.link), "#0000FF"); // not readable: the default stays
    EXPECT_EQ(hex(source.colors.visited), "#FF00FF");
    // Only the exact background attribute is read; data-background is passed over.
    EXPECT_EQ(source.background, "img/back.gif");
    // All six body attributes are counted, including the single-quoted onload.
    EXPECT_EQ(source.bodyAttributes.size(), 6);

    const PageSource none = ReadPageSource("<p>no title, no body</p>");
    EXPECT_TRUE(none.titleElement.isEmpty());
    EXPECT_TRUE(none.bodyAttributes.isEmpty());
}

TEST(PageProperties, RewritesTitleAndBodyTags)
{
    // Default PageColors are written as #FFFFFF, #000000, #0000FF and #FF00FF in every expected
    // body tag.
    const PageColors defaults;
    const struct {
        const char *name;
        QByteArray page;
        QByteArray background;
        QByteArray expected;
        bool bodyFound;
    } cases[] = {
        {"no colours: the defaults are added", "<title>Old</title><body>x</body>", "",
         "<title>New</title><body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\">x</body>",
         true},
        {"two identical body tags both change, other attributes keep their place",
         "<BODY onload=\"a()\" BGCOLOR=#000000>1</body><BODY onload=\"a()\" BGCOLOR=#000000>2", "pic.gif",
         "<body onload=\"a()\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\" "
         "background=\"pic.gif\">1</body>"
         "<body onload=\"a()\" bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\" "
         "background=\"pic.gif\">2",
         true},
        {"a value holding a double quote is written with single quotes; no picture drops the background",
         "<body background=\"old.gif\" onload='go(\"x\")'>", "",
         "<body onload='go(\"x\")' bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\">", true},
        {"no body: only the title changes", "<title>Old</title><p>", "", "<title>New</title><p>", false},
        {"no title: none is added", "<body>", "",
         "<body bgcolor=\"#FFFFFF\" text=\"#000000\" link=\"#0000FF\" vlink=\"#FF00FF\">", true},
    };
    for (const auto &c : cases) {
        // found starts as the opposite of the expected answer, so the check below proves
        // RewritePage set it.
        bool found = !c.bodyFound;
        // The expected tags show the name lower-cased and bgcolor, text, link and vlink written in
        // that order. Other attributes keep their places ahead of them, and background comes last.
        EXPECT_EQ(RewritePage(c.page, ReadPageSource(c.page), "New", defaults, c.background, found), c.expected)
            << c.name;
        EXPECT_EQ(found, c.bodyFound) << c.name;
    }
}

} // namespace
