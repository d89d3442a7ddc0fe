#include "common/XRFiles.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace XRFiles {

bool ExtensionInList(const QString &fileName, const QString &maskList)
{
    // Walks call this for every file, so nothing is copied: each "*" of the list is compared in place.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QStringView extension = dot < 0 || dot < fileName.lastIndexOf(QLatin1Char('/'))
                                      ? QStringView()
                                      : QStringView(fileName).sliced(dot);
    const QStringView masks(maskList);
    for (qsizetype star = masks.indexOf(QLatin1Char('*')); star >= 0; star = masks.indexOf(QLatin1Char('*'), star + 1)) {
        const qsizetype end = star + 1 + extension.size();
        if (end < masks.size() && masks[end] == QLatin1Char(';')
            && masks.sliced(star + 1, extension.size()).compare(extension, Qt::CaseInsensitive) == 0)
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
