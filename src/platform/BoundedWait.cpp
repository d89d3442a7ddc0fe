#include "platform/BoundedWait.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTimer>

BoundedWait::BoundedWait() : m_state(std::make_shared<State>())
{
}

void BoundedWait::Finish(const Handle &handle, const QVariant &value)
{
    if (!handle || handle->done || handle->aborted)
        return;
    handle->done = true;
    handle->value = value;
    if (handle->loop)
        handle->loop->quit();
}

void BoundedWait::Abort(const Handle &handle)
{
    if (!handle || handle->done)
        return;
    handle->aborted = true;
    if (handle->loop)
        handle->loop->quit();
}

BoundedWait::Outcome BoundedWait::exec(int timeoutMs)
{
    if (!m_state->done && !m_state->aborted) {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeoutMs);
        m_state->loop = &loop;
        // A wait begun while a posted event is delivered (a queued call) would otherwise not see
        // the events already queued behind that one, such as the page engine's own wake-up: the
        // event dispatcher leaves them to the delivery under way, which goes on only once this
        // wait ends, and new posts are folded into them. Woken, the loop delivers them too.
        if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->wakeUp();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        m_state->loop = nullptr;
    }
    if (m_state->done)
        return Outcome::Finished;
    return m_state->aborted ? Outcome::Aborted : Outcome::TimedOut;
}
