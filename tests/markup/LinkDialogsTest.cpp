// The link, target and e-mail link dialogs run through their entry routines, filled and closed the
// way a user would.
#include "documents/EditorSettings.h"
#include "markup/SmallHtmlEditor.h"
#include "markup/link/EMailForm.h"
#include "markup/link/InsertTargetForm.h"
#include "markup/link/LinkForm.h"
#include "markup/link/LinkMarkup.h"
#include "markup/link/StatusMessageEdit.h"
#include "platform/FlatButton.h"
#include "platform/HelpUnit.h"
#include "platform/StartupGlobals.h"
#include "support/DialogRunner.h"
#include "support/UserFolderFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A settings object on a private user folder, installed as the program's settings.
class LinkDialogTest : public UserFolderTest
{
protected:
    // Gives each test its own settings object on the base fixture's user folder and installs it as
    // the global Settings. URLs the link dialog remembers therefore go to brisk.ini in that
    // folder, and every test starts with an empty list.
    void SetUp() override
    {
        // The base SetUp has to run first, because the ini path is built from
        // Globals().UserFolder.
        UserFolderTest::SetUp();
        m_settings = std::make_unique<TEditorSettings>();
        m_settings->SetIniFile(Globals().UserFolder + QStringLiteral("brisk.ini"));
        Settings = m_settings.get();
    }
    // Undoes SetUp in reverse order. The global pointer is cleared before the object it points at
    // is destroyed, and the base fixture's teardown comes last.
    void TearDown() override
    {
        Settings = nullptr;
        m_settings.reset();
        UserFolderTest::TearDown();
    }
    // The URL list held by the installed settings; tests read it to see what a dialog stored on
    // OK.
    QStringList remembered() const { return m_settings->Links->Links(); }

private:
    std::unique_ptr<TEditorSettings> m_settings;
};

// Holds the three byte arrays that ExecuteLinkForm takes by reference, plus its result. Both tags
// start as "unset" so a test can tell whether the routine wrote them.
struct LinkRun {
    QByteArray openTag = "unset";
    QByteArray innerText;
    QByteArray closeTag = "unset";
    bool ok = false;
};

// Seeds the inner text with the selection and arranges the user's actions for the TfrmLink dialog.
// It then runs the entry routine and returns what that routine left in the three values.
LinkRun runLink(const QByteArray &selection, std::function<void(TfrmLink &)> user)
{
    LinkRun run;
    run.innerText = selection;
    // Registered before ExecuteLinkForm is called, since the callback is what fills in and closes
    // the dialog the routine waits on.
    WhenModal<TfrmLink>(user);
    run.ok = ExecuteLinkForm(run.openTag, run.innerText, run.closeTag);
    return run;
}

} // namespace

TEST_F(LinkDialogTest, SelectionIsTrimmedAndTheTagsComeBackOnOk)
{
    QByteArray shown;
    // The spaces, tab and CR LF around the selection are dropped before the editor shows it, so
    // only word appears.
    const LinkRun run = runLink("  \tword \r\n ", [&](TfrmLink &d) {
        shown = d.synEdit->bytes();
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Link"));
        EXPECT_EQ(d.cboTarget->currentText(), QStringLiteral("Page Default (none)"));
        // Five choices, the same count that TargetChoices gives.
        EXPECT_EQ(d.cboTarget->count(), 5);
        EXPECT_EQ(d.txtTitle->text(), LinkMarkup::TitleHint);
        EXPECT_FALSE(d.txtMessage->isEnabled());
        EXPECT_FALSE(d.lblMessage->isEnabled());
        d.cboURL->setEditText(QStringLiteral("page.html"));
        d.cboTarget->setEditText(QStringLiteral("main"));
        d.chkMessage->setChecked(true);
        EXPECT_TRUE(d.txtMessage->isEnabled());
        d.txtMessage->setText(QStringLiteral("Read on"));
        d.okButton()->click();
    });
    // Captured inside the callback, while the dialog still exists.
    EXPECT_EQ(shown, QByteArray("word"));
    ASSERT_TRUE(run.ok);
    // The title left at its hint adds no title attribute. The typed target main gives
    // target="main", and the ticked message gives both status handlers.
    EXPECT_EQ(run.openTag, QByteArray("<a href=\"page.html\" target=\"main\" onMouseOver=\"window.status='Read on'; "
                                      "return true\" onMouseOut=\"window.status=' '\">"));
    EXPECT_EQ(run.innerText, QByteArray("word"));
    EXPECT_EQ(run.closeTag, QByteArray("</a>"));
}

