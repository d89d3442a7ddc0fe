// The editor pages of the real main window: the Visual Editor and Preview pages reached by
// clicking their tabs, with the text handed between the views.
#include "MainWindowFixture.h"

#include "commands/CommandNumbers.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "platform/pages/PageView.h"
#include "visual/PreviewBrowser.h"
#include "visual/SplitPreview.h"
#include "visual/VisualEditor.h"

#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>
#include <optional>

namespace {

class MainWindowPagesTest : public MainWindowTest
{
protected:
    // The base SetUp has to run first: it points the program folder, the user folder and the INI
    // path at the test's own folders before openWindowForViewSwitches runs start-up and builds the
    // window.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openWindowForViewSwitches();
    }

    // Writes the bytes under the test's tree and opens that file as the new active document. An
    // ASSERT inside a void helper returns only from the helper, so a test that goes on after a
    // failed open fails later, on the document it expected.
    void open(const QString &relative, const QByteArray &bytes)
    {
        ASSERT_TRUE(DocumentOpen(files.write(relative, bytes)));
    }

    // A click on the page's tab, as the user makes it.
    void clickPage(int page)
    {
        // The click goes to the tab bar of the page widget, at the middle of the page's tab, so
        // the switch runs through the same path a user's click takes.
        QTabBar *tabs = window->pcEditor->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    QByteArray codeText() const { return window->SynEditor->Text(); }

    // Selects the first word of the visual page whose text equals Word and runs the bold command
    // on it. A word that is found but cannot be selected or made bold fails at its ASSERT; a word
    // missing from the page fails the test through FAIL.
    void boldWord(const QString &word)
    {
        TVisualEditor *visual = window->VisualEditor;
        for (const TVisualEditor::Word &candidate : visual->Words())
            if (candidate.text == word) {
                ASSERT_TRUE(visual->SelectText(candidate.node, candidate.offset, int(word.size())));
                ASSERT_TRUE(visual->ExecCommand(QStringLiteral("bold")));
                return;
            }
        FAIL() << "no word " << word.toStdString();
    }

    TempTree files;
};

// CRLF line ends, upper-case tags, an unquoted attribute and two PHP blocks, one of them holding
// tags inside a string; any rewriting of the text on the way through the visual editor would show
// against these bytes.
const QByteArray phpPage = "<!DOCTYPE html>\r\n<HTML>\r\n<HEAD><TITLE><?= $t ?></TITLE></HEAD>\r\n<BODY>\r\n"
                           "<P Class=intro>first words <?php echo '<b>x</b>'; ?> here</P>\r\n</BODY>\r\n</HTML>\r\n";

TEST_F(MainWindowPagesTest, VisualEditorPageTakesTheTextAndGivesItBackOnlyWhenChanged)
{
    open(QStringLiteral("site/page.php"), phpPage);
    clickPage(WorkspaceHost::VisualPage);
    // A refused switch would leave the code page shown, so the recorded prompts are printed to
    // tell why.
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage)
        << prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(window->Documents()->FEditorView, EditorView::Visual);
    EXPECT_TRUE(window->VisualEditor->HasDocument());

