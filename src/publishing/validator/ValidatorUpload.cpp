#include "publishing/validator/ValidatorUpload.h"

#include "common/GeneralUtils.h"
#include "common/IniUnit.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace Validator {

QString ServiceAddress()
{
    const QString address = Ini_Unit::IniReadString(Globals().IniPath, QStringLiteral("Validator"),
                                                     QStringLiteral("ServiceAddress"), QString());
    return address.trimmed().isEmpty() ? DefaultServiceAddress : address.trimmed();
}

QString FailureText(Failure failure, int httpStatus)
{
    switch (failure) {
    case Failure::Aborted:
        return QStringLiteral("Connection aborted by user");
    case Failure::ConnectionLost:
        return QStringLiteral("Connection with remote host lost");
    case Failure::Unreachable:
        return QStringLiteral("Remote host Unreachable");
    case Failure::ReplyNotSaved:
        return QStringLiteral("The reply could not be saved");
    case Failure::DocumentUnreadable:
        return QStringLiteral("The document could not be read");
    case Failure::HttpError:
        break;
    }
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

ValidatorUpload::ValidatorUpload(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
}

ValidatorUpload::~ValidatorUpload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void ValidatorUpload::start(const QString &documentFile, const QString &replyFile, const QString &serviceAddress)
{
    m_replyFile = replyFile;
    m_abortAsked = false;
    QByteArray bytes;
    if (!GeneralUtils::ReadFileText(documentFile, bytes)) {
        QTimer::singleShot(0, this, [this] { fail(Validator::Failure::DocumentUnreadable); });
        return;
    }
    auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart filePart;
    // Only the base name goes out: the local folders are nobody else's business.
    QString fileName = QFileInfo(documentFile).fileName();
    fileName.replace(QLatin1Char('"'), QLatin1Char('_'));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"uploaded_file\"; filename=\"%1\"").arg(fileName));
    filePart.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    filePart.setBody(bytes);
    form->append(filePart);

    QNetworkRequest request{QUrl(serviceAddress)};
    request.setRawHeader("Accept", "*/*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("[-=WinHTTP demo=-]"));
    request.setTransferTimeout(TransferTimeoutMs);
    m_reply = m_manager->post(request, form);
    form->setParent(m_reply);
    connect(m_reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        if (total > 0)
            emit progress(int(sent * 100 / total));
    });
    connect(m_reply, &QNetworkReply::finished, this, &ValidatorUpload::finished);
}

void ValidatorUpload::abort()
{
    if (!m_reply)
        return;
    m_abortAsked = true;
    m_reply->abort();
}

void ValidatorUpload::finished()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 400)
        return fail(Validator::Failure::HttpError, status);
    switch (reply->error()) {
    case QNetworkReply::NoError:
        break;
    case QNetworkReply::OperationCanceledError: // also the end of a transfer that stayed silent
        return fail(m_abortAsked ? Validator::Failure::Aborted : Validator::Failure::Unreachable);
    case QNetworkReply::RemoteHostClosedError:
        return fail(Validator::Failure::ConnectionLost);
    default:
        return fail(Validator::Failure::Unreachable);
    }
    if (!GeneralUtils::WriteFileText(reply->readAll(), m_replyFile))
        return fail(Validator::Failure::ReplyNotSaved);
    emit progress(100);
    emit done();
}

void ValidatorUpload::fail(Validator::Failure failure, int httpStatus)
{
    emit failed(failure, Validator::FailureText(failure, httpStatus));
}
