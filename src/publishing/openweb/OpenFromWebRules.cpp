/*
 * Checks an address before Open From Web fetches it, completes a host or folder address with "/",
 * picks the link types whose files are saved beside the page, maps such a link to a local path
 * that stays inside the save folder, and rewrites the page's line ends. The functions keep no
 * state between calls. MapUrlToLocalPath relies on safeSegment to refuse each path segment that
 * could lead out of the folder, then checks the whole result once more.
 */
#include "publishing/openweb/OpenFromWebRules.h"

#include <QDir>
#include <QStringList>
#include <QUrl>

namespace OpenFromWeb {

namespace {

const QString Scheme = QStringLiteral("http://");

bool hasRefusedExtension(const QString &url)
{
    static const QStringList refused = {QStringLiteral(".gif"), QStringLiteral(".jpeg"),  QStringLiteral(".png"),
                                        QStringLiteral(".bmp"), QStringLiteral(".class"), QStringLiteral(".zip"),
                                        QStringLiteral(".exe")};
    for (const QString &extension : refused)
        if (url.endsWith(extension, Qt::CaseInsensitive))
            return true;
    return false;
}

// One path segment as a file or folder name, or empty when it cannot safely be one.
QString safeSegment(const QString &encoded)
{
    // Decoding comes before the checks, so "%2e%2e" is refused as ".." and "a%2Fb" is refused as a
    // name holding "/".
    const QString name = QUrl::fromPercentEncoding(encoded.toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return {};
    return name;
}

} // namespace

QString RefusalOf(const QString &url)
{
    if (hasRefusedExtension(url))
        return QStringLiteral("Only text based files can be opened with this feature.");
    if (url.size() <= 6 || url.left(7).toLower() != Scheme)
        return QStringLiteral("URL must start with \"http://\".");
    if (url.size() == Scheme.size())
        return QStringLiteral("No URL to Get!");
    return {};
}

QString CompleteUrl(const QString &url)
{
    const QString path = FetcherTypes::GetUrlPath(url);
    // An address already ending in "/" is returned first, so no slash is doubled. For example, a
    // path ending in "/docs" gains "/", while one ending in "/a.html" does not.
    if (url.endsWith(QLatin1Char('/')))
        return url;
    if (path.size() < 2)
        return url + QLatin1Char('/');
    if (!path.section(QLatin1Char('/'), -1).contains(QLatin1Char('.')))
        return url + QLatin1Char('/');
    return url;
}

TLinkTypes DependentLinkTypes(bool images, bool otherFiles)
{
    if (images && otherFiles)
        return TLinkTypes::All().Without(ltA_href);
    if (images)
        return {ltBODY_background, ltIMG_src, ltTABLE_background, ltTD_background, ltTH_background};
    if (otherFiles)
        return {ltAPPLET_code, ltAREA_href, ltBGSOUND_src, ltFRAME_src, ltIFRAME_src,
                ltINPUT_src,   ltLINK_href, ltOBJECT_data, ltSCRIPT_src};
    return {};
}

QString MapUrlToLocalPath(const QString &pageUrl, const QString &saveFolder, const QString &linkUrl, QString *why)
{
    const auto refuse = [why](const char *reason) {
        if (why)
            *why = QString::fromLatin1(reason);
        return QString();
    };
    // This keeps everything up to and including the page address's last "/". A page address
    // without any "/" gives an empty folder, and every link is then refused.
    const QString pageFolder = pageUrl.left(pageUrl.lastIndexOf(QLatin1Char('/')) + 1);
    if (pageFolder.isEmpty() || !linkUrl.startsWith(pageFolder))
        return refuse("it is not in the page's folder or below it");
    const QString rest = linkUrl.mid(pageFolder.size()).section(QLatin1Char('#'), 0, 0).section(QLatin1Char('?'), 0, 0);
    QStringList names;
    for (const QString &segment : rest.split(QLatin1Char('/'))) {
        const QString name = safeSegment(segment);
        if (name.isEmpty())
            return refuse("its address names no file that can be saved in the page's folder");
        names << name;
    }
    const QString folder = QDir::cleanPath(QDir(saveFolder).absolutePath());
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + names.join(QLatin1Char('/')));
    // A last check on the cleaned absolute path, on top of the per-segment checks.
    if (!path.startsWith(folder + QLatin1Char('/')))
        return refuse("it is not in the page's folder or below it");
    return path;
}

QByteArray WithCrLfLines(const QByteArray &text)
{
    if (text.isEmpty())
        return {};
    QByteArray lines = text;
    // Order matters: CR LF first becomes LF so it is not doubled, a lone CR then becomes LF, and
    // only then does every LF become CR LF. So "a\r\nb\rc" becomes "a\r\nb\r\nc\r\n".
    lines.replace("\r\n", "\n").replace('\r', '\n').replace("\n", "\r\n");
    if (!lines.endsWith("\r\n"))
        lines += "\r\n";
    return lines;
}

} // namespace OpenFromWeb
