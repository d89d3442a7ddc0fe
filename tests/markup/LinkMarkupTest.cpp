/*
 * Table tests for the LinkMarkup builders, which turn dialog field values into anchor tags without
 * opening any window. linkOf and mailOf fill the option structs with the values of an untouched
 * dialog: the page-default target, the title hint and no status message. Each row therefore names
 * only what it changes. The cases cover the target attribute taken from combo text, the link,
 * e-mail and target anchors, and the removal of quotes from status messages together with the
 * caret shift this causes.
 */
#include "markup/link/LinkMarkup.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

using namespace LinkMarkup;

namespace {

// The defaults match a dialog left alone, so linkOf("a.html") gives a link with nothing but an
// href.
LinkOptions linkOf(const QString &url, const QString &target = PageDefaultTarget, const QString &title = TitleHint,
                   bool showMessage = false, const QString &message = {})
{
    LinkOptions o;
    o.url = url;
    o.target = target;
    o.title = title;
    o.showStatusMessage = showMessage;
    o.statusMessage = message;
    return o;
}

EmailOptions mailOf(const QString &address, const QString &subject = {}, bool showMessage = false,
                    const QString &message = {})
{
    EmailOptions o;
    o.address = address;
    o.subject = subject;
    o.showStatusMessage = showMessage;
    o.statusMessage = message;
    return o;
}

} // namespace

