#include "platform/InstanceGuard.h"
#include "platform/InstanceBlock.h"
#include "support/TempTree.h"

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

struct SecondStart {
    InstanceGuard::Outcome outcome = InstanceGuard::Outcome::Unguarded;
    QString errorText;
};

// A later start on a thread of its own, while this thread's event loop serves the first one.
SecondStart startOnOtherThread(const QString &serverPath, const QStringList &arguments,
                               const QString &workingFolder = QStringLiteral("/"), int timeoutMs = 5000,
                               bool receiverThreadAhead = false)
{
    SecondStart result;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        InstanceGuard guard(serverPath);
        if (receiverThreadAhead)
            guard.StartReceiverThread();
        result.outcome = guard.Start(arguments, workingFolder, timeoutMs);
        result.errorText = guard.ErrorText();
    }));
    QEventLoop loop;
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs + 5000, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
    return result;
}

// Serves the event loop until the condition holds or the time is up.
template <typename Condition>
bool processEventsUntil(Condition condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

void processEventsFor(int ms)
{
    processEventsUntil([] { return false; }, ms);
}

class InstanceGuardTest : public ::testing::Test
{
protected:
    QString serverPath() const { return folder.path(QStringLiteral("velvorhtmleditor10")); }

    // The first instance, recording every command line handed to it.
    void startFirst()
    {
        first = std::make_unique<InstanceGuard>(serverPath());
        ASSERT_EQ(first->Start({}, folder.path()), InstanceGuard::Outcome::FirstInstance)
            << first->ErrorText().toStdString();
        first->SetInstanceCallback([this](const QStringList &strings) { received.append(strings); });
    }

    TempTree folder;
    std::unique_ptr<InstanceGuard> first;
    QList<QStringList> received;
};

} // namespace

TEST_F(InstanceGuardTest, SecondStartHandsItsArgumentsOverAsAbsolutePathsInOrder)
{
    startFirst();
    EXPECT_TRUE(first->IsListening());
    const SecondStart second = startOnOtherThread(serverPath(),
                                                  {QStringLiteral("b.html"), QStringLiteral("/abs/a.html"),
                                                   QStringLiteral("../up.html"), QString(),
                                                   QStringLiteral("sub dir/é.html")},
                                                  QStringLiteral("/work/site"));
    EXPECT_EQ(second.outcome, InstanceGuard::Outcome::HandedOver) << second.errorText.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return !received.isEmpty(); }));
    const QStringList expected = {QStringLiteral("/work/site/b.html"), QStringLiteral("/abs/a.html"),
                                  QStringLiteral("/work/site/../up.html"), QStringLiteral("/work/site/sub dir/é.html")};
    EXPECT_EQ(received, QList<QStringList>{expected});
}

// The program starts the receiver thread before it knows whether it is the first instance: the
// first one then listens on it, a later one hands over as ever and leaves it unused.
TEST_F(InstanceGuardTest, ReceiverThreadStartedAheadServesTheFirstAndIsLeftUnusedByALaterStart)
{
    first = std::make_unique<InstanceGuard>(serverPath());
    first->StartReceiverThread();
    EXPECT_FALSE(first->IsListening());
    ASSERT_EQ(first->Start({}, folder.path()), InstanceGuard::Outcome::FirstInstance)
        << first->ErrorText().toStdString();
    EXPECT_TRUE(first->IsListening());
    first->SetInstanceCallback([this](const QStringList &strings) { received.append(strings); });

    const SecondStart second = startOnOtherThread(serverPath(), {QStringLiteral("/a.html")}, QStringLiteral("/"), 5000,
                                                  true);
    EXPECT_EQ(second.outcome, InstanceGuard::Outcome::HandedOver) << second.errorText.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QStringList>{{QStringLiteral("/a.html")}});
    first.reset();
    EXPECT_FALSE(QFile::exists(serverPath()));
}

TEST_F(InstanceGuardTest, SecondStartWithoutArgumentsDeliversAnEmptyList)
{
    startFirst();
    EXPECT_EQ(startOnOtherThread(serverPath(), {}).outcome, InstanceGuard::Outcome::HandedOver);
    ASSERT_TRUE(processEventsUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QStringList>{QStringList()});
}

