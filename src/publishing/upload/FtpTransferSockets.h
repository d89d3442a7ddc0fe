#pragma once
// The sockets libcurl opens for one FTP session, seen from the system's side, for what libcurl
// cannot do by itself: keep the data that waits in the system small, tell how much of a file the
// server has acknowledged, and abort a file in mid-transfer so that the server keeps only a part.
// libcurl hands every socket it opens to Opened() (its socket-option callback) before using it;
// sockets are told apart by the order in which they come, and each one is known by its descriptor
// and its inode, so that a descriptor libcurl has closed (and the system may have given to another
// file since) is never touched.
#include <QByteArray>

#include <functional>

#include <sys/types.h>

class FtpTransferSockets
{
public:
    // The send buffer asked for each socket (the system doubles it for its own bookkeeping): how
    // much the server may still have to receive after the last byte is written (while the upload
    // waits for its confirmation), and what a slow server would otherwise keep receiving after
    // Cancel. It bounds one connection to about 1.3 MB a second over a line with a round trip of
    // 100 ms, ten times that at 10 ms.
    static constexpr int SendBufferBytes = 64 * 1024;
    // How long an abort waits for the server's answer to ABOR.
    static constexpr int AbortReplyWaitMs = 3000;

    // Sets the socket's options and takes note of it: within a file transfer, the last socket
    // opened is the data connection, and one opened before it there the control connection (when
    // libcurl had to connect again); outside one, every socket is the control connection.
    void Opened(int descriptor);
    // A file transfer starts or ends: the sockets opened meanwhile carry its data.
    void BeginTransfer();
    void EndTransfer();

    // What the control connection carried during the transfer: the store command going out, and
    // each of the server's final or preliminary replies (by their code). A file is open on the
    // server from the store command until the final reply that follows the server's 1xx.
    void StoreCommandSent();
    void ReplyReceived(int code);
    // The store command went out: the server may have begun the file (and cut any older one).
    bool StoreCommandWasSent() const { return m_storeSent; }

    // Of the bytes written to the data connection, those the server has acknowledged: written
    // minus what still waits in the socket's queue. Without an open data connection, written.
    qint64 Acknowledged(qint64 written) const;

    // Stops the file under way, if any: sends ABOR on the control connection and waits, within
    // AbortReplyWaitMs, for the server to answer it (so that the server itself ends the file as
    // aborted), then makes the data connection reset rather than end normally when it is closed:
    // what still waits in the system is dropped, and the server never takes the connection's end
    // for the end of the file. The file is under way from the store command until the server's
    // final reply to it, also once every byte was written and the data connection closed: the
    // system may still hold the file's end, and the server may not have read what it received.
    void AbortTransfer() const;

    // libcurl is about to close the socket. When it is the control connection of a file the
    // server has not answered yet (not aborted either), the server's final reply waiting on it is
    // read, within AbortReplyWaitMs, and returned: the file's data connection broke off, and a
    // server that refused the file (a full disk) says so there. Empty otherwise.
    QByteArray Closing(int descriptor);

    // The code of a server's final reply line ("226 Transfer complete."; the lines of a reply
    // continued over several read "226-..." but its last); 0 for any other line.
    static int ReplyCode(const QByteArray &line);

private:
    struct Socket {
        int descriptor = -1;
        ino_t inode = 0;
        // Still the socket noted: open, and not another file under the same descriptor.
        bool isOpen() const;
    };
    static Socket noted(int descriptor);
    // Reads the control connection, within AbortReplyWaitMs, up to the first final reply for
    // which done is true; returns that reply line, or empty.
    QByteArray readReplies(const std::function<bool(int code)> &done) const;

    Socket m_control;
    Socket m_data;
    bool m_inTransfer = false;
    bool m_storeSent = false;
    bool m_serverOpened = false; // the server's 1xx to the store command came
    bool m_serverEnded = false;  // and then its final reply
    mutable bool m_aborted = false; // ABOR went out for the file
};
