// Awkward pages through the real visual editor and its bridge, with one bold edit: malformed
// markup, line breaks the serialiser drops, references to the editor's own placeholder
// characters, content the browser moves into the body, and references it would turn into line
// breaks. No text may disappear but through the edit, and what the row names comes back as written.
#include "PageComparison.h"
#include "VisualEditorFixture.h"
#include "visual/VisualBridge.h"

#include <QRegularExpression>

namespace {

struct AwkwardPage {
    const char *name;
    QByteArray bytes;
    const char *wordToBold;
    // Exact: the page with only the word made bold; else the bytes that must stand in the result.
    bool exact;
    QByteArray mustContain;
};

// A page that writes one private-use character of every block of 256 as a reference, the
// placeholders' own among them.
QByteArray pageOfIconsInEveryBlock()
{
    QByteArray icons;
    for (int c = 0xE000; c < 0xF900; c += 0x100)
        icons += "&#x" + QByteArray::number(c + 3, 16).toUpper() + ";";
    return "<body>\n<p>Bold this " + icons + " <?php echo 1; ?></p>\n<p>" + icons + "</p>\n</body>";
}

const AwkwardPage awkwardPages[] = {
    // Markup the browser does not read to its end keeps the text after it.
    {"unclosed quote",
     "<body>\n<p>Bold this</p>\n<p><a href=\"x.html>link</a> tail text</p>\n<p>last paragraph</p>\n"
     "</body>\n</html>\n",
     "Bold", false, "<a href=\"x.html>link</a> tail text</p>\n<p>last paragraph</p>\n</body>\n</html>\n"},
    {"unclosed comment, CR LF",
     "<html><body>\r\n<p>Bold this</p>\r\n<!-- note\r\n<p>tail text</p>\r\n</body>\r\n</html>\r\n", "Bold", false,
     "<!-- note\r\n<p>tail text</p>\r\n</body>\r\n</html>\r\n"},
    {"plaintext", "<body>\n<p>Bold this</p>\n<plaintext>\n<p>tail text</p>\n</body>\n</html>\n", "Bold", false,
     "<plaintext>\n<p>tail text</p>\n</body>\n</html>\n"},
    {"textarea without its end tag", "<body>\n<p>Bold this</p>\n<textarea>\n<p>tail text</p>\n</body>\n", "Bold", false,
     "<textarea>\n<p>tail text</p>\n</body>\n"},
    {"script without its end tag", "<body>\n<p>Bold this</p>\n<script>var a = '<p>';\n</body><p>tail text</p>", "Bold",
     false, "<script>var a = '<p>';\n</body><p>tail text</p>"},
    {"title that takes the body in", "<html><head><title>Bold this</head>\n<body>\n<p>tail text</p>\n</body></html>",
     nullptr, false, "<title>Bold this</head>\n<body>\n<p>tail text</p>\n</body></html>"},
    {"abrupt empty comment", "<body>\n<p>Bold this</p>\n<!-->\n<p>tail text</p>\n</body>\n", "Bold", true, ""},
    {"end tag cut off at the end", "<body>\n<p>Bold this</p>\n<p>tail text</p", "Bold", true, ""},
    {"start tag cut off at the end", "<body>\n<p>Bold this</p>\n<p class=\"a\" tail text", "Bold", true, ""},
    {"single quote unclosed", "<body>\n<p>Bold this</p>\n<a href='x.html>link</a> tail text\n</body>\n", "Bold", true,
     ""},
    {"unclosed processing instruction", "<body>\n<p>Bold this</p>\n<?xml tail text\n</body>\n", "Bold", true, ""},
    {"template without its end tag", "<body>\n<p>Bold this</p>\n<template><p>tail text</p>\n</body>\n", "Bold", true,
     ""},
    {"noscript without its end tag", "<body>\n<p>Bold this</p>\n<noscript><p>tail text</p>\n</body>\n", "Bold", true,
     ""},
    // What the tokenizer makes of the text of a title or textarea does not take in the markup after it.
    {"comment opener in the title",
     "<html><head><title>Tom's <!-- page</title></head><body>\n<p>Bold this</p>\n"
     "<p>tail text</p>\n</body></html>\n",
     "Bold", true, ""},
    {"comment opener in a textarea",
     "<body>\n<p>Bold this</p>\n<textarea><!-- x</textarea>\n<p>tail text</p>\n</body>\n", "Bold", true, ""},
    {"end of body inside title text", "<body>\n<p>Bold this</p>\n<title></body></title>\n<p>tail text</p>", "Bold",
     true, ""},
    {"end of body inside textarea text", "<body>\n<p>Bold this</p>\n<textarea></body></textarea>\n<p>tail text</p>",
     "Bold", true, ""},
    // The first line break of pre and textarea, which the serialiser drops.
    {"pre edited inside", "<body>\n<pre>\n\ncode here</pre>\n</body>", "here", true, ""},
    {"pre with one line break edited inside", "<body>\n<pre>\ncode here</pre>\n</body>", "here", true, ""},
    {"pre with one line break edited inside, CR LF", "<body>\r\n<pre>\r\ncode here</pre>\r\n</body>", "here", true, ""},
    {"textarea beside edited body text", "<body>\nBold this\n<textarea>\n\nline two</textarea>\n</body>", "Bold", false,
     "<textarea>\n\nline two</textarea>"},
    {"pre inside the edited element", "<body>\n<div>Bold this<pre>\n\ncode</pre></div>\n</body>", "Bold", true, ""},
    {"textarea inside the edited element, CR LF",
     "<body>\r\n<div>Bold this<textarea>\r\n\r\nline two</textarea></div>\r\n</body>", "Bold", true, ""},
    {"pre with one line break inside the edited element", "<body>\n<div>Bold this<pre>\ncode</pre></div>\n</body>",
     "Bold", true, ""},
    // Characters of the page that the editor might have taken for its own placeholders.
    {"private-use icon references",
     "<body>\n<p><i>&#xE000;</i> <i>&#57345;</i> &#xe002; &#xE003;&#xE004;&#xE005; icons <?php echo 1; ?></p>\n"
     "<p>Bold this &#xE100;&#xE101;&#xE102;&#xE103;&#xE104;&#xE105;</p>\n</body>",
     "Bold", false, "<?php echo 1; ?>"},
    {"private-use references in every block", pageOfIconsInEveryBlock(), "Bold", false, "<?php echo 1; ?>"},
    // Markup before the body that the browser moves into it: the bytes before the body stay.
    {"text between head and body",
     "<html><head><title>t</title></head>\nStray text\n<body>\n<p>Bold this</p>\n</body></html>\n", "Bold", true, ""},
    {"element between head and body",
     "<html><head></head>\n<div>stray</div>\n<body class=\"main\">\n<p>Bold this</p>\n"
     "</body></html>\n",
     "Bold", true, ""},
    {"body attribute set after text before the body",
     "<html><head></head>\nStray text\n<body>\n<p>tail text</p>\n</body></html>\n", nullptr, false,
     "<html><head></head>\nStray text\n<body class=\"edited\">\n<p>tail text</p>\n</body></html>\n"},
    {"comment between head and body", "<html><head></head>\n<!-- c -->\n<body>\n<p>Bold this</p>\n</body></html>\n",
     "Bold", true, ""},
    {"script and meta between head and body",
     "<html><head></head>\n<script>var a;</script><meta name=\"x\" content=\"y\">\n"
     "<body>\n<p>Bold this</p>\n</body></html>\n",
     "Bold", true, ""},
    {"text before the html tag", "Stray text\n<html><head></head><body>\n<p>Bold this</p>\n</body></html>\n", "Bold",
     true, ""},
    {"text and no head before the body", "<html>\nStray text\n<body>\n<p>Bold this</p>\n</body></html>\n", "Bold", true,
     ""},
    // A carriage return written as a reference stays one.
    {"CR reference in the edited paragraph", "<body>\r\n<p>Bold this&#13;line</p>\r\n</body>\r\n", "Bold", true, ""},
    {"CR reference in hexadecimal", "<body>\r\n<p>Bold this&#xD;line</p>\r\n</body>\r\n", "Bold", false,
     "<p><b>Bold</b> this&#13;line</p>"},
    {"CR reference in a textarea of the edited element",
     "<body>\r\n<div>Bold this <textarea>a&#13;b</textarea></div>\r\n</body>\r\n", "Bold", true, ""},
    {"CR reference in an attribute of the edited paragraph",
     "<body>\r\n<p>Bold <span title=\"a&#13;&#10;b\">this</span></p>\r\n</body>\r\n", "Bold", false,
     "<span title=\"a&#13;&#10;b\">this</span>"},
};

class AwkwardPagesTest : public VisualEditorFixture
{
};

TEST_F(AwkwardPagesTest, AnEditLosesNoTextAndKeepsWhatItDidNotTouch)
{
    VisualBridge bridge(*editor);
    for (const AwkwardPage &page : awkwardPages) {
        SCOPED_TRACE(page.name);
        prompts.clear();
        bridge.LoadSource(page.bytes);
        ASSERT_TRUE(editor->HasDocument());
        EXPECT_EQ(bridge.DocumentHtml(), page.bytes);
        if (page.wordToBold) {
            selectWord(QString::fromLatin1(page.wordToBold));
            ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
        } else {
            ASSERT_TRUE(editor->SetBodyAttribute(QStringLiteral("class"), "edited"));
        }
        const QByteArray edited = bridge.DocumentHtml();
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(TextWords(edited), TextWords(page.bytes)) << edited.toStdString();
        EXPECT_EQ(ServerBlocks(edited), ServerBlocks(page.bytes));
        if (page.exact) {
            QByteArray expected = page.bytes;
            const QByteArray word(page.wordToBold);
            expected.replace(expected.indexOf(word), word.size(), "<b>" + word + "</b>");
            EXPECT_EQ(edited, expected);
        } else {
            EXPECT_TRUE(edited.contains(page.mustContain)) << edited.toStdString();
        }
        // The browser may take the white space before the word into the bold element.
        const QRegularExpression bolded(QStringLiteral("<b>\\s?%1</b>").arg(QLatin1String(page.wordToBold)));
        if (page.wordToBold) {
            EXPECT_TRUE(bolded.match(QString::fromLatin1(edited)).hasMatch()) << edited.toStdString();
        }
        if (qEnvironmentVariableIsSet("SHOW_PAGES"))
            qDebug().noquote() << page.name << "\n" << edited;
    }
}

TEST_F(AwkwardPagesTest, APageTheBrowserReadsOtherwiseIsKeptWithAMessage)
{
    // The tokenizer ends the script at the first end tag; the browser, inside the escaped
    // "<!--<script>" text, reads on to the end of the page.
    const QByteArray page =
        "<body>\n<p>Bold this</p>\n<script><!--<script></script>\n<p>tail text</p>\n</body>\n</html>\n";
    VisualBridge bridge(*editor);
    bridge.LoadSource(page);
    selectWord(QStringLiteral("Bold"));
    ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
    EXPECT_EQ(bridge.DocumentHtml(), page);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(
        prompts.prompts()[0].text.startsWith(QStringLiteral("The Visual Editor could not read this page to its end")));
}

} // namespace
