#pragma once
// One FTP connection driven through libcurl, for a worker thread: log in, change to (or create)
// a folder, store files, quit. Each call blocks its thread until the step ends; Cancel, from any
// thread, makes the running and every later step end at once with Cancelled. libcurl is loaded
// when the first session is made (CurlLibrary); without it every step fails with the reason.
// The login goes to libcurl as user name and password, never inside an address; of libcurl's
// protocol trace only the server's replies are read (to name what the server refused), so the
// password appears nowhere.
// Cancel in mid-file aborts the file (FtpTransferSockets::AbortTransfer) until the server has
// confirmed it, also once every byte has left the program; what the server then holds of it is
// for another session to ask (RemoteSize): the cancelled one sends nothing more.
#include <QByteArray>
#include <QString>

#include "publishing/upload/CurlLibrary.h"
#include "publishing/upload/FtpTransferSockets.h"

#include <atomic>
#include <functional>
#include <mutex>

class QIODevice;

class FtpSession
{
public:
    struct Login {
        QByteArray serverUrl; // "ftp://host:port" (FtpAddress::ServerUrl)
        QString user;
        QString password;
        bool passive = false;
    };

    enum class Status { Ok, FolderRefused, Cancelled, Failed };
    struct Result {
        Status status = Status::Ok;
        // The server's reply when it refused (as it worded it), else libcurl's description of the
        // failure, or why libcurl is missing.
        QString message;
        bool connectionLost = false; // the server broke the connection off (or went away)
        bool storeSent = false;      // Put: the store command went out (the server may have begun the file)
        bool ok() const { return status == Status::Ok; }
    };

    explicit FtpSession(Login login, CurlLibrary &curl = CurlLibrary::System());
    ~FtpSession();
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    // Connects and logs in.
    Result Connect();
    // Changes to the folder (FtpAddress::FolderPath); FolderRefused when the server refuses.
    // With createMissing, every missing level is made on the way.
    Result ChangeFolder(const QByteArray &folderPath, bool createMissing);
    // Stores size bytes read from source as folderPath + encodedName in binary mode; progress
    // receives the bytes the server has acknowledged so far (FtpTransferSockets::Acknowledged).
    // Only Ok means the server confirmed the whole file: a server that goes away may have
    // acknowledged bytes it never stored.
    Result Put(const QByteArray &folderPath, const QByteArray &encodedName, QIODevice &source, qint64 size,
               const std::function<void(qint64 sent)> &progress);
    // The size of the file folderPath + encodedName on the server, as its SIZE reply gives it:
    // -1 in *size when the server has no such file. Fails when the server cannot tell (a server
    // without SIZE) or cannot be reached within CheckTimeoutSeconds.
    Result RemoteSize(const QByteArray &filePath, qint64 *size);
    static constexpr long CheckTimeoutSeconds = 10;
    // Ends the connection politely (QUIT).
    void Quit();

    // Safe from any thread; never waits.
    void Cancel();
    bool IsCancelled() const { return m_cancelled.load(); }

private:
    Result perform(const QByteArray &url);
    int nextWaitMs(int &roundsWithoutWait) const;
    void prepare(const QByteArray &url);
    // Sets an option of the transfer handle; nothing without one.
    template <typename Value>
    void setOption(CURLoption option, Value value)
    {
        if (m_easy)
            m_curl->easy_setopt(m_easy, option, value);
    }
    // Aborts the file under way, once a step, when the step is cancelled.
    void abortOnce();
    QString failureText(CURLcode code) const;
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
    static size_t onRead(char *buffer, size_t size, size_t count, void *self);
    static int onSocketOpened(void *self, curl_socket_t socket, curlsocktype purpose);
    static int onTrace(CURL *, curl_infotype type, char *data, size_t size, void *self);
    static int onSocketClosing(void *self, curl_socket_t socket);

    Login m_login;
    const CurlFunctions *m_curl = nullptr; // null when libcurl could not be loaded
    QString m_startError;                  // why the handles are missing
    CURL *m_easy = nullptr;
    CURLM *m_multi = nullptr; // guarded by m_multiMutex against Cancel's wake-up call
    std::mutex m_multiMutex;
    std::atomic<bool> m_cancelled{false};
    char m_errorText[CURL_ERROR_SIZE] = {};
    QIODevice *m_source = nullptr;
    std::function<void(qint64)> m_progress;
    qint64 m_reported = -1;
    FtpTransferSockets m_sockets;
    bool m_aborted = false;
    QByteArray m_lastReply; // the server's last final reply line in the running step
    QByteArray m_sizeReply; // its last reply to SIZE (213) in the running step
    CURLcode m_lastCode = CURLE_OK;
};
