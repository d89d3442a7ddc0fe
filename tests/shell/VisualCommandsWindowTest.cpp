// The visual view as a whole editor in the real main window: its selection decides which items of
// the menus are enabled, and the edit, format, table and layer items clicked in the menus act on
// the page through its own editing, so the code view gets the edited markup.
#include "VisualWindowFixture.h"

#include "documents/DocumentRec.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "markup/list/ListForm.h"
#include "support/DialogRunner.h"
#include "visual/VisualEditor.h"

#include <QClipboard>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <functional>
#include <set>
#include <string>

namespace {

// Adds nothing to VisualWindowFixture; the tests below use its helpers, such as openInVisualView,
// clickMenuItem and codeViewText, under a suite name of their own.
class VisualCommandsWindowTest : public VisualWindowFixture
{
};

TEST_F(VisualCommandsWindowTest, FormatMenuItemsActOnTheSelectedWordAndTheCodeViewGetsTheMarkup)
{
    openInVisualView("<html><body>\r\n<p>one two three</p>\r\n<p>four</p>\r\n</body></html>\r\n");
    // Before anything is selected or changed, nothing can be undone.
    EXPECT_TRUE(waitEnabled("miUndo", false));
    // The four format commands that follow all act on this one selection, so the expected markup
    // nests them in click order: b, then i, then u, then the font color innermost.
    selectWord(QStringLiteral("two"));
    clickMenuItem("mnuFormat", "miBold");
    clickMenuItem("mnuFormat", "miItalic");
    clickMenuItem("mnuFormat", "miUnderline");
    // The handler is set up before the click that opens the dialog, because a modal dialog runs
    // its own event loop inside that click and the test gets control back only once the dialog
    // closes.
    WhenModal<QColorDialog>([](QColorDialog &dialog) {
        dialog.setCurrentColor(QColor(0xff, 0x00, 0x00));
        dialog.accept();
    });
    // Font Color sits in the Font submenu, so the menu named here is miFont, not mnuFormat.
    clickMenuItem("miFont", "miFontColor");
    selectWord(QStringLiteral("four"));
    // Center applies to the paragraph that holds the selection, not to the word. That is why the
    // expected code puts the inline text-align style, with its trailing "; ", on the second p.
    clickMenuItem("mnuFormat", "miCenter");
    // Every change marked the document, and the page can take them back.
    EXPECT_TRUE(waitEnabled("miUndo"));
    // Both the document record's Modified flag and the status bar's UNSAVED text are checked, so a
    // change seen in only one of them still fails the test.
    EXPECT_TRUE(GetDocumentRec(-1)->Modified);
    EXPECT_EQ(window->statusDoc->text(), QStringLiteral("UNSAVED"));

    EXPECT_EQ(codeViewText().toStdString(),
              "<html><body>\r\n<p>one <b><i><u><font color=\"#ff0000\">two</font></u></i></b>"
              " three</p>\r\n<p style=\"text-align: center; \">four</p>\r\n</body></html>\r\n");
    // No prompt text was collected, so none of these commands raised a message.
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// Indent and Un-Indent from the Edit menu move the selection's paragraph in and out again.
TEST_F(VisualCommandsWindowTest, IndentAndUnIndentFromTheEditMenuMoveTheParagraphInAndOut)
{
    openInVisualView("<html><body>\r\n<p>some words here</p>\r\n</body></html>\r\n");
    // Passing false waits until Bold is disabled. With nothing selected yet, the format items stay
    // greyed.
    ASSERT_TRUE(waitEnabled("miBold", false)) << "nothing selected yet";
    selectWord(QStringLiteral("words"));
    clickMenuItem("mnuFormat", "miBold");
    // The ternary returns an empty string when no b element exists, so a missing bold fails this
    // comparison instead of making the script throw.
    EXPECT_EQ(evaluate(QStringLiteral("document.querySelector('b') ? document.querySelector('b').textContent : ''"))
                  .trimmed(),
              QStringLiteral("words"));
    clickMenuItem("mnuEdit", "miIndent");
    EXPECT_EQ(evaluate(QStringLiteral("String(document.querySelectorAll('blockquote p').length)")),
              QStringLiteral("1"));
    // miOutdent is the Un-Indent item. Once it has run, no blockquote is left anywhere in the
    // body.
    clickMenuItem("mnuEdit", "miOutdent");
    EXPECT_EQ(evaluate(QStringLiteral("String(document.querySelectorAll('blockquote').length)")), QStringLiteral("0"));
    const QByteArray code = codeViewText();
    // Two spellings are accepted because, after the indent and un-indent, the space after "words"
    // may end up inside or outside the b.
    EXPECT_TRUE(code.contains("<p>some <b>words</b> here</p>") || code.contains("<p>some <b>words </b>here</p>"))
        << code.constData();
}

// The rest of the Format menu and its Font submenu, each on a word of its own.
TEST_F(VisualCommandsWindowTest, TheFormatMenuAndFontSubmenuItemsEachFormatTheirWord)
{
    struct Row {
        const char *word;
        const char *menu;
        const char *item;
        const char *markup; // what the code view holds for the word
    };
    // Each word occurs once in the paragraph, so selectWord finds exactly one match for each row.
    const Row rows[] = {
        {"alpha", "mnuFormat", "miStrikeThrough", "<strike>alpha</strike>"},
        {"beta", "mnuFormat", "miSubscript", "<sub>beta</sub>"},
        {"gamma", "mnuFormat", "miSuperscript", "<sup>gamma</sup>"},
        {"delta", "mnuFormat", "miStrong", "<strong>delta</strong>"},
        {"epsilon", "mnuFormat", "miEmphasis", "<em>epsilon</em>"},
        {"zeta", "miFont", "miFontSize5", "<font size=\"5\">zeta</font>"},
    };
    openInVisualView("<html><body>\r\n<p>alpha beta gamma delta epsilon zeta</p>\r\n</body></html>\r\n");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.item);
        selectWord(QLatin1String(row.word));
        // All rows are formatted first and the code view is read once afterwards, so a later
        // command that undid an earlier one's markup would fail the check below.
        clickMenuItem(row.menu, row.item);
    }
    const QByteArray code = codeViewText();
    for (const Row &row : rows)
        EXPECT_TRUE(code.contains(row.markup)) << row.item << ": " << code.constData();
    // The fixed start and end show that every command changed markup only inside the one
    // paragraph.
    EXPECT_TRUE(code.startsWith("<html><body>\r\n<p>")) << code.constData();
    EXPECT_TRUE(code.endsWith("</p>\r\n</body></html>\r\n")) << code.constData();
}

