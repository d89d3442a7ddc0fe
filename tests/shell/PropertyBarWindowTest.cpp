// The property bar in the real main window: a click on a picture in the Visual Editor page shows
// the picture's fields under the editor, and what is typed there reaches the code view.
#include "MainWindowFixture.h"

#include "documents/Documents.h"
#include "documents/editor/SynMemo.h"
#include "platform/pages/PageView.h"
#include "visual/VisualEditor.h"
#include "visual/panels/DHTMLPropPanel.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

// Every test starts from the main window made ready for view switches, at a fixed size of 1280 by
// 800.
class PropertyBarWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        openWindowForViewSwitches();
        window->resize(1280, 800);
    }

    // Clicks the centre of the tab's rectangle, so the page changes through the tab bar's own
    // mouse handling, as a user would change it.
    void clickPage(int page)
    {
        QTabBar *tabs = window->pcEditor->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    }

    // Holds the page file that the test opens, for as long as the fixture lives.
    TempTree files;
};

TEST_F(PropertyBarWindowTest, AClickedPictureShowsItsFieldsAndTheirChangesReachTheCodeView)
{
    // The file uses CRLF line ends. The code-view text expected at the end keeps them, so the only
    // change the bar may make is the added alt attribute.
    ASSERT_TRUE(DocumentOpen(files.write(QStringLiteral("site/page.html"),
                                         "<html><body>\r\n<p>a picture: <img id=\"pic\" src=\"a.gif\" width=\"80\" "
                                         "height=\"60\"></p>\r\n</body></html>\r\n")));
    clickPage(WorkspaceHost::VisualPage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::VisualPage);
    TVisualEditor *visual = window->VisualEditor;
    auto *bar = window->findChild<TDHTMLPropPanel *>();
    ASSERT_TRUE(bar);
    // The bar stays hidden until an element is picked, so it must be hidden before the click.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }, 10000));

    // The script runs in the page and returns a point 20 pixels right of and below the picture's
    // top-left corner. That point lies inside the 80 by 60 picture.
    const std::optional<QVariant> box = visual->Evaluate(
        QStringLiteral("(() => { const b = document.getElementById('pic').getBoundingClientRect(); "
                       "return [b.left + 20, b.top + 20]; })()"));
    ASSERT_TRUE(box.has_value());
    const QVariantList point = box->toList();
    ASSERT_EQ(point.size(), 2);
    QTest::mouseClick(visual->View()->InputWidget(), Qt::LeftButton, {}, QPoint(point[0].toInt(), point[1].toInt()));
    // Both conditions are needed: the bar can show before its panel for the picture is in place.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible() && bar->Panel(); }, 10000));
    EXPECT_EQ(bar->Panel()->ClassName(), QStringLiteral("TDHTMLPropImage"));
    auto *alt = qobject_cast<QLineEdit *>(bar->Panel()->Field(QStringLiteral("alt")));
    ASSERT_TRUE(alt);
    EXPECT_EQ(qobject_cast<QLineEdit *>(bar->Panel()->Field(QStringLiteral("width")))->text(), QStringLiteral("80"));
    // The bar sits under the editor, across the page.
    EXPECT_EQ(bar->geometry().top(), visual->geometry().bottom() + 1);
    EXPECT_EQ(bar->width(), visual->width());

    // The typed text reaches the code view only once the Code page is clicked. It lands after
    // height, at the end of the img tag.
    QTest::keyClicks(alt, QStringLiteral("a tree"));
    clickPage(WorkspaceHost::CodePage);
    ASSERT_EQ(window->pcEditor->currentIndex(), WorkspaceHost::CodePage);
    EXPECT_EQ(window->SynEditor->Text(),
              QByteArray("<html><body>\r\n<p>a picture: <img id=\"pic\" src=\"a.gif\" width=\"80\" height=\"60\" "
                         "alt=\"a tree\"></p>\r\n</body></html>\r\n"));
}

} // namespace
