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
