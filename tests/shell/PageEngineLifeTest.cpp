// What wakes the page engine in the real main window: documents opened and closed in the code
// view make no web view (the engine and its processes come with the first page shown, or when the
// program is idle after its start), as the user opens and closes them: named at start, then
// File > Close and File > Exit clicked in the menu bar. The program makes the visual editor's
// engine and page ready once it is idle after its start (PrepareVisualEditorWhenIdle), never for a
// window that closes first, so that the first switch to the visual view does not wait for them.
#include "MainWindowFixture.h"

#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "platform/pages/PageEngine.h"
#include "platform/pages/PageView.h"
#include "visual/PageSwitching.h"
#include "visual/VisualEditor.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QImage>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <functional>
#include <optional>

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

    void clickTab(int page)
    {
        QTabBar *tabs = window->pcEditor->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    // The text of the page the visual editor shows.
    QString visualText() const
    {
        return window->VisualEditor->Evaluate(QStringLiteral("document.body.innerText")).value_or(QVariant()).toString();
    }

    TempTree files;
};

// Sees the events of the objects it is installed on, as they come, and passes them on.
class SwitchEventWatch : public QObject
{
public:
    explicit SwitchEventWatch(std::function<void(QObject *, QEvent *)> seen) : m_seen(std::move(seen)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        m_seen(watched, event);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> m_seen;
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

// Left alone after its start, the program starts the visual editor's engine and loads its host
// page, for the DOCTYPE and the folder of the document shown, while the code view stays: the page
// process runs before the first switch, and that switch shows the document in that page, no other
// engine made and no page loaded again. A document that meanwhile took another DOCTYPE gets a host
// page of its own (its rendering mode).
TEST_F(PageEngineLifeTest, OnceIdleTheVisualEditorsPageIsLoadedAheadAndTheFirstSwitchUsesIt)
{
    struct Case {
        const char *name;
        QByteArray textAtSwitch; // empty: the document as it was opened
        int hostLoadsAtSwitch;
        const char *compatMode;
    };
    const Case cases[] = {
        {"the document as prepared", {}, 0, "CSS1Compat"},
        {"another DOCTYPE by the switch", "<html><body><p>idle page</p></body></html>", 1, "BackCompat"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openWindowForViewSwitches();
        ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"),
                                             "<!DOCTYPE html>\r\n<html><body><p>idle page</p></body></html>")));
        const int before = PageEngines::Made();
        window->PrepareVisualEditorWhenIdle();
        TVisualEditor *visual = window->VisualEditor;
        ASSERT_TRUE(QTest::qWaitFor([&] { return visual->HostReady(); }, 60000))
            << "no page was loaded while the program was idle";
        EXPECT_GT(visual->View()->renderProcessPid(), 0);
        EXPECT_EQ(PageEngines::Made(), before + 1);
        EXPECT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage) << "the warm-up changed the page shown";
        if (!c.textAtSwitch.isEmpty())
            ReplaceDocumentText(c.textAtSwitch);
        const qint64 pageProcess = visual->View()->renderProcessPid();

        int hostLoads = 0;
        QObject::connect(visual->View(), &TPageView::LoadStarted, [&hostLoads] { ++hostLoads; });
        clickTab(WorkspaceHost::VisualPage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
        EXPECT_EQ(visualText(), QStringLiteral("idle page"));
        EXPECT_EQ(hostLoads, c.hostLoadsAtSwitch);
        EXPECT_EQ(visual->Evaluate(QStringLiteral("document.compatMode")).value_or(QVariant()).toString(),
                  QLatin1String(c.compatMode));
        // Links are relative to the document's folder.
        const QString base = visual->Evaluate(QStringLiteral("document.baseURI")).value_or(QVariant()).toString();
        EXPECT_TRUE(base.startsWith(QUrl::fromLocalFile(files.path(QStringLiteral("site/"))).toString()))
            << base.toStdString();
        EXPECT_EQ(PageEngines::Made(), before + 1) << "the switch made another engine";
        EXPECT_EQ(visual->View()->renderProcessPid(), pageProcess) << "the switch started another page process";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor stayed after the switch";
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        window.reset();
    }
}