    clickPage(WorkspaceHost::CodePage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    // The first visit makes no edit, so the code editor must get back exactly the bytes it gave,
    // and neither the workspace nor the document record may be marked modified.
    EXPECT_EQ(codeText(), phpPage);
    EXPECT_FALSE(DocumentIsModified(-1));
    EXPECT_FALSE(GetDocumentRec(-1)->Modified);

    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    boldWord(QStringLiteral("words"));
    clickPage(WorkspaceHost::CodePage);
    const QByteArray edited = codeText();
    // The bold word may come back in either case, but the PHP blocks must come back as written,
    // including the tags inside the PHP string.
    EXPECT_TRUE(edited.contains("<B>words</B>") || edited.contains("<b>words</b>")) << edited.constData();
    EXPECT_TRUE(edited.contains("<?php echo '<b>x</b>'; ?>")) << edited.constData();
    EXPECT_TRUE(edited.contains("<?= $t ?>"));
    EXPECT_TRUE(DocumentIsModified(-1));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// A windows-1252 page goes to the visual editor as its characters and, unchanged, comes back as
// its own bytes, the five unassigned ones too.
TEST_F(MainWindowPagesTest, AWindows1252PageComesBackFromTheVisualEditorAsItsOwnBytes)
{
    // Builds the 32 bytes 0x80 to 0x9F, the range where windows-1252 differs from Latin-1 and
    // which holds the five unassigned bytes.
    QByteArray high;
    for (int b = 0x80; b < 0xA0; ++b)
        high.append(char(b));
    // The é is the single byte 0xE9, so the page is not valid UTF-8 and is read as windows-1252.
    const QByteArray page = "<html><body>\r\n<p>" + high + " caf\xe9</p>\r\n</body></html>\r\n";
    open(QStringLiteral("site/western.html"), page);
    ASSERT_EQ(window->SynEditor->RawText(), page);
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    const QString shown = window->VisualEditor->Evaluate(QStringLiteral("document.querySelector('p').textContent"))
                              .value_or(QVariant())
                              .toString();
    // 0x80 shows as the euro sign, the unassigned 0x81 as U+0081 itself, and 0x82 as the low
    // single quote; the run ends with 0x9F as Ÿ, followed by the é.
    EXPECT_TRUE(shown.startsWith(QStringLiteral("\u20ac\u0081\u201a"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\u0178 caf\u00e9"))) << shown.toStdString();

    clickPage(WorkspaceHost::CodePage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    // RawText is compared, not Text, so the check is on the stored bytes, unassigned ones
    // included.
    EXPECT_EQ(window->SynEditor->RawText(), page);
    EXPECT_FALSE(DocumentIsModified(-1));
}

TEST_F(MainWindowPagesTest, ARefusedSwitchKeepsTheCodePage)
{
    // The page has a second body tag, which the switch to the visual view refuses.
    open(QStringLiteral("site/twice.html"), "<html><body>\r\n<p>a</p>\r\n<body class=x>\r\n</body></html>");
    clickPage(WorkspaceHost::VisualPage);
    // After the refusal the code page and the code view stay, one prompt with the refusal's
    // caption is recorded, and the code editor selects the tag that caused it.
    EXPECT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    EXPECT_EQ(window->Documents()->FEditorView, EditorView::Code);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Can't Switch to Visual Mode"));
    EXPECT_EQ(window->SynEditor->SelText(), QByteArray("<body class=x>"));
}

TEST_F(MainWindowPagesTest, PreviewPageShowsTheEditedTextAndRefusesFilesThatAreNeverPreviewed)
{
    open(QStringLiteral("site/index.html"), "<html><head><title>Saved</title></head><body>x</body></html>");
    // SetText changes the editor's text without saving it, so the preview has to show text that is
    // not in the file on disk.
    window->SynEditor->SetText("<html><head><title>Edited</title></head><body>x</body></html>");
    clickPage(WorkspaceHost::PreviewPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::PreviewPage);
    // A changed document is shown through its temporary copy beside the file.
    const QString copy = GetDocumentTempFileName(-1);
    EXPECT_EQ(window->ewbPreview->url().toLocalFile(), copy);
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The temporary copy holds the editor's current text, and the browser must load it, seen
    // through the edited title.
    EXPECT_EQ(written.readAll(), window->SynEditor->Text());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->ewbPreview->title() == QStringLiteral("Edited"); }, 30000))
        << window->ewbPreview->title().toStdString();
    EXPECT_TRUE(prompts.texts().isEmpty());

    clickPage(WorkspaceHost::CodePage);
    // A script file is never previewed, so the switch to the preview page brings one prompt and
    // leaves the browser blank.
    open(QStringLiteral("site/code.js"), "var a = 1;");
    clickPage(WorkspaceHost::PreviewPage);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Preview/Design mode not allowed"));
    EXPECT_EQ(window->ewbPreview->url(), QUrl(QStringLiteral("about:blank")));
}

// Split Screen Preview shows the edited page under the code editor and hides it again; a file that
// is never previewed gets the notice and no panel.
TEST_F(MainWindowPagesTest, SplitScreenPreviewTogglesUnderTheCodeEditor)
{
    open(QStringLiteral("site/page.html"), "<html><head><title>Saved</title></head><body>x</body></html>");
    window->SynEditor->SetText("<html><head><title>Split</title></head><body>x</body></html>");
    // The first Toggle Quick View shows the panel and records it on the document; the page under
    // the code editor gets the unsaved title, and the second toggle hides it again.
    window->RunCommand(Cmd::ToggleQuickView);
    ASSERT_TRUE(window->PreviewVisible());
    EXPECT_TRUE(GetDocumentRec(-1)->PreviewVisible);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return window->pnlIEHoster->Browser()->title() == QStringLiteral("Split"); }, 30000))
        << window->pnlIEHoster->Browser()->title().toStdString();
    window->RunCommand(Cmd::ToggleQuickView);
    EXPECT_FALSE(window->PreviewVisible());
    EXPECT_FALSE(GetDocumentRec(-1)->PreviewVisible);