// The receiver answers before it acts: a message box that the first hand-over causes, left open
// longer than a sender waits, keeps neither that sender nor the next start waiting.
TEST_F(InstanceGuardTest, ABusyReceiverKeepsNoSenderWaiting)
{
    constexpr int senderTimeoutMs = 400;
    first = std::make_unique<InstanceGuard>(serverPath());
    ASSERT_EQ(first->Start({}, folder.path()), InstanceGuard::Outcome::FirstInstance);
    SecondStart third;
    first->SetInstanceCallback([&](const QStringList &strings) {
        received.append(strings);
        if (received.size() != 1)
            return;
        // A modal box runs its own event loop until the user closes it.
        third = startOnOtherThread(serverPath(), {QStringLiteral("/third.html")}, QStringLiteral("/"), senderTimeoutMs);
        processEventsFor(2 * senderTimeoutMs);
    });
    const SecondStart second = startOnOtherThread(serverPath(), {QStringLiteral("/second.html")}, QStringLiteral("/"),
                                                  senderTimeoutMs);
    EXPECT_EQ(second.outcome, InstanceGuard::Outcome::HandedOver) << second.errorText.toStdString();
    ASSERT_TRUE(processEventsUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(third.outcome, InstanceGuard::Outcome::HandedOver) << third.errorText.toStdString();
    EXPECT_EQ(received, (QList<QStringList>{{QStringLiteral("/second.html")}, {QStringLiteral("/third.html")}}));
}

// A later start gives up on a first instance that does not take its command line, and says why.
TEST_F(InstanceGuardTest, SecondStartGivesUpOnAnInstanceThatDoesNotTakeItsCommandLine)
{
    struct Case {
        const char *name;
        std::function<void(QLocalSocket *)> answer;
        QString message;
    };
    const Case cases[] = {
        {"never answers", [](QLocalSocket *) {}, QStringLiteral("did not answer")},
        {"closes at once", [](QLocalSocket *socket) { socket->disconnectFromServer(); },
         QStringLiteral("closed the connection")},
        {"refuses",
         [](QLocalSocket *socket) {
             socket->putChar(0);
             socket->flush();
         },
         QStringLiteral("refused")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QLocalServer stalled;
        ASSERT_TRUE(stalled.listen(serverPath()));
        QObject::connect(&stalled, &QLocalServer::newConnection, &stalled, [&] {
            QLocalSocket *socket = stalled.nextPendingConnection();
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, &c] { c.answer(socket); });
        });
        const SecondStart second = startOnOtherThread(serverPath(), {QStringLiteral("/late.html")}, QStringLiteral("/"),
                                                      500);
        EXPECT_EQ(second.outcome, InstanceGuard::Outcome::HandOverFailed);
        EXPECT_TRUE(second.errorText.contains(c.message)) << second.errorText.toStdString();
    }
}

// A command line is acted upon only once its sender has confirmed that it took the answer. What
// arrives otherwise (a half block, a connection closed at once, a block whose writer left without
// waiting, a sender that gave up before the answer reached it) is dropped without harm, and the
// instance serves the next start as before.
TEST_F(InstanceGuardTest, WhatIsNotConfirmedIsNeverActedOn)
{
    startFirst();
    const QByteArray block = InstanceBlock::Pack({QByteArrayLiteral("/dropped.html")});
    std::vector<std::unique_ptr<QLocalSocket>> senders;
    auto connectSender = [&] {
        senders.push_back(std::make_unique<QLocalSocket>());
        senders.back()->connectToServer(serverPath());
        EXPECT_TRUE(senders.back()->waitForConnected(5000));
        return senders.back().get();
    };
    connectSender()->write(block.left(5));
    connectSender();
    connectSender()->write(block);
    QLocalSocket *gaveUp = connectSender();
    gaveUp->write(block);
    for (const auto &sender : senders)
        sender->waitForBytesWritten(5000);
    ASSERT_TRUE(gaveUp->waitForReadyRead(5000));
    EXPECT_EQ(gaveUp->read(1), QByteArray(1, '\1'));
    senders.clear();

    EXPECT_EQ(startOnOtherThread(serverPath(), {QStringLiteral("/next.html")}).outcome,
              InstanceGuard::Outcome::HandedOver);
    ASSERT_TRUE(processEventsUntil([&] { return !received.isEmpty(); }));
    processEventsFor(200);
    EXPECT_EQ(received, QList<QStringList>{{QStringLiteral("/next.html")}});
}

