#include "platform/IconThemes.h"

#include <QDir>
#include <QIcon>
#include <QStandardPaths>

// Q_INIT_RESOURCE cannot stand inside a namespace.
static void initOwnIconResources()
{
    Q_INIT_RESOURCE(IconThemes);
}

namespace IconThemes {

QString FallbackThemeName()
{
    return QStringLiteral("Tango");
}

QString OwnIconFolder()
{
    return QStringLiteral(":/velvor-icons");
}

void InstallIconThemes()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    initOwnIconResources();
    // Without a desktop the platform names no icon folders but the resource one.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList systemFolders = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory);
    for (const QString &folder : systemFolders)
        if (!searchPaths.contains(folder) && !searchPaths.contains(QDir::cleanPath(folder)))
            searchPaths << folder;
    QIcon::setThemeSearchPaths(searchPaths);
    // With no desktop theme the icon loader looks nowhere, not even in the fallback theme.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("hicolor"));
    QIcon::setFallbackThemeName(FallbackThemeName());
    QStringList ownFolders = QIcon::fallbackSearchPaths();
    if (!ownFolders.contains(OwnIconFolder()))
        ownFolders << OwnIconFolder();
    QIcon::setFallbackSearchPaths(ownFolders);
}

void ReadIconThemes()
{
    InstallIconThemes();
    // A picture of the program's own is in no theme: looking for it reads the desktop theme, the
    // themes it inherits and the fallback theme, which is what the first look-up of any picture
    // costs.
    QIcon::fromTheme(QStringLiteral("velvor-grid-lines"));
}

} // namespace IconThemes
