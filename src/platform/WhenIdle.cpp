#include "platform/WhenIdle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <deque>

namespace {

// The program counts as idle while a short timer comes on time (its event loop is not held up by
// work) and no input of the user's comes in. The timer stops with the work done, so the idle
// program is not woken for it after that.
class IdleWatch : public QObject
{
public:
    IdleWatch(QObject *context, int quietMs, std::vector<std::function<bool()>> steps)
        : QObject(context), m_quietMs(quietMs), m_steps(steps.begin(), steps.end())
    {
        qApp->installEventFilter(this);
        connect(&m_tick, &QTimer::timeout, this, &IdleWatch::tick);
        m_tick.start(TickMs);
        m_sinceTick.start();
        m_quiet.start();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::Wheel: m_quiet.restart(); break;
        default: break;
        }
        return false;
    }

private:
    static constexpr int TickMs = 50;
    // A tick later than this came after work that held the event loop.
    static constexpr int LateMs = 30;

    void tick()
    {
        if (m_sinceTick.restart() > TickMs + LateMs)
            m_quiet.restart();
        if (m_quiet.elapsed() < m_quietMs)
            return;
        // No tick comes while the step runs, should it turn the event loop itself. The watch may go
        // with its context meanwhile (the window closing).
        m_tick.stop();
        const QPointer<IdleWatch> watch(this);
        const bool done = m_steps.front()();
        if (!watch)
            return;
        if (done)
            m_steps.pop_front();
        if (m_steps.empty()) {
            qApp->removeEventFilter(this);
            deleteLater();
            return;
        }
        // The step's own time is no sign of other work. The next tick comes a whole interval after
        // the step, not at once for the time the step took: a key or click that came meanwhile
        // waits in the queue and reaches the filter first, putting the next step off.
        m_tick.start(TickMs);
        m_sinceTick.restart();
    }

    const int m_quietMs;
    std::deque<std::function<bool()>> m_steps;
    QTimer m_tick;
    QElapsedTimer m_sinceTick;
    QElapsedTimer m_quiet;
};

} // namespace

void RunWhenIdle(QObject *context, int quietMs, std::function<void()> work)
{
    RunWhenIdle(context, quietMs, std::vector<std::function<void()>>{std::move(work)});
}

void RunWhenIdle(QObject *context, int quietMs, std::vector<std::function<void()>> steps)
{
    RunStepsWhenIdle(context, quietMs, StepsThatNeverWait(std::move(steps)));
}

std::vector<std::function<bool()>> StepsThatNeverWait(std::vector<std::function<void()>> steps)
{
    std::vector<std::function<bool()>> done;
    done.reserve(steps.size());
    for (std::function<void()> &step : steps)
        done.push_back([step = std::move(step)] {
            step();
            return true;
        });
    return done;
}

void RunStepsWhenIdle(QObject *context, int quietMs, std::vector<std::function<bool()>> steps)
{
    if (!steps.empty())
        new IdleWatch(context, quietMs, std::move(steps));
}
