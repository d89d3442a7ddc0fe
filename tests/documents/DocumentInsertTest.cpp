// The insertion routines in the code view: exact output for tables of texts and selections.
#include "DocumentFixture.h"

#include "common/IniUnit.h"
#include "documents/DocumentText.h"

#include "documents/dialogs/WorkingPromptForm.h"
#include "support/DialogRunner.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

// Pages open in work/, the working folder that SetUp sets, so paths in inserted tags are relative
// to work/ and images already in work/ count as inside the working folder.
class DocumentInsert : public DocumentFixture
{
protected:
    // Opens the page in the working folder with the selection from Anchor to Caret (byte offsets).
    void openPage(const QByteArray &text, qsizetype anchor, qsizetype caretPos)
    {
        // Each call writes work/page.html again, so a table case that closed the previous tab
        // starts from its own bytes.
        openFile(QStringLiteral("work/page.html"), text);
        // SCI_SETSEL takes the anchor as the first argument and the caret as the second; an anchor
        // after the caret gives a backward selection, as in "backward selection" (3, 1).
        editor().Editor()->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(anchor),
                                         long(caretPos));
    }
    // Answers the next working-folder prompt with one of its buttons and records its texts.
    void answerWorkingPrompt(QPushButton *TfrmWorkingPrompt::*button, bool dontAsk = false)
    {
        // The handler runs when the next TfrmWorkingPrompt is shown modally; each call answers
        // only one prompt, so a test that expects several prompts calls this again before each
        // insertion.
        WhenModal<TfrmWorkingPrompt>([this, button, dontAsk](TfrmWorkingPrompt &prompt) {
            // Label and question are joined with '|' so one string comparison checks both texts.
            workingPrompts << prompt.lblPrompt->text() + QLatin1Char('|') + prompt.lblQuestion->text();
            // The check box is set before the button is clicked, so the "don't ask" choice goes
            // out together with the answer.
            prompt.chkDontAsk->setChecked(dontAsk);
            (prompt.*button)->click();
        });
    }
    // One entry per working-folder prompt shown; tests count the entries to tell whether a prompt
    // appeared at all.
    QStringList workingPrompts;

    // This is the raw editor position, not converted by FileOffset as caret() is; the cases that
    // compare it with caret() use ASCII text only.
    qsizetype anchor() { return editor().Editor()->SendScintilla(QsciScintillaBase::SCI_GETANCHOR); }
    // Writes a real PNG with the given pixel size, so InsertImage can read its dimensions: the
    // default 3×2 gives width="3" height="2".
    QString picture(const QString &relative, const QSize &size = QSize(3, 2), QColor colour = Qt::red)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = tree.path(relative);
        // The folder is made first because QImage::save does not create missing folders.
        tree.makeDir(QFileInfo(relative).path());
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

