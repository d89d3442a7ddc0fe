/*
 * Checks HtmlTokenizer, which splits HTML bytes into a flat run of tokens held as spans into the
 * input: text, tags, comments, declarations, CDATA, PHP, ASP and server-include blocks, and raw
 * script or style bodies. describeTokens and describeTag render tokens as strings to compare with
 * table rows. expectExactCover asserts that the tokens cover every byte once, in order, with names
 * and attributes inside their tag. The tests run these over fixed fragments, random bytes and
 * random splices of the fixed fragments. Further tests cover lookups, case helpers, the
 * server-block search and a large input that must stay fast.
 */
#include "common/HtmlTokenizer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Short labels used in the expected strings of tokenCases; "?" covers a value outside the listed
// enumerators.
const char *kindName(HtmlTokenKind kind)
{
    switch (kind) {
    case HtmlTokenKind::Text: return "Text";
    case HtmlTokenKind::StartTag: return "Start";
    case HtmlTokenKind::EndTag: return "End";
    case HtmlTokenKind::Comment: return "Comment";
    case HtmlTokenKind::Declaration: return "Decl";
    case HtmlTokenKind::CData: return "CData";
    case HtmlTokenKind::PhpBlock: return "Php";
    case HtmlTokenKind::AspBlock: return "Asp";
    case HtmlTokenKind::ServerInclude: return "Ssi";
    case HtmlTokenKind::RawText: return "Raw";
    }
    return "?";
}

// "Kind(text)" for each token, joined by " "; "!" after a token that ran into the end of input.
std::string describeTokens(const QByteArray &input)
{
    HtmlTokenizer tokenizer(input);
    HtmlToken token;
    std::string out;
    // next refills the one token object on each call and returns false once no token is left.
    while (tokenizer.next(token)) {
        if (!out.empty())
            out += ' ';
        out += kindName(token.kind);
        out += '(' + token.text().toByteArray().toStdString() + ')';
        // complete is false when the token ran into the end of input before its closing delimiter,
        // as in "<p class=x".
        if (!token.complete)
            out += '!';
    }
    return out;
}

// The first token's tag name, "/" when it closes itself, then each attribute: name, "=" and the
// value as written, or a server block in braces.
std::string describeTag(const QByteArray &input)
{
    HtmlTokenizer tokenizer(input);
    HtmlToken token;
    if (!tokenizer.next(token) || !token.isTag())
        return "(no tag)";
    // An end tag's name comes without its slash, so "</P class=x>" describes as "P class=x".
    std::string out = token.tagName().toByteArray().toStdString();
    if (token.selfClosing)
        out += '/';
    for (const HtmlAttribute &attribute : token.attributes) {
        out += ' ';
        const std::string name = token.attributeName(attribute).toByteArray().toStdString();
        // A server block standing among the attributes is held as an attribute of its own and
        // printed in braces, without a value.
        if (attribute.isServerBlock) {
            out += '{' + name + '}';
            continue;
        }
        out += name;
        // The value span includes its quotes, so "Alt='x y'" prints with them, and "b=" with
        // nothing after it still has a value, an empty one.
        if (attribute.hasValue)
            out += '=' + token.bytes(attribute.value).toByteArray().toStdString();
    }
    return out;
}

