#pragma once
// The real program, started as a separate process for end-to-end tests, and always ended within
// bounds when the test is done with it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>

class TempTree;

// The bound of every wait on a program: only a hung program reaches it, while a start on a busy
// machine may take many seconds.
constexpr int GenerousWaitMs = 120000;

class RunningProgram
{
public:
    // ownProcessGroup: the program leads a process group of its own, as a desktop session's
    // programs do, so that a signal can go to it and its helper processes together.
    RunningProgram(const QProcessEnvironment &env, const QStringList &arguments, const QString &workingFolder,
                   bool ownProcessGroup = false);
    ~RunningProgram();
    RunningProgram(const RunningProgram &) = delete;
    RunningProgram &operator=(const RunningProgram &) = delete;

    QProcess &process() { return m_process; }
    bool running() const { return m_process.state() == QProcess::Running; }
    void signal(int number);
    // Signals the program's whole process group (only with ownProcessGroup).
    void signalGroup(int number);
    // Waits for a process that is expected to end by itself; false when it did not within the time.
    bool finishes(int timeoutMs = GenerousWaitMs) { return m_process.waitForFinished(timeoutMs); }
    // "crashed with signal N" or "exit code N", and what the program wrote on stderr.
    std::string endReport();
    // For a program that did not end in time: each of its threads with its name, state, what it
    // waits in and its kernel stack (where the system shows them).
    std::string threadReport() const;

private:
    QProcess m_process;
    bool m_ownProcessGroup;
    qint64 m_pid = 0;
};

// Serves the event loop (so QProcess sees its children end) until the condition holds or the
// time is up; the condition's last value.
bool waitUntil(const std::function<bool()> &condition, int timeoutMs = GenerousWaitMs);
// Lets time pass while the event loop runs, for checks that something does NOT happen.
void pauseFor(int ms);

// The platform the started programs use: the one this test program runs on (offscreen unless
// QT_QPA_PLATFORM names another, such as xcb under Xvfb).
QString TestPlatform();
// A page engine process runs in the process group: the engine's helpers are QtWebEngineProcess,
// and the one that shows a page is started by another of them (a zygote).
bool pageEngineRunsInGroup(qint64 group);

// The environment of a program started for a test in Tree: the tests' platform, no page engine
// sandbox, Tree's "home" as the user folder, a private "runtime" folder (mode 0700, as the
// instance guard wants), and the files opened and the boxes shown logged to "opened.log" and
// "prompts.log". Both folders are made here.
QProcessEnvironment ProgramEnvironment(const TempTree &tree);
