// What the user did not change in the visual view keeps its bytes through the whole way back:
// the Edit menu's items in the real page, the tab switch to the code view and File > Save.
#include "VisualWindowFixture.h"

#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "markup/link/LinkForm.h"
#include "support/DialogRunner.h"

#include <QComboBox>
#include <QInputDialog>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>

#include <functional>

namespace {

class VisualKeptBytesWindowTest : public VisualWindowFixture
{
protected:
    // From the start of the first text that holds From to the end of To in the first text after
    // it that holds To.
    void selectAcross(const QString &from, const QString &to)
    {
        const QString script =
            QStringLiteral("(() => { const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT); "
                           "let s = null; for (let t = w.nextNode(); t; t = w.nextNode()) { "
                           "if (!s && t.data.indexOf('%1') >= 0) { s = t; continue; } "
                           "if (!s || t.data.indexOf('%2') < 0) continue; "
                           "const r = document.createRange(); r.setStart(s, s.data.indexOf('%1')); "
                           "r.setEnd(t, t.data.indexOf('%2') + %3); "
                           "getSelection().removeAllRanges(); getSelection().addRange(r); return 'yes'; } "
                           "return 'no'; })()")
                .arg(from, to)
                .arg(to.size());
        ASSERT_EQ(evaluate(script), QStringLiteral("yes")) << from.toStdString() << ".." << to.toStdString();
    }

    QString count(const char *selector)
    {
        return evaluate(QStringLiteral("String(document.querySelectorAll('%1').length)").arg(QLatin1String(selector)));
    }

    // Another page, opened from the code view and shown in the Visual Editor, once it shows Word.
    void openOtherInVisualView(const QByteArray &bytes, const QString &word)
    {
        clickPage(WorkspaceHost::CodePage);
        ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/other.html"), bytes)));
        clickPage(WorkspaceHost::VisualPage);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(word); }, 10000));
    }

    // The Link dialog that the menu item opens, if it is Insert > Link, answered with "y.html".
    static void answerTheLinkDialogOf(const char *item)
    {
        if (qstrcmp(item, "miLink") != 0)
            return;
        WhenModal<TfrmLink>([](TfrmLink &link) {
            link.cboURL->setEditText(QStringLiteral("y.html"));
            link.okButton()->click();
        });
    }

};

const QByteArray paragraphsAndTable = "<html>\r\n<head>\r\n<title>Visual test</title>\r\n</head>\r\n<body>\r\n"
                                      "<p>Alpha beta gamma delta.</p>\r\n<p>Second paragraph here.</p>\r\n"
                                      "<table border=\"1\">\r\n  <tr><td>c11</td><td>c12</td></tr>\r\n"
                                      "  <tr><td>c21</td><td>c22</td></tr>\r\n</table>\r\n<p>Last words.</p>\r\n"
                                      "</body>\r\n</html>\r\n";

} // namespace

// A table written without tbody keeps its rows as written when edits beside it and in one of its
// cells are undone and redone: only what ends changed is rebuilt, the paragraph and, when its
// deletion stays, the one cell.
TEST_F(VisualKeptBytesWindowTest, RowsWhoseCellsEndAsTheyBeganKeepTheirBytesThroughUndoAndRedo)
{
    const QByteArray page = "<html>\r\n<head>\r\n<title>Visual test</title>\r\n</head>\r\n<body>\r\n"
                            "<p>Alpha beta gamma delta.</p>\r\n<p>Second paragraph here.</p>\r\n"
                            "<table border=\"1\">\r\n  <tr><td>c11</td><td>c12</td></tr>\r\n"
                            "  <tr><td>c21</td><td>c22</td></tr>\r\n</table>\r\n<p>Last words.</p>\r\n"
                            "</body>\r\n</html>\r\n";
    for (const bool undoTheCell : {true, false}) {
        SCOPED_TRACE(undoTheCell ? "the cell's deletion undone" : "the cell's deletion kept");
        openInVisualView(page);
        selectWord(QStringLiteral("Alpha"));
        clickMenuItem("mnuEdit", "miCopy");
        ASSERT_TRUE(clipboardHolds(QStringLiteral("Alpha")));
        selectInText(QStringLiteral("here."), 0, 5, 0);
        clickMenuItem("mnuEdit", "miPaste");
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("here.Alpha")); }, 10000))
            << pageText().toStdString();
        selectWord(QStringLiteral("paragraph"));
        clickMenuItem("mnuEdit", "miDelete");
        // The caret between "c" and "22" of the last cell.
        selectInText(QStringLiteral("c22"), 0, 1, 0);
        clickMenuItem("mnuEdit", "miDelete");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !pageText().contains(QStringLiteral("c22")); }, 10000));
        const QString cellAfterDelete = evaluate(QStringLiteral("document.querySelectorAll('td')[3].innerHTML"));
        if (undoTheCell) {
            clickMenuItem("mnuEdit", "miUndo");
            ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("c22")); }, 10000));
            clickMenuItem("mnuEdit", "miUndo");
            ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("paragraph")); }, 10000));
            clickMenuItem("mnuEdit", "miRedo");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !pageText().contains(QStringLiteral("paragraph")); }, 10000));
        }

        const QByteArray saved = savedBytes();
        const QByteArray table = undoTheCell ? page.mid(page.indexOf("\r\n<table"))
                                             : page.mid(page.indexOf("\r\n<table"))
                                                   .replace("<td>c22</td>", "<td>" + cellAfterDelete.toUtf8() + "</td>");
        const qsizetype edited = page.indexOf("<p>Second");
        ASSERT_TRUE(saved.startsWith(page.left(edited))) << saved.toStdString();
        ASSERT_TRUE(saved.endsWith(table)) << saved.toStdString();
        // The paragraph holds what the edits made of it.
        const QString paragraph = QString::fromUtf8(saved.mid(edited, saved.size() - edited - table.size()));
        EXPECT_TRUE(
            QRegularExpression(QStringLiteral("^<p>Second(&nbsp;| )+here\\.Alpha</p>$")).match(paragraph).hasMatch())
            << paragraph.toStdString();
        TearDown();
        SetUp();
    }
}

