// File links are found only in link attributes of real tags; rewriting keeps every other byte.
#include "common/FileLinks.h"

#include <gtest/gtest.h>

namespace {

// Each span from FindFileLinks is replaced in a copy of the page by what RelativeFileLink makes of
// that span's own bytes, so every byte outside the spans is kept as it was.
QByteArray rewrite(const QByteArray &html, const QString &base)
{
    QByteArray out = html;
    // The start and end offsets refer to the unchanged html, so the bytes to convert are read from
    // html, never from out.
    const std::vector<FileLink> links = FindFileLinks(html);
    // Working from the last link back keeps earlier offsets valid: a replacement changes lengths
    // only after its own start, so rewriting the first link first would shift every later span.
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        out.replace(it->start, it->end - it->start, RelativeFileLink(html.mid(it->start, it->end - it->start), base));
    return out;
}

} // namespace

TEST(FileLinks, OnlyLinkAttributesOfRealTagsAreRewritten)
{
    struct Case {
        const char *what;
        QByteArray html;
        QByteArray expected;
    };
    // Each expected page differs only inside a link value; quotes, tag case and stray bytes stay,
    // and the comment, script, text and non-link attribute cases come back unchanged.
    const Case cases[] = {
        {"href in double quotes", R"(<a href="file:///site/a.html">x</a>)", R"(<a href="a.html">x</a>)"},
        {"src in single quotes, upper case", "<IMG SRC='FILE:///site/img/b.gif'>", "<IMG SRC='img/b.gif'>"},
        {"unquoted background", "<body background=file:///site/bg.gif>", "<body background=bg.gif>"},
        {"one slash", R"(<a href="file:/other/c.html">)", R"(<a href="../other/c.html">)"},
        {"several on one tag", R"(<form action="file:///site/f.cgi"><input src="file:///site/i.gif">)",
         R"(<form action="f.cgi"><input src="i.gif">)"},
        {"text", "see file:///site/a.html\" here", "see file:///site/a.html\" here"},
        {"comment", R"(<!-- <a href="file:///site/a.html"> -->)", R"(<!-- <a href="file:///site/a.html"> -->)"},
        {"script", "<script>s = \"file:///site/a.js\";</script>", "<script>s = \"file:///site/a.js\";</script>"},
        {"other attribute", R"(<a title="file:///site/a.html" href="b.html">)",
         R"(<a title="file:///site/a.html" href="b.html">)"},
        {"not at the start of the value", R"(<a href="x file:///site/a.html">)", R"(<a href="x file:///site/a.html">)"},
        {"invalid UTF-8 around and inside", "\xe9<a href=\"file:///site/caf\xe9.html\">\xff</a>",
         "\xe9<a href=\"caf\xe9.html\">\xff</a>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rewrite(c.html, QStringLiteral("/site/index.html")), c.expected);
    }
}