TEST_F(LinkDialogTest, TrailingLineBreaksOfTheLinkTextAreDropped)
{
    // Text set in the editor replaces the selection, so "x" is not what comes back.
    const LinkRun run = runLink("x", [](TfrmLink &d) {
        d.synEdit->setBytes("two\r\nlines\r\n\r\n");
        d.okButton()->click();
    });
    ASSERT_TRUE(run.ok);
    // Only the trailing CR LF pairs are dropped; the one between the two lines stays.
    EXPECT_EQ(run.innerText, QByteArray("two\r\nlines"));
    // An empty URL box still writes an empty href.
    EXPECT_EQ(run.openTag, QByteArray("<a href=\"\">"));
}

TEST_F(LinkDialogTest, CancelLeavesEveryOutValueAlone)
{
    // After Cancel the routine returns false and writes none of its out values. The URL typed
    // before cancelling is not stored either.
    const LinkRun run = runLink("text", [](TfrmLink &d) {
        d.cboURL->setEditText(QStringLiteral("never.html"));
        d.cancelButton()->click();
    });
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.openTag, QByteArray("unset"));
    EXPECT_EQ(run.innerText, QByteArray("text"));
    EXPECT_TRUE(remembered().isEmpty());
}

TEST_F(LinkDialogTest, UrlsAreRememberedOnceAndOfferedNextTime)
{
    // The first OK stores its URL, and the second dialog offers it in the URL box. A URL that
    // differs from it only in letter case goes into the tag as typed, but it adds no second entry
    // to the list.
    runLink("", [](TfrmLink &d) {
        d.cboURL->setEditText(QStringLiteral("https://example.com/A"));
        d.okButton()->click();
    });
    QStringList offered;
    const LinkRun second = runLink("text", [&](TfrmLink &d) {
        for (int i = 0; i < d.cboURL->count(); ++i)
            offered << d.cboURL->itemText(i);
        // With a selection, focus starts in the URL box or its line edit. With an empty selection
        // the editor gets it instead, as the next test shows.
        EXPECT_TRUE(d.cboURL->hasFocus() || d.cboURL->lineEdit()->hasFocus());
        d.cboURL->setEditText(QStringLiteral("https://EXAMPLE.com/a"));
        // Enter in the URL box is OK.
        QTest::keyClick(d.cboURL->lineEdit(), Qt::Key_Return);
    });
    EXPECT_EQ(offered, QStringList{QStringLiteral("https://example.com/A")});
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.openTag, QByteArray("<a href=\"https://EXAMPLE.com/a\">"));
    EXPECT_EQ(remembered(), QStringList{QStringLiteral("https://example.com/A")});
}

TEST_F(LinkDialogTest, EmptySelectionFocusesTheEditorAndTitleHintClearsOnEntry)
{
    // With nothing selected the editor takes focus, and entering the title field clears its hint
    // text.
    runLink("", [](TfrmLink &d) {
        EXPECT_TRUE(d.synEdit->hasFocus());
        d.txtTitle->setFocus();
        EXPECT_TRUE(d.txtTitle->text().isEmpty());
        d.cancelButton()->click();
    });
}

TEST_F(LinkDialogTest, StatusMessageTakesNoQuotes)
{
    // Built and shown directly, without the entry routine, so keys can be typed into the message
    // field.
    TfrmLink dialog;
    dialog.show();
    dialog.chkMessage->setChecked(true);
    // Both kinds of quote are dropped as they are typed, so the typed text comes out as its so.
    QTest::keyClicks(dialog.txtMessage, QStringLiteral("it's \"so\""));
    EXPECT_EQ(dialog.txtMessage->text(), QStringLiteral("its so"));
    // A paste in the middle loses its quotes and leaves the caret after the pasted part.
    dialog.txtMessage->setCursorPosition(3);
    dialog.txtMessage->insert(QStringLiteral("'x\"y'"));
    EXPECT_EQ(dialog.txtMessage->text(), QStringLiteral("itsxy so"));
    // The caret was at 3 and two characters, x and y, were kept, so it ends at 3 + 2 = 5.
    EXPECT_EQ(dialog.txtMessage->cursorPosition(), 5);
}

