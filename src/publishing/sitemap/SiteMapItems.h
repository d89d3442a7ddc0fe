#pragma once
// What the local walk and the web spider share when they turn files and pages into tree items.
#include "publishing/sitemap/SiteMapTree.h"

#include <QSet>
#include <QString>
#include <QStringList>

class TMapProfile;

// A list of folders or files to leave out; look-ups ignore letter case.
class TIgnoreList
{
public:
    TIgnoreList() = default;
    // One entry a line, as the profile stores them.
    explicit TIgnoreList(const QString &lines);
    bool Contains(const QString &entry) const { return !m_entries.isEmpty() && m_entries.contains(entry.toLower()); }

private:
    QSet<QString> m_entries;
};

namespace SiteMapItems {

// Files whose title is read from their <title> tag.
extern const QString PageTitleFileMasks;
// Files shown with the picture-file picture.
extern const QString PictureFileMasks;
// The pages that stand for a folder, in the order they are looked for.
extern const QStringList FolderIndexPages;

// The lines of a profile's multi-line text, empty ones left out.
QStringList ProfileLines(const QString &text);
// A relative path as it stands in an address: each segment between "/" percent-encoded as UTF-8,
// so a "#", "?", "%" or blank in a file name stays part of the name ("caf\u00e9 #1?.html" gives
// "caf%C3%A9%20%231%3F.html").
QString EncodePathSegments(QStringView relativePath);
// The same, appended to address.
void AppendEncodedPath(QString &address, QStringView relativePath);
// A new item with the profile's default change frequency and priority.
TDataRec NewDataRec(const TMapProfile &profile, const QString &path, bool isFolder);
// The item's last-modified text. The local walk leaves a file's empty, as no output reads it and
// reading it costs the walk a look-up a file: it is read here, from the file's last-write time (the
// current time when that cannot be read).
QString LastModOf(const TDataRec &data);
// The start of a page, as far as its title can lie: up to and including the first "</title>", up
// to (not including) the first "<body", or the first 64 KiB, whichever ends first; empty when the
// file cannot be read.
QByteArray ReadPageHead(const QString &path);
// The same, read from an open file from where it stands (the caller closes it).
QByteArray ReadPageHeadFrom(int fd);
// The text of the first <title> element of a page's head (empty when there is none).
QString TitleInPageHead(const QByteArray &head);
// The file name; with usePageTitles and a page file, the text of its first <title> element when
// that is not empty (looked for in ReadPageHead only). Read errors are ignored.
QString GetPageTitle(const QString &path, bool usePageTitles);

} // namespace SiteMapItems