// A canvas holding only white space shows none of it: typing beside it keeps its bytes, and text
// typed where the caret shows goes there, never into the canvas.
TEST_F(VisualKeptBytesWindowTest, TypingBesideACanvasOfWhiteSpaceKeepsItAndTheTextWhereTheCaretShows)
{
    const QByteArray canvas = "<canvas width=\"48\" height=\"32\">\r\n\r\n  </canvas>";
    struct Row {
        const char *name;
        QByteArray page;
        const char *first;  // typed with the caret after "before"
        bool rightThenZ;    // then Right and "Z"
    };
    const QByteArray head = "<html><body>\r\n<p>";
    const QByteArray tail = "</p>\r\n</body></html>\r\n";
    const Row rows[] = {
        {"text against the canvas, typed before it", head + "before" + canvas + "after" + tail, "X", false},
        {"text against the canvas, Right over it", head + "before" + canvas + "after" + tail, "Y", true},
        {"spaces around the canvas, typed before it", head + "before " + canvas + " after" + tail, "X", false},
        {"spaces around the canvas, Right", head + "before " + canvas + " after" + tail, "Y", true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(row.page);
        focusPage();
        QWidget *keys = visual->View()->InputWidget();
        caretAfter(QStringLiteral("before"));
        QTest::keyClicks(keys, QLatin1String(row.first));
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QLatin1String(row.first)); }, 10000));
        QString typed = QLatin1String(row.first);
        if (row.rightThenZ) {
            // Z goes where the caret is shown after Right: the text before it is the caret's
            // text up to the caret.
            const QString caretText = QStringLiteral(
                "(() => { const s = getSelection(); return s.anchorNode.nodeType === 3 && s.isCollapsed"
                " ? s.anchorNode.data.slice(0, s.anchorOffset) : ''; })()");
            const QString before = evaluate(caretText);
            QTest::keyClick(keys, Qt::Key_Right);
            QString now;
            ASSERT_TRUE(QTest::qWaitFor([&] { return (now = evaluate(caretText)) != before; }, 10000));
            // The browser writes a space before the caret as a no-break space until text follows.
            now.replace(QChar(0xA0), QLatin1Char(' '));
            QTest::keyClicks(keys, QStringLiteral("Z"));
            ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(now + QLatin1Char('Z')); }, 10000))
                << now.toStdString() << " | " << pageText().toStdString();
            typed = now + QLatin1Char('Z');
        }
        const QByteArray saved = savedBytes();
        // The canvas as written, and nothing in it.
        EXPECT_EQ(saved.count(canvas), 1) << saved.toStdString();
        // Outside the paragraph's text, every byte as written.
        EXPECT_TRUE(saved.startsWith(head)) << saved.toStdString();
        EXPECT_TRUE(saved.endsWith(tail)) << saved.toStdString();
        // The typed text stands beside the caret's text.
        EXPECT_TRUE(saved.contains(typed.toUtf8())) << saved.toStdString();
        if (!row.rightThenZ) {
            EXPECT_TRUE(saved.contains(QByteArray("beforeX"))) << saved.toStdString();
        }
        TearDown();
        SetUp();
    }
}