// Each case is opened fresh, inserted into, checked, undone and closed, so the cases do not affect
// each other.
TEST_F(DocumentInsert, InsertTextReplacesTheSelectionAndPlacesTheCaret)
{
    struct Case {
        const char *name;
        QByteArray text;
        qsizetype anchor, caret;
        QByteArray insert;
        bool caretAtStart;
        QByteArray expected;
        qsizetype expectedCaret;
    };
    // Worked examples: "selection replaced" turns bytes 1..3 ("bc") into "X", giving "aXd" with
    // the caret after X at 2; in the LF page "1\r\n2\r\n" becomes the four bytes "1\n2\n", so the
    // caret goes from 2 to 6; in the CR LF page "1\n2" becomes "1\r\n2" and the caret goes from 0
    // to 4.
    const Case cases[] = {
        {"caret after", "abcd", 2, 2, "XY", false, "abXYcd", 4},
        {"caret at start", "abcd", 2, 2, "XY", true, "abXYcd", 2},
        {"selection replaced", "abcd", 1, 3, "X", false, "aXd", 2},
        {"backward selection", "abcd", 3, 1, "X", true, "aXd", 1},
        {"line breaks in an LF page", "a\nb\n", 2, 2, "1\r\n2\r\n", false, "a\n1\n2\nb\n", 6},
        {"line breaks in a CR LF page", "a\r\nb", 0, 0, "1\n2", false, "1\r\n2a\r\nb", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openPage(c.text, c.anchor, c.caret);
        InsertText(c.insert, c.caretAtStart);
        EXPECT_EQ(activeBytes(), c.expected);
        EXPECT_EQ(caret(), c.expectedCaret);
        // Anchor equal to caret shows that the inserted text is not left selected.
        EXPECT_EQ(anchor(), c.expectedCaret) << "nothing selected";
        editor().Undo();
        // A single Undo restores the original bytes, so the whole insertion is one undo action.
        EXPECT_EQ(activeBytes(), c.text) << "one undo step";
        // The active tab is closed so the next case can write and open page.html again.
        DocumentClose(-1);
    }
}

TEST_F(DocumentInsert, InsertTagPairWrapsTheSelectionOrTheText)
{
    // Bytes 4..8 are "word".
    openPage("say word now", 4, 8);
    InsertTagPair("<b>", "</b>");
    EXPECT_EQ(activeBytes(), QByteArray("say <b>word</b> now"));
    // After wrapping, only the inner text is selected, without the tags around it.
    EXPECT_EQ(GetSelectedText(), QByteArray("word"));
    EXPECT_TRUE(HasSelection());
    editor().Undo();
    EXPECT_EQ(activeBytes(), QByteArray("say word now"));
    // Placing the caret clears the selection, so the next call has nothing to wrap.
    caretAt(0);
    EXPECT_FALSE(HasSelection());
    // With no selection, the third argument goes between the tags at the caret.
    InsertTagPair("<i>", "</i>", "given");
    EXPECT_EQ(activeBytes(), QByteArray("<i>given</i>say word now"));
}

TEST_F(DocumentInsert, InsertIntoHeadFindsTheHeadOrMakesOne)
{
    struct Case {
        const char *name;
        QByteArray text;
        qsizetype caret;
        bool result;
        QByteArray expected;
    };
    // A </head> at the start of a line gets the tag on its own line before it, indented by two
    // spaces, with the page's line end; a </HEAD> after text gets the tag directly before it, so
    // the match ignores case. Without a head, a head block goes right after <HTML>. With neither,
    // the tag goes in at the caret (3) and the call returns false.
    const Case cases[] = {
        {"head end at column 1", "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n</html>", 0, true,
         "<html>\r\n<head>\r\n<title>t</title>\r\n  <meta x>\r\n</head>\r\n</html>"},
        {"head end after text", "<html><HEAD><title>t</title></HEAD></html>", 0, true,
         "<html><HEAD><title>t</title><meta x></HEAD></html>"},
        {"LF page", "<html>\n<head>\n</head>\n</html>\n", 0, true, "<html>\n<head>\n  <meta x>\n</head>\n</html>\n"},
        {"no head", "<HTML>\n<BODY>x</BODY>\n</HTML>", 0, true,
         "<HTML><head>\n  <meta x>\n</head>\n\n<BODY>x</BODY>\n</HTML>"},
        {"neither head nor html", "<p>text</p>", 3, false, "<p><meta x>text</p>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openPage(c.text, c.caret, c.caret);
        // The return value tells whether a head was found or made, not whether anything was
        // inserted.
        EXPECT_EQ(InsertIntoHead("<meta x>"), c.result);
        EXPECT_EQ(activeBytes(), c.expected);
        editor().Undo();
        EXPECT_EQ(activeBytes(), c.text) << "one undo step";
        DocumentClose(-1);
    }
}

TEST_F(DocumentInsert, SetBodyAttributeAddsANewAttributeOnly)
{
    struct Case {
        const char *name;
        QByteArray text;
        QByteArray expected;
    };
    // The attribute goes just before the '>' of <body> or <BODY>, after any attributes already
    // there. A body that already has the attribute is left alone, and so is <Body>, which is not
    // found.
    const Case cases[] = {
        {"plain body", "<html><body>x</body>", "<html><body bgcolor=\"#FFFFFF\">x</body>"},
        {"upper case with attributes", "<BODY class=a>\r\nx", "<BODY class=a bgcolor=\"#FFFFFF\">\r\nx"},
        {"attribute present", "<body bgcolor=\"red\">", "<body bgcolor=\"red\">"},
        {"mixed case is not found", "<Body>x", "<Body>x"},
        {"no body", "<p>x</p>", "<p>x</p>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The caret is at 0; the body tag is looked for in the whole page, not only at the caret.
        openPage(c.text, 0, 0);
        SetBodyAttribute("bgcolor", "#FFFFFF");
        EXPECT_EQ(activeBytes(), c.expected);
        DocumentClose(-1);
    }
}

TEST_F(DocumentInsert, LinksAndSoundsAreRelativeToThePage)
{
    // Bytes 3..7 are "here"; the target in work/sub gives the relative href "sub/b.html".
    openPage("go here now", 3, 7);
    EXPECT_TRUE(InsertLink(tree.path(QStringLiteral("work/sub/b.html"))));
    EXPECT_EQ(activeBytes(), QByteArray("go <a href=\"sub/b.html\">here</a> now"));
    EXPECT_EQ(GetSelectedText(), QByteArray("here"));
    caretAt(0);
    // The sound is in tree/sounds and the page in tree/work, so both tags get "../sounds/s.wav"
    // and are inserted at the caret, before the link.
    EXPECT_TRUE(InsertSound(tree.path(QStringLiteral("sounds/s.wav"))));
    EXPECT_EQ(activeBytes(), QByteArray("<embed src=\"../sounds/s.wav\" hidden=\"True\">\r\n<bgsound "
                                        "src=\"../sounds/s.wav\">\r\ngo <a href=\"sub/b.html\">here</a> now"));
    // An untitled page has no folder yet: the link is a file URL.
    DocumentNew(false, false, "x", {}, {}, 0);
    caretAt(0);
    EXPECT_TRUE(InsertLink(tree.path(QStringLiteral("work/b.html"))));
    EXPECT_EQ(activeBytes(), "<a href=\"file://" + tree.path(QStringLiteral("work/b.html")).toUtf8() + "\"></a>x");
}

TEST_F(DocumentInsert, InsertImageFromTheWorkingFolderAsksNothing)
{
    // The picture lies in the working folder, so src is its bare name and no prompt is shown.
    const QString pic = picture(QStringLiteral("work/pic.png"));
    openPage("<p></p>", 3, 3);
    EXPECT_TRUE(InsertImage(pic, "A picture", 0));
    EXPECT_EQ(activeBytes(), QByteArray("<p><img src=\"pic.png\" width=\"3\" height=\"2\" alt=\"A picture\" "
                                        "border=\"0\"></p>"));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    // Not a picture: no size, empty alt still written.
    const QString other = tree.write(QStringLiteral("work/not-a-picture.gif"), "text");
    caretAt(0);
    EXPECT_TRUE(InsertImage(other, "", 2));
    EXPECT_TRUE(activeBytes().startsWith("<img src=\"not-a-picture.gif\" alt=\"\" border=\"2\">"));
}

TEST_F(DocumentInsert, InsertImageFromElsewhereOffersToCopyIt)
{
    // The picture lies in tree/pics, outside the working folder.
    const QString pic = picture(QStringLiteral("pics/pic.png"));
    openPage("", 0, 0);
    // Cancel inserts nothing.
    answerWorkingPrompt(&TfrmWorkingPrompt::btnCancel);
    // Cancel makes the call return false and the page stays empty.
    EXPECT_FALSE(InsertImage(pic, "a", 0));
    ASSERT_EQ(workingPrompts.size(), 1);
    EXPECT_EQ(workingPrompts[0], QStringLiteral("This file is outside of your Working Folder, and may not show up when "
                                                "you upload your pages(s).|Would you like to copy this file to your "
                                                "working folder now?"));
    EXPECT_TRUE(activeBytes().isEmpty());
    // No uses it where it is.
    answerWorkingPrompt(&TfrmWorkingPrompt::btnNo);
    // No keeps the picture where it is (relative src "../pics/pic.png") and copies nothing.
    EXPECT_TRUE(InsertImage(pic, "a", 0));
    EXPECT_TRUE(activeBytes().startsWith("<img src=\"../pics/pic.png\""));
    EXPECT_FALSE(tree.exists(QStringLiteral("work/pic.png")));
    // Yes copies it into the working folder.
    caretAt(0);
    // Yes copies the file byte for byte into work/ and uses the bare name.
    answerWorkingPrompt(&TfrmWorkingPrompt::btnYes);
    EXPECT_TRUE(InsertImage(pic, "a", 0));
    EXPECT_TRUE(activeBytes().startsWith("<img src=\"pic.png\""));
    EXPECT_EQ(tree.read(QStringLiteral("work/pic.png")), tree.read(QStringLiteral("pics/pic.png")));
    // The same file again: the copy there is used without a second question.
    answerWorkingPrompt(&TfrmWorkingPrompt::btnYes, true);
    EXPECT_TRUE(InsertImage(pic, "a", 0));
    EXPECT_TRUE(prompts.prompts().isEmpty());
    EXPECT_EQ(workingPrompts.size(), 4);
    // "Don't ask me this again": no question, the file is used where it is.
    EXPECT_EQ(Ini_Unit::IniReadInteger(Globals().IniPath, QStringLiteral("Prompts"), QStringLiteral("Image"), 1), 0);
    caretAt(0);
    // No prompt is shown any more (the count stays 4), and the picture is used where it is, not
    // from the copy in work/.
    EXPECT_TRUE(InsertImage(pic, "a", 0));
    EXPECT_EQ(workingPrompts.size(), 4);
    EXPECT_TRUE(activeBytes().startsWith("<img src=\"../pics/pic.png\""));
}

TEST_F(DocumentInsert, InsertImageNeverReplacesADifferentFileSilently)
{
    // Same file name but different contents (blue 4×4 against green 8×8), so a copy would replace
    // the file already there.
    const QString pic = picture(QStringLiteral("pics/logo.png"), QSize(4, 4), Qt::blue);
    const QString existing = picture(QStringLiteral("work/logo.png"), QSize(8, 8), Qt::green);
    const QByteArray existingBytes = tree.read(QStringLiteral("work/logo.png"));
    openPage("", 0, 0);
    // Yes to copying, No to replacing: the picture is used where it is.
    answerWorkingPrompt(&TfrmWorkingPrompt::btnYes);
    // The queued No answers the "Copy File" question that follows the working-folder Yes.
    prompts.queueAnswer(PromptButton::No);
    EXPECT_TRUE(InsertImage(pic, "", 0));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Copy File"));
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("A different file of the same name is already in your Working Folder:\n\n") + existing
                  + QStringLiteral("\n\nDo you want to replace it?"));
    // The replace question defaults to No, so the file already there is kept unless the user picks
    // Yes.
    EXPECT_EQ(prompts.prompts()[0].defaultButton, PromptButton::No);
    EXPECT_EQ(tree.read(QStringLiteral("work/logo.png")), existingBytes);
    // width="4" shows that the picture from pics/ is used, not the 8×8 one in work/.
    EXPECT_TRUE(activeBytes().startsWith("<img src=\"../pics/logo.png\" width=\"4\""));
    // Cancel there inserts nothing.
    const QByteArray before = activeBytes();
    answerWorkingPrompt(&TfrmWorkingPrompt::btnYes);
    // Cancel to the replace question cancels the whole insertion: false is returned and the page
    // bytes are unchanged.
    prompts.queueAnswer(PromptButton::Cancel);
    EXPECT_FALSE(InsertImage(pic, "", 0));
    EXPECT_EQ(activeBytes(), before);
    // Yes replaces it.
    answerWorkingPrompt(&TfrmWorkingPrompt::btnYes);
    // Yes replaces work/logo.png with the source bytes.
    prompts.queueAnswer(PromptButton::Yes);
    EXPECT_TRUE(InsertImage(pic, "", 0));
    EXPECT_EQ(tree.read(QStringLiteral("work/logo.png")), tree.read(QStringLiteral("pics/logo.png")));
}

TEST_F(DocumentInsert, ACopyThatFailsIsReportedAndInsertsNothing)
{
    const QString pic = picture(QStringLiteral("pics/pic.png"));
    openPage("", 0, 0);
    // The working folder is changed after the page is open, to a path that does not exist, so
    // copying into it fails.
    Globals().WorkingFolder = tree.path(QStringLiteral("no/such/folder/"));
    answerWorkingPrompt(&TfrmWorkingPrompt::btnYes);
    EXPECT_FALSE(InsertImage(pic, "", 0));
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Copy Failure"));
    EXPECT_EQ(prompts.prompts()[0].icon, PromptIcon::Warning);
    // The warning names the destination: the working folder followed by the file name.
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("The following file could not be copied\n\n")
                                             + Globals().WorkingFolder + QStringLiteral("pic.png"));
    EXPECT_TRUE(activeBytes().isEmpty());
}

TEST_F(DocumentInsert, NothingHappensWithoutADocument)
{
    // With no document open, each routine returns false or does nothing, opens no tab and shows no
    // prompt, even though a real picture file is passed here.
    EXPECT_FALSE(InsertIntoHead("x"));
    EXPECT_FALSE(InsertImage(picture(QStringLiteral("work/a.png")), "", 0));
    EXPECT_FALSE(InsertLink(QStringLiteral("/a.html")));
    EXPECT_FALSE(InsertSound(QStringLiteral("/a.wav")));
    InsertText("x");
    InsertTagPair("<b>", "</b>");
    SetBodyAttribute("a", "b");
    EXPECT_TRUE(DocumentGetText().isEmpty());
    EXPECT_FALSE(HasSelection());
    EXPECT_EQ(workspace.Count(), 0);
    EXPECT_TRUE(prompts.prompts().isEmpty());
}

TEST_F(DocumentInsert, TextAccessInTheProgramsForm)
{
    // The page uses LF; DocumentGetText gives CR LF line ends.
    openPage("<HTML>\n<FRAMESET></FRAMESET>\n<Object>", 0, 0);
    EXPECT_EQ(DocumentGetText(), QByteArray("<HTML>\r\n<FRAMESET></FRAMESET>\r\n<Object>"));
    EXPECT_TRUE(HasFrameset());
    EXPECT_TRUE(HasObjectTag());
    // Replacement text in CR LF is stored with the page's LF, as one undo step.
    ReplaceDocumentText("<p>new</p>\r\n");
    EXPECT_EQ(activeBytes(), QByteArray("<p>new</p>\n"));
    editor().Undo();
    EXPECT_EQ(activeBytes(), QByteArray("<HTML>\n<FRAMESET></FRAMESET>\n<Object>"));
    // Text of only whitespace is replaced by the minimal page read back here, and it has no
    // frameset.
    ReplaceDocumentText(" \r\n");
    EXPECT_EQ(DocumentGetText(), QByteArray("<html><body></body></html>"));
    EXPECT_FALSE(HasFrameset());
}
