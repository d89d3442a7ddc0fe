// Runs the real program twice (and more) against one private user folder: later starts hand
// their command lines to the first one.
#include "RunningProgram.h"
#include "platform/InstanceGuard.h"
#include "support/TempTree.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
        // A fresh user folder would show the Tip of the Day, a modal box that holds hand-overs back.
        tree.write(QStringLiteral("home/brisk.ini"), "[General]\nShowTipOfTheDay=0\n");
        runtime = tree.makeDir(QStringLiteral("runtime"));
        ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
        tree.makeDir(QStringLiteral("elsewhere"));
        tree.write(QStringLiteral("files/a.html"), "<p>a</p>");
        tree.write(QStringLiteral("files/b b.html"), "<p>b</p>");
        fileA = root + QStringLiteral("/files/a.html");
        fileB = root + QStringLiteral("/files/b b.html");
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), TestPlatform());
        env.insert(QStringLiteral("VELVOR_HOME"), root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("VELVOR_OPEN_LOG"), root + QStringLiteral("/opened.log"));
        env.insert(QStringLiteral("VELVOR_PROMPT_LOG"), root + QStringLiteral("/prompts.log"));
        socketPath = runtime + QLatin1Char('/') + InstanceServerName(root + QStringLiteral("/home"));
    }

    std::unique_ptr<RunningProgram> start(const QStringList &arguments, const QString &workingFolder = {})
    {
        return std::make_unique<RunningProgram>(env, arguments, workingFolder.isEmpty() ? root : workingFolder);
    }

    // Starts the first instance and waits until it takes later starts' command lines: it listens
    // and has let go of the lock over the name, which it holds for a moment after it begins to
    // listen (a stop that caught it then would make a later start wait for the lock instead).
    std::unique_ptr<RunningProgram> startFirst(const QStringList &arguments = {})
    {
        auto program = start(arguments);
        const QString lock = socketPath + QStringLiteral(".lock");
        EXPECT_TRUE(
            waitUntil([&] { return (isListening(socketPath) && !QFileInfo::exists(lock)) || !program->running(); }));
        EXPECT_TRUE(program->running()) << program->process().readAllStandardError().toStdString();
        return program;
    }

    // A first instance back from a stop serves the next start; what reached it before that start
    // has been dealt with by then (it came earlier on the same socket), so the log holds only the
    // next start's file. Then it ends normally.
    void expectServesAgainHavingDroppedTheRest(RunningProgram &first)
    {
        const QString fileC = tree.write(QStringLiteral("files/c.html"), "<p>c</p>");
        auto next = start({fileC});
        ASSERT_TRUE(next->finishes());
        EXPECT_EQ(next->process().exitCode(), 0) << next->endReport();
        ASSERT_TRUE(waitUntil([&] { return !opened().isEmpty() || !first.running(); }));
        EXPECT_EQ(opened(), QStringList{fileC});
        ASSERT_TRUE(first.running()) << first.endReport();
        first.signal(SIGTERM);
        ASSERT_TRUE(first.finishes());
        EXPECT_EQ(first.process().exitStatus(), QProcess::NormalExit) << first.endReport();
        EXPECT_EQ(first.process().exitCode(), 0);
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
    // The first start's own missing file is named as a handed-over one is.
    auto first = startFirst({QStringLiteral("files/a.html"), QStringLiteral("nothere.html")});
    ASSERT_TRUE(waitUntil([&] { return opened().size() == 1 && prompts().size() == 1; }));
    EXPECT_EQ(opened(), QStringList{fileA});
    const QString firstMissing =
        QStringLiteral("File Not Found\tThe following file could not be found:\\n\\nnothere.html");
    EXPECT_EQ(prompts(), QStringList{firstMissing});

    // Relative names, resolved against the second start's own working folder.
    auto second = start(
        {QStringLiteral("../files/b b.html"), QStringLiteral("missing.html"), QStringLiteral("../files/a.html")},
        root + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(second->finishes());
    EXPECT_EQ(second->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->process().exitCode(), 0) << second->process().readAllStandardError().toStdString();

    // The file already open is not opened again: its reload question is answered No.
    ASSERT_TRUE(waitUntil([&] { return opened().size() == 2 && prompts().size() == 3; }));
    EXPECT_EQ(opened(), (QStringList{fileA, fileB}));
    // What it could not open is named after what it opened.
    EXPECT_EQ(prompts(), (QStringList{firstMissing,
                                      QStringLiteral("Document Already Open\tThe following file is already open in "
                                                     "the editor:\\n\\n")
                                          + fileA
                                          + QStringLiteral("\\n\\nWould you like to reload the file from the "
                                                           "disk?\\n\\nYES: Discard any file changes and reload "
                                                           "from disk.\\nNO: Abort the file load."),
                                      QStringLiteral("File Not Found\tThe following file could not be found:\\n\\n")
                                          + root + QStringLiteral("/elsewhere/missing.html")}));
    EXPECT_TRUE(first->running());

    // A second start without arguments opens nothing and still ends.
    auto third = start({});
    ASSERT_TRUE(third->finishes());
    EXPECT_EQ(third->process().exitCode(), 0);
    pauseFor(300);
    EXPECT_EQ(opened().size(), 2);
}

// Names that are no page (a pipe, a link to an endless device, a missing file) given to the first
// start are named in one box, each with the reason, in order, as the running program names them
// when a later start hands them over; where the first start once opened nothing and said nothing.
TEST_F(InstanceTest, FirstStartNamesWhatItCannotOpenAsTheRunningProgramDoes)
{
    const QString pipe = root + QStringLiteral("/files/pipe.html");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString endless = root + QStringLiteral("/files/zero.html");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(endless).constData()), 0);
    const QString missing = root + QStringLiteral("/files/missing.html");
    const QStringList names{pipe, endless, missing};
    const QStringList told{QStringLiteral("Cannot Open File\tThe following files could not be opened:\\n\\n") + pipe
                           + QStringLiteral(" (not a regular file)\\n") + endless
                           + QStringLiteral(" (not a regular file)\\n") + missing + QStringLiteral(" (not found)")};

    auto first = startFirst(names);
    ASSERT_TRUE(waitUntil([&] { return prompts().size() >= 1 || !first->running(); }));
    EXPECT_EQ(prompts(), told);
    auto second = start(names);
    ASSERT_TRUE(second->finishes());
    EXPECT_EQ(second->process().exitCode(), 0) << second->endReport();
    ASSERT_TRUE(waitUntil([&] { return prompts().size() >= 2 || !first->running(); }));
    EXPECT_EQ(prompts(), told + told);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_TRUE(first->running()) << first->endReport();
}