TEST(LinkMarkup, TargetAttributeForEachKindOfTargetText)
{
    // Each of the five offered choices gives the keyword in its parentheses, or nothing for the
    // page default. Any other text is trimmed and used as the target, so "  main  " gives
    // target="main", while blank or empty text gives no attribute.
    struct Case {
        QString text;
        QByteArray attribute;
    };
    const Case cases[] = {
        {"Page Default (none)", ""},
        {"Same Frame (target=\"_self\")", " target=\"_self\""},
        {"Whole Page (target=\"_top\")", " target=\"_top\""},
        {"New Browser Window (target=\"_blank\")", " target=\"_blank\""},
        {"Parent Frame (target=\"_parent\")", " target=\"_parent\""},
        {"main", " target=\"main\""},
        {"  main  ", " target=\"main\""},
        {"   ", ""},
        {"", ""},
        {"_blank", " target=\"_blank\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TargetAttribute(c.text), c.attribute) << c.text.toStdString();
    // The page default is the first of the five choices, which is also the combo's starting text.
    EXPECT_EQ(TargetChoices().size(), 5);
    EXPECT_EQ(TargetChoices().first(), PageDefaultTarget);
}

TEST(LinkMarkup, LinkTagsFromTheFields)
{
    struct Case {
        LinkOptions options;
        QByteArray openTag;
    };
    // The rows show several rules. The href is kept untrimmed. & and double quotes are written as
    // entities. The title is dropped when it is at its hint or empty. The status handlers are
    // written only when the flag is set, even for an empty message. é is written as its two UTF-8
    // bytes.
    const Case cases[] = {
        {linkOf(""), "<a href=\"\">"},
        {linkOf("page.html"), "<a href=\"page.html\">"},
        {linkOf(" spaced.html ", "main"), "<a href=\" spaced.html \" target=\"main\">"},
        {linkOf("a.html", "New Browser Window (target=\"_blank\")", "About us"),
         "<a href=\"a.html\" target=\"_blank\" title=\"About us\">"},
        // A title left at its hint text or cleared adds nothing.
        {linkOf("a.html", PageDefaultTarget, TitleHint), "<a href=\"a.html\">"},
        {linkOf("a.html", PageDefaultTarget, ""), "<a href=\"a.html\">"},
        // Field texts go in as typed.
        {linkOf("x.php?a=1&b=2", PageDefaultTarget, "Tom & \"Jerry\""),
         "<a href=\"x.php?a=1&amp;b=2\" title=\"Tom &amp; &quot;Jerry&quot;\">"},
        {linkOf("a.html", PageDefaultTarget, TitleHint, true, "Go there"),
         "<a href=\"a.html\" onMouseOver=\"window.status='Go there'; return true\" "
         "onMouseOut=\"window.status=' '\">"},
        {linkOf("a.html", "Whole Page (target=\"_top\")", "T", true, ""),
         "<a href=\"a.html\" target=\"_top\" title=\"T\" onMouseOver=\"window.status=''; return true\" "
         "onMouseOut=\"window.status=' '\">"},
        {linkOf("a.html", PageDefaultTarget, TitleHint, false, "ignored"), "<a href=\"a.html\">"},
        {linkOf(QString::fromUtf8("caf\u00e9.html")), "<a href=\"caf\xc3\xa9.html\">"},
    };
    for (const Case &c : cases) {
        // Names the failing row in the test output.
        SCOPED_TRACE(RowLabel(cases, c));
        const AnchorTags tags = BuildLinkTags(c.options);
        EXPECT_EQ(tags.openTag, c.openTag);
        EXPECT_EQ(tags.closeTag, QByteArray("</a>"));
    }
}

TEST(LinkMarkup, EmailTagsFromTheFields)
{
    struct Case {
        EmailOptions options;
        QByteArray openTag;
    };
    // The subject is percent-encoded, so a space becomes %20 and & becomes %26. An empty address
    // still gives mailto:. Both e-mail handlers end in "return true;", unlike the link's
    // onMouseOut.
    const Case cases[] = {
        {mailOf("ann@example.com"), "<a href=\"mailto:ann@example.com\">"},
        {mailOf("ann@example.com", "Hello"), "<a href=\"mailto:ann@example.com?subject=Hello\">"},
        {mailOf("ann@example.com", "Hi there & more"),
         "<a href=\"mailto:ann@example.com?subject=Hi%20there%20%26%20more\">"},
        {mailOf(""), "<a href=\"mailto:\">"},
        {mailOf("ann@example.com", "", true, "Write"),
         "<a href=\"mailto:ann@example.com\" onMouseOver=\"window.status='Write'; return true;\" "
         "onMouseOut=\"window.status=' '; return true;\">"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        const AnchorTags tags = BuildEmailTags(c.options);
        EXPECT_EQ(tags.openTag, c.openTag);
        EXPECT_EQ(tags.closeTag, QByteArray("</a>"));
    }
}

TEST(LinkMarkup, TargetTagsUseTheNameAsTyped)
{
    // The name is neither trimmed nor refused when it is empty.
    EXPECT_EQ(BuildTargetTags("Chapter2").openTag, QByteArray("<a name=\"Chapter2\">"));
    EXPECT_EQ(BuildTargetTags(" two words ").openTag, QByteArray("<a name=\" two words \">"));
    EXPECT_EQ(BuildTargetTags("").openTag, QByteArray("<a name=\"\">"));
    EXPECT_EQ(BuildTargetTags("x").closeTag, QByteArray("</a>"));
}

TEST(LinkMarkup, MessageQuotesAreRemovedAndTheCaretFollows)
{
    struct Case {
        QString text;
        int caret;
        QString clean;
        int newCaret;
    };
    // The new caret is the old one minus the quotes removed before it. In say it's "ok" the caret
    // at 13 has three quotes before it, giving 10. In ab'c"de the caret at 5 has two before it,
    // giving 3.
    const Case cases[] = {
        {"plain", 5, "plain", 5},
        // Pasted "it's "ok"" at the end: the caret stays after the pasted part.
        {"say it's \"ok\"", 13, "say its ok", 10},
        // Pasted in the middle.
        {"ab'c\"de", 5, "abcde", 3},
        {"'\"'", 3, "", 0},
        {"abc", 0, "abc", 0},
    };
    for (const Case &c : cases) {
        const GuardedText g = StripMessageQuotes(c.text, c.caret);
        EXPECT_EQ(g.text, c.clean) << c.text.toStdString();
        EXPECT_EQ(g.caret, c.newCaret) << c.text.toStdString();
    }
}
