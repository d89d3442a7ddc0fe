#pragma once
// One upload of a list of local files into one folder of an FTP server, run on a worker thread:
// connect, change to the folder (creating it when the user agrees), send the files from the last
// to the first, each HTML file compressed on the way when asked, then quit.
#include "publishing/compressor/HtmlCompressor.h"
#include "publishing/upload/FtpSession.h"

#include <QList>
#include <QStringList>

#include <memory>

class QTemporaryDir;

struct UploadRequest {
    QStringList files;    // full local paths
    QString remoteFolder; // empty: the folder the server starts in
    QString host;
    QString port = QStringLiteral("21"); // as typed in the profile
    QString user;
    QString password;
    bool passive = false;
    bool compressHtml = false;
};

enum class UploadStep { Connecting, Connected, MakingDirectory, FindingInitialDirectory, Transferring };

enum class UploadOutcome {
    Completed, // every file sent
    Failed,    // see UploadResult::error
    Declined,  // the folder was missing and the user chose not to create it
    Cancelled,
};

// The file that was on its way when the upload was cancelled, and what the server holds of it
// then, as the server itself says (its size of the file, asked over a new connection).
struct CancelledFile {
    enum class Holding {
        NothingSent, // the store command never went out: the server got nothing of the file
        Nothing,     // the server has no file of that name
        Part,
        Whole,
        Unknown, // the server could not be asked, or does not tell sizes
    };
    int index = -1;         // in the request's list; -1 when no file was on its way
    qint64 bytesToSend = 0; // what was being sent (the compressed copy's size when compressed)
    Holding holding = Holding::Unknown;
    qint64 serverBytes = -1; // Part and Whole: the file's size on the server
};

struct UploadResult {
    UploadOutcome outcome = UploadOutcome::Failed;
    QString error; // for Failed: what went wrong, shown after "Error "
    bool compressionOn = false;
    // Sizes of the HTML files that were sent compressed, before and after compression.
    qint64 originalHtmlBytes = 0;
    qint64 compressedHtmlBytes = 0;
    int filesSent = 0;
    // The listed sizes of the files the server confirmed (sent whole).
    qint64 confirmedBytes = 0;
    CancelledFile cancelledFile; // Cancelled: the file on its way, if any
};

// What a running job reports; called on the worker thread.
class UploadJobEvents
{
public:
    virtual ~UploadJobEvents() = default;
    virtual void stepChanged(UploadStep step, const QString &text) = 0;
    // index: the file's place in the request's list; fileText: its path, with " (Compressed)"
    // appended when a compressed copy is sent; bytesToSend: the size of what is sent.
    virtual void fileStarted(int index, const QString &fileText, qint64 bytesToSend) = 0;
    // Bytes of the current file sent, and those plus the listed sizes of the files already sent.
    virtual void bytesSent(qint64 fileBytes, qint64 overallBytes) = 0;
    virtual void logLine(const QString &line) = 0;
    // Waits for the user's answer; false for No and when the upload is cancelled meanwhile.
    virtual bool confirmCreateFolder(const QString &folder) = 0;
};

class UploadJob
{
public:
    // Checks everything that can be checked before connecting: every file can be opened (and
    // its size is taken), the port is a number from 1 to 65535, the server is a usable address,
    // no name, user name or password holds a line break. Returns the message for the first fault,
    // or empty.
    static QString Check(const UploadRequest &request, QList<qint64> *fileSizes);

    // fileSizes: as Check gave them.
    UploadJob(UploadRequest request, QList<qint64> fileSizes);
    ~UploadJob();

    UploadResult Run(UploadJobEvents &events);
    // Safe from any thread; never waits. The running step ends at once.
    void Cancel();
    bool IsCancelled() const;

private:
    FtpSession::Result sendFile(int index, qint64 finishedBytes, const QByteArray &folderPath, UploadJobEvents &events,
                                UploadResult &result);
    QString compressedCopy(const QString &source, UploadJobEvents &events, UploadResult &result);
    // Asks the server, over a new connection, what it holds of a file whose upload was cancelled.
    CancelledFile::Holding checkCancelledFile(const QByteArray &filePath, qint64 bytesSent, qint64 *serverBytes,
                                              UploadJobEvents &events);

    UploadRequest m_request;
    QList<qint64> m_fileSizes;
    FtpSession m_session;
    HtmlCompressor m_compressor;
    std::unique_ptr<QTemporaryDir> m_tempDir;
};