// Every byte belongs to exactly one token, in order; names and attributes lie inside their tag,
// in order; unquoted values are the values without their quotes.
void expectExactCover(const QByteArray &input)
{
    HtmlTokenizer tokenizer(input);
    HtmlToken token;
    qsizetype expectedOffset = 0;
    QByteArray rebuilt;
    int tokens = 0;
    while (tokenizer.next(token)) {
        // More tokens than bytes would mean a token that never advances; this stops such a loop
        // before the length check below.
        ASSERT_LE(++tokens, input.size()) << "more tokens than bytes";
        ASSERT_EQ(token.span.offset, expectedOffset);
        ASSERT_GT(token.span.length, 0);
        rebuilt += token.text().toByteArray();
        expectedOffset = token.span.end();
        // A part must start no earlier and end no later than its token and have no negative
        // length.
        const auto inside = [&](HtmlSpan part) {
            return part.offset >= token.span.offset && part.end() <= token.span.end() && part.length >= 0;
        };
        ASSERT_TRUE(inside(token.name));
        ASSERT_TRUE(inside(token.content));
        // Each attribute must start after the tag name and after the end of the one before it, so
        // attributes never overlap.
        qsizetype attributeFloor = token.name.end();
        for (const HtmlAttribute &attribute : token.attributes) {
            ASSERT_TRUE(inside(attribute.span()));
            ASSERT_GE(attribute.name.offset, attributeFloor);
            ASSERT_GT(attribute.name.length, 0);
            attributeFloor = attribute.span().end();
            if (!attribute.hasValue)
                continue;
            ASSERT_GE(attribute.value.offset, attribute.name.end());
            const QByteArrayView value = token.bytes(attribute.value);
            // A quoted value span starts at its quote and unquoted starts one byte later. Either
            // the closing quote ends the value and unquoted stops just before it, or the value ran
            // unclosed to the end of input, as in "<a href='x".
            if (attribute.quote) {
                ASSERT_EQ(value.front(), attribute.quote);
                ASSERT_EQ(attribute.unquoted.offset, attribute.value.offset + 1);
                const bool closed = attribute.value.length >= 2 && value.back() == attribute.quote
                                    && attribute.unquoted.end() == attribute.value.end() - 1;
                ASSERT_TRUE(closed || attribute.unquoted.end() == input.size());
            } else {
                ASSERT_EQ(attribute.unquoted, attribute.value);
            }
        }
    }
    // The last token must end at the input size and the joined texts must rebuild the input, so
    // nothing is dropped or invented.
    ASSERT_EQ(expectedOffset, input.size());
    ASSERT_EQ(rebuilt, input);
    ASSERT_TRUE(tokenizer.atEnd());
}

struct TokenCase {
    const char *input;
    const char *expected;
};

// These rows fix several rules. A "<" not followed by a name is text, and a comment ends at the
// first "-->", even in "<!-->". "<?" opens a PHP block, also for "<?xml". A script or style body
// ends only at its own end tag, yet a server block inside it is a token of its own. "<%--" is
// closed only by "--%>", "<a<b>" is one tag, and "!" marks a token cut off by the end.
const TokenCase tokenCases[] = {
    {"<P CLASS=x>Hi</P>", "Start(<P CLASS=x>) Text(Hi) End(</P>)"},
    {"a < b and 3<4 > x<=y <", "Text(a < b and 3<4 > x<=y <)"},
    {"x </ p> </> y", "Text(x </ p> </> y)"},
    {"<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\"><html>",
     "Decl(<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">) Start(<html>)"},
    {"<!-- a -- b <p> -->x", "Comment(<!-- a -- b <p> -->) Text(x)"},
    {"<!-->x<!--->y", "Comment(<!-->) Text(x) Comment(<!--->) Text(y)"},
    {"<!--[if IE]><p><![endif]-->", "Comment(<!--[if IE]><p><![endif]-->)"},
    {"<![if !IE]>x<![endif]>", "Decl(<![if !IE]>) Text(x) Decl(<![endif]>)"},
    {"<![CDATA[a<b>]]>c", "CData(<![CDATA[a<b>]]>) Text(c)"},
    {"<!--#include virtual=\"/menu.html\" --><p>", "Ssi(<!--#include virtual=\"/menu.html\" -->) Start(<p>)"},
    {"<?php echo '<b>'; ?><b>", "Php(<?php echo '<b>'; ?>) Start(<b>)"},
    {"<?xml version=\"1.0\"?>\n<a/>", "Php(<?xml version=\"1.0\"?>) Text(\n) Start(<a/>)"},
    {"<% Response.Write(\"<i>\") %>x<%= y %>", "Asp(<% Response.Write(\"<i>\") %>) Text(x) Asp(<%= y %>)"},
    {"<script>if (a<b) document.write('</div><!--');</script><p>",
     "Start(<script>) Raw(if (a<b) document.write('</div><!--');) End(</script>) Start(<p>)"},
    {"<SCRIPT type=text/javascript>x</Script >y",
     "Start(<SCRIPT type=text/javascript>) Raw(x) End(</Script >) Text(y)"},
    {"<script></scripts></script>", "Start(<script>) Raw(</scripts>) End(</script>)"},
    {"<script></script>", "Start(<script>) End(</script>)"},
    {"<style>p>a{color:red}</style>", "Start(<style>) Raw(p>a{color:red}) End(</style>)"},
    {"<script src=x.js />text<b>", "Start(<script src=x.js />) Text(text) Start(<b>)"},
    {"<script>var s = \"<?php echo '</script>' ?>\";</script>",
     "Start(<script>) Raw(var s = \") Php(<?php echo '</script>' ?>) Raw(\";) End(</script>)"},
    {"<script>a <? b", "Start(<script>) Raw(a <? b)"},
    {"<a href=\"<?php echo $x ?>\">go</a>", "Start(<a href=\"<?php echo $x ?>\">) Text(go) End(</a>)"},
    {"<p class=\"x>rest</p>", "Start(<p class=\"x>rest</p>)!"},
    {"<p class=x", "Start(<p class=x)!"},
    {"<p>a</p", "Start(<p>) Text(a) End(</p)!"},
    {"<!-- never closed <p>", "Comment(<!-- never closed <p>)!"},
    {"<!DOCTYPE html", "Decl(<!DOCTYPE html)!"},
    {"<![CDATA[x", "CData(<![CDATA[x)!"},
    {"<?php echo 1;\n", "Php(<?php echo 1;\n)!"},
    {"<% x", "Asp(<% x)!"},
    {"<%-- <%= x %> <p> --%><b>", "Asp(<%-- <%= x %> <p> --%>) Start(<b>)"},
    {"<%--%>x--%>y", "Asp(<%--%>x--%>) Text(y)"},
    {"<%-- x %> <p>", "Asp(<%-- x %> <p>)!"},
    {"<%-x%>", "Asp(<%-x%>)"},
    {"<script><%-- </script> <%= a %> --%></script>",
     "Start(<script>) Asp(<%-- </script> <%= a %> --%>) End(</script>)"},
    {"<!--#echo var=\"x\"", "Ssi(<!--#echo var=\"x\")!"},
    {"x>y>>", "Text(x>y>>)"},
    {"<!>", "Decl(<!>)"},
    {"<a<b>c", "Start(<a<b>) Text(c)"},
};

} // namespace

