// Document tabs: new pages, opening, the reload question, switching, closing.
#include "DocumentFixture.h"

#include "documents/DocumentHandOvers.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"

#include "documents/dialogs/PromptChoiceForm.h"
#include "support/DialogRunner.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>

// Adds nothing to DocumentFixture; every test reaches the workspace, the recorded prompts, the
// file tree and the editor through the fixture's members.
class DocumentTabs : public DocumentFixture
{
};

TEST_F(DocumentTabs, UntitledPagesAreNumberedOnAndTheCounterSurvivesClosing)
{
    // Each blank page takes the next number from a counter: the first is Untitled1.html and the
    // second Untitled2.html, and the newer one becomes the active tab at index 1.
    DocumentNew(true, true, {}, {}, {}, 0);
    DocumentNew(true, true, {}, {}, {}, 1);
    EXPECT_EQ(openNames(), (QStringList{QStringLiteral("Untitled1.html"), QStringLiteral("Untitled2.html")}));
    EXPECT_EQ(workspace.TabCaption(1), QStringLiteral("Untitled2.html"));
    EXPECT_EQ(workspace.ActiveIndex(), 1);
    EXPECT_TRUE(IsDocumentUntitled(1));
    EXPECT_TRUE(IsCodeEditorActive());
    EXPECT_TRUE(workspace.Host().EditorAreaShown());
    // The window caption is the product title, " - " and the active tab's name.
    EXPECT_EQ(workspace.Host().WindowCaption(), ProductTitle + QStringLiteral(" - Untitled2.html"));
    // A new blank page counts as saved: closing it asks nothing.
    EXPECT_TRUE(DocumentClose(-1));
    // -1 names the active tab. After the first close the other page is active, so two closes empty
    // the workspace.
    EXPECT_TRUE(DocumentClose(-1));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    // Closing every page does not reset the counter, so the next blank page is Untitled3.html, not
    // Untitled1.html.
    DocumentNew(true, true, {}, {}, {}, 0);
    EXPECT_EQ(openNames(), QStringList{QStringLiteral("Untitled3.html")});
}

TEST_F(DocumentTabs, ABlankPageHasItsHeadAndBodyAndTheCaretAboveTheBodyEnd)
{
    DocumentNew(true, true, {}, {}, {}, 0);
    const QByteArray text = activeBytes();
    EXPECT_TRUE(text.startsWith("<!DOCTYPE HTML PUBLIC")) << text.constData();
    // The template is written with CR LF line ends throughout.
    EXPECT_TRUE(text.endsWith("<head>\r\n  <title></title>\r\n</head>\r\n<body>\r\n\r\n</body>\r\n</html>\r\n\r\n"));
    const TDocumentRec *record = GetDocumentRec(-1);
    EXPECT_FALSE(record->CaretToBodyEnd);
    // SavedText equals the loaded text, which is why the page counts as unmodified and closing it
    // asks nothing.
    EXPECT_EQ(record->SavedText, text);
    EXPECT_EQ(record->PreviewHeight, 150);
    EXPECT_EQ(record->SelStart, -1);
    // The empty line between <body> and </body>.
    EXPECT_EQ(caret(), text.indexOf("</body>") - 2);
    // Loading the template is not an undoable step.
    EXPECT_FALSE(editor().CanUndo());
}

// A whole page handed in as a new document (fetched from the web, a site map made for the editor)
// is read from its top: the caret stays at its start and the view is not scrolled to its end.
TEST_F(DocumentTabs, AWholePageHandedInStartsAtItsTop)
{
    // 300 lines make the page longer than the view, so any scroll to its end would show in
    // firstVisibleLine.
    QByteArray page = "<html>\r\n<head><title>Fetched</title></head>\r\n<body>\r\n";
    for (int line = 0; line < 300; ++line)
        page += "<p>Line " + QByteArray::number(line) + "</p>\r\n";
    page += "</body>\r\n</html>\r\n";
    DocumentNew(false, false, page, QStringLiteral("http://127.0.0.1/site/"), {}, 0);
    // Lets any queued caret move or scroll run before the checks read them.
    QCoreApplication::processEvents();
    EXPECT_EQ(activeBytes(), page);
    EXPECT_EQ(caret(), 0);
    EXPECT_EQ(editor().Editor()->firstVisibleLine(), 0);
    EXPECT_FALSE(DocumentIsModified(-1));
    EXPECT_EQ(GetDocumentRec(-1)->SavedText, page);
}

