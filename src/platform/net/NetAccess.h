#pragma once
// What the web fetches and uploads go through. Qt Network, with the proxy, Kerberos and
// compression libraries it loads, is costly to load, so the transport (src/net/, built into a
// module of its own beside the editor module) is loaded when the first fetch or upload starts; the
// editor knows it only through this interface and the factory the module registers.
#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

// One HTTP request.
struct NetRequest {
    QUrl url;
    std::vector<std::pair<QByteArray, QByteArray>> rawHeaders;
    QString userAgent;          // none is sent when empty
    int maxRedirects = -1;      // -1: the transport's own limit
    bool alwaysNetwork = false; // neither taken from nor kept in a cache
    int transferTimeoutMs = 0;  // a transfer silent this long ends as canceled; 0: no limit
};

// The one file part of a multipart/form-data upload.
struct NetFilePart {
    QString fieldName;
    QString fileName;
    QString contentType;
    QByteArray body;
};

// One running request. Redirects are followed (never to a less safe scheme); Finished ends every
// reply, also an aborted one.
class NetReply : public QObject
{
    Q_OBJECT

public:
    enum class Error {
        None,
        Unreachable,  // refused, unknown host, timed out, handshake or proxy failed, unknown scheme
        Canceled,     // aborted, or silent for the transfer timeout
        RemoteClosed, // the server closed the connection
        Other,
    };

    using QObject::QObject;

    // The HTTP status of the last reply; 0 before the header.
    virtual int StatusCode() const = 0;
    virtual bool HasRawHeader(const QByteArray &name) const = 0;
    virtual QByteArray RawHeader(const QByteArray &name) const = 0;
    // The Content-Type header as sent, with its parameters.
    virtual QString ContentType() const = 0;
    // The Content-Length header; 0 without one.
    virtual qint64 ContentLength() const = 0;
    // The Last-Modified header; invalid without one.
    virtual QDateTime LastModified() const = 0;
    virtual QByteArray ReadAll() = 0;
    virtual void Abort() = 0;
    virtual Error NetError() const = 0;

signals:
    void MetaDataChanged();
    void ReadyRead();
    void DownloadProgress(qint64 received, qint64 total);
    void UploadProgress(qint64 sent, qint64 total);
    void Redirected(const QUrl &target);
    void Finished();
};

// Sends the requests; a reply is a child of the access that made it.
class NetAccess : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // An HTTP proxy for the following requests; an empty host takes the system's setting.
    virtual void SetProxy(const QString &host, quint16 port, const QString &user, const QString &password) = 0;
    virtual NetReply *Get(const NetRequest &request) = 0;
    // POSTs a multipart/form-data body of the one part.
    virtual NetReply *PostFormFile(const NetRequest &request, const NetFilePart &part) = 0;

signals:
    // A server asks for a login; none is given, so the request ends with the server's refusal.
    void AuthenticationRequired(const QString &realm);
};

namespace NetAccesses {

using Factory = NetAccess *(*)(QObject *parent);

// The network module registers its factory when it is loaded (the test programs link it and
// register it themselves).
void Register(Factory factory);
// Where the transport comes from while none is registered: the program loads its module (asked once).
void SetLoader(std::function<bool()> loader);
// True when the transport is there, after loading it now when it was not.
bool Ensure();
// The registered factory; null while none is.
Factory Registered();
// A new access, child of parent; null when the transport could not be loaded.
NetAccess *Make(QObject *parent);

} // namespace NetAccesses
