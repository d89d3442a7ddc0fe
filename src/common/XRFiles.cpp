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
    if (a.unicode() < 0x80 && b.unicode() < 0x80) // the usual case, without the Unicode tables
        return (a.unicode() | 0x20) == (b.unicode() | 0x20) && (a.unicode() | 0x20) >= u'a' && (a.unicode() | 0x20) <= u'z';
    return a.toLower() == b.toLower();
}

} // namespace

bool ExtensionInList(const QString &fileName, const QString &maskList)
{
    // Walks call this for every file, so nothing is copied: each "*" of the list is compared in place.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QStringView extension = dot < 0 || dot < fileName.lastIndexOf(QLatin1Char('/'))
                                      ? QStringView()
                                      : QStringView(fileName).sliced(dot);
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

QString ExtractFileBaseName(const QString &fileName)
{
    const QString name = fileName.mid(fileName.lastIndexOf(QLatin1Char('/')) + 1);
    return name.left(name.size() - GeneralUtils::ExtractFileExt(name).size());
}

QString MakeTempFileName(const QString &folder, const QString &prefix)
{
    QTemporaryFile file(AddTrailingBackslash(folder) + prefix + QLatin1String("XXXXXX.tmp"));
    file.setAutoRemove(false);
    if (!file.open())
        return {};
    return file.fileName();
}

QString GetSpecialFolder(int csidl)
{
    switch (csidl) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case CSIDL_PROFILE:
        return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    default:
        return {};
    }
}

QString GetDesktopFolder()
{
    return GetSpecialFolder(CSIDL_DESKTOPDIRECTORY);
}

QDateTime GetFileDateTime(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return QDateTime::currentDateTime();
    return info.lastModified().toLocalTime();
}

} // namespace XRFiles
