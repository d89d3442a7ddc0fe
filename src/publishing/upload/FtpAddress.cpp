#include "publishing/upload/FtpAddress.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace FtpAddress {

int ParsePort(const QString &text)
{
    const QString digits = text.trimmed();
    // More than five characters is refused before toInt, so a long string of digits cannot
    // overflow; "080" still parses as 80.
    if (digits.isEmpty() || digits.size() > 5)
        return 0;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    const int port = digits.toInt();
    return port >= 1 && port <= 65535 ? port : 0;
}

QByteArray UrlHost(const QString &host)
{
    const QString name = host.trimmed();
    if (name.isEmpty())
        return {};
    static const QRegularExpression ipv6(QStringLiteral("^\\[?([0-9A-Fa-f:.]+)\\]?$"));
    // Any colon marks an IPv6 address. Brackets are optional in the input and always added, so
    // "::1" becomes "[::1]"; "host:21" fails the match and gives empty.
    if (name.contains(u':')) {
        const QRegularExpressionMatch match = ipv6.match(name);
        return match.hasMatch() ? "[" + match.captured(1).toLatin1() + "]" : QByteArray();
    }
    for (const QChar c : name) {
        // Spaces, control characters and URL delimiters are refused, so the host cannot bring in a
        // user part, a port or a path.
        if (c.unicode() <= 0x20 || c.unicode() == 0x7f || QStringLiteral("/?#@[]\\%:").contains(c))
            return {};
    }
    return name.toUtf8();
}

QByteArray ServerUrl(const QString &host, int port)
{
    const QByteArray urlHost = UrlHost(host);
    if (urlHost.isEmpty() || port < 1 || port > 65535)
        return {};
    return "ftp://" + urlHost + ":" + QByteArray::number(port);
}

QByteArray FolderPath(const QString &folder)
{
    QByteArray path = "/";
    // %2F as the first level makes the server start from its root instead of the login folder.
    if (folder.startsWith(u'/'))
        path += "%2F/";
    // SkipEmptyParts drops doubled slashes, so "/a//b" gives "/%2F/a/b/". Each level is
    // percent-encoded, so "?" or "#" stays part of the name.
    const QStringList levels = folder.split(u'/', Qt::SkipEmptyParts);
    for (const QString &level : levels)
        path += level.toUtf8().toPercentEncoding() + "/";
    return path;
}

QString FolderWithin(const QString &startFolder, const QString &folder)
{
    if (folder.startsWith(u'/') || startFolder.isEmpty())
        return folder;
    if (folder.isEmpty())
        return startFolder;
    return startFolder + u'/' + folder;
}

QByteArray EncodedFileName(const QString &fileName)
{
    return QFile::encodeName(fileName).toPercentEncoding();
}

bool HasLineBreak(const QString &name)
{
    return name.contains(u'\r') || name.contains(u'\n');
}

} // namespace FtpAddress
