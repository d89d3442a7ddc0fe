// Pages through the real visual editor and back: unchanged they come back byte for byte; after
// one bold edit their server blocks are byte-identical and the rest means the same.
#include "PageComparison.h"
#include "VisualEditorFixture.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// wordToBold is read with fromLatin1 and must occur in the body text, because selectWord looks it
// up there before the bold edit.
struct RoundTripPage {
    const char *name;
    QByteArray bytes;
    const char *wordToBold;
};

// The rows cover PHP, ASP and SSI blocks, declared and undeclared charsets, CR LF and LF line
// ends, missing or misplaced body tags, bytes after the body, and scripts and handlers that would
// change the page if they ran.
const RoundTripPage roundTripPages[] = {
    {"php, utf-8, CR LF",
     "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title><?= $title ?></title>\r\n"
     "<script>var n = <?php echo $n; ?>;</script>\r\n</head>\r\n<body class=\"<?php echo $cls; ?>\">\r\n"
     "<!-- page start -->\r\n<h1>Caf\xC3\xA9 &amp; cr\xC3\xA8me</h1>\r\n"
     "<p>Hello <?php echo \"<b>world</b>\"; ?> friend &lt;3 &#169; &nbsp;end</p>\r\n"
     "<table border=\"1\"><tbody><tr><td><?php foreach ($rows as $r): ?>cell<?php endforeach; ?></td></tr></tbody>"
     "</table>\r\n<input type=\"checkbox\" <?php if ($on) echo 'checked'; ?> name=\"c\">\r\n<p title=\"<?= $tip ?>\">"
     "tip</p>\r\n</body>\r\n</html>\r\n",
     "friend"},
    {"asp, latin-1 declared, LF",
     "<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
     "charset=iso-8859-1\">\n<title>Caf\xE9</title>\n"
     "</head>\n<body bgcolor=white>\n<% Response.Write(\"<p>\" & x & \"</p>\") %>\n"
     "<p align=center>Men\xFC \xA9 2004 \x80 price</p>\n<%= Now() %>\n</body>\n</html>\n",
     "price"},
    {"ssi, HTML 4 doctype, windows-1252 by its bytes",
     "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">\r\n"
     "<HTML>\r\n<HEAD><TITLE>SSI</TITLE></HEAD>\r\n<BODY>\r\n<!--#include virtual=\"/header.html\" -->\r\n"
     "<!-- a comment with <b>markup</b> -->\r\n<P>\x93Quoted\x94 words here</P>\r\n<!--#echo var=\"DATE_LOCAL\" -->\r\n"
     "</BODY>\r\n</HTML>\r\n",
     "words"},
    {"fragment of an include file",
     "<div id=\"menu\">\n<?php include 'menu.php'; ?>\n<ul><li><a href=\"index.php?a=1&amp;b=2\">Home</a></li></ul>\n"
     "</div>\n",
     "Home"},
    {"html and head without a body tag", "<html><head><title>T</title></head>\r\n<p>para one</p>\r\n</html>\r\n",
     "one"},
    {"bytes after the body end tag",
     "<html><body>\n<p>short text</p>\n</body>\n<script>track(\"</body>\");</script>\n<?php footer(); ?>\n</html>",
     "short"},
    {"markup before the body tag", "<html><head></head>\n<div>stray</div>\n<body>\n<p>main text</p>\n</body></html>",
     "main"},
    {"scripts that must not run",
     "<html><head><script>document.title = 'ran';</script><meta http-equiv=\"refresh\" content=\"0; url=about:blank\">"
     "</head>"
     "<body onload=\"document.body.className='ran'\">\n<p title=\"a &quot;b&quot; &amp; c\">x &lt; y &gt; z &amp; more"
     "</p>\n<img src=\"missing.png\" onerror=\"this.alt='ran'\" alt=\"pic\">\n"
     "<script>document.write('<p>written</p>');</script>\n</body></html>",
     "more"},
};

// The empty subclass gives these tests their own suite name while keeping the fixture's editor,
// load, selectWord and evaluate.
class VisualRoundTripTest : public VisualEditorFixture
{
};

TEST_F(VisualRoundTripTest, PagesComeBackExactOrMeaningTheSameAfterAnEdit)
{
    for (const RoundTripPage &page : roundTripPages) {
        SCOPED_TRACE(page.name);
        load(page.bytes);
        // Unchanged, DocumentHtml must return the loaded bytes exactly, and neither
        // ChangedSinceLoad nor IsModified may be set.
        EXPECT_EQ(editor->DocumentHtml(), page.bytes);
        EXPECT_FALSE(editor->ChangedSinceLoad());
        EXPECT_FALSE(editor->IsModified());

        // The page's own scripts, handlers and refreshes never ran.
        QTest::qWait(50);
        // The title, body class and image alts would contain "ran" if the head script, the onload
        // handler or the onerror handler had run; the wait beforehand gives them time to do so.
        EXPECT_EQ(evaluate(QStringLiteral("document.title + '|' + document.body.className + '|' + "
                                          "document.body.innerHTML.indexOf('written') + '|' + "
                                          "Array.from(document.images).map(i => i.alt).join()"))
                      .toString()
                      .contains(QStringLiteral("ran")),
                  false);

        selectWord(QString::fromLatin1(page.wordToBold));
        ASSERT_TRUE(editor->ExecCommand(QStringLiteral("bold")));
        // CommandState reports bold as checked, which shows that the selection now sits inside the
        // bold element.
        EXPECT_TRUE(editor->CommandState(QStringLiteral("bold")).checked);
        EXPECT_TRUE(editor->IsModified());
        const QByteArray edited = editor->DocumentHtml();

        // The browser may take a space beside the word into the bold element.
        const QRegularExpression bolded(QStringLiteral("<b>\\s?%1\\s?</b>").arg(QLatin1String(page.wordToBold)));
        // The pattern allows one white-space character on each side of the word inside the b
        // element.
        EXPECT_TRUE(bolded.match(QString::fromLatin1(edited)).hasMatch()) << edited.toStdString();
        // The server blocks must match byte for byte, and the remaining page items must match the
        // original's; the second argument is passed only for the edited bytes.
        EXPECT_EQ(ServerBlocks(edited), ServerBlocks(page.bytes));
        EXPECT_EQ(PageItems(edited, true), PageItems(page.bytes)) << edited.toStdString();
        // No placeholder characters may be left in the output, and no editing attributes may leak
        // into it.
        EXPECT_FALSE(HasPrivateUseCharacters(edited));
        EXPECT_FALSE(edited.toLower().contains("contenteditable"));
        EXPECT_FALSE(edited.toLower().contains("designmode"));
        // In a CR LF page every LF must come with its CR, so the two counts are equal; an LF page
        // must gain no CR at all.
        if (page.bytes.contains("\r\n"))
            EXPECT_EQ(edited.count("\n"), edited.count("\r\n")) << "a line feed without carriage return";
        else
            EXPECT_FALSE(edited.contains('\r'));
        if (page.bytes.startsWith("<!DOCTYPE")) {
            // The doctype line is kept through its first LF, for example "<!DOCTYPE html>\r\n" in
            // the first row.
            const QByteArray doctypeLine = page.bytes.left(page.bytes.indexOf('\n') + 1);
            EXPECT_TRUE(edited.startsWith(doctypeLine));
        }
        // Saving clears the modified state but not what the page became.
        editor->SetModified(false);
        EXPECT_FALSE(editor->IsModified());
        // SetModified(false) clears only the flag; DocumentHtml still returns the edited bytes.
        EXPECT_EQ(editor->DocumentHtml(), edited);
    }
}

} // namespace
