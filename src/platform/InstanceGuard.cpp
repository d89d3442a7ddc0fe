#include "platform/InstanceGuard.h"

#include "common/ByteKeepingText.h"
#include "common/FileSaving.h"
#include "common/GeneralUtils.h"
#include "platform/AppPaths.h"
#include "platform/InstanceBlock.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLockFile>
#include <QMutex>
#include <QWidget>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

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
// How often a receiver without its wake-up handle looks for the request to stop.
constexpr int WakeLessPollMs = 100;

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

bool socketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray encoded = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (encoded.size() >= qsizetype(sizeof address.sun_path)) {
        errno = ENAMETOOLONG;
        return false;
    }
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// Waits until the socket can be read (or written); false when the deadline passes first.
bool waitFor(int socket, short events, const QDeadlineTimer &deadline)
{
    for (;;) {
        pollfd entry{socket, events, 0};
        const int ready = ::poll(&entry, 1, remainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// A socket connected to the listener at path, or -1 with errno set. While the listener's queue is
// full it tries again until the deadline.
int connectTo(const QString &path, const QDeadlineTimer &deadline)
{
    sockaddr_un address;
    if (!socketAddress(path, address))
        return -1;
    for (;;) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (socket < 0)
            return -1;
        if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0)
            return socket;
        const int error = errno;
        ::close(socket);
        if (error != EAGAIN || deadline.hasExpired()) {
            errno = error == EAGAIN ? ETIMEDOUT : error;
            return -1;
        }
        ::usleep(10000);
    }
}

// Writes all bytes; false (errno set) when the peer is gone or the deadline passes.
bool writeAll(int socket, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::send(socket, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (count > 0) {
            written += count;
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0 && errno != EAGAIN)
            return false;
        if (!waitFor(socket, POLLOUT, deadline)) {
            errno = ETIMEDOUT;
            return false;
        }
    }
    return true;
}

} // namespace

// The listening side, on a thread of its own: it takes each connection's block, answers it and,
// once the sender has confirmed, hands the strings to the given function. The thread starts
// before there is anything to listen on, since no thread can start while another thread loads a
// library; Listen gives it the listening socket.
class InstanceReceiver
{
public:
    using Delivery = std::function<void(const QStringList &)>;

    explicit InstanceReceiver(Delivery delivery)
        : m_delivery(std::move(delivery)), m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), m_thread([this] { run(); })
    {
    }

    // Ends the thread, closes every connection and the listening socket, and frees the name.
    ~InstanceReceiver()
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_stop = true;
        }
        wake();
        m_thread.join();
        if (m_wake >= 0)
            ::close(m_wake);
        if (m_listener >= 0) {
            ::close(m_listener);
            ::unlink(QFile::encodeName(m_path).constData());
        }
    }

    // Listens on path; the error text when the name cannot be taken.
    QString Listen(const QString &path)
    {
        sockaddr_un address;
        const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (listener < 0 || !socketAddress(path, address)
            || ::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::listen(listener, SOMAXCONN) != 0) {
            const int error = errno;
            if (listener >= 0)
                ::close(listener);
            return FileSaving::SystemErrorText(error);
        }
        {
            const QMutexLocker lock(&m_mutex);
            m_listener = listener;
            m_path = path;
        }
        wake();
        return {};
    }

