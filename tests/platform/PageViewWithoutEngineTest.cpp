// A page view whose page engine could not be loaded (no engine here: this program does not link
// it) shows a notice and fails every load and script, as answers from the event loop, so the
// windows report it their usual way instead of the program ending.
#include "platform/pages/PageView.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

TEST(PageViewWithoutEngine, ShowsANoticeAndFailsLoadsScriptsAndPrinting)
{
    ASSERT_EQ(PageEngines::Registered(), nullptr);
    int loaderCalls = 0;
    PageEngines::SetLoader([&] {
        ++loaderCalls;
        return false;
    });
    TPageView view;
    view.show();
    QSignalSpy finished(&view, &TPageView::LoadFinished);
    view.setUrl(QUrl(QStringLiteral("about:blank")));
    EXPECT_TRUE(finished.isEmpty()); // not from within the call
    ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.isEmpty(); }, 10000));
    EXPECT_FALSE(finished.first().value(0).toBool());

    std::optional<QVariant> answer;
    view.runJavaScript(QStringLiteral("1 + 1"), [&](const QVariant &value) { answer = value; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
    EXPECT_FALSE(answer->isValid());

    QSignalSpy printed(&view, &TPageView::PrintFinished);
    view.print(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !printed.isEmpty(); }, 10000));
    EXPECT_FALSE(printed.first().value(0).toBool());

    const QLabel *notice = view.findChild<QLabel *>();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("could not be loaded")));

    TPageView second;
    second.setHtml(QStringLiteral("<p>x</p>"));
    EXPECT_EQ(loaderCalls, 1); // the loader is asked once
    PageEngines::SetLoader({});
}
