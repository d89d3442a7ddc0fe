#include "common/GeneralUtils.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace GeneralUtils {

QString GetModuleFolder()
{
    // /proc/self/exe names the running executable even before QCoreApplication exists.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    const QString target = exe.symLinkTarget();
    if (target.isEmpty())
        return {};
    return AddTrailingBackslash(QFileInfo(target).absolutePath());
}

QString GetProgramFolder()
{
    const QString module = GetModuleFolder();
    if (!module.isEmpty())
        return module;
    return AddTrailingBackslash(QCoreApplication::applicationDirPath());
}

QString AddTrailingBackslash(const QString &path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

} // namespace GeneralUtils
