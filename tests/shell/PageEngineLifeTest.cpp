// What wakes the page engine in the real main window: documents opened and closed in the code
// view make no web view (the engine and its processes come with the first page shown), as the
// user opens and closes them: named at start, then File > Close and File > Exit clicked in the
// menu bar.
#include "MainWindowFixture.h"

#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "platform/pages/PageEngine.h"
#include "platform/pages/PageView.h"
#include "visual/VisualEditor.h"

#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

class PageEngineLifeTest : public MainWindowTest
{
protected:
    // The item as the user reaches it: the menu opened from its title in the menu bar, then the
    // item clicked in the menu shown.
    void clickInMenuBar(const char *menuName, const char *itemName)
    {
        QMenu *menu = window->Bars()->Menu(QLatin1String(menuName));
        ASSERT_TRUE(menu) << menuName;
        QMenuBar *bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 10000)) << menuName << " did not open";
        QAction *action = item(itemName);
        ASSERT_TRUE(action && menu->actions().contains(action)) << itemName << " is not in " << menuName;
        ASSERT_TRUE(action->isEnabled()) << itemName;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    }

    // Lets what the start and the clicks queued run (the engine would be made in there).
    static void settle() { QTest::qWait(200); }

    TempTree files;
};

} // namespace

TEST_F(PageEngineLifeTest, APageOpenedAtStartInTheCodeViewThenClosedAndExitedMakesNoPageEngine)
{
    const int before = PageEngines::Made();
    const QString first = files.write(QStringLiteral("site/first.html"), "<html><body><p>first</p></body></html>");
    const QString second = files.write(QStringLiteral("site/second.html"), "<html><body><p>second</p></body></html>");
    openWindow({first, second});
    ASSERT_TRUE(QTest::qWaitFor([] { return GetOpenFileNames().count(QLatin1String("\r\n")) == 1; }, 10000));
    settle();
    EXPECT_EQ(PageEngines::Made(), before) << "opening in the code view made a page engine";
    EXPECT_EQ(window->VisualEditor->View(), nullptr);

    clickInMenuBar("mnuFile", "miClose");
    ASSERT_TRUE(QTest::qWaitFor([&] { return GetOpenFileNames() == first; }, 10000)) << "File > Close closed nothing";
    settle();
    EXPECT_EQ(PageEngines::Made(), before) << "closing a document of the code view made a page engine";

    clickInMenuBar("mnuFile", "miExit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000)) << "File > Exit left the window open";
    EXPECT_FALSE(HasOpenDocuments());
    settle();
    EXPECT_EQ(PageEngines::Made(), before) << "File > Exit made a page engine";
    EXPECT_EQ(window->VisualEditor->View(), nullptr);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// The Preview page makes its own page view, and with it the (hidden) split-screen preview's;
// closing a document blanks that preview, which never showed a page and gets none.
TEST_F(PageEngineLifeTest, ClosingADocumentAfterThePreviewPageMakesNoOtherPageEngine)
{
    openWindow();
    const int before = PageEngines::Made();
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"), "<html><body><p>a</p></body></html>")));
    QTabBar *tabs = window->pcEditor->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(WorkspaceHost::PreviewPage).center());
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::PreviewPage);
    settle();
    ASSERT_EQ(PageEngines::Made(), before + 1) << "the Preview page shows its page";

    clickInMenuBar("mnuFile", "miClose");
    ASSERT_TRUE(QTest::qWaitFor([] { return !HasOpenDocuments(); }, 10000)) << "File > Close closed nothing";
    settle();
    EXPECT_EQ(PageEngines::Made(), before + 1);
}