// Bold from the Format menu wraps only the selected word, also after white space or a server
// block that shows nowhere, and the rest of the paragraph keeps its references as written.
TEST_F(VisualKeptBytesWindowTest, BoldWrapsOnlyTheWordAndTheParagraphKeepsItsReferences)
{
    struct Row {
        const char *name;
        QByteArray paragraph;
        QByteArray bold; // the paragraph after Bold on "This"
    };
    const Row rows[] = {
        {"indented text", "<p>\r\n        This is &copy; 2020 & more</p>",
         "<p>\r\n        <b>This</b> is &copy; 2020 & more</p>"},
        {"after a server block", "<p><?php echo $x; ?> This is &#169; & more</p>",
         "<p><?php echo $x; ?> <b>This</b> is &#169; & more</p>"},
        {"references before the word", "<p>Fish & chips &eacute;t&eacute; &#xA9;&nbsp;This word &amp; AT&T</p>",
         "<p>Fish & chips &eacute;t&eacute; &#xA9;&nbsp;<b>This</b> word &amp; AT&T</p>"},
        {"cell with a block and a line break", "<table><tr><td>\r\n  <% =n %>\r\n  This &pound; &gt; 5</td></tr></table>",
         "<table><tr><td>\r\n  <% =n %>\r\n  <b>This</b> &pound; &gt; 5</td></tr></table>"},
    };
    const QByteArray head = "<html><body>\r\n";
    const QByteArray tail = "\r\n</body></html>\r\n";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(head + row.paragraph + tail);
        selectWord(QStringLiteral("This"));
        clickMenuItem("mnuFormat", "miBold");
        ASSERT_TRUE(QTest::qWaitFor([&] { return evaluate(QStringLiteral("document.querySelectorAll('b').length")) == "1"; },
                                    10000));
        EXPECT_EQ(savedBytes().toStdString(), (head + row.bold + tail).toStdString());
        TearDown();
        SetUp();
    }
}

// Typing in one paragraph rebuilds that paragraph only: the line ends written inside the other
// elements (LF in a CR LF page, in text, in a pre, in a textarea, in a canvas) stay as written.
TEST_F(VisualKeptBytesWindowTest, TypingInOneParagraphKeepsTheLineEndsOfEveryOtherElement)
{
    struct Row {
        const char *name;
        QByteArray page;
    };
    const QByteArray content = "<p>one</p>\r\n<p>two</p>\r\n<pre>a\nb</pre>\r\n<div>x\ny</div>\r\n"
                               "<textarea>Some  text\n  here</textarea>\r\n"
                               "<canvas width=\"48\" height=\"32\">\n\n  </canvas>\r\n<p>three</p>\r\n";
    const Row rows[] = {
        {"LF inside a CR LF page", "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n" + content
                                       + "</body>\r\n</html>\r\n"},
        {"an all-LF page",
         QByteArray("<html>\n<head>\n<title>t</title>\n</head>\n<body>\n" + content + "</body>\n</html>\n")
             .replace("\r\n", "\n")},
        {"CR LF inside an LF page",
         QByteArray("<html>\n<body>\n<p>two</p>\n<pre>a\r\nb</pre>\n<div>x\r\ny</div>\n</body>\n</html>\n")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(row.page);
        focusPage();
        caretAfterText(QStringLiteral("two"));
        type(QStringLiteral("X"));
        EXPECT_EQ(savedBytes().toStdString(), replaced(row.page, "<p>two</p>", "<p>twoX</p>").toStdString());
        nextRow();
    }
}

// Format > Center gives the paragraph a style: its other attributes keep their spelling as written
// (names in upper case, values without quotes or in single quotes, spaces around "=", no value),
// and so does every element beside it, also with the names lowered on the way to the code view.
TEST_F(VisualKeptBytesWindowTest, CenterKeepsTheSpellingOfTheAttributesItDidNotChange)
{
    const QByteArray page = "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n"
                            "<P CLASS=k  id = 'one' data-x>alpha <B class=k>beta</B></P>\r\n"
                            "<p><img src=a.png alt=x></p>\r\n<form action=f.cgi>\r\n"
                            "<input type=checkbox name=c checked>\r\n<INPUT TYPE='text' VALUE = v>\r\n</form>\r\n"
                            "</body>\r\n</html>\r\n";
    for (const bool lowerCase : {false, true}) {
        SCOPED_TRACE(lowerCase ? "names lowered" : "names as they are");
        Settings->ConvertToLConSwitch = lowerCase;
        openInVisualView(page);
        selectWord(QStringLiteral("alpha"));
        clickMenuItem("mnuFormat", "miCenter");
        ASSERT_TRUE(QTest::qWaitFor([&] { return count("[style]") == QStringLiteral("1"); }, 10000));
        EXPECT_EQ(savedBytes().toStdString(),
                  replaced(page, "<P CLASS=k  id = 'one' data-x>",
                           "<P CLASS=k  id = 'one' data-x style=\"text-align: center; \">")
                      .toStdString());
        nextRow();
    }
}

// Strong, Emphasis and a link from the menus wrap only the selected word: the spaces around it
// stay as written.
TEST_F(VisualKeptBytesWindowTest, TagsFromTheMenusWrapOnlyTheWordAndKeepTheSpacesAroundIt)
{
    struct Row {
        const char *name;
        const char *word;
        const char *menu;
        const char *item;
        QByteArray before;
        QByteArray after;
    };
    const Row rows[] = {
        {"Strong", "beta", "mnuFormat", "miStrong", "Alpha beta gamma", "Alpha <strong>beta</strong> gamma"},
        {"Emphasis", "beta", "mnuFormat", "miEmphasis", "Alpha beta gamma", "Alpha <em>beta</em> gamma"},
        {"Link", "paragraph", "mnuInsert", "miLink", "Second paragraph here.",
         "Second <a href=\"y.html\">paragraph</a> here."},
        {"Bold", "paragraph", "mnuFormat", "miBold", "Second paragraph here.", "Second <b>paragraph</b> here."},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(paragraphsAndTable);
        selectWord(QLatin1String(row.word));
        answerTheLinkDialogOf(row.item);
        clickMenuItem(row.menu, row.item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return count("strong,em,a,b") == "1"; }, 10000));
        EXPECT_EQ(savedBytes().toStdString(), replaced(paragraphsAndTable, row.before, row.after).toStdString());
        nextRow();
    }
}

