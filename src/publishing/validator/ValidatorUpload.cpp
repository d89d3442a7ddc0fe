/*
 * Posts one document file to the validation service and writes the reply page to a file, turning
 * each way a request can end into a Failure and its status text. start reads the document, makes
 * the network access on first use, posts the form and forwards upload progress as a percentage.
 * finished reads the reply's HTTP status and network error and emits either done() or failed().
 * abort marks the request as asked to stop, so that its cancellation is told apart from a transfer
 * that timed out.
 */
#include "publishing/validator/ValidatorUpload.h"

#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace Validator {

QString ServiceAddress()
{
    const QString address = Ini_Unit::IniReadString(Globals().IniPath, QStringLiteral("Validator"),
                                                    QStringLiteral("ServiceAddress"), QString());
    // An address of only blanks counts as none, and a configured address is used without its
    // surrounding blanks.
    return address.trimmed().isEmpty() ? DefaultServiceAddress : address.trimmed();
}

QString FailureText(Failure failure, int httpStatus)
{
    switch (failure) {
    case Failure::Aborted: return QStringLiteral("Connection aborted by user");
    case Failure::ConnectionLost: return QStringLiteral("Connection with remote host lost");
    case Failure::Unreachable: return QStringLiteral("Remote host Unreachable");
    case Failure::ReplyNotSaved: return QStringLiteral("The reply could not be saved");
    case Failure::DocumentUnreadable: return QStringLiteral("The document could not be read");
    case Failure::NetworkMissing:
        return QStringLiteral("The network library could not be loaded; nothing can be uploaded");
    case Failure::HttpError: break;
    }
    // Only 404 and 500 get a description; any other status is just its number, so 403 gives "HTTP
    // Error #403".
    if (httpStatus == 404)
        return QStringLiteral("HTTP Error #404: Document not found");
    if (httpStatus == 500)
        return QStringLiteral("HTTP Error #500: CGI script failed");
    return QStringLiteral("HTTP Error #") + QString::number(httpStatus);
}

} // namespace Validator

namespace {

// No reply in this long ends the upload as unreachable.
constexpr int TransferTimeoutMs = 60000;

} // namespace

ValidatorUpload::ValidatorUpload(QObject *parent) : QObject(parent)
{
}

ValidatorUpload::~ValidatorUpload()
{
    if (m_reply) {
        // Disconnecting first means that no Finished signal from the aborted reply reaches this
        // object while it is being destroyed.
        m_reply->disconnect(this);
        m_reply->Abort();
    }
}

void ValidatorUpload::start(const QString &documentFile, const QString &replyFile, const QString &serviceAddress)
{
    m_replyFile = replyFile;
    m_abortAsked = false;
    QByteArray bytes;
    if (!GeneralUtils::ReadFileText(documentFile, bytes)) {
        // The failure is queued with a zero timer, so failed() arrives after start() has returned,
        // as network failures do, and the caller's connections are already in place.
        QTimer::singleShot(0, this, [this] { fail(Validator::Failure::DocumentUnreadable); });
        return;
    }
    // The access is made once and kept for later uploads; when making it fails, the next start
    // tries again.
    if (!m_access)
        m_access = NetAccesses::Make(this);
    if (!m_access) {
        QTimer::singleShot(0, this, [this] { fail(Validator::Failure::NetworkMissing); });
        return;
    }
    NetFilePart filePart;
    filePart.fieldName = QStringLiteral("uploaded_file");
    // Only the base name goes out: the local folders are nobody else's business.
    filePart.fileName = QFileInfo(documentFile).fileName();
    // The name sits in quotes in the form part's header, so a double quote becomes an underscore:
    // a"b.html goes out as a_b.html.
    filePart.fileName.replace(QLatin1Char('"'), QLatin1Char('_'));
    filePart.contentType = QStringLiteral("text/html");
    filePart.body = bytes;

    NetRequest request;
    request.url = QUrl(serviceAddress);
    request.rawHeaders = {{"Accept", "*/*"}};
    request.userAgent = QStringLiteral("[-=WinHTTP demo=-]");
    request.transferTimeoutMs = TransferTimeoutMs;
    m_reply = m_access->PostFormFile(request, filePart);
    connect(m_reply, &NetReply::UploadProgress, this, [this](qint64 sent, qint64 total) {
        // An unknown or zero total sends no progress; 300 of 1200 bytes gives 25.
        if (total > 0)
            emit progress(int(sent * 100 / total));
    });
    connect(m_reply, &NetReply::Finished, this, &ValidatorUpload::finished);
}

void ValidatorUpload::abort()
{
    // With no reply under way there is nothing to stop, and no failed() follows.
    if (!m_reply)
        return;
    // Set before Abort, so that finished() reports Aborted instead of Unreachable for the
    // cancelled reply.
    m_abortAsked = true;
    m_reply->Abort();
}

void ValidatorUpload::finished()
{
    NetReply *reply = m_reply;
    // Clearing the member makes isRunning() false from here on; the reply is freed only later,
    // after this handler has read it.
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->StatusCode();
    // An HTTP error status takes precedence over any network error; 404 gives the "Document not
    // found" text.
    if (status >= 400)
        return fail(Validator::Failure::HttpError, status);
    switch (reply->NetError()) {
    case NetReply::Error::None: break;
    case NetReply::Error::Canceled: // also the end of a transfer that stayed silent
        return fail(m_abortAsked ? Validator::Failure::Aborted : Validator::Failure::Unreachable);
    case NetReply::Error::RemoteClosed: return fail(Validator::Failure::ConnectionLost);
    case NetReply::Error::Unreachable:
    case NetReply::Error::Other: return fail(Validator::Failure::Unreachable);
    }
    // Only a reply with no error gets this far; its body is written to the reply file.
    if (!GeneralUtils::WriteFileText(reply->ReadAll(), m_replyFile))
        return fail(Validator::Failure::ReplyNotSaved);
    // The bar is filled before done(), since the upload progress may have stopped short of 100.
    emit progress(100);
    emit done();
}

void ValidatorUpload::fail(Validator::Failure failure, int httpStatus)
{
    emit failed(failure, Validator::FailureText(failure, httpStatus));
}
