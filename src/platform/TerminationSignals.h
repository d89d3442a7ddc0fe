#pragma once
// SIGTERM and SIGINT (a logout, `timeout`, a service manager, Ctrl+C) end the program the normal
// way: the handler only wakes the event loop, which then carries out a termination request, so
// the settings files are written. A termination never hangs: boxes and dialogs that are open are
// cancelled before the normal close, and a second request while that close is still under way
// (its question about unsaved documents open, say) ends the program at once, after the settings.
// A window whose cancel asks the user and is kept open by the answer refuses the termination as a
// refused close does: it is asked once, and the program goes on as it was.
#include <QDeadlineTimer>
#include <QObject>

#include <functional>

struct TerminationActions {
    // The normal close of the program; false when it was refused (a document was kept open).
    std::function<bool()> close;
    // Writes the settings and ends the program without saving any document.
    std::function<void()> endNow;
};

// The requests of one program, one after the other, on the thread of the event loop.
class TerminationRequests : public QObject
{
    Q_OBJECT
public:
    // How long the close waits for nested event loops (a dialog's, a bounded wait's) to unwind
    // before it goes ahead inside them.
    static constexpr int UnwindTimeoutMs = 10000;

    // mainLoopLevel: the depth of the program's own event loop, where the close runs.
    TerminationRequests(TerminationActions actions, int mainLoopLevel, int unwindTimeoutMs = UnwindTimeoutMs,
                        QObject *parent = nullptr);
    ~TerminationRequests() override;

    // The first request cancels open boxes and dialogs and then closes the normal way; a request
    // while that close is still under way ends the program.
    void Request();
    // From the first request until its close was refused.
    bool UnderWay() const { return m_state != State::Idle; }

private:
    void attemptClose();

    enum class State { Idle, Closing, Ending };
    TerminationActions m_actions;
    int m_mainLoopLevel;
    int m_unwindTimeoutMs;
    State m_state = State::Idle;
    QDeadlineTimer m_unwindDeadline;
};

// Installs the handlers and the program's requests; call once, before the event loop runs.
void InstallTerminationHandler(TerminationActions actions);

// True while a termination is under way: from the moment a signal arrives (before the event loop
// has seen it) until the close it asked for was refused. Failures that the termination itself
// causes (the helper processes of the page engine get the same signal) are not reported then.
bool TerminationUnderWay();

// Closes every open modal box and dialog as its Cancel button would. False, and the windows after
// it left as they are, when one of them asked the user something and is still open after the
// answer (Cancel to its "Save the changes?"): the user chose to keep it.
bool CancelModalWindows();