// Format > Break and Shift+Enter break the line where the caret is, inside its paragraph or
// cell, and what is typed next follows the break.
TEST_F(VisualKeptBytesWindowTest, ABreakGoesWhereTheCaretIsAndTheTypedTextFollowsIt)
{
    struct Row {
        const char *name;
        const char *word; // the caret after it
        bool key;         // Shift+Enter, else Format > Break
        const char *typed;
        QByteArray before;
        QByteArray after;
    };
    const Row rows[] = {
        {"inside a paragraph, from the menu", "beta", false, "M", "Alpha beta gamma", "Alpha beta<br>M gamma"},
        {"inside a paragraph, Shift+Enter", "beta", true, "M", "Alpha beta gamma", "Alpha beta<br>M gamma"},
        {"at the end of the last paragraph", "words.", false, "M", "<p>Last words.</p>",
         "<p>Last words.<br>M</p>"},
        {"at the end of a cell", "c22", false, "X", "<td>c22</td>", "<td>c22<br>X</td>"},
        {"at the end of a cell, Shift+Enter", "c22", true, "X", "<td>c22</td>", "<td>c22<br>X</td>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(paragraphsAndTable);
        focusPage();
        caretAfterText(QLatin1String(row.word));
        const auto broken = [&] { return count("br") != "0"; };
        if (row.key) {
            press(Qt::Key_Return, Qt::ShiftModifier, broken);
        } else {
            clickMenuItem("mnuFormat", "miBreak");
            ASSERT_TRUE(QTest::qWaitFor(broken, 10000));
        }
        type(QLatin1String(row.typed));
        EXPECT_EQ(savedBytes().toStdString(), replaced(paragraphsAndTable, row.before, row.after).toStdString());
        nextRow();
    }
}

// A paragraph made with Enter and an edit in a cell rebuild the body around both: the table
// keeps its tags as written (no tbody comes in) and its untouched rows keep their bytes.
TEST_F(VisualKeptBytesWindowTest, ANewParagraphAndACellEditKeepTheTableAsWritten)
{
    openInVisualView(paragraphsAndTable);
    focusPage();
    caretAfterText(QStringLiteral("delta."));
    press(Qt::Key_Return, Qt::NoModifier, [&] { return count("p") == "4"; });
    type(QStringLiteral("New para"));
    caretAfterText(QStringLiteral("c12"));
    type(QStringLiteral("Z"));
    const QByteArray expected =
        replaced(replaced(paragraphsAndTable, "delta.</p>", "delta.</p><p>New para</p>"), "c12", "c12Z");
    EXPECT_EQ(savedBytes().toStdString(), expected.toStdString());
}

// A command that gives the visual view a whole new text (the program's text, in CR LF) leaves the
// document's line ends as they were.
TEST_F(VisualKeptBytesWindowTest, ANewTextForTheVisualViewTakesTheDocumentsLineEnds)
{
    openInVisualView("<html>\n<body>\n<p>one</p>\n</body>\n</html>\n");
    ReplaceDocumentText("<html>\r\n<body>\r\n<p>two</p>\r\n<pre>a\r\nb</pre>\r\n</body>\r\n</html>\r\n");
    focusPage();
    caretAfterText(QStringLiteral("two"));
    type(QStringLiteral("X"));
    EXPECT_EQ(savedBytes().toStdString(), "<html>\n<body>\n<p>twoX</p>\n<pre>a\nb</pre>\n</body>\n</html>\n");
}

// Strong, Emphasis and a link on a selection that reaches from one paragraph into the next wrap
// each paragraph's part, the paragraphs kept; a heading cannot stand around such a selection, so
// it is refused with a word and the page stays as it was.
TEST_F(VisualKeptBytesWindowTest, TagsFromTheMenusOnASelectionOverTwoParagraphsWrapEachPart)
{
    struct Row {
        const char *name;
        const char *menu;
        const char *item;
        int elements; // how many the page holds afterwards
        QByteArray before;
        QByteArray after;
    };
    const QByteArray paragraphs = "<p>Alpha beta gamma delta.</p>\r\n<p>Second paragraph here.</p>";
    const Row rows[] = {
        {"Strong", "mnuFormat", "miStrong", 2, paragraphs,
         "<p>Alpha beta <strong>gamma delta.</strong></p>\r\n<p><strong>Second</strong> paragraph here.</p>"},
        {"Emphasis", "mnuFormat", "miEmphasis", 2, paragraphs,
         "<p>Alpha beta <em>gamma delta.</em></p>\r\n<p><em>Second</em> paragraph here.</p>"},
        {"Link", "mnuInsert", "miLink", 2, paragraphs,
         "<p>Alpha beta <a href=\"y.html\">gamma delta.</a></p>\r\n<p><a href=\"y.html\">Second</a> paragraph here.</p>"},
        {"Header Size 2", "miHeaderSizes", "miHeader2", 0, paragraphs, paragraphs},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(paragraphsAndTable);
        selectAcross(QStringLiteral("gamma"), QStringLiteral("Second"));
        answerTheLinkDialogOf(row.item);
        clickMenuItem(row.menu, row.item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return count("strong,em,a,h2").toInt() == row.elements; }, 10000))
            << evaluate(QStringLiteral("document.body.innerHTML")).toStdString();
        if (row.elements == 0) {
            EXPECT_EQ(prompts.texts().size(), 1) << prompts.texts().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(GetDocumentRec(-1)->Modified);
        } else {
            EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(savedBytes().toStdString(), replaced(paragraphsAndTable, row.before, row.after).toStdString());
        nextRow();
    }
}