// A list made in the Insert menu's dialog takes the selected word as its item, in place of it.
TEST_F(VisualCommandsWindowTest, AListFromTheInsertMenuTakesTheSelectedWord)
{
    openInVisualView("<html><body>\r\n<p>first</p>\r\n<p>second</p>\r\n</body></html>\r\n");
    selectWord(QStringLiteral("second"));
    // Choosing the bullet type makes the dialog insert an unordered list, whose one li is expected
    // to hold the selected word.
    WhenModal<TfrmList>([](TfrmList &dialog) {
        dialog.optTypeBullet->setChecked(true);
        dialog.okButton()->click();
    });
    clickMenuItem("mnuInsert", "miList");
    EXPECT_EQ(evaluate(QStringLiteral("Array.from(document.querySelectorAll('li')).map(e => e.textContent).join('|')")),
              QStringLiteral("second"));
    const QByteArray code = codeViewText();
    // A count of one shows the word was moved into the list item, not copied, with the paragraph
    // it came from replaced.
    EXPECT_EQ(code.count("second"), 1) << code.constData();
    EXPECT_TRUE(code.contains("<li>second</li>")) << code.constData();
    EXPECT_TRUE(code.startsWith("<html><body>\r\n<p>first</p>\r\n")) << code.constData();
}

