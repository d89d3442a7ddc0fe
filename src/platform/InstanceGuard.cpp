#include "platform/InstanceGuard.h"

#include "common/ByteKeepingText.h"
#include "common/GeneralUtils.h"
#include "platform/AppPaths.h"
#include "platform/InstanceBlock.h"
#include "platform/PromptService.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

const QString BaseServerName = QStringLiteral("velvorhtmleditor10");
// A command line longer than this is not a command line; the connection is dropped.
constexpr qsizetype MaxBlockBytes = 16 * 1024 * 1024;
// The exchange: the sender writes the block; the receiver answers Accepted at once; the sender
// confirms with Accepted that it took the answer, and only then does the receiver act. A sender
// that gave up waiting (and said so) closes without confirming, so its command line is not acted
// upon later, when a stalled instance comes back to life.
constexpr char Accepted = 1;
// How long the receiver waits for a whole block, and then for the confirmation.
constexpr int ReceiverWaitMs = 2 * InstanceGuard::HandOverTimeoutMs;

bool isPrivateFolder(const QString &folder)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

int remainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<int>(qMax<qint64>(0, deadline.remainingTime()));
}

} // namespace

// The listening side, on the receiver thread: it takes each connection's block, answers it and,
// once the sender has confirmed, hands the strings to the given function.
class InstanceReceiver : public QObject
{
public:
    using Delivery = std::function<void(const QStringList &)>;
    explicit InstanceReceiver(Delivery delivery) : m_delivery(std::move(delivery)) {}

    // Runs on the receiver thread; the error text when the name cannot be taken.
    QString listen(const QString &serverPath)
    {
        m_server = new QLocalServer(this);
        if (!m_server->listen(serverPath))
            return m_server->errorString();
        connect(m_server, &QLocalServer::newConnection, this, &InstanceReceiver::acceptConnections);
        return {};
    }

private:
    void acceptConnections()
    {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            receiveFrom(socket);
    }

    // Each connection ends in one place, whatever ends it: the sender closing it, a block too
    // long, or a sender that stops half-way or never confirms.
    void receiveFrom(QLocalSocket *socket)
    {
        auto drop = [socket] {
            socket->disconnect();
            socket->abort();
            socket->deleteLater();
        };
        connect(socket, &QLocalSocket::disconnected, socket, drop);
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->setInterval(ReceiverWaitMs);
        connect(idle, &QTimer::timeout, socket, drop);
        idle->start();

        auto received = std::make_shared<QByteArray>();
        auto strings = std::make_shared<std::optional<QStringList>>();
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket, idle, received, strings, drop] {
            if (*strings) {
                char confirmation = 0;
                if (!socket->getChar(&confirmation) || confirmation != Accepted)
                    return;
                m_delivery(**strings);
                drop();
                return;
            }
            received->append(socket->readAll());
            if (received->size() > MaxBlockBytes) {
                drop();
                return;
            }
            const std::optional<QList<QByteArray>> block = InstanceBlock::Unpack(*received);
            if (!block)
                return;
            QStringList decoded;
            for (const QByteArray &bytes : *block)
                decoded.append(ByteKeepingText::DecodeFileName(bytes));
            *strings = decoded;
            // Answered at once; whatever the strings cause later (a message box, say) keeps
            // neither this sender nor the next one waiting.
            socket->putChar(Accepted);
            socket->flush();
            idle->start();
        });
    }

    Delivery m_delivery;
    QLocalServer *m_server = nullptr;
};

InstanceGuard::InstanceGuard(QString serverPath, QObject *parent)
    : QObject(parent)
    , m_serverPath(std::move(serverPath))
{
}

InstanceGuard::~InstanceGuard()
{
    // The receiver and its server go with the thread's end, which frees the name.
    if (m_thread) {
        m_thread->quit();
        m_thread->wait();
    }
}

bool InstanceGuard::IsListening() const
{
    return m_listening;
}

InstanceGuard::Outcome InstanceGuard::Start(const QStringList &arguments, const QString &workingFolder,
                                            int timeoutMs)
{
    m_errorText.clear();
    // The lock covers "is anybody there? else listen", so two first starts racing each other end
    // with one server and one hand-over.
    QLockFile nameLock(m_serverPath + QStringLiteral(".lock"));
    if (!nameLock.tryLock(timeoutMs)) {
        if (nameLock.error() == QLockFile::LockFailedError) {
            m_errorText = QStringLiteral("another start of the program did not finish within %1 ms; "
                                         "the command line was not handed over").arg(timeoutMs);
            return Outcome::HandOverFailed;
        }
        m_errorText = QStringLiteral("cannot lock %1; running without the single-instance guard")
                          .arg(nameLock.fileName());
        return Outcome::Unguarded;
    }

    QLocalSocket socket;
    socket.connectToServer(m_serverPath);
    if (socket.waitForConnected(timeoutMs)) {
        nameLock.unlock();
        return handOver(socket, AbsoluteArguments(arguments, workingFolder), timeoutMs)
                   ? Outcome::HandedOver
                   : Outcome::HandOverFailed;
    }
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError:
        break;
    case QLocalSocket::ConnectionRefusedError:
        // The socket file of an instance that ended without closing it: nobody listens there.
        QLocalServer::removeServer(m_serverPath);
        break;
    default:
        m_errorText = QStringLiteral("cannot reach the running instance (%1); the command line was not "
                                     "handed over").arg(socket.errorString());
        return Outcome::HandOverFailed;
    }
    if (!listen())
        return Outcome::Unguarded;
    return Outcome::FirstInstance;
}

