/*
 * Checks an upload request and runs it on one FtpSession, reporting each step through
 * UploadJobEvents. The run connects, enters the remote folder (or creates it when the user
 * agrees), then sends the files from the last listed to the first. HTML files may first be
 * compressed into a copy in a private temporary folder. When a file is cancelled after its store
 * command went out, a second session asks the server for the file's size to tell whether it holds
 * all of it, a part or nothing. Cancel comes from the engine's thread while Run works on the
 * worker's; both go through the session's cancel state.
 */
#include "publishing/upload/UploadJob.h"

#include "common/XRFiles.h"
#include "publishing/profiles/ServerProfiles.h"
#include "publishing/upload/FtpAddress.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

FtpSession::Login loginOf(const UploadRequest &request)
{
    // ParsePort returns 0 for a port that is not valid, which Check rejects before any job is
    // made.
    return {FtpAddress::ServerUrl(request.host, FtpAddress::ParsePort(request.port)), request.user, request.password,
            request.passive};
}

// The passes the upload runs: nothing that changes attribute values or block structure.
void configureForUpload(HtmlCompressor &compressor)
{
    compressor.SimpleTags = true;
    compressor.Center = false;
    compressor.InvCommas = false;
    compressor.Spaces = true;
    compressor.Returns = true;
    compressor.AllReturns = true;
    compressor.Webbots = true;
    compressor.BlockquoteToUl = false;
}

QString cannotOpen(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot open file \"%1\". %2").arg(path, reason);
}

QString withoutLineBreaks(QString name)
{
    // The name is shown on one line in the error message.
    return name.replace(u'\r', u' ').replace(u'\n', u' ');
}

} // namespace

QString UploadJob::Check(const UploadRequest &request, QList<qint64> *fileSizes)
{
    QList<qint64> sizes;
    // Each file is checked in turn and the first fault is returned; *fileSizes is filled only when
    // every check passes.
    for (const QString &path : request.files) {
        if (FtpAddress::HasLineBreak(QFileInfo(path).fileName()))
            return QStringLiteral("The file name \"%1\" contains a line break.").arg(withoutLineBreaks(path));
        QFile file(path);
        // A folder is reported with its own reason rather than whatever error opening it would
        // give.
        if (QFileInfo(path).isDir())
            return cannotOpen(path, QStringLiteral("It is a folder."));
        if (!file.open(QIODevice::ReadOnly))
            return cannotOpen(path, file.errorString());
        // These sizes of the original files are what the engine sums for the total and what
        // confirmedBytes adds up, even for files that are sent compressed.
        sizes << file.size();
    }
    if (FtpAddress::ParsePort(request.port) == 0)
        return QStringLiteral("The port \"%1\" is not a number from 1 to 65535.").arg(request.port);
    if (FtpAddress::UrlHost(request.host).isEmpty())
        return QStringLiteral("The server address \"%1\" is not valid.").arg(request.host);
    const QString loginFault = ServerProfiles::LoginFault(request.user, request.password);
    if (!loginFault.isEmpty())
        return loginFault;
    if (FtpAddress::HasLineBreak(request.remoteFolder))
        return QStringLiteral("The remote folder \"%1\" contains a line break.")
            .arg(withoutLineBreaks(request.remoteFolder));
    if (fileSizes)
        *fileSizes = sizes;
    return {};
}

UploadJob::UploadJob(UploadRequest request, QList<qint64> fileSizes)
    : m_request(std::move(request)), m_fileSizes(std::move(fileSizes)), m_session(loginOf(m_request))
{
    configureForUpload(m_compressor);
}

UploadJob::~UploadJob() = default;

void UploadJob::Cancel()
{
    m_session.Cancel();
}

bool UploadJob::IsCancelled() const
{
    return m_session.IsCancelled();
}

