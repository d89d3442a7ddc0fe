// Saving: Save As naming, the credit footer, the line-end rule, link conversion, templates and
// the temporary preview copy.
#include "DocumentFixture.h"

#include "common/GeneralUtils.h"
#include "common/TemporaryFiles.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "platform/AppPaths.h"

#include "documents/dialogs/SaveSnippetForm.h"
#include "support/DialogRunner.h"
#include "support/FullDisk.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

// Each test starts from an untitled page that has already been edited, so it counts as modified
// and saving it goes through Save As.
class DocumentSaving : public DocumentFixture
{
protected:
    // An untitled page with a body, edited in the code view.
    void newEditedPage()
    {
        // The page uses CR LF line ends and has an upper-case <BODY>, which lets the footer test
        // check both the line ends and where the footer goes.
        DocumentNew(false, false, "<html>\r\n<BODY>\r\n<p>x</p>\r\n</BODY>\r\n</html>\r\n", {}, {}, 0);
        caretAt(0);
        // Inserted at byte 0, so every saved file starts with "<!-- edited -->\r\n".
        type("<!-- edited -->\r\n");
    }
};

TEST_F(DocumentSaving, TheCreditFooterGoesIntoAPageSavedAsHtmOnce)
{
    newEditedPage();
    const QString path = tree.path(QStringLiteral("work/page.htm"));
    // The queued path answers the Save As dialog.
    dialogAnswers.push_back({path});
    ASSERT_TRUE(DocumentSaveAs(-1));
    // Exactly one dialog was shown. It opens in the working folder with "Untitled1.html"
    // suggested, and its filter joins HTMLFileExts and ServerFileExts as pairs of description and
    // patterns separated by '|'.
    ASSERT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(dialogRequests[0].folder, Globals().WorkingFolder);
    EXPECT_EQ(dialogRequests[0].fileName, QStringLiteral("Untitled1.html"));
    EXPECT_EQ(dialogRequests[0].filter,
              QStringLiteral("HTML Files (*.html;*.htm;*.shtml;*.php;*.asp)|*.html;*.htm;*.shtml;*.php;*.asp|"
                             "All Files (*.*)|*.*"));
    // The footer goes right before </BODY>, with its LF ends turned into CR LF to match the page:
    // its leading "\n" becomes "\r\n" after "<p>x</p>\r\n".
    const QByteArray expected = "<!-- edited -->\r\n<html>\r\n<BODY>\r\n<p>x</p>\r\n"
                                + ConvertLineEnds(CreditFooter(), LineEndStyle::CrLf) + "</BODY>\r\n</html>\r\n";
    EXPECT_EQ(tree.read(QStringLiteral("work/page.htm")), expected);
    EXPECT_EQ(CreditFooter(),
              "\n<div style=\"font:normal 11px arial,sans-serif;text-align:center; margin:1em auto;\">::: Made with "
              "Velvor : <a href=\""
                  + MakerWebAddress.toUtf8()
                  + "\" title=\"HTML - FTP - Flash\" style=\"text-decoration: none\"> Web Design Software &amp; "
                    "Website Hosting</a> :::</div>\n");
    // Once saved, the record has the chosen name, is no longer untitled and has AddCreditFooter
    // cleared, which is why the next save adds no second footer.
    const TDocumentRec *record = GetDocumentRec(-1);
    EXPECT_EQ(record->FileName, path);
    EXPECT_FALSE(record->Untitled);
    EXPECT_FALSE(record->AddCreditFooter);
    EXPECT_EQ(workspace.TabCaption(0), QStringLiteral("page.htm"));
    // Saving again adds nothing.
    type(" ");
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(tree.read(QStringLiteral("work/page.htm")).count("Made with Velvor"), 1);
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(DocumentSaving, NoCreditFooterForOtherNamesOrAPageThatHasOne)
{
    newEditedPage();
    // A .txt name is not in the HTML extensions and gets no footer.
    dialogAnswers.push_back({tree.path(QStringLiteral("work/notes.txt"))});
    ASSERT_TRUE(DocumentSaveAs(-1));
    EXPECT_FALSE(tree.read(QStringLiteral("work/notes.txt")).contains("Made with"));

    // A new page made from a page that carries the footer already.
    DocumentNew(false, false, "<body>\r\n" + CreditFooter() + "</body>\r\n", {}, {}, 0);
    type(" ");
    dialogAnswers.push_back({tree.path(QStringLiteral("work/again.html"))});
    ASSERT_TRUE(DocumentSaveAs(-1));
    EXPECT_EQ(tree.read(QStringLiteral("work/again.html")).count("Made with Velvor"), 1);

    // A named file saved under a new name gets none.
    openFile(QStringLiteral("named.html"), "<body></body>");
    dialogAnswers.push_back({tree.path(QStringLiteral("work/copy.html"))});
    ASSERT_TRUE(DocumentSaveAs(-1));
    EXPECT_EQ(tree.read(QStringLiteral("work/copy.html")), QByteArray("<body></body>"));
}

TEST_F(DocumentSaving, SaveAsAddsHtmlAndAsksBeforeReplacingThatFile)
{
    // An existing file that the typed name, once completed, will hit.
    tree.write(QStringLiteral("work/index.html"), "old");
    newEditedPage();
    // No extension: ".html" is added, which names the existing index.html and leads to the
    // question.
    const QString chosen = tree.path(QStringLiteral("work/index"));
    // No shows the dialog again; a later Cancel saves nothing.
    dialogAnswers.push_back({chosen});
    prompts.queueAnswer(PromptButton::No);
    // No shows the dialog again; the queue is now empty, so the handler returns no name, the
    // dialog counts as cancelled and the call returns false after two dialog requests.
    EXPECT_FALSE(DocumentSaveAs(-1));
    ASSERT_EQ(dialogRequests.size(), 2u);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].text, tree.path(QStringLiteral("work/index.html"))
                                             + QStringLiteral(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Save As"));
    EXPECT_EQ(prompts.prompts()[0].buttons, PromptButton::Yes | PromptButton::No | PromptButton::Cancel);
    EXPECT_EQ(tree.read(QStringLiteral("work/index.html")), QByteArray("old"));
    // Nothing was saved, so the page is still untitled.
    EXPECT_TRUE(IsDocumentUntitled(-1));

    // Cancel in the question saves nothing either.
    dialogAnswers.push_back({chosen});
    prompts.queueAnswer(PromptButton::Cancel);
    EXPECT_FALSE(DocumentSave(-1));
    EXPECT_EQ(tree.read(QStringLiteral("work/index.html")), QByteArray("old"));

    // Yes replaces it; a lone dot gets "html".
    EXPECT_EQ(
        [&] {
            // A name ending in a dot gets "html" added after the dot, giving "other.html".
            dialogAnswers.push_back({tree.path(QStringLiteral("work/other."))});
            return ChooseSaveAsFileName(-1, {});
        }(),
        tree.path(QStringLiteral("work/other.html")));
    dialogAnswers.push_back({chosen});
    // Yes writes the page over the old index.html.
    prompts.queueAnswer(PromptButton::Yes);
    EXPECT_TRUE(DocumentSave(-1));
    EXPECT_TRUE(tree.read(QStringLiteral("work/index.html")).startsWith("<!-- edited -->"));
    // A name the user typed with its extension is not asked about here.
    prompts.clear();
    // A name typed with its extension gets no replace question from this routine.
    dialogAnswers.push_back({tree.path(QStringLiteral("work/index.html"))});
    EXPECT_EQ(ChooseSaveAsFileName(-1, {}), tree.path(QStringLiteral("work/index.html")));
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(DocumentSaving, AnInactiveDocumentWithAnLfExtensionIsWrittenWithLf)
{
    // ".pl" is in UnixLineEndExts (set in SetUp), so this file's line-end rule is LF.
    openFile(QStringLiteral("script.pl"), "#!/usr/bin/perl\r\nprint 1;\r\n");
    type("# x\r\n");
    openFile(QStringLiteral("active.pl"), "print 2;\r\n");
    type("# y\r\n");
    // script.pl is inactive when saved: all its bytes, the typed "# x\r\n" included, are written
    // with LF.
    EXPECT_TRUE(DocumentSaveAll());
    EXPECT_EQ(tree.read(QStringLiteral("script.pl")), QByteArray("# x\n#!/usr/bin/perl\nprint 1;\n"));
    // The active document keeps the editor's line ends.
    EXPECT_EQ(tree.read(QStringLiteral("active.pl")), QByteArray("# y\r\nprint 2;\r\n"));
    // What is typed later in the converted document is LF too.
    workspace.ActivateTab(0);
    InsertText("z\r\n");
    EXPECT_EQ(activeBytes(), QByteArray("# x\nz\n#!/usr/bin/perl\nprint 1;\n")) << "the caret stayed after the edit";
    // Tab 1 (active.pl) was saved and not changed since, so it is not modified.
    EXPECT_FALSE(DocumentIsModified(1));
}

TEST_F(DocumentSaving, FileLinksBecomeRelativeToTheDocument)
{
    const QString folder = tree.path(QStringLiteral("site"));
    const QByteArray page = "<img src=\"file://" + folder.toUtf8() + "/img/a.gif\">\n<a href=\"file://"
                            + tree.path().toUtf8() + "/other/b.html\">b</a>\n<p>file://no-quote";
    openFile(QStringLiteral("site/page.html"), page);
    caretAt(3);
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(tree.read(QStringLiteral("site/page.html")),
              QByteArray("<img src=\"img/a.gif\">\n<a href=\"../other/b.html\">b</a>\n<p>file://no-quote"));
    // The caret comes back to 3 after the text changes, and bookmark 9, which the save uses to
    // keep the caret, is not left set.
    EXPECT_EQ(caret(), 3) << "the caret is back where it was";
    EXPECT_FALSE(editor().IsBookmarkSet(9));

    // The same for a document saved while another tab is active.
    openFile(QStringLiteral("site/two.html"), "<img src=\"file://" + folder.toUtf8() + "/c.gif\">");
    DocumentNew(false, false, "x", {}, {}, 0);
    ASSERT_TRUE(DocumentWrite(1));
    EXPECT_EQ(tree.read(QStringLiteral("site/two.html")), QByteArray("<img src=\"c.gif\">"));
}

TEST_F(DocumentSaving, SavingAnActiveDocumentUsesAndClearsBookmarkNine)
{
    openFile(QStringLiteral("a.html"), "line1\nline2\nline3\n");
    caretAt(0);
    // A bookmark 9 set before the save is gone after it: the save uses it for the caret and clears
    // it.
    editor().SetBookmark(9);
    caretAt(8);
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_FALSE(editor().IsBookmarkSet(9));
    EXPECT_EQ(caret(), 8);
}

TEST_F(DocumentSaving, ATemplateAsksBeforeItIsChanged)
{
    const QString path = tree.write(QStringLiteral("Templates/t.html"), "<p>template</p>");
    // dkTemplate marks the document as a template, which makes any save ask first.
    ASSERT_TRUE(DocumentOpen(path, dkTemplate));
    type("changed ");
    // No: Save As instead (cancelled here).
    prompts.queueAnswer(PromptButton::No);
    EXPECT_FALSE(DocumentSave(-1));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Save Template File"));
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("The following file is a template file:\n\n") + path
                  + QStringLiteral("\n\nDo you wish to save the file? Saving the file will permanently change the "
                                   "template.\n\nUse Save As to save the file as another name to preserve the "
                                   "template file."));
    EXPECT_EQ(dialogRequests.size(), 1u);
    EXPECT_EQ(tree.read(QStringLiteral("Templates/t.html")), QByteArray("<p>template</p>"));
    // Yes: it becomes a normal document and is saved.
    prompts.queueAnswer(PromptButton::Yes);
    // Yes turns the document into dkNormal and writes over the template file.
    EXPECT_TRUE(DocumentSave(-1));
    EXPECT_EQ(GetDocumentRec(-1)->DocKind, dkNormal);
    EXPECT_EQ(tree.read(QStringLiteral("Templates/t.html")), QByteArray("changed <p>template</p>"));
}

TEST_F(DocumentSaving, TheTemporaryCopyIsTheDocumentsOwnBesideIt)
{
    const QString one = openFile(QStringLiteral("site/one.html"), "<p>one</p>\n");
    openFile(QStringLiteral("site/two.html"), "<p>two</p>\n");
    // A user's file that looks like a temporary copy is never touched.
    tree.write(QStringLiteral("site/~tmp.html"), "mine");

    const QString tempOne = GetDocumentTempFileName(0);
    const QString tempTwo = GetDocumentTempFileName(1);
    // The name is made once per document and given again on later calls.
    EXPECT_EQ(GetDocumentTempFileName(0), tempOne) << "named once";
    EXPECT_NE(tempOne, tempTwo);
    for (const QString &temp : {tempOne, tempTwo}) {
        const QFileInfo info(temp);
        EXPECT_EQ(info.absolutePath(), tree.path(QStringLiteral("site")));
        // Hidden, and named as the program's own copy.
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral(".~tmp")));
        EXPECT_TRUE(TemporaryFiles::IsTemporaryName(info.fileName()));
        EXPECT_TRUE(info.fileName().endsWith(QStringLiteral(".html")));
        // Asking for the name does not create the file.
        EXPECT_FALSE(info.exists()) << "named only: the copy is made when a browser is to show it";
    }
    // A named document's link base is its temporary copy, in the page's own folder.
    EXPECT_EQ(GetDocumentLinkBase(0), tempOne);

    // Each document's copy holds that document's text, also for an inactive tab.
    type("edited ");
    ASSERT_TRUE(DocumentSaveTempFile(0));
    ASSERT_TRUE(DocumentSaveTempFile(1));
    EXPECT_EQ(GetDocumentTempFileName(0), tempOne);
    EXPECT_EQ(GetDocumentTempFileName(1), tempTwo);
    QByteArray text;
    ASSERT_TRUE(GeneralUtils::ReadFileText(tempOne, text));
    EXPECT_EQ(text, QByteArray("<p>one</p>\n"));
    ASSERT_TRUE(GeneralUtils::ReadFileText(tempTwo, text));
    EXPECT_EQ(text, QByteArray("edited <p>two</p>\n"));
    EXPECT_EQ(tree.read(QStringLiteral("site/~tmp.html")), QByteArray("mine"));

    // Closing the tab removes its copy.
    EXPECT_TRUE(DocumentClose(FindTabByFileName(one)));
    EXPECT_FALSE(QFileInfo::exists(tempOne));
    EXPECT_TRUE(QFileInfo::exists(tempTwo));

    // An untitled page has its copy in the working folder and no link base.
    DocumentNew(false, false, "x", {}, {}, 0);
    EXPECT_TRUE(GetDocumentLinkBase(-1).isEmpty());
    EXPECT_EQ(QFileInfo(GetDocumentTempFileName(-1)).absolutePath() + QLatin1Char('/'), Globals().WorkingFolder);
}

