#include "common/XRFiles.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace XRFiles {

bool ExtensionInList(const QString &fileName, const QString &maskList)
{
    const QString mask = QLatin1Char('*') + GeneralUtils::ExtractFileExt(fileName).toLower() + QLatin1Char(';');
    return maskList.toLower().contains(mask);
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
