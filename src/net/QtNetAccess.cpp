/*
 * Implements the program's network interfaces on Qt Network. QtNetAccess owns one
 * QNetworkAccessManager, turns each NetRequest into a QNetworkRequest, and wraps each reply it
 * starts in a QtNetReply. The wrapper forwards the Qt signals and answers status, header and error
 * queries from the wrapped reply. RegisterQtNetAccess hands this transport's factory to
 * NetAccesses.
 */
#include "net/QtNetAccess.h"

#include "platform/net/NetAccess.h"

#include <QAuthenticator>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Folds Qt's many error codes into the few NetReply categories: failures to reach or talk to the
// host or proxy count as Unreachable, and any code not listed falls to Other.
NetReply::Error errorOf(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError: return NetReply::Error::None;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError: return NetReply::Error::Unreachable;
    case QNetworkReply::OperationCanceledError: return NetReply::Error::Canceled;
    case QNetworkReply::RemoteHostClosedError: return NetReply::Error::RemoteClosed;
    default: return NetReply::Error::Other;
    }
}

// Holds the Qt reply as its child and passes its signals on.
class QtNetReply : public NetReply
{
public:
    QtNetReply(QNetworkReply *reply, QObject *parent) : NetReply(parent), m_reply(reply)
    {
        // Reparenting makes the Qt reply a child of this wrapper, so deleting the wrapper also
        // deletes the reply.
        reply->setParent(this);
        connect(reply, &QNetworkReply::metaDataChanged, this, &NetReply::MetaDataChanged);
        connect(reply, &QNetworkReply::readyRead, this, &NetReply::ReadyRead);
        connect(reply, &QNetworkReply::downloadProgress, this, &NetReply::DownloadProgress);
        connect(reply, &QNetworkReply::uploadProgress, this, &NetReply::UploadProgress);
        connect(reply, &QNetworkReply::redirected, this, &NetReply::Redirected);
        connect(reply, &QNetworkReply::finished, this, &NetReply::Finished);
    }

    // The status attribute is empty until headers arrive or for a non-HTTP reply, and then
    // converts to 0.
    int StatusCode() const override { return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    bool HasRawHeader(const QByteArray &name) const override { return m_reply->hasRawHeader(name); }
    QByteArray RawHeader(const QByteArray &name) const override { return m_reply->rawHeader(name); }
    QString ContentType() const override { return m_reply->header(QNetworkRequest::ContentTypeHeader).toString(); }
    // Without a Content-Length header the empty variant converts to 0, so 0 can also mean an
    // unknown length.
    qint64 ContentLength() const override { return m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(); }
    QDateTime LastModified() const override
    {
        return m_reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
    }
    QByteArray ReadAll() override { return m_reply->readAll(); }
    void Abort() override { m_reply->abort(); }
    Error NetError() const override { return errorOf(m_reply->error()); }

private:
    QNetworkReply *m_reply;
};

class QtNetAccess : public NetAccess
{
public:
    explicit QtNetAccess(QObject *parent) : NetAccess(parent), m_manager(new QNetworkAccessManager(this))
    {
        // Redirects are followed unless they lower security, such as from HTTPS to HTTP.
        m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        connect(m_manager, &QNetworkAccessManager::authenticationRequired, this,
                [this](QNetworkReply *, QAuthenticator *authenticator) {
                    emit AuthenticationRequired(authenticator->realm());
                });
    }

    void SetProxy(const QString &host, quint16 port, const QString &user, const QString &password) override
    {
        // An empty host returns to the application-wide default proxy rather than switching
        // proxying off; user and password are only used with an explicit host.
        if (host.isEmpty())
            m_manager->setProxy(QNetworkProxy(QNetworkProxy::DefaultProxy));
        else
            m_manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, host, port, user, password));
    }

    NetReply *Get(const NetRequest &request) override
    {
        return new QtNetReply(m_manager->get(qtRequest(request)), this);
    }

    NetReply *PostFormFile(const NetRequest &request, const NetFilePart &part) override
    {
        auto *form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        // One file field, whose Content-Disposition carries the field and file names from part as
        // given.
        QHttpPart filePart;
        filePart.setHeader(
            QNetworkRequest::ContentDispositionHeader,
            QStringLiteral("form-data; name=\"%1\"; filename=\"%2\"").arg(part.fieldName, part.fileName));
        filePart.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
        filePart.setBody(part.body);
        form->append(filePart);
        QNetworkReply *reply = m_manager->post(qtRequest(request), form);
        // The form must outlive the upload, so it is parented to the reply, which the QtNetReply
        // below then owns, and goes away with them.
        form->setParent(reply);
        return new QtNetReply(reply, this);
    }

private:
    static QNetworkRequest qtRequest(const NetRequest &request)
    {
        QNetworkRequest qt(request.url);
        // alwaysNetwork both bypasses the cache on load and keeps the answer out of it.
        if (request.alwaysNetwork) {
            qt.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            qt.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        }
        for (const auto &[name, value] : request.rawHeaders)
            qt.setRawHeader(name, value);
        // A negative maxRedirects and a zero or negative transferTimeoutMs keep Qt's own defaults;
        // an empty user agent sets no User-Agent header here.
        if (request.maxRedirects >= 0)
            qt.setMaximumRedirectsAllowed(request.maxRedirects);
        if (!request.userAgent.isEmpty())
            qt.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
        if (request.transferTimeoutMs > 0)
            qt.setTransferTimeout(request.transferTimeoutMs);
        return qt;
    }

    QNetworkAccessManager *m_manager;
};

// The factory registered below; each access object it makes is a child of the given parent.
NetAccess *makeQtNetAccess(QObject *parent)
{
    return new QtNetAccess(parent);
}

} // namespace

void RegisterQtNetAccess()
{
    NetAccesses::Register(makeQtNetAccess);
}
