/*
 * Follows the control and data sockets that libcurl opens, and the server's replies during a file
 * store. With them the session can count the bytes the server has acknowledged, abort a store and
 * read the final reply libcurl left unread. BeginTransfer and EndTransfer bracket a store. Between
 * them, Opened, StoreCommandSent and ReplyReceived update the state that Acknowledged,
 * AbortTransfer and Closing read. A socket is noted with its inode, so a descriptor the system
 * reuses is not taken for the old socket.
 */
#include "publishing/upload/FtpTransferSockets.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <cerrno>

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>

int FtpTransferSockets::ReplyCode(const QByteArray &line)
{
    // Only the last line of a reply counts, as three characters or three and a space: "226 Done"
    // gives 226, while "226-more" and "abc" give 0.
    if (line.size() < 3 || (line.size() > 3 && line.at(3) != ' '))
        return 0;
    bool isNumber = false;
    const int code = line.left(3).toInt(&isNumber);
    return isNumber && code >= 100 ? code : 0;
}

FtpTransferSockets::Socket FtpTransferSockets::noted(int descriptor)
{
    struct stat status = {};
    if (fstat(descriptor, &status) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    return {descriptor, status.st_ino};
}

bool FtpTransferSockets::Socket::isOpen() const
{
    if (descriptor < 0)
        return false;
    struct stat status = {};
    // The inode check tells the noted socket apart from a later socket that reuses its closed
    // descriptor.
    return fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode) && status.st_ino == inode;
}

void FtpTransferSockets::Opened(int descriptor)
{
    const int sendBuffer = SendBufferBytes;
    setsockopt(descriptor, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    const Socket socket = noted(descriptor);
    if (!m_inTransfer) {
        m_control = socket;
        return;
    }
    // During a store, the first new socket is taken as data. When another opens while that one is
    // still open, the first was the control connection of a fresh login, and the newer socket
    // carries the file.
    if (m_data.isOpen())
        m_control = m_data;
    m_data = socket;
}

void FtpTransferSockets::BeginTransfer()
{
    m_inTransfer = true;
    m_aborted = false;
    m_data = {};
    m_storeSent = false;
    m_serverOpened = false;
    m_serverEnded = false;
}

void FtpTransferSockets::StoreCommandSent()
{
    if (m_inTransfer)
        m_storeSent = true;
}

void FtpTransferSockets::ReplyReceived(int code)
{
    if (!m_inTransfer || !m_storeSent)
        return;
    if (code >= 100 && code < 200)
        m_serverOpened = true;
    else if (code >= 200)
        m_serverEnded = true;
}

void FtpTransferSockets::EndTransfer()
{
    m_inTransfer = false;
    m_data = {};
}

qint64 FtpTransferSockets::Acknowledged(qint64 written) const
{
    int waiting = 0;
    // SIOCOUTQ counts the bytes the server has not yet acknowledged: 10,000 written with 3,000
    // still queued reports 7,000. Without an open data socket, the written count is returned as it
    // is.
    if (!m_data.isOpen() || ioctl(m_data.descriptor, SIOCOUTQ, &waiting) != 0)
        return written;
    return qMax<qint64>(0, written - waiting);
}

void FtpTransferSockets::AbortTransfer() const
{
    // Before the store command nothing of the file is on its way; after the server's final reply
    // the file is ended one way or the other.
    if (!m_inTransfer || !m_storeSent || (m_serverOpened && m_serverEnded))
        return;
    const bool dataOpen = m_data.isOpen();
    // ABOR goes out only on an open control socket that is not the data socket. m_aborted is set
    // before the send, so Closing does not read the replies a second time.
    if (m_control.isOpen() && (!dataOpen || m_control.descriptor != m_data.descriptor)) {
        static const char abort[] = "ABOR\r\n";
        m_aborted = true;
        // A 426 for the transfer it ended comes first, then the answer to ABOR itself (or, when
        // the file had just arrived whole, that transfer's 226). libcurl reads nothing more from
        // this connection, which it then closes.
        if (send(m_control.descriptor, abort, sizeof abort - 1, MSG_NOSIGNAL) == ssize_t(sizeof abort - 1))
            readReplies([](int code) { return code != 426; });
    }
    if (dataOpen) {
        // A linger of zero makes the data socket's close send a reset, not a normal end of data.
        const linger reset = {1, 0};
        setsockopt(m_data.descriptor, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    }
}

QByteArray FtpTransferSockets::Closing(int descriptor)
{
    // Reads only for the control socket of a store that is under way, when no final reply and no
    // abort has ended it.
    const bool awaited = m_inTransfer && m_storeSent && !m_serverEnded && !m_aborted;
    if (!awaited || descriptor != m_control.descriptor || !m_control.isOpen()
        || (m_data.isOpen() && m_data.descriptor == descriptor))
        return {};
    const QByteArray reply = readReplies([](int) { return true; });
    m_serverEnded = !reply.isEmpty();
    return reply;
}

QByteArray FtpTransferSockets::readReplies(const std::function<bool(int code)> &done) const
{
    const QDeadlineTimer deadline(AbortReplyWaitMs);
    QByteArray received;
    while (!deadline.hasExpired()) {
        pollfd control = {m_control.descriptor, POLLIN, 0};
        // Waits at least 1 ms, so a deadline about to expire still gets one poll. A timeout or
        // poll error gives empty.
        if (poll(&control, 1, int(qMax<qint64>(deadline.remainingTime(), 1))) <= 0)
            return {};
        char buffer[512];
        const ssize_t read = recv(m_control.descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
        if (read < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (read <= 0)
            return {};
        received.append(buffer, read);
        qsizetype end = 0;
        while ((end = received.indexOf('\n')) >= 0) {
            const QByteArray line = received.left(end).trimmed();
            received.remove(0, end + 1);
            const int code = ReplyCode(line);
            // Partial lines wait in received until their newline arrives. Only replies of 200 and
            // above go to done, so a 150 is skipped.
            if (code >= 200 && done(code))
                return line;
        }
    }
    return {};
}