TEST_F(VisualCommandsWindowTest, EachFormatCommandIsOneStepOfThePagesUndo)
{
    openInVisualView("<html><body><p>one two three</p></body></html>");
    selectWord(QStringLiteral("two"));
    clickMenuItem("mnuFormat", "miBold");
    clickMenuItem("mnuFormat", "miItalic");
    // The body after both commands is kept so that Redo can be compared against the exact markup
    // the engine produced.
    const QString bodyAfterBoth = evaluate(QStringLiteral("document.body.innerHTML"));
    clickMenuItem("mnuEdit", "miUndo");
    // A single Undo takes away only the italic and leaves the bold, so each menu command is one
    // undo step.
    EXPECT_EQ(evaluate(QStringLiteral("document.body.innerHTML")), QStringLiteral("<p>one <b>two</b> three</p>"));
    clickMenuItem("mnuEdit", "miRedo");
    EXPECT_EQ(evaluate(QStringLiteral("document.body.innerHTML")), bodyAfterBoth);
}

TEST_F(VisualCommandsWindowTest, SelectAllAndDeleteFromTheEditMenuEmptyThePage)
{
    openInVisualView("<html><body>\r\n<p>one two</p>\r\n<p>three</p>\r\n</body></html>\r\n");
    clickMenuItem("mnuEdit", "miSelectAll");
    // simplified() collapses the line break between the two paragraphs into one space, so "one
    // two" and "three" read as "one two three".
    EXPECT_EQ(visual->Snapshot().selectedText.simplified(), QStringLiteral("one two three"));
    clickMenuItem("mnuEdit", "miDelete");
    EXPECT_EQ(pageText().trimmed(), QString());
    EXPECT_TRUE(GetDocumentRec(-1)->Modified);
    const QByteArray code = codeViewText();
    EXPECT_FALSE(code.contains("one")) << code.constData();
    EXPECT_FALSE(code.contains("three")) << code.constData();
    // The html and body wrapper survives deleting all the page's content.
    EXPECT_TRUE(code.startsWith("<html><body>")) << code.constData();
}

// Edit > Delete does what the Del key does: the selection goes, or with only a caret the character
// after it, never the one before.
TEST_F(VisualCommandsWindowTest, DeleteFromTheEditMenuTakesTheSelectionOrTheCharacterAfterTheCaret)
{
    struct Row {
        const char *name;
        std::function<void()> select;
        const char *body; // the body's markup afterwards
    };
    // Del-key behaviour traced per row: a caret after "one" removes the space that follows it,
    // giving "onetwo"; a caret before "two" removes its "t", giving "wo". The picture is untouched
    // in these first three rows.
    const Row rows[] = {
        {"caret after a word", [&] { caretAfter(QStringLiteral("one")); }, "<p>onetwo<img id=\"pic\" src=\"a.gif\"></p>"},
        {"caret before a word", [&] { caretBefore(QStringLiteral("two")); },
         "<p>one wo<img id=\"pic\" src=\"a.gif\"></p>"},
        {"a selected word", [&] { selectWord(QStringLiteral("two")); }, "<p>one <img id=\"pic\" src=\"a.gif\"></p>"},
        {"a selected picture",
         [&] {
             // selectNode selects the img element as a whole, so Delete removes only the picture
             // and leaves the text as it was.
             evaluate(QStringLiteral("(() => { const r = document.createRange(); r.selectNode(document.getElementById('pic'));"
                                     " getSelection().removeAllRanges(); getSelection().addRange(r); return 1; })()"));
         },
         "<p>one two</p>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView("<html><body><p>one two<img id=\"pic\" src=\"a.gif\"></p></body></html>");
        row.select();
        clickMenuItem("mnuEdit", "miDelete");
        QString body;
        // body holds the last markup read, so on a timeout the failure message shows what the page
        // actually became.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return (body = evaluate(QStringLiteral("document.body.innerHTML"))) == QLatin1String(row.body); },
            10000))
            << body.toStdString();
        EXPECT_TRUE(GetDocumentRec(-1)->Modified);
        // Each row needs a fresh window and document, because every row opens the same page and
        // expects Modified to have been set by its own Delete alone.
        TearDown();
        SetUp();
    }
}