    open(QStringLiteral("site/code.js"), "var a = 1;");
    // With the script file active, the toggle shows no panel and records one prompt, the same
    // notice the preview page gives.
    window->RunCommand(Cmd::ToggleQuickView);
    EXPECT_FALSE(window->PreviewVisible());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Preview/Design mode not allowed"));
}

TEST_F(MainWindowPagesTest, TheCodeEditorsSpellingAcceptsTheProductName)
{
    open(QStringLiteral("site/words.html"), "<p>Velvor vlevor</p>");
    // The product name is accepted in upper and lower case, while the same letters in another
    // order are still marked as wrong.
    EXPECT_TRUE(window->SynEditor->IsWordAccepted(QStringLiteral("VELVOR")));
    EXPECT_TRUE(window->SynEditor->IsWordAccepted(QStringLiteral("velvor")));
    EXPECT_FALSE(window->SynEditor->IsWordAccepted(QStringLiteral("vlevor")));
}

TEST_F(MainWindowPagesTest, VisualEditorCommandsEditTheTableAndOutlineItWithoutChangingThePage)
{
    open(QStringLiteral("site/table.html"),
         "<html><body><table><tr><td>ant</td><td>bee</td></tr></table></body></html>");
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    TVisualEditor *visual = window->VisualEditor;
    bool selected = false;
    // Selects the cell text bee so that Insert Column has a cell to act on.
    for (const TVisualEditor::Word &candidate : visual->Words())
        if (candidate.text == QLatin1String("bee"))
            selected = visual->SelectText(candidate.node, candidate.offset, 3);
    ASSERT_TRUE(selected);
    // Inserting a column beside one of the two cells leaves three cells, which the code text
    // checks below.
    window->RunCommand(Cmd::InsertColumn);
    // The option lasts for the run of the program: whatever it is, the command flips it.
    const auto outline = [visual] {
        return visual->Evaluate(QStringLiteral("getComputedStyle(document.querySelector('td')).outlineStyle"))
            .value_or(QVariant())
            .toString();
    };
    // Whatever the starting outline is, one Toggle Grid Lines must change it, and to dotted or
    // none. A second toggle is run only when the first one turned the outlines off, so the code
    // view is always checked with them showing.
    const QString before = outline();
    window->RunCommand(Cmd::ToggleGridLines);
    const QString after = outline();
    EXPECT_NE(after, before);
    EXPECT_TRUE(QStringList({QStringLiteral("dotted"), QStringLiteral("none")}).contains(after)) << after.toStdString();
    if (after != QLatin1String("dotted"))
        window->RunCommand(Cmd::ToggleGridLines);
    ASSERT_EQ(outline(), QStringLiteral("dotted"));

    clickPage(WorkspaceHost::CodePage);
    const QByteArray edited = codeText();
    // The outlines are shown by the visual editor only: the code text has the three cells and no
    // outline style.
    EXPECT_EQ(edited.count("<td"), 3) << edited.constData();
    EXPECT_FALSE(edited.contains("outline")) << edited.constData();
    // The page loaded again keeps the outlines; they are turned off for the tests that follow.
    clickPage(WorkspaceHost::VisualPage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return outline() == QLatin1String("dotted"); }, 30000));
    // The outline option lasts beyond this test, so it is switched off here after it was seen to
    // come back as dotted on the reloaded page.
    window->RunCommand(Cmd::ToggleGridLines);
    EXPECT_EQ(outline(), QStringLiteral("none"));
}