TEST_F(LinkDialogTest, BrowsePutsTheFileRelativeToTheWorkingFolder)
{
    // The working folder is stored with a trailing slash, and the comparison below adds one to
    // match.
    Globals().WorkingFolder = tree.makeDir(QStringLiteral("site")) + QLatin1Char('/');
    const QString picture = tree.write(QStringLiteral("site/images/logo.gif"), "GIF89a");
    TfrmLink dialog;
    dialog.show();
    WhenModal<QFileDialog>([&](QFileDialog &files) {
        EXPECT_EQ(QDir(files.directory()).absolutePath() + QLatin1Char('/'), Globals().WorkingFolder);
        files.setDirectory(QFileInfo(picture).absolutePath());
        // Typed into the name field, as selectFile leaves a focused field alone.
        files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(picture).fileName());
        static_cast<QDialog &>(files).accept(); // QFileDialog hides accept()
        // If accept left the file dialog open, it is rejected so that browse() returns and the
        // test fails on its expectation instead of waiting.
        if (files.isVisible())
            files.reject();
    });
    dialog.browse();
    // site/images/logo.gif taken relative to the working folder site/ leaves images/logo.gif.
    EXPECT_EQ(dialog.cboURL->currentText(), QStringLiteral("images/logo.gif"));
}

TEST_F(LinkDialogTest, HelpOpensFromTheLinkAndEmailDialogsButNotTheTargetDialog)
{
    OpenedUrls opened;
    TfrmLink link;
    link.show();
    QTest::mouseClick(link.helpButton(), Qt::LeftButton);
    TfrmEmail email;
    email.show();
    // F1 is delivered to the active window, so each dialog is made active before its key press.
    QApplication::setActiveWindow(&email);
    QTest::keyClick(email.txtEmail, Qt::Key_F1);
    EXPECT_EQ(opened.urls, (QStringList{HelpStartPageURL, HelpStartPageURL}));

    TfrmInsertTarget target;
    target.show();
    QApplication::setActiveWindow(&target);
    // The target dialog does have a help button, yet neither its click nor F1 adds a URL, so the
    // count stays at the two from above.
    ASSERT_NE(target.helpButton(), nullptr);
    QTest::mouseClick(target.helpButton(), Qt::LeftButton);
    QTest::keyClick(target.txtTarget, Qt::Key_F1);
    EXPECT_EQ(opened.urls.size(), 2);
}

TEST(EMailDialog, BuildsTheMailtoAnchor)
{
    QByteArray openTag, closeTag = "unset";
    // The spaces and CR LF around this text are dropped before the editor shows it. The CR LF
    // appended in the editor is dropped again on OK, which leaves Write to us.
    QByteArray inner = " Write to us \r\n";
    WhenModal<TfrmEmail>([](TfrmEmail &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert E-mail Link"));
        EXPECT_TRUE(d.txtEmail->hasFocus());
        d.txtEmail->setText(QStringLiteral("ann@example.com"));
        d.txtSubject->setText(QStringLiteral("Hello"));
        d.synEdit->setBytes(d.synEdit->bytes() + "\r\n");
        d.okButton()->click();
    });
    ASSERT_TRUE(ExecuteEMailForm(openTag, inner, closeTag));
    // The subject follows the address after ?subject=.
    EXPECT_EQ(openTag, QByteArray("<a href=\"mailto:ann@example.com?subject=Hello\">"));
    EXPECT_EQ(inner, QByteArray("Write to us"));
    EXPECT_EQ(closeTag, QByteArray("</a>"));

    // Escape closes the dialog the way Cancel does: the routine returns false and openTag keeps
    // its value.
    WhenModal<TfrmEmail>([](TfrmEmail &d) { QTest::keyClick(d.txtEmail, Qt::Key_Escape); });
    QByteArray untouched = "u";
    EXPECT_FALSE(ExecuteEMailForm(untouched, inner, closeTag));
    EXPECT_EQ(untouched, QByteArray("u"));
}

TEST(InsertTargetDialog, NamesThePositionAsTyped)
{
    QByteArray openTag = "unset", closeTag = "unset";
    WhenModal<TfrmInsertTarget>([](TfrmInsertTarget &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert Target"));
        // The name goes into the tag exactly as typed.
        d.txtTarget->setText(QStringLiteral("Chapter2"));
        d.okButton()->click();
    });
    ASSERT_TRUE(ExecuteInsertTargetForm(openTag, closeTag));
    EXPECT_EQ(openTag, QByteArray("<a name=\"Chapter2\">"));
    EXPECT_EQ(closeTag, QByteArray("</a>"));

    WhenModal<TfrmInsertTarget>([](TfrmInsertTarget &d) { d.cancelButton()->click(); });
    // Reset because the first run overwrote it, so the check below shows that Cancel wrote
    // nothing.
    openTag = "unset";
    EXPECT_FALSE(ExecuteInsertTargetForm(openTag, closeTag));
    EXPECT_EQ(openTag, QByteArray("unset"));
}
