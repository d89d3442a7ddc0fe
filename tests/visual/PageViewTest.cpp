// A page view makes its page engine only when it is asked for a page: windows build their page
// views with themselves, and the engine's cost comes with the first page shown.
#include "platform/pages/PageView.h"
#include "support/TempTree.h"

#include <QSignalSpy>
#include <QTest>

TEST(PageView, MakesItsEngineWithTheFirstPageAndAnswersAsAnEmptyViewUntilThen)
{
    TPageView view;
    view.resize(300, 200);
    view.show();
    view.back();
    view.forward();
    view.stop();
    view.reload();
    EXPECT_FALSE(view.HasEngine());
    EXPECT_TRUE(view.url().isEmpty());
    EXPECT_FALSE(view.canGoBack());
    EXPECT_EQ(view.InputWidget(), nullptr);

    TempTree tree;
    const QString page = tree.write(QStringLiteral("page.html"),
                                    "<html><head><title>Shown</title></head><body>x</body></html>");
    QSignalSpy finished(&view, &TPageView::LoadFinished);
    view.setUrl(QUrl::fromLocalFile(page));
    EXPECT_TRUE(view.HasEngine());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 30000));
    EXPECT_TRUE(finished.first().value(0).toBool());
    EXPECT_EQ(view.url(), QUrl::fromLocalFile(page));
    EXPECT_EQ(view.title(), QStringLiteral("Shown"));
    EXPECT_NE(view.InputWidget(), nullptr);
}
