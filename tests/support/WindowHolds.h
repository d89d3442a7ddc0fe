#pragma once
// How long the user-interface thread went without a turn of its event loop while this object
// lived: the longest time a click on the window would have waited for an answer. A timer ticks
// every few milliseconds; the longest gap between two ticks is the longest hold.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>

class WindowHolds
{
public:
    WindowHolds()
    {
        m_ticks.setInterval(2);
        QObject::connect(&m_ticks, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_sinceLast.elapsed());
            m_sinceLast.restart();
        });
        m_sinceLast.start();
        m_ticks.start();
    }

    // Runs the event loop until Done holds or TimeoutMs went by; false when it never held.
    bool waitFor(const std::function<bool()> &done, int timeoutMs = 60000)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done()) {
            if (waited.elapsed() > timeoutMs)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Runs the event loop for Ms milliseconds.
    void runFor(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        waitFor([&] { return clock.elapsed() >= ms; });
    }

    qint64 longestMs() const { return std::max(m_longest, m_sinceLast.elapsed()); }

private:
    QTimer m_ticks;
    QElapsedTimer m_sinceLast;
    qint64 m_longest = 0;
};
