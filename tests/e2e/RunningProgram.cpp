/*
 * Starts the real program for end-to-end tests and ends it when the test is done. The constructor
 * launches it with the given environment and folder, optionally as leader of its own process
 * group, and the destructor asks it to end, forces it if it does not, then kills its group so that
 * helper processes go too. The free functions poll conditions while serving the event loop,
 * inspect the process table and /proc, and build the environment each test starts the program
 * with.
 */
#include "RunningProgram.h"

#include "support/ProcessTable.h"
#include "support/TempTree.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QThread>

#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

RunningProgram::RunningProgram(const QProcessEnvironment &env, const QStringList &arguments,
                               const QString &workingFolder, bool ownProcessGroup)
    : m_ownProcessGroup(ownProcessGroup)
{
    m_process.setProcessEnvironment(env);
    m_process.setWorkingDirectory(workingFolder);
    // Runs in the child before exec: the child's pid becomes its group id, which is why the group
    // is later signalled as minus the saved pid.
    if (ownProcessGroup)
        m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    m_process.start(QStringLiteral(VELVOR_BIN_DIR "/velvor"), arguments);
    // m_pid stays 0 when the start fails. The group calls check m_pid > 0 because kill with pid 0
    // would signal the test runner's own group.
    if (m_process.waitForStarted(30000))
        m_pid = m_process.processId();
}

RunningProgram::~RunningProgram()
{
    if (running()) {
        // SIGCONT first: a stopped program would not act on SIGTERM until continued.
        signal(SIGCONT);
        signal(SIGTERM);
        // 15 seconds for an orderly end, then SIGKILL and 5 more seconds.
        if (!m_process.waitForFinished(15000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    // Helper processes left behind by a program that did not end its own way.
    if (m_ownProcessGroup && m_pid > 0)
        ::kill(-static_cast<pid_t>(m_pid), SIGKILL);
}

void RunningProgram::signal(int number)
{
    // Only the program itself, not its group, and only while QProcess still sees it running.
    if (running())
        ::kill(static_cast<pid_t>(m_process.processId()), number);
}

void RunningProgram::signalGroup(int number)
{
    if (m_ownProcessGroup && m_pid > 0)
        ::kill(-static_cast<pid_t>(m_pid), number);
}

std::string RunningProgram::endReport()
{
    const QString how = m_process.exitStatus() == QProcess::CrashExit
                            ? QStringLiteral("crashed with signal %1").arg(m_process.exitCode())
                            : QStringLiteral("exit code %1").arg(m_process.exitCode());
    return (how + QStringLiteral("; stderr: ") + QString::fromLocal8Bit(m_process.readAllStandardError()))
        .toStdString();
}

std::string RunningProgram::threadReport() const
{
    if (m_pid <= 0)
        return "not started";
    const QString base = QStringLiteral("/proc/%1/task").arg(m_pid);
    const auto read = [](const QString &path) {
        QFile file(path);
        // An unreadable file, such as a kernel stack without privilege, gives an empty field
        // rather than a failure.
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
    };
    QString report;
    for (const QString &task : QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = base + QLatin1Char('/') + task;
        // A stat line such as "1234 (a b) S 1 ..." yields state "S".
        const QString stat = read(folder + QStringLiteral("/stat"));
        // The state follows the name, which is in parentheses and may hold blanks.
        const QString state = stat.mid(stat.lastIndexOf(QLatin1Char(')')) + 2, 1);
        report += QStringLiteral("\nthread %1 (%2) state %3 waits in %4\n%5")
                      .arg(task, read(folder + QStringLiteral("/comm")), state, read(folder + QStringLiteral("/wchan")),
                           read(folder + QStringLiteral("/stack")));
    }
    // No task folders means the process is already gone.
    return report.isEmpty() ? std::string("gone") : report.toStdString();
}

bool waitUntil(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is checked before the clock, so one that holds late still returns true. Each
    // round serves events for up to 20 ms, then sleeps 20 ms.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

void pauseFor(int ms)
{
    // The condition never holds, so this returns after ms.
    waitUntil([] { return false; }, ms);
}

QString TestPlatform()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // An unset or empty variable means offscreen.
    return platform.isEmpty() ? QStringLiteral("offscreen") : platform;
}

bool pageEngineRunsInGroup(qint64 group)
{
    struct Process {
        qint64 parent;
        bool engineHelper;
    };
    QHash<qint64, Process> inGroup;
    for (const ProcessEntry &process : ProcessTable())
        if (process.group == group)
            inGroup.insert(process.pid, {process.parent, process.name.startsWith("QtWebEngine")});
    for (const Process &process : inGroup)
        if (process.engineHelper && inGroup.value(process.parent).engineHelper)
            return true;
    return false;
}

QProcessEnvironment ProgramEnvironment(const TempTree &tree)
{
    const QString home = tree.makeDir(QStringLiteral("home"));
    const QString runtime = tree.makeDir(QStringLiteral("runtime"));
    // EXPECT marks a failed chmod without ending the test.
    EXPECT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    // Starts from the runner's own environment; the keys below override it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), TestPlatform());
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("VELVOR_HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("VELVOR_OPEN_LOG"), tree.path(QStringLiteral("opened.log")));
    env.insert(QStringLiteral("VELVOR_PROMPT_LOG"), tree.path(QStringLiteral("prompts.log")));
    return env;
}