TEST_F(InstanceTest, TwoStartsAtOnceEndWithOneInstanceThatOpensBothFiles)
{
    auto one = start({fileA});
    auto two = start({fileB});
    ASSERT_TRUE(waitUntil([&] { return !one->running() || !two->running(); }));
    RunningProgram &ended = one->running() ? *two : *one;
    EXPECT_EQ(ended.process().exitCode(), 0) << ended.process().readAllStandardError().toStdString();
    ASSERT_TRUE(waitUntil([&] { return opened().size() == 2; }));
    QStringList names = opened();
    names.sort();
    EXPECT_EQ(names, (QStringList{fileA, fileB}));
    pauseFor(300);
    EXPECT_TRUE(one->running() != two->running());
}

// An instance that was killed leaves its socket file behind; the next start takes over.
TEST_F(InstanceTest, SocketLeftByAKilledInstanceDoesNotStopTheNextOne)
{
    {
        auto killed = startFirst();
        killed->signal(SIGKILL);
        ASSERT_TRUE(killed->finishes());
    }
    ASSERT_TRUE(isSocket(socketPath));
    ASSERT_FALSE(isListening(socketPath));

    auto next = startFirst();
    auto later = start({fileB});
    ASSERT_TRUE(later->finishes());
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
    const bool ended = second->finishes();
    const std::string threads = ended ? std::string() : second->threadReport();
    first->signal(SIGCONT);
    ASSERT_TRUE(ended) << "the second start is still running:" << threads;
    const QByteArray secondErrors = second->process().readAllStandardError();
    EXPECT_GE(timer.elapsed(), InstanceGuard::HandOverTimeoutMs) << secondErrors.toStdString();
    EXPECT_EQ(second->process().exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second->process().exitCode(), 0);
    EXPECT_TRUE(secondErrors.contains("did not answer")) << secondErrors.toStdString();

    expectServesAgainHavingDroppedTheRest(*first);
}

