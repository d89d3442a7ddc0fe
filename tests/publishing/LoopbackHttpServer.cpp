/*
 * Answers HTTP requests on a loopback address from a table of canned replies. accept adopts each
 * new connection as a child of the server and sends its incoming bytes to readRequest, which
 * collects them in a socket property until the head and any Content-Length body are complete. It
 * then logs the request and its target, and answer sends the matching route's reply, or a 404,
 * either at once or after the reply's delay, then closes the connection. An "answered" flag on the
 * socket makes later bytes on that connection be ignored.
 */
#include "LoopbackHttpServer.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Only the reason phrase for the status line; any status not listed gets "Status", so 503 goes out
// as "HTTP/1.1 503 Status".
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(const QHostAddress &address) : m_server(new QTcpServer(this)), m_address(address)
{
    // Port 0 lets the system choose a free port, which port() reads back; a failed listen shows
    // only through isListening.
    m_server->listen(address, 0);
    connect(m_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::accept);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_server->close();
    // Every accepted socket is parented to the server, so this reaches each one not yet deleted
    // after disconnecting.
    for (QTcpSocket *socket : findChildren<QTcpSocket *>()) {
        socket->abort();
        delete socket;
    }
}

bool LoopbackHttpServer::isListening() const
{
    return m_server->isListening();
}

quint16 LoopbackHttpServer::port() const
{
    return m_server->serverPort();
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://%1:%2%3").arg(m_address.toString()).arg(port()).arg(path);
}

void LoopbackHttpServer::route(const QByteArray &target, const HttpReply &reply)
{
    // Inserting again for the same target replaces the earlier reply.
    m_routes.insert(target, reply);
}

void LoopbackHttpServer::redirect(const QByteArray &target, const QByteArray &location, int status)
{
    HttpReply reply;
    reply.status = status;
    reply.headers.append(qMakePair(QByteArray("Location"), location));
    route(target, reply);
}

void LoopbackHttpServer::accept()
{
    // One newConnection signal can stand for several waiting connections, so all of them are
    // taken.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackHttpServer::readRequest(QTcpSocket *socket)
{
    // Once a socket has been answered, anything more it sends is dropped, so each connection
    // carries one request.
    if (socket->property("answered").toBool())
        return;
    // The head can arrive over several readyRead calls, so the bytes gather in the socket's
    // property until it is complete.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    qsizetype bodyLength = 0;
    // The header name is matched without regard to case; the last Content-Length wins, and with
    // none the body length is 0.
    for (const QByteArray &line : request.left(headEnd).split('\n'))
        if (line.trimmed().toLower().startsWith("content-length:"))
            bodyLength = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    // The head ends at headEnd and is followed by 4 bytes of blank line; with headEnd 100 and a
    // length of 12, 116 bytes are needed.
    if (request.size() < headEnd + 4 + bodyLength)
        return;
    socket->setProperty("answered", true);
    m_rawRequests.append(request);
    // The target is the second space-separated word: "POST /check HTTP/1.1" gives "/check"; value
    // gives an empty target if it is missing.
    const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
    const QByteArray target = requestLine.value(1);
    m_requests.append(target);
    ++m_hits[target];
    answer(socket, target);
}

void LoopbackHttpServer::answer(QTcpSocket *socket, const QByteArray &target)
{
    HttpReply reply{404, "text/html", "<html><title>Not Found</title></html>"};
    // The query is cut off, so "/a?x=1" becomes "/a"; the full target is looked up first and this
    // path second.
    const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    if (m_routes.contains(target))
        reply = m_routes.value(target);
    else if (m_routes.contains(path))
        reply = m_routes.value(path);

    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonOf(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\n";
    // Leaving the length out makes the client read the body until the connection closes.
    if (reply.sendLength)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto &[name, value] : reply.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";

    // The socket may disconnect and be deleted before a delayed send runs; the guard then turns
    // the send into nothing.
    QPointer<QTcpSocket> guarded(socket);
    const auto send = [guarded, head, body = reply.body] {
        if (!guarded || guarded->state() != QAbstractSocket::ConnectedState)
            return;
        guarded->write(head);
        guarded->write(body);
        guarded->disconnectFromHost();
    };
    // The timer is tied to the server, so destroying the server drops any send still waiting.
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, this, send);
    else
        send();
}