// Insert and Delete Column and Row from the design popup work on the table's grid, with the
// cells' column and row spans counted: a cell that spans the column or row gets one more or one
// fewer, a tall cell whose first row goes moves down a row, and no other cell is touched.
TEST_F(VisualKeptBytesWindowTest, RowAndColumnItemsWorkOnTheTablesGrid)
{
    struct Row {
        const char *name;
        QByteArray rows; // of the table
        const char *cell; // the caret in it
        const char *item;
        QByteArray after;
    };
    const QByteArray spanned = "<tr><td colspan=\"2\">a12</td><td>a3</td></tr>\r\n"
                               "<tr><td>b1</td><td>b2</td><td>b3</td></tr>\r\n";
    const QByteArray tall = "<tr><td rowspan=\"2\">r1</td><td>a2</td></tr>\r\n<tr><td>b2</td></tr>\r\n"
                            "<tr><td>c1</td><td>c2</td></tr>\r\n";
    // A three-column grid whose middle cell of the first row reaches into the second.
    const QByteArray grid = "<tr><td>a1</td><td rowspan=\"2\">b1</td><td>c1</td></tr>\r\n"
                            "<tr><td>a2</td><td>c2</td></tr>\r\n<tr><td>a3</td><td>b3</td><td>c3</td></tr>\r\n";
    const Row rows[] = {
        {"the column after a wide cell, deleted", spanned, "b3", "miDeleteColumn",
         "<tr><td colspan=\"2\">a12</td></tr>\r\n<tr><td>b1</td><td>b2</td></tr>\r\n"},
        {"a column under a wide cell, deleted", spanned, "b2", "miDeleteColumn",
         "<tr><td>a12</td><td>a3</td></tr>\r\n<tr><td>b1</td><td>b3</td></tr>\r\n"},
        {"a column after a wide cell, inserted", spanned, "b3", "miInsertColumn",
         "<tr><td colspan=\"2\">a12</td><td></td><td>a3</td></tr>\r\n"
         "<tr><td>b1</td><td>b2</td><td></td><td>b3</td></tr>\r\n"},
        {"a column under a wide cell, inserted", spanned, "b2", "miInsertColumn",
         "<tr><td colspan=\"3\">a12</td><td>a3</td></tr>\r\n"
         "<tr><td>b1</td><td></td><td>b2</td><td>b3</td></tr>\r\n"},
        {"the column of a tall cell, deleted", tall, "c1", "miDeleteColumn",
         "<tr><td>a2</td></tr>\r\n<tr><td>b2</td></tr>\r\n<tr><td>c2</td></tr>\r\n"},
        {"a column beside a tall cell, inserted", tall, "a2", "miInsertColumn",
         "<tr><td rowspan=\"2\">r1</td><td></td><td>a2</td></tr>\r\n<tr><td></td><td>b2</td></tr>\r\n"
         "<tr><td>c1</td><td></td><td>c2</td></tr>\r\n"},
        {"the column beside a tall cell, deleted", tall, "b2", "miDeleteColumn",
         "<tr><td>r1</td></tr>\r\n<tr><td>c1</td></tr>\r\n"},
        {"a row a tall cell reaches into, deleted", grid, "c2", "miDeleteRow",
         "<tr><td>a1</td><td>b1</td><td>c1</td></tr>\r\n<tr><td>a3</td><td>b3</td><td>c3</td></tr>\r\n"},
        {"the row a tall cell starts in, deleted", grid, "a1", "miDeleteRow",
         "<tr><td>a2</td><td>b1</td><td>c2</td></tr>\r\n<tr><td>a3</td><td>b3</td><td>c3</td></tr>\r\n"},
        {"a row above one a tall cell reaches into, inserted", grid, "c2", "miInsertRow",
         "<tr><td>a1</td><td rowspan=\"3\">b1</td><td>c1</td></tr>\r\n<tr><td></td><td></td></tr>"
         "<tr><td>a2</td><td>c2</td></tr>\r\n<tr><td>a3</td><td>b3</td><td>c3</td></tr>\r\n"},
        {"a row above the row a tall cell starts in, inserted", grid, "c1", "miInsertRow",
         "<tr><td></td><td></td><td></td></tr><tr><td>a1</td><td rowspan=\"2\">b1</td><td>c1</td></tr>\r\n"
         "<tr><td>a2</td><td>c2</td></tr>\r\n<tr><td>a3</td><td>b3</td><td>c3</td></tr>\r\n"},
        {"a row above a wide cell, inserted", spanned, "a12", "miInsertRow",
         "<tr><td colspan=\"2\"></td><td></td></tr><tr><td colspan=\"2\">a12</td><td>a3</td></tr>\r\n"
         "<tr><td>b1</td><td>b2</td><td>b3</td></tr>\r\n"},
    };
    const QByteArray head = "<html><body>\r\n<p>before</p>\r\n<table border=\"1\">\r\n";
    const QByteArray tail = "</table>\r\n</body></html>\r\n";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(head + row.rows + tail);
        caretAfterText(QLatin1String(row.cell));
        clickMenuItem("pumDesign", row.item);
        EXPECT_EQ(savedBytes().toStdString(), (head + row.after + tail).toStdString());
        nextRow();
    }
}