TEST_F(DocumentTabs, OpeningAFileAgainAsksToReloadIt)
{
    // Typing at the start marks the tab modified; the disk copy is then replaced with LF text, so
    // a reload is visible in both text and line ends.
    const QString path = openFile(QStringLiteral("a.html"), "<p>disk</p>\r\n");
    caretAt(0);
    type("edited ");
    tree.write(QStringLiteral("a.html"), "<p>changed on disk</p>\n");

    // No keeps the tab as it was.
    prompts.queueAnswer(PromptButton::No);
    // With No the open returns false, and the tab keeps the typed edit and its modified state.
    EXPECT_FALSE(DocumentOpen(path));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Document Already Open"));
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Information);
    EXPECT_EQ(prompts.prompts()[0].buttons, PromptButton::Yes | PromptButton::No);
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("The following file is already open in the editor:\n\n") + path
                  + QStringLiteral("\n\nWould you like to reload the file from the disk?\n\n"
                                   "YES: Discard any file changes and reload from disk.\nNO: Abort the file load."));
    EXPECT_EQ(activeBytes(), QByteArray("edited <p>disk</p>\r\n"));
    EXPECT_TRUE(DocumentIsModified(-1));

    // Yes on an inactive tab: the disk content shows when it becomes active, not modified.
    DocumentNew(false, false, "other", {}, {}, 0);
    prompts.queueAnswer(PromptButton::Yes);
    // Yes also returns false and adds no tab; the count stays 2, and the reloaded tab at index 0
    // becomes the active one.
    EXPECT_FALSE(DocumentOpen(path));
    EXPECT_EQ(workspace.Count(), 2);
    EXPECT_EQ(workspace.ActiveIndex(), 0);
    EXPECT_EQ(activeBytes(), QByteArray("<p>changed on disk</p>\n"));
    EXPECT_FALSE(DocumentIsModified(0));
    // The reload leaves no undo history behind it.
    EXPECT_FALSE(editor().CanUndo());
}

TEST_F(DocumentTabs, FileNamesAreCaseSensitive)
{
    const QString lower = openFile(QStringLiteral("page.html"), "a");
    const QString upper = openFile(QStringLiteral("PAGE.html"), "b");
    EXPECT_EQ(openNames(), (QStringList{lower, upper}));
    // The lookup gives the tab index, or -1 when no name matches; "Page.html" differs in case from
    // both open names, so it finds nothing.
    EXPECT_EQ(FindTabByFileName(upper), 1);
    EXPECT_EQ(FindDocumentByFileName(lower), GetDocumentRec(0));
    EXPECT_EQ(FindTabByFileName(tree.path(QStringLiteral("Page.html"))), -1);
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(DocumentTabs, AMissingFileIsReportedAndASiteMapProfileGoesToTheSiteMapTool)
{
    const QString missing = tree.path(QStringLiteral("missing.html"));
    // A missing file opens no tab and shows exactly one prompt.
    EXPECT_FALSE(DocumentOpen(missing));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("The following file could not be found:\n\n") + missing);

    // Records what CreateSiteMap receives instead of running a site map tool.
    struct SiteMapTool : DocumentHandOvers {
        QStringList handedOver;
        void CreateSiteMap(const QString &file) override { handedOver << file; }
    } siteMapTool;
    SetDocumentHandOvers(&siteMapTool);
    // The site.SWK file is handed to CreateSiteMap rather than opened, so DocumentOpen returns
    // false and no tab is added.
    const QString profile = tree.write(QStringLiteral("site.SWK"), "TPF0");
    EXPECT_FALSE(DocumentOpen(profile));
    // Uninstalls the local object before it goes out of scope at the end of the test.
    SetDocumentHandOvers(nullptr);
    EXPECT_EQ(siteMapTool.handedOver, QStringList{profile});
    EXPECT_EQ(workspace.Count(), 0);
}