TEST_F(MainWindowPagesTest, MoveTextPutsTheSelectionInAnAbsolutelyPlacedLayerThatMovesUpAndDown)
{
    open(QStringLiteral("site/move.html"), "<html><body><p>one two</p></body></html>");
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    TVisualEditor *visual = window->VisualEditor;
    bool selected = false;
    for (const TVisualEditor::Word &candidate : visual->Words())
        if (candidate.text == QLatin1String("two"))
            selected = visual->SelectText(candidate.node, candidate.offset, 3);
    ASSERT_TRUE(selected);
    // Move Text wraps the selected word in a div that is absolutely placed with a z-index of 100.
    window->RunCommand(Cmd::MoveText);
    // Reads one style property of the div whose whole text is two, or missing when there is no
    // such div.
    const auto layer = [visual](const char *property) {
        return visual
            ->Evaluate(QStringLiteral("(() => { const d = Array.from(document.querySelectorAll('div'))"
                                      ".find(e => e.textContent === 'two'); return d ? d.style.%1 : 'missing'; })()")
                           .arg(QLatin1String(property)))
            .value_or(QVariant())
            .toString();
    };
    EXPECT_EQ(layer("position"), QStringLiteral("absolute"));
    EXPECT_EQ(layer("zIndex"), QStringLiteral("100"));
    // The layer commands act on the selected layer, so the div is selected as a whole node by
    // script, and the editor's snapshot is refreshed before the commands run.
    ASSERT_TRUE(
        visual
            ->Evaluate(QStringLiteral("(() => { const d = Array.from(document.querySelectorAll('div'))"
                                      ".find(e => e.textContent === 'two'); const r = document.createRange();"
                                      " r.selectNode(d); getSelection().removeAllRanges(); getSelection().addRange(r);"
                                      " return true; })()"))
            .value_or(QVariant())
            .toBool());
    ASSERT_TRUE(visual->RefreshSnapshot());
    // One Layer Up takes the z-index from 100 to 101, and two Layer Down steps take it to 99.
    window->RunCommand(Cmd::LayerUp);
    EXPECT_EQ(layer("zIndex"), QStringLiteral("101"));
    window->RunCommand(Cmd::LayerDown);
    window->RunCommand(Cmd::LayerDown);
    EXPECT_EQ(layer("zIndex"), QStringLiteral("99"));

    // With nothing selected, Insert and Move Text adds a layer of its own at the caret.
    visual->MoveInsertionPointToStart();
    // With the caret at the start and nothing selected, a new layer with the text Your Text Here
    // is added at z-index 100. Sorting makes the joined list independent of where the new div
    // lands in the page.
    window->RunCommand(Cmd::InsertMoveText);
    EXPECT_EQ(visual
                  ->Evaluate(QStringLiteral("Array.from(document.querySelectorAll('div')).map(d => d.textContent"
                                            " + ':' + d.style.position + ':' + d.style.zIndex).sort().join('|')"))
                  .value_or(QVariant())
                  .toString(),
              QStringLiteral("Your Text Here:absolute:100|two:absolute:99"));
}