TEST_F(VisualCommandsWindowTest, CutPasteUndoAndRedoFromTheEditMenu)
{
    openInVisualView("<html><body><p>one two three</p></body></html>");
    // The clipboard is emptied first so that clipboardHolds cannot be satisfied by text left over
    // from an earlier test.
    QGuiApplication::clipboard()->clear();
    // The word with the space after it.
    selectWord(QStringLiteral("two"), 4);
    clickMenuItem("mnuEdit", "miCut");
    EXPECT_EQ(pageText(), QStringLiteral("one three"));
    // The page hands what it cut to the clipboard through the engine's own process, after the command.
    EXPECT_TRUE(clipboardHolds(QStringLiteral("two "))) << QGuiApplication::clipboard()->text().toStdString();
    caretBefore(QStringLiteral("one"));
    clickMenuItem("mnuEdit", "miPaste");
    // The cut text "two " goes in before "one", which is why the result has the space between
    // "two" and "one".
    EXPECT_EQ(pageText(), QStringLiteral("two one three"));
    clickMenuItem("mnuEdit", "miUndo");
    EXPECT_EQ(pageText(), QStringLiteral("one three"));
    // The first Undo removed the paste, and this second one removes the cut. The Redo after it
    // replays only the cut.
    clickMenuItem("mnuEdit", "miUndo");
    EXPECT_EQ(pageText(), QStringLiteral("one two three"));
    clickMenuItem("mnuEdit", "miRedo");
    EXPECT_EQ(pageText(), QStringLiteral("one three"));
    // Copy leaves the page as it is and fills the clipboard.
    selectWord(QStringLiteral("three"));
    clickMenuItem("mnuEdit", "miCopy");
    EXPECT_TRUE(clipboardHolds(QStringLiteral("three"))) << QGuiApplication::clipboard()->text().toStdString();
    // The code view shows the state after the Redo; the Copy added nothing to the page.
    EXPECT_EQ(codeViewText().toStdString(), "<html><body><p>one three</p></body></html>");
}

TEST_F(VisualCommandsWindowTest, TheDesignPopupsTableItemsFollowTheCellAndEditTheTable)
{
    openInVisualView("<html><body>\r\n<p>before</p>\r\n<table border=\"1\">\r\n<tr><td>ant</td><td>bee</td></tr>\r\n"
                     "</table>\r\n</body></html>\r\n");
    selectWord(QStringLiteral("before"));
    // A caret in the paragraph before the table leaves the table items disabled. waitEnabled waits
    // because the menus follow the page's report of the selection, which arrives after the
    // selection is made.
    ASSERT_TRUE(waitEnabled("miInsertRow", false));
    EXPECT_FALSE(item("miMergeCells")->isEnabled());
    caretAfter(QStringLiteral("ant"));
    clickMenuItem("pumDesign", "miInsertRow");
    caretAfter(QStringLiteral("ant"));
    // Merging joins the caret's cell with the next one in its row, giving a single cell with
    // colspan 2 whose text is "antbee".
    clickMenuItem("pumDesign", "miMergeCells");
    // The last cell of a row has nothing to merge with.
    EXPECT_TRUE(waitEnabled("miMergeCells", false)) << "after merging, the cell is the last of its row";
    EXPECT_TRUE(GetDocumentRec(-1)->Modified);
    const QByteArray code = codeViewText();
    // Inserting a row for a two-cell row yields an empty row with two empty cells.
    EXPECT_TRUE(code.contains("<tr><td></td><td></td></tr>")) << code.constData();
    EXPECT_TRUE(code.contains("<td colspan=\"2\">antbee</td>")) << code.constData();
    EXPECT_TRUE(code.startsWith("<html><body>\r\n<p>before</p>\r\n")) << code.constData();
}