bool InstanceGuard::handOver(QLocalSocket &socket, const QStringList &arguments, int timeoutMs)
{
    QList<QByteArray> encoded;
    for (const QString &argument : arguments)
        encoded.append(ByteKeepingText::EncodeFileName(argument));
    const QDeadlineTimer deadline(timeoutMs);
    socket.write(InstanceBlock::Pack(encoded));
    bool sent = true;
    while (sent && socket.bytesToWrite() > 0)
        sent = socket.waitForBytesWritten(remainingMs(deadline));
    bool answered = sent;
    while (answered && socket.bytesAvailable() < 1)
        answered = socket.waitForReadyRead(remainingMs(deadline));
    char answer = 0;
    if (!answered || !socket.getChar(&answer)) {
        m_errorText = deadline.hasExpired()
                          ? QStringLiteral("the running instance did not answer within %1 ms; the command "
                                           "line was not handed over").arg(timeoutMs)
                          : QStringLiteral("the running instance closed the connection (%1); the command "
                                           "line was not handed over").arg(socket.errorString());
        return false;
    }
    if (answer != Accepted) {
        m_errorText = QStringLiteral("the running instance refused the command line");
        return false;
    }
    socket.putChar(Accepted);
    socket.flush();
    if (socket.bytesToWrite() > 0) {
        m_errorText = QStringLiteral("the running instance closed the connection (%1); the command line "
                                     "was not handed over").arg(socket.errorString());
        return false;
    }
    socket.disconnectFromServer();
    return true;
}

void InstanceGuard::StartReceiverThread()
{
    if (m_thread)
        return;
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("InstanceReceiver"));
    m_receiver = new InstanceReceiver([this](const QStringList &strings) {
        QMetaObject::invokeMethod(this, [this, strings] { deliver(strings); }, Qt::QueuedConnection);
    });
    m_receiver->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_receiver, &QObject::deleteLater);
    m_thread->start();
}

bool InstanceGuard::listen()
{
    StartReceiverThread();
    QString error;
    QMetaObject::invokeMethod(m_receiver, [&] { error = m_receiver->listen(m_serverPath); },
                              Qt::BlockingQueuedConnection);
    if (!error.isEmpty()) {
        m_errorText = QStringLiteral("cannot listen on %1 (%2); running without the single-instance guard")
                          .arg(m_serverPath, error);
        m_thread->quit();
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_receiver = nullptr;
        return false;
    }
    m_listening = true;
    return true;
}

void InstanceGuard::deliver(const QStringList &strings)
{
    if (!m_callback) {
        m_pending.append(strings);
        return;
    }
    try {
        m_callback(strings);
    } catch (const std::exception &error) {
        ShowMessage(QString::fromLocal8Bit(error.what()));
    }
}

void InstanceGuard::SetInstanceCallback(InstanceCallback callback)
{
    m_callback = std::move(callback);
    if (!m_callback)
        return;
    const QList<QStringList> pending = std::exchange(m_pending, {});
    for (const QStringList &strings : pending)
        QMetaObject::invokeMethod(this, [this, strings] { deliver(strings); }, Qt::QueuedConnection);
}

QStringList AbsoluteArguments(const QStringList &arguments, const QString &workingFolder)
{
    const QDir base(workingFolder);
    QStringList absolute;
    for (const QString &argument : arguments)
        absolute.append(argument.isEmpty() ? argument : base.absoluteFilePath(argument));
    return absolute;
}

QString InstanceServerName(const QString &velvorHome)
{
    if (velvorHome.isEmpty())
        return BaseServerName;
    const QString userFolder = ResolveUserFolder({}, velvorHome, {}, {});
    const QByteArray hash = QCryptographicHash::hash(userFolder.toUtf8(), QCryptographicHash::Sha1).toHex();
    return BaseServerName + QLatin1Char('-') + QString::fromLatin1(hash.left(12));
}

QString InstanceSocketFolder(const QString &xdgRuntimeDir, QString *error)
{
    using GeneralUtils::AddTrailingBackslash;
    if (!xdgRuntimeDir.isEmpty() && isPrivateFolder(xdgRuntimeDir))
        return AddTrailingBackslash(xdgRuntimeDir);
    const QString fallback = QStringLiteral("/tmp/%1-%2/").arg(BaseServerName).arg(::getuid());
    if (::mkdir(QFile::encodeName(fallback).constData(), 0700) != 0 && errno != EEXIST) {
        if (error)
            *error = QStringLiteral("cannot create %1: %2").arg(fallback, QString::fromLocal8Bit(strerror(errno)));
        return {};
    }
    if (!isPrivateFolder(fallback)) {
        if (error)
            *error = QStringLiteral("%1 is not a folder private to this user").arg(fallback);
        return {};
    }
    return fallback;
}

QString DefaultInstanceServerPath(QString *error)
{
    const QString folder = InstanceSocketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"), error);
    if (folder.isEmpty())
        return {};
    return folder + InstanceServerName(qEnvironmentVariable("VELVOR_HOME"));
}