// The receiver answers from a thread of its own: a first instance whose event loop is busy (its
// window still being built) takes the command line and acts on it when the loop runs again.
TEST_F(InstanceGuardTest, ABusyEventLoopStillTakesTheCommandLineAndActsOnItLater)
{
    startFirst();
    InstanceGuard second(serverPath());
    EXPECT_EQ(second.Start({QStringLiteral("/later.html")}, QStringLiteral("/"), 5000),
              InstanceGuard::Outcome::HandedOver)
        << second.ErrorText().toStdString();
    EXPECT_TRUE(received.isEmpty());
    ASSERT_TRUE(processEventsUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QList<QStringList>{{QStringLiteral("/later.html")}});
}

TEST_F(InstanceGuardTest, CommandLinesReceivedBeforeTheCallbackAreKeptAndHandedOverInOrder)
{
    first = std::make_unique<InstanceGuard>(serverPath());
    ASSERT_EQ(first->Start({}, folder.path()), InstanceGuard::Outcome::FirstInstance);
    ASSERT_EQ(startOnOtherThread(serverPath(), {QStringLiteral("/one.html")}).outcome,
              InstanceGuard::Outcome::HandedOver);
    ASSERT_EQ(startOnOtherThread(serverPath(), {}).outcome, InstanceGuard::Outcome::HandedOver);
    ASSERT_TRUE(processEventsUntil([&] { return first->InstanceMessageText().size() == 2; }));
    EXPECT_EQ(first->InstanceMessageText(), (QList<QStringList>{{QStringLiteral("/one.html")}, {}}));

    first->SetInstanceCallback([this](const QStringList &strings) { received.append(strings); });
    ASSERT_TRUE(processEventsUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (QList<QStringList>{{QStringLiteral("/one.html")}, {}}));
    EXPECT_TRUE(first->InstanceMessageText().isEmpty());
}

// Command lines that arrive while a modal box is open wait until the box has closed and the code
// that opened it has acted on its answer, whichever way it closed; then they come in order. A box
// opened over the first one holds them too.
TEST_F(InstanceGuardTest, CommandLinesThatArriveWhileAModalBoxIsOpenWaitUntilItHasClosed)
{
    struct Case {
        const char *name;
        bool accept;
        bool boxOverTheBox;
    };
    const Case cases[] = {
        {"box accepted", true, false},
        {"box rejected", false, false},
        {"second box opened over the first", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        first.reset();
        startFirst();
        QList<QStringList> receivedInsideTheBox;
        QList<QStringList> waitingInsideTheBox;
        QList<QStringList> receivedWhenTheBoxReturned;
        QDialog box;
        QTimer::singleShot(0, &box, [&] {
            EXPECT_EQ(startOnOtherThread(serverPath(), {QStringLiteral("/one.html")}).outcome,
                      InstanceGuard::Outcome::HandedOver);
            EXPECT_EQ(startOnOtherThread(serverPath(), {QStringLiteral("/two.html")}).outcome,
                      InstanceGuard::Outcome::HandedOver);
            EXPECT_TRUE(processEventsUntil([&] { return first->InstanceMessageText().size() == 2; }));
            if (c.boxOverTheBox) {
                QDialog over(&box);
                QTimer::singleShot(0, &over, [&] { over.accept(); });
                over.exec();
                // The box under it is still open: the command lines go on waiting.
                QCoreApplication::processEvents();
            }
            receivedInsideTheBox = received;
            waitingInsideTheBox = first->InstanceMessageText();
            c.accept ? box.accept() : box.reject();
        });
        box.exec();
        receivedWhenTheBoxReturned = received;
        EXPECT_TRUE(receivedInsideTheBox.isEmpty());
        EXPECT_EQ(waitingInsideTheBox.size(), 2);
        EXPECT_TRUE(receivedWhenTheBoxReturned.isEmpty());
        ASSERT_TRUE(processEventsUntil([&] { return received.size() == 2; }));
        EXPECT_EQ(received, (QList<QStringList>{{QStringLiteral("/one.html")}, {QStringLiteral("/two.html")}}));
        EXPECT_TRUE(first->InstanceMessageText().isEmpty());
    }
}

// A command line that arrives while the callback is at work on an earlier one (which opened a box
// of its own) is handed over after that call has ended, not inside it.
TEST_F(InstanceGuardTest, ACommandLineArrivingDuringTheCallbackWaitsForItsEnd)
{
    first = std::make_unique<InstanceGuard>(serverPath());
    ASSERT_EQ(first->Start({}, folder.path()), InstanceGuard::Outcome::FirstInstance);
    QStringList order;
    first->SetInstanceCallback([&](const QStringList &strings) {
        order.append(QStringLiteral("begin ") + strings.value(0));
        if (strings.value(0) == QLatin1String("/one.html")) {
            QDialog box;
            QTimer::singleShot(0, &box, [&] {
                EXPECT_EQ(startOnOtherThread(serverPath(), {QStringLiteral("/two.html")}).outcome,
                          InstanceGuard::Outcome::HandedOver);
                EXPECT_TRUE(processEventsUntil([&] { return first->InstanceMessageText().size() == 1; }));
                box.accept();
            });
            box.exec();
            // Events served after the box, still inside this call, hand nothing over.
            QCoreApplication::processEvents();
        }
        order.append(QStringLiteral("end ") + strings.value(0));
    });
    ASSERT_EQ(startOnOtherThread(serverPath(), {QStringLiteral("/one.html")}).outcome,
              InstanceGuard::Outcome::HandedOver);
    ASSERT_TRUE(processEventsUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (QStringList{QStringLiteral("begin /one.html"), QStringLiteral("end /one.html"),
                                  QStringLiteral("begin /two.html"), QStringLiteral("end /two.html")}));
}

// A socket file left by an instance that ended without closing it: nobody answers there, so a new
// start takes the name over.
TEST_F(InstanceGuardTest, StaleSocketFileDoesNotStopANewFirstInstance)
{
    const QByteArray path = QFile::encodeName(serverPath());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(serverPath()));

    startFirst();
    EXPECT_EQ(startOnOtherThread(serverPath(), {QStringLiteral("/x.html")}).outcome,
              InstanceGuard::Outcome::HandedOver);
    ASSERT_TRUE(processEventsUntil([&] { return !received.isEmpty(); }));
}