TEST(HtmlTokenizer, SplitsFragmentsIntoTokens)
{
    for (const TokenCase &c : tokenCases) {
        const QByteArray input(c.input);
        EXPECT_EQ(describeTokens(input), c.expected) << "input: " << c.input;
        expectExactCover(input);
    }
}

TEST(HtmlTokenizer, NulBytesAreOrdinaryBytes)
{
    // The length 14 keeps the embedded zero bytes, which the plain char-pointer constructor would
    // stop at.
    const QByteArray input("a\0<b\0c x=\"\0\">\0", 14);
    HtmlTokenizer tokenizer(input);
    HtmlToken token;
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_EQ(token.kind, HtmlTokenKind::Text);
    EXPECT_EQ(token.text(), QByteArrayView("a\0", 2));
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_EQ(token.kind, HtmlTokenKind::StartTag);
    EXPECT_EQ(token.tagName(), QByteArrayView("b\0c", 3));
    EXPECT_EQ(token.attributeValue("x"), QByteArrayView("\0", 1));
    expectExactCover(input);
}

struct TagCase {
    const char *input;
    const char *expected;
};

TEST(HtmlTokenizer, ReadsTagNamesAndAttributes)
{
    // In the described form, white space around "=" is dropped. A ">" or "<" inside quotes does
    // not end a value, nor does a quote inside a server block. "/>" marks a self-closing tag, but
    // "foo/" keeps its slash as part of an unquoted value. A stray "/" between attributes is
    // skipped, and "=x" becomes an attribute name.
    const TagCase cases[] = {
        {"<IMG SRC=\"a.gif\" Alt='x y' width=10 ISMAP>", "IMG SRC=\"a.gif\" Alt='x y' width=10 ISMAP"},
        {"<a title=\"x>y\" href = 'b.htm' >", "a title=\"x>y\" href='b.htm'"},
        {"<a\nhref\t=\r\n\"c.htm\"\n>", "a href=\"c.htm\""},
        {"<a href=\"<?php echo \"q\" ?>\">", "a href=\"<?php echo \"q\" ?>\""},
        {"<a href='<%= url(\"'\") %>'>", "a href='<%= url(\"'\") %>'"},
        {"<a href=\"<!--#echo var=\"u\"-->\">", "a href=\"<!--#echo var=\"u\"-->\""},
        {"<input <?php if ($c) echo 'checked'; ?> name=x>", "input {<?php if ($c) echo 'checked'; ?>} name=x"},
        {"<area shape=rect href=<%= url %>>", "area shape=rect href=<%= url %>"},
        {"<a href=\"<%-- \"q\" <%= x %> --%>\">", "a href=\"<%-- \"q\" <%= x %> --%>\""},
        {"<input <%-- if x %> checked <% end %> --%> name=y>", "input {<%-- if x %> checked <% end %> --%>} name=y"},
        {"<a title=\"a<b\">", "a title=\"a<b\""},
        {"<br/>", "br/"},
        {"<br />", "br/"},
        {"<a href=foo/>", "a href=foo/"},
        {"<td nowrap/ width=5>", "td nowrap width=5"},
        {"<p =x>", "p =x"},
        {"<a b= >", "a b="},
        {"<a b=>", "a b="},
        {"<a b c>", "a b c"},
        {"<my:tag data-x-y=1>", "my:tag data-x-y=1"},
        {"</P class=x>", "P class=x"},
        {"<a href='x", "a href='x"},
        {"<a href=", "a href="},
    };
    for (const TagCase &c : cases) {
        EXPECT_EQ(describeTag(c.input), c.expected) << "input: " << c.input;
        expectExactCover(c.input);
    }
}

