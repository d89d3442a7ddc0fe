/*
 * Works out the program folder, the user folder and the settings file path, and stores them in
 * Globals().
 */
#include "platform/AppPaths.h"

#include "common/GeneralUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <unistd.h>

namespace {

bool isWritableFolder(const QString &folder)
{
    // access() needs both write and search permission, so a folder that can be listed but not
    // written to or entered is refused.
    const QByteArray native = QFile::encodeName(folder);
    return QFileInfo(folder).isDir() && ::access(native.constData(), W_OK | X_OK) == 0;
}

} // namespace

QString ResolveUserFolder(const QString &programFolder, const QString &velvorHome, const QString &xdgConfigHome,
                          const QString &home)
{
    using GeneralUtils::AddTrailingBackslash;
    // cleanPath strips any trailing slash, which is why the separator is added back after it.
    if (!velvorHome.isEmpty())
        return AddTrailingBackslash(QDir::cleanPath(QDir(velvorHome).absolutePath()));
    if (!programFolder.isEmpty() && isWritableFolder(programFolder))
        return AddTrailingBackslash(programFolder);
    // Example: with no XDG_CONFIG_HOME and home /home/u, the root is /home/u/.config, which is
    // cleaned and given a separator before the program's own subfolder is appended.
    const QString configRoot = !xdgConfigHome.isEmpty() ? xdgConfigHome
                                                        : AddTrailingBackslash(home) + QStringLiteral(".config");
    return AddTrailingBackslash(QDir::cleanPath(configRoot)) + QStringLiteral("velvor-html-editor/");
}

void InitAppPaths()
{
    // ProgramFolder has to be set first, since ResolveUserFolder tests it for writability.
    Globals().ProgramFolder = GeneralUtils::GetProgramFolder();
    Globals().UserFolder = ResolveUserFolder(Globals().ProgramFolder, qEnvironmentVariable("VELVOR_HOME"),
                                             qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
    // The folder is created before IniPath and the kept-copies folder inside it are handed out.
    QDir().mkpath(Globals().UserFolder);
    Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
    // Kept beside the settings, not in a temporary folder of the run: a save cut short by a kill
    // is mended from there at the next start.
    GeneralUtils::SetKeptCopiesFolder(Globals().UserFolder + QStringLiteral("kept-copies/"));
}