TEST_F(DocumentSaving, AnUntitledSnippetIsNamedInTheSaveSnippetDialog)
{
    DocumentNew(false, false, "<b>snip</b>\r\n", {}, {}, 0);
    // The kind is set after creation, so the save goes through the snippet dialog, not Save As.
    GetDocumentRec(-1)->DocKind = dkSnippet;
    type("x");
    // Cancel in the snippet dialog saves nothing and leaves the page untitled.
    WhenModal<TfrmSaveSnippet>([](TfrmSaveSnippet &dialog) { dialog.cancelButton()->click(); });
    EXPECT_FALSE(DocumentSave(-1));
    EXPECT_TRUE(IsDocumentUntitled(-1));

    // The typed name "bold" becomes "bold.snp" in SnippetsFolder(), which is user/snippets under
    // the UserFolder set in SetUp.
    WhenModal<TfrmSaveSnippet>([](TfrmSaveSnippet &dialog) {
        dialog.txtFileName->setText(QStringLiteral("bold"));
        dialog.okButton()->click();
    });
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(GetDocumentRec(-1)->FileName, SnippetsFolder() + QStringLiteral("bold.snp"));
    EXPECT_EQ(tree.read(QStringLiteral("user/snippets/bold.snp")), QByteArray("x<b>snip</b>\r\n"));
    EXPECT_FALSE(IsDocumentUntitled(-1));
    EXPECT_FALSE(DocumentIsModified(-1));
    // Named now: saved without the dialog.
    type("y");
    // The document now has a name, so no dialog is shown; a WhenModal handler left unused would
    // not be answered anyway.
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(tree.read(QStringLiteral("user/snippets/bold.snp")), QByteArray("xy<b>snip</b>\r\n"));
}

