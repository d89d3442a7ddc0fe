// On an X screen without a window manager (a private Xvfb, as ctest runs these tests) nothing but
// the program gives its window the keyboard. The first page view shown in the window makes the
// toolkit give the window a new native window; the keys the user types with the X keyboard right
// after the Visual Editor shows the page still go into the page, and the document saved has them.
#include "VisualWindowFixture.h"
#include "XHand.h"

namespace {

class VisualKeyboardOnXcb : public VisualWindowFixture
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "the keyboard of an X screen only on a display";
        VisualWindowFixture::SetUp();
    }

    // A click of the X pointer at that point of the widget.
    static bool clickAt(QWidget *widget, const QPoint &at)
    {
        return movePointerTo(widget->mapToGlobal(at)) && xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
};

} // namespace

TEST_F(VisualKeyboardOnXcb, KeysTypedRightAfterTheFirstSwitchGoIntoThePage)
{
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"), "<html><body><p>words</p></body></html>\r\n")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    QTabBar *tabs = window->pcEditor->tabBar();
    ASSERT_TRUE(clickAt(tabs, tabs->tabRect(WorkspaceHost::VisualPage).center()));
    visual = window->VisualEditor;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->pcEditor->currentIndex() == WorkspaceHost::VisualPage && pageText() == "words"; }, 20000));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("xyz")}));
    QString text;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (text = pageText()) == "xyzwords"; }, 10000))
        << "the page holds " << text.toStdString();
    EXPECT_EQ(savedBytes().toStdString(), "<html><body><p>xyzwords</p></body></html>\r\n");
}

// The same once the program, left alone, has made the Visual Editor ready and drawn its view behind
// the code view, and after the user clicked into the code: the page the switch puts in holds no
// focused element until something focuses it, and keys the page takes then type nothing. The keys
// go where they go after a switch that was not prepared.
TEST_F(VisualKeyboardOnXcb, KeysTypedRightAfterASwitchPreparedAheadGoIntoThePage)
{
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"),
                                         "<html><head><title>Keys</title></head><body>\r\n<p>words</p>\r\n"
                                         "</body></html>\r\n")));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget *visualPage = window->pcEditor->widget(WorkspaceHost::VisualPage);
    int hides = 0;
    class HideCount : public QObject
    {
    public:
        int *hides = nullptr;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Hide)
                ++*hides;
            return false;
        }
    } count;
    count.hides = &hides;
    visualPage->installEventFilter(&count);
    window->PrepareVisualEditorWhenIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return hides == 2; }, 60000)) << "the view was not drawn ahead";
    visualPage->removeEventFilter(&count);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->VisualEditor->RehearsalUnderWay(); }, 10000));

    ASSERT_TRUE(clickAt(window->SynEditor, QPoint(window->SynEditor->width() / 2, window->SynEditor->height() / 2)));
    QTabBar *tabs = window->pcEditor->tabBar();
    ASSERT_TRUE(clickAt(tabs, tabs->tabRect(WorkspaceHost::VisualPage).center()));
    visual = window->VisualEditor;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->pcEditor->currentIndex() == WorkspaceHost::VisualPage && pageText().contains("words"); },
        20000));
    ASSERT_TRUE(xdotool({QStringLiteral("type"), QStringLiteral("xyz")}));
    QString text;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (text = pageText()).contains("xyz"); }, 10000))
        << "the page holds " << text.toStdString();
    // Where the unprepared switch puts them too: nothing of the page drawn ahead (its focus, its
    // selection) moved the caret.
    EXPECT_TRUE(text.contains("xyzwords")) << "the page holds " << text.toStdString();
    EXPECT_EQ(savedBytes().toStdString(), "<html><head><title>Keys</title></head><body>\r\n<p>xyzwords</p>\r\n"
                                          "</body></html>\r\n");
}