private:
    struct Connection {
        int socket = -1;
        QByteArray received;
        std::optional<QStringList> strings; // the block, once complete and answered
        QDeadlineTimer idle;
    };

    void wake()
    {
        const quint64 one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
    }

    void run()
    {
        std::vector<Connection> connections;
        for (;;) {
            int listener = -1;
            {
                const QMutexLocker lock(&m_mutex);
                if (m_stop)
                    break;
                listener = m_listener;
            }
            std::vector<pollfd> entries{{m_wake, POLLIN, 0}, {listener, POLLIN, 0}};
            QDeadlineTimer next = QDeadlineTimer::Forever;
            for (const Connection &connection : connections) {
                entries.push_back({connection.socket, POLLIN, 0});
                next = std::min(next, connection.idle);
            }
            // Without its wake-up handle (none could be had) the thread looks for the stop request
            // now and then.
            int timeoutMs = next.isForever() ? -1 : remainingMs(next);
            if (m_wake < 0)
                timeoutMs = timeoutMs < 0 ? WakeLessPollMs : std::min(timeoutMs, WakeLessPollMs);
            const int ready = ::poll(entries.data(), entries.size(), timeoutMs);
            if (ready < 0 && errno != EINTR)
                break;
            if (entries[0].revents) {
                quint64 count = 0;
                [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
            }
            for (std::size_t index = 2; index < entries.size(); ++index)
                if (entries[index].revents)
                    receive(connections[index - 2]);
            if (listener >= 0 && entries[1].revents)
                accept(listener, connections);
            // Each connection ends in one place, whatever ends it: the sender closing it, a block
            // too long, or a sender that stops half-way or never confirms.
            for (Connection &connection : connections)
                if (connection.socket >= 0 && connection.idle.hasExpired())
                    drop(connection);
            connections.erase(std::remove_if(connections.begin(), connections.end(),
                                             [](const Connection &connection) { return connection.socket < 0; }),
                              connections.end());
        }
        for (Connection &connection : connections)
            drop(connection);
    }

    void accept(int listener, std::vector<Connection> &connections)
    {
        for (;;) {
            const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (socket < 0)
                return;
            connections.push_back({socket, {}, std::nullopt, QDeadlineTimer(ReceiverWaitMs)});
        }
    }

    void receive(Connection &connection)
    {
        char buffer[65536];
        const ssize_t count = ::recv(connection.socket, buffer, sizeof buffer, 0);
        if (count < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (count <= 0) {
            drop(connection);
            return;
        }
        if (connection.strings) {
            if (buffer[0] != Accepted)
                return;
            m_delivery(*connection.strings);
            drop(connection);
            return;
        }
        connection.received.append(buffer, count);
        if (connection.received.size() > MaxBlockBytes) {
            drop(connection);
            return;
        }
        const std::optional<QList<QByteArray>> block = InstanceBlock::Unpack(connection.received);
        if (!block)
            return;
        QStringList decoded;
        for (const QByteArray &bytes : *block)
            decoded.append(ByteKeepingText::DecodeFileName(bytes));
        connection.strings = decoded;
        // Answered at once; whatever the strings cause later (a message box, say) keeps neither
        // this sender nor the next one waiting.
        if (::send(connection.socket, &Accepted, 1, MSG_NOSIGNAL) != 1) {
            drop(connection);
            return;
        }
        connection.idle = QDeadlineTimer(ReceiverWaitMs);
    }

    static void drop(Connection &connection)
    {
        ::close(connection.socket);
        connection.socket = -1;
    }

    const Delivery m_delivery;
    QMutex m_mutex;
    bool m_stop = false;
    int m_listener = -1;
    QString m_path;
    const int m_wake;
    std::thread m_thread;
};

InstanceGuard::InstanceGuard(QString serverPath, QObject *parent) : QObject(parent), m_serverPath(std::move(serverPath))
{
}

// The receiver goes first, which frees the name.
InstanceGuard::~InstanceGuard() = default;

bool InstanceGuard::IsListening() const
{
    return m_listening;
}

InstanceGuard::Outcome InstanceGuard::Start(const QStringList &arguments, const QString &workingFolder, int timeoutMs)
{
    m_errorText.clear();
    // The lock covers "is anybody there? else listen", so two first starts racing each other end
    // with one server and one hand-over.
    QLockFile nameLock(m_serverPath + QStringLiteral(".lock"));
    if (!nameLock.tryLock(timeoutMs)) {
        if (nameLock.error() == QLockFile::LockFailedError) {
            m_errorText = QStringLiteral("another start of the program did not finish within %1 ms; "
                                         "the command line was not handed over")
                              .arg(timeoutMs);
            return Outcome::HandOverFailed;
        }
        m_errorText =
            QStringLiteral("cannot lock %1; running without the single-instance guard").arg(nameLock.fileName());
        return Outcome::Unguarded;
    }

    const int socket = connectTo(m_serverPath, QDeadlineTimer(timeoutMs));
    if (socket >= 0) {
        nameLock.unlock();
        const bool handedOver = handOver(socket, AbsoluteArguments(arguments, workingFolder), timeoutMs);
        ::close(socket);
        return handedOver ? Outcome::HandedOver : Outcome::HandOverFailed;
    }
    switch (errno) {
    case ENOENT: break;
    case ECONNREFUSED:
        // The socket file of an instance that ended without closing it: nobody listens there.
        ::unlink(QFile::encodeName(m_serverPath).constData());
        break;
    default:
        m_errorText = QStringLiteral("cannot reach the running instance (%1); the command line was not "
                                     "handed over")
                          .arg(FileSaving::SystemErrorText(errno));
        return Outcome::HandOverFailed;
    }
    if (!listen())
        return Outcome::Unguarded;
    return Outcome::FirstInstance;
}

bool InstanceGuard::handOver(int socket, const QStringList &arguments, int timeoutMs)
{
    QList<QByteArray> encoded;
    for (const QString &argument : arguments)
        encoded.append(ByteKeepingText::EncodeFileName(argument));
    const QDeadlineTimer deadline(timeoutMs);
    const auto closed = [this](int error) {
        m_errorText = QStringLiteral("the running instance closed the connection (%1); the command line "
                                     "was not handed over")
                          .arg(FileSaving::SystemErrorText(error));
        return false;
    };
    if (!writeAll(socket, InstanceBlock::Pack(encoded), deadline))
        return closed(errno);
    char answer = 0;
    ssize_t count = -1;
    while (count < 0 && waitFor(socket, POLLIN, deadline)) {
        count = ::recv(socket, &answer, 1, 0);
        if (count < 0 && errno != EAGAIN && errno != EINTR)
            return closed(errno);
    }
    if (count < 0) {
        m_errorText = QStringLiteral("the running instance did not answer within %1 ms; the command "
                                     "line was not handed over")
                          .arg(timeoutMs);
        return false;
    }
    if (count == 0)
        return closed(ECONNRESET);
    if (answer != Accepted) {
        m_errorText = QStringLiteral("the running instance refused the command line");
        return false;
    }
    if (!writeAll(socket, QByteArray(1, Accepted), deadline))
        return closed(errno);
    return true;
}

void InstanceGuard::StartReceiverThread()
{
    if (m_receiver)
        return;
    m_receiver = std::make_unique<InstanceReceiver>([this](const QStringList &strings) {
        QMetaObject::invokeMethod(
            this, [this, strings] { deliver(strings); }, Qt::QueuedConnection);
    });
}

bool InstanceGuard::listen()
{
    StartReceiverThread();
    const QString error = m_receiver->Listen(m_serverPath);
    if (!error.isEmpty()) {
        m_errorText = QStringLiteral("cannot listen on %1 (%2); running without the single-instance guard")
                          .arg(m_serverPath, error);
        m_receiver.reset();
        return false;
    }
    m_listening = true;
    return true;
}

void InstanceGuard::deliver(const QStringList &strings)
{
    m_pending.append(strings);
    handOverPending();
}

void InstanceGuard::handOverPending()
{
    while (m_callback && !m_pending.isEmpty() && !m_handingOver) {
        if (QWidget *box = QApplication::activeModalWidget()) {
            waitForBox(box);
            return;
        }
        const QStringList strings = m_pending.takeFirst();
        m_handingOver = true;
        try {
            m_callback(strings);
        } catch (const std::exception &error) {
            ShowMessage(QString::fromLocal8Bit(error.what()));
        }
        m_handingOver = false;
    }
}

void InstanceGuard::waitForBox(QWidget *box)
{
    if (m_box == box)
        return;
    if (m_box)
        m_box->removeEventFilter(this);
    m_box = box;
    box->installEventFilter(this);
    // A box destroyed while shown sends no hide report.
    connect(box, &QObject::destroyed, this, &InstanceGuard::handOverPending,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

bool InstanceGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::Hide) {
        m_box->removeEventFilter(this);
        m_box = nullptr;
        // Posted, not called: the box hides inside its own event loop, and the code that opened it
        // acts on its answer only after that loop has ended; the posted call comes after that.
        // Another box still open (one under it) is waited for the same way.
        QMetaObject::invokeMethod(this, &InstanceGuard::handOverPending, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void InstanceGuard::SetInstanceCallback(InstanceCallback callback)
{
    m_callback = std::move(callback);
    if (m_callback && !m_pending.isEmpty())
        QMetaObject::invokeMethod(this, &InstanceGuard::handOverPending, Qt::QueuedConnection);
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