TEST_F(MainWindowPagesTest, AnElementIsPlacedAbsolutelyAndBackAndDetailsMarkNamedAnchors)
{
    open(QStringLiteral("site/place.html"),
         "<html><body><p><a name=\"here\"></a>x <img id=\"pic\" src=\"a.gif\" width=\"10\" height=\"10\"> y</p>"
         "</body></html>");
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    TVisualEditor *visual = window->VisualEditor;
    const auto evaluate = [visual](const QString &expression) {
        return visual->Evaluate(expression).value_or(QVariant()).toString();
    };
    // Selects the image as a whole node; the editor's snapshot is then refreshed so that Toggle
    // Drag Drop sees it.
    evaluate(QStringLiteral("(() => { const r = document.createRange(); r.selectNode(document.getElementById('pic'));"
                            " getSelection().removeAllRanges(); getSelection().addRange(r); return ''; })()"));
    ASSERT_TRUE(visual->RefreshSnapshot());
    // The first toggle places the image absolutely, and the second takes the position style off
    // again, leaving it empty.
    window->RunCommand(Cmd::ToggleDragDrop);
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('pic').style.position")), QStringLiteral("absolute"));
    window->RunCommand(Cmd::ToggleDragDrop);
    EXPECT_EQ(evaluate(QStringLiteral("document.getElementById('pic').style.position")), QString());

    const QString marker = QStringLiteral("getComputedStyle(document.querySelector('a[name]'), '::before').content");
    QAction *details = item("miToggleDetails");
    // Triggering a checkable action flips it, so starting from unchecked makes the first trigger
    // turn the details on. With details on, the named anchor gets generated content before it; the
    // second trigger takes that content away.
    details->setChecked(false);
    details->trigger();
    EXPECT_NE(evaluate(marker), QStringLiteral("none"));
    details->trigger();
    EXPECT_EQ(evaluate(marker), QStringLiteral("none"));
}

TEST_F(MainWindowPagesTest, ToggleBrMarksTheLineBreaksWithoutTouchingTheCodeText)
{
    // Two line breaks in two spellings, BR and br/, so two marks are expected while Toggle BR is
    // on.
    const QByteArray page = "<HTML><BODY>\r\nline one<BR>\r\nline two<br/>line three\r\n<p>end</p></BODY></HTML>\r\n";
    open(QStringLiteral("site/breaks.html"), page);
    QAction *breaks = item("miToggleBR");
    QAction *details = item("miToggleDetails");
    EXPECT_TRUE(breaks->isCheckable());
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    // The break toggle is enabled only once the visual page is ready, so the test waits for that
    // before it counts marks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return breaks->isEnabled(); }, 30000));
    TVisualEditor *visual = window->VisualEditor;
    const auto marks = [visual] {
        // Counts the break marks in the page, or gives -1 when the script gives no answer.
        return visual->Evaluate(QStringLiteral("document.querySelectorAll('velvor-mark[kind=br]').length"))
            .value_or(QVariant(-1))
            .toInt();
    };
    EXPECT_EQ(marks(), 0);
    breaks->setChecked(false);
    breaks->trigger();
    EXPECT_EQ(marks(), 2);

    // Toggle Details switches the marks on again while Toggle <BR> is checked, and leaves them
    // off while it is not.
    for (const bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "Toggle <BR> checked" : "Toggle <BR> not checked");
        breaks->setChecked(checked);
        // The marks are hidden in the page directly, so only the Details toggles can bring them
        // back. With Toggle BR checked, both the on and the off trigger of Details leave two
        // marks; unchecked, they leave none.
        visual->Evaluate(QStringLiteral("velvor.showBreaks(false)"));
        details->trigger();
        EXPECT_EQ(marks(), checked ? 2 : 0);
        details->trigger();
        EXPECT_EQ(marks(), checked ? 2 : 0);
    }

    // With the marks on, the code text comes back byte for byte, and the page loaded again gets
    // its marks.
    breaks->setChecked(true);
    clickPage(WorkspaceHost::CodePage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    // With the marks shown, the unchanged visit still gives back the page byte for byte and leaves
    // it unmodified.
    EXPECT_EQ(codeText(), page);
    EXPECT_FALSE(DocumentIsModified(-1));
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    EXPECT_TRUE(QTest::qWaitFor([&] { return marks() == 2; }, 30000));
    // An edit with the marks on leaves them out of the code text.
    boldWord(QStringLiteral("end"));
    clickPage(WorkspaceHost::CodePage);
    const QByteArray edited = codeText();
    // After the edit, the lines before it keep both break spellings and their CRLF ends, and no
    // mark element gets into the code text.
    EXPECT_TRUE(edited.startsWith("<HTML><BODY>\r\nline one<BR>\r\nline two<br/>line three\r\n")) << edited.constData();
    EXPECT_TRUE(edited.contains("<b>end</b>")) << edited.constData();
    EXPECT_FALSE(edited.contains("velvor")) << edited.constData();

    clickPage(WorkspaceHost::VisualPage);
    // Toggle BR is checked at this point, so triggering it unchecks it and takes the marks away.
    breaks->trigger();
    EXPECT_EQ(marks(), 0);
}

