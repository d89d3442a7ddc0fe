#include "platform/SplashForm.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SplashTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        HideSplash();
        QTest::qWait(0);
    }
};

} // namespace

TEST_F(SplashTest, ShowsABlackBorderlessStayOnTopWindowWithItsPicture)
{
    ShowSplash();
    TfrmSplash *splash = CurrentSplash();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_EQ(splash->size(), QSize(501, 203));
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_FALSE(splash->imgSplash->pixmap().isNull());
    EXPECT_EQ(splash->tmMainTimer->interval(), 5000);
    EXPECT_TRUE(splash->tmMainTimer->isActive());
    // Showing again keeps the one window.
    ShowSplash();
    EXPECT_EQ(CurrentSplash(), splash);
}

TEST_F(SplashTest, HidingTwiceIsHarmlessAndFreesTheWindow)
{
    ShowSplash();
    QPointer<TfrmSplash> splash = CurrentSplash();
    HideSplash();
    EXPECT_EQ(CurrentSplash(), nullptr);
    HideSplash();
    for (int waited = 0; !splash.isNull() && waited < 2000; waited += 10)
        QTest::qWait(10);
    EXPECT_TRUE(splash.isNull());
    HideSplash();
}

TEST_F(SplashTest, TimerClosesTheSplashWithoutTheMainWindow)
{
    ShowSplash(50);
    // On a busy machine the timer may close the window while it is still being shown; either
    // way it is closed and freed without anybody calling HideSplash.
    const auto splashWindows = [] {
        int count = 0;
        for (QWidget *window : QApplication::topLevelWidgets())
            count += qobject_cast<TfrmSplash *>(window) != nullptr;
        return count;
    };
    for (int waited = 0; (CurrentSplash() || splashWindows() > 0) && waited < 5000; waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(CurrentSplash(), nullptr);
    EXPECT_EQ(splashWindows(), 0);
    HideSplash(); // after the timer: nothing to do
}

// The timer may be due before the window is first shown (the process was stopped or starved of
// time while it was being built); showing then runs the timer, which closes the window at once.
TEST_F(SplashTest, ATimerDueBeforeTheFirstShowClosesTheSplashWithoutHarm)
{
    ShowSplash(0);
    for (int waited = 0; CurrentSplash() && waited < 5000; waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(CurrentSplash(), nullptr);
    ShowSplash(0);
    HideSplash();
}