TEST_F(DocumentSaving, LeftoversOfAKilledRunGoWhenTheDocumentIsOpenedOrSaved)
{
    const QString site = tree.makeDir(QStringLiteral("site"));
    tree.write(QStringLiteral("site/page.html"), "<p>page</p>");
    // A run killed while it saved the page and showed its preview: its new file and its copy stay.
    const auto killedRun = [&] {
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("head -c 65536 /dev/zero > \"$1/.page.html.$$-k3j2z.tmp\"; "
                                    "echo x > \"$1/.~tmp$$-aB3xY9.html\"; kill -9 $$"),
                     QStringLiteral("sh"), site});
        EXPECT_TRUE(shell.waitForFinished(10000));
        EXPECT_EQ(shell.exitStatus(), QProcess::CrashExit);
        return QDir(site).entryList(QDir::Files | QDir::Hidden).size();
    };
    const QStringList pageOnly{QStringLiteral("page.html")};

    // Three files: page.html and the two leftovers.
    ASSERT_EQ(killedRun(), 3);
    const QString page = tree.path(QStringLiteral("site/page.html"));
    // Opening the page removes both leftovers beside it, so only page.html is left.
    ASSERT_TRUE(DocumentOpen(page));
    EXPECT_EQ(QDir(site).entryList(QDir::Files | QDir::Hidden), pageOnly);

    ASSERT_EQ(killedRun(), 3);
    // A second killed run; this time saving the changed page removes the leftovers.
    type("<!-- -->");
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(QDir(site).entryList(QDir::Files | QDir::Hidden), pageOnly);

    // This run's own preview copy stays while the document is open and goes with it.
    ASSERT_TRUE(DocumentSaveTempFile(-1));
    EXPECT_EQ(QDir(site).entryList(QDir::Files | QDir::Hidden).size(), 2);
    ASSERT_TRUE(DocumentSave(-1));
    EXPECT_EQ(QDir(site).entryList(QDir::Files | QDir::Hidden).size(), 2);
    // Closing the document removes its own copy.
    ASSERT_TRUE(DocumentClose(-1));
    EXPECT_EQ(QDir(site).entryList(QDir::Files | QDir::Hidden), pageOnly);
}

