#include "platform/TerminationSignals.h"

#include "platform/PromptService.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPipe[2] = {-1, -1};
// Set by the handler itself, so that what the signal does to other processes of the group (the
// page engine's helpers end at once) is known as part of the termination before the event loop
// has seen the signal.
volatile std::sig_atomic_t signalArrived = 0;
TerminationRequests *programRequests = nullptr;
// While nested event loops unwind, the close is tried again this often.
constexpr int RetryMs = 20;

void onSignal(int)
{
    // Only async-signal-safe work here: note it and wake the event loop.
    signalArrived = 1;
    const char byte = 1;
    [[maybe_unused]] ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

TerminationRequests::TerminationRequests(TerminationActions actions, int mainLoopLevel, int unwindTimeoutMs,
                                         QObject *parent)
    : QObject(parent), m_actions(std::move(actions)), m_mainLoopLevel(mainLoopLevel), m_unwindTimeoutMs(unwindTimeoutMs)
{
    programRequests = this;
}

TerminationRequests::~TerminationRequests()
{
    if (programRequests == this)
        programRequests = nullptr;
}

void TerminationRequests::Request()
{
    switch (m_state) {
    case State::Idle:
        m_state = State::Closing;
        m_unwindDeadline = QDeadlineTimer(m_unwindTimeoutMs);
        // From the event loop, so that whatever saw the request (the signal's notifier) is not
        // on the stack while the close asks its questions.
        QTimer::singleShot(0, this, &TerminationRequests::attemptClose);
        return;
    case State::Closing:
        m_state = State::Ending;
        m_actions.endNow();
        return;
    case State::Ending: return;
    }
}

void TerminationRequests::attemptClose()
{
    if (m_state != State::Closing)
        return;
    if (!CancelModalWindows()) {
        // The user kept a window open (its changes unsaved): nothing else is closed, and the
        // next request starts again from the beginning.
        m_state = State::Idle;
        return;
    }
    // The close runs in the program's own event loop, once the loops of the cancelled dialogs
    // have returned, so the code that opened them finishes first.
    const bool nested = QApplication::activeModalWidget() != nullptr
                        || QThread::currentThread()->loopLevel() > m_mainLoopLevel;
    if (nested && !m_unwindDeadline.hasExpired()) {
        QTimer::singleShot(RetryMs, this, &TerminationRequests::attemptClose);
        return;
    }
    const bool closed = m_actions.close();
    // A refused close ends the request: the next one starts again from the beginning.
    if (!closed && m_state == State::Closing)
        m_state = State::Idle;
}

void InstallTerminationHandler(TerminationActions actions)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *requests = new TerminationRequests(std::move(actions), QThread::currentThread()->loopLevel() + 1,
                                             TerminationRequests::UnwindTimeoutMs, QCoreApplication::instance());
    auto *notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, requests);
    QObject::connect(notifier, &QSocketNotifier::activated, requests, [requests] {
        signalArrived = 0;
        char buffer[16];
        const ssize_t count = ::read(signalPipe[1], buffer, sizeof buffer);
        for (ssize_t index = 0; index < count; ++index)
            requests->Request();
    });

    struct sigaction handler = {};
    handler.sa_handler = onSignal;
    sigemptyset(&handler.sa_mask);
    handler.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &handler, nullptr);
    ::sigaction(SIGINT, &handler, nullptr);
}

bool TerminationUnderWay()
{
    return signalArrived != 0 || (programRequests && programRequests->UnderWay());
}

bool CancelModalWindows()
{
    // Cancelling one window may delete another (a box that deletes itself when closed).
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    for (const QPointer<QWidget> &window : windows) {
        if (!window || !window->isVisible() || !window->isModal())
            continue;
        const quint64 askedBefore = PromptsShown();
        if (auto *dialog = qobject_cast<QDialog *>(window.data()))
            dialog->reject();
        else
            window->close();
        // A window busy with work may close only once that has stopped, and is cancelled again
        // on the next attempt; one that asked and stayed was kept by the user's answer.
        if (window && window->isVisible() && PromptsShown() != askedBefore)
            return false;
    }
    return true;
}
