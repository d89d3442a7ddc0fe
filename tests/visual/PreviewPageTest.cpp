// The Preview page, the split-screen preview and the Help page with real browsers.
#include "common/GeneralUtils.h"
#include "documents/DocumentFixture.h"
#include "documents/DocumentSaving.h"
#include "visual/HelpPage.h"
#include "visual/PreviewBrowser.h"
#include "visual/PreviewTest.h"
#include "visual/SplitPreview.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// Puts the program folder inside the test's temporary tree, so templates and help files are looked
// for there, and starts each test from the default non-preview lists.
class PreviewPageTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        Globals().ProgramFolder = tree.makeDir(QStringLiteral("program")) + QLatin1Char('/');
        NonPreviewFixedExts = DefaultNonPreviewFixedExts;
        NonPreviewUserExts.clear();
    }
    void TearDown() override
    {
        // Tests here clear the fixed list, so it is put back before the base fixture tears down.
        NonPreviewFixedExts = DefaultNonPreviewFixedExts;
        DocumentFixture::TearDown();
    }

    // Runs the action and waits until the browser has finished loading what it navigated to;
    // the address it then shows.
    static QString settleAfter(TPreviewBrowser &browser, const std::function<void()> &action)
    {
        // The spy exists before the action runs, so a load that finishes during the action is
        // still counted.
        QSignalSpy finished(&browser, &TPageView::LoadFinished);
        action();
        // Waits up to 250 × 20 ms = 5 s for one finished load with nothing still loading. On a
        // timeout it returns whatever address is shown. Local files come back as paths so they
        // compare with the paths from openFile.
        for (int i = 0; i < 250 && (finished.isEmpty() || browser.Loading()); ++i)
            QTest::qWait(20);
        return browser.url().isLocalFile() ? browser.url().toLocalFile() : browser.url().toString();
    }
};

TEST_F(PreviewPageTest, PreviewShowsTheFileTheCopyTheTestPageOrNothing)
{
    TPreviewBrowser browser;
    browser.resize(400, 300);
    browser.show();

    const QString page = openFile(QStringLiteral("site/page.html"), "<html><body><p>saved</p></body></html>");
    // A page saved and unchanged is shown from its own file.
    EXPECT_EQ(settleAfter(browser, [&] { ShowPreview(&browser); }), page); // a saved page without changes: its own file

    // After typing, the document is modified, so the preview must use its temporary copy instead.
    type("<p>changed</p>");
    const QString shown = settleAfter(browser, [&] { ShowPreview(&browser); });
    const QString copy = GetDocumentRec(-1)->TempFileName;
    // The copy sits in the page's own folder under a ".~tmp" name prefix.
    EXPECT_TRUE(copy.startsWith(tree.path(QStringLiteral("site/.~tmp"))));
    EXPECT_EQ(shown, copy); // a modified one: its temporary copy beside it
    QByteArray copied;
    ASSERT_TRUE(GeneralUtils::ReadFileText(copy, copied));
    EXPECT_TRUE(copied.contains("<p>changed</p>"));

    // A stylesheet is previewed through the CSSTest.dat template, which is written out as
    // CSSTest.html in the private temporary folder.
    tree.write(QStringLiteral("program/CSSTest.dat"), "<link rel=\"stylesheet\" href=\"%cssfile%\"><p>test</p>");
    const QString sheet = openFile(QStringLiteral("site/look.css"), "p { color: red }");
    EXPECT_EQ(settleAfter(browser, [&] { ShowPreview(&browser); }),
              PrivateTempFolder() + QStringLiteral("CSSTest.html"));

    // .js is in the default fixed list: the browser shows a blank page and one notice appears.
    openFile(QStringLiteral("site/code.js"), "var a;");
    EXPECT_EQ(settleAfter(browser, [&] { ShowPreview(&browser); }), QStringLiteral("about:blank"));
    EXPECT_EQ(prompts.prompts().size(), 1); // the not-allowed notice
    // With the fixed list empty, the script counts as a text file: still blank, but no second
    // notice.
    NonPreviewFixedExts.clear();
    EXPECT_EQ(settleAfter(browser, [&] { ShowPreview(&browser); }), QStringLiteral("about:blank")); // a text file
    EXPECT_EQ(prompts.prompts().size(), 1);

    QString error;
    // An empty address is refused without navigating, and the reason goes into error.
    EXPECT_FALSE(NavigateBrowser(&browser, QString(), &error));
    EXPECT_EQ(error, QStringLiteral("Unable to navigate to . No address was given."));
    Q_UNUSED(sheet);
}