// The items that follow the visual editor's report, for selections a user makes: what is enabled
// is decided by the page's report of that selection.
TEST_F(VisualCommandsWindowTest, TheItemsFollowWhatIsSelectedInThePage)
{
    openInVisualView("<html><body><p id=\"para\">plain words here</p>"
                     "<div id=\"layer\" style=\"position: absolute; z-index: 3; left: 10px; top: 80px\">a layer</div>"
                     "<div id=\"flow\">in the flow</div>"
                     "<table><tr><td id=\"first\">ant</td><td id=\"last\">bee</td></tr></table></body></html>");
    // Only these twelve items are compared, so the enabled state of any other item does not affect
    // the test.
    const std::set<std::string> watched = {"miBold",       "miParagraph",  "miFontSize3", "miMoveText",
                                           "miMoveUnlock", "miLayerUp",    "miLayerDown", "miInsertRow",
                                           "miSplitCell",  "miMergeCells", "miCopy",      "miCut"};
    struct Row {
        const char *name;
        QString select; // a script that makes the selection
        std::set<std::string> enabled;
    };
    // The script returns 1, so evaluate gives "1" and the check below confirms the selection
    // script ran without throwing.
    const auto selectNodeOf = [](const char *id) {
        return QStringLiteral("(() => { const r = document.createRange(); r.selectNode(document.getElementById('%1'));"
                              " getSelection().removeAllRanges(); getSelection().addRange(r); return 1; })()")
            .arg(QLatin1String(id));
    };
    // The range lies within the element's first text node; when from equals to it is a bare caret.
    // For example, textOf("para", 6, 11) selects characters 6 to 10 of "plain words here", which
    // is "words".
    const auto textOf = [](const char *id, int from, int to) {
        return QStringLiteral(
                   "(() => { const t = document.getElementById('%1').firstChild; const r = document.createRange();"
                   " r.setStart(t, %2); r.setEnd(t, %3); getSelection().removeAllRanges(); getSelection().addRange(r);"
                   " return 1; })()")
            .arg(QLatin1String(id))
            .arg(from)
            .arg(to);
    };
    // Rows with a bare caret leave Copy and Cut out. Only the positioned layer adds Layer Up and
    // Layer Down. Merge Cells appears only when another cell follows in the row.
    const std::vector<Row> rows = {
        {"a word of a paragraph",
         textOf("para", 6, 11),
         {"miBold", "miParagraph", "miFontSize3", "miMoveText", "miCopy", "miCut"}},
        {"the caret in a paragraph", textOf("para", 3, 3), {"miBold", "miParagraph", "miFontSize3"}},
        {"a positioned layer",
         selectNodeOf("layer"),
         {"miBold", "miParagraph", "miFontSize3", "miMoveText", "miMoveUnlock", "miLayerUp", "miLayerDown", "miCopy",
          "miCut"}},
        {"a div in the flow",
         selectNodeOf("flow"),
         {"miBold", "miParagraph", "miFontSize3", "miMoveText", "miMoveUnlock", "miCopy", "miCut"}},
        {"the caret in a cell with one after it",
         textOf("first", 1, 1),
         {"miBold", "miParagraph", "miFontSize3", "miInsertRow", "miSplitCell", "miMergeCells"}},
        {"the caret in the last cell of its row",
         textOf("last", 1, 1),
         {"miBold", "miParagraph", "miFontSize3", "miInsertRow", "miSplitCell"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(evaluate(row.select), QStringLiteral("1"));
        // The set is rebuilt from the items' current states on every call, so each poll sees the
        // latest menu update.
        const auto enabledNow = [&] {
            std::set<std::string> enabled;
            for (const std::string &name : watched)
                if (item(name.c_str())->isEnabled())
                    enabled.insert(name);
            return enabled;
        };
        // The wait's result is not checked here; the expectation below reports any mismatch
        // together with the names that were actually enabled.
        QTest::qWaitFor([&] { return enabledNow() == row.enabled; }, 10000);
        std::string shown;
        for (const std::string &name : enabledNow())
            shown += name + ' ';
        EXPECT_EQ(enabledNow(), row.enabled) << "enabled: " << shown;
    }
}

} // namespace