// Left alone, the program also draws the visual view before the first switch: the editor's script
// runs on a page of its own in the prepared page, and the view shows behind the code view until
// the page's frame is in the window, then hides again, twice (the first show makes the view's
// scene, the second draws from it). Nothing of it stays: the code view is
// on show with the keyboard and the same picture, the Visual Editor's tab is hidden again, its page
// is empty and has reported nothing to the window, and the first switch then shows the document.
TEST_F(PageEngineLifeTest, OnceIdleTheVisualViewIsDrawnBehindTheCodeViewAndNothingOfItStays)
{
    openWindowForViewSwitches();
    QByteArray lines;
    for (int i = 1; i <= 60; ++i)
        lines += "<p>Line " + QByteArray::number(i) + " of the document.</p>\n";
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"),
                                         "<html><body><h1>drawn</h1>\n" + lines + "</body></html>")));
    QWidget *visualPage = window->pcEditor->widget(WorkspaceHost::VisualPage);
    QWidget *codePage = window->pcEditor->widget(WorkspaceHost::CodePage);
    QApplication::setActiveWindow(window.get());
    window->SynEditor->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return codePage->isAncestorOf(QApplication::focusWidget()); }, 10000));
    QWidget *const focused = QApplication::focusWidget();
    // What the window shows of the code's lines, below the caret's line (the caret blinks) and
    // above the scroll bar (the code view measures its lines' width as it draws them).
    const auto codeShown = [&] {
        const QRect code(codePage->mapTo(window.get(), QPoint(0, 0)), codePage->size());
        const int scrollBar = codePage->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        return window->grab(code.adjusted(0, code.height() / 2, 0, -scrollBar)).toImage();
    };
    // Once the code view has coloured its text.
    QImage codeBefore = codeShown();
    QElapsedTimer unchanged;
    unchanged.start();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (QImage now = codeShown(); now != codeBefore) {
                codeBefore = now;
                unchanged.restart();
            }
            return unchanged.elapsed() > 1000;
        },
        20000));
    bool codeShownWhileDrawn = true;
    // The pages from the lowest to the topmost.
    const auto pageOrder = [&] { return visualPage->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly); };
    const QList<QWidget *> orderBefore = pageOrder();

    // The tab's page shows, behind the code page, and hides again, twice.
    int shows = 0;
    int hides = 0;
    bool codeCovered = false;
    class PageWatch : public QObject
    {
    public:
        std::function<void(QEvent::Type)> seen;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                seen(event->type());
            return false;
        }
    } watch;
    watch.seen = [&](QEvent::Type type) {
        if (type == QEvent::Show) {
            ++shows;
            const QList<QWidget *> order = pageOrder();
            codeCovered = codeCovered || order.indexOf(visualPage) > order.indexOf(codePage);
            // Once the show is through, the window draws the code over the view.
            QTimer::singleShot(0, [&] {
                if (visualPage->isVisible())
                    codeShownWhileDrawn = codeShown() == codeBefore;
            });
        } else if (shows > 0) {
            ++hides;
        }
    };
    visualPage->installEventFilter(&watch);
    window->PrepareVisualEditorWhenIdle();
    TVisualEditor *visual = window->VisualEditor;
    ASSERT_TRUE(QTest::qWaitFor([&] { return hides == 2; }, 60000)) << "the view was not drawn twice while idle";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visual->RehearsalUnderWay(); }, 10000));
    visualPage->removeEventFilter(&watch);
    EXPECT_EQ(shows, 2);
    EXPECT_FALSE(codeCovered) << "the view showed over the code view";
    EXPECT_FALSE(visualPage->isVisible());
    EXPECT_EQ(pageOrder(), orderBefore) << "the pages are not in their order again";
    EXPECT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    EXPECT_TRUE(codePage->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), focused) << "the keyboard left the code view";
    EXPECT_TRUE(codeShownWhileDrawn) << "the window showed the view over the code";
    EXPECT_TRUE(codeShown() == codeBefore) << "the code view looks otherwise";
    // The page is emptied again, and what it reported of its own page never reached the window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !visual->RehearsalUnderWay(); }, 10000));
    EXPECT_EQ(visual->Description(), QString());
    EXPECT_EQ(visual->Snapshot().seq, 0);
    EXPECT_EQ(visualText(), QString()) << "the page drawn stayed in the view";

    const qint64 pageProcess = visual->View()->renderProcessPid();
    clickTab(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    EXPECT_TRUE(visualText().startsWith(QStringLiteral("drawn\n\nLine 1 of the document.")));
    EXPECT_EQ(visual->View()->renderProcessPid(), pageProcess);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
}

// A page process prepared ahead that ends before the user asked for the visual view (it held
// nothing of theirs) is no failure to report: the first switch starts another and shows the
// document. The engine may report the end of the load it had under way only after that switch
// started its own load (the click comes at once), or before it (a while later); a process that
// ends in the middle of its load, or after it, is killed at several moments.
TEST_F(PageEngineLifeTest, APageProcessPreparedAheadThatEndsIsReplacedWithoutAWord)
{
    const struct {
        const char *name;
        int killAfterMs; // after the page process showed
        int clickAfterMs; // after its end was reported
    } cases[] = {
        {"killed at once, clicked at once", 0, 0},   {"killed at once, clicked a while later", 0, 200},
        {"killed soon, clicked at once", 20, 0},     {"killed soon, clicked a while later", 20, 200},
        {"killed later, clicked at once", 200, 0},   {"killed later, clicked a while later", 200, 200},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openWindowForViewSwitches();
        ASSERT_TRUE(
            DocumentOpen(files.write(QStringLiteral("site/page.html"), "<html><body><p>still here</p></body></html>")));
        window->PrepareVisualEditorWhenIdle();
        TVisualEditor *visual = window->VisualEditor;
        ASSERT_TRUE(QTest::qWaitFor([&] { return visual->View() && visual->View()->renderProcessPid() > 0; }, 60000));
        if (c.killAfterMs > 0)
            QTest::qWait(c.killAfterMs);
        bool ended = false;
        QObject::connect(visual->View(), &TPageView::RenderProcessEnded, [&ended] { ended = true; });
        ASSERT_EQ(::kill(pid_t(visual->View()->renderProcessPid()), SIGKILL), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
        if (c.clickAfterMs > 0)
            QTest::qWait(c.clickAfterMs);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();

        clickTab(WorkspaceHost::VisualPage);
        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage)
            << prompts.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(visualText(), QStringLiteral("still here"));
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        window.reset();
    }
}

