// Markup rebuilt from the visual editor keeps the line ends the original had where its text is the
// same, so that a page of mixed line ends changes only where it was edited.
#include "visual/OriginalLineEnds.h"

#include <gtest/gtest.h>

namespace {

struct LineEndCase {
    const char *name;
    QByteArray original;
    QByteArray rebuilt; // line breaks in the page's style, as the rebuilt markup writes them
    QByteArray expected;
};

TEST(OriginalLineEnds, BreaksOfTheSameTextTakeTheOriginalsLineEndsAndNewOnesTheNearest)
{
    const LineEndCase cases[] = {
        {"typed before a lone LF of a CR LF page", "<p>alpha\nbeta\r\ngamma\ndelta</p>",
         "<p>alphaZk\r\nbeta\r\ngamma\r\ndelta</p>", "<p>alphaZk\nbeta\r\ngamma\ndelta</p>"},
        {"typed at the end", "<p>a\nb\r\nc</p>", "<p>a\r\nb\r\nc and more</p>", "<p>a\nb\r\nc and more</p>"},
        {"all LF, rebuilt as CR LF", "<pre>a\nb</pre>\n<p>x</p>", "<pre>a\r\nb</pre>\r\n<p>xy</p>",
         "<pre>a\nb</pre>\n<p>xy</p>"},
        {"a word changed on one of as many lines", "one\ntwo\r\nthree\nfour", "one\r\nTWO\r\nthree\r\nfour",
         "one\nTWO\r\nthree\nfour"},
        {"new lines take the line end before them", "<p>a\nb</p>\r\n<p>c</p>", "<p>a\r\nnew\r\nlines\r\nb</p>\r\n<p>c</p>",
         "<p>a\nnew\nlines\nb</p>\r\n<p>c</p>"},
        {"a new line at the very start takes the first line end", "a\nb\r\n", "x\r\ny\r\na\r\nb\r\n",
         "x\ny\na\nb\r\n"},
        {"lone CRs kept", "a\rb\r\nc", "a\r\nb\r\nc!", "a\rb\r\nc!"},
        {"one style throughout: as rebuilt", "a\r\nb\r\nc", "a\r\nB\r\nc", "a\r\nB\r\nc"},
        {"no line end in the original: as rebuilt", "<p>a</p>", "<p>a\r\nb</p>", "<p>a\r\nb</p>"},
        {"no line end left: as rebuilt", "<p>a\nb</p>", "<p>ab</p>", "<p>ab</p>"},
    };
    for (const LineEndCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithOriginalLineEnds(c.rebuilt, c.original), c.expected);
    }
}

} // namespace
