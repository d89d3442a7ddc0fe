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