TEST_F(DocumentTabs, SwitchingTabsKeepsEachDocumentsTextUndoAndCaret)
{
    openFile(QStringLiteral("one.html"), "<p>one</p>\n");
    caretAt(3);
    type("1");
    // Each caret is kept so it can be compared after switching back to its tab.
    const qsizetype caretOne = caret();
    openFile(QStringLiteral("two.html"), "<p>two</p>\r\n");
    caretAt(10);
    type("22");
    const qsizetype caretTwo = caret();
    EXPECT_EQ(workspace.TabBar()->count(), 2);

    // A click on the first tab.
    workspace.TabBar()->setCurrentIndex(0);
    EXPECT_EQ(activeBytes(), QByteArray("<p>1one</p>\n"));
    EXPECT_EQ(caret(), caretOne);
    EXPECT_TRUE(DocumentIsModified(0));
    // Reading the inactive document does not disturb it.
    EXPECT_EQ(GetDocumentTextByIndex(1), QByteArray("<p>two</p>22\r\n"));
    // Text read by index has CR LF line ends even for this LF document, whose own bytes keep \n.
    EXPECT_EQ(GetDocumentTextByIndex(0), QByteArray("<p>1one</p>\r\n"));
    ASSERT_TRUE(editor().CanUndo());
    // Undoing the one typed character returns the text to SavedText, so the modified flag clears.
    editor().Undo();
    EXPECT_EQ(activeBytes(), QByteArray("<p>one</p>\n"));
    EXPECT_FALSE(DocumentIsModified(0)) << "undone back to the saved text";

    workspace.ActivateTab(1);
    EXPECT_EQ(activeBytes(), QByteArray("<p>two</p>22\r\n"));
    EXPECT_EQ(caret(), caretTwo);
    // The two typed characters are undone in one step, and that typing is this document's only
    // history, so nothing is left to undo.
    editor().Undo();
    EXPECT_EQ(activeBytes(), QByteArray("<p>two</p>\r\n"));
    EXPECT_FALSE(editor().CanUndo());
    editor().Redo();
    // Redo brings the edit back, and with it the modified flag.
    EXPECT_EQ(activeBytes(), QByteArray("<p>two</p>22\r\n"));
    EXPECT_TRUE(GetDocumentRec(1)->Modified);
    EXPECT_EQ(workspace.Host().WindowCaption(), ProductTitle + QStringLiteral(" - ") + GetDocumentRec(1)->FileName);
}

// The editor view is shared; each document keeps its own line ends for what is typed in it.
TEST_F(DocumentTabs, EachDocumentKeepsItsLineEndsAcrossSwitches)
{
    openFile(QStringLiteral("lf.html"), "a\n");
    openFile(QStringLiteral("crlf.html"), "b\r\n");
    // A third document: a blank page with no text of its own.
    DocumentNew(false, false, {}, {}, {}, 0);
    // Two rounds put two newlines at the start of each document, with a switch between every
    // insertion, so each document's line-end mode must be restored on activation.
    for (int round = 0; round < 2; ++round) {
        for (int index = 0; index < 3; ++index) {
            workspace.ActivateTab(index);
            caretAt(0);
            editor().Editor()->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
        }
    }
    // "a\n" gains two LF, "b\r\n" gains two CR LF, and the blank page gets CR LF.
    EXPECT_EQ(GetDocumentBytesByIndex(0), QByteArray("\n\na\n"));
    EXPECT_EQ(GetDocumentBytesByIndex(1), QByteArray("\r\n\r\nb\r\n"));
    EXPECT_EQ(GetDocumentBytesByIndex(2), QByteArray("\r\n\r\n")) << "a new page has CR LF";
}

