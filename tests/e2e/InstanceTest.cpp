// Runs the real program twice (and more) against one private user folder: later starts hand
// their command lines to the first one.
#include "platform/InstanceGuard.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>

namespace {

// A started program that is always ended, within bounds, when the test is done with it.
class Program
{
public:
    Program(const QProcessEnvironment &env, const QStringList &arguments, const QString &workingFolder)
    {
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(workingFolder);
        m_process.start(QStringLiteral(VELVOR_BIN_DIR "/velvor"), arguments);
        m_process.waitForStarted(10000);
    }
    ~Program()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        signal(SIGCONT);
        signal(SIGTERM);
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    QProcess &process() { return m_process; }
    bool running() const { return m_process.state() == QProcess::Running; }
    void signal(int number) { ::kill(static_cast<pid_t>(m_process.processId()), number); }
    // Ends a process that is expected to end by itself; false when it did not within the time.
    bool finishes(int timeoutMs) { return m_process.waitForFinished(timeoutMs); }

private:
    QProcess m_process;
};

template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);  // lets QProcess see its child end
        QThread::msleep(20);
    }
    return true;
}

// Lets time pass while the event loop notices programs that end.
void pause(int ms)
{
    waitUntil([] { return false; }, ms);
}

// Somebody listens there (the probe connection sends nothing and is dropped by the listener).
bool isListening(const QString &path)
{
    QLocalSocket probe;
    probe.connectToServer(path);
    return probe.waitForConnected(200);
}

bool isSocket(const QString &path)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

class InstanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = QDir(tree.path()).canonicalPath();
        tree.makeDir(QStringLiteral("home"));
        runtime = tree.makeDir(QStringLiteral("runtime"));
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        tree.makeDir(QStringLiteral("elsewhere"));
        tree.write(QStringLiteral("files/a.html"), "<p>a</p>");
        tree.write(QStringLiteral("files/b b.html"), "<p>b</p>");
        fileA = root + QStringLiteral("/files/a.html");
        fileB = root + QStringLiteral("/files/b b.html");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VELVOR_HOME"), root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("VELVOR_OPEN_LOG"), root + QStringLiteral("/opened.log"));
        env.insert(QStringLiteral("VELVOR_PROMPT_LOG"), root + QStringLiteral("/prompts.log"));
        socketPath = runtime + QLatin1Char('/') + InstanceServerName(root + QStringLiteral("/home"));
    }

    std::unique_ptr<Program> start(const QStringList &arguments, const QString &workingFolder = {})
    {
        return std::make_unique<Program>(env, arguments, workingFolder.isEmpty() ? root : workingFolder);
    }

    // Starts the first instance and waits until it takes later starts' command lines.
    std::unique_ptr<Program> startFirst(const QStringList &arguments = {})
    {
        auto program = start(arguments);
        EXPECT_TRUE(waitUntil([&] { return isListening(socketPath) || !program->running(); }));
        EXPECT_TRUE(program->running()) << program->process().readAllStandardError().toStdString();
        return program;
    }

    QStringList logLines(const QString &name) const
    {
        const QString text = QString::fromUtf8(tree.read(name));
        return text.isEmpty() ? QStringList() : text.chopped(1).split(QLatin1Char('\n'));
    }
    QStringList opened() const { return logLines(QStringLiteral("opened.log")); }
    QStringList prompts() const { return logLines(QStringLiteral("prompts.log")); }

    TempTree tree;
    QString root;
    QString runtime;
    QString socketPath;
    QString fileA;
    QString fileB;
    QProcessEnvironment env;
};

} // namespace