// The working folder is on a full disk: an untitled page's copy is made in the private temporary
// folder instead, without a word, and nothing is left in the working folder.
TEST_F(DocumentSaving, ACopyAFullWorkingFolderCannotTakeGoesToThePrivateFolder)
{
    TempTree elsewhere;
    // A small tmpfs is mounted where possible; without it the test is skipped, not failed.
    FullDisk disk(elsewhere);
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    ASSERT_TRUE(disk.fill());
    // The working folder is put on the full disk, so an untitled page's copy cannot be written
    // there.
    Globals().WorkingFolder = disk.folder();
    DocumentNew(false, false, "<p>untitled</p>", {}, {}, 0);

    // It still succeeds without any prompt: the copy goes to PrivateTempFolder(), and the full
    // disk holds only its "filler" file afterwards.
    EXPECT_TRUE(DocumentSaveTempFile(-1));

    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('\n').toStdString();
    const QString copy = GetDocumentTempFileName(-1);
    EXPECT_EQ(QFileInfo(copy).absolutePath() + QLatin1Char('/'), PrivateTempFolder());
    QByteArray text;
    ASSERT_TRUE(GeneralUtils::ReadFileText(copy, text));
    EXPECT_EQ(text, QByteArray("<p>untitled</p>"));
    EXPECT_EQ(QDir(disk.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
    // Written again there, as the same file.
    type("more ");
    // Saving again reuses the same file in the private folder and writes the new text into it.
    EXPECT_TRUE(DocumentSaveTempFile(-1));
    EXPECT_EQ(GetDocumentTempFileName(-1), copy);
    ASSERT_TRUE(GeneralUtils::ReadFileText(copy, text));
    EXPECT_TRUE(text.contains("more ")) << text.toStdString();
}
