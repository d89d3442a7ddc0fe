#pragma once
// One FTP connection driven through libcurl, for a worker thread: log in, change to (or create)
// a folder, store files, quit. Each call blocks its thread until the step ends; Cancel, from any
// thread, makes the running and every later step end at once with Cancelled. libcurl is loaded
// when the first session is made (CurlLibrary); without it every step fails with the reason.
// The login goes to libcurl as user name and password, never inside an address, and libcurl's
// own protocol trace stays off, so the password appears nowhere.
#include <QByteArray>
#include <QString>

#include "publishing/upload/CurlLibrary.h"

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
        QString message; // libcurl's description of the failure, or why libcurl is missing
        bool connectionLost = false; // the server broke the connection off (or went away)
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
    // receives the bytes sent so far. Only Ok means the server confirmed the whole file: bytes
    // sent are bytes handed to the network, which a server that goes away never receives.
    Result Put(const QByteArray &folderPath, const QByteArray &encodedName, QIODevice &source, qint64 size,
               const std::function<void(qint64 sent)> &progress);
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
    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded);
    static size_t onRead(char *buffer, size_t size, size_t count, void *self);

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
};
