#pragma once
// A private user folder with its own brisk.ini and registry store for one test.
#include "platform/AppPaths.h"
#include "support/UserFolderFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

class ProfileStoreTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    }
};

// Runs the event loop until the condition holds or the time is up; returns the condition.
inline bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}
