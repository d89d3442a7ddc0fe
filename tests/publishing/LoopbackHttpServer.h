#pragma once
// A tiny HTTP/1.1 server on a loopback address for the fetcher and spider tests. It runs in the
// test's own event loop, answers requests from a table of routes (404 for the rest), closes each
// connection after its answer and counts the requests. A request with a Content-Length is answered
// once its whole body arrived; the bodies are kept. Destroying it closes everything.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

struct HttpReply {
    HttpReply(int status = 200, const QByteArray &contentType = "text/html", const QByteArray &body = {})
        : status(status), contentType(contentType), body(body)
    {
    }

    int status;
    QByteArray contentType;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;        // wait this long before answering
    bool sendLength = true; // without Content-Length the body ends when the connection closes
};

class LoopbackHttpServer : public QObject
{
    Q_OBJECT

public:
    explicit LoopbackHttpServer(const QHostAddress &address = QHostAddress::LocalHost);
    ~LoopbackHttpServer() override;

    bool isListening() const;
    quint16 port() const;
    // "http://<address>:<port>" + path.
    QString url(const QString &path = QStringLiteral("/")) const;

    // The answer for a request target (path with query); a route without query also answers
    // requests with one.
    void route(const QByteArray &target, const HttpReply &reply);
    void page(const QByteArray &target, const QByteArray &html) { route(target, HttpReply{200, "text/html", html}); }
    void redirect(const QByteArray &target, const QByteArray &location, int status = 301);

    int hits(const QByteArray &target) const { return m_hits.value(target); }
    const QList<QByteArray> &requests() const { return m_requests; }
    // The whole request (head and body) of each answered request, in order.
    const QList<QByteArray> &rawRequests() const { return m_rawRequests; }

private:
    void accept();
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &target);

    QTcpServer *m_server;
    QHostAddress m_address;
    QHash<QByteArray, HttpReply> m_routes;
    QHash<QByteArray, int> m_hits;
    QList<QByteArray> m_requests;
    QList<QByteArray> m_rawRequests;
};
