#pragma once
// A wait on an asynchronous answer with a time limit: a local event loop that holds back user
// input (keys and mouse clicks wait until it ends) while the program keeps painting and handling
// its other events. The answer's callback may come after the wait gave up; it then finds the wait
// gone and does nothing.
#include <QVariant>

#include <memory>

class QEventLoop;

class BoundedWait
{
public:
    enum class Outcome { Finished, TimedOut, Aborted };

    struct State {
        QEventLoop *loop = nullptr;
        bool done = false;
        bool aborted = false;
        QVariant value;
    };
    using Handle = std::shared_ptr<State>;

    BoundedWait();
    // The handle to give the callback; Finish(handle, value) ends the wait.
    Handle handle() const { return m_state; }
    static void Finish(const Handle &handle, const QVariant &value = {});
    // Ends the wait without an answer (the peer is gone).
    static void Abort(const Handle &handle);

    // Returns at once when the answer is already there.
    Outcome exec(int timeoutMs);
    const QVariant &value() const { return m_state->value; }

private:
    Handle m_state;
};