TEST_F(InstanceGuardTest, ClosingTheFirstInstanceFreesTheName)
{
    startFirst();
    first.reset();
    EXPECT_FALSE(QFile::exists(serverPath()));
    InstanceGuard next(serverPath());
    EXPECT_EQ(next.Start({}, folder.path()), InstanceGuard::Outcome::FirstInstance);
}

// While another start holds the name lock (it is between "is anybody there?" and listening), a
// start waits for it, and gives up with a message when it does not finish in time.
TEST_F(InstanceGuardTest, NameLockHeldTooLongMakesTheStartFail)
{
    QLockFile held(serverPath() + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));
    InstanceGuard guard(serverPath());
    EXPECT_EQ(guard.Start({QStringLiteral("/a.html")}, QStringLiteral("/"), 200),
              InstanceGuard::Outcome::HandOverFailed);
    EXPECT_FALSE(guard.ErrorText().isEmpty());
    held.unlock();
    EXPECT_EQ(guard.Start({}, QStringLiteral("/"), 200), InstanceGuard::Outcome::FirstInstance);
}

TEST(InstanceGuardNames, AbsoluteArgumentsKeepEmptyOnesAndAbsoluteOnes)
{
    EXPECT_EQ(
        AbsoluteArguments({QStringLiteral("a.html"), QString(), QStringLiteral("/b.html"), QStringLiteral("d/c.html")},
                          QStringLiteral("/w")),
        (QStringList{QStringLiteral("/w/a.html"), QString(), QStringLiteral("/b.html"),
                     QStringLiteral("/w/d/c.html")}));
}

TEST(InstanceGuardNames, ServerNameIsScopedByTheUserFolderOnlyWhenOneIsChosen)
{
    const QString plain = InstanceServerName(QString());
    EXPECT_EQ(plain, QStringLiteral("velvorhtmleditor10"));
    const QString one = InstanceServerName(QStringLiteral("/tmp/home-one"));
    EXPECT_TRUE(one.startsWith(QStringLiteral("velvorhtmleditor10-")));
    EXPECT_NE(one, InstanceServerName(QStringLiteral("/tmp/home-two")));
    EXPECT_EQ(one, InstanceServerName(QStringLiteral("/tmp/home-one/")));
    EXPECT_EQ(one, InstanceServerName(QStringLiteral("/tmp/./home-one")));
}

TEST(InstanceGuardNames, SocketFolderIsTheRuntimeFolderOnlyWhenItIsPrivate)
{
    TempTree runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0700), 0);
    QString error;
    EXPECT_EQ(InstanceSocketFolder(runtime.path(), &error), runtime.path() + QLatin1Char('/'));

    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0755), 0);
    const QString fallback = InstanceSocketFolder(runtime.path(), &error);
    ASSERT_FALSE(fallback.isEmpty()) << error.toStdString();
    EXPECT_NE(fallback, runtime.path() + QLatin1Char('/'));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(fallback).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(info.st_uid, ::geteuid());
}
