// Work done while the program is idle, in steps: they run in their order, and a key or click that
// comes between two of them puts the rest off until the program was quiet for the whole time again.
#include "platform/WhenIdle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

TEST(WhenIdle, StepsRunInTurnAndInputBetweenThemPutsTheRestOff)
{
    constexpr int quietMs = 300;
    const std::function<void(QObject &)> inputs[] = {
        [](QObject &target) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            QCoreApplication::sendEvent(&target, &press);
        },
        [](QObject &target) {
            QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&target, &press);
        },
    };
    for (const auto &input : inputs) {
        QObject context;
        QObject target;
        std::vector<int> ran;
        QElapsedTimer sinceInput;
        qint64 waitedAfterInput = -1;
        RunWhenIdle(&context, quietMs,
                    {[&] { ran.push_back(1); },
                     [&] {
                         ran.push_back(2);
                         input(target);
                         sinceInput.start();
                     },
                     [&] {
                         ran.push_back(3);
                         waitedAfterInput = sinceInput.elapsed();
                     }});
        EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 3; }, 20000));
        EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
        EXPECT_GE(waitedAfterInput, quietMs);
    }
}


// A step that waits for what it needs (answering false) is asked again at the next turns while the
// program stays idle, the steps after it wait with it, and once it is done the next one runs and
// nothing is asked any more.
TEST(WhenIdle, AWaitingStepIsAskedAgainAndHoldsTheStepsAfterIt)
{
    constexpr int quietMs = 100;
    QObject context;
    bool ready = false;
    int asked = 0;
    bool nextRan = false;
    RunStepsWhenIdle(&context, quietMs,
                     {[&] {
                          ++asked;
                          return ready;
                      },
                      [&] {
                          nextRan = true;
                          return true;
                      }});
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked >= 3; }, 20000));
    EXPECT_FALSE(nextRan);
    ready = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextRan; }, 20000));
    const int askedWhenDone = asked;
    QTest::qWait(300);
    EXPECT_EQ(asked, askedWhenDone);
}
