#include "publishing/sitemap/SiteMapItems.h"

#include "common/HtmlTokenizer.h"
#include "common/XRFiles.h"
#include "common/XRStrings.h"
#include "publishing/fetcher/PageParser.h"
#include "publishing/sitemap/SiteMapDateText.h"
#include "publishing/sitemap/SiteMapProfile.h"

#include <QFile>
#include <QRegularExpression>

#include <QUrl>
#include <algorithm>
#include <array>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TIgnoreList::TIgnoreList(const QString &lines)
{
    for (const QString &line : SiteMapItems::ProfileLines(lines))
        m_entries.insert(line.toLower());
}

namespace SiteMapItems {

const QString PageTitleFileMasks = QStringLiteral("*.htm;*.html;*.shtm;*.shtml;*.php;*.php4;*.php5;*.asp;*.cfm;");
const QString PictureFileMasks = QStringLiteral("*.gif;*.bmp;*.jpg;*.jpeg;*.png;*.swf;");
const QStringList FolderIndexPages = {QStringLiteral("index.html"), QStringLiteral("index.htm"),
                                      QStringLiteral("welcome.html"), QStringLiteral("index.php"),
                                      QStringLiteral("index.asp")};

QStringList ProfileLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    lines.removeAll(QString());
    return lines;
}

QString EncodePathSegments(QStringView relativePath)
{
    QString encoded;
    AppendEncodedPath(encoded, relativePath);
    return encoded;
}

void AppendEncodedPath(QString &address, QStringView relativePath)
{
    // Besides letters, digits and "-._~", what a path segment may hold as it is.
    static const QByteArray segmentCharacters = "!$&'()*+,;=:@";
    // The ASCII characters that stand in an address as they are, the "/" between segments included.
    static const std::array<bool, 128> kept = [] {
        std::array<bool, 128> table{};
        for (int c = 0; c < 128; ++c)
            table[size_t(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
                               || QByteArrayView("/-._~").contains(char(c)) || segmentCharacters.contains(char(c));
        return table;
    }();
    const auto keptAsItIs = [](QChar c) { return c.unicode() < 0x80 && kept[c.unicode()]; };
    if (std::all_of(relativePath.begin(), relativePath.end(), keptAsItIs)) {
        address += relativePath; // the common case
        return;
    }
    qsizetype segmentStart = 0;
    for (;;) {
        const qsizetype slash = relativePath.indexOf(QLatin1Char('/'), segmentStart);
        const QStringView segment = relativePath.sliced(segmentStart,
                                                        (slash < 0 ? relativePath.size() : slash) - segmentStart);
        address += QString::fromLatin1(QUrl::toPercentEncoding(segment.toString(), segmentCharacters));
        if (slash < 0)
            break;
        address += QLatin1Char('/');
        segmentStart = slash + 1;
    }
}

TDataRec NewDataRec(const TMapProfile &profile, const QString &path, bool isFolder)
{
    TDataRec data;
    data.Path = path;
    data.IsFolder = isFolder;
    data.ChangeFreq = profile.DefFreq();
    data.Priority = profile.DefPri();
    data.Marked = false;
    return data;
}

QString LastModOf(const TDataRec &data)
{
    if (!data.LastMod.isEmpty() || data.IsFolder)
        return data.LastMod;
    struct stat status;
    const QDateTime modified = ::stat(QFile::encodeName(data.Path).constData(), &status) == 0
                                   ? QDateTime::fromSecsSinceEpoch(status.st_mtim.tv_sec, Qt::UTC)
                                   : QDateTime::currentDateTime();
    return FormatW3CDateTime(modified);
}

namespace {

// The title is looked for in the page's head only: reading stops at the first "</title>", at the
// first "<body" or after PageHeadLimit bytes, whichever comes first, so a huge file without a
// title costs no more than its start.
constexpr qsizetype PageHeadLimit = 64 * 1024;
// Most heads fit the first read; a larger first read would only cost more for the common page.
constexpr qsizetype PageHeadStep = 4 * 1024;

bool startsWithIgnoreCase(const char *at, const char *end, QByteArrayView lowerMark)
{
    return end - at >= lowerMark.size()
           && HtmlTokenizer::equalsIgnoreCase(QByteArrayView(at, lowerMark.size()), lowerMark);
}

} // namespace

QByteArray ReadPageHead(const QString &path)
{
    // Plain system calls: a walk reads tens of thousands of pages, and QFile costs twice as much a file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray head = ReadPageHeadFrom(fd);
    ::close(fd);
    return head;
}

QByteArray ReadPageHeadFrom(int fd)
{
    static constexpr QByteArrayView titleEnd("</title>");
    static constexpr QByteArrayView bodyStart("<body");
    // Grown only for the rare long head: most pages need one step, and a large block a file would
    // cost the allocator more than the reading.
    QByteArray head(PageHeadStep, Qt::Uninitialized);
    qsizetype size = 0;
    qsizetype scanned = 0; // every "<" before this was looked at
    while (size < PageHeadLimit) {
        if (size == head.size())
            head.resize(qMin(2 * head.size(), PageHeadLimit));
        char *const data = head.data();
        const ssize_t got = ::read(fd, data + size, size_t(qMin(PageHeadStep, head.size() - size)));
        if (got < 0 && errno == EINTR)
            continue;
        const bool ended = got <= 0;
        if (!ended)
            size += got;
        const char *const end = data + size;
        // A "<" near the end may begin a mark that the next read completes.
        const qsizetype decided = ended || size == PageHeadLimit ? size : size - (titleEnd.size() - 1);
        for (const char *at = data + scanned; at < data + decided;) {
            at = static_cast<const char *>(std::memchr(at, '<', size_t(data + decided - at)));
            if (!at)
                break;
            if (startsWithIgnoreCase(at, end, titleEnd)) {
                head.truncate(at + titleEnd.size() - data);
                return head;
            }
            if (startsWithIgnoreCase(at, end, bodyStart)) {
                head.truncate(at - data);
                return head;
            }
            ++at;
        }
        scanned = qMax(scanned, decided);
        if (ended)
            break;
    }
    head.truncate(size);
    return head;
}

QString TitleInPageHead(const QByteArray &head)
{
    return PageParser::TitleText(XRStrings::TextBetween(head, "<title>", "</title>", true), {});
}

QString GetPageTitle(const QString &path, bool usePageTitles)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (!usePageTitles || !XRFiles::ExtensionInList(path, PageTitleFileMasks))
        return name;
    const QString title = TitleInPageHead(ReadPageHead(path));
    return title.isEmpty() ? name : title;
}

} // namespace SiteMapItems