// Insert > Title in the visual view writes the new title into the title element, or a title
// element at the start of the head when there is none; every other byte of the head stays.
TEST_F(VisualKeptBytesWindowTest, TitleFromTheInsertMenuChangesOnlyTheTitlesText)
{
    struct Row {
        const char *name;
        QByteArray head;
        const char *title;
        QByteArray after;
    };
    const Row rows[] = {
        {"comments between html and head", "<html>\r\n<!-- c -->\r\n<head>\r\n  <title>Old</title>\r\n</head>\r\n",
         "New & <b>", "<html>\r\n<!-- c -->\r\n<head>\r\n  <title>New &amp; &lt;b></title>\r\n</head>\r\n"},
        {"an LF page with a DOCTYPE", "<!DOCTYPE html>\n<html>\n<!-- a -->\n<!-- b -->\n<head>\n<title></title>\n</head>\n",
         "T\u00e9", "<!DOCTYPE html>\n<html>\n<!-- a -->\n<!-- b -->\n<head>\n<title>T\u00e9</title>\n</head>\n"},
        {"no title element", "<html>\r\n<head>\r\n<meta name=\"x\" content=\"y\">\r\n</head>\r\n", "Made",
         "<html>\r\n<head><title>Made</title>\r\n<meta name=\"x\" content=\"y\">\r\n</head>\r\n"},
    };
    const QByteArray body = "<body>\r\n<p>words</p>\r\n</body>\r\n</html>\r\n";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(row.head + body);
        WhenModal<QInputDialog>([&](QInputDialog &ask) {
            ask.setTextValue(QString::fromUtf8(row.title));
            ask.accept();
        });
        clickMenuItem("mnuInsert", "miTitle");
        EXPECT_EQ(evaluate(QStringLiteral("document.title")), QString::fromUtf8(row.title));
        EXPECT_TRUE(GetDocumentRec(-1)->Modified);
        EXPECT_EQ(savedBytes().toStdString(), (row.after + body).toStdString());
        nextRow();
    }
}

// Backspace at the start of a paragraph that follows a table leaves the paragraph whole: the text
// typed next goes into it.
TEST_F(VisualKeptBytesWindowTest, BackspaceAtTheStartOfAParagraphAfterATableKeepsIt)
{
    openInVisualView(paragraphsAndTable);
    focusPage();
    selectInText(QStringLiteral("Last"), 0, 0, 0);
    press(Qt::Key_Backspace, Qt::NoModifier, [] { return true; });
    type(QStringLiteral("Q"));
    EXPECT_EQ(savedBytes().toStdString(), replaced(paragraphsAndTable, "<p>Last", "<p>QLast").toStdString());
}