TEST(HtmlTokenizer, FindsAttributesAndTagsIgnoringCase)
{
    const QByteArray input("<A HREF=\"x.htm\" Rel=nofollow checked><img src=a.gif>");
    HtmlTokenizer tokenizer(input);
    HtmlToken token;
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_TRUE(token.isStartTag("a"));
    EXPECT_FALSE(token.isEndTag("a"));
    EXPECT_FALSE(token.isStartTag("abbr"));
    EXPECT_EQ(token.attributeValue("href"), "x.htm");
    EXPECT_EQ(token.attributeValue("REL"), "nofollow");
    // A bare attribute is found but has no value; a missing one gives nullptr from attribute and
    // an empty view from attributeValue.
    ASSERT_NE(token.attribute("checked"), nullptr);
    EXPECT_FALSE(token.attribute("checked")->hasValue);
    EXPECT_EQ(token.attribute("target"), nullptr);
    EXPECT_EQ(token.attributeValue("target"), "");
    ASSERT_TRUE(tokenizer.next(token));
    EXPECT_TRUE(token.isStartTag("IMG"));
    EXPECT_EQ(token.attributes.size(), 1u) << "attributes of the previous tag must not linger";
    EXPECT_FALSE(tokenizer.next(token));
}

TEST(HtmlTokenizer, ContentExcludesDelimiters)
{
    // Content lies between the opening and closing delimiters: "php" and "=" stay in it, as do the
    // dashes of an ASP comment. An unclosed token keeps everything after its opener, and plain
    // text is its own content.
    const struct {
        const char *input;
        const char *content;
    } cases[] = {
        {"<!-- note -->", " note "}, {"<!--#include file=\"a\" -->", "include file=\"a\" "},
        {"<?php x ?>", "php x "},    {"<%= y %>", "= y "},
        {"<%-- c --%>", "-- c --"},  {"<%-- open", "-- open"},
        {"<![CDATA[z]]>", "z"},      {"<!DOCTYPE html>", "DOCTYPE html"},
        {"<!-- open", " open"},      {"plain", "plain"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        HtmlTokenizer tokenizer(QByteArrayView(c.input));
        HtmlToken token;
        ASSERT_TRUE(tokenizer.next(token));
        EXPECT_EQ(token.bytes(token.content), c.content) << c.input;
    }
}

TEST(HtmlTokenizer, TitleTextAndMapTagsOfAPage)
{
    const QByteArray page("<html><head><TITLE>My &amp; Page</TITLE></head><body>"
                          "<img src=map.gif usemap=\"#m\"><MAP NAME=m>"
                          "<AREA SHAPE=RECT COORDS=\"1,2,3,4\" HREF=\"a.htm\"></map></body></html>");
    HtmlTokenizer tokenizer(page);
    HtmlToken token;
    QByteArray title;
    bool inTitle = false;
    std::vector<std::string> mapTags;
    // The title start tag sets a flag that collects Text tokens until the end tag; the entity
    // "&amp;" is left undecoded.
    while (tokenizer.next(token)) {
        if (token.isStartTag("title"))
            inTitle = true;
        else if (token.isEndTag("title"))
            inTitle = false;
        else if (inTitle && token.kind == HtmlTokenKind::Text)
            title += token.text().toByteArray();
        else if (token.isStartTag("map") || token.isStartTag("area") || token.isStartTag("img"))
            mapTags.push_back(HtmlTokenizer::toLower(token.tagName()).toStdString());
    }
    EXPECT_EQ(title, "My &amp; Page");
    EXPECT_EQ(mapTags, (std::vector<std::string>{"img", "map", "area"}));
}

TEST(HtmlTokenizer, ServerBlocksOfAText)
{
    const struct {
        const char *text;
        std::vector<std::string> blocks;
    } cases[] = {
        {"a <?php x ?> b <%= y %> c <!--#echo var=z --> d", {"<?php x ?>", "<%= y %>", "<!--#echo var=z -->"}},
        {"<%-- <%= x %> --%>", {"<%-- <%= x %> --%>"}},
        {"<%-- x %>", {}},
        {"<? unclosed <% also", {}},
        {"<?a<?b?>?>", {"<?a<?b?>"}},
        {"<p> <!-- c --> &lt;", {}},
        {"", {}},
    };
    for (const auto &c : cases) {
        const QByteArrayView text(c.text);
        std::vector<std::string> blocks;
        for (const HtmlSpan &span : HtmlTokenizer::serverBlocks(text))
            blocks.push_back(text.sliced(span.offset, span.length).toByteArray().toStdString());
        EXPECT_EQ(blocks, c.blocks) << c.text;
    }
}

TEST(HtmlTokenizer, CaseHelpers)
{
    EXPECT_TRUE(HtmlTokenizer::equalsIgnoreCase("HrEf", "href"));
    EXPECT_FALSE(HtmlTokenizer::equalsIgnoreCase("href", "hre"));
    EXPECT_FALSE(HtmlTokenizer::equalsIgnoreCase("\xC4", "\xE4")); // only ASCII letters fold
    EXPECT_EQ(HtmlTokenizer::toLower("A-Z:\xC4"), "a-z:\xC4");
}

// Any bytes at all, and markup pieces glued in any order, are covered exactly by the tokens.
TEST(HtmlTokenizer, TokensCoverRandomInputExactly)
{
    // A fixed seed gives every run the same inputs, so a failure can be reproduced.
    std::mt19937 random(20240611);
    // The alphabet repeats the bytes that open and close markup, so random strings often form
    // partial tags, comments and blocks; the explicit size keeps the trailing zero byte.
    const QByteArray alphabet("<<<>>/!!--??%%==\"\"''  \t\nabAZsS#[]CDATscriptyle\0", 46);
    for (int round = 0; round < 3000; ++round) {
        QByteArray input;
        const int length = int(random() % 120);
        for (int i = 0; i < length; ++i)
            input += round % 3 == 0 ? char(random() % 256) : alphabet[int(random() % alphabet.size())];
        expectExactCover(input);
        // A fatal assertion inside the helper only leaves the helper, so the test checks
        // HasFatalFailure, prints the input percent-encoded so arbitrary bytes stay readable, and
        // stops.
        if (testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "input: " << input.toPercentEncoding().toStdString();
            return;
        }
    }
    for (int round = 0; round < 500; ++round) {
        QByteArray input;
        const int pieces = int(random() % 8);
        for (int i = 0; i < pieces; ++i) {
            const QByteArray piece(tokenCases[random() % std::size(tokenCases)].input);
            // One piece in four is cut at a random length, from empty to whole, giving tokens
            // broken off or glued to the next piece.
            input += random() % 4 == 0 ? piece.left(int(random() % (piece.size() + 1))) : piece;
        }
        expectExactCover(input);
        if (testing::Test::HasFatalFailure()) {
            ADD_FAILURE() << "input: " << input.toStdString();
            return;
        }
    }
}

// Many unclosed server-block openers inside tags must not make the scan quadratic.
TEST(HtmlTokenizer, ManyUnclosedOpenersStayLinear)
{
    QByteArray input;
    // Each copy puts three openers inside one tag, "<?", "<%" and "<!--#", none of them ever
    // closed. A scan that searched ahead to the end of input for each closer would take time
    // quadratic in the input size.
    for (int i = 0; i < 200000; ++i)
        input += "<a title=\"<?\" b=<%x c=<!--#>";
    HtmlTokenizer tokenizer(input);
    HtmlToken token;
    int tags = 0;
    while (tokenizer.next(token))
        tags += token.kind == HtmlTokenKind::StartTag;
    // Each copy must still come out as exactly one start tag, so the unclosed openers do not
    // swallow the tags that follow.
    EXPECT_EQ(tags, 200000);
}