TEST_F(InstanceTest, SecondStartHandsItsFilesToTheFirstAndEnds)
{
    // The first start's own missing file is skipped without a message.
    auto first = startFirst({QStringLiteral("files/a.html"), QStringLiteral("nothere.html")});
    ASSERT_TRUE(waitUntil([&] { return opened().size() == 1; }));
    EXPECT_EQ(opened(), QStringList{fileA});

    // Relative names, resolved against the second start's own working folder.
    auto second = start({QStringLiteral("../files/b b.html"), QStringLiteral("missing.html"),
                         QStringLiteral("../files/a.html")},
                        root + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(second->finishes(10000));
    EXPECT_EQ(second->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->process().exitCode(), 0) << second->process().readAllStandardError().toStdString();

    // The file already open is not opened again: its reload question is answered No.
    ASSERT_TRUE(waitUntil([&] { return opened().size() == 2 && prompts().size() == 2; }));
    EXPECT_EQ(opened(), (QStringList{fileA, fileB}));
    EXPECT_EQ(prompts(), (QStringList{QStringLiteral("File Not Found\tThe following file could not be found:\\n\\n")
                                          + root + QStringLiteral("/elsewhere/missing.html"),
                                      QStringLiteral("Document Already Open\tThe following file is already open in "
                                                     "the editor:\\n\\n")
                                          + fileA
                                          + QStringLiteral("\\n\\nWould you like to reload the file from the "
                                                           "disk?\\n\\nYES: Discard any file changes and reload "
                                                           "from disk.\\nNO: Abort the file load.")}));
    EXPECT_TRUE(first->running());

    // A second start without arguments opens nothing and still ends.
    auto third = start({});
    ASSERT_TRUE(third->finishes(10000));
    EXPECT_EQ(third->process().exitCode(), 0);
    pause(300);
    EXPECT_EQ(opened().size(), 2);
}

TEST_F(InstanceTest, TwoStartsAtOnceEndWithOneInstanceThatOpensBothFiles)
{
    auto one = start({fileA});
    auto two = start({fileB});
    ASSERT_TRUE(waitUntil([&] { return !one->running() || !two->running(); }));
    Program &ended = one->running() ? *two : *one;
    EXPECT_EQ(ended.process().exitCode(), 0) << ended.process().readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return opened().size() == 2; }));
    QStringList names = opened();
    names.sort();
    EXPECT_EQ(names, (QStringList{fileA, fileB}));
    pause(300);
    EXPECT_TRUE(one->running() != two->running());
}

// An instance that was killed leaves its socket file behind; the next start takes over.
TEST_F(InstanceTest, SocketLeftByAKilledInstanceDoesNotStopTheNextOne)
{
    {
        auto killed = startFirst();
        killed->signal(SIGKILL);
        ASSERT_TRUE(killed->finishes(10000));
    }
    ASSERT_TRUE(isSocket(socketPath));
    ASSERT_FALSE(isListening(socketPath));

    auto next = startFirst();
    auto later = start({fileB});
    ASSERT_TRUE(later->finishes(10000));
    EXPECT_EQ(later->process().exitCode(), 0) << later->process().readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return opened() == QStringList{fileB}; }));
    EXPECT_TRUE(next->running());
}

// A first instance that does not answer: the later start gives up after its time, says so and
// fails; the files it gave up on are not opened when the first instance comes back.
TEST_F(InstanceTest, HungFirstInstanceMakesTheSecondStartFailLoudly)
{
    auto first = startFirst();
    first->signal(SIGSTOP);
    QElapsedTimer timer;
    timer.start();
    auto second = start({fileB});
    const bool ended = second->finishes(20000);
    first->signal(SIGCONT);
    ASSERT_TRUE(ended);
    EXPECT_GE(timer.elapsed(), 4000);
    EXPECT_EQ(second->process().exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second->process().exitCode(), 0);
    EXPECT_TRUE(second->process().readAllStandardError().contains("did not answer"));

    pause(500);
    EXPECT_TRUE(opened().isEmpty());
    ASSERT_TRUE(first->running()) << "exit status " << int(first->process().exitStatus()) << ", code "
                                  << first->process().exitCode() << ": "
                                  << first->process().readAllStandardError().toStdString();
    first->signal(SIGTERM);
    ASSERT_TRUE(first->finishes(15000));
    EXPECT_EQ(first->process().exitCode(), 0);
}