TEST_F(DocumentTabs, ChangingAnInactiveDocumentKeepsTheChangeForItsActivation)
{
    openFile(QStringLiteral("one.html"), "<p>one</p>\n");
    openFile(QStringLiteral("two.html"), "<p>two</p>\n");
    // Replaces the text of the inactive tab at index 0 while two.html stays in the editor.
    SetDocumentTextByIndex(0, "<p>replaced</p>\r\n<p>twice</p>");
    EXPECT_EQ(GetDocumentTextByIndex(0), QByteArray("<p>replaced</p>\r\n<p>twice</p>"));
    EXPECT_EQ(activeBytes(), QByteArray("<p>two</p>\n"));
    workspace.ActivateTab(0);
    // On activation the CR LF in the replacement becomes LF, the document's own style.
    EXPECT_EQ(activeBytes(), QByteArray("<p>replaced</p>\n<p>twice</p>")) << "in the document's LF style";
    EXPECT_TRUE(DocumentIsModified(0));
    // One undo returns to the original text, so the replacement is a single undoable step.
    editor().Undo();
    EXPECT_EQ(activeBytes(), QByteArray("<p>one</p>\n"));
}

TEST_F(DocumentTabs, ClosingAsksToSaveAndCancelStopsCloseAll)
{
    const QString a = openFile(QStringLiteral("a.html"), "a");
    const QString b = openFile(QStringLiteral("b.html"), "b");
    const QString c = openFile(QStringLiteral("c.html"), "c");
    // Typing "x" at the start of each tab leaves all three modified.
    for (int index = 0; index < 3; ++index) {
        workspace.ActivateTab(index);
        caretAt(0);
        type("x");
    }
    // The third is closed without saving, Cancel on the second stops.
    prompts.queueAnswer(PromptButton::No);
    prompts.queueAnswer(PromptButton::Cancel);
    EXPECT_FALSE(DocumentCloseAll());
    EXPECT_EQ(openNames(), (QStringList{a, b}));
    ASSERT_EQ(prompts.prompts().size(), 2);
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("Would you like to save the changes to the following file?\n\n") + c);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Confirm"));
    EXPECT_EQ(prompts.prompts()[0].buttons, PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    EXPECT_EQ(prompts.prompts()[1].text,
              QStringLiteral("Would you like to save the changes to the following file?\n\n") + b);
    EXPECT_EQ(tree.read(QStringLiteral("c.html")), QByteArray("c"));

    // Yes saves, then closes; closing the last tab shows the background.
    prompts.clear();
    prompts.queueAnswer(PromptButton::Yes);
    prompts.queueAnswer(PromptButton::Yes);
    EXPECT_TRUE(DocumentCloseAll());
    // Each Yes saves the typed "x" ahead of the original text before closing.
    EXPECT_EQ(tree.read(QStringLiteral("a.html")), QByteArray("xa"));
    EXPECT_EQ(tree.read(QStringLiteral("b.html")), QByteArray("xb"));
    EXPECT_EQ(workspace.Count(), 0);
    EXPECT_FALSE(workspace.Host().EditorAreaShown());
    // With no tabs left, the caption shows the product title and MakerWebAddress.
    EXPECT_EQ(workspace.Host().WindowCaption(), ProductTitle + QStringLiteral(" - ") + MakerWebAddress);
    EXPECT_TRUE(editor().RawText().isEmpty()) << "no closed document lingers in the editor";
}

TEST_F(DocumentTabs, ClosingTheActiveTabActivatesTheOneAtItsPlace)
{
    openFile(QStringLiteral("a.html"), "a");
    openFile(QStringLiteral("b.html"), "b");
    openFile(QStringLiteral("c.html"), "c");
    workspace.ActivateTab(1);
    // Closing b at index 1 activates c, which moves into index 1.
    EXPECT_TRUE(DocumentClose(-1));
    EXPECT_EQ(activeBytes(), QByteArray("c"));
    EXPECT_EQ(editor().RawText(), QByteArray("c"));
    // c was the last tab, so index 1 no longer exists and a at index 0 becomes active.
    EXPECT_TRUE(DocumentClose(-1));
    EXPECT_EQ(editor().RawText(), QByteArray("a"));
    // Closing an inactive tab leaves the active one.
    openFile(QStringLiteral("d.html"), "d");
    EXPECT_TRUE(DocumentClose(0));
    EXPECT_EQ(editor().RawText(), QByteArray("d"));
    EXPECT_EQ(workspace.ActiveIndex(), 0);
}