// A click on a check box selects it as a whole and changes nothing: the box shows as the markup
// says and the page is not modified.
TEST_F(VisualKeptBytesWindowTest, AClickOnACheckBoxSelectsItAndKeepsItsState)
{
    const QByteArray page = "<html><body>\r\n<p><input type=\"checkbox\" name=\"c\" checked> box "
                            "<input type=\"radio\" name=\"r\"> dial</p>\r\n</body></html>\r\n";
    openInVisualView(page);
    focusPage();
    for (const char *name : {"c", "r"}) {
        SCOPED_TRACE(name);
        const QStringList box = evaluate(QStringLiteral("(() => { const r = document.querySelector('[name=%1]')"
                                                        ".getBoundingClientRect(); return Math.round(r.left + r.width / 2)"
                                                        " + ',' + Math.round(r.top + r.height / 2); })()")
                                             .arg(QLatin1String(name)))
                                    .split(QLatin1Char(','));
        ASSERT_EQ(box.size(), 2);
        QTest::mouseClick(visual->View()->InputWidget(), Qt::LeftButton, {},
                          QPoint(box[0].toInt(), box[1].toInt()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return visual->SelectedElementName() == QLatin1String(name); }, 10000));
    }
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('[name=c]').checked + ',' "
                                      "+ document.querySelector('[name=r]').checked")),
              QStringLiteral("true,false"));
    EXPECT_FALSE(GetDocumentRec(-1)->Modified);
    EXPECT_NE(window->statusDoc->text(), QStringLiteral("UNSAVED"));
    EXPECT_EQ(savedBytes().toStdString(), page.toStdString());
}

// A heading copied in one page's visual view and pasted into another's comes over as its markup:
// without the styles that applied to it in the first page and without an empty line after it.
TEST_F(VisualKeptBytesWindowTest, AHeadingCopiedIntoAnotherPageComesOverAsItsMarkup)
{
    struct Row {
        const char *name;
        const char *select; // a script that selects the heading
    };
    const Row rows[] = {
        {"as a triple click selects it",
         "(() => { const r = document.createRange(); r.setStart(document.querySelector('h1').firstChild, 0);"
         " r.setEnd(document.querySelector('p'), 0); getSelection().removeAllRanges(); getSelection().addRange(r);"
         " return 'yes'; })()"},
        {"its text from end to end",
         "(() => { const r = document.createRange(); r.selectNodeContents(document.querySelector('h1'));"
         " getSelection().removeAllRanges(); getSelection().addRange(r); return 'yes'; })()"},
    };
    const QByteArray second = "<html><body>\r\n<p>one</p>\r\n<p>two</p>\r\n</body></html>\r\n";
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView("<html><head><style>body { font-family: sans-serif; color: navy }</style></head><body>\r\n"
                         "<h1>Heading</h1>\r\n<p>text</p>\r\n</body></html>\r\n");
        QGuiApplication::clipboard()->clear();
        ASSERT_EQ(evaluate(QLatin1String(row.select)), QStringLiteral("yes"));
        clickMenuItem("mnuEdit", "miCopy");
        ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text().contains("Heading"); }, 10000));
        ASSERT_NO_FATAL_FAILURE(openOtherInVisualView(second, QStringLiteral("two")));
        caretAfterText(QStringLiteral("one"));
        clickMenuItem("mnuEdit", "miPaste");
        ASSERT_TRUE(QTest::qWaitFor([&] { return count("h1") == "1"; }, 10000));
        codeViewText();
        clickMenuItem("mnuFile", "miSave");
        EXPECT_EQ(files.read(QStringLiteral("site/other.html")).toStdString(),
                  "<html><body>\r\n<p>one</p><h1>Heading</h1>\r\n<p>two</p>\r\n</body></html>\r\n");
        nextRow();
    }
}

