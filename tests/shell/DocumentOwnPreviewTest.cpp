// The split-screen preview of the real main window belongs to its document: a blank page typed in
// and shown with Split Screen Preview, then a second document (a file opened through File > Open,
// or another blank page): the second one never shows the first one's page; it shows its own when
// new documents get the preview, else nothing. Back on the first tab, its page shows again.
#include "MainWindowFixture.h"

#include "documents/DocumentRec.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "visual/PreviewBrowser.h"
#include "visual/SplitPreview.h"

#include <Qsci/qsciscintilla.h>

#include <QTabBar>
#include <QTest>
#include <QUrl>

namespace {

class DocumentOwnPreviewTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openWindow();
    }

    QUrl previewUrl() const { return window->pnlIEHoster ? window->pnlIEHoster->Browser()->url() : QUrl(); }

    bool previewShows(const QString &file) const
    {
        return QTest::qWaitFor([&] { return previewUrl().toLocalFile() == file; }, 30000);
    }

    TempTree files;
};

} // namespace

TEST_F(DocumentOwnPreviewTest, ASecondDocumentNeverShowsTheFirstDocumentsPage)
{
    struct Case {
        const char *name;
        bool previewForNewDocuments; // the start-up preference
        bool openFile;               // else a second blank page
    };
    const Case cases[] = {
        {"file opened, no preview for new documents", false, true},
        {"file opened, preview for new documents", true, true},
        {"blank page, no preview for new documents", false, false},
        {"blank page, preview for new documents", true, false},
    };
    const QString second = files.write(QStringLiteral("site/second.html"),
                                       "<html><head><title>Second</title></head><body><p>second</p></body></html>");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DocumentCloseAll()); // the typed page is not saved
        prompts.clear();
        Globals().OnDemandPreview = c.previewForNewDocuments;

        item("miNewBlank")->trigger();
        ASSERT_EQ(window->Documents()->Count(), 1);
        QTest::keyClicks(window->SynEditor->Editor(), QStringLiteral("first words"));
        ASSERT_TRUE(window->SynEditor->Text().contains("first words"));
        if (!window->PreviewVisible())
            item("miToggleQuickView")->trigger();
        ASSERT_TRUE(window->PreviewVisible());
        const QString firstCopy = GetDocumentTempFileName(-1);
        ASSERT_TRUE(previewShows(firstCopy)) << previewUrl().toString().toStdString();

        if (c.openFile) {
            SetFileDialogHandler([&](const FileDialogRequest &) { return QStringList{second}; });
            item("miOpen")->trigger();
            SetFileDialogHandler({});
        } else {
            item("miNewBlank")->trigger();
        }
        ASSERT_EQ(window->Documents()->Count(), 2);
        EXPECT_NE(previewUrl().toLocalFile(), firstCopy);
        if (c.previewForNewDocuments) {
            EXPECT_TRUE(window->PreviewVisible());
            // A saved file is shown from itself, an untitled page from its own copy.
            EXPECT_TRUE(previewShows(c.openFile ? second : GetDocumentTempFileName(-1)))
                << previewUrl().toString().toStdString();
        } else {
            EXPECT_FALSE(window->PreviewVisible());
            EXPECT_FALSE(GetDocumentRec(-1)->PreviewVisible);
            EXPECT_EQ(previewUrl(), QUrl(QStringLiteral("about:blank")));
        }

        // The first document keeps its preview.
        window->Documents()->ActivateTab(0);
        EXPECT_TRUE(window->PreviewVisible());
        EXPECT_TRUE(previewShows(firstCopy)) << previewUrl().toString().toStdString();
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
    }
}

// Two pages opened at start, the user goes from one tab to the other and back, then asks for the
// split-screen preview: it shows at the page's own height, not squeezed to nothing.
TEST_F(DocumentOwnPreviewTest, SplitScreenPreviewShowsAtItsHeightAfterTheTabsWereSwitched)
{
    window.reset();
    const QString first = files.write(QStringLiteral("site/first.html"), "<p>first</p>");
    const QString second = files.write(QStringLiteral("site/second.html"), "<p>second</p>");
    openWindow({first, second});
    window->resize(1000, 700);
    ASSERT_EQ(window->Documents()->Count(), 2);
    QTabBar *tabs = window->Documents()->TabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(window->Documents()->ActiveIndex(), 1);

    clickMenuPath({"mnuView", "miToggleQuickView"});
    ASSERT_TRUE(window->PreviewVisible());
    EXPECT_TRUE(QTest::qWaitFor([this] { return window->pnlIEHoster->height() >= 100; }, 5000))
        << "the preview is " << window->pnlIEHoster->height() << " pixels high";
    EXPECT_TRUE(previewShows(second)) << previewUrl().toString().toStdString();
}