UploadResult UploadJob::Run(UploadJobEvents &events)
{
    UploadResult result;
    result.compressionOn = m_request.compressHtml;
    // A step that failed after a cancel still counts as Cancelled, because the cancel flag is
    // checked as well as the status. The session is quit on every path out of Run.
    auto stop = [&](const FtpSession::Result &step) {
        if (step.status == FtpSession::Status::Cancelled || IsCancelled()) {
            result.outcome = UploadOutcome::Cancelled;
            events.logLine(QStringLiteral("Cancelled."));
        } else {
            result.outcome = UploadOutcome::Failed;
            result.error = step.message;
            events.logLine(QStringLiteral("Error ") + step.message);
        }
        m_session.Quit();
        return result;
    };

    const QString host = m_request.host.trimmed();
    events.stepChanged(UploadStep::Connecting, QStringLiteral("Connecting to ") + host + QStringLiteral("..."));
    events.logLine(QStringLiteral("Connecting to %1, port %2, as \"%3\", %4 mode.")
                       .arg(host)
                       .arg(FtpAddress::ParsePort(m_request.port))
                       .arg(m_request.user, m_request.passive ? QStringLiteral("passive") : QStringLiteral("active")));
    FtpSession::Result step = m_session.Connect();
    if (!step.ok())
        return stop(step);
    events.stepChanged(UploadStep::Connected, QStringLiteral("Connected to ") + host + QStringLiteral("..."));

    const QByteArray folderPath = FtpAddress::FolderPath(m_request.remoteFolder);
    // With no folder given, files go into the folder the server starts in, and no folder command
    // is sent.
    if (!m_request.remoteFolder.isEmpty()) {
        step = m_session.ChangeFolder(folderPath, false);
        // Only a refused folder leads to the question; any other failure stops the run below.
        if (step.status == FtpSession::Status::FolderRefused) {
            events.logLine(QStringLiteral("Cannot change to the folder \"%1\".").arg(m_request.remoteFolder));
            if (!events.confirmCreateFolder(m_request.remoteFolder)) {
                // confirmCreateFolder also returns false on a cancel; the flag tells a cancel
                // apart from the user's No.
                if (IsCancelled())
                    return stop({FtpSession::Status::Cancelled, {}});
                m_session.Quit();
                result.outcome = UploadOutcome::Declined;
                return result;
            }
            events.stepChanged(UploadStep::MakingDirectory, QStringLiteral("Making Directory..."));
            step = m_session.ChangeFolder(folderPath, true);
        }
        if (!step.ok())
            return stop(step);
    }
    events.stepChanged(UploadStep::FindingInitialDirectory, QStringLiteral("Finding Initial Directory..."));
    events.stepChanged(UploadStep::Transferring, QStringLiteral("Transferring..."));

    qint64 finishedBytes = 0;
    // Files go from last to first. finishedBytes is the sum of the sizes of the files already
    // sent. Example: sizes [10, 20, 30] give 0 before index 2, 30 before index 1 and 50 before
    // index 0.
    for (qsizetype index = m_request.files.size() - 1; index >= 0; --index) {
        // The first pass, for the last file, adds nothing, since no file has been sent yet.
        if (index + 1 < m_request.files.size())
            finishedBytes += m_fileSizes.value(index + 1);
        step = sendFile(int(index), finishedBytes, folderPath, events, result);
        if (!step.ok())
            return stop(step);
    }
    m_session.Quit();
    events.logLine(QStringLiteral("Transfer Completed."));
    result.outcome = UploadOutcome::Completed;
    return result;
}