// A whole form copied in one page's visual view and pasted into another's comes over as it was
// copied, beside the paragraph that holds the caret: its event attribute and its comment stay, its
// table comes without the tbody the parser gave it, and no empty paragraph comes with it.
TEST_F(VisualKeptBytesWindowTest, AFormCopiedIntoAnotherPageComesOverWithItsAttributesAndComment)
{
    const QByteArray form = "<form action=\"send.php\" method=\"post\" onsubmit=\"return check(this)\">\r\n"
                            "<!-- contact form -->\r\n<p>Name <input type=\"text\" name=\"n\"></p>\r\n"
                            "<p><textarea name=\"m\">Hi</textarea></p>\r\n"
                            "<table>\r\n<tr><td>a</td><td>b</td></tr>\r\n</table>\r\n</form>";
    openInVisualView("<html><body>\r\n<p>before</p>\r\n" + form + "\r\n<p>after</p>\r\n</body></html>\r\n");
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(evaluate(QStringLiteral("(() => { const r = document.createRange(); r.selectNode(document.forms[0]);"
                                      " getSelection().removeAllRanges(); getSelection().addRange(r); return 'yes'; })()")),
              QStringLiteral("yes"));
    clickMenuItem("mnuEdit", "miCopy");
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::clipboard()->text().contains("Name"); }, 10000));
    const QByteArray second = "<html><body>\r\n<p>one</p>\r\n<p>two</p>\r\n</body></html>\r\n";
    ASSERT_NO_FATAL_FAILURE(openOtherInVisualView(second, QStringLiteral("two")));
    for (const bool middle : {false, true}) {
        SCOPED_TRACE(middle ? "the caret inside the paragraph" : "the caret at the end of the paragraph");
        if (middle)
            selectInText(QStringLiteral("two"), 0, 1, 0);
        else
            caretAfterText(QStringLiteral("one"));
        clickMenuItem("mnuEdit", "miPaste");
        ASSERT_TRUE(QTest::qWaitFor([&] { return count("form") == (middle ? "2" : "1"); }, 10000));
    }
    // Each paste is one step of the undo.
    clickMenuItem("mnuEdit", "miUndo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("form") == "1" && pageText().contains("two"); }, 10000));
    clickMenuItem("mnuEdit", "miRedo");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("form") == "2"; }, 10000));
    codeViewText();
    clickMenuItem("mnuFile", "miSave");
    EXPECT_EQ(files.read(QStringLiteral("site/other.html")).toStdString(),
              ("<html><body>\r\n<p>one</p>" + form + "\r\n<p>t</p>" + form + "<p>wo</p>\r\n</body></html>\r\n")
                  .toStdString());
}

// Fields whose page writes their state without a value (checked, selected, disabled, multiple)
// keep it so: on the clipboard after Edit > Copy, in the other page's saved file after Edit > Paste
// there, and in their own page's saved file once a field of the copy's is changed and the form is
// rebuilt around it. A value given to such an attribute stays as written.
TEST_F(VisualKeptBytesWindowTest, AttributesWrittenWithoutAValueStaySoThroughCopyAndPaste)
{
    const QByteArray form = "<form action=\"send.php\">\r\n"
                            "<p><input type=\"checkbox\" name=\"a\" checked> <input type=\"radio\" name=\"b\" "
                            "checked=\"checked\" disabled></p>\r\n"
                            "<p><select name=\"s\" multiple><option>one</option><option selected>two</option>"
                            "</select></p>\r\n</form>";
    const QByteArray first = "<html><body>\r\n<p>before</p>\r\n" + form + "\r\n<p>after</p>\r\n</body></html>\r\n";
    openInVisualView(first);
    QGuiApplication::clipboard()->clear();
    ASSERT_EQ(evaluate(QStringLiteral("(() => { const r = document.createRange(); r.selectNode(document.forms[0]);"
                                      " getSelection().removeAllRanges(); getSelection().addRange(r); return 'yes'; })()")),
              QStringLiteral("yes"));
    clickMenuItem("mnuEdit", "miCopy");
    QString copied;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QMimeData *data = QGuiApplication::clipboard()->mimeData();
            return data && (copied = data->html()).contains("send.php");
        },
        10000));
    for (const char *written : {"name=\"a\" checked>", "checked=\"checked\" disabled>", "name=\"s\" multiple>",
                                "<option selected>"})
        EXPECT_TRUE(copied.contains(QLatin1String(written))) << written << " in " << copied.toStdString();
    EXPECT_FALSE(copied.contains(QLatin1String("=\"\""))) << copied.toStdString();

    ASSERT_NO_FATAL_FAILURE(
        openOtherInVisualView("<html><body>\r\n<p>one</p>\r\n</body></html>\r\n", QStringLiteral("one")));
    caretAfterText(QStringLiteral("one"));
    clickMenuItem("mnuEdit", "miPaste");
    ASSERT_TRUE(QTest::qWaitFor([&] { return count("form") == "1"; }, 10000));
    EXPECT_EQ(savedBytes(QStringLiteral("site/other.html")).toStdString(),
              ("<html><body>\r\n<p>one</p>" + form + "\r\n</body></html>\r\n").toStdString());

    // Back in the first page by its tab, a word typed in the form's first paragraph.
    QTabBar *documents = window->Documents()->TabBar();
    QTest::mouseClick(documents, Qt::LeftButton, {}, documents->tabRect(0).center());
    ASSERT_EQ(window->Documents()->ActiveIndex(), 0);
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageText().contains(QStringLiteral("before")); }, 10000));
    focusPage();
    selectInText(QStringLiteral(" "), 0, 0, 0);
    type(QStringLiteral("Tick"));
    const QByteArray typed = replaced(first, "checked> <input", "checked>Tick <input");
    EXPECT_EQ(savedBytes().toStdString(), typed.toStdString());
}