// Each ScheduleRefresh comes within a quarter of RefreshDelay of the last, so no refresh fires
// while typing; three keystrokes must give exactly one refresh.
TEST_F(PreviewPageTest, SplitPreviewRefreshesOnceAfterTheLastKeystroke)
{
    TSplitPreview split;
    split.resize(400, 200);
    split.show();
    openFile(QStringLiteral("site/page.html"), "<html><body><p>one</p></body></html>");
    GetDocumentRec(-1)->PreviewVisible = true;
    QSignalSpy refreshed(&split, &TSplitPreview::Refreshed);
    for (int key = 0; key < 3; ++key) {
        type("x");
        split.ScheduleRefresh();
        QTest::qWait(TSplitPreview::RefreshDelay / 4);
        EXPECT_EQ(refreshed.count(), 0);
    }
    EXPECT_TRUE(split.RefreshPending());
    // Waits up to three delays for the refresh. The half delay after it shows that no second
    // refresh follows.
    const QString shown = settleAfter(*split.Browser(),
                                      [&] { EXPECT_TRUE(refreshed.wait(TSplitPreview::RefreshDelay * 3)); });
    QTest::qWait(TSplitPreview::RefreshDelay / 2);
    EXPECT_EQ(refreshed.count(), 1);
    EXPECT_EQ(shown, GetDocumentRec(-1)->TempFileName);

    // Hidden, it shows nothing and refreshes nothing.
    EXPECT_EQ(settleAfter(*split.Browser(), [&] { split.ShowQuickView(false); }), QStringLiteral("about:blank"));
    // A hidden quick view reports that it did not refresh.
    EXPECT_FALSE(split.RefreshQuickView());
}

TEST_F(PreviewPageTest, HelpPageOpensTheContentsFirstAndFollowsItsHistory)
{
    // The help index is a file written in the tree, so Back and Forward move between two known
    // local paths.
    Globals().HelpIndexPath = tree.write(QStringLiteral("program/help/index.html"),
                                         "<html><body><a href=\"b.html\">b</a></body></html>");
    const QString atoZ = tree.write(QStringLiteral("program/wdghtml/alist.html"), "<html><body>A to Z</body></html>");
    THelpPage help;
    help.resize(500, 400);
    help.show();
    // With nothing shown yet there is no history, so Back starts disabled.
    EXPECT_FALSE(help.Button(THelpPage::Back)->isEnabled());
    TPreviewBrowser &browser = *help.Browser();
    EXPECT_EQ(settleAfter(browser, [&] { help.ShowFirstPage(); }), Globals().HelpIndexPath);
    EXPECT_EQ(settleAfter(browser, [&] { help.HelpButtonClick(THelpPage::AtoZ); }), atoZ);
    EXPECT_TRUE(help.Button(THelpPage::Back)->isEnabled());
    EXPECT_FALSE(help.Button(THelpPage::Forward)->isEnabled());
    // No load is expected here, so there is no settleAfter: the page already shown must stay.
    help.ShowFirstPage(); // a page is shown: it stays
    // CurrentAddress is a URL string, not a local path, hence the conversion.
    EXPECT_EQ(help.CurrentAddress(), QUrl::fromLocalFile(atoZ).toString());
    EXPECT_EQ(settleAfter(browser, [&] { help.HelpButtonClick(THelpPage::Back); }), Globals().HelpIndexPath);
    EXPECT_TRUE(help.Button(THelpPage::Forward)->isEnabled());
}

} // namespace