FtpSession::Result UploadJob::sendFile(int index, qint64 finishedBytes, const QByteArray &folderPath,
                                       UploadJobEvents &events, UploadResult &result)
{
    const QString source = m_request.files.at(index);
    QString localPath = source;
    QString fileText = source;
    // The extension must be .html or .htm exactly: a plain substring test of the list would also
    // compress .h and .ht files and damage them on the server.
    if (m_request.compressHtml && XRFiles::ExtensionInList(source, QStringLiteral("*.html;*.htm;"))) {
        // An empty path means the copy failed, and the original file is sent.
        const QString copy = compressedCopy(source, events, result);
        if (!copy.isEmpty()) {
            localPath = copy;
            fileText += QStringLiteral(" (Compressed)");
        }
    }
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return {FtpSession::Status::Failed, cannotOpen(source, file.errorString())};
    const qint64 size = file.size();
    // When the file was compressed, size is the size of the copy, which is what goes over the
    // wire.
    events.fileStarted(index, fileText, size);
    const QString remoteName = QFileInfo(source).fileName();
    const FtpSession::Result sent = m_session.Put(
        folderPath, FtpAddress::EncodedFileName(remoteName), file, size,
        [&](qint64 bytes) { events.bytesSent(bytes, bytes + finishedBytes); });
    if (sent.ok()) {
        ++result.filesSent;
        // The original size from Check is counted, keeping confirmedBytes in the same units as the
        // engine's total.
        result.confirmedBytes += m_fileSizes.value(index);
        events.logLine(QStringLiteral("Sent %1 as \"%2\" (%3 bytes).").arg(fileText, remoteName).arg(size));
    } else if (sent.status == FtpSession::Status::Cancelled) {
        CancelledFile &cancelled = result.cancelledFile;
        cancelled.index = index;
        cancelled.bytesToSend = size;
        // Only after the store command went out can the server hold anything of the file, so only
        // then is it asked.
        cancelled.holding = sent.storeSent ? checkCancelledFile(folderPath + FtpAddress::EncodedFileName(remoteName),
                                                                size, &cancelled.serverBytes, events)
                                           : CancelledFile::Holding::NothingSent;
    }
    return sent;
}

CancelledFile::Holding UploadJob::checkCancelledFile(const QByteArray &filePath, qint64 bytesSent, qint64 *serverBytes,
                                                     UploadJobEvents &events)
{
    events.logLine(QStringLiteral("Asking the server what it holds of the cancelled file."));
    // A separate session with the same login is used, since m_session was the one cancelled.
    FtpSession check(loginOf(m_request));
    const FtpSession::Result asked = check.RemoteSize(filePath, serverBytes);
    if (!asked.ok()) {
        events.logLine(QStringLiteral("The server could not be asked: ") + asked.message);
        *serverBytes = -1;
        return CancelledFile::Holding::Unknown;
    }
    events.logLine(
        QStringLiteral("The server holds %1 of its %2 bytes.").arg(qMax<qint64>(*serverBytes, 0)).arg(bytesSent));
    // A negative size from a successful ask is taken as no file on the server; the log line above
    // shows it as 0.
    if (*serverBytes < 0)
        return CancelledFile::Holding::Nothing;
    // Example: with 1000 bytes to send, a server size of 1000 gives Whole and a size of 400 gives
    // Part.
    return *serverBytes == bytesSent ? CancelledFile::Holding::Whole : CancelledFile::Holding::Part;
}

// Compresses the file into the job's private temporary file and returns its path; empty when
// the file cannot be compressed, in which case it is sent as it is and counted nowhere.
QString UploadJob::compressedCopy(const QString &source, UploadJobEvents &events, UploadResult &result)
{
    // The temporary folder is created at the first compression and kept for the job; every
    // compressed file reuses the same name inside it, overwriting the previous copy.
    if (!m_tempDir)
        m_tempDir = std::make_unique<QTemporaryDir>();
    // If the temporary folder is not valid, the path is empty and the file is sent uncompressed.
    const QString copy = m_tempDir->isValid() ? m_tempDir->filePath(QStringLiteral("~~comp.tmp")) : QString();
    if (!copy.isEmpty() && m_compressor.LoadFromFile(source)) {
        m_compressor.Compress();
        if (m_compressor.SaveToFile(copy)) {
            result.originalHtmlBytes += m_compressor.InputSize();
            result.compressedHtmlBytes += m_compressor.OutputSize();
            events.logLine(QStringLiteral("Compressed %1 from %2 to %3 bytes.")
                               .arg(source)
                               .arg(m_compressor.InputSize())
                               .arg(m_compressor.OutputSize()));
            return copy;
        }
    }
    events.logLine(QStringLiteral("Could not compress %1; it is sent as it is.").arg(source));
    return {};
}