TEST_F(DocumentTabs, NewPagesFromTheDialogAndTheQuickStartWizard)
{
    // With no hand-overs installed, there is no dialog to show and the call returns false.
    EXPECT_FALSE(DocumentNewFromDialog()) << "no New dialog: cancelled";
    // The New dialog returns choice, and the quick start wizard fills in a page and asks for the
    // preview.
    struct Dialogs : DocumentHandOvers {
        NewDocumentChoice choice = NewDocumentChoice::Cancel;
        NewDocumentChoice ExecuteNewDocumentDialog() override { return choice; }
        bool ExecuteQuickStart(QByteArray &page, bool &preview) override
        {
            page = "<html>\r\n<body>\r\n<p>quick</p>\r\n</body>\r\n</html>\r\n";
            preview = true;
            return true;
        }
    } dialogs;
    SetDocumentHandOvers(&dialogs);
    dialogs.choice = NewDocumentChoice::BlankPage;
    EXPECT_TRUE(DocumentNewFromDialog());
    EXPECT_EQ(workspace.Count(), 1);
    dialogs.choice = NewDocumentChoice::QuickStart;
    // The quick start choice opens the wizard's page as a new tab, with its preview on for that
    // record only.
    EXPECT_TRUE(DocumentNewFromDialog());
    SetDocumentHandOvers(nullptr);
    EXPECT_EQ(workspace.Count(), 2);
    EXPECT_TRUE(GetDocumentRec(-1)->PreviewVisible);
    EXPECT_FALSE(Globals().OnDemandPreview) << "the wizard's choice is for its page only";
    // The caret is placed at the page's first paragraph, not at its start.
    EXPECT_EQ(caret(), activeBytes().indexOf("<p>quick</p>"));
}

TEST_F(DocumentTabs, DroppedFilesOpenOrWaitForTheInsertOrOpenQuestion)
{
    const QString page = tree.write(QStringLiteral("dropped.html"), "<p>d</p>");
    // With no documents open, a dropped file opens directly as a tab.
    OpenDroppedFile(page);
    EXPECT_EQ(openNames(), QStringList{page});
    const QString second = tree.write(QStringLiteral("second.txt"), "text");
    // With a document open, the dropped name waits in FDroppedFileName and nothing opens until the
    // question is answered.
    OpenDroppedFile(second);
    EXPECT_EQ(workspace.Count(), 1) << "documents are open: the question comes first";
    EXPECT_EQ(workspace.FDroppedFileName, second);
    QStringList seen;
    // Sets up a handler for the next modal TfrmPromptChoice: it records the title, the prompt and
    // both button captions, then clicks the button named by the member pointer.
    const auto answer = [&](QPushButton *TfrmPromptChoice::*button) {
        WhenModal<TfrmPromptChoice>([&seen, button](TfrmPromptChoice &prompt) {
            seen << prompt.windowTitle() << prompt.lblPrompt->text() << prompt.btnOne->text() << prompt.btnTwo->text();
            (prompt.*button)->click();
        });
    };
    answer(&TfrmPromptChoice::btnTwo);
    // The answers map as btnTwo (Open) to 2, btnOne (Insert) to 1 and Cancel to 0.
    EXPECT_EQ(AskInsertOrOpen(), 2);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Select Insert or Open"),
                                 QStringLiteral("Would you like to insert the following file as a link or open it "
                                                "for editing?\n\n")
                                     + second,
                                 QStringLiteral("Insert"), QStringLiteral("Open")}));
    answer(&TfrmPromptChoice::btnOne);
    EXPECT_EQ(AskInsertOrOpen(), 1);
    answer(&TfrmPromptChoice::btnCancel);
    EXPECT_EQ(AskInsertOrOpen(), 0);
    // A further drop, here of a .bin file, leaves the one tab as it was.
    OpenDroppedFile(tree.write(QStringLiteral("other.bin"), "x"));
    EXPECT_EQ(workspace.Count(), 1);
}
