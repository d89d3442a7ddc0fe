#include "common/HtmlEntities.h"

#include <gtest/gtest.h>

TEST(HtmlEntities, DecodesKnownReferencesAndKeepsTheRest)
{
    const struct {
        const char *input;
        const char *decoded;
    } cases[] = {
        {"a.php?x=1&amp;y=2", "a.php?x=1&y=2"},
        {"&lt;b&gt; &quot;q&quot; &apos;", "<b> \"q\" '"},
        {"&#65;&#x42;&#X43;&#68", "ABCD"},
        {"&#233;", "\xC3\xA9"},
        {"&#x1F600;", "\xF0\x9F\x98\x80"},
        {"&nbsp;&copy;&unknown;", "&nbsp;&copy;&unknown;"},
        {"& &amp &# &#x; &#0; &#xD800; &#99999999999;", "& &amp &# &#x; &#0; &#xD800; &#99999999999;"},
        {"&&amp;&", "&&&"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlEntities::decode(c.input), QByteArray(c.decoded)) << c.input;
}

// Whatever a text holds, written as a double-quoted attribute value and read back, it is the same
// text, and the written value can end neither its quotes nor its tag.
TEST(HtmlEntities, AttributeValuesComeBackAsWritten)
{
    const struct {
        const char *text;
        const char *encoded;
    } cases[] = {
        {"javascript:alert('x')", "javascript:alert('x')"},
        {"say \"hi\" <b>", "say &quot;hi&quot; &lt;b&gt;"},
        {"a.php?x=1&y=2", "a.php?x=1&amp;y=2"},
        {"&amp; &lt; &#39; &#x41; &quot", "&amp;amp; &amp;lt; &amp;#39; &amp;#x41; &amp;quot"},
        {"caf&eacute; &nbsp;", "caf&eacute; &nbsp;"}, // references only a browser knows keep working
        {"&eacute &A1b; &1x;", "&amp;eacute &A1b; &amp;1x;"},
        {"line\r\nbreak\ttab", "line&#13;&#10;break\ttab"},
        {"<?php echo \"<b>\" ?> & <%= a > b %>", "<?php echo \"<b>\" ?> &amp; <%= a > b %>"},
        {"<? unclosed \"", "&lt;? unclosed &quot;"},
        {"<%-- x %> --%>\"", "<%-- x %> --%>&quot;"},
        {"<%-- x %>\"", "&lt;%-- x %&gt;&quot;"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QByteArray encoded = HtmlEntities::encodeAttribute(c.text);
        EXPECT_EQ(encoded, QByteArray(c.encoded)) << c.text;
        EXPECT_EQ(HtmlEntities::decodeAttribute(encoded), QByteArray(c.text)) << c.text;
    }
    // Read from a page, a value is decoded outside its server blocks only.
    EXPECT_EQ(HtmlEntities::decodeAttribute("&lt;<?= $a &amp;&amp; $b ?>&#62;"), "<<?= $a &amp;&amp; $b ?>>");
}

// As XML wants it: every "&" a page reads as itself is written &amp;, a numeric reference gets its
// ";", and what the page means stays the same.
TEST(HtmlEntities, BareAmpersandsAreQuoted)
{
    const struct {
        const char *text;
        const char *quoted;
    } cases[] = {
        {"AT&T", "AT&amp;T"},
        {"a & b && c&", "a &amp; b &amp;&amp; c&amp;"},
        {"&amp; &copy; &#38; &#x26; &unknown;", "&amp; &copy; &#38; &#x26; &unknown;"},
        {"x?a=1&b=2", "x?a=1&amp;b=2"},
        {"&#38x &#x41 &#;", "&#38;x &#x41; &amp;#;"},
        {"<?php if ($a && $b) ?> & <%= a & b %>", "<?php if ($a && $b) ?> &amp; <%= a & b %>"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QByteArray quoted = HtmlEntities::quoteBareAmpersands(c.text);
        EXPECT_EQ(quoted, QByteArray(c.quoted)) << c.text;
        EXPECT_EQ(HtmlEntities::decode(quoted), HtmlEntities::decode(c.text)) << c.text;
    }
}

// A typed URL keeps its meaning as a double-quoted attribute value: what a browser would percent-
// encode anyway is written as %XX, what it drops stays, and a reference taken from a page's source
// stays a reference.
TEST(HtmlEntities, UrlsKeepTheirMeaning)
{
    const struct {
        const char *url;
        const char *encoded;
    } cases[] = {
        {"a b\"c.html?x=1&y=<2>", "a%20b%22c.html?x=1&amp;y=&lt;2&gt;"},
        {"list.php?a=1&amp;b=2&#38;c=3&eacute;", "list.php?a=1&amp;b=2&#38;c=3&eacute;"},
        {"q?a=1&copy=2&x;y", "q?a=1&amp;copy=2&x;y"},
        {" spaced.html ", " spaced.html "},
        {"a\tb\r\nc\x01\x7F", "a\tb&#13;&#10;c%01%7F"},
        {"100%25 done%", "100%25%20done%"},
        {"caf\xC3\xA9.html#top", "caf\xC3\xA9.html#top"},
        {"javascript:alert('x')", "javascript:alert('x')"},
        {"<?php echo \"a b\" ?>.html x", "<?php echo \"a b\" ?>.html%20x"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlEntities::encodeUrlAttribute(c.url), QByteArray(c.encoded)) << c.url;
}

// A mailto part is percent-encoded but for what stands for itself there, so nothing typed can end
// the address or the subject.
TEST(HtmlEntities, MailtoPartsArePercentEncoded)
{
    const struct {
        const char *text;
        const char *encoded;
    } cases[] = {
        {"ann.lee+news@example.com", "ann.lee+news@example.com"},
        {"Hello & welcome", "Hello%20%26%20welcome"},
        {"a?b=c#d%e\"f<g>", "a%3Fb%3Dc%23d%25e%22f%3Cg%3E"},
        {"line\r\nbreak", "line%0D%0Abreak"},
        {"caf\xC3\xA9 (it's!)", "caf%C3%A9%20(it's!)"},
        {"<?= $mail ?>", "<?= $mail ?>"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HtmlEntities::encodeMailtoPart(c.text), QByteArray(c.encoded)) << c.text;
}