// Everything that reached a stopped first instance (starts that gave up, a half block, a
// connection closed at once, a block whose writer left without waiting) is dropped when it comes
// back: nothing is opened from it, nothing crashes, and later starts are served again.
TEST_F(InstanceTest, WhatArrivedWhileTheFirstInstanceWasStoppedIsDropped)
{
    auto first = startFirst();
    first->signal(SIGSTOP);
    auto second = start({fileA});
    auto third = start({fileB});
    {
        QLocalSocket half;
        half.connectToServer(socketPath);
        ASSERT_TRUE(half.waitForConnected(5000));
        half.write(QFile::encodeName(fileA));
        ASSERT_TRUE(half.waitForBytesWritten(5000));
        QLocalSocket closed;
        closed.connectToServer(socketPath);
        ASSERT_TRUE(closed.waitForConnected(5000));
        QLocalSocket left;
        left.connectToServer(socketPath);
        ASSERT_TRUE(left.waitForConnected(5000));
        left.write(QFile::encodeName(fileB) + QByteArray(2, '\0'));
        ASSERT_TRUE(left.waitForBytesWritten(5000));
    }
    const bool ended = waitUntil([&] { return !second->running() && !third->running(); });
    first->signal(SIGCONT);
    ASSERT_TRUE(ended);
    for (RunningProgram *sender : {second.get(), third.get()}) {
        EXPECT_EQ(sender->process().exitStatus(), QProcess::NormalExit);
        EXPECT_NE(sender->process().exitCode(), 0);
        // It waited for the answer, or (the other sender holding the name) for its turn.
        const QByteArray said = sender->process().readAllStandardError();
        EXPECT_TRUE(said.contains("the command line was not handed over")) << said.toStdString();
    }

    expectServesAgainHavingDroppedTheRest(*first);
}

// A page bigger than the memory the program may take, handed over by a later start, is refused
// by the running program with the message a first start gives, naming the page and its size.
TEST_F(InstanceTest, APageTooBigToHoldIsRefusedWhenHandedOver)
{
    const QString page = root + QStringLiteral("/files/big.html");
    {
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(64) << 30));
    }
    const QString told = QStringLiteral("Open\tThe following file could not be opened:\\n\\n") + page
                         + QStringLiteral("\\n\\nCannot open file \"") + page
                         + QStringLiteral("\". It is 64.00 GiB (68719476736 bytes), more than the program can hold in "
                                          "memory.");
    auto first = startFirst();
    auto second = start({page});
    ASSERT_TRUE(second->finishes());
    EXPECT_EQ(second->process().exitCode(), 0) << second->endReport();
    ASSERT_TRUE(waitUntil([&] { return !prompts().isEmpty() || !first->running(); }));
    EXPECT_EQ(prompts(), QStringList{told});
    EXPECT_TRUE(opened().isEmpty());
    ASSERT_TRUE(first->running()) << first->endReport();
    first->signal(SIGTERM);
    ASSERT_TRUE(first->finishes());
    EXPECT_EQ(first->process().exitStatus(), QProcess::NormalExit) << first->endReport();
}