// A window closed (File > Exit) before the program was idle makes no engine: the warm-up never
// falls on the exit. Nor does a window whose Visual Editor tab is hidden.
TEST_F(PageEngineLifeTest, NoEngineIsMadeAheadForAWindowClosedFirstOrWithoutAVisualEditorTab)
{
    for (const bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "File > Exit clicked at once" : "the Visual Editor tab hidden");
        openWindowForViewSwitches();
        if (!closeFirst)
            window->pcEditor->setTabVisible(WorkspaceHost::VisualPage, false);
        ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"), "<html><body><p>a</p></body></html>")));
        const int before = PageEngines::Made();
        window->PrepareVisualEditorWhenIdle();
        if (closeFirst) {
            clickInMenuBar("mnuFile", "miExit");
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 10000)) << "File > Exit left the window open";
        }
        // Well past the quiet time the warm-up waits for.
        QTest::qWait(1500);
        EXPECT_EQ(PageEngines::Made(), before);
        EXPECT_EQ(window->VisualEditor->View(), nullptr);
        window.reset();
    }
}

// The first switch of a run that comes before the engine was made ready waits for the engine's
// start and its page; the window shows the wait cursor meanwhile, and not after.
TEST_F(PageEngineLifeTest, TheFirstSwitchShowsTheWaitCursorWhileItWaits)
{
    openWindowForViewSwitches();
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"), "<html><body><p>waited</p></body></html>")));
    ASSERT_EQ(window->VisualEditor->View(), nullptr);

    bool waitCursorSeen = false;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, [&] {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        waitCursorSeen = waitCursorSeen || (cursor && cursor->shape() == Qt::WaitCursor);
    });
    sample.start(1);
    clickTab(WorkspaceHost::VisualPage);
    sample.stop();
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    EXPECT_TRUE(waitCursorSeen) << "the switch waited without the wait cursor";
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(visualText(), QStringLiteral("waited"));
}

// A click on the Visual Editor tab that must wait (for the engine's start and its page, or for the
// page made ahead while idle, still loading) shows the wait cursor from the press on: it is set
// before the page control shows the Visual Editor's page, the window is painted with it while the
// switch waits (the wait turns the event loop for everything but input), and it goes with the switch.
TEST_F(PageEngineLifeTest, AClickThatMustWaitShowsTheWaitCursorBeforeTheWaitAndPaintsMeanwhile)
{
    struct Case {
        const char *name;
        bool preparedAhead;
    };
    const Case cases[] = {
        {"before the engine was made", false},
        {"while the page made ahead still loads", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openWindowForViewSwitches();
        ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"), "<html><body><p>waited</p></body></html>")));
        TVisualEditor *visual = window->VisualEditor;
        if (c.preparedAhead) {
            // The idle step that loads the page ahead, with the click right after it: the load is
            // under way when the switch begins.
            PageSwitching::PrepareVisualEditor(*visual);
            ASSERT_TRUE(visual->PreparingHost());
        } else {
            ASSERT_EQ(visual->View(), nullptr);
        }

        const auto waitCursorOn = [] {
            const QCursor *cursor = QGuiApplication::overrideCursor();
            return cursor && cursor->shape() == Qt::WaitCursor;
        };
        std::optional<bool> cursorWhenPageShown;
        int paintsWhileWaiting = 0;
        SwitchEventWatch watch([&](QObject *watched, QEvent *event) {
            if (watched == window->tsEditDesign && event->type() == QEvent::Show && !cursorWhenPageShown)
                cursorWhenPageShown = waitCursorOn();
            if (watched == window->pcEditor->tabBar() && event->type() == QEvent::Paint && visual->Busy()
                && waitCursorOn())
                ++paintsWhileWaiting;
        });
        window->tsEditDesign->installEventFilter(&watch);
        window->pcEditor->tabBar()->installEventFilter(&watch);
        clickTab(WorkspaceHost::VisualPage);
        window->tsEditDesign->removeEventFilter(&watch);
        window->pcEditor->tabBar()->removeEventFilter(&watch);

        ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
        ASSERT_TRUE(cursorWhenPageShown.has_value()) << "the Visual Editor's page never showed";
        EXPECT_TRUE(*cursorWhenPageShown) << "the page showed before the wait cursor";
        EXPECT_GT(paintsWhileWaiting, 0) << "the window was not painted while the switch waited";
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait cursor stayed after the switch";
        EXPECT_EQ(visualText(), QStringLiteral("waited"));
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(QLatin1Char('|')).toStdString();
        window.reset();
    }
}