TEST_F(MainWindowPagesTest, ThePreviewPagesBrowserGoesBackForwardAndRefreshes)
{
    // The second file is written but never opened as a document; the browser is sent to it
    // directly, so its history holds two pages for Back and Forward.
    const QString second = files.write(QStringLiteral("site/second.html"),
                                       "<html><head><title>Second</title></head></html>");
    open(QStringLiteral("site/first.html"), "<html><head><title>First</title></head></html>");
    clickPage(WorkspaceHost::PreviewPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::PreviewPage);
    TPreviewBrowser *browser = window->ewbPreview;
    const auto shows = [browser](const char *title) {
        return QTest::qWaitFor([&] { return browser->title() == QLatin1String(title); }, 30000);
    };
    ASSERT_TRUE(shows("First"));
    browser->setUrl(QUrl::fromLocalFile(second));
    ASSERT_TRUE(shows("Second"));
    window->RunCommand(Cmd::PreviewBack);
    EXPECT_TRUE(shows("First"));
    window->RunCommand(Cmd::PreviewForward);
    EXPECT_TRUE(shows("Second"));
    // Stop, with no load running, must not keep the following Refresh from showing the same page
    // again.
    window->RunCommand(Cmd::PreviewStop);
    window->RunCommand(Cmd::PreviewRefresh);
    EXPECT_TRUE(shows("Second"));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// Back to the code view without an edit, the document keeps its own bytes, and the page is not
// asked for them: a page that is busy (as a big page is while the rest of it comes in; here a
// script of the test's keeps it busy past the editor's time limit) holds nothing up.
TEST_F(MainWindowPagesTest, BackToCodeWithoutAnEditAsksNothingOfThePage)
{
    open(QStringLiteral("site/page.php"), phpPage);
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    // The editor's wait limit is shared by all its calls, so the old value is kept and put back
    // right after the switch, before any ASSERT can end the test with the short limit still set.
    const int oldTimeout = TVisualEditor::WaitTimeout();
    TVisualEditor::SetWaitTimeout(1500);
    // The script keeps the page busy for 5 seconds, longer than the 1.5-second limit, so any call
    // the switch made to the page would run past the limit.
    window->VisualEditor->View()->runJavaScript(
        QStringLiteral("{ const start = Date.now(); while (Date.now() - start < 5000) {} }"));
    clickPage(WorkspaceHost::CodePage);
    TVisualEditor::SetWaitTimeout(oldTimeout);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    // The code view gets back the document's own bytes with no prompt, and the visual editor still
    // holds its document.
    EXPECT_EQ(codeText(), phpPage);
    EXPECT_FALSE(DocumentIsModified(-1));
    EXPECT_TRUE(window->VisualEditor->HasDocument());
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();

    // Once the page answers again, the way there and back works as before.
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    boldWord(QStringLiteral("words"));
    clickPage(WorkspaceHost::CodePage);
    EXPECT_TRUE(codeText().contains("<B>words</B>") || codeText().contains("<b>words</b>")) << codeText().constData();
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// Every switch to the visual view shows the page as its files are now: a linked style sheet
// rewritten on disk while the code view was shown (by another program, say) gives its new look,
// not the one of the visit before.
TEST_F(MainWindowPagesTest, ALaterSwitchShowsTheLinkedStyleSheetAsItIsNowOnDisk)
{
    const QByteArray page = "<html><head><link rel=stylesheet href=\"look.css\"></head><body>\r\n"
                            "<p>styled words</p>\r\n</body></html>\r\n";
    files.write(QStringLiteral("site/look.css"), "p { color: rgb(0, 128, 0) }");
    open(QStringLiteral("site/styled.html"), page);
    // The colour the page shows, asked with a script of the test's own, which the editor does not
    // count as a call; once it is the one expected, or when the wait runs out.
    const auto colourShown = [this](const QString &expected) {
        QString shown;
        QTest::qWaitFor(
            [&] {
                auto answer = std::make_shared<std::optional<QVariant>>();
                window->VisualEditor->View()->runJavaScript(
                    QStringLiteral("getComputedStyle(document.querySelector('p')).color"),
                    [answer](const QVariant &value) { *answer = value; });
                QTest::qWaitFor([&] { return answer->has_value(); }, 5000);
                shown = answer->value_or(QVariant()).toString();
                return shown == expected;
            },
            10000);
        return shown;
    };
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    ASSERT_EQ(colourShown(QStringLiteral("rgb(0, 128, 0)")), QStringLiteral("rgb(0, 128, 0)"));
    clickPage(WorkspaceHost::CodePage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);

    // The style sheet is rewritten while the code view is shown, so the second visit has to load
    // the sheet again rather than keep the green of the first.
    files.write(QStringLiteral("site/look.css"), "p { color: rgb(255, 0, 0) }");
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    EXPECT_EQ(colourShown(QStringLiteral("rgb(255, 0, 0)")), QStringLiteral("rgb(255, 0, 0)"));
    clickPage(WorkspaceHost::CodePage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    // A visit that only looks leaves the page's bytes and its unmodified state as they were.
    EXPECT_EQ(window->SynEditor->RawText(), page);
    EXPECT_FALSE(DocumentIsModified(-1));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// A document that was left in the visual view shows its own page there when its tab is clicked
// again, after another document went to the visual view and back in between, whether that one
// was left unchanged or edited; and each keeps its own bytes.
TEST_F(MainWindowPagesTest, ADocumentTabClickedBackToTheVisualViewShowsItsOwnPage)
{
    const QByteArray pageA = "<html><body>\r\n<p>alpha words</p>\r\n</body></html>\r\n";
    const QByteArray pageB = "<html><body>\r\n<p>beta words</p>\r\n</body></html>\r\n";
    // Clicks the document's tab in the document tab bar, unlike clickPage, which clicks a page
    // tab, and checks that the document became the active one.
    const auto clickDocument = [this](int index) {
        QTabBar *tabs = window->Documents()->TabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
        ASSERT_EQ(window->Documents()->ActiveIndex(), index);
    };
    for (const bool editA : {false, true}) {
        SCOPED_TRACE(editA ? "the other page edited" : "the other page left unchanged");
        // Prompts are answered No, so closing an edited page drops its edit; the prompts of the
        // round before are then cleared.
        ASSERT_TRUE(DocumentCloseAll()); // an edited page is not saved
        prompts.clear();
        open(QStringLiteral("site/a.html"), pageA);
        open(QStringLiteral("site/b.html"), pageB);
        // b, opened last, is the active document, and it is left in the visual view.
        clickPage(WorkspaceHost::VisualPage); // b
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
        clickDocument(0); // a, in the code view
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
        clickPage(WorkspaceHost::VisualPage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
        if (editA)
            boldWord(QStringLiteral("alpha"));
        clickPage(WorkspaceHost::CodePage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
        // Keeps a's code text after its visit, edited or not, to check it against its stored text
        // at the end of the round.
        const QByteArray codeA = window->SynEditor->RawText();

        clickDocument(1);
        // b was left in the visual view, so clicking its tab brings back the visual page, which
        // must show b's own text, not a's.
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
        EXPECT_EQ(window->VisualEditor->Evaluate(QStringLiteral("document.body.innerText.trim()"))
                      .value_or(QVariant())
                      .toString(),
                  QStringLiteral("beta words"));
        clickPage(WorkspaceHost::CodePage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
        EXPECT_EQ(window->SynEditor->RawText(), pageB);
        EXPECT_FALSE(DocumentIsModified(-1));
        // a's stored text equals its first bytes only when it was not edited, and in either case
        // it equals the text it had when its visit ended.
        EXPECT_EQ(GetDocumentTextByIndex(0) == pageA, !editA);
        EXPECT_EQ(GetDocumentTextByIndex(0), codeA);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    }
}

} // namespace
