/*
 * Chooses the Projects page's node and file pictures from the program's command icons and the
 * desktop's icon theme.
 */
#include "shell/sidepanel/ProjectPictures.h"

#include "commands/CommandIcons.h"
#include "shell/sidepanel/PanelTree.h"

#include <QIcon>
#include <QMimeDatabase>

namespace ProjectPictures {

QIcon NodePicture(int level, bool expanded)
{
    const char *holder = level == 0 ? "miProjectNode" : expanded ? "miFolderOpen" : "miFolder";
    return CommandIcons::Icon(QLatin1String(holder));
}

void ShowNodeState(QTreeWidgetItem *item)
{
    if (item)
        item->setIcon(0, NodePicture(TPanelTree::Level(item), item->isExpanded()));
}

QIcon FileIcon(const QString &path)
{
    const QIcon plain = CommandIcons::Icon(QStringLiteral("miFile"));
    // The kind comes from the file's extension alone, without reading the file. The picture is the
    // theme's icon for that kind, then its generic icon, then the plain file picture.
    const QMimeType kind = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return QIcon::fromTheme(kind.iconName(), QIcon::fromTheme(kind.genericIconName(), plain));
}

} // namespace ProjectPictures
