/*
 * Shared lookups for the fetcher: file-mask lists, the tag and attribute that carry each kind of
 * link, the MIME major type of a Content-Type, reason phrases for HTTP status codes, and URL
 * comparison and normalizing through QUrl in tolerant mode. Each function stands alone and reads
 * only its own static table or its arguments.
 */
#include "publishing/fetcher/FetcherTypes.h"

#include <QUrl>

namespace FetcherTypes {

// Semicolon-separated masks, each ending in a semicolon, so another list can be appended directly,
// as the next line does with "*.chm;".
const QString BinaryFileMasks = QStringLiteral("*.gif;*.jpg;*.ico;*.swf;*.bmp;*.png;*.zip;*.exe;*.pdf;*.wav;");
const QString NotFollowedFileMasks = BinaryFileMasks + QStringLiteral("*.chm;");

TagAttribute LinkTypeTag(TLinkType type)
{
    // Indexed by the TLinkType value, so the entries must stay in the enum's order, and type must
    // be below LinkTypeCount.
    static const TagAttribute table[LinkTypeCount] = {
        {"a", "href"},      {"applet", "code"}, {"area", "href"},        {"bgsound", "src"},   {"body", "background"},
        {"frame", "src"},   {"iframe", "src"},  {"input", "src"},        {"img", "src"},       {"link", "href"},
        {"object", "data"}, {"script", "src"},  {"table", "background"}, {"td", "background"}, {"th", "background"},
    };
    return table[type];
}

QString ContentTypeWithoutParameters(const QString &contentType)
{
    const qsizetype semicolon = contentType.indexOf(QLatin1Char(';'));
    // Cuts at the first semicolon without trimming: "text/html; charset=utf-8" gives "text/html".
    return semicolon < 0 ? contentType : contentType.left(semicolon);
}

TMimeType MimeTypeOf(const QString &contentType)
{
    const qsizetype slash = contentType.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return mimeUnknown;
    static const struct {
        const char *name;
        TMimeType type;
    } majors[] = {
        {"application", mimeApplication},
        {"audio", mimeAudio},
        {"image", mimeImage},
        {"message", mimeMessage},
        {"model", mimeModel},
        {"multipart", mimeMultipart},
        {"text", mimeText},
        {"video", mimeVideo},
    };
    // The major type is trimmed and lowered, so " Image/png" maps to mimeImage; a value with no
    // slash, such as "text", is already mimeUnknown above.
    const QString major = contentType.left(slash).trimmed().toLower();
    for (const auto &entry : majors)
        if (major == QLatin1String(entry.name))
            return entry.type;
    return mimeUnknown;
}

QString HttpStatusText(int code)
{
    static const struct {
        int code;
        const char *text;
    } texts[] = {
        {100, "Continue"},
        {101, "Switching Protocols"},
        {200, "OK"},
        {201, "Created"},
        {202, "Accepted"},
        {203, "Non-Authoritative Information"},
        {204, "No Content"},
        {205, "Reset Content"},
        {206, "Partial Content"},
        {300, "Multiple Choices"},
        {301, "Moved Permanently"},
        {302, "Moved Temporarily"},
        {303, "See Other"},
        {304, "Not Modified"},
        {305, "Use Proxy"},
        {400, "Bad Request"},
        {401, "Unauthorized"},
        {402, "Payment Required"},
        {403, "Forbidden"},
        {404, "Not Found"},
        {405, "Method Not Allowed"},
        {406, "Not Acceptable"},
        {407, "Proxy Authentication Required"},
        {408, "Request Time-Out"},
        {409, "Conflict"},
        {410, "Gone"},
        {411, "Length Required"},
        {412, "Precondition Failed"},
        {413, "Request Entity Too Large"},
        {414, "Request-URL Too Large"},
        {415, "Unsupported Media Type"},
        {500, "Server Error"},
        {501, "Not Implemented"},
        {502, "Bad Gateway"},
        {503, "Out of Resources"},
        {504, "Gateway Time-Out"},
        {505, "HTTP Version not supported"},
    };
    // Linear search; any code not listed, such as 307, yields "Unknown Error".
    for (const auto &entry : texts)
        if (entry.code == code)
            return QString::fromLatin1(entry.text);
    return QStringLiteral("Unknown Error");
}

bool IsSameHost(const QString &url1, const QString &url2)
{
    // Only the hosts are compared, ignoring case; scheme, port and path play no part.
    return QUrl(url1, QUrl::TolerantMode).host().compare(QUrl(url2, QUrl::TolerantMode).host(), Qt::CaseInsensitive)
           == 0;
}

bool IsSameSite(const QString &url1, const QString &url2)
{
    const QUrl first(url1, QUrl::TolerantMode);
    const QUrl second(url2, QUrl::TolerantMode);
    const auto portOf = [](const QUrl &url) {
        const QString scheme = url.scheme().toLower();
        return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
    };
    return first.scheme().compare(second.scheme(), Qt::CaseInsensitive) == 0 && IsSameHost(url1, url2)
           && portOf(first) == portOf(second);
}

QString GetUrlPath(const QString &url)
{
    // The path comes back percent-encoded, without query or fragment.
    return QUrl(url, QUrl::TolerantMode).path(QUrl::FullyEncoded);
}

QString NormalizeUrl(const QString &url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid())
        return url;
    return parsed.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

} // namespace FetcherTypes
