/*
 * Matches a file's extension, ignoring case, against a list of "*ext;" entries. ExtensionInList
 * scans the list text in place, while TExtensionList splits the list once and answers many
 * look-ups. Around these sit helpers for base names, temporary files, special folders and
 * modification times. An extension is the text from the last "." that follows the last "/", dot
 * included.
 */
#include "common/XRFiles.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace XRFiles {

namespace {

bool sameIgnoringCase(QChar a, QChar b)
{
    if (a == b)
        return true;
    // OR 0x20 folds A-Z onto a-z. The letter range check keeps pairs such as '@' (0x40) and '`'
    // (0x60) from matching.
    if (a.unicode() < 0x80 && b.unicode() < 0x80) // the usual case, without the Unicode tables
        return (a.unicode() | 0x20) == (b.unicode() | 0x20) && (a.unicode() | 0x20) >= u'a'
               && (a.unicode() | 0x20) <= u'z';
    return a.toLower() == b.toLower();
}

QStringView extensionOf(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // "dir.x/name" has no extension, because its dot lies before the slash; it gives an empty
    // view.
    return dot < 0 || dot < fileName.lastIndexOf(QLatin1Char('/')) ? QStringView() : fileName.sliced(dot);
}

bool sameIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (!sameIgnoringCase(a[i], b[i]))
            return false;
    return true;
}

} // namespace

// Example: ".txt" (length 4) in "*.txt;*.doc;". At star 0, masks[5] is ';', and characters 1 to 4
// equal the extension. An entry without a closing ";" never matches, and a name without extension
// matches "*;".
bool ExtensionInList(const QString &fileName, const QString &maskList)
{
    // Nothing is copied: each "*" of the list is compared in place.
    const QStringView extension = extensionOf(fileName);
    const QChar *const masks = maskList.constData();
    const qsizetype length = extension.size();
    for (qsizetype star = 0; star + length + 1 < maskList.size(); ++star) {
        if (masks[star] != u'*' || masks[star + 1 + length] != u';')
            continue;
        qsizetype same = 0;
        while (same < length && sameIgnoringCase(masks[star + 1 + same], extension[same]))
            ++same;
        if (same == length)
            return true;
    }
    return false;
}

TExtensionList::TExtensionList(const QString &maskList) : m_maskList(maskList)
{
    // Each "*" starts an entry running to the next ";"; a final entry without ";" is dropped. The
    // search resumes after the star, so "*a*b;" yields both "a*b" and "b".
    for (qsizetype star = maskList.indexOf(QLatin1Char('*')); star >= 0;
         star = maskList.indexOf(QLatin1Char('*'), star + 1)) {
        const qsizetype end = maskList.indexOf(QLatin1Char(';'), star + 1);
        if (end < 0)
            break;
        m_extensions.append(maskList.mid(star + 1, end - star - 1));
    }
}

bool TExtensionList::Contains(QStringView fileName) const
{
    const QStringView extension = extensionOf(fileName);
    // An extension holding a ";" may span entries of the list: the literal look-up decides.
    if (extension.contains(QLatin1Char(';')))
        return ExtensionInList(fileName.toString(), m_maskList);
    for (const QString &listed : m_extensions)
        if (sameIgnoringCase(listed, extension))
            return true;
    return false;
}

QString ExtractFileBaseName(const QString &fileName)
{
    const QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    return name.left(name.size() - GeneralUtils::ExtractFileExt(name).size());
}

QString MakeTempFileName(const QString &folder, const QString &prefix)
{
    // QTemporaryFile replaces the XXXXXX with unique characters. Auto-removal is off, so the
    // created file stays and keeps the name reserved; an empty string means it could not be
    // created.
    QTemporaryFile file(AddTrailingBackslash(folder) + prefix + QLatin1String("XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

QString GetSpecialFolder(int csidl)
{
    // Only these ids map to a location; any other gives an empty string.
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY: return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL: return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_PROFILE: return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    default: return {};
    }
}

QString GetDesktopFolder()
{
    return GetSpecialFolder(CSIDL_DESKTOPDIRECTORY);
}

QDateTime GetFileDateTime(const QString &fileName)
{
    const QFileInfo info(fileName);
    // An empty or missing name yields the current time rather than an invalid one.
    if (fileName.isEmpty() || !info.exists())
        return QDateTime::currentDateTime();
    return info.lastModified().toLocalTime();
}

} // namespace XRFiles
