/*
 * Helpers for building site-map items: they split profile text into non-empty lines, build the
 * ignore list from those lines, make a new item record with the profile's default change frequency
 * and priority, and read a page's display title from the head of its file. The masks and index
 * page names here decide which files have titles read, which show as pictures, and which page a
 * folder links to.
 */
#include "publishing/SiteMapItems.h"

#include "common/XRFiles.h"
#include "common/XRStrings.h"
#include "publishing/PageParser.h"
#include "publishing/SiteMapProfile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <unistd.h>

TIgnoreList::TIgnoreList(const QString &lines)
{
    // Each non-empty line is stored in lower case.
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
    // At a "\r", the alternation tries "\r\n" before "\r", so a Windows line break splits once
    // rather than leaving an empty piece; empty pieces from blank lines are removed on the next
    // step anyway.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(lineBreak);
    lines.removeAll(QString());
    return lines;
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

QString GetPageTitle(const QString &path, bool usePageTitles)
{
    const QString name = QFileInfo(path).fileName();
    if (!usePageTitles || !XRFiles::ExtensionInList(path, PageTitleFileMasks))
        return name;
    // Plain system calls: a walk reads tens of thousands of pages, and QFile costs twice as much a file.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return name;
    // The first "</title>" decides the answer, so reading stops once it has arrived.
    static const QByteArray endMark("</title>");
    QByteArray head;
    QByteArray lowerHead;
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0)
            break;
        // The search starts up to seven bytes back into what was already held, so an end mark
        // split across two reads is still found, e.g. 100 held bytes give searchFrom 93.
        const qsizetype searchFrom = qMax<qsizetype>(0, lowerHead.size() - endMark.size() + 1);
        head.append(chunk, got);
        // head keeps the original bytes for the title, while the lower-cased copy is what gets
        // searched, so the end mark is found in any letter case.
        lowerHead += QByteArrayView(chunk, got).toByteArray().toLower();
        if (lowerHead.indexOf(endMark, searchFrom) >= 0)
            break;
    }
    ::close(fd);
    const QString title = PageParser::TitleText(XRStrings::TextBetween(head, "<title>", endMark, true), {});
    // A page with no readable or non-empty title falls back to its file name.
    return title.isEmpty() ? name : title;
}

} // namespace SiteMapItems
